// A bowman that guards the player-built fort: it patrols between random nodes of the fort's
// nav-point graph away from its teammates, and once it has an enemy walks to the node nearest to
// it that no teammate already heads for, shooting while it goes; it moves on when the enemy has
// moved or has not been seen for a while. A defender with a melee weapon stands idle.
#pragma once

#include "creatures/SurBehaviourBase.h"

#include <cstdint>
#include <memory>

class NavGroup;

enum class FortDefenderBeh_State : std::int32_t {
    NotSet = 0,
    WalkingTowards_RandomPatrolNode = 1,
    WalkingTowards_GoodShootingPosition = 2,
};

class SurBehaviour_DefendFort : public SurBehaviourBase {
public:
    /// A patrol spot is kept at least this long before the next. [Units: s]
    static constexpr float PATROL_SPOT_TIME = 5.0f;
    /// Patrol spots with a teammate (the character included) nearer than this are passed over. [Units: m]
    static constexpr float PATROL_FAR_FROM_TEAMMATES = 5.0f;
    /// A shooting spot within this of a teammate's chosen node is passed over. [Units: m]
    static constexpr float SHOOTING_SPOT_SPREAD = 4.0f;
    /// A new shooting spot once the enemy moved more than this from where it stood... [Units: m]
    static constexpr float ENEMY_MOVED_FAR = 15.0f;
    /// ...or more than this while unseen for UNSEEN_AFTER_MOVE... [Units: m]
    static constexpr float ENEMY_MOVED = 3.0f;
    static constexpr float UNSEEN_AFTER_MOVE = 3.0f; ///< [Units: s]
    /// ...or when unseen for this long. [Units: s]
    static constexpr float UNSEEN_LONG = 10.0f;

    FortDefenderBeh_State state = FortDefenderBeh_State::NotSet;
    /// Where the enemy stood when the current shooting spot was chosen.
    engine::Vector3 lastApproachedEnemyPosition;
    /// [opt] The node walked to.
    engine::Ref<NavPoint> currentChosenTarget;
    float timeSinceNavTargetSet = 0.0f; ///< [Units: s]

    std::string className() const override { return "SurBehaviour_DefendFort"; }
    void updateBehaviour() override;
    bool isNavNodeCurrentTarget(NavPoint* np) override;
    /// currentChosenTarget exists and lies within range of np. [Units: m]
    bool isNavNodeCurrentTargetWithinRange(NavPoint* np, float range) override;

    /// Starts the walk of state ns (none for NotSet), restarts the spot timer and enters ns.
    void transitionToState(FortDefenderBeh_State ns);
    float distToLastApproachedEnemyPosition(const engine::Vector3& p) const;
    /// A defender holding a melee weapon does nothing.
    void updateFortDefender_withMeleeWeapon() {}

private:
    void updateFortDefender_withRangedWeapon();
    /// The group of the node the character stands on, or of the entry node nearest to it.
    std::shared_ptr<NavGroup> referenceGroup() const;
    void walkToRandomSpotterPosition();
    void walkToGoodShootingPosition();
    void walkTo(NavPoint* np);
};
