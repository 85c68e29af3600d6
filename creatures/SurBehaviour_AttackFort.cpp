/*
 * Steps a small state machine once per update: look for an enemy, run at it, and turn to breaking
 * walls when the agent reports path problems. A claimed wall is held both in the attacker's own
 * tgBuild and in the shared underAttack list, so claiming and abandoning change the two together.
 * The state code just walks and starts swings; the damage is done when the brain calls back into
 * checkAndHandleCustomMeleeIfRequired. A destroyed wall empties the references to it, and that is
 * how the next update learns it is gone.
 */
#include "creatures/SurBehaviour_AttackFort.h"

#include "creatures/CreatureHooks.h"
#include "creatures/HybridNavAgent.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

#include <algorithm>

namespace {

// The lambda runs during static initialization and is wanted for its side effect; the bool merely
// gives it something to initialize.
const bool bRegistered = [] {
    SurBehaviourBase::registerMaker(BehaviourCode::AttackFort, &SurBehaviourBase::make<SurBehaviour_AttackFort>);
    return true;
}();

// underAttack belongs to the class, not to a character, so without a reset its claims would
// outlast the attackers that made them.
const engine::StaticReset staticReset{&SurBehaviour_AttackFort::resetStatics};

} // namespace

void SurBehaviour_AttackFort::updateBehaviour()
{
    SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return;
    }
    b->findMyEnemy();
    if (!b->hasRangedWeapon()) {
        updateFortAttacker_withMeleeWeapon();
    }
}

void SurBehaviour_AttackFort::updateFortAttacker_withMeleeWeapon()
{
    switch (state) {
    case FortAttackerState::SearchingEnemy:
        if (enemy() != nullptr) {
            setState(FortAttackerState::GoingToEnemy);
        }
        break;
    case FortAttackerState::GoingToEnemy: {
        const HybridNavAgent* a = agent();
        if (a != nullptr && a->hasPathProblems()) {
            // The wall itself is not chosen here: the new state finds tgBuild empty on a later
            // update and searches then.
            setState(FortAttackerState::GoingToAttackWall);
        } else {
            updateAI_melee_runTowardsEnemyAndAttack();
        }
        break;
    }
    case FortAttackerState::GoingToAttackWall:
        updateGoingToAttackWall();
        break;
    }
}

void SurBehaviour_AttackFort::updateGoingToAttackWall()
{
    const SurThirdPersonAI_New* b = ai.get();
    // The countdown runs in this state alone and keeps its remainder between visits. A frame on
    // which it expires does the reachability check and nothing else, even when the enemy is still
    // out of reach.
    extraCheckDelay -= engine::Time::deltaTime();
    if (extraCheckDelay < 0.0f) {
        extraCheckDelay = engine::Random::range(CHECK_DELAY_MIN, CHECK_DELAY_MAX);
        const AITargetBase* e = enemy();
        if (e != nullptr &&
            ReachabilityUtil::isEntirelyReachable(b->transform().position(), e->transform().position())) {
            abandonTargetBuildable();
            setState(FortAttackerState::SearchingEnemy);
        }
        return;
    }
    if (!tgBuild) {
        // Without this flag an empty target would lead straight to the next wall, although the gap
        // just made may have opened the way to the enemy.
        if (bWasJustAttackingBuildable) {
            // The wall just broke.
            bWasJustAttackingBuildable = false;
            forgetBrokenWalls();
            setState(FortAttackerState::SearchingEnemy);
        } else if (!tryToFindNearestBuildableToAttack()) {
            // No wall left to break: go for the enemy as far as the mesh allows, striking it when
            // it comes within reach, and keep looking for a wall (one may be built meanwhile);
            // with the enemy gone too, look for another.
            if (enemy() != nullptr) {
                updateAI_melee_runTowardsEnemyAndAttack();
            } else {
                setState(FortAttackerState::SearchingEnemy);
            }
        }
        return;
    }
    const HybridNavAgent* a = agent();
    // doSimpleMeleeTowards does not test the reach, so arrival is what keeps the character from
    // swinging on the way.
    if (a != nullptr && a->bReachedFinalTarget) {
        doSimpleMeleeTowards(CreatureHooks::buildableCenterSafe(tgBuild.get()));
        bWasJustAttackingBuildable = true;
    }
}

void SurBehaviour_AttackFort::setState(FortAttackerState ns)
{
    // The state is stored before the agent is looked up, so the machine advances even when there
    // is no agent to steer.
    state = ns;
    HybridNavAgent* a = agent();
    if (a == nullptr) {
        return;
    }
    if (ns == FortAttackerState::GoingToEnemy) {
        if (const AITargetBase* e = enemy()) {
            a->SetDestination(e->transform().position(), 0.0f);
        }
    } else if (ns == FortAttackerState::GoingToAttackWall) {
        a->Stop();
    }
}

bool SurBehaviour_AttackFort::tryToFindNearestBuildableToAttack()
{
    const SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return false;
    }
    // Must come before the skip list is built: it leaves live walls alone in underAttack, so no
    // null pointer goes into skips.
    forgetBrokenWalls();
    std::vector<engine::Component*> skips;
    skips.reserve(underAttack.size());
    for (const engine::Ref<engine::Component>& r : underAttack) {
        skips.push_back(r.get());
    }
    float bdSq = 0.0f;
    engine::Component* wall =
        CreatureHooks::findNearestBuildableSafe(b->transform().position(), WALL_SEARCH_RANGE, bdSq, &skips);
    if (wall == nullptr) {
        return false;
    }
    tgBuild = wall;
    underAttack.emplace_back(wall);
    if (HybridNavAgent* a = agent()) {
        a->SetDestination(wall->transform().position(), 0.0f);
    }
    return true;
}

void SurBehaviour_AttackFort::abandonTargetBuildable()
{
    if (engine::Component* wall = tgBuild.get()) {
        std::erase_if(underAttack, [wall](const engine::Ref<engine::Component>& r) { return r.get() == wall; });
        tgBuild = {};
    }
}

void SurBehaviour_AttackFort::forgetBrokenWalls()
{
    std::erase_if(underAttack, [](const engine::Ref<engine::Component>& r) { return !r; });
}

bool SurBehaviour_AttackFort::checkAndHandleCustomMeleeIfRequired()
{
    engine::Component* wall = tgBuild.get();
    SurThirdPersonAI_New* b = ai.get();
    // The hook may be unset, so it is tested before it is called.
    if (wall != nullptr && b != nullptr && CreatureHooks::damageBuildable) {
        CreatureHooks::damageBuildable(wall, DamageType::Melee, WALL_DAMAGE, &b->gameObject());
    }
    return false;
}

void SurBehaviour_AttackFort::onRagdollGetUpEntirelyFinished(const engine::Vector3& lastRagdolStartedPosition,
                                                             float distTraveledAsRagdol)
{
    (void)lastRagdolStartedPosition;
    (void)distTraveledAsRagdol;
    // The claim is released first, because a wall left in underAttack would stay closed to the
    // other attackers while this one starts over.
    abandonTargetBuildable();
    setState(FortAttackerState::SearchingEnemy);
}
