/*
 * Applies settings to the AITargetBase found on the component's own object: the shared Start looks
 * it up and hands it to apply, where each derived class makes at most one setter call. The two
 * my-enemy components run their own loop instead, since the wanted enemy may not exist at the
 * first try. The kill volume reacts to colliders that enter it, and the shooting-range target is a
 * small state machine started by an arrow and advanced in Update. The registrations at the end
 * expose the classes and their fields to reflection by name.
 */
#include "creatures/AISetupComponents.h"

#include "creatures/AIObject.h"
#include "creatures/AITargetBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

#include <cmath>

void AISetupComponent::Start()
{
    // An object without a target is left alone silently, and as Start runs once, a target added
    // later is not set up by this component.
    if (AITargetBase* target = gameObject().getComponent<AITargetBase>()) {
        apply(*target);
    }
}

void SetAIArrowsMode::apply(AITargetBase& target)
{
    target.setAIArrowsMode(mode);
}

void SetAIBehaviour::apply(AITargetBase& target)
{
    target.setBehaviour(beh);
}

void SetAIBodyRemoveTime::apply(AITargetBase& target)
{
    target.setBodyRemoveTime(time);
}

void SetAIBodyToNotSolidOnDead::apply(AITargetBase& target)
{
    target.setAIBodyToNotSolidOnDeath(true);
}

void SetAIHealth::apply(AITargetBase& target)
{
    // The upper bound is exclusive: total 100 with variation 20 draws an offset of -20 to 19,
    // giving 80 to 119. With variation 0 no random number is drawn, so the random sequence does
    // not advance.
    const int r =
        newTotalHealthVariation != 0 ? engine::Random::range(-newTotalHealthVariation, newTotalHealthVariation) : 0;
    target.setTotalHealth(newTotalHealth + r);
}

void SetAIHealthDisabled::apply(AITargetBase& target)
{
    target.setHealthBarDisabled();
}

void SetAIStormTarget::apply(AITargetBase& target)
{
    target.setStormTarget(tg.get());
}

void SetAITeam::apply(AITargetBase& target)
{
    target.setTeam(team);
}

void SetAIWeapon::apply(AITargetBase& target)
{
    target.setWeapon(chosenType);
}

void SetAIWeapon_RandomFromList::apply(AITargetBase& target)
{
    // An empty list would leave no valid index to draw, so the target keeps the weapon it has.
    if (chosenTypes.empty()) {
        engine::Log::warning("SetAIWeapon_RandomFromList[" + gameObject().name() + "]: no weapon types to choose from");
        return;
    }
    // The exclusive upper bound lets size() be passed as it stands: three entries give index 0, 1
    // or 2. An entry listed twice is twice as likely.
    target.setWeapon(
        chosenTypes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(chosenTypes.size())))]);
}

void SetAIMyEnemyToFirstAliveFromTeam::tryToSetMyEnemyToFirstAlive()
{
    // Counted before the search, so starting from 0 the tenth failed try has retries at 10 and
    // schedules nothing more. That makes ten tries over about 0.9 s.
    ++retries;
    AITargetBase* target = gameObject().getComponent<AITargetBase>();
    // Without a target of its own there is nothing to set, so the loop ends here with no further
    // try.
    if (target == nullptr) {
        return;
    }
    if (AITargetBase* found = AITargetBase::findFirstAlive(team, bIncludeRealPlayer)) {
        target->setMyEnemy_Forced(found);
    } else if (retries <= MAX_RETRIES) {
        invoke("tryToSetMyEnemyToFirstAlive", RETRY_DELAY, [this] { tryToSetMyEnemyToFirstAlive(); });
    }
}

void SetAIMyEnemyToPlayer::tryToSetMyEnemyToPlayer()
{
    ++retries;
    AITargetBase* target = gameObject().getComponent<AITargetBase>();
    if (target == nullptr) {
        return;
    }
    if (AITargetBase* player = AIObject::localPlayer.get()) {
        // Shares the retry limit and delay of the team version, so changing those constants alters
        // both loops.
        target->setMyEnemy_Forced(player);
    } else if (retries <= SetAIMyEnemyToFirstAliveFromTeam::MAX_RETRIES) {
        invoke("tryToSetMyEnemyToPlayer", SetAIMyEnemyToFirstAliveFromTeam::RETRY_DELAY,
               [this] { tryToSetMyEnemyToPlayer(); });
    }
}

void TriggerKillAnimal::OnTriggerEnter(engine::Collider* other)
{
    if (other == nullptr) {
        return;
    }
    if (AITargetBase* target = other->gameObject().getComponent<AITargetBase>()) {
        target->applyDamage(DamageType::KillTrigger, KILL_DAMAGE, nullptr);
    }
}

void SimpleShootingRangeTarget::onArrowHit()
{
    // Hits while it falls, lies or rises are ignored, so they cannot restart the fall or extend
    // the time spent down.
    if (targetState == TargetState::Ready) {
        targetState = TargetState::GettingDown;
        const engine::Transform* stand = transform().parent();
        engine::Log::info("Shooting target " + (stand != nullptr ? stand->gameObject().name() : gameObject().name()) +
                          " hit by an arrow: going down");
    }
}

bool SimpleShootingRangeTarget::moveTowardsAngle(float tg, float speed)
{
    engine::Vector3 eu = transform().localEulerAngles();
    const float next = engine::Mathf::moveTowardsAngle(eu.x, tg, speed * engine::Time::deltaTime());
    // deltaAngle compares across the 0/360 wrap, so 359.95 counts as 0.05 degrees from 0. Landing
    // on the exact angle keeps small errors from building up over repeated falls.
    const bool bThere = std::fabs(engine::Mathf::deltaAngle(next, tg)) < SNAP_ANGLE;
    eu.x = bThere ? tg : next;
    transform().setLocalEulerAngles(eu);
    return bThere;
}

void SimpleShootingRangeTarget::Update()
{
    // The state is tested first, so the stand turns only while falling or rising. At 270 degrees/s
    // and 0.05 s frames a step is 13.5 degrees, and the fall to 90 takes seven frames.
    if (targetState == TargetState::GettingDown && moveTowardsAngle(DOWN_ANGLE, DOWN_SPEED)) {
        currentTimeToReturn = DOWN_TIME;
        targetState = TargetState::Down;
    } else if (targetState == TargetState::GettingUp && moveTowardsAngle(0.0f, UP_SPEED)) {
        targetState = TargetState::Ready;
    }
    // Not part of the chain above, so the frame that reaches Down already takes its own time off
    // the 5 s. Rising starts on the frame after the switch to GettingUp.
    if (targetState == TargetState::Down) {
        currentTimeToReturn -= engine::Time::deltaTime();
        if (currentTimeToReturn < 0.0f) {
            targetState = TargetState::GettingUp;
        }
    }
}

namespace {

// Must stay above the registrations that pass it: objects in one source file are initialised in
// order of definition.
const std::vector<std::string> TEAMS{"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"};

const auto arrowsModeType =
    engine::reflectComponent<SetAIArrowsMode>("SetAIArrowsMode").field("mode", &SetAIArrowsMode::mode);
const auto behaviourType =
    engine::reflectComponent<SetAIBehaviour>("SetAIBehaviour").field("beh", &SetAIBehaviour::beh);
const auto removeTimeType =
    engine::reflectComponent<SetAIBodyRemoveTime>("SetAIBodyRemoveTime").field("time", &SetAIBodyRemoveTime::time);
const auto notSolidType = engine::reflectComponent<SetAIBodyToNotSolidOnDead>("SetAIBodyToNotSolidOnDead");
const auto healthType = engine::reflectComponent<SetAIHealth>("SetAIHealth")
                            .field("newTotalHealth", &SetAIHealth::newTotalHealth)
                            .field("newTotalHealthVariation", &SetAIHealth::newTotalHealthVariation);
const auto healthDisabledType = engine::reflectComponent<SetAIHealthDisabled>("SetAIHealthDisabled");
const auto myEnemyType = engine::reflectComponent<SetAIMyEnemy>("SetAIMyEnemy");
const auto firstAliveType =
    engine::reflectComponent<SetAIMyEnemyToFirstAliveFromTeam>("SetAIMyEnemyToFirstAliveFromTeam")
        .field("team", &SetAIMyEnemyToFirstAliveFromTeam::team, TEAMS)
        .field("bIncludeRealPlayer", &SetAIMyEnemyToFirstAliveFromTeam::bIncludeRealPlayer)
        .field("retries", &SetAIMyEnemyToFirstAliveFromTeam::retries);
const auto toPlayerType = engine::reflectComponent<SetAIMyEnemyToPlayer>("SetAIMyEnemyToPlayer")
                              .field("retries", &SetAIMyEnemyToPlayer::retries);
const auto stormType =
    engine::reflectComponent<SetAIStormTarget>("SetAIStormTarget").field("tg", &SetAIStormTarget::tg);
const auto teamType = engine::reflectComponent<SetAITeam>("SetAITeam").field("team", &SetAITeam::team, TEAMS);
const auto weaponType =
    engine::reflectComponent<SetAIWeapon>("SetAIWeapon").field("chosenType", &SetAIWeapon::chosenType);
const auto weaponListType = engine::reflectComponent<SetAIWeapon_RandomFromList>("SetAIWeapon_RandomFromList")
                                .field("chosenTypes", &SetAIWeapon_RandomFromList::chosenTypes);
const auto killType = engine::reflectComponent<TriggerKillAnimal>("TriggerKillAnimal");
const auto shootingTargetType = engine::reflectComponent<SimpleShootingRangeTarget>("SimpleShootingRangeTarget");

} // namespace
