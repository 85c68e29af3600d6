// A melee fighter that storms the player's fort: it runs at its enemy, and when the navigation
// mesh cannot take it there (the enemy stands behind walls) it picks the nearest wall that no
// other attacker has picked and breaks it, hitting the enemy too when it stands within reach.
// Every 1 to 4 s it checks whether the enemy has become reachable and, if so, leaves the wall.
#pragma once

#include "creatures/SurBehaviourBase.h"

#include <cstdint>
#include <vector>

namespace engine {
class Component;
} // namespace engine

enum class FortAttackerState : std::int32_t {
    SearchingEnemy = 0,
    GoingToAttackWall = 1,
    GoingToEnemy = 2,
};

class SurBehaviour_AttackFort : public SurBehaviourBase {
public:
    /// Walls farther than this are never chosen. [Units: m]
    static constexpr float WALL_SEARCH_RANGE = 999.0f;
    /// What one landed swing takes off the wall.
    static constexpr int WALL_DAMAGE = 10;
    /// The reachability check comes again after a uniform draw in this range. [Units: s]
    static constexpr float CHECK_DELAY_MIN = 1.0f;
    static constexpr float CHECK_DELAY_MAX = 4.0f;

    /// The walls some attacker has chosen, shared by all so that they spread over different
    /// walls; a wall leaves when its attacker abandons it or when it is found broken.
    static inline std::vector<engine::Ref<engine::Component>> underAttack;

    FortAttackerState state = FortAttackerState::SearchingEnemy;
    /// [opt] The wall attacked (a building piece).
    engine::Ref<engine::Component> tgBuild;
    bool bWasJustAttackingBuildable = false;
    float extraCheckDelay = 1.0f; ///< [Units: s]

    std::string className() const override { return "SurBehaviour_AttackFort"; }
    void updateBehaviour() override;
    /// Damages the wall attacked; always false, so the brain's hit on the enemy follows.
    bool checkAndHandleCustomMeleeIfRequired() override;
    void onRagdollGetUpEntirelyFinished(const engine::Vector3& lastRagdolStartedPosition,
                                        float distTraveledAsRagdol) override;

    void setState(FortAttackerState ns);
    /// The nearest wall within WALL_SEARCH_RANGE not under attack becomes the target, joins
    /// underAttack and the destination; false (nothing changes) when there is none.
    bool tryToFindNearestBuildableToAttack();
    /// Gives the wall up for others.
    void abandonTargetBuildable();
    /// A character with a ranged weapon does not storm.
    void updateFortAttacker_withRangedWeapon() {}

    /// Drops the broken walls from underAttack.
    static void forgetBrokenWalls();
    static void resetStatics() { underAttack.clear(); }

private:
    void updateFortAttacker_withMeleeWeapon();
    void updateGoingToAttackWall();
};
