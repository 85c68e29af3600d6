// The player's first-person arms rig. Only the inventory hook exists so far.
#pragma once

#include "engine/core/Component.h"

class FirstPersonArms : public engine::Component {
public:
    /// Tells a bow in the hands that the inventory changed, so it re-checks its arrows; no bow yet.
    static void passOnInventoryModifiedToHandsItem() {}
};
