// What the pegs, planks and constructables readers do to each object they re-create from an item
// template: the pick-up the template gave it goes, and its name loses the copy suffixes.
#pragma once

#include "engine/core/GameObject.h"
#include "world/PickUpItem.h"

#include <string>
#include <string_view>

namespace SavedObjectNames {

constexpr std::string_view CLONE_SUFFIX = "(Clone)";

/// The name without any trailing "(Clone)", however many.
inline std::string withoutClone(std::string name)
{
    while (name.ends_with(CLONE_SUFFIX)) {
        name.erase(name.size() - CLONE_SUFFIX.size());
    }
    return name;
}

/// Disables and destroys the pick-up on the object, when it has one.
inline void removePickUp(engine::GameObject& object)
{
    if (auto* pickup = object.getComponent<PickUpItem>()) {
        pickup->setEnabled(false);
        engine::Object::destroyImmediate(pickup);
    }
}

} // namespace SavedObjectNames
