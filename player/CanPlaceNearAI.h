// Placing held objects is refused while creatures of another team are close.
#pragma once

#include "creatures/AIObject.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class CanPlaceNearAI : public engine::Component {
public:
    static constexpr float RANGE = 5.0f; // [Units: m]

    /// A living target of another team than the player's is within RANGE of p.
    static bool isAnyAITooNearPlacingSmartItem(const engine::Vector3& p)
    {
        return AIObject::isAnyEnemyAIWithinRange(p, RANGE);
    }
};
