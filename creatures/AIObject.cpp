#include "creatures/AIObject.h"

#include "common/Notifications.h"
#include "common/Stats.h"
#include "creatures/AIPlayerController.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "creatures/GameZone.h"
#include "creatures/HealthBar3DCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/Reflect.h"
#include "items/HarvestRatios.h"

#include <algorithm>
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
    if (bIsLocalPlayer) {
        localPlayer = engine::Ref<AIObject>(this);
    }
}

void AIObject::Start()
{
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
        bar->setFrac(health / body->startHealth);
    }
}

void AIObject::setHealth(int h)
{
    health = static_cast<float>(h);
    blooding = BloodingMode::None;
}

void AIObject::startBurning()
{
    burning =
        engine::Random::range(0, 100) <= BURN_DRAIN_MAX_DRAW ? BurningMode::DrainHP : BurningMode::DrainHPAndRunAway;
}

void AIObject::randomlyStartBloodingIfNeeded()
{
    if (blooding != BloodingMode::None || health >= BLEED_HEALTH_BELOW) {
        return;
    }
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
    if (an == nullptr) {
        an = engine::Ref<AnimalBase>(gameObject().getComponent<AnimalBase>());
    }
    AnimalBase* body = an.get();
    if (body == nullptr) {
        return;
    }
    const engine::Vector3 p = transform().position();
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
    if (inflictor != nullptr && inflictor != this) {
        allocHealthBar3DIfNeeded();
    }
    if (isAlive()) {
        timeSinceLastDamage = 0.0f;
        health -= damage;
        if (an != nullptr) {
            refreshHealthBar();
        }
        if (!bIsLocalPlayer) {
            randomlyStartBloodingIfNeeded();
        } else if (myPlayer != nullptr) {
            const AnimalBase* attacker = inflictor != nullptr ? inflictor->an.get() : nullptr;
            if (attacker != nullptr && attacker->animalType == AnimalType::Spider) {
                myPlayer->poisonPlayer(SPIDER_POISON_TIME);
            }
            myPlayer->onDamageTaken(dmgType, health, damage, inflictor);
        }
        ++hitsTaken;
        if (health <= 0.0f) {
            onDeath(dmgType, inflictor);
        }
        return;
    }
    if (inflictor != nullptr && inflictor->bIsLocalPlayer && dmgType == DamageType::Melee && !bIsLocalPlayer) {
        harvest(*inflictor);
    }
}

void AIObject::harvest(AITargetBase& inflictor)
{
    const ItemType activeItem = CreatureHooks::activeItemSafe();
    const int ratio = HarvestRatios::getHarvestRatioForItem_Animal(activeItem);
    if (!bShownedHintAboutHarvestingTool && ratio <= HarvestRatios::SMALL_DEFAULT_HARVEST_RATIO_ANIMAL) {
        bShownedHintAboutHarvestingTool = true;
        Notifications::AddNotification(HINT_KNIFE, Notifications::COLOR_WHITE, engine::FontStyle::Italic);
    }
    if (engine::Random::range(0, 100) >= ratio) {
        return;
    }
    const engine::Transform& from = inflictor.transform();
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
        if (controller != nullptr) {
            capsule->setRadius(controller->radius());
            capsule->setHeight(controller->height());
            capsule->setCenter(controller->center());
        }
    } else if (capsule != nullptr) {
        capsule->setEnabled(false);
    }
    if (bodyRemoveTime >= 0.0f) {
        engine::Object::destroy(&gameObject(), bodyRemoveTime);
    }
}

bool AIObject::isAnyEnemyAIWithinRange(const engine::Vector3& p, float d)
{
    return isAnyAIWithinRangeExceptTeam(AIObjectType::TeamPlayer, p, d);
}

void AIObject::deleteAllAnimals(std::vector<AITargetBase*>& list)
{
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) {
            continue; // a destroy removed more than one entry
        }
        AITargetBase* t = list[i];
        if (t == nullptr || t->bIsLocalPlayer) {
            continue;
        }
        t->gameObject().setActive(false);
        t->setEnabled(false);
        engine::Object::destroy(&t->gameObject());
        std::erase(list, t);
    }
}

void AIObject::deleteAllAnimals()
{
    deleteAllAnimals(allTargets);
}
