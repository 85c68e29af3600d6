// The damageable target with health: the brain of an animal or monster, and the holder of the
// player's own health. So far only the health and the question whether it is alive.
#pragma once

#include "engine/core/Component.h"

class AIObject : public engine::Component {
public:
    /// Full health of a new target. [Units: health points; the player's scale is 0 .. 100]
    static constexpr float START_HEALTH = 100.0f;

    float health = START_HEALTH;

    ~AIObject() override;

    /// Health above 0.
    virtual bool isAlive() const { return health > 0.0f; }
};
