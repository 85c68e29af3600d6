/*
 * Implements the small steering behaviours and registers their fields by name with the engine's
 * reflection. Each DoAIBehaviour leaves a direction and a weight in its own component;
 * AIObject::updateLogic calls them all and then sums direction times weight. Both values persist
 * between calls, so a behaviour that wants nothing has to set its weight to zero. AI_ResetYAt
 * stands outside this scheme and moves its object directly.
 */
#include "creatures/AIBehaviours.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <cmath>
#include <limits>

namespace {

const std::vector<std::string> TEAMS{"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"};

// These constants exist for their initialisers, which do the registering during static
// initialisation.
const auto dontCollideType = engine::reflectComponent<AI_DontCollideWithOthers>("AI_DontCollideWithOthers")
                                 .base<AIDirection>()
                                 .field("objectToAvoid", &AI_DontCollideWithOthers::objectToAvoid, TEAMS);
const auto attackTargetType = engine::reflectComponent<AI_AttackTarget>("AI_AttackTarget")
                                  .base<AIDirection>()
                                  .field("targetToAttack", &AI_AttackTarget::targetToAttack, TEAMS);
const auto goFixedType = engine::reflectComponent<AI_GoFixedDirection>("AI_GoFixedDirection")
                             .base<AIDirection>()
                             .field("dir", &AI_GoFixedDirection::dir);
const auto patrolType = engine::reflectComponent<AI_Patrol_FromTo>("AI_Patrol_FromTo")
                            .base<AIDirection>()
                            .field("a", &AI_Patrol_FromTo::a)
                            .field("b", &AI_Patrol_FromTo::b)
                            .field("nowA", &AI_Patrol_FromTo::nowA)
                            .field("reachMargin", &AI_Patrol_FromTo::reachMargin);
const auto resetYType = engine::reflectComponent<AI_ResetYAt>("AI_ResetYAt")
                            .field("resetAfter", &AI_ResetYAt::resetAfter)
                            .field("resetTo", &AI_ResetYAt::resetTo);
const auto globalConfigType = engine::reflectComponent<GlobalConfig>("GlobalConfig")
                                  .field("enableAttackBehaviour", &GlobalConfig::enableAttackBehaviour)
                                  .field("enableAvoidSelfCollision", &GlobalConfig::enableAvoidSelfCollision)
                                  .field("useSmoothAngleRotation", &GlobalConfig::useSmoothAngleRotation);

// The static instance outlives any single component, so it needs a clearing of its own.
const engine::StaticReset staticReset{[] { GlobalConfig::instance = {}; }};

} // namespace

void AI_DontCollideWithOthers::DoAIBehaviour()
{
    weight = 0.0f;
}

void AI_AttackTarget::DoAIBehaviour()
{
    // Cleared first, so that leaving without a brain or without a target in range does not keep
    // the pull of an earlier frame.
    weight = 0.0f;
    AIObject* self = brain();
    if (self == nullptr) {
        return;
    }
    const engine::Vector3 pos = transform().position();
    AITargetBase* best = nullptr;
    // The starting value doubles as the range limit: a target must be strictly nearer than 100 m.
    // At equal distance the earlier entry stays.
    float bestDist = SEARCH_RANGE;
    engine::Vector3 bestDiff;
    for (std::size_t i = 0; i < AITargetBase::allTargets.size(); ++i) {
        AITargetBase* t = AITargetBase::allTargets[i];
        if (t == self || t->team == self->team) {
            continue;
        }
        // Measured in the x-y plane, as the behaviour always did.
        const engine::Vector3 p = t->transform().position();
        // The z difference is dropped, so a target at offset (3, 4, 50) counts as 5 m away.
        const engine::Vector3 diff(p.x - pos.x, p.y - pos.y, 0.0f);
        const float d = diff.magnitude();
        if (d < bestDist) {
            bestDist = d;
            best = t;
            bestDiff = diff;
        }
    }
    if (best != nullptr) {
        // Unit length, so a far target pulls as strongly as a near one.
        direction = bestDiff.normalized();
        weight = 1.0f;
    }
}

void AI_GoFixedDirection::DoAIBehaviour()
{
    // The vector is not normalized, so its length scales the pull: (3, 4) has length 5 and adds
    // 0.5 at weight 0.1.
    direction = engine::Vector3(dir.x, dir.y, 0.0f);
    weight = FIXED_WEIGHT;
}

void AI_Patrol_FromTo::DoAIBehaviour()
{
    // nowA starts false, so the first walk goes to b.
    engine::GameObject* goal = nowA ? a.get() : b.get();
    if (goal == nullptr) {
        weight = 0.0f;
        return;
    }
    const engine::Vector3 diff = goal->transform().position() - transform().position();
    // The flag flips at once, but direction still points at the goal just reached; the other goal
    // counts from the next call. The distance includes height, and a margin of 0 would never flip
    // the flag.
    if (diff.magnitude() < reachMargin) {
        nowA = !nowA;
    }
    direction = diff.normalized();
    weight = 1.0f;
}

void AI_ResetYAt::Update()
{
    engine::Vector3 p = transform().position();
    // Only y changes. resetTo should not lie above resetAfter, or the object would be put back
    // every frame.
    if (p.y > resetAfter) {
        p.y = resetTo;
        transform().setPosition(p);
    }
}
