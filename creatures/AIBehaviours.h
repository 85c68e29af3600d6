// The small members of the steering family, and two scene helpers of the same kind.
#pragma once

#include "creatures/AIDirection.h"
#include "creatures/DamageType.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
} // namespace engine

/// Adds nothing to the sum.
class AI_DontCollideWithOthers : public AIDirection {
public:
    AIObjectType objectToAvoid = AIObjectType::TeamMonsters1;
    void DoAIBehaviour() override;
};

/// Steers toward the nearest target of another team in the x-y plane, dead or alive.
class AI_AttackTarget : public AIDirection {
public:
    static constexpr float SEARCH_RANGE = 100.0f; // [Units: m]
    AIObjectType targetToAttack = AIObjectType::TeamMonsters1;
    void DoAIBehaviour() override;
};

/// A fixed pull in the x-y plane.
class AI_GoFixedDirection : public AIDirection {
public:
    static constexpr float FIXED_WEIGHT = 0.1f;
    engine::Vector2 dir;
    void DoAIBehaviour() override;
};

/// Walks between two objects.
class AI_Patrol_FromTo : public AIDirection {
public:
    engine::Ref<engine::GameObject> a;
    engine::Ref<engine::GameObject> b;
    bool nowA = false;
    float reachMargin = 0.5f; // [Units: m]
    void DoAIBehaviour() override;
};

/// Puts its object back down to resetTo when it rises above resetAfter.
class AI_ResetYAt : public engine::Component {
public:
    float resetAfter = 0.0f; // [Units: m]
    float resetTo = 0.0f;    // [Units: m]
    void Update() override;
};

/// Three switches nothing consults.
class GlobalConfig : public engine::Component {
public:
    static inline engine::Ref<GlobalConfig> instance;
    bool enableAttackBehaviour = true;
    bool enableAvoidSelfCollision = true;
    bool useSmoothAngleRotation = true;
    void Start() override { instance = engine::Ref<GlobalConfig>(this); }
};
