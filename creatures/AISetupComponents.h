// Small components that tune the target on their own object once, at their first frame; spawners
// copy them onto every creature they make. Also the kill volume and the shooting-range target.
#pragma once

#include "creatures/DamageType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

class AITargetBase;

/// A set-up component: finds the target of its object at its first frame and sets one thing.
class AISetupComponent : public engine::Component {
public:
    void Start() override;

protected:
    virtual void apply(AITargetBase& target) = 0;
};

class SetAIArrowsMode : public AISetupComponent {
public:
    ArrowsMode mode = ArrowsMode::Default;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIBehaviour : public AISetupComponent {
public:
    BehaviourCode beh = BehaviourCode::NotSet;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIBodyRemoveTime : public AISetupComponent {
public:
    float time = 30.0f; // [Units: s]

protected:
    void apply(AITargetBase& target) override;
};

class SetAIBodyToNotSolidOnDead : public AISetupComponent {
protected:
    void apply(AITargetBase& target) override;
};

class SetAIHealth : public AISetupComponent {
public:
    std::int32_t newTotalHealth = 100;
    /// The total is drawn in newTotalHealth - v .. newTotalHealth + v - 1.
    std::int32_t newTotalHealthVariation = 0;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIHealthDisabled : public AISetupComponent {
public:
    std::int32_t unused = 0;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIMyEnemy : public engine::Component {};

/// Sets the target's enemy to the first living target of a team, retrying 0.1 s apart.
class SetAIMyEnemyToFirstAliveFromTeam : public engine::Component {
public:
    static constexpr int MAX_RETRIES = 9;      // a further try is scheduled while retries <= this
    static constexpr float RETRY_DELAY = 0.1f; // [Units: s]
    AIObjectType team = AIObjectType::TeamMonsters1;
    bool bIncludeRealPlayer = false;
    std::int32_t retries = 0;
    void Start() override { tryToSetMyEnemyToFirstAlive(); }
    void tryToSetMyEnemyToFirstAlive();
};

/// Sets the target's enemy to the player's own target, retrying 0.1 s apart.
class SetAIMyEnemyToPlayer : public engine::Component {
public:
    std::int32_t retries = 0;
    void Start() override { tryToSetMyEnemyToPlayer(); }
    void tryToSetMyEnemyToPlayer();
};

class SetAIStormTarget : public AISetupComponent {
public:
    engine::Ref<engine::Transform> tg;

protected:
    void apply(AITargetBase& target) override;
};

class SetAITeam : public AISetupComponent {
public:
    AIObjectType team = AIObjectType::TeamMonsters1;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIWeapon : public AISetupComponent {
public:
    ItemType chosenType = ItemType::None;

protected:
    void apply(AITargetBase& target) override;
};

class SetAIWeapon_RandomFromList : public AISetupComponent {
public:
    std::vector<ItemType> chosenTypes;

protected:
    void apply(AITargetBase& target) override;
};

/// Kills the target of whatever collider enters, crediting nobody.
class TriggerKillAnimal : public engine::Component {
public:
    static constexpr float KILL_DAMAGE = 1000.0f;
    void OnTriggerEnter(engine::Collider* other) override;
};

enum class TargetState : std::int32_t { Ready = 0, GettingDown = 1, Down = 2, GettingUp = 3 };

/// Tips over when an arrow hits it, rises again 5 s later.
class SimpleShootingRangeTarget : public engine::Component {
public:
    static constexpr float DOWN_ANGLE = 90.0f;  // [Units: degrees]
    static constexpr float DOWN_SPEED = 270.0f; // [Units: degrees/s]
    static constexpr float UP_SPEED = 180.0f;   // [Units: degrees/s]
    static constexpr float DOWN_TIME = 5.0f;    // [Units: s]
    static constexpr float SNAP_ANGLE = 0.1f;   // [Units: degrees]
    float currentTimeToReturn = 0.0f;           // [Units: s]
    TargetState targetState = TargetState::Ready;
    void Update() override;
    void onArrowHit();
    /// Moves the x angle toward tg by at most speed x frame time; true once there.
    bool moveTowardsAngle(float tg, float speed);
};
