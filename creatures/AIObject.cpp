/*
 * Runs a creature from its timers to its movement. Update ages the timers, applies bleeding and
 * burning, searches for an enemy at intervals, lets updateLogic turn steering and obstacle rays
 * into a velocity, and has updateMovement carry it out. applyDamage lowers the health of a living
 * creature and calls onDeath at zero; on a dead one, the local player's melee hits go to harvest,
 * which ends by destroying the object. Enemy searches walk the shared allTargets list, while
 * behaviours add themselves to desiredDirections. Start must come before the obstacle rays, as it
 * builds their layer mask.
 */
#include "creatures/AIObject.h"

#include "common/Notifications.h"
#include "common/PauseState.h"
#include "common/Stats.h"
#include "creatures/AIDirection.h"
#include "creatures/AIPlayerController.h"
#include "creatures/AI_Wanders.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "creatures/GameZone.h"
#include "creatures/HealthBar3DCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"
#include "terrain/WaterManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const auto aiObjectType = engine::reflectComponent<AIObject>("AIObject")
                              .base<AITargetBase>()
                              .field("health", &AIObject::health)
                              .field("speed", &AIObject::speed)
                              .field("bNeverRunAway", &AIObject::bNeverRunAway)
                              .field("rayDist", &AIObject::rayDist)
                              .field("leader", &AIObject::leader);

const engine::StaticReset staticReset{&AIObject::resetStatics};

constexpr float AIM_POINT_RAISE = 0.2f;     // [Units: m]
constexpr float DROP_POINT_RAISE = 0.2f;    // [Units: m]
constexpr float BLEED_HEALTH_BELOW = 50.0f; // [Units: health points]
constexpr int EGG_BASE_CHANCE = 40;         // an egg when r > 40 + 15 x eggs so far
constexpr int EGG_CHANCE_STEP = 15;
constexpr int BURN_DRAIN_MAX_DRAW = 50; // draws 0 .. 50 of 0 .. 99 burn with drain
constexpr int FORCED_ENEMY_INTEREST = 999;

const char* const HINT_KNIFE = "Hint: You can harvest animal faster when you use knife.";
const char* const HINT_FANGS = "Hint: You can only harvest spider fangs with precise sharp items (eg. knife).";

} // namespace

// Copies member by member, including the list of behaviour pointers, which is why Awake has to
// clear it.
AIObject::AIObject(const AIObject& other) = default;

AIObject::~AIObject() = default;

void AIObject::resetStatics()
{
    localPlayer = {};
    bShownedHintAboutHarvestingTool = false;
    bShowSightLines = false;
    myRay = {};
    sharedRay = {};
}

void AIObject::Awake()
{
    AITargetBase::Awake();
    // A copy starts without the original's behaviours; its own register at their first frame.
    desiredDirections.clear();
    // A copied pointer would still refer to the original's component.
    wander = nullptr;
    if (bIsLocalPlayer) {
        localPlayer = engine::Ref<AIObject>(this);
    }
}

void AIObject::Start()
{
    // Stops at the first match. Without one myPlayer stays null, which the damage and death code
    // checks for.
    for (std::size_t i = 0; i < gameObject().componentCount() && myPlayer == nullptr; ++i) {
        myPlayer = dynamic_cast<AIPlayerController*>(gameObject().componentAt(i));
    }
    monsterBlockMask = engine::LayerMask::getMask({"Default", "InvisibleMonsterBlock"});
    monsterBlockLayer = engine::LayerMask::nameToLayer("InvisibleMonsterBlock");
    ch = engine::Ref<engine::CharacterController>(gameObject().getComponent<engine::CharacterController>());
    an = engine::Ref<AnimalBase>(gameObject().getComponent<AnimalBase>());
    if (!bIsLocalPlayer) {
        autoMatchAnimalToZone();
    } else {
        // Repeats the step in Awake, which covers an object marked as the local player only after
        // Awake ran.
        localPlayer = engine::Ref<AIObject>(this);
    }
}

void AIObject::OnDestroy()
{
    AITargetBase::OnDestroy();
}

engine::Vector3 AIObject::getAimPoint()
{
    return transform().position() + engine::Vector3::up() * AIM_POINT_RAISE;
}

void AIObject::setStormTarget(engine::Transform* t)
{
    aiObjectStormTarget = engine::Ref<engine::Transform>(t);
}

void AIObject::setMyEnemy_Forced(AITargetBase* tg)
{
    // Update counts this down, so the enemy is held for up to 999 s. An enemy search that finds a
    // candidate still replaces both the timer and the enemy.
    timeUntilInterestLost = static_cast<float>(FORCED_ENEMY_INTEREST);
    myEnemy = engine::Ref<AITargetBase>(tg);
    engine::Log::info("[" + gameObject().name() + "] had myEnemy set from outside to " +
                      (tg != nullptr ? tg->gameObject().name() : std::string("null")) + "!");
}

void AIObject::setTotalHealth(int newTotalHealth)
{
    AnimalBase* body = an.get();
    if (body == nullptr) {
        engine::Log::warning("AIObject[" + gameObject().name() + "]::setTotalHealth: no animal body");
        return;
    }
    // Both values are set, so health / startHealth is 1 and the bar shows full; earlier wounds are
    // gone.
    body->startHealth = static_cast<float>(newTotalHealth);
    health = static_cast<float>(newTotalHealth);
    refreshHealthBar();
}

BloodType AIObject::getBloodType()
{
    const AnimalBase* body = an.get();
    return body != nullptr ? body->bloodType : BloodType::Red;
}

void AIObject::refreshHealthBar()
{
    HealthBar3DCanvas* bar = healthBar.get();
    const AnimalBase* body = an.get();
    if (bar != nullptr && body != nullptr) {
        // startHealth must not be 0. Health 25 of 50 gives 0.5; the value is not clamped here, so
        // a killing blow can pass a negative one.
        bar->setFrac(health / body->startHealth);
    }
}

void AIObject::setHealth(int h)
{
    health = static_cast<float>(h);
    // Stops bleeding as well, but leaves burning and the health bar as they are.
    blooding = BloodingMode::None;
}

void AIObject::startBurning()
{
    // 51 of 100 draws give DrainHP, the other 49 DrainHPAndRunAway.
    burning =
        engine::Random::range(0, 100) <= BURN_DRAIN_MAX_DRAW ? BurningMode::DrainHP : BurningMode::DrainHPAndRunAway;
}

void AIObject::randomlyStartBloodingIfNeeded()
{
    if (blooding != BloodingMode::None || health >= BLEED_HEALTH_BELOW) {
        return;
    }
    // Draws 0 to 9: 0 and 1 start draining, 2 and 3 only the visual kind, and the other six
    // nothing, so the next damage draws again. Once the visual kind is set, the check above rules
    // out a later change to draining.
    const int r = engine::Random::range(0, 10);
    if (r <= 1) {
        blooding = BloodingMode::DrainHP;
    } else if (r <= 3) {
        blooding = BloodingMode::OnlyVisual;
    }
}

std::string AIObject::getAnimalName()
{
    const AnimalBase* body = an.get();
    return body != nullptr ? body->getAnimalName() : "Unknown forces";
}

bool AIObject::isChicken() const
{
    const AnimalBase* body = an.get();
    return body != nullptr && body->animalType == AnimalType::Chicken;
}

// harvest uses this number for meat and for bones alike. It compares only after a drop, so even a
// limit of 0 lets one piece through in each stage that is reached; spiders skip both stages.
int AIObject::getTotalMeatsHarvestedForAnimalType() const
{
    const AnimalBase* body = an.get();
    switch (body != nullptr ? body->animalType : AnimalType::Unknown) {
    case AnimalType::Rabbit:
    case AnimalType::Wolf:
        return 2;
    case AnimalType::Deer:
        return 4;
    case AnimalType::Chicken:
    case AnimalType::Rooster:
        return 1;
    case AnimalType::Spider:
    case AnimalType::Unknown:
        break;
    }
    return 0;
}

void AIObject::destroyAIGameObject()
{
    engine::Object::destroy(&gameObject());
}

void AIObject::autoMatchAnimalToZone()
{
    // Fetched here too, so that the match also works when called before Start has filled it.
    if (an == nullptr) {
        an = engine::Ref<AnimalBase>(gameObject().getComponent<AnimalBase>());
    }
    AnimalBase* body = an.get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 p = transform().position();
    // A zone meant for this render model wins over any other zone at the point. If neither is
    // found, parentZone is left alone, and without a zone updateLogic skips its escape from water.
    GameZone* zone = GameZone::findPointZoneWithAnimalType(p, body->renderModel);
    if (zone == nullptr) {
        zone = GameZone::findPointZone(p);
    }
    if (zone != nullptr) {
        parentZone = engine::Ref<GameZone>(zone);
        zone->autoAddAnimal(this);
    }
}

void AIObject::applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor)
{
    // Comes before the refresh below, so a new bar gets its value from this same hit. Bleeding and
    // burning pass no inflictor and bring up no bar.
    if (inflictor != nullptr && inflictor != this) {
        allocHealthBar3DIfNeeded();
    }
    if (isAlive()) {
        // Makes the creature alert: until CALM_AFTER has passed, findMyEnemy also notices targets
        // behind it. Bleeding comes through here every frame and so keeps it alert.
        timeSinceLastDamage = 0.0f;
        health -= damage;
        if (an != nullptr) {
            refreshHealthBar();
        }
        if (!bIsLocalPlayer) {
            randomlyStartBloodingIfNeeded();
        } else if (myPlayer != nullptr) {
            // The inflictor may be null or have no body; either way there is no poison.
            const AnimalBase* attacker = inflictor != nullptr ? inflictor->an.get() : nullptr;
            if (attacker != nullptr && attacker->animalType == AnimalType::Spider) {
                myPlayer->poisonPlayer(SPIDER_POISON_TIME);
            }
            // The health passed on has already been reduced by this damage.
            myPlayer->onDamageTaken(dmgType, health, damage, inflictor);
        }
        // Raises how long findMyEnemy holds on to an enemy. Each frame of bleeding or burning
        // counts as a hit too.
        ++hitsTaken;
        if (health <= 0.0f) {
            onDeath(dmgType, inflictor);
        }
        // The killing blow ends here, so harvesting needs a further hit.
        return;
    }
    if (inflictor != nullptr && inflictor->bIsLocalPlayer && dmgType == DamageType::Melee && !bIsLocalPlayer) {
        harvest(*inflictor);
    }
}

// One hit on a dead creature: a chance draw that depends on the tool, then one step through the
// stages. Leaving Default drops no meat, so a deer takes 1 + 4 + 4 + 1 = 10 successful hits until
// it is removed. A spider goes from Default straight to the last stage, and a sharp item yields a
// fang on both of its successful hits.
void AIObject::harvest(AITargetBase& inflictor)
{
    const ItemType activeItem = CreatureHooks::activeItemSafe();
    const int ratio = HarvestRatios::getHarvestRatioForItem_Animal(activeItem);
    // Tested before the draw, so a failed hit shows the hint too. The flag is static, so the hint
    // appears once for all creatures until resetStatics.
    if (!bShownedHintAboutHarvestingTool && ratio <= HarvestRatios::SMALL_DEFAULT_HARVEST_RATIO_ANIMAL) {
        bShownedHintAboutHarvestingTool = true;
        Notifications::AddNotification(HINT_KNIFE, Notifications::COLOR_WHITE, engine::FontStyle::Italic);
    }
    // With a ratio of 30 the draws 0 to 29 succeed, which is 30 in 100; at 100 no hit fails.
    if (engine::Random::range(0, 100) >= ratio) {
        return;
    }
    const engine::Transform& from = inflictor.transform();
    // One step in front of the inflictor, but at the height of the dead creature, not of the
    // inflictor.
    engine::Vector3 dropPoint = from.position() + from.forward();
    dropPoint.y = transform().position().y + DROP_POINT_RAISE;

    const AnimalBase* body = an.get();
    const bool bSpider = body != nullptr && body->animalType == AnimalType::Spider;
    if (bSpider) {
        if (HarvestRatios::isSharpItem(activeItem)) {
            CreatureHooks::spawnItemSafe(ItemType::SpiderFang, dropPoint);
        } else {
            Notifications::AddNotification(HINT_FANGS, Notifications::COLOR_WHITE, engine::FontStyle::Italic);
        }
    }
    const int limit = getTotalMeatsHarvestedForAnimalType();
    switch (harvestStage) {
    case HarvestStage::Default:
        harvestStage = bSpider ? HarvestStage::FinalPreRemoval : HarvestStage::Meat;
        break;
    case HarvestStage::Meat:
        if (isChicken()) {
            const int r = engine::Random::range(0, 100);
            // The first egg needs a draw of 41 to 99, the second 56 to 99; after four eggs the
            // bound is 100 and no draw reaches it. An egg takes the place of the meat for this
            // hit. The first meat ends this stage for a chicken, and with it the eggs.
            if (r > EGG_BASE_CHANCE + EGG_CHANCE_STEP * totalEggsHarvested) {
                ++totalEggsHarvested;
                CreatureHooks::spawnItemSafe(ItemType::ChickenEgg, dropPoint);
                break;
            }
        }
        engine::Log::info("AIOBjct::applyDamage: maxMeats " + std::to_string(limit) + " , total so far " +
                          std::to_string(totalMeatsHarvested) + "!");
        CreatureHooks::spawnItemSafe(ItemType::Meat, dropPoint);
        ++totalMeatsHarvested;
        if (totalMeatsHarvested >= limit) {
            harvestStage = HarvestStage::Bones;
        }
        break;
    case HarvestStage::Bones:
        engine::Log::info("AIOBjct::applyDamage: maxBones " + std::to_string(limit) + " , total so far " +
                          std::to_string(totalBonesHarvested) + "!");
        CreatureHooks::spawnItemSafe(ItemType::Bone, dropPoint);
        ++totalBonesHarvested;
        if (totalBonesHarvested >= limit) {
            harvestStage = HarvestStage::FinalPreRemoval;
        }
        break;
    case HarvestStage::FinalPreRemoval:
        destroyAIGameObject();
        break;
    }
}

void AIObject::onDeath(DamageType dmgType, AITargetBase* inflictor)
{
    CreatureHooks::onDeathSafe(&gameObject(), inflictor != nullptr ? &inflictor->gameObject() : nullptr);
    removeHealthBarWithDelay();
    if (bIsLocalPlayer) {
        onPlayerDeath(dmgType, inflictor);
        return;
    }
    onNonPlayerDeath(inflictor);
}

void AIObject::onPlayerDeath(DamageType dmgType, AITargetBase* inflictor)
{
    if (myPlayer != nullptr) {
        myPlayer->onPlayerDeath(dmgType, inflictor);
    }
}

void AIObject::onNonPlayerDeath(AITargetBase* inflictor)
{
    // Death by bleeding or burning has no inflictor, so it is not counted, even if the player
    // caused the wound.
    if (inflictor != nullptr && inflictor->bIsLocalPlayer) {
        Stats::onAnimalKilled();
    }
    auto* controller = gameObject().getComponent<engine::CharacterController>();
    if (controller != nullptr) {
        controller->setEnabled(false);
    }
    auto* capsule = gameObject().getComponent<engine::CapsuleCollider>();
    if (!bSetAIBodyToNotSolidOnDeath) {
        // The body stays solid for weapons and the player's look ray.
        if (capsule == nullptr) {
            capsule = gameObject().addComponent<engine::CapsuleCollider>();
        }
        // The capsule takes over the shape of the controller that was just disabled. Without a
        // controller it keeps its own size.
        if (controller != nullptr) {
            capsule->setRadius(controller->radius());
            capsule->setHeight(controller->height());
            capsule->setCenter(controller->center());
        }
    } else if (capsule != nullptr) {
        capsule->setEnabled(false);
    }
    // A negative time keeps the body until harvesting removes it.
    if (bodyRemoveTime >= 0.0f) {
        engine::Object::destroy(&gameObject(), bodyRemoveTime);
    }
}

bool AIObject::isAnyEnemyAIWithinRange(const engine::Vector3& p, float d)
{
    // Enemy means any team but TeamPlayer, whatever team this creature belongs to.
    return isAnyAIWithinRangeExceptTeam(AIObjectType::TeamPlayer, p, d);
}

void AIObject::deleteAllAnimals(std::vector<AITargetBase*>& list)
{
    // Runs backwards so that erasing an entry does not shift those still to come. The list may be
    // allTargets itself, which can shrink during the loop.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            continue; // a destroy removed more than one entry
        }
        AITargetBase* t = list[i];
        if (t == nullptr || t->bIsLocalPlayer) {
            continue;
        }
        // Switched off before it is destroyed: findMyEnemy passes over inactive and disabled
        // targets, so none can be chosen in between.
        t->gameObject().setActive(false);
        t->setEnabled(false);
        engine::Object::destroy(&t->gameObject());
        // Erased by value, not by index, because the entry may have moved or gone by now.
        std::erase(list, t);
    }
}

void AIObject::deleteAllAnimals()
{
    deleteAllAnimals(allTargets);
}

// Angle in the x-z plane from the x axis: +x gives 0, +z gives 90, and a zero vector gives 0.
// Deg2Dir is the inverse and returns a flat unit vector, so height is lost on the way there and
// back.
float AIObject::Dir2Deg(const engine::Vector3& v)
{
    return std::atan2(v.z, v.x) * RAD_TO_DEG;
}

engine::Vector3 AIObject::Deg2Dir(float d)
{
    const float r = d * DEG_TO_RAD;
    return {std::cos(r), 0.0f, std::sin(r)};
}

engine::Vector3 AIObject::facing() const
{
    const AnimalBase* body = an.get();
    return body != nullptr ? body->facing() : transform().forward() * -1.0f;
}

void AIObject::Update()
{
    if (PauseState::bPaused || bDisabledAI) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Runs before the check for life, and stops just below zero instead of counting on.
    // updateLogic takes zero or less as lost interest.
    if (timeUntilInterestLost >= 0.0f) {
        timeUntilInterestLost -= dt;
    }
    if (!isAlive()) {
        return;
    }
    timeSinceLastDamage += dt;
    if (blooding == BloodingMode::DrainHP) {
        // Passing the frame time as damage drains one health point per second; bleeding and
        // burning together drain two.
        applyDamage(DamageType::Blooding, dt, nullptr);
    }
    if (burning == BurningMode::DrainHP) {
        applyDamage(DamageType::Burning, dt, nullptr);
    }
    if (timeUntilNextAttack >= 0.0f) {
        timeUntilNextAttack -= dt;
    }
    timeSinceLastEnemySearch += dt;
    const float searchInterval = myEnemy != nullptr ? SEARCH_INTERVAL_WITH_ENEMY : SEARCH_INTERVAL;
    if (timeSinceLastEnemySearch > searchInterval) {
        // The search may cast a ray for each target in range, so it runs at intervals and not
        // every frame.
        findMyEnemy();
        timeSinceLastEnemySearch = 0.0f;
    }
    // Must come before updateMovement, which uses the velocity set here in the same frame.
    updateLogic();
    updateMovement();
}

void AIObject::findMyEnemy()
{
    // A dead enemy is dropped at once, while a living one is kept if the search below finds
    // nobody.
    if (myEnemy != nullptr && !myEnemy->isAlive()) {
        myEnemy = {};
    }
    // Starts from the full range, not from the present enemy's distance, so that enemy gets no
    // preference over a nearer one.
    enemyDist = SIGHT_RANGE;
    AITargetBase* candidate = nullptr;
    const engine::Vector3 pos = transform().position();
    // A calm creature notices what is in front of its eyes: a body looks the way it faces, which
    // multForward may turn away from the forward axis; a bare brain looks along the forward axis.
    const AnimalBase* body = an.get();
    engine::Vector3 forward = body != nullptr ? body->facing() : transform().forward();
    // Flattened, so that a body tilted on a slope does not change what counts as in front.
    forward.y = 0.0f;
    forward = forward.normalized();
    for (std::size_t i = 0; i < allTargets.size(); ++i) {
        AITargetBase* t = allTargets[i];
        if (t == this || !t->isAlive() || !t->isEnabled() || !t->gameObject().activeInHierarchy() || t->team == team) {
            continue;
        }
        float range = SIGHT_RANGE;
        float mult = OTHER_NOTICE_MULT;
        if (t->bIsLocalPlayer) {
            mult = CreatureHooks::stealthMultSafe();
            // Stealth scales the distance at which the player is noticed: a factor of 0.5 halves
            // it.
            range = SIGHT_RANGE * mult;
        }
        const engine::Vector3 tp = t->transform().position();
        const float d = engine::Vector3::distance(pos, tp);
        if (mult < CALM_NOTICE_MULT && timeSinceLastDamage > CALM_AFTER) {
            engine::Vector3 to = tp - pos;
            to.y = 0.0f;
            // A negative dot product means more than 90 degrees off the facing direction. A target
            // exactly to the side gives 0 and is still considered.
            if (engine::Vector3::dot(to.normalized(), forward) < 0.0f) {
                continue;
            }
        }
        // The ray test stands last, so it is made only for a target that is in range and nearer
        // than the best so far.
        if (d < range && d < enemyDist && canSee(&t->gameObject())) {
            candidate = t;
            enemyDist = d;
        }
    }
    if (candidate != nullptr) {
        // The added 1 gives an unhurt creature the plain interest time; two hits make it three
        // times as long, up to the cap.
        const int hitsFactor = std::min(hitsTaken + 1, MAX_INTEREST_FACTOR);
        timeUntilInterestLost = engine::Random::range(INTEREST_MIN, INTEREST_MAX) * static_cast<float>(hitsFactor);
        myEnemy = engine::Ref<AITargetBase>(candidate);
    }
}

bool AIObject::canSee(engine::GameObject* other)
{
    if (other == nullptr) {
        return false;
    }
    const engine::Vector3 eye = transform().position() + engine::Vector3::up() * EYE_RAISE;
    // Both ends are raised alike, so that the ray does not run along the ground.
    const engine::Vector3 aim = other->transform().position() + engine::Vector3::up() * EYE_RAISE;
    const engine::Vector3 d = aim - eye;
    const float len = d.magnitude();
    // At the same spot there is no direction to cast in, and the other counts as seen.
    if (len <= 0.0f) {
        return true;
    }
    myRay = engine::Ray(eye, d);
    // The ray ends at the target, so things behind it do not matter. The mask must leave out the
    // target's own layer, or its collider would hide it.
    return !engine::Physics::raycast(myRay.origin, myRay.direction, len, SIGHT_MASK);
}

bool AIObject::canSeeEnemy()
{
    AITargetBase* enemy = myEnemy.get();
    return enemy != nullptr && canSee(&enemy->gameObject());
}

// Returns the distance to the first obstacle. Callers take anything below rayDist as blocked, so
// NO_HIT_DISTANCE must not be smaller than rayDist.
float AIObject::doRay(const engine::Vector3& d, float length, int& hitLayer)
{
    sharedRay = engine::Ray(transform().position() + engine::Vector3::up() * EYE_RAISE, d.normalized());
    engine::RaycastHit hit;
    if (engine::Physics::raycast(sharedRay, hit, length, monsterBlockMask)) {
        hitLayer = hit.gameObject() != nullptr ? hit.gameObject()->layer() : 0;
        return hit.distance;
    }
    hitLayer = 0;
    return NO_HIT_DISTANCE;
}

// The results stay in members and are used until the next update. The side directions dr and dl
// must be set first, as updateLogic does.
void AIObject::updateNavRaysAndCanSeeEnemy()
{
    bCanSeeEnemy = canSeeEnemy();
    distRight = doRay(dr, rayDist, layerRight);
    distFor = doRay(facing(), rayDist, layerFor);
    distLeft = doRay(dl, rayDist, layerLeft);
}

void AIObject::updateLogic()
{
    const float dt = engine::Time::deltaTime();
    if (bDisableDirections) {
        if (leader != nullptr && wander != nullptr) {
            wander->doWander_FollowLeader();
        }
        velocity = engine::Vector3::zero();
        return;
    }
    if (forcedRunAwayTime >= 0.0f) {
        forcedRunAwayTime -= dt;
    }
    // Cleared before the behaviours run, so they no longer see an enemy that has lost its
    // interest.
    if (timeUntilInterestLost <= 0.0f && myEnemy != nullptr) {
        myEnemy = {};
    }
    // All behaviours decide before any is summed. The index stays usable if one of them adds to
    // the list, where an iterator might not.
    for (std::size_t i = 0; i < desiredDirections.size(); ++i) {
        desiredDirections[i]->DoAIBehaviour();
    }
    engine::Vector3 sum;
    for (const AIDirection* d : desiredDirections) {
        sum += d->direction * d->weight;
    }
    AnimalBase* body = an.get();
    if (body != nullptr) {
        const engine::Vector3 f = facing();
        // Offsets the side rays from the facing direction; a spread of 1 would put them at 45
        // degrees.
        const engine::Vector3 right = transform().right() * SIDE_RAY_SPREAD;
        dr = (f + right).normalized();
        dl = (f - right).normalized();
        timeSinceLastNavRaysAndCanSeeEnemyUpdate += dt;
        if (timeSinceLastNavRaysAndCanSeeEnemyUpdate > RAY_UPDATE_INTERVAL) {
            timeSinceLastNavRaysAndCanSeeEnemyUpdate = 0.0f;
            updateNavRaysAndCanSeeEnemy();
        }
        engine::Vector3 avoid;
        // With the front blocked it turns to the roomier side: 1 m free on the right and 3 m on
        // the left gives dl, and a tie gives dr. With only the sides blocked it turns away from
        // the nearer obstacle.
        if (distFor < rayDist) {
            avoid = distRight < distLeft ? dl : dr;
        } else if (distLeft < rayDist || distRight < rayDist) {
            avoid = distLeft < distRight ? dr : dl;
        }
        if (avoid.sqrMagnitude() > MIN_STEER_SQR && wander != nullptr) {
            wander->wander_resetYaw();
        }
        AITargetBase* enemy = myEnemy.get();
        GameZone* zone = parentZone.get();
        if (enemy != nullptr && zone != nullptr) {
            const float water = WaterManager::getWaterLevel();
            // The enemy counts as in the water while still less than the margin above it, the
            // creature itself only once its position is below the level.
            if (enemy->transform().position().y - WATER_ENEMY_MARGIN < water || transform().position().y < water) {
                engine::Vector3 home = zone->zoneCenter - transform().position();
                home.y = 0.0f;
                // Not normalized, so the pull grows with the distance from the zone's centre and
                // can outweigh the other directions.
                sum += home * WATER_ESCAPE_PULL;
                if (state == AIState::WalkingTowardsEnemy || state == AIState::Attacking) {
                    // One draw serves both timers, so interest in the enemy and the forced flight
                    // run out together.
                    const float r = engine::Random::range(WATER_GIVE_UP_MIN, WATER_GIVE_UP_MAX);
                    timeUntilInterestLost = r;
                    forcedRunAwayTime = r;
                }
            }
        }
        const bool bChasing = state == AIState::WalkingTowardsEnemy || state == AIState::Attacking;
        // A creature that chases an enemy in sight ignores obstacles, so avoidance cannot turn it
        // off its path.
        if (!(bCanSeeEnemy && bChasing)) {
            sum += avoid * AVOID_PULL;
        }
    }
    // Only the direction of the sum counts; speed comes in below. Pulls that cancel out leave
    // nearly nothing, and the creature stops.
    sum = sum.normalized();
    if (sum.sqrMagnitude() < MIN_STEER_SQR || state == AIState::Attacking) {
        velocity = engine::Vector3::zero();
        return;
    }
    if (body != nullptr && body->bPlayer) {
        const float heading = Dir2Deg(velocity.normalized());
        // A body marked as player turns by at most PLAYER_TURN_RATE * dt degrees per frame and
        // moves at full speed meanwhile.
        const float next = engine::Mathf::moveTowardsAngle(heading, Dir2Deg(sum), PLAYER_TURN_RATE * dt);
        velocity = Deg2Dir(next) * speed;
    } else {
        // Closes the fraction dt of the gap each frame, 2 % at 0.02 s, so other creatures change
        // speed and direction gradually.
        velocity = engine::Vector3::lerp(velocity, sum * speed, dt);
    }
}

void AIObject::updateMovement()
{
    if (bIsLocalPlayer) {
        return;
    }
    if (engine::CharacterController* controller = ch.get()) {
        // Gravity is added as a plain velocity and not stored, so a fall keeps the same speed
        // instead of growing faster.
        controller->move((velocity + engine::Physics::gravity()) * engine::Time::deltaTime());
    }
}
