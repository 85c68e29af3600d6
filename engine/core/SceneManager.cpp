/*
 * Keeps the scene builders and the list of loaded scenes, and carries out loads and unloads from a
 * queue. A request appends a SceneLoadOperation to that queue or fails it on the spot;
 * processQueue later takes the whole batch, has World destroy objects, adds or removes records,
 * runs builders and completes the operations. All of this sits in one process-wide SceneState,
 * against which Scene handles are looked up. A handle is a plain number, with 0 for no scene. The
 * scene of kept objects has a handle but no record, so code that walks the records passes it by.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

// Shared by all copies of one operation: the caller's copy sees what processQueue writes through
// the queued one.
struct SceneLoadOperation::State {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool bUnload = false;
    bool bDone = false;
    bool bSucceeded = false;
    // Set by runLoad. It stays invalid when the builder is gone, and processQueue reads the
    // success of a load from it.
    Scene scene;
    std::vector<Callback> callbacks;
};

namespace {

struct SceneRecord {
    int handle = 0;
    std::string name;
};

struct SceneState {
    std::map<std::string, SceneManager::SceneBuilder, std::less<>> builders;
    std::map<std::string, SceneManager::SceneSource, std::less<>> sources;
    std::vector<SceneRecord> loaded; // load order; the kept scene is not listed here
    std::vector<SceneLoadOperation> queue;
    int keptHandle = 0;
    int activeHandle = 0;
    // Starts at 1 because 0 means no scene. The kept scene draws its handle from here too, so it
    // cannot collide with a record's.
    int nextHandle = 1;
};

SceneState& state()
{
    static SceneState s;
    return s;
}

// The result points into the loaded vector, so it must not be held across addRecord or
// removeRecord.
const SceneRecord* findRecord(int handle)
{
    for (const SceneRecord& r : state().loaded) {
        if (r.handle == handle) {
            return &r;
        }
    }
    return nullptr;
}

int addRecord(std::string name)
{
    SceneState& s = state();
    const int handle = s.nextHandle++;
    s.loaded.push_back({handle, std::move(name)});
    return handle;
}

void removeRecord(int handle)
{
    SceneState& s = state();
    std::erase_if(s.loaded, [handle](const SceneRecord& r) { return r.handle == handle; });
    // Removing the active scene passes the role to the oldest one left. With Level as 1, Hud as 2
    // and Hud active, removing 2 makes 1 active; with none left it becomes 0.
    if (s.activeHandle == handle) {
        s.activeHandle = s.loaded.empty() ? 0 : s.loaded.front().handle;
    }
}

} // namespace

bool Scene::isValid() const
{
    // The test for 0 matters because keptHandle is also 0 until something is kept; without it a
    // default Scene would read as valid until then.
    return id != 0 && (findRecord(id) != nullptr || id == state().keptHandle);
}

std::string Scene::name() const
{
    if (id != 0 && id == state().keptHandle) {
        return SceneManager::KEPT_SCENE_NAME;
    }
    const SceneRecord* r = findRecord(id);
    return r != nullptr ? r->name : std::string();
}

std::vector<GameObject*> Scene::getRootGameObjects() const
{
    std::vector<GameObject*> roots;
    if (!isValid()) {
        return roots;
    }
    for (GameObject* g : GameObject::allGameObjects()) {
        if (g->scene() == *this && g->transform().parent() == nullptr) {
            roots.push_back(g);
        }
    }
    return roots;
}

int Scene::rootCount() const
{
    return static_cast<int>(getRootGameObjects().size());
}

SceneLoadOperation::SceneLoadOperation() : state(std::make_shared<State>()) {}
bool SceneLoadOperation::isDone() const
{
    return state->bDone;
}
bool SceneLoadOperation::succeeded() const
{
    return state->bDone && state->bSucceeded;
}
const std::string& SceneLoadOperation::sceneName() const
{
    return state->name;
}
Scene SceneLoadOperation::scene() const
{
    return state->scene;
}

void SceneLoadOperation::onCompleted(Callback callback)
{
    // Dropped here because calling an empty std::function throws.
    if (!callback) {
        return;
    }
    if (state->bDone) {
        callback(*this);
    } else {
        state->callbacks.push_back(std::move(callback));
    }
}

routine_detail::WaitAwaiter SceneLoadOperation::operator co_await() const
{
    // The predicate holds the State and not this operation, so it can still be polled after this
    // copy is gone.
    const std::shared_ptr<const State> s = state;
    return waitUntil([s] { return s->bDone; });
}

namespace {

// Takes the State separately because op.state is private and only SceneManager is a friend.
void complete(SceneLoadOperation& op, SceneLoadOperation::State& st, bool succeeded)
{
    // Done is set and the list moved out before the callbacks run, so a callback that calls
    // onCompleted on the same operation gets its new one run at once and does not grow the vector
    // being walked.
    st.bDone = true;
    st.bSucceeded = succeeded;
    const std::vector<SceneLoadOperation::Callback> callbacks = std::move(st.callbacks);
    st.callbacks.clear();
    for (const auto& cb : callbacks) {
        cb(op);
    }
}

void runLoad(SceneLoadOperation::State& st)
{
    SceneState& s = state();
    // Looked up before anything is destroyed, so a Single load whose builder is gone leaves the
    // loaded scenes as they were.
    const auto it = s.builders.find(st.name);
    if (it == s.builders.end()) {
        return; // unregistered since the request; reported by the caller
    }
    // A copy, since the builder may replace or unregister its own entry while it runs.
    const SceneManager::SceneBuilder builder = it->second;
    if (st.mode == LoadSceneMode::Single) {
        // removeRecord erases from s.loaded, so the loop walks a copy.
        const std::vector<SceneRecord> old = s.loaded;
        for (const SceneRecord& r : old) {
            World::get().destroyScene(r.handle);
            removeRecord(r.handle);
        }
    }
    // The record comes before the builder call, so the builder and the objects it makes see a
    // valid scene with its name.
    const int handle = addRecord(st.name);
    if (st.mode == LoadSceneMode::Single || s.activeHandle == 0) {
        s.activeHandle = handle;
    }
    st.scene = Scene(handle);
    World::get().setCreationScene(handle);
    builder(st.scene);
    World::get().setCreationScene(0);
}

} // namespace

void SceneManager::registerScene(std::string name, SceneBuilder builder, SceneSource source)
{
    if (name.empty() || !builder) {
        Log::error("SceneManager::registerScene: needs a name and a builder");
        return;
    }
    SceneState& s = state();
    if (source) {
        s.sources[name] = std::move(source);
    } else {
        // Without this, replacing a file-built scene by one built in code would leave
        // readSceneSource returning the old file's text.
        s.sources.erase(name);
    }
    s.builders[std::move(name)] = std::move(builder);
}

void SceneManager::unregisterScene(std::string_view name)
{
    SceneState& s = state();
    // The maps' std::less<> allows a lookup by string_view; erasing by such a key needs C++23,
    // hence find and then erase by iterator.
    if (const auto it = s.builders.find(name); it != s.builders.end()) {
        s.builders.erase(it);
    }
    if (const auto it = s.sources.find(name); it != s.sources.end()) {
        s.sources.erase(it);
    }
}

std::optional<std::string> SceneManager::readSceneSource(std::string_view name)
{
    const SceneState& s = state();
    const auto it = s.sources.find(name);
    if (it == s.sources.end()) {
        return std::nullopt;
    }
    // A copy: the reader may register scenes itself.
    const SceneSource source = it->second;
    return source();
}

bool SceneManager::isSceneRegistered(std::string_view name)
{
    return state().builders.contains(name);
}

std::vector<std::string> SceneManager::registeredSceneNames()
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : state().builders) {
        names.push_back(name);
    }
    return names;
}

SceneLoadOperation SceneManager::loadScene(std::string name, LoadSceneMode mode)
{
    SceneLoadOperation op;
    op.state->name = std::move(name);
    op.state->mode = mode;
    // Checked now for an early error and again in runLoad, since the name can be unregistered
    // while the load waits.
    if (!isSceneRegistered(op.state->name)) {
        Log::error("SceneManager::loadScene: unknown scene '" + op.state->name + "'");
        complete(op, *op.state, false);
        return op;
    }
    state().queue.push_back(op);
    return op;
}

SceneLoadOperation SceneManager::unloadScene(std::string name)
{
    SceneLoadOperation op;
    op.state->name = std::move(name);
    op.state->bUnload = true;
    // Loads still in the queue do not count: loadScene("Hud") and then unloadScene("Hud") in one
    // frame fails here unless another Hud is already loaded.
    if (!getSceneByName(op.state->name).isValid()) {
        Log::error("SceneManager::unloadScene: scene '" + op.state->name + "' is not loaded");
        complete(op, *op.state, false);
        return op;
    }
    state().queue.push_back(op);
    return op;
}

void SceneManager::processQueue()
{
    SceneState& s = state();
    std::vector<SceneLoadOperation> pending;
    // Builders and callbacks may request more scenes. With the queue swapped out, those requests
    // wait for the next call and do not disturb this loop.
    pending.swap(s.queue);
    for (SceneLoadOperation& op : pending) {
        SceneLoadOperation::State& st = *op.state;
        if (st.bUnload) {
            // Looked up again because an earlier operation of the batch, such as a Single load,
            // may have removed the scene since the request.
            const Scene scene = getSceneByName(st.name);
            const bool bLoaded = scene.isValid();
            if (bLoaded) {
                World::get().destroyScene(scene.handle());
                removeRecord(scene.handle());
            } else {
                Log::error("SceneManager::unloadScene: scene '" + st.name + "' is no longer loaded");
            }
            complete(op, st, bLoaded);
            continue;
        }
        runLoad(st);
        if (!st.scene.isValid()) {
            Log::error("SceneManager::loadScene: scene '" + st.name + "' could not be built");
        }
        complete(op, st, st.scene.isValid());
    }
}

Scene SceneManager::getActiveScene()
{
    return Scene(state().activeHandle);
}

Scene SceneManager::getActiveSceneForCreation()
{
    SceneState& s = state();
    if (s.activeHandle == 0) {
        s.activeHandle = addRecord(DEFAULT_SCENE_NAME);
    }
    return Scene(s.activeHandle);
}

bool SceneManager::setActiveScene(Scene scene)
{
    // Uses findRecord and not isValid, so the kept scene is refused as well.
    if (findRecord(scene.handle()) == nullptr) {
        Log::error("SceneManager::setActiveScene: the scene is not loaded");
        return false;
    }
    state().activeHandle = scene.handle();
    return true;
}

Scene SceneManager::getSceneByName(std::string_view name)
{
    for (const SceneRecord& r : state().loaded) {
        if (r.name == name) {
            return Scene(r.handle);
        }
    }
    return Scene();
}

Scene SceneManager::getSceneAt(int index)
{
    const auto& loaded = state().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size())) {
        return Scene();
    }
    return Scene(loaded[static_cast<std::size_t>(index)].handle);
}

int SceneManager::sceneCount()
{
    return static_cast<int>(state().loaded.size());
}

void SceneManager::dontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr || object->isDestroyPending()) {
        Log::error("SceneManager::dontDestroyOnLoad: no object");
        return;
    }
    SceneState& s = state();
    if (s.keptHandle == 0) {
        s.keptHandle = s.nextHandle++;
    }
    // Starts at the root, so passing a child keeps the tree it hangs in rather than the child
    // alone.
    object->transform().root().adoptSceneBelow(s.keptHandle);
}

void SceneManager::reset()
{
    SceneState& s = state();
    s.builders.clear();
    s.sources.clear();
    s.loaded.clear();
    s.queue.clear();
    // nextHandle is left running, so a Scene held from before the reset does not match a scene
    // loaded later.
    s.keptHandle = 0;
    s.activeHandle = 0;
}

} // namespace engine
