/*
 * Both public overloads end in copyOf, which deep-copies the original under an inactive holder
 * object, lets pairUp fill a CloneMap from original to copy, and uses that map to re-point
 * references. Only then does the copy go to its real parent and pose and get its own active flag
 * back. That order matters: activating or reparenting earlier would let components wake with
 * references still aimed at the original's tree.
 */
#include "engine/reflect/Instantiator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

#include <typeinfo>

namespace engine {

namespace {

/// Pairs each original with its copy. Components the core could not copy are missing from the
/// copy, so they are matched by type in order.
void pairUp(const GameObject& original, GameObject& copy, CloneMap& map)
{
    map.add(&original, &copy);
    map.add(&original.transform(), &copy.transform());
    // The transforms are paired above, so both walks start at 1. With A, B, C on the original and
    // A, C on the copy, B finds no match, j waits, and C then pairs with C.
    std::size_t j = 1;
    for (std::size_t i = 1; i < original.componentCount() && j < copy.componentCount(); ++i) {
        const Component* source = original.componentAt(i);
        Component* made = copy.componentAt(j);
        if (typeid(*source) == typeid(*made)) {
            map.add(source, made);
            ++j;
        }
    }
    const int children = std::min(original.transform().childCount(), copy.transform().childCount());
    for (int k = 0; k < children; ++k) {
        pairUp(original.transform().getChild(k)->gameObject(), copy.transform().getChild(k)->gameObject(), map);
    }
}

GameObject* copyOf(const GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation)
{
    if (!isAlive(original)) {
        Log::error("Instantiator::instantiate: no original");
        return nullptr;
    }
    // The copy is made below an inactive stand-in, so nothing in it wakes before its references
    // point at the right objects.
    GameObject* staging = GameObject::create(original->name());
    staging->setActive(false);
    GameObject* copy = Object::instantiate(original, &staging->transform());
    if (copy == nullptr) {
        Object::destroyImmediate(staging);
        return nullptr;
    }
    CloneMap map;
    pairUp(*original, *copy, map);
    for (GameObject* g : copy->hierarchy(true)) {
        for (std::size_t i = 1; i < g->componentCount(); ++i) {
            TypeRegistry::remapReferences(*g->componentAt(i), map);
        }
    }
    // Leaving the inactive holder could wake the copy, so it is switched off for the move and its
    // own flag restored at the end.
    const bool bActive = copy->activeSelf();
    copy->setActive(false);
    Transform& t = copy->transform();
    if (parent != nullptr) {
        t.setParent(parent, false);
    } else {
        t.setParent(nullptr, true);
        t.setPosition(original->transform().position());
        t.setRotation(original->transform().rotation());
    }
    if (position != nullptr) {
        t.setPosition(*position);
    }
    if (rotation != nullptr) {
        t.setRotation(*rotation);
    }
    // The copy has left the holder by now; destroyed earlier, the holder would take its child
    // along.
    Object::destroyImmediate(staging);
    copy->setActive(bActive);
    return copy;
}

} // namespace

GameObject* Instantiator::instantiate(const GameObject* original, Transform* parent)
{
    return copyOf(original, parent, nullptr, nullptr);
}

GameObject* Instantiator::instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                      Transform* parent)
{
    return copyOf(original, parent, &position, &rotation);
}

} // namespace engine
