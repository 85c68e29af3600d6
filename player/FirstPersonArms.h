// The player's first-person arms rig. Only what the controller and the inventory need so far: the
// controller link, clearing the hands and the inventory hook.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FirstPersonController;

class FirstPersonArms : public engine::Component {
public:
    /// The controller the arms belong to; set when the controller starts.
    engine::Ref<FirstPersonController> controller;

    /// Drops whatever the hands show; the hands hold nothing yet, so nothing to drop.
    void clearArms() {}
    /// Tells a bow in the hands that the inventory changed, so it re-checks its arrows; no bow yet.
    static void passOnInventoryModifiedToHandsItem() {}
};
