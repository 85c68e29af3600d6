// Pushes loose bodies the player walks into: a touched non-kinematic body gets the horizontal
// move direction times pushPower as its velocity, unless the player steps down onto it.
#pragma once

#include "engine/core/Component.h"

class FirstPersonController_Pusher : public engine::Component {
public:
    /// A move pointing further down than this (vertical part below it) does not push.
    static constexpr float MIN_PUSH_DIR_Y = -0.3f;

    float pushPower = 2.0f; ///< authored [Units: m/s per unit of direction]

    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};
