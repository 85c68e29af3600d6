/*
 * Three per-frame behaviours that refresh the brain's enemy first and then choose between the
 * shared fighting routines and walking after a leader. The two simple ones hand over to
 * updateAI_simpleAttack; the follower weighs distances and sight before it leaves its leader.
 */
#include "creatures/SurBehaviours.h"

#include "creatures/HybridNavAgent.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <limits>

namespace {

const bool bRegistered = [] {
    SurBehaviourBase::registerMaker(BehaviourCode::SimpleAttack, &SurBehaviourBase::make<SurBehaviour_SimpleAttack>);
    SurBehaviourBase::registerMaker(BehaviourCode::BeTiger, &SurBehaviourBase::make<SurBehaviour_BeTiger>);
    SurBehaviourBase::registerMaker(BehaviourCode::FollowPlayerAsLeader,
                                    &SurBehaviourBase::make<SurBehaviour_FollowLeader>);
    return true;
}();

} // namespace

void SurBehaviour_SimpleAttack::updateBehaviour()
{
    if (SurThirdPersonAI_New* b = ai.get()) {
        b->findMyEnemy();
        updateAI_simpleAttack();
    }
}

void SurBehaviour_BeTiger::updateBehaviour()
{
    if (SurThirdPersonAI_New* b = ai.get()) {
        b->findMyEnemy();
        updateAI_simpleAttack();
    }
}

void SurBehaviour_FollowLeader::followLeader()
{
    const SurThirdPersonAI_New* b = ai.get();
    const AITargetBase* leader = b != nullptr ? b->leader.get() : nullptr;
    HybridNavAgent* a = agent();
    if (leader == nullptr || a == nullptr) {
        return;
    }
    a->setSpeed(FOLLOW_SPEED);
    // Called again on each following frame, so the destination tracks a leader that moves.
    a->SetDestination(leader->transform().position(), FOLLOW_STOPPING_DISTANCE);
}

void SurBehaviour_FollowLeader::updateBehaviour()
{
    SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return;
    }
    actionChangeDelay += engine::Time::deltaTime();
    b->findMyEnemy();
    AITargetBase* e = enemy();
    if (e == nullptr) {
        followLeader();
        return;
    }
    if (b->hasRangedWeapon()) {
        // The walk is ordered before the bow is handled, and the bow routine works on the torso,
        // so the archer shoots without leaving the leader.
        followLeader();
        updateAI_onlyTorso_bow();
        return;
    }
    AITargetBase* leader = b->leader.get();
    const engine::Vector3 me = b->transform().position();
    // Without a leader nobody is near it or sees for it: only a ranged enemy is charged.
    const float dL = leader != nullptr ? engine::Vector3::distance(me, leader->transform().position())
                                       : std::numeric_limits<float>::infinity();
    const float dE = engine::Vector3::distance(me, e->transform().position());
    const bool bLeaderSees = leader != nullptr && AITargetBase::canSee(leader, e);
    // With the leader 2 m away and a melee enemy at 4 m that the leader sees, the follower
    // charges; at 6 m it stays. Exactly 5 m still counts as near. An enemy with a ranged weapon
    // skips all three tests, so one 15 m away is charged too.
    if (!b->enemyHasRangedWeapon() && (dL > ENGAGE_DISTANCE || dE > ENGAGE_DISTANCE || !bLeaderSees)) {
        followLeader();
    } else {
        updateAI_melee_runTowardsEnemyAndAttack();
    }
}
