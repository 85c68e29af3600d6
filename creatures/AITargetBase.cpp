/*
 * Tracks the awake targets in one shared registry and answers team questions about them: who comes
 * first, how many live, who is nearest, in range or in sight. Awake adds a target and OnDestroy
 * takes it out; the static queries walk the list by index and leave the per-target verdict to
 * virtual methods such as isAlive and getAimPoint. Most instance methods are neutral defaults for
 * subclasses to override, so a plain target shrugs off damage and stays alive. The health bar is
 * made on first request through a creature hook and then hangs under the target's transform.
 */
#include "creatures/AITargetBase.h"

#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "creatures/HealthBar3DCanvas.h"
#include "creatures/KeepCamYaw.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <limits>

namespace {

// Must stay above aiTargetBaseType: statics of one source file are initialised from top to bottom,
// and that registration reads this list.
const std::vector<std::string> TEAM_NAMES{"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"};

// The references healthBar and an are not registered here; remapReferences handles them when a
// target is cloned.
const auto aiTargetBaseType = engine::reflectComponent<AITargetBase>("AITargetBase")
                                  .field("bIsLocalPlayer", &AITargetBase::bIsLocalPlayer)
                                  .field("team", &AITargetBase::team, TEAM_NAMES)
                                  .field("bHealthBarDisabled", &AITargetBase::bHealthBarDisabled)
                                  .field("arrowsMode", &AITargetBase::arrowsMode, {"Default", "AlwaysRemoveArrowOnHit"})
                                  .field("bSetAIBodyToNotSolidOnDeath", &AITargetBase::bSetAIBodyToNotSolidOnDeath)
                                  .field("bodyRemoveTime", &AITargetBase::bodyRemoveTime)
                                  .field("bDisabledAI", &AITargetBase::bDisabledAI);

const engine::StaticReset staticReset{&AITargetBase::resetStatics};

// The null test comes first because isAlive is a virtual call. A dead target stays in the registry
// until it is destroyed, so the queries filter through here.
bool usable(const AITargetBase* t)
{
    return t != nullptr && t->isAlive();
}

} // namespace

engine::Vector3 CreatureHooks::buildableCenterSafe(engine::Component* buildable)
{
    // A null buildable yields the origin, which a caller cannot tell from a real buildable
    // standing there.
    if (buildable == nullptr) {
        return engine::Vector3::zero();
    }
    // With no hook installed, the transform's position stands in for the centre.
    return getBuildableCenter ? getBuildableCenter(buildable) : buildable->transform().position();
}

AITargetBase::~AITargetBase()
{
    // A target destroyed before it woke never joined; one that woke left in OnDestroy.
    std::erase(allTargets, this);
}

void AITargetBase::Awake()
{
    // Without this check a second Awake would list the target twice, and countAliveAIs would count
    // it twice. Appending at the back is what gives the list its wake order.
    if (std::find(allTargets.begin(), allTargets.end(), this) == allTargets.end()) {
        allTargets.push_back(this);
    }
}

void AITargetBase::OnDestroy()
{
    // Erasing by value keeps the remaining targets in their order, so ties are still settled by
    // who woke first.
    std::erase(allTargets, this);
}

// The defaulted copy constructor copies both references from the source target, so they go through
// the map to lead to the clone's own bar and body.
void AITargetBase::remapReferences(const engine::CloneMap& map)
{
    healthBar = map.map(healthBar);
    an = map.map(an);
}

void AITargetBase::resetStatics()
{
    // This empties the list without destroying anything; a target still alive afterwards is not
    // found by the queries.
    allTargets.clear();
    bLoggedNoTemplate = false;
}

// Serves as either end of the line in canSeeSimple, so an override changes both where a target
// looks from and where it is looked at.
engine::Vector3 AITargetBase::getAimPoint()
{
    return transform().position();
}

void AITargetBase::setHealthBarDisabled()
{
    // The flag blocks later calls of allocHealthBar3DIfNeeded, which would otherwise build a new
    // bar once the reference reads null.
    bHealthBarDisabled = true;
    if (HealthBar3DCanvas* bar = healthBar.get()) {
        // The bar's object stays where it is, never updated again.
        engine::Object::destroy(bar);
    }
}

std::string AITargetBase::getUIName()
{
    if (AnimalBase* body = an.get()) {
        return body->getAnimalName();
    }
    return "enemy";
}

void AITargetBase::setStormTarget(engine::Transform* t)
{
    (void)t;
}

void AITargetBase::setMyEnemy_Forced(AITargetBase* tg)
{
    (void)tg;
}

// With false as the default, the team-wide query below passes over targets that do not override
// this.
bool AITargetBase::isNavNodeCurrentTargetWithinRange(NavPoint* np, float range)
{
    (void)np;
    (void)range;
    return false;
}

bool AITargetBase::isNavNodeCurrentTarget(NavPoint* np)
{
    (void)np;
    return false;
}

void AITargetBase::setTotalHealth(int newTotalHealth)
{
    (void)newTotalHealth;
}

BloodType AITargetBase::getBloodType()
{
    return BloodType::Red;
}

void AITargetBase::setTeam(AIObjectType nt)
{
    team = nt;
}

void AITargetBase::setWeapon(ItemType type)
{
    (void)type;
}

void AITargetBase::setBehaviour(BehaviourCode bc)
{
    (void)bc;
}

// World units added to the target's height when the bar is placed.
float AITargetBase::getHealthBarUpOffset()
{
    return 1.0f;
}

void AITargetBase::onDeath(DamageType dmgType, AITargetBase* inflictor)
{
    (void)dmgType;
    (void)inflictor;
}

bool AITargetBase::isAlive() const
{
    return true;
}

// The damage is dropped and onDeath is not called from here; a subclass that can die has to do
// both jobs itself.
void AITargetBase::applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor)
{
    (void)dmgType;
    (void)damage;
    (void)inflictor;
}

bool AITargetBase::hasRangedWeapon()
{
    return false;
}

void AITargetBase::setAIBodyToNotSolidOnDeath(bool b)
{
    (void)b; // the flag is only ever switched on
    bSetAIBodyToNotSolidOnDeath = true;
}

void AITargetBase::allocHealthBar3DIfNeeded()
{
    // A destroyed bar reads as null through the reference, so a target whose bar is gone can be
    // given another unless bars are disabled.
    if (bHealthBarDisabled || healthBar != nullptr) {
        return;
    }
    engine::Log::info("Allocating healthbar for " + gameObject().name());
    HealthBar3DCanvas* bar = CreatureHooks::instantiateCanvas3DSafe();
    if (bar == nullptr) {
        // The flag is shared by all targets, so two targets without a template produce a single
        // error until resetStatics clears it.
        if (!bLoggedNoTemplate) {
            bLoggedNoTemplate = true;
            engine::Log::error("AITargetBase::allocHealthBar3DIfNeeded: no health bar template");
        }
        return;
    }
    healthBar = engine::Ref<HealthBar3DCanvas>(bar);
    engine::GameObject& barObject = bar->gameObject();
    engine::addComponentBy<AITargetBase, KeepCamYaw>(barObject);
    engine::Transform& t = barObject.transform();
    // The bar is placed in world space before it is parented, and the true argument keeps that
    // placement. A target at (2, 1, 0) with offset 1 gets its bar at (2, 2, 0).
    t.setPosition(transform().position() + engine::Vector3::up() * getHealthBarUpOffset());
    t.setLocalScale(engine::Vector3::one());
    t.setParent(&transform(), true);
}

void AITargetBase::removeHealthBarWithDelay()
{
    // Does nothing if there is no bar. During the delay the reference still holds, so no second
    // bar is made meanwhile.
    if (HealthBar3DCanvas* bar = healthBar.get()) {
        engine::Object::destroy(&bar->gameObject(), HEALTH_BAR_REMOVE_DELAY);
    }
}

AITargetBase* AITargetBase::findFirstAlive(AIObjectType team, bool bIncludePlayer)
{
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        // The player filter looks at bIsLocalPlayer, not at the team, so another member of
        // TeamPlayer is still returned when bIncludePlayer is false.
        if (usable(t) && t->team == team && (bIncludePlayer || !t->bIsLocalPlayer)) {
            return t;
        }
    }
    return nullptr;
}

// The local player is counted too if the team matches.
int AITargetBase::countAliveAIs(AIObjectType t)
{
    int n = 0;
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        if (usable(allTargets[i]) && allTargets[i]->team == t) {
            ++n;
        }
    }
    return n;
}

bool AITargetBase::isNavNodeCurrentTargetWithinRangeOfAnyFromTeam(NavPoint* np, AIObjectType team, float range)
{
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        // The virtual call stands last, so it is made just for living members of the team.
        if (usable(t) && t->team == team && t->isNavNodeCurrentTargetWithinRange(np, range)) {
            return true;
        }
    }
    return false;
}

bool AITargetBase::isNavNodeCurrentTargetOfAnyFromTeam(NavPoint* np, AIObjectType team)
{
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        if (usable(t) && t->team == team && t->isNavNodeCurrentTarget(np)) {
            return true;
        }
    }
    return false;
}

bool AITargetBase::isAnyAIWithinRangeFromTeam(AIObjectType team, const engine::Vector3& p, float d)
{
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        // Because the comparison is strict and a distance is never negative, a d of zero or less
        // finds nothing.
        if (usable(t) && t->team == team && engine::Vector3::distance(t->transform().position(), p) < d) {
            return true;
        }
    }
    return false;
}

bool AITargetBase::isAnyAIWithinRangeExceptTeam(AIObjectType team, const engine::Vector3& p, float d)
{
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        if (usable(t) && t->team != team && engine::Vector3::distance(t->transform().position(), p) < d) {
            return true;
        }
    }
    return false;
}

// Returns null if no living target belongs to another team.
AITargetBase* AITargetBase::findNearestToOutsideTeam(AIObjectType team, const engine::Vector3& p)
{
    AITargetBase* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        if (!usable(t) || t->team == team) {
            continue;
        }
        const float d = engine::Vector3::distance(t->transform().position(), p);
        // Strictly less keeps the earlier target on a tie.
        if (d < bestDist) {
            bestDist = d;
            best = t;
        }
    }
    return best;
}

AITargetBase* AITargetBase::findNearestNonPlayerAndAlive(const engine::Vector3& position,
                                                         const std::vector<engine::GameObject*>* ignoreList)
{
    AITargetBase* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        // Unlike findFirstAlive, this filters by team, so the player's allies are left out as
        // well.
        if (!usable(t) || t->team == AIObjectType::TeamPlayer) {
            continue;
        }
        if (ignoreList != nullptr &&
            std::find(ignoreList->begin(), ignoreList->end(), &t->gameObject()) != ignoreList->end()) {
            continue;
        }
        const float d = engine::Vector3::distance(t->transform().position(), position);
        if (d < bestDist) {
            bestDist = d;
            best = t;
        }
    }
    return best;
}

// Distance is measured from p but sight from the looker's aim point, and the two may differ. The
// looker cannot find itself, since its own team is skipped.
AITargetBase* AITargetBase::findNearestVisibleToOutsideTeam(AITargetBase* looker, const engine::Vector3& p)
{
    if (looker == nullptr) {
        return nullptr;
    }
    AITargetBase* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        if (!usable(t) || t->team == looker->team) {
            continue;
        }
        // A nearer but hidden target leaves bestDist untouched, so a farther visible one can still
        // win. With visible targets at 3 and 5 visited in that order, one cast is made; in reverse
        // order, two.
        const float d = engine::Vector3::distance(t->transform().position(), p);
        // The sight cast only for a target that would become the new best.
        if (d < bestDist && canSee(looker, t)) {
            bestDist = d;
            best = t;
        }
    }
    return best;
}

bool AITargetBase::canSee(AITargetBase* looker, AITargetBase* tg)
{
    return canSeeSimple(looker, tg);
}

bool AITargetBase::canSeeSimple(AITargetBase* looker, AITargetBase* tg)
{
    if (looker == nullptr || tg == nullptr) {
        return false;
    }
    // The cast reports a hit, meaning something blocks the view, hence the negation.
    return !engine::Physics::linecast(looker->getAimPoint(), tg->getAimPoint(), SIMPLE_SIGHT_MASK,
                                      engine::QueryTriggerInteraction::Ignore);
}
