/*
 * Implements the non-template part of game objects: creation, layers, activation, lookups, and the
 * static Object calls for copying and destroying. Changes to the world's contents go through the
 * World singleton; the code here checks arguments, logs what it refuses and forwards the rest.
 * Searches start from allGameObjects, a filtered copy of the world's list, while hierarchy walks
 * the transforms' child links. The component_detail functions are the bridge by which the
 * templates in the header reach the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name)
{
    return World::get().createObject(std::move(name), nullptr);
}

GameObject* GameObject::create(std::string name, Transform* parent)
{
    // A parent already marked for destruction would take the new object with it, so the object
    // becomes a root instead; the caller still gets an object, not null.
    if (parent != nullptr && parent->isDestroyPending()) {
        Log::error("GameObject::create: the parent of '" + name + "' is destroyed");
        parent = nullptr;
    }
    return World::get().createObject(std::move(name), parent);
}

void GameObject::setLayer(int value)
{
    if (value < 0 || value >= LAYER_COUNT) {
        Log::error("GameObject::setLayer: layer " + std::to_string(value) + " out of range on '" + name() + "'");
        return;
    }
    // Setting the layer an object already has leaves the shared counter alone, so values cached
    // against layerGeneration stay valid.
    if (objectLayer != value) {
        ++layerChanges;
    }
    objectLayer = value;
}

void GameObject::setActive(bool active)
{
    World::get().setActive(*this, active);
}

Scene GameObject::scene() const
{
    return Scene(sceneHandle);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component)
{
    if (component == nullptr) {
        Log::error("GameObject::addComponent: no component for '" + name() + "'");
        return nullptr;
    }
    // The concrete type is unknown here, so the callback mask cannot be narrowed and there is no
    // copier. The template overload passes the same null copier for types without a copy
    // constructor, which instantiate leaves out.
    return component_detail::attach(*this, std::move(component), CALLBACK_ALL, nullptr);
}

Component* GameObject::componentAt(std::size_t index) const
{
    return index < components.size() ? components[index].get() : nullptr;
}

GameObject* GameObject::parentObject() const
{
    const Transform* parent = transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::hierarchy(bool includeInactive) const
{
    std::vector<GameObject*> out;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole subtree. Called on an inactive
        // object without `includeInactive`, the result is empty.
        if (!includeInactive && !g->activeInHierarchy()) {
            continue;
        }
        out.push_back(const_cast<GameObject*>(g));
        const auto& children = g->transform().children;
        // Pushed in reverse so that the first child is popped first: root with children a and c,
        // where a has child b, gives root, a, b, c.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
    return out;
}

std::vector<GameObject*> GameObject::allGameObjects()
{
    std::vector<GameObject*> out;
    for (const auto& g : World::get().objects()) {
        // The world's list can hold empty slots and objects that are destroyed but not yet freed.
        if (g != nullptr && !g->isDestroyed()) {
            out.push_back(g.get());
        }
    }
    return out;
}

GameObject* GameObject::find(std::string_view name)
{
    if (name.empty()) {
        return nullptr;
    }
    const std::size_t slash = name.find('/');
    for (GameObject* g : allGameObjects()) {
        if (!g->activeInHierarchy()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            if (g->name() == name) {
                // For "root/a/b" the slash is at 4: "root" must name an object without a parent,
                // and "a/b" is resolved below it. If that fails, the loop goes on, since another
                // root may share the name.
                return g;
            }
        } else if (g->transform().parent() == nullptr && g->name() == name.substr(0, slash)) {
            Transform* t = g->transform().find(name.substr(slash + 1));
            // The root was checked above, but the object at the end of the path can be inactive on
            // its own.
            if (t != nullptr && t->gameObject().activeInHierarchy()) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag)
{
    for (GameObject* g : allGameObjects()) {
        if (g->activeInHierarchy() && g->compareTag(tag)) {
            return g;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (GameObject* g : allGameObjects()) {
        if (g->activeInHierarchy() && g->compareTag(tag)) {
            out.push_back(g);
        }
    }
    return out;
}

namespace component_detail {

// Both addComponent overloads end here, with a component that must not be null. On refusal the
// unique_ptr destroys it on return, so a raw pointer taken earlier must be dropped when this gives
// null.
Component* attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t mask,
                  std::unique_ptr<Component> (*cloneFunction)(const Component&))
{
    if (isTransform(*component)) {
        Log::error("GameObject::addComponent: '" + object.name() + "' already has a Transform");
        return nullptr;
    }
    return World::get().attach(object, std::move(component), mask, cloneFunction);
}

bool isTransform(const Component& component)
{
    return dynamic_cast<const Transform*>(&component) != nullptr;
}

Component* instantiateComponent(const Component* component)
{
    if (component == nullptr) {
        Log::error("Object::instantiate: no original");
        return nullptr;
    }
    CloneMap map;
    const GameObject& original = component->gameObject();
    if (World::get().instantiate(original, nullptr, nullptr, nullptr, &map) == nullptr) {
        return nullptr;
    }
    Component* copy = map.map(const_cast<Component*>(component));
    // The map hands back its argument when that was not copied, as with a component lacking a
    // copier. That case becomes null so the caller never takes the original for a copy; the copied
    // object itself remains in the world.
    return copy != component ? copy : nullptr;
}

} // namespace component_detail

void Object::destroy(Object* object, float delaySeconds)
{
    World::get().destroy(object, delaySeconds);
}

void Object::destroyImmediate(Object* object)
{
    World::get().destroyImmediate(object);
}

GameObject* Object::instantiate(const GameObject* original, Transform* parent)
{
    if (original == nullptr) {
        Log::error("Object::instantiate: no original");
        return nullptr;
    }
    return World::get().instantiate(*original, parent, nullptr, nullptr);
}

GameObject* Object::instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent)
{
    if (original == nullptr) {
        Log::error("Object::instantiate: no original");
        return nullptr;
    }
    // Passed as pointers because null, as in the overload above, means that no placement is given.
    return World::get().instantiate(*original, parent, &position, &rotation);
}

void Object::dontDestroyOnLoad(Object* object)
{
    // A component stands for its whole object. Null passes through both casts and reaches the
    // scene manager as null.
    if (auto* c = dynamic_cast<Component*>(object)) {
        object = &c->gameObject();
    }
    SceneManager::dontDestroyOnLoad(dynamic_cast<GameObject*>(object));
}

} // namespace engine
