// The world: every game object, the frame's callback lists and the lifecycle rules that keep
// them in step. [internal to engine/core: game code goes through GameObject, Component, Object
// and Engine]
#pragma once

#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class EngineSystem;
class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

class World {
public:
    enum ListKind { UPDATE_LIST = 0, FIXED_LIST = 1, LATE_LIST = 2, LIST_COUNT = 3 };

    static World& get();

    /// A new object; with activeSelf false it is created inactive and nothing wakes.
    GameObject* createObject(std::string name, Transform* parent, bool activeSelf = true);
    /// Adds a component with its per-frame callbacks and copier. [cloneFunction opt]
    Component* attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t callbacks,
                      std::unique_ptr<Component> (*cloneFunction)(const Component&));
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    /// Re-derives activeInHierarchy below `object` after a change of parent.
    void refreshActive(GameObject& object);

    void destroy(Object* object, float delaySeconds);
    void destroyImmediate(Object* object);
    GameObject* instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CloneMap* mapOut = nullptr);
    /// Destroys every root object of the scene at once.
    void destroyScene(int sceneHandle);
    /// The scene new root objects go to while a scene builder runs; 0 for the active scene.
    void setCreationScene(int sceneHandle) { creationScene = sceneHandle; }

    void runStartPass();
    void runList(ListKind kind);
    void processDestroys(double now);
    void endFrame();
    void sendApplicationPause(bool paused);
    /// Destroys every object (with its callbacks) and drops routines, delayed calls and queues.
    void clear();

    RoutineScheduler& routines() { return routineScheduler; }
    DelayedCalls& delayedCalls() { return calls; }
    std::vector<EngineSystem*>& systems() { return engineSystems; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return gameObjects; }
    std::size_t liveCount(ListKind kind) const { return lists[kind].size(); }
    /// The components a frame's pass calls, in call order; null where one left during the frame.
    const std::vector<Component*>& list(ListKind kind) const { return lists[kind]; }

private:
    struct DelayedDestroy {
        Ref<Object> object;
        double due = 0.0;
    };

    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void enterLists(Component& c);
    void leaveLists(Component& c);
    void propagateActive(GameObject& object, bool parentActive);
    void destroyObjectNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void retireComponent(Component& c);
    void releaseObject(GameObject& object);
    void compactLists();
    GameObject* cloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    int sceneForNewRoot() const;

    std::vector<std::unique_ptr<GameObject>> gameObjects; // creation order, null holes until endFrame
    std::vector<Component*> lists[LIST_COUNT];            // null holes until endFrame
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<Object>> graveyard; // freed at endFrame
    std::vector<EngineSystem*> engineSystems;
    RoutineScheduler routineScheduler;
    DelayedCalls calls;
    int creationScene = 0;
    bool bListHoles = false;
    bool bObjectHoles = false;
};

} // namespace engine
