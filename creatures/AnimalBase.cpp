/*
 * Runs an animal's body around its AIObject brain, which holds health, state, enemy and leader.
 * Awake finds or adds the brain and the steering components and must run first, since the other
 * methods reach them through the handles it sets. The steering components write the brain's state;
 * Update turns that state and the brain's velocity into rotation and clips, and adds idling and
 * bleeding. The static list of bodies, filled in Awake and trimmed in OnDestroy, serves saving,
 * loading and clearing.
 */
#include "creatures/AnimalBase.h"

#include "common/PauseState.h"
#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "creatures/AIBehaviours.h"
#include "creatures/AIObject.h"
#include "creatures/AI_TeamFightMelee.h"
#include "creatures/AI_Wanders.h"
#include "creatures/CreatureHooks.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float LABEL_RAISE = 1.2f; // [Units: m]
constexpr float LABEL_SCALE = 1.5f;
constexpr int LABEL_FONT_SIZE = 40;
constexpr float LABEL_CHAR_SIZE = 0.2f;
constexpr float MIN_TURN_SPEED = 0.01f; // slower bodies keep their heading [Units: m/s]
constexpr int IDLE_AGAIN_ABOVE = 5;     // a draw in 0..9 above this idles once more
constexpr float BLEED_MIN_GAP = 0.05f;  // [Units: s]
constexpr float BLEED_MAX_GAP = 0.1f;   // [Units: s]
constexpr float BLEED_RAISE = 0.5f;     // the decal ray starts this far above the body [Units: m]
constexpr float SINK_SPEED = 0.5f;      // [Units: m/s]
constexpr float SINK_DEPTH = 0.5f;      // [Units: m]

std::string num(float f)
{
    std::ostringstream os;
    os << f;
    return os.str();
}

std::string stateName(AIState s)
{
    switch (s) {
    case AIState::NoEnemy:
        return "NoEnemy";
    case AIState::WalkingTowardsEnemy:
        return "WalkingTowardsEnemy";
    case AIState::Attacking:
        return "Attacking";
    case AIState::Wandering:
        return "Wandering";
    case AIState::RunningAway:
        return "RunningAway";
    }
    return std::to_string(static_cast<int>(s));
}

std::string teamName(AIObjectType t)
{
    static constexpr std::array<std::string_view, 4> NAMES{"TeamMonsters1", "TeamPlayer", "TeamBandits",
                                                           "TeamNonExistent"};
    // A negative value becomes a huge index through this cast, so one bounds check covers both
    // ends and unlisted teams print as numbers.
    const auto i = static_cast<std::size_t>(t);
    return i < NAMES.size() ? std::string(NAMES[i]) : std::to_string(static_cast<int>(t));
}

} // namespace

// Searches the lowercased object name for each known word in the order of NAMES, so "Wolf(Clone)"
// gives "wolf". With two matches the earlier entry in NAMES wins, not the earlier word in the
// name: "WolfSpider" gives "spider".
std::string AnimalBase::getAnimalName() const
{
    std::string lower = gameObject().name();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII letters.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 6> NAMES{"chicken", "deer", "spider", "wolf", "rooster", "rabbit"};
    for (std::string_view n : NAMES) {
        if (lower.find(n) != std::string::npos) {
            return std::string(n);
        }
    }
    return "enemy";
}

bool AnimalBase::canAttack() const
{
    if (anims_attack.empty()) {
        return false;
    }
    // The component lookup covers calls made before Awake has set the handle. With no brain at
    // all, having attack clips is enough.
    const AIObject* brain = ai.get();
    if (brain == nullptr) {
        brain = gameObject().getComponent<AIObject>();
    }
    if (brain == nullptr) {
        return true;
    }
    if (brain->burning == BurningMode::DrainHPAndRunAway || brain->forcedRunAwayTime > 0.0f) {
        return false;
    }
    // Low health matters only for animals whose draw in Awake made them runaways. With a
    // runAwayHealth of 20, a health of 20 still attacks and 19.9 does not.
    return !(bShouldRunAwayOnLowHP && brain->health < static_cast<float>(runAwayHealth));
}

engine::Vector3 AnimalBase::facing() const
{
    // multForward tells which way the model faces along its transform: at -1 the front is the
    // forward axis, at 1 the opposite. getTGRot applies the same factor, so the two must change
    // together.
    return transform().forward() * -multForward;
}

void AnimalBase::Awake()
{
    allAnimals.push_back(this);
    // A random start keeps animals that wake together from idling in step. With an idleStartTime
    // of 10, the first idle comes after 0 to 20 s of counted time.
    timeSinceLastIdle = engine::Random::range(-idleStartTime, idleStartTime);
    // Zero stands for "not set", so an animal cannot be given a start health of zero through this
    // field.
    if (startHealth == 0.0f) {
        startHealth = DEFAULT_START_HEALTH;
    }
    an = engine::Ref<engine::Animation>(gameObject().getComponent<engine::Animation>());
    AIObject* brain = gameObject().getComponent<AIObject>();
    // A brain the object already carries keeps its own team, speed and health; only a newly added
    // one takes them from the body.
    if (brain == nullptr) {
        brain = gameObject().addComponent<AIObject>();
        brain->team = type;
        brain->speed = speed;
        brain->health = startHealth;
    }
    ai = engine::Ref<AIObject>(brain);
    // Set outside the branch above, so that a brain which was already there also points back to
    // this body.
    brain->an = engine::Ref<AnimalBase>(this);
    // Composition adds only what the object does not carry yet, so a copy of a composed body
    // keeps one of each.
    auto* melee = gameObject().getComponent<AI_TeamFightMelee>();
    if (melee == nullptr) {
        melee = engine::addComponentBy<AnimalBase, AI_TeamFightMelee>(gameObject());
        melee->meleeAttackRange = meleeRange;
    }
    tf = engine::Ref<AI_TeamFightMelee>(melee);
    if (gameObject().getComponent<AI_DontCollideWithOthers>() == nullptr) {
        engine::addComponentBy<AnimalBase, AI_DontCollideWithOthers>(gameObject())->objectToAvoid = type;
    }
    auto* wanders = gameObject().getComponent<AI_Wanders>();
    if (wanders == nullptr) {
        wanders = engine::addComponentBy<AnimalBase, AI_Wanders>(gameObject());
    }
    wan = engine::Ref<AI_Wanders>(wanders);

    engine::GameObject* label = engine::GameObject::create("DebugText");
    engine::addComponentBy<AnimalBase, TextRotation>(*label);
    label->transform().setParent(&transform(), false);
    label->transform().setLocalPosition(engine::Vector3(0.0f, LABEL_RAISE, 0.0f));
    label->transform().setLocalScale(engine::Vector3::one() * LABEL_SCALE);
    auto* tm = engine::addComponentBy<AnimalBase, engine::TextMesh>(*label);
    tm->fontSize = LABEL_FONT_SIZE;
    tm->characterSize = LABEL_CHAR_SIZE;
    tm->alignment = engine::TextAlignment::Center;
    tm->anchor = engine::TextAnchor::MiddleCenter;
    label->setActive(bShowDebugText);
    debugText = engine::Ref<engine::GameObject>(label);
    debug_tm = engine::Ref<engine::TextMesh>(tm);

    // setAnim fades out only the clip named in curAnim. A clip started elsewhere would go on
    // playing beneath the blends, so everything is stopped here.
    if (engine::Animation* anim = an.get()) {
        anim->stop();
    }
    // Drawn once per body, not on each hit: with a runAwayChance of 0.3, about three animals in
    // ten flee when weak. WriteTo does not store the result.
    bShouldRunAwayOnLowHP = engine::Random::range(0.0f, 1.0f) < runAwayChance;
    if (engine::Animation* anim = an.get()) {
        for (engine::AnimationState* st : anim->allStates()) {
            st->speed = basicAnimSpeedMult;
        }
    }
}

void AnimalBase::OnDestroy()
{
    // The list holds raw pointers, so a body left in it after destruction would dangle in the next
    // save or clear.
    std::erase(allAnimals, this);
}

bool AnimalBase::isAlive() const
{
    const AIObject* brain = ai.get();
    return brain != nullptr && brain->isAlive();
}

// The order of the checks sets the priority: pause, a lost brain, death, idling, and only then
// turning and clips. Each earlier case returns, so a dead body neither bleeds nor turns, and an
// idling one does not walk.
void AnimalBase::Update()
{
    engine::Animation* anim = an.get();
    if (PauseState::bPaused) {
        if (anim != nullptr) {
            anim->setEnabled(false);
        }
        return;
    }
    if (anim != nullptr) {
        // Undoes the disabling done while paused, so clips carry on once the pause ends.
        anim->setEnabled(true);
    }
    updateDebugText();
    AIObject* brain = ai.get();
    if (brain == nullptr) {
        return;
    }
    // Leaving the Attacking state in the middle of a clip drops the attack. onAtkAnimDone is then
    // not reached, and the wall takes no damage from that swing.
    if (brain->state != AIState::Attacking) {
        curAtkAnim = -1;
        atkTime = 0.0f;
    }
    if (bPlayer) {
        if (engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 p = transform().position();
            // Since facing() is forward times -multForward, this point lies 3 m behind the body
            // and 3 m above it.
            cam->transform().setPosition(p + engine::Vector3::up() * 3.0f +
                                         transform().forward() * (multForward * 3.0f));
            cam->transform().lookAt(p + engine::Vector3::up() * 1.5f);
        }
    }
    if (!brain->isAlive()) {
        if (!bDeadStarted && anim != nullptr) {
            anim->play(anim_death);
        }
        // Set even when there is no animation, and it limits the death clip to a single start.
        bDeadStarted = true;
        return;
    }
    updateBleeding();
    if (bIdle) {
        updateIdle();
        return;
    }
    // Idling can begin only without an enemy. A leaderless animal waits for the idle clock; a
    // follower idles as soon as its leader is within the near limit, whatever the clock says.
    if (brain->myEnemy == nullptr) {
        AI_Wanders* wanders = wan.get();
        if (brain->leader == nullptr) {
            timeSinceLastIdle += engine::Time::deltaTime();
            // Without a clip to idle with the body keeps turning and walking instead.
            if (timeSinceLastIdle > idleStartTime && bAllowIdling && hasUsableIdle()) {
                startIdle();
                return;
            }
        } else if (wanders != nullptr && wanders->leaderWithinMinDistance) {
            startIdle();
            engine::Log::info("Starting idle near leader);");
            return;
        }
    }
    // Each frame closes the fraction TURN_SLERP of the angle still left, so a turn starts fast and
    // eases out.
    transform().setRotation(engine::Quaternion::slerp(transform().rotation(), getTGRot(), TURN_SLERP));
    // Follows a running attack clip. Once atkTime passes the clip's length, the wall damage is
    // dealt and curAtkAnim returns to -1, which lets the switch below pick a new clip in the same
    // frame.
    if (curAtkAnim != -1) {
        atkTime += engine::Time::deltaTime();
        const engine::AnimationState* st = anim != nullptr ? anim->getState(curAnim) : nullptr;
        if (st == nullptr) {
            engine::Log::error("AnimalBase::Update(): somehow curAnimRef is null");
            curAtkAnim = -1;
        } else if (st->clip() == nullptr) {
            engine::Log::error("AnimalBase::Update(): somehow curAnimRef.clip is null");
        } else if (st->length() < atkTime) {
            onAtkAnimDone();
            curAtkAnim = -1;
        }
    }
    switch (brain->state) {
    case AIState::WalkingTowardsEnemy:
    case AIState::Wandering:
    case AIState::RunningAway:
        if (curAtkAnim == -1) {
            setAnim(anim_walk);
        }
        break;
    case AIState::Attacking:
        if (curAtkAnim == -1 && !anims_attack.empty()) {
            atkTime = 0.0f;
            // The upper bound is exclusive, so with three clips the draw is 0, 1 or 2 and always a
            // valid index.
            curAtkAnim = engine::Random::range(0, static_cast<int>(anims_attack.size()));
            setAnim(anims_attack[static_cast<std::size_t>(curAtkAnim)]);
        }
        break;
    case AIState::NoEnemy:
        break;
    }
}

// Prefers the direction of travel, then the enemy while attacking on the spot, and otherwise the
// present rotation.
engine::Quaternion AnimalBase::getTGRot() const
{
    const AIObject* brain = ai.get();
    if (brain == nullptr) {
        return transform().rotation();
    }
    if (brain->velocity.magnitude() > MIN_TURN_SPEED) {
        return engine::Quaternion::lookRotation(brain->velocity.normalized() * -multForward, engine::Vector3::up());
    }
    const AITargetBase* enemy = brain->myEnemy.get();
    // A biting body gets a zero direction from the melee code and comes to rest, so velocity can
    // no longer turn it. This branch keeps it facing an enemy that circles around it.
    if (brain->state == AIState::Attacking && !bPlayer && enemy != nullptr) {
        const engine::Vector3 d = (enemy->transform().position() - transform().position()).normalized();
        return engine::Quaternion::lookRotation(d * -multForward, engine::Vector3::up());
    }
    return transform().rotation();
}

void AnimalBase::setAnim(const std::string& s)
{
    engine::Animation* anim = an.get();
    if (anim == nullptr) {
        curAnim = s;
        return;
    }
    if (!curAnim.empty()) {
        // The fade-out must come first. Update asks for the walk clip on every frame, so s is
        // often already curAnim, and the last request then has to be the one for full weight.
        anim->blend(curAnim, 0.0f, BLEND_TIME);
    }
    anim->blend(s, 1.0f, BLEND_TIME);
    curAnim = s;
}

// A listed name may have no matching animation state. Update asks this before startIdle because it
// returns after that call, and an idle that cannot start would keep the body from turning and
// walking.
bool AnimalBase::hasUsableIdle() const
{
    if (anim_idle.empty()) {
        return false;
    }
    const engine::Animation* anim = an.get();
    return anim != nullptr && std::any_of(anim_idle.begin(), anim_idle.end(),
                                          [anim](const std::string& n) { return anim->getState(n) != nullptr; });
}

void AnimalBase::startIdle()
{
    if (anim_idle.empty()) {
        if (!bLoggedNoIdles) {
            engine::Log::warning("Idle anims not set!");
            bLoggedNoIdles = true;
        }
        return;
    }
    engine::Animation* anim = an.get();
    selectedIdle.clear();
    // Tries up to IDLE_DRAWS random names until one has a state. If all of them miss, bIdle and
    // the idle clock keep their values, so the caller tries again on a later frame.
    for (int i = 0; i < IDLE_DRAWS && anim != nullptr; ++i) {
        const std::string& name =
            anim_idle[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(anim_idle.size())))];
        if (anim->getState(name) != nullptr) {
            selectedIdle = name;
            break;
        }
    }
    if (selectedIdle.empty()) {
        return;
    }
    bIdle = true;
    if (AIObject* brain = ai.get()) {
        // stopIdle undoes this flag, so an idle has to end through that method; clearing bIdle
        // alone would leave it set on the brain.
        brain->bDisableDirections = true;
    }
    setAnim(selectedIdle);
    // anim cannot be null here, because selectedIdle is filled only inside the loop that requires
    // it.
    const float len = anim->getState(selectedIdle)->length();
    idleTimeLeft = len < SHORT_IDLE ? len * SHORT_IDLE_HOLD : len;
    timeSinceLastIdle = 0.0f;
}

void AnimalBase::updateIdle()
{
    if (!bAllowIdling) {
        stopIdle();
        return;
    }
    const AIObject* brain = ai.get();
    const AI_Wanders* wanders = wan.get();
    // An idle near the leader starts inside the near limit but ends only beyond the far one. The
    // gap keeps a follower from switching back and forth at a single distance.
    if (brain != nullptr && brain->leader != nullptr && wanders != nullptr && !wanders->leaderWithinMaxDistance) {
        stopIdle();
        engine::Log::info("Stopping idle to follow the leader.");
        return;
    }
    idleTimeLeft -= engine::Time::deltaTime();
    if (idleTimeLeft < 0.0f) {
        // Draws of 6 to 9 idle once more, which is four chances in ten, and startIdle then picks a
        // clip afresh.
        if (engine::Random::range(0, 10) > IDLE_AGAIN_ABOVE) {
            startIdle();
        } else {
            stopIdle();
        }
    } else if (brain != nullptr && brain->myEnemy != nullptr) {
        stopIdle();
    }
}

void AnimalBase::stopIdle()
{
    bIdle = false;
    if (AIObject* brain = ai.get()) {
        brain->bDisableDirections = false;
    }
    if (AI_Wanders* wanders = wan.get()) {
        // The random heading changes only while wandering at random, so without this the animal
        // would set off along a yaw from before the idle.
        wanders->wander_resetYaw();
    }
}

void AnimalBase::updateBleeding()
{
    const AIObject* brain = ai.get();
    if (brain == nullptr || (brain->blooding != BloodingMode::OnlyVisual && brain->blooding != BloodingMode::DrainHP)) {
        return;
    }
    timeUntilNextBleed -= engine::Time::deltaTime();
    if (timeUntilNextBleed > 0.0f) {
        return;
    }
    const engine::Vector3 p = transform().position();
    // Both the time gap and the distance must be met. A body at rest leaves no pile of decals, and
    // because its timer has already run out, the first move past the limit leaves one at once.
    if ((p - lastBleedPos).sqrMagnitude() <= BLEED_MOVE_SQR) {
        return;
    }
    timeUntilNextBleed = engine::Random::range(BLEED_MIN_GAP, BLEED_MAX_GAP);
    lastBleedPos = p;
    const float scale = engine::Random::range(1.0f, 2.0f);
    if (CreatureHooks::shootBloodDecal) {
        // Starting above the body lets the downward ray meet the floor even when the body's origin
        // lies exactly on it.
        CreatureHooks::shootBloodDecal(engine::Ray(p + engine::Vector3::up() * BLEED_RAISE, engine::Vector3::down()),
                                       scale, bloodType);
    }
}

void AnimalBase::updateDebugText()
{
    engine::GameObject* label = debugText.get();
    // Copied before the label check, so the lines follow the switch even for a body that has lost
    // its label.
    bShowDebugLines = bShowDebugText;
    if (label == nullptr) {
        return;
    }
    if (label->activeSelf() != bShowDebugText) {
        label->setActive(bShowDebugText);
    }
    const AIObject* brain = ai.get();
    engine::TextMesh* tm = debug_tm.get();
    // While the label is hidden, none of the text below is built.
    if (!bShowDebugText || brain == nullptr || tm == nullptr) {
        return;
    }
    const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    const std::string health = "Health: " + num(brain->health);
    const std::string runaway = "RunawayOnLowHP: " + flag(bShouldRunAwayOnLowHP);
    std::vector<std::string> lines;
    if (!brain->isAlive()) {
        lines = {"[DEAD]", runaway, health};
    } else if (bIdle) {
        const engine::AnimationState* st = an != nullptr ? an->getState(selectedIdle) : nullptr;
        lines = {"[IDLE]",
                 runaway,
                 health,
                 "Animation: " + selectedIdle,
                 "Time: " + num(st != nullptr ? st->time : 0.0f),
                 "Total time: " + num(st != nullptr ? st->length() : 0.0f)};
    } else {
        const AITargetBase* enemy = brain->myEnemy.get();
        const std::string enemyName = "Enemy is " + (enemy != nullptr ? enemy->gameObject().name() : std::string());
        const std::string state = stateName(brain->state);
        switch (brain->state) {
        case AIState::Wandering:
            lines = {"[WANDERING]", runaway, health};
            break;
        case AIState::WalkingTowardsEnemy:
            lines = {"[ATTACK-CHASE]", runaway, health, enemyName};
            break;
        case AIState::RunningAway: {
            // Both distances were stored by the latest runAwayFromEnemy call; they are not
            // measured here.
            const AI_TeamFightMelee* melee = tf.get();
            lines = {"[RUNNING AWAY]", health, enemyName,
                     "Enemy dist: " + num(melee != nullptr ? melee->runAway_lastDistance : 0.0f),
                     "Enemy dist frac: " + num(melee != nullptr ? melee->runAway_lastFrac : 0.0f)};
            break;
        }
        case AIState::Attacking: {
            std::string animLine = "Anim: " + std::to_string(curAtkAnim);
            if (curAtkAnim != -1 && static_cast<std::size_t>(curAtkAnim) < anims_attack.size()) {
                animLine += " " + anims_attack[static_cast<std::size_t>(curAtkAnim)];
            }
            lines = {"[Attacking]", animLine, health, "State: " + state + " "};
            break;
        }
        // NoEnemy ends up here, as does a value outside the enum, which stateName prints as a
        // number.
        default:
            lines = {"[" + state + "(default)]", health, "State: " + state + " "};
            break;
        }
        if (bShouldRunAwayOnLowHP) {
            lines.push_back("Runaway Health:: " + std::to_string(runAwayHealth));
        }
    }
    lines.push_back("Team " + teamName(brain->team));
    if (const AI_Wanders* wanders = wan.get(); brain->leader != nullptr && wanders != nullptr) {
        lines.push_back("Leader distance: " + num(wanders->leaderDistance));
        lines.push_back("leaderWithinMinDistance: " + flag(wanders->leaderWithinMinDistance));
        lines.push_back("leaderWithinMaxDistance: " + flag(wanders->leaderWithinMaxDistance));
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    tm->text = text;
    tm->color = brain->myEnemy != nullptr ? engine::Color::red() : engine::Color::white();
}

void AnimalBase::hitBy(DamageType dmgType, float dmg, AITargetBase* inflictor, BloodType blood, const engine::Ray& r,
                       const engine::RaycastHit& h)
{
    // The blood effect does not depend on the brain, so it shows even when no damage can be
    // applied.
    if (CreatureHooks::doBloodEffect) {
        CreatureHooks::doBloodEffect(r, h, blood);
    }
    if (AIObject* brain = ai.get()) {
        brain->applyDamage(dmgType, dmg, inflictor);
        brain->startBurning();
    }
}

void AnimalBase::onArrowHit(AITargetBase* arrowOwner, const engine::Ray& r, const engine::RaycastHit& h)
{
    hitBy(DamageType::Arrow, HIT_DAMAGE, arrowOwner, bloodType, r, h);
}

void AnimalBase::onShurikenHit(const engine::Ray& r, const engine::RaycastHit& h)
{
    // There is no owner parameter, so the local player counts as the inflictor. The blood is red
    // whatever the body's bloodType, unlike for arrows.
    hitBy(DamageType::Shuriken, HIT_DAMAGE, AIObject::localPlayer.get(), BloodType::Red, r, h);
}

// Deals the wall damage for one finished attack clip. attackingBuildable is set by
// AI_TeamFightMelee when it stops at a wall, and it reads as null once the piece is gone. Bites on
// an enemy do not pass through here.
void AnimalBase::onAtkAnimDone()
{
    engine::Component* piece = attackingBuildable.get();
    if (piece != nullptr && CreatureHooks::damageBuildable) {
        CreatureHooks::damageBuildable(piece, DamageType::Melee, WALL_DAMAGE, &gameObject());
    }
}

void AnimalBase::setHealth(int h)
{
    if (AIObject* brain = ai.get()) {
        // This also ends the decal trail, since updateBleeding runs only in the two blooding modes
        // it checks for.
        brain->blooding = BloodingMode::None;
        brain->health = static_cast<float>(h);
    }
}

void AnimalBase::setupPlayerFriend()
{
    if (AIObject* brain = ai.get()) {
        brain->team = AIObjectType::TeamPlayer;
    }
}

void AnimalBase::dropToFloor()
{
    engine::RaycastHit hit;
    // If the ray meets nothing within its length, the body stays where it is.
    if (engine::Physics::raycast(transform().position(), engine::Vector3::down(), hit, DROP_TO_FLOOR_RAY, 1)) {
        transform().setPosition(hit.point);
    }
}

void AnimalBase::deleteAllAnimals()
{
    // Destroying a body leads to OnDestroy, which erases it from allAnimals. Looping over a copy
    // keeps that from invalidating the iteration.
    const std::vector<AnimalBase*> bodies = allAnimals;
    for (AnimalBase* body : bodies) {
        // Switched off first, so the body does nothing more should its destruction be delayed.
        body->setEnabled(false);
        body->gameObject().setActive(false);
        engine::Object::destroy(&body->gameObject());
    }
    // Emptied at once rather than left to OnDestroy, so animals loaded right afterwards start a
    // fresh list. A later erase of an old body simply finds nothing.
    allAnimals.clear();
}

void AnimalBase::resetStatics()
{
    // Only the list is emptied; unlike deleteAllAnimals, this destroys no objects.
    allAnimals.clear();
    bShowDebugLines = false;
    bShowDebugText = false;
    bAllowIdling = true;
}

void AnimalBase::WriteTo(engine::BinaryWriter& bw) const
{
    // A record is the model code, the health and the transform, in that order. ReadAnimalsFrom
    // takes the code to choose a template and ReadFrom reads the rest. A new field must be added
    // to the reader and to RECORD_BYTES as well.
    bw.writeInt32(static_cast<std::int32_t>(renderModel));
    const AIObject* brain = ai.get();
    // A body without a brain still writes a health value, so that each record keeps the same size.
    bw.writeFloat(brain != nullptr ? brain->health : 0.0f);
    SaveRecords::WriteTransform(bw, transform());
}

void AnimalBase::ReadFrom(engine::BinaryReader& br)
{
    const float health = SaveRecords::readFinite(br, "animals block: health");
    SaveRecords::ReadTransform(br, transform(), "animals block: transform");
    // Health waits for this check, so a record that is cut short leaves the brain's health as
    // Awake set it.
    if (br.failed()) {
        return;
    }
    if (AIObject* brain = ai.get()) {
        brain->health = health;
        brain->autoMatchAnimalToZone();
    }
}

void AnimalBase::WriteAnimalsTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(static_cast<std::int32_t>(allAnimals.size()));
    engine::Log::info("Writing animals count: " + std::to_string(allAnimals.size()));
    // No body is skipped, not even a dead one, so the number of records matches the count written
    // above.
    for (const AnimalBase* body : allAnimals) {
        body->WriteTo(bw);
    }
}

void AnimalBase::ReadAnimalsFrom(engine::BinaryReader& br)
{
    // The old animals go before the count is read, so a failed load leaves none rather than a
    // mixture.
    deleteAllAnimals();
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return;
    }
    engine::Log::info("Reading animals count: " + std::to_string(count));
    // Dividing the bytes left avoids the overflow that multiplying a huge count could cause. The
    // division rounds down: with room for two and a half records, a count of 3 is refused.
    if (count < 0 || count > br.remaining() / RECORD_BYTES) {
        engine::Log::error("AnimalBase::ReadAnimalsFrom: " + std::to_string(count) +
                           " animals cannot fit in the bytes left");
        br.fail("animals count past the end of the data");
        return;
    }
    for (std::int32_t i = 0; i < count && !br.failed(); ++i) {
        const auto code = static_cast<CachedPrefabCode>(br.readInt32());
        if (AnimalBase* body = CreatureHooks::instantiatePrefabForAnimalSafe(code)) {
            body->ReadFrom(br);
        } else {
            engine::Log::warning("AnimalBase::ReadAnimalsFrom: no template for animal code " +
                                 std::to_string(static_cast<std::int32_t>(code)) + ", record skipped");
            // The four bytes of the code are already consumed, so only the rest of the record is
            // passed over. This keeps the next record aligned.
            br.readBytes(RECORD_BYTES - static_cast<std::int32_t>(sizeof(std::int32_t)));
        }
    }
}

void TextRotation::Update()
{
    if (engine::Camera* cam = engine::Camera::main()) {
        // Only the turn about the vertical axis follows the camera, so the label does not tilt
        // when the camera looks up or down. The rotation is set anew each frame because the parent
        // body keeps turning.
        eu.y = cam->transform().eulerAngles().y;
        transform().setRotation(engine::Quaternion::euler(eu));
    }
}

void BipBoneDeadFix::Start()
{
    // If no child has this name, the handle stays empty and LateUpdate counts down without moving
    // anything.
    bone = engine::Ref<engine::Transform>(transform().find(boneName));
    ai = engine::Ref<AIObject>(gameObject().getComponent<AIObject>());
}

void BipBoneDeadFix::LateUpdate()
{
    const AIObject* brain = ai.get();
    if (brain == nullptr) {
        // AnimalBase::Awake may add the brain after this component has started, so the lookup
        // repeats until it succeeds.
        ai = engine::Ref<AIObject>(gameObject().getComponent<AIObject>());
        return;
    }
    if (brain->isAlive()) {
        return;
    }
    // Counts only after death, so remTime is how long the body lies still before it begins to
    // sink.
    if (remTime >= 0.0f) {
        remTime -= engine::Time::deltaTime();
        return;
    }
    // From a dist of 0 the sinking takes one second: 0.5 m at 0.5 m/s, after which the clamp holds
    // it there.
    dist = std::max(dist - SINK_SPEED * engine::Time::deltaTime(), -SINK_DEPTH);
    if (engine::Transform* b = bone.get()) {
        const engine::Vector3 p = transform().position();
        // Placed from the object's position plus the whole offset instead of moved by a step, so a
        // pose written to the bone in between cannot build up an error.
        b->setPosition(engine::Vector3(p.x, p.y + dist, p.z));
    }
}

namespace {

// The team names here repeat the list in teamName, so a new AIObjectType has to be added in both
// places.
const auto animalBaseType =
    engine::reflectComponent<AnimalBase>("AnimalBase")
        .field("bloodType", &AnimalBase::bloodType, {"NotSet", "NoBlood", "Red", "Green"})
        .field("animalType", &AnimalBase::animalType,
               {"Unknown", "Spider", "Rabbit", "Wolf", "Deer", "Chicken", "Rooster"})
        .field("bPlayer", &AnimalBase::bPlayer)
        .field("speed", &AnimalBase::speed)
        .field("startHealth", &AnimalBase::startHealth)
        .field("type", &AnimalBase::type, {"TeamMonsters1", "TeamPlayer", "TeamBandits", "TeamNonExistent"})
        .field("multForward", &AnimalBase::multForward)
        .field("renderModel", &AnimalBase::renderModel)
        .field("damage", &AnimalBase::damage)
        .field("meleeRange", &AnimalBase::meleeRange)
        .field("anim_death", &AnimalBase::anim_death)
        .field("anim_idle", &AnimalBase::anim_idle)
        .field("anim_walk", &AnimalBase::anim_walk)
        .field("basicAnimSpeedMult", &AnimalBase::basicAnimSpeedMult)
        .field("runAwayChance", &AnimalBase::runAwayChance)
        .field("runAwayHealth", &AnimalBase::runAwayHealth)
        .field("anims_attack", &AnimalBase::anims_attack)
        .field("idleStartTime", &AnimalBase::idleStartTime);
const auto textRotationType = engine::reflectComponent<TextRotation>("TextRotation").field("eu", &TextRotation::eu);
const auto bipBoneDeadFixType = engine::reflectComponent<BipBoneDeadFix>("BipBoneDeadFix")
                                    .field("boneName", &BipBoneDeadFix::boneName)
                                    .field("remTime", &BipBoneDeadFix::remTime);

// The list and the debug and idling switches are static and outlive any single body, so they need
// this reset to return to their starting values.
const engine::StaticReset staticReset{&AnimalBase::resetStatics};

const SaveBlockRegistration animalsBlock{{
    .slot = SaveBlockSlot::Animals,
    .name = "animals",
    .write = &AnimalBase::WriteAnimalsTo,
    .read =
        [](engine::BinaryReader& br) {
            AnimalBase::ReadAnimalsFrom(br);
            return false; // a count past the end fails the reader: a truncated file
        },
}};

} // namespace
