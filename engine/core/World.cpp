/*
 * Owns the game objects and drives their components through their lives. An active component gets
 * Awake and OnEnable, waits in the start queue, and joins the per-frame lists once runStartPass
 * has called Start. Destruction is staged as well: destroy only marks and queues, processDestroys
 * runs the callbacks, and the memory stays in the graveyard until endFrame. Callbacks may create,
 * disable or destroy things on the way, so the lists and the object array get null holes during
 * the frame, and endFrame closes them.
 */
#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Entry k is the bit for lists[k], so this order must match the values of ListKind.
constexpr std::uint8_t LIST_BITS[World::LIST_COUNT] = {CALLBACK_UPDATE, CALLBACK_FIXED_UPDATE, CALLBACK_LATE_UPDATE};

bool canRun(const Component& c)
{
    return c.isEnabled() && !c.isDestroyPending() && c.gameObject().activeInHierarchy();
}

} // namespace

World& World::get()
{
    static World world;
    return world;
}

// creationScene is an override that instantiate sets for a while; 0 means that none is set and the
// active scene is used.
int World::sceneForNewRoot() const
{
    return creationScene != 0 ? creationScene : SceneManager::getActiveSceneForCreation().handle();
}

GameObject* World::createObject(std::string name, Transform* parent, bool activeSelf)
{
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->worldIndex = static_cast<int>(gameObjects.size());
    object->sceneHandle = sceneForNewRoot();
    gameObjects.push_back(std::move(owned));
    auto transform = std::make_unique<Transform>();
    object->transformComponent = transform.get();
    transform->owner = object;
    transform->callbacks = CALLBACK_NONE;
    // The transform goes in first; cloneTree and instantiate start at index 1 to skip it.
    object->components.push_back(std::move(transform));
    object->bActiveSelf = activeSelf;
    // Settled before parenting, so a new object does not count as an activation change.
    object->bActiveInHierarchy = activeSelf && (parent == nullptr || parent->gameObject().activeInHierarchy());
    if (parent != nullptr) {
        object->transform().setParent(parent, false);
    }
    if (object->bActiveInHierarchy) {
        activateComponent(object->transform());
    }
    return object;
}

Component* World::attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t callbacks,
                         std::unique_ptr<Component> (*cloneFunction)(const Component&))
{
    if (object.isDestroyPending()) {
        Log::error("GameObject::addComponent: '" + object.name() + "' is destroyed");
        return nullptr;
    }
    Component* c = component.get();
    c->owner = &object;
    c->callbacks = callbacks;
    c->cloneFunction = cloneFunction;
    object.components.push_back(std::move(component));
    object.lookupCache.clear();
    ++Transform::hierarchyChanges;
    // On an inactive object even Awake waits, until propagateActive finds the object active.
    if (object.activeInHierarchy()) {
        activateComponent(*c);
    }
    return c;
}

void World::activateComponent(Component& c)
{
    if (!c.bAwoken) {
        // Set before the call, so that an activation from within Awake does not run it twice.
        c.bAwoken = true;
        c.Awake();
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (c.bLive || !canRun(c)) {
        return;
    }
    c.bLive = true;
    c.OnEnable();
    // OnEnable may have disabled the component again; deactivateComponent then cleared bLive, and
    // it must not be queued.
    if (!c.bLive) {
        return;
    }
    // Start runs once in a lifetime, so a component enabled again goes straight to the lists;
    // bStartQueued stops a second entry when it is toggled before its Start.
    if (c.bStarted) {
        enterLists(c);
    } else if (!c.bStartQueued) {
        c.bStartQueued = true;
        startQueue.emplace_back(&c);
    }
}

void World::deactivateComponent(Component& c)
{
    if (!c.bLive) {
        return;
    }
    // Cleared before OnDisable, so a nested call returns at once and OnDisable cannot run twice
    // for one OnEnable.
    c.bLive = false;
    leaveLists(c);
    c.OnDisable();
}

void World::enterLists(Component& c)
{
    for (int k = 0; k < LIST_COUNT; ++k) {
        if ((c.callbacks & LIST_BITS[k]) != 0 && c.listIndex[k] < 0) {
            c.listIndex[k] = static_cast<int>(lists[k].size());
            lists[k].push_back(&c);
        }
    }
}

void World::leaveLists(Component& c)
{
    for (int k = 0; k < LIST_COUNT; ++k) {
        if (c.listIndex[k] >= 0) {
            // A hole instead of an erase: if B leaves [A, B, C], C stays at index 2, so its
            // listIndex holds and a walk in progress neither skips nor repeats it.
            lists[k][static_cast<std::size_t>(c.listIndex[k])] = nullptr;
            c.listIndex[k] = -1;
            bListHoles = true;
        }
    }
}

void World::setEnabled(Component& c, bool enabled)
{
    if (c.bEnabled == enabled) {
        return;
    }
    c.bEnabled = enabled;
    if (c.owner == nullptr || !c.owner->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        activateComponent(c);
    } else {
        deactivateComponent(c);
    }
}

void World::propagateActive(GameObject& object, bool parentActive)
{
    const bool nowActive = parentActive && object.bActiveSelf && !object.isDestroyPending();
    if (nowActive != object.bActiveInHierarchy) {
        object.bActiveInHierarchy = nowActive;
        // Snapshot: a callback may add components to this object.
        const std::size_t count = object.components.size();
        // Both bounds matter: count leaves out components added meanwhile, which attach has
        // already handled under the new state, and size() covers a callback that removes some.
        for (std::size_t i = 0; i < count && i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            if (nowActive) {
                activateComponent(c);
            } else {
                deactivateComponent(c);
                // Deactivating the object stops routines, while setEnabled(false) on a single
                // component leaves them alone.
                routineScheduler.stopAll(c);
            }
        }
        for (EngineSystem* s : engineSystems) {
            s->onActiveChanged(object, nowActive);
        }
    }
    // Copied because callbacks may re-parent children. Below, the stored flag is passed on rather
    // than nowActive, as a callback may have changed it again.
    const std::vector<Transform*> children = object.transform().children;
    for (Transform* child : children) {
        propagateActive(child->gameObject(), object.bActiveInHierarchy);
    }
}

void World::setActive(GameObject& object, bool active)
{
    if (object.bActiveSelf == active) {
        return;
    }
    object.bActiveSelf = active;
    refreshActive(object);
}

void World::refreshActive(GameObject& object)
{
    const Transform* parent = object.transform().parent();
    propagateActive(object, parent == nullptr || parent->gameObject().activeInHierarchy());
}

void World::runStartPass()
{
    // Index walk: a Start may create objects whose Start then runs in this same pass.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i].get();
        if (c == nullptr) {
            continue;
        }
        // Cleared first: a component skipped here because it is not live can be queued again by
        // its next activation.
        c->bStartQueued = false;
        if (c->bStarted || !c->bLive) {
            continue;
        }
        // Set before Start, so a component that turns itself off and on inside it enters the lists
        // directly; enterLists below then adds nothing, because listIndex is already set.
        c->bStarted = true;
        c->Start();
        if (c->bLive) {
            enterLists(*c);
        }
    }
    startQueue.clear();
}

namespace {

template <void (Component::*Callback)()>
void callEach(const std::vector<Component*>& list)
{
    // Components that join during the walk wait for the next frame; leavers leave null holes.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) {
            (c->*Callback)();
        }
    }
}

} // namespace

void World::runList(ListKind kind)
{
    switch (kind) {
    case UPDATE_LIST:
        callEach<&Component::Update>(lists[kind]);
        break;
    case FIXED_LIST:
        callEach<&Component::FixedUpdate>(lists[kind]);
        break;
    case LATE_LIST:
        callEach<&Component::LateUpdate>(lists[kind]);
        break;
    case LIST_COUNT:
        break;
    }
}

void World::destroy(Object* object, float delaySeconds)
{
    if (object == nullptr || object->isDestroyPending()) {
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object); c != nullptr && component_detail::isTransform(*c)) {
        Log::error("Object::destroy: a Transform cannot be destroyed; destroy its game object ('" +
                   c->gameObject().name() + "')");
        return;
    }
    // A delayed object is not marked yet: it stays in use, and a plain destroy before the due time
    // still takes effect. At time 10 with delay 2.5 it falls due at 12.5.
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    // From here attach refuses a marked object and canRun a marked component, yet live ones keep
    // getting their frame callbacks until processDestroys.
    object->bDestroyPending = true;
    destroyQueue.emplace_back(object);
}

void World::destroyImmediate(Object* object)
{
    // Tests isDestroyed and not the pending mark, because processDestroys passes in objects that
    // are already marked.
    if (object == nullptr || object->isDestroyed()) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        destroyObjectNow(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (c == nullptr) {
        return;
    }
    if (component_detail::isTransform(*c)) {
        Log::error("Object::destroyImmediate: a Transform cannot be destroyed; destroy its game object ('" +
                   c->gameObject().name() + "')");
        return;
    }
    destroyComponentNow(*c);
}

// Ends a component's activity in order: OnDisable, routines, pending calls, OnDestroy. A second
// run repeats neither callback, as bLive and bDestroyedCalled guard them; destroyObjectNow and
// releaseObject rely on that. A component that never woke gets no OnDestroy.
void World::retireComponent(Component& c)
{
    deactivateComponent(c);
    routineScheduler.stopAll(c);
    calls.cancel(c, nullptr);
    if (c.bAwoken && !c.bDestroyedCalled) {
        c.bDestroyedCalled = true;
        c.OnDestroy();
    }
}

void World::destroyComponentNow(Component& c)
{
    if (c.isDestroyed()) {
        return;
    }
    c.bDestroyPending = true;
    retireComponent(c);
    for (EngineSystem* s : engineSystems) {
        s->onComponentDestroyed(c);
    }
    c.markDestroyed();
    GameObject& owner = c.gameObject();
    // Looked up after the callbacks, which may have shifted the positions. The graveyard keeps the
    // memory until endFrame, so a component may destroy itself from its own callback and still
    // return into an existing object.
    auto it = std::find_if(owner.components.begin(), owner.components.end(),
                           [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != owner.components.end()) {
        graveyard.push_back(std::move(*it));
        owner.components.erase(it);
        owner.lookupCache.clear();
        ++Transform::hierarchyChanges;
    }
}

void World::destroyObjectNow(GameObject& object)
{
    if (object.isDestroyed()) {
        return;
    }
    // Every OnDisable of the subtree first, then every OnDestroy, parents before children.
    object.bDestroyPending = true;
    const std::vector<GameObject*> subtree = object.hierarchy(true);
    for (GameObject* g : subtree) {
        g->bDestroyPending = true;
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            deactivateComponent(*g->components[i]);
        }
    }
    for (GameObject* g : subtree) {
        for (std::size_t i = 0; i < g->components.size(); ++i) {
            retireComponent(*g->components[i]);
        }
    }
    // After the callbacks, so that OnDestroy still sees the parent, and before the release, so
    // that the parent keeps no pointer to a dead child.
    object.transform().detachFromParent();
    for (GameObject* g : subtree) {
        releaseObject(*g);
    }
}

void World::releaseObject(GameObject& object)
{
    // A callback may have destroyed part of the subtree directly while destroyObjectNow was at
    // work.
    if (object.isDestroyed()) {
        return;
    }
    // Components added by OnDestroy callbacks are retired too.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        retireComponent(c);
        for (EngineSystem* s : engineSystems) {
            s->onComponentDestroyed(c);
        }
        c.markDestroyed();
    }
    object.bActiveInHierarchy = false;
    object.markDestroyed();
    for (EngineSystem* s : engineSystems) {
        s->onObjectDestroyed(object);
    }
    // The slot is emptied but stays, so the index walks over gameObjects and the other objects'
    // worldIndex remain right until endFrame.
    const auto index = static_cast<std::size_t>(object.worldIndex);
    if (index < gameObjects.size() && gameObjects[index].get() == &object) {
        graveyard.push_back(std::move(gameObjects[index]));
        bObjectHoles = true;
    }
}

void World::processDestroys(double now)
{
    for (DelayedDestroy& d : delayedDestroys) {
        if (d.object != nullptr && d.due <= now) {
            // With delay 0 this only marks and queues, without callbacks, so delayedDestroys
            // cannot grow during the loop; the queue is worked off just below, in the same pass.
            destroy(d.object.get(), 0.0f);
            d.object.reset();
        }
    }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return d.object == nullptr; });
    // Index walk: OnDestroy may queue further destroys, which run in this same pass.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = destroyQueue[i].get();
        if (o != nullptr) {
            destroyImmediate(o);
        }
    }
    destroyQueue.clear();
}

void World::destroyScene(int sceneHandle)
{
    // Only roots are picked, as their subtrees go with them. Objects that callbacks create
    // meanwhile land at the end and are visited too.
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        GameObject* g = gameObjects[i].get();
        if (g != nullptr && g->sceneHandle == sceneHandle && g->transform().parent() == nullptr) {
            destroyObjectNow(*g);
        }
    }
}

void World::compactLists()
{
    for (int k = 0; k < LIST_COUNT; ++k) {
        std::vector<Component*>& list = lists[k];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->listIndex[k] = static_cast<int>(i);
        }
    }
    bListHoles = false;
}

// Frees what the frame destroyed, so it must run outside component callbacks and list walks:
// indices change and pointers to destroyed objects die here.
void World::endFrame()
{
    if (bListHoles) {
        compactLists();
    }
    if (bObjectHoles) {
        std::erase(gameObjects, nullptr);
        for (std::size_t i = 0; i < gameObjects.size(); ++i) {
            gameObjects[i]->worldIndex = static_cast<int>(i);
        }
        bObjectHoles = false;
    }
    graveyard.clear();
}

void World::sendApplicationPause(bool paused)
{
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        GameObject* g = gameObjects[i].get();
        if (g == nullptr) {
            continue;
        }
        for (std::size_t j = 0; j < g->components.size(); ++j) {
            Component& c = *g->components[j];
            if (c.bLive) {
                c.OnApplicationPause(paused);
            }
        }
    }
}

void World::clear()
{
    // Objects go first, so their callbacks still find the queues and the scheduler working; what
    // the callbacks leave there is dropped afterwards.
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        GameObject* g = gameObjects[i].get();
        if (g != nullptr && g->transform().parent() == nullptr) {
            destroyObjectNow(*g);
        }
    }
    routineScheduler.clear();
    calls.clear();
    startQueue.clear();
    destroyQueue.clear();
    delayedDestroys.clear();
    creationScene = 0;
    endFrame();
    for (auto& list : lists) {
        list.clear();
    }
    gameObjects.clear();
}

GameObject* World::cloneTree(const GameObject& original, Transform* parent, CloneMap& map)
{
    // The root copy starts inactive, so nothing below it wakes until the copy is complete.
    GameObject* copy = createObject(original.name(), parent, parent != nullptr && original.bActiveSelf);
    copy->objectTag = original.objectTag;
    copy->objectLayer = original.objectLayer;
    copy->bStatic = original.bStatic;
    map.add(&original, copy);
    map.add(&original.transform(), &copy->transform());
    Transform& t = copy->transform();
    t.localPos = original.transform().localPos;
    t.localRot = original.transform().localRot;
    t.localScl = original.transform().localScl;
    // The pose fields were written past the setters, so the caches must be marked by hand.
    t.markDirty();
    for (std::size_t i = 1; i < original.components.size(); ++i) {
        const Component& source = *original.components[i];
        std::unique_ptr<Component> c = source.clone();
        if (c == nullptr) {
            Log::warning("Object::instantiate: a component of '" + original.name() + "' cannot be copied; left out");
            continue;
        }
        map.add(&source, c.get());
        attach(*copy, std::move(c), source.callbacks, source.cloneFunction);
    }
    for (const Transform* child : original.transform().children) {
        cloneTree(child->gameObject(), &t, map);
    }
    return copy;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation, CloneMap* mapOut)
{
    if (original.isDestroyed()) {
        Log::error("Object::instantiate: the original is destroyed");
        return nullptr;
    }
    const bool bActive = original.bActiveSelf;
    const int previousScene = creationScene;
    if (parent != nullptr) {
        creationScene = parent->gameObject().sceneHandle;
    }
    CloneMap map;
    // Built as an inactive root and parented later, so no Awake runs yet, and the walk over the
    // original's children cannot meet the copy, even when parent is the original itself.
    GameObject* copy = cloneTree(original, nullptr, map);
    creationScene = previousScene;
    copy->setName(original.name() + "(Clone)");
    Transform& t = copy->transform();
    if (parent != nullptr) {
        t.setParent(parent, false);
    } else {
        // The copied local pose would mean another place without the original's parent, so a root
        // copy takes the original's world position and rotation; its scale stays the local one.
        t.setPosition(original.transform().position());
        t.setRotation(original.transform().rotation());
    }
    if (position != nullptr) {
        t.setPosition(*position);
    }
    if (rotation != nullptr) {
        t.setRotation(*rotation);
    }
    // Needs the full map, since a reference may point to an object copied later, and must come
    // before setActive, whose Awake calls may follow those references.
    for (GameObject* g : copy->hierarchy(true)) {
        for (std::size_t i = 1; i < g->components.size(); ++i) {
            g->components[i]->remapReferences(map);
        }
    }
    if (mapOut != nullptr) {
        *mapOut = map;
    }
    setActive(*copy, bActive);
    return copy;
}

} // namespace engine
