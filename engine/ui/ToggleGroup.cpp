/*
 * Finds its members by searching the live toggles for those that point at it, so no member list
 * has to be kept in step, and switches them off through setIsOn so that their marks and listeners
 * follow.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const
{
    std::vector<Toggle*> members;
    for (Toggle* toggle : GameObject::findObjectsOfType<Toggle>(true)) {
        if (toggle->group() == this) {
            members.push_back(toggle);
        }
    }
    return members;
}

void ToggleGroup::notifyToggleOn(const Toggle& toggle)
{
    for (Toggle* other : toggles()) {
        if (other != &toggle && other->isOn()) {
            other->setIsOn(false);
        }
    }
}

bool ToggleGroup::anyTogglesOn() const
{
    const std::vector<Toggle*> members = toggles();
    return std::any_of(members.begin(), members.end(), [](const Toggle* t) { return t->isOn(); });
}

} // namespace engine
