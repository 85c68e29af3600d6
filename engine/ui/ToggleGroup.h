// Keeps at most one of its toggles on.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    /// false: the toggle that is on cannot be turned off by clicking it.
    bool allowSwitchOff = false;

    /// Every live toggle whose group is this one.
    std::vector<Toggle*> toggles() const;
    /// Turns every other toggle of the group off (firing their change events).
    void notifyToggleOn(const Toggle& toggle);
    bool anyTogglesOn() const;
};

} // namespace engine
