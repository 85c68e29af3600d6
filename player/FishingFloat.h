// The fishing rod's float: cast from the rod's tip by the arms, it waits for a bite and is pulled
// back with or without a fish. Only the cast's fields and the take-out exist so far; its flight,
// the bite and the line are not built yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>

namespace engine {
class Transform;
}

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
    FishingFloatState state = FishingFloatState::Thrown;
    float timeLeftUntilFish = 0.0f; // until the bite [Units: s]
    float timeGoDown = 0.0f;        // left of a bite's sinking [Units: s]
    engine::Vector3 velocity;       // [Units: m/s]
    /// The rod's tip the line starts at; set by the cast. [opt]
    engine::Ref<engine::Transform> ejecter;
    /// The catch: Fish or None.
    ItemType fishType = ItemType::None;

    /// The player pulls the float back: a bitten float gives one fish.
    void onTakeOut();
    /// The line's material; there is no line yet.
    void refreshRopeMaterial() {}
    bool hasFish() const { return state == FishingFloatState::TakenOut_Fish; }
    bool isInWater() const { return state != FishingFloatState::Thrown; }
};
