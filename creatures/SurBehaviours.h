// The plain humanoid behaviours: attack whatever enemy is in sight (a person, or a tiger or
// elephant body, which differ only through the brain's reach and stopping distances), and follow
// a leader, fighting only what threatens it. The fort behaviours have files of their own.
#pragma once

#include "creatures/SurBehaviourBase.h"

/// Each frame: find the enemy, then shoot it or charge it.
class SurBehaviour_SimpleAttack : public SurBehaviourBase {
public:
    std::string className() const override { return "SurBehaviour_SimpleAttack"; }
    void updateBehaviour() override;
};

/// The same as the simple attack, for the animal bodies.
class SurBehaviour_BeTiger : public SurBehaviourBase {
public:
    std::string className() const override { return "SurBehaviour_BeTiger"; }
    void updateBehaviour() override;
};

/// Walks after the brain's leader; shoots from a bow while walking, and leaves the leader only for
/// an enemy with a ranged weapon, or a melee one that is near both and that the leader sees.
class SurBehaviour_FollowLeader : public SurBehaviourBase {
public:
    static constexpr float FOLLOW_SPEED = 3.0f;             ///< [Units: m/s]
    static constexpr float FOLLOW_STOPPING_DISTANCE = 3.0f; ///< [Units: m]
    /// A melee enemy is charged only within this of both the character and the leader. [Units: m]
    static constexpr float ENGAGE_DISTANCE = 5.0f;

    // Kept as the character's settings; the decisions use the constants above.
    float minDistToLeader = 2.0f; ///< [Units: m]
    float maxDistToLeader = 5.0f; ///< [Units: m]
    /// Grows by the frame time each update. [Units: s]
    float actionChangeDelay = 0.0f;

    std::string className() const override { return "SurBehaviour_FollowLeader"; }
    void updateBehaviour() override;

private:
    /// Walks after the leader; nothing without one.
    void followLeader();
};
