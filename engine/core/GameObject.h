// A game object: a named node of the scene hierarchy that owns its components. Every object
// has a Transform (its first component) that places it and links it to its parent and children.
// The world owns game objects; create them with GameObject::create or Object::instantiate and
// end them with Object::destroy. Raw pointers to them stay valid until the end of the frame in
// which they are destroyed; keep an engine::Ref across frames.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Transform;

class GameObject final : public Object {
public:
    static constexpr const char* DEFAULT_NAME = "New Game Object";
    static constexpr const char* DEFAULT_TAG = "Untagged";
    static constexpr int LAYER_COUNT = 32;

    /// A new active root object in the scene being built or loaded, else the active scene.
    static GameObject* create(std::string name = DEFAULT_NAME);
    /// A new active object under `parent` [opt], at the parent's origin.
    static GameObject* create(std::string name, Transform* parent);

    ~GameObject() override;

    Transform& transform() const { return *transformComponent; }

    const std::string& tag() const { return objectTag; }
    void setTag(std::string value) { objectTag = std::move(value); }
    bool compareTag(std::string_view value) const { return objectTag == value; }

    /// [Limit: 0..31] Out of range: logged, unchanged.
    int layer() const { return objectLayer; }
    void setLayer(int value);
    /// Grows whenever any object's layer changes through setLayer.
    static std::uint64_t layerGeneration() { return layerChanges; }

    bool isStatic() const { return bStatic; }
    void setStatic(bool value) { bStatic = value; }

    /// The object's own switch.
    bool activeSelf() const { return bActiveSelf; }
    /// Active itself and every parent active: only then do its components run.
    bool activeInHierarchy() const { return bActiveInHierarchy; }
    /// Runs Awake/OnEnable or OnDisable down the hierarchy where activeInHierarchy changes.
    void setActive(bool active);

    /// The scene the object belongs to (a child always belongs to its root's scene).
    Scene scene() const;

    /// Constructs a T on this object. Awake and OnEnable run before it returns when the object is
    /// active in the hierarchy. A second Transform is refused (logged, null).
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    /// Adds a component made elsewhere (e.g. by type name). Null: logged, null.
    Component* addComponent(std::unique_ptr<Component> component);

    /// The first component of type T on this object, or null.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// The first T on this object or its descendants, depth-first, self first; objects inactive in
    /// the hierarchy are skipped unless `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or its parents, nearest first.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    std::size_t componentCount() const { return components.size(); }
    Component* componentAt(std::size_t index) const;

    /// The first active object with this name; "a/b/c" is a path from a root object.
    static GameObject* find(std::string_view name);
    /// The first active object with this tag, or null.
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    /// The first T in the world, in creation order of objects.
    template <class T>
    static T* findObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false);

    /// Every live object in creation order. [Allocates; not for per-frame use]
    static std::vector<GameObject*> allGameObjects();
    /// This object and its descendants, depth-first, skipping inactive subtrees unless asked.
    std::vector<GameObject*> hierarchy(bool includeInactive) const;

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    GameObject* parentObject() const;

    std::vector<std::unique_ptr<Component>> components;
    // getComponent's answers by type (null ones too), dropped whenever the component list changes:
    // a hit costs a pointer compare instead of a dynamic cast per component.
    mutable std::vector<std::pair<const void*, void*>> lookupCache;
    Transform* transformComponent = nullptr;
    std::string objectTag = DEFAULT_TAG;
    int objectLayer = 0;
    /// Only grows, so a cached value can never match by chance, and needs no reset.
    static inline std::uint64_t layerChanges = 0;
    int sceneHandle = 0;
    int worldIndex = -1;
    bool bStatic = false;
    bool bActiveSelf = true;
    bool bActiveInHierarchy = false;
};

namespace component_detail {
/// One address per type, the key of a type in an object's lookup cache.
template <class T>
inline constexpr char typeKey = 0;
Component* attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t mask,
                  std::unique_ptr<Component> (*cloneFunction)(const Component&));
bool isTransform(const Component& component);
/// Copies the component's object and returns the copy of the component, or null.
Component* instantiateComponent(const Component* component);
} // namespace component_detail

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "addComponent: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* typed = component.get();
    std::unique_ptr<Component> (*copier)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        copier = &component_detail::copyOf<T>;
    }
    if (component_detail::attach(*this, std::move(component), component_detail::callbackMaskOf<T>(), copier) ==
        nullptr) {
        return nullptr;
    }
    return typed;
}

template <class T>
T* GameObject::getComponent() const
{
    const void* key = &component_detail::typeKey<T>;
    for (const auto& [cachedKey, found] : lookupCache) {
        if (cachedKey == key) {
            return static_cast<T*>(found);
        }
    }
    T* found = nullptr;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            found = t;
            break;
        }
    }
    lookupCache.emplace_back(key, found);
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const
{
    for (GameObject* g : hierarchy(includeInactive)) {
        if (T* t = g->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    for (GameObject* g : hierarchy(includeInactive)) {
        for (T* t : g->getComponents<T>()) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const
{
    for (const GameObject* g = this; g != nullptr; g = g->parentObject()) {
        if (!includeInactive && !g->activeInHierarchy()) {
            continue;
        }
        if (T* t = g->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::findObjectOfType(bool includeInactive)
{
    for (GameObject* g : allGameObjects()) {
        if (includeInactive || g->activeInHierarchy()) {
            if (T* t = g->getComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    for (GameObject* g : allGameObjects()) {
        if (includeInactive || g->activeInHierarchy()) {
            for (T* t : g->getComponents<T>()) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <class T>
T* Object::instantiate(const T* component)
{
    static_assert(std::is_base_of_v<Component, T>, "instantiate: T must be a component type");
    return dynamic_cast<T*>(component_detail::instantiateComponent(component));
}

} // namespace engine

#include "engine/core/Transform.h"
