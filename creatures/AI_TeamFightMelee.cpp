/*
 * Turns the brain's current enemy into a steering request and a state. Each DoAIBehaviour call
 * chooses between chasing and fleeing, and the chosen method writes direction, weight and the
 * brain's state. During a chase, a wall piece roughly ahead takes over from the enemy;
 * attackingBuildable hands that piece to AnimalBase, which damages it when an attack clip ends.
 * Bites on the enemy itself are dealt here, held back by the brain's timeUntilNextAttack.
 */
#include "creatures/AI_TeamFightMelee.h"

#include "creatures/AIObject.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

namespace {

const auto aiTeamFightMeleeType = engine::reflectComponent<AI_TeamFightMelee>("AI_TeamFightMelee")
                                      .base<AIDirection>()
                                      .field("meleeAttackRange", &AI_TeamFightMelee::meleeAttackRange);

engine::Vector3 flatNormalized(engine::Vector3 v)
{
    // Height goes before normalizing, so a target on a slope still gives a full-length ground
    // direction.
    v.y = 0.0f;
    return v.normalized();
}

} // namespace

void AI_TeamFightMelee::Start()
{
    AIDirection::Start();
    randomSeed = engine::Random::range(0.0f, engine::Mathf::PI);
    if (an == nullptr) {
        an = engine::Ref<AnimalBase>(gameObject().getComponent<AnimalBase>());
    }
}

void AI_TeamFightMelee::DoAIBehaviour()
{
    // The early returns below rely on this: once the enemy is gone, no pull from the previous call
    // is left over.
    weight = 0.0f;
    AIObject* ai = brain();
    if (ai == nullptr) {
        return;
    }
    if (ai->myEnemy == nullptr) {
        ai->state = AIState::Wandering;
        return;
    }
    const AnimalBase* body = an.get();
    bool bAttack = false;
    // bNeverRunAway bypasses canAttack(), so burning, forced flight and low health no longer cause
    // flight. A body without attack clips still flees.
    if (ai->bNeverRunAway) {
        bAttack = body != nullptr && !body->anims_attack.empty();
    } else {
        bAttack = body != nullptr && body->canAttack();
    }
    if (bAttack) {
        moveTowardsAndAttack();
    } else {
        runAwayFromEnemy();
    }
}

void AI_TeamFightMelee::moveTowardsAndAttack()
{
    AIObject* ai = myAIObject.get();
    AITargetBase* enemy = ai != nullptr ? ai->myEnemy.get() : nullptr;
    if (enemy == nullptr) {
        return;
    }
    AnimalBase* body = an.get();
    float reach = meleeAttackRange;
    if (isHumanoid != nullptr && isHumanoid(enemy)) {
        reach += HUMANOID_EXTRA_REACH;
    }
    isEnemyWithinRange = ai->enemyDist < reach;
    if (isEnemyWithinRange) {
        const float base = body != nullptr ? body->damage : 0.0f;
        // With damage 20 the draw lies between 10 and 30 and the bite between 1 and 3. Damage
        // below 10 can draw zero or less; that bite is dropped without starting the interval, so
        // the next call draws again.
        const float dmg = (base + engine::Random::range(-BITE_SPREAD, BITE_SPREAD)) * BITE_FACTOR;
        if (dmg > 0.0f) {
            continueAttack(enemy, dmg);
        }
        weight = 0.0f;
        direction = engine::Vector3::zero();
        ai->state = AIState::Attacking;
        return;
    }
    const engine::Vector3 pos = transform().position();
    if (body != nullptr) {
        // "Ahead" is where the body faces, as for the brain's sight.
        const engine::Vector3 forward = body->facing();
        // A wall picked at close range keeps the body's attention for up to WALL_FOCUS_TIME
        // without a new search. If the piece disappears first, the focus ends and the search below
        // runs in the same call.
        if (focusOnBuildableFor > 0.0f) {
            engine::Component* piece = body->attackingBuildable.get();
            if (piece == nullptr) {
                focusOnBuildableFor = -1.0f;
            } else {
                focusOnBuildableFor -= engine::Time::deltaTime();
                direction = flatNormalized(CreatureHooks::buildableCenterSafe(piece) - pos);
                weight = 2.0f;
                ai->state = engine::Vector3::dot(direction, forward) > WALL_AHEAD_DOT ? AIState::Attacking
                                                                                      : AIState::WalkingTowardsEnemy;
                return;
            }
        }
        // Cleared before each search, so an attack clip that ends later cannot damage a piece the
        // body has turned away from.
        body->attackingBuildable = {};
        float bdSq = 0.0f;
        engine::Component* piece = CreatureHooks::findNearestBuildableSafe(pos, WALL_SEARCH_RANGE, bdSq);
        if (piece != nullptr) {
            const engine::Vector3 toPiece = flatNormalized(piece->transform().position() - pos);
            const float dot = engine::Vector3::dot(toPiece, forward);
            // For a unit facing, 0.5 accepts pieces within 60 degrees of straight ahead. Attacking
            // needs about 41 degrees and less than 1.5 m; otherwise the body walks up to the piece
            // first.
            if (dot > WALL_AHEAD_DOT) {
                if (dot > WALL_ATTACK_DOT && std::sqrt(bdSq) < WALL_ATTACK_DIST) {
                    weight = 0.0f;
                    body->attackingBuildable = engine::Ref<engine::Component>(piece);
                    direction = engine::Vector3::zero();
                    focusOnBuildableFor = WALL_FOCUS_TIME;
                    ai->state = AIState::Attacking;
                } else {
                    ai->state = AIState::WalkingTowardsEnemy;
                    weight = 2.0f;
                    direction = toPiece;
                    engine::Log::info("AI_TeamFightMelee[" + gameObject().name() + "]: has buildable target - " +
                                      piece->gameObject().name());
                }
                return;
            }
        }
    }
    ai->state = AIState::WalkingTowardsEnemy;
    direction = flatNormalized(enemy->transform().position() - pos);
    weight = 1.0f;
}

void AI_TeamFightMelee::runAwayFromEnemy()
{
    AIObject* ai = myAIObject.get();
    AITargetBase* enemy = ai != nullptr ? ai->myEnemy.get() : nullptr;
    if (enemy == nullptr) {
        return;
    }
    const engine::Vector3 toEnemy = enemy->transform().position() - transform().position();
    runAway_lastDistance = toEnemy.magnitude();
    runAway_lastFrac = engine::Mathf::clamp01(runAway_lastDistance / FLEE_DIST);
    // Flight ends at 9.9 m unless a forced run is still counting. Closer in, the pull weakens with
    // distance: at 4 m the fraction is 0.4 and the weight 0.6.
    if (runAway_lastFrac >= FLEE_END_FRAC && ai->forcedRunAwayTime <= 0.0f) {
        ai->state = AIState::Wandering;
        return;
    }
    ai->state = AIState::RunningAway;
    direction = flatNormalized(toEnemy) * -1.0f;
    weight = 1.0f - runAway_lastFrac;
}

void AI_TeamFightMelee::continueAttack(AITargetBase* tg, float dmg)
{
    AIObject* ai = myAIObject.get();
    if (ai == nullptr || ai->timeUntilNextAttack > 0.0f) {
        return;
    }
    ai->timeUntilNextAttack = BITE_INTERVAL;
    if (tg != nullptr) {
        tg->applyDamage(DamageType::Melee, dmg, ai);
    } else {
        engine::Log::warning("TODO! ");
    }
}
