// The fishing rod's float: cast from the rod's tip by the arms, it flies under a light gravity,
// waits on the water for a bite, sinks when a fish bites, and is pulled back with or without a
// fish. A line runs from the rod's tip to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
} // namespace engine

enum class FishingFloatState : std::int32_t {
    Thrown = 0,
    Waiting = 1,
    CaughtByFish = 2,
    CaughtByFishAndStopped = 3,
    TakenOut_NoFish = 4,
    TakenOut_Fish = 5,
    HitObstacle = 6,
};

class FishingFloat : public engine::Component {
public:
    static constexpr float GRAVITY = 1.4f;         // [Units: m/s^2]
    static constexpr float BITE_MIN = 2.0f;        // [Units: s]
    static constexpr float BITE_MAX = 3.0f;        // [Units: s]
    static constexpr float SINK_TIME = 0.5f;       // [Units: s]
    static constexpr float SINK_SPEED = 1.0f;      // [Units: m/s]
    static constexpr float REEL_FRACTION = 0.2f;   // of the way to the tip, each frame
    static constexpr float LINE_WIDTH = 0.005f;    // [Units: m]
    static constexpr float FAR_SCALE = 4.0f;       // the scale at a distance, times the near one
    static constexpr float SCALE_PER_UNIT = 0.25f; // growth toward FAR_SCALE per unit from the tip
    static constexpr int OBSTACLE_MASK = 1;        // layer 0

    FishingFloatState state = FishingFloatState::Thrown;
    float timeLeftUntilFish = 0.0f; // until the bite [Units: s]
    float timeGoDown = 0.0f;        // left of a bite's sinking [Units: s]
    engine::Vector3 velocity;       // [Units: m/s]
    /// The rod's tip the line starts at; set by the cast. [opt]
    engine::Ref<engine::Transform> ejecter;
    /// Nothing assigns it. [opt]
    engine::Ref<engine::GameObject> fish;
    /// The catch: Fish or None.
    ItemType fishType = ItemType::None;
    /// The fishing line, made when the float starts.
    engine::Ref<engine::LineRenderer> lr;
    /// The float's scale near the rod, and FAR_SCALE times that at a distance.
    float startScale = 1.0f;
    float targetScale = FAR_SCALE;

    /// The flight cast.
    static inline engine::Ray sr;

    void Start() override;
    void Update() override;

    /// One frame of the float's state, then the line. [Units: s]
    void step(float deltaTime);
    /// The player pulls the float back: a bitten float gives one fish.
    void onTakeOut();
    /// A fresh cast: the line's material, Thrown, and a new bite time.
    void ResetFloater();
    /// The line takes the rope material; without the common templates it keeps the old one.
    void refreshRopeMaterial();
    bool hasFish() const { return state == FishingFloatState::TakenOut_Fish; }
    bool isInWater() const { return state != FishingFloatState::Thrown; }

private:
    engine::LineRenderer& line();
    void updateThrown(float deltaTime);
    void updateLine();
};
