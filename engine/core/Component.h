// A component is a piece of behaviour or data attached to a game object. The engine calls its
// virtual callbacks; a component author overrides the ones it needs.
//
// Lifecycle, for a component on an object that is (or becomes) active in the hierarchy:
//   Awake      once, when the object first is active in the hierarchy (at once from
//              addComponent or creation when it already is; deferred while it is inactive),
//              whether or not the component is enabled;
//   OnEnable   right after Awake, and on every later enabling, while enabled and active;
//   Start      once, before the component's first FixedUpdate/Update/LateUpdate, in the start pass
//              that opens each frame's fixed steps and the one before Update; a component added
//              during Update, routines, delayed calls or LateUpdate starts in the next frame;
//   FixedUpdate, Update, LateUpdate   while started, enabled and active;
//   OnDisable  on disabling, on deactivation in the hierarchy, and before OnDestroy;
//   OnDestroy  once, when destroyed, only when Awake ran.
// Disabling a component keeps its routines and delayed calls; deactivating its object stops its
// routines; destroying it stops both.
//
// Copying (instantiate): a component added with addComponent<T> is copied with T's copy
// constructor when T is copy-constructible. A component that is not, or that must copy
// differently, overrides clone(). Pointers and handles to objects of the copied hierarchy are
// copied as they are; override remapReferences to point them at the copies.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace engine {

class GameObject;
class Transform;
class Component;
class Collider;
struct Collision;
struct ControllerColliderHit;

/// Which per-frame callbacks a component type overrides, so only those go in the frame's lists.
enum ComponentCallback : std::uint8_t {
    CALLBACK_NONE = 0,
    CALLBACK_UPDATE = 1,
    CALLBACK_FIXED_UPDATE = 2,
    CALLBACK_LATE_UPDATE = 4,
    CALLBACK_ALL = 7,
};

/// Originals of a copied hierarchy mapped to their copies, handed to remapReferences.
class CloneMap {
public:
    void add(const Object* original, Object* copy) { copies[original] = copy; }
    /// The copy of `original` when it was part of the copied hierarchy, else `original` itself.
    template <class T>
    T* map(T* original) const
    {
        const auto it = copies.find(original);
        return it == copies.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> map(const Ref<T>& original) const
    {
        return Ref<T>(map(original.get()));
    }

private:
    std::unordered_map<const Object*, Object*> copies;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    /// The owner's tag comparison, for convenience.
    bool compareTag(std::string_view tag) const;

    /// The component's own switch; Update and friends run only while enabled and active.
    bool isEnabled() const { return bEnabled; }
    /// Runs OnEnable/OnDisable when the change takes effect (object active in the hierarchy).
    void setEnabled(bool enabled);
    /// Enabled, object active in the hierarchy, and OnEnable has run.
    bool isActiveAndEnabled() const { return bLive; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Engine::setApplicationPaused calls it on every active and enabled component.
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    /// Physics calls these after each fixed step on every component of both objects (and of a
    /// collider's body object); a collider leaving the world sends its exits at once.
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    /// The character controller calls it on its own object's components for each touch of a move.
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { (void)hit; }

    /// A copy for instantiate, or null when this type cannot be copied (instantiate then logs
    /// a warning and leaves it out). The default uses the copy constructor, when there is one.
    virtual std::unique_ptr<Component> clone() const;
    /// Called on each copy once the whole hierarchy is copied.
    virtual void remapReferences(const CloneMap& map) { (void)map; }

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// Inactive object: logs an error and returns an empty handle.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    /// Calls `fn` once after `seconds` of scaled time, in the delayed-calls phase.
    void invoke(std::string name, float seconds, std::function<void()> fn);
    /// Calls `fn` after `seconds`, then every `rate` seconds. [Limit: rate > 0] else logged, no call.
    void invokeRepeating(std::string name, float seconds, float rate, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    /// Per-frame callbacks this component's type overrides. [internal]
    std::uint8_t callbackMask() const { return callbacks; }

protected:
    Component() = default;
    /// Copies the enabled flag only; the copy belongs to no object until it is added.
    Component(const Component& other);

private:
    friend class World;
    friend class GameObject;
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner = nullptr;
    CloneFunction cloneFunction = nullptr;
    std::uint8_t callbacks = CALLBACK_ALL;
    bool bEnabled = true;
    bool bAwoken = false;
    bool bStarted = false;
    bool bLive = false; // OnEnable ran without a matching OnDisable
    bool bStartQueued = false;
    bool bDestroyedCalled = false;
    int listIndex[3] = {-1, -1, -1}; // place in the world's Update/FixedUpdate/LateUpdate lists
};

namespace component_detail {

template <class T>
constexpr std::uint8_t callbackMaskOf()
{
    std::uint8_t mask = CALLBACK_NONE;
    // A type that does not override a callback names Component's own member.
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= CALLBACK_UPDATE;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= CALLBACK_FIXED_UPDATE;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= CALLBACK_LATE_UPDATE;
    }
    return mask;
}

template <class T>
std::unique_ptr<Component> copyOf(const Component& original)
{
    return std::make_unique<T>(static_cast<const T&>(original));
}

} // namespace component_detail

} // namespace engine
