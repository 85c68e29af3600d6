/*
 * Drives an archer over the nodes of a nav-point group: patrol while there is no enemy, and hold a
 * shooting spot while there is one. Each transition picks a node, sends the agent there and
 * restarts the spot timer, and the updates in between decide when the next transition is due. The
 * chosen node is kept in currentChosenTarget, which the two isNavNodeCurrentTarget queries expose
 * so that node choices can be compared with it.
 */
#include "creatures/SurBehaviour_DefendFort.h"

#include "creatures/HybridNavAgent.h"
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"

namespace {

const bool bRegistered = [] {
    SurBehaviourBase::registerMaker(BehaviourCode::DefendFort, &SurBehaviourBase::make<SurBehaviour_DefendFort>);
    return true;
}();

} // namespace

void SurBehaviour_DefendFort::updateBehaviour()
{
    SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return;
    }
    b->findMyEnemy();
    if (b->hasRangedWeapon()) {
        updateFortDefender_withRangedWeapon();
    } else {
        updateFortDefender_withMeleeWeapon();
    }
}

void SurBehaviour_DefendFort::updateFortDefender_withRangedWeapon()
{
    const SurThirdPersonAI_New* b = ai.get();
    // Counts in each state, but the patrol alone reads it; transitionToState sets it back to zero.
    timeSinceNavTargetSet += engine::Time::deltaTime();
    const AITargetBase* e = enemy();
    switch (state) {
    case FortDefenderBeh_State::NotSet:
        transitionToState(FortDefenderBeh_State::WalkingTowards_RandomPatrolNode);
        break;
    case FortDefenderBeh_State::WalkingTowards_RandomPatrolNode: {
        if (e != nullptr) {
            // Shooting starts on the next update, since this one ends after choosing the spot.
            transitionToState(FortDefenderBeh_State::WalkingTowards_GoodShootingPosition);
            break;
        }
        const HybridNavAgent* a = agent();
        // Both conditions are needed: a near node reached after 2 s is still held until 5 s have
        // passed, and a far one is not given up halfway.
        if (timeSinceNavTargetSet > PATROL_SPOT_TIME && a != nullptr && a->hasAgentReachedTarget()) {
            transitionToState(FortDefenderBeh_State::WalkingTowards_RandomPatrolNode);
        }
        break;
    }
    case FortDefenderBeh_State::WalkingTowards_GoodShootingPosition: {
        if (e == nullptr) {
            transitionToState(FortDefenderBeh_State::WalkingTowards_RandomPatrolNode);
            break;
        }
        updateAI_onlyTorso_bow();
        const float d = distToLastApproachedEnemyPosition(e->transform().position());
        const float unseen = b->timeSinceSetMyEnemy;
        // With the enemy 4 m from its recorded place, the spot is kept while it was seen 2 s ago
        // and changed once that grows past 3 s. At 16 m it changes at once, seen or not.
        if (d > ENEMY_MOVED_FAR || (d > ENEMY_MOVED && unseen > UNSEEN_AFTER_MOVE) || unseen > UNSEEN_LONG) {
            transitionToState(FortDefenderBeh_State::WalkingTowards_GoodShootingPosition);
        }
        break;
    }
    }
}

void SurBehaviour_DefendFort::transitionToState(FortDefenderBeh_State ns)
{
    // The walk may find no node; the state and timer change all the same, and the agent keeps its
    // earlier destination.
    if (ns == FortDefenderBeh_State::WalkingTowards_RandomPatrolNode) {
        walkToRandomSpotterPosition();
    } else if (ns == FortDefenderBeh_State::WalkingTowards_GoodShootingPosition) {
        walkToGoodShootingPosition();
    }
    timeSinceNavTargetSet = 0.0f;
    state = ns;
}

std::shared_ptr<NavGroup> SurBehaviour_DefendFort::referenceGroup() const
{
    const SurThirdPersonAI_New* b = ai.get();
    if (b == nullptr) {
        return nullptr;
    }
    // A character already on the graph answers with its own node, which may be deep inside the
    // fort; one off the graph, or without an agent, falls back to the nearest entry. Null means
    // that no node was found or that the node has no group.
    const HybridNavAgent* a = agent();
    const NavPoint* ref = b->isOnCustomNavPointsGraph() && a != nullptr
                              ? a->getCurrentCustomNavPoint()
                              : NavPoint::findNearestEntryPoint(b->transform().position());
    return ref != nullptr ? ref->group : nullptr;
}

void SurBehaviour_DefendFort::walkTo(NavPoint* np)
{
    // np must not be null; both callers test it first.
    currentChosenTarget = np;
    if (HybridNavAgent* a = agent()) {
        a->SetDestination(np->getWorldPos(), 0.0f);
    }
}

void SurBehaviour_DefendFort::walkToRandomSpotterPosition()
{
    const std::shared_ptr<NavGroup> g = referenceGroup();
    if (g == nullptr) {
        return;
    }
    // In a small or crowded group no node may be far enough from the teammates, so a plain random
    // one is taken rather than standing still.
    NavPoint* np = g->getRandomPointButFarFromTeammates(ai.get(), PATROL_FAR_FROM_TEAMMATES);
    if (np == nullptr) {
        np = g->getRandomPoint();
    }
    if (np != nullptr) {
        walkTo(np);
    }
}

void SurBehaviour_DefendFort::walkToGoodShootingPosition()
{
    const AITargetBase* e = enemy();
    const std::shared_ptr<NavGroup> g = referenceGroup();
    if (e == nullptr || g == nullptr) {
        return;
    }
    const engine::Vector3 at = e->transform().position();
    if (NavPoint* np = g->findNearestAnyButFarFromTeammates(at, ai.get(), SHOOTING_SPOT_SPREAD)) {
        walkTo(np);
        // Recorded only when a spot was found. After a failed search the old position stays, so
        // the distance test can ask again on the next update.
        lastApproachedEnemyPosition = at;
    }
}

bool SurBehaviour_DefendFort::isNavNodeCurrentTarget(NavPoint* np)
{
    // The null test matters: with no node chosen, a null np would otherwise compare equal and
    // count as the target.
    return np != nullptr && currentChosenTarget.get() == np;
}

bool SurBehaviour_DefendFort::isNavNodeCurrentTargetWithinRange(NavPoint* np, float range)
{
    const NavPoint* chosen = currentChosenTarget.get();
    return chosen != nullptr && np != nullptr &&
           engine::Vector3::distance(np->getWorldPos(), chosen->getWorldPos()) <= range;
}

float SurBehaviour_DefendFort::distToLastApproachedEnemyPosition(const engine::Vector3& p) const
{
    return engine::Vector3::distance(p, lastApproachedEnemyPosition);
}
