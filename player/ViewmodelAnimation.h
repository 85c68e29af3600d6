// The bobbing of the first-person view model: its first child sways up and down with the walking
// cycle and sinks a little while the player is in the air.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class ViewmodelAnimation : public engine::Component {
public:
    static constexpr float CYCLE_PER_SPEED = 0.005f;  // cycle advance per unit of bobbing speed
    static constexpr float BOB_HEIGHT = 0.015f;       // [Units: m]
    static constexpr float AIR_OFFSET = -0.025f;      // sunk while airborne [Units: m]
    static constexpr float GROUND_RETURN_RATE = 0.1f; // [Units: m/s]
    static constexpr float AIR_SINK_RATE = 0.05f;     // [Units: m/s]

    engine::Ref<engine::Transform> child;
    float cycle = 0.0f;
    float curGroundOfs = 0.0f;

    void Start() override;
    /// One frame of bobbing at the given speed.
    void updateViewModelAnim(float speed, bool bOnGround);
};
