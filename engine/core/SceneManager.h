// Scenes by name: each registered with a builder function that creates its objects in code.
// Loads and unloads are queued and run in the frame's scene-load phase (after LateUpdate), in
// the order asked; a request made during that phase waits for the next frame.
//
// Single mode destroys every object of every loaded scene (not those kept with
// Object::dontDestroyOnLoad), unloads those scenes, then builds the new one and makes it active.
// Additive mode builds the new scene beside the loaded ones; the active scene stays.
// Objects created while a builder runs (including by the Awake of its components) belong to the
// scene being built; Start runs in the next frame.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A queued scene load or unload. Copies share one state. Awaitable from a routine, which then
/// resumes in the frame after the operation has completed.
class SceneLoadOperation {
public:
    using Callback = std::function<void(const SceneLoadOperation&)>;
    struct State; // [internal]

    SceneLoadOperation();

    bool isDone() const;
    /// True when done and the scene was found and loaded (or unloaded).
    bool succeeded() const;
    const std::string& sceneName() const;
    /// The loaded scene; invalid for unloads, failures and before completion.
    Scene scene() const;
    /// Runs `callback` on completion, or at once when already done.
    void onCompleted(Callback callback);

    routine_detail::WaitAwaiter operator co_await() const;

private:
    friend class SceneManager;
    std::shared_ptr<State> state;
};

class SceneManager {
public:
    static constexpr const char* DEFAULT_SCENE_NAME = "Untitled";
    static constexpr const char* KEPT_SCENE_NAME = "DontDestroyOnLoad";

    /// Builds the objects of scene `name`; called with the scene being loaded.
    using SceneBuilder = std::function<void(Scene scene)>;

    /// The text of the file a scene is built from, or none when it cannot be read now.
    using SceneSource = std::function<std::optional<std::string>()>;

    /// Registers (or replaces) the builder of `name`. Empty name or builder: logged, ignored.
    /// A scene built from a file passes the file's reader too, so its content can be looked at
    /// before it loads; a scene built in code has none.
    static void registerScene(std::string name, SceneBuilder builder, SceneSource source = {});
    /// Forgets the builder of `name`: a later load of it fails as for an unknown scene. Loaded
    /// scenes stay. Not registered: nothing.
    static void unregisterScene(std::string_view name);
    static bool isSceneRegistered(std::string_view name);
    /// Every registered scene name, sorted.
    static std::vector<std::string> registeredSceneNames();
    /// The file text of a registered scene; none when it is not registered, is built in code or
    /// its file cannot be read.
    static std::optional<std::string> readSceneSource(std::string_view name);

    /// Queues a load. Unknown name: logs an error; the operation completes at once as failed.
    static SceneLoadOperation loadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Queues the unload of the first loaded scene named `name`: its objects are destroyed.
    /// Not loaded: logs an error; the operation completes at once as failed.
    static SceneLoadOperation unloadScene(std::string name);

    /// The scene new objects go to. Invalid before anything created or loaded a scene.
    static Scene getActiveScene();
    /// False (logged) for a scene that is not loaded.
    static bool setActiveScene(Scene scene);
    /// The first loaded scene of that name; invalid if none.
    static Scene getSceneByName(std::string_view name);
    /// [Limit: 0..sceneCount()-1] in load order; invalid otherwise.
    static Scene getSceneAt(int index);
    /// Loaded scenes, not counting the scene of kept objects.
    static int sceneCount();
    /// Moves the root of `object` into the kept scene, so Single loads leave it alone.
    static void dontDestroyOnLoad(GameObject* object);

    /// The scene-load phase of a frame. [engine internal]
    static void processQueue();
    /// The active scene, made as DEFAULT_SCENE_NAME when none is loaded. [engine internal]
    static Scene getActiveSceneForCreation();
    /// Drops every scene, registration and queued operation. [engine internal: Engine::reset]
    static void reset();
};

} // namespace engine
