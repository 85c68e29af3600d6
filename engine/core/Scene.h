// A scene: a named set of root objects, loaded and unloaded as a whole by the SceneManager.
// Scene is a small value handle; once its scene is unloaded it reads as invalid.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int sceneHandle) : id(sceneHandle) {}

    /// True while the scene is loaded (including while its builder runs).
    bool isValid() const;
    bool isLoaded() const { return isValid(); }
    /// Empty for an invalid scene.
    std::string name() const;
    int handle() const { return id; }
    /// Root objects in creation order. [Allocates]
    std::vector<GameObject*> getRootGameObjects() const;
    int rootCount() const;

    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int id = 0;
};

} // namespace engine
