// Fight or flight: chase and bite the brain's enemy, attack a player's wall in the way, or run away.
#pragma once

#include "common/Hook.h"
#include "creatures/AIDirection.h"

class AITargetBase;
class AnimalBase;

class AI_TeamFightMelee : public AIDirection {
public:
    static constexpr float HUMANOID_EXTRA_REACH = 0.5f; // [Units: m]
    static constexpr float BITE_INTERVAL = 0.5f;        // [Units: s]
    static constexpr float BITE_SPREAD = 10.0f;         // bite damage is (damage + U(-10, 10)) x 0.1
    static constexpr float BITE_FACTOR = 0.1f;
    static constexpr float WALL_SEARCH_RANGE = 1.75f; // [Units: m]
    static constexpr float WALL_AHEAD_DOT = 0.5f;
    static constexpr float WALL_ATTACK_DOT = 0.75f;
    static constexpr float WALL_ATTACK_DIST = 1.5f; // [Units: m]
    static constexpr float WALL_FOCUS_TIME = 2.0f;  // [Units: s]
    static constexpr float FLEE_DIST = 10.0f;       // the flight's pull fades out over this [Units: m]
    static constexpr float FLEE_END_FRAC = 0.99f;

    /// Whether a target is a humanoid character (longer reach); filled by the humanoid brain.
    static inline Hook<bool(const AITargetBase* t)> isHumanoid{"AI_TeamFightMelee::isHumanoid"};

    float meleeAttackRange = 1.0f; // [Units: m]
    bool isEnemyWithinRange = false;
    float randomSeed = 0.0f;
    engine::Ref<AnimalBase> an;
    float runAway_lastDistance = 0.0f;
    float runAway_lastFrac = 0.0f;
    float focusOnBuildableFor = 0.0f; // [Units: s]

    void Start() override;
    void DoAIBehaviour() override;

    void moveTowardsAndAttack();
    void runAwayFromEnemy();
    /// Bites every BITE_INTERVAL at most.
    void continueAttack(AITargetBase* tg, float dmg);
};
