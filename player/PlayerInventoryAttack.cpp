// The attack press, the delayed melee ray, the look ray and what a melee hit does.
#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "items/HarvestRatios.h"
#include "items/Inventory.h"
#include "items/StorageInventory.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "terrain/GrassGeneratorForMeshWorld.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int LAYER_WATER = 4;
constexpr int LAYER_ANIMALS = 13;
constexpr int LAYER_FISH = 12;
constexpr int LAYER_BIRDS = 15;
constexpr int LAYER_HINTS = 11;
constexpr int SHOVEL_SUCCESS = 20; // in 100
constexpr int HERB_HARVEST = 25;   // in 100
constexpr std::array<float, 2> FALLBACK_STEPS{0.02f, 0.04f};
constexpr const char* HITBOX_LAYER = "Hitbox";
constexpr const char* SWING_MISS_SOUND = "SwingMiss";

int bit(int layer)
{
    return 1 << layer;
}

bool isHoldOnly(ItemType t)
{
    return t == ItemType::FishingRod || t == ItemType::Bow || t == ItemType::Torch || t == ItemType::Crossbow ||
           t == ItemType::VultureBow;
}

bool isArmsUse(ItemType t)
{
    return LookAtItemHint2D::isItemEatableOrDrinkable(t) || t == ItemType::TreeSeed ||
           t == ItemType::Mug_DrinkableWater || t == ItemType::Potato || t == ItemType::Shuriken;
}

bool hasTerrain(const engine::GameObject& go)
{
    return go.getComponent<engine::Terrain>() != nullptr || go.getComponent<engine::TerrainCollider>() != nullptr;
}

std::string grassName(int kind)
{
    static constexpr std::array<const char*, 11> NAMES{"Yellow Herb", "Blue Herb",   "White Herb", "Pink Herb",
                                                       "Red Herb",    "Yellow Herb", "Sky Herb",   "Rainbow Herb",
                                                       "Purple Herb", "Grass",       "Pink Herb"};
    if (kind >= 0 && kind < static_cast<int>(NAMES.size())) {
        return NAMES[static_cast<std::size_t>(kind)];
    }
    return "grass" + std::to_string(kind);
}

} // namespace

void PlayerInventory::cancelAttackRayInvoke()
{
    if (PlayerInventory* hub = singleton.get()) {
        hub->cancelInvoke(ATTACK_RAY_CALL);
    }
}

int PlayerInventory::rayMask(RayMode m)
{
    int mask = bit(0) | bit(8) | bit(10) | bit(LAYER_BIRDS) | bit(18) | bit(19) | bit(21);
    const int hitbox = engine::LayerMask::nameToLayer(HITBOX_LAYER);
    if (hitbox >= 0) {
        mask |= bit(hitbox);
    }
    switch (m) {
    case RayMode::Attack:
    case RayMode::AttackOrShovel:
        return mask | bit(LAYER_FISH) | bit(LAYER_ANIMALS);
    case RayMode::Use:
        return mask;
    case RayMode::LookForHint:
        return mask | bit(LAYER_HINTS) | bit(LAYER_FISH) | bit(LAYER_ANIMALS);
    case RayMode::LookForHint_Plant:
        return mask | bit(LAYER_HINTS) | bit(LAYER_ANIMALS);
    case RayMode::LookForHint_Mug:
        return mask | bit(LAYER_WATER) | bit(LAYER_ANIMALS);
    case RayMode::Attack_Water:
        return mask | bit(LAYER_WATER);
    }
    return mask;
}

bool PlayerInventory::isJustRayObstacle(const engine::Collider* c, RayMode m)
{
    if (c == nullptr) {
        return true;
    }
    const engine::GameObject& go = c->gameObject();
    const FirstPersonArms* arms = FirstPersonArms::singleton.get();
    const bool bInHands = arms != nullptr && arms->isAttachedToHands(go);
    if (m == RayMode::AttackOrShovel || m == RayMode::LookForHint_Plant) {
        return bInHands;
    }
    if (m == RayMode::Use && PlayerHooks::isRockOrTree != nullptr && PlayerHooks::isRockOrTree(go)) {
        return true;
    }
    return hasTerrain(go) || bInHands;
}

bool PlayerInventory::DoCenterScreenRay(engine::RaycastHit& h, RayMode m)
{
    const int mask = rayMask(m);
    const float reach = Hotbar::getActiveItem() == ItemType::Spear ? SPEAR_RAY_LENGTH : LOOK_RAY_LENGTH;
    const engine::Camera* camera = engine::Camera::main();
    h = {};
    if (camera == nullptr) {
        return false;
    }
    constexpr float CENTRE = 0.5f;
    lastScreenRay = camera->viewportPointToRay({CENTRE, CENTRE, CENTRE});
    engine::RaycastHit hit;
    if (engine::Physics::raycast(lastScreenRay, hit, reach, mask, engine::QueryTriggerInteraction::Collide)) {
        firstH = hit;
        if (!isJustRayObstacle(hit.collider, m)) {
            h = hit;
            return true;
        }
    }
    for (float s : FALLBACK_STEPS) {
        for (float dx : {-s, 0.0f, s}) {
            for (float dy : {-s, 0.0f, s}) {
                lastScreenRay = camera->viewportPointToRay({CENTRE + dx, CENTRE + dy, CENTRE});
                if (engine::Physics::sphereCast(lastScreenRay.origin, FALLBACK_SPHERE_RADIUS, lastScreenRay.direction,
                                                hit, reach, mask, engine::QueryTriggerInteraction::Collide) &&
                    !isJustRayObstacle(hit.collider, m)) {
                    h = hit;
                    return true;
                }
            }
        }
    }
    return false;
}

void PlayerInventory::onAttackKey(float holdTime, bool bPreferPlant)
{
    logKey("onAttackKey", holdTime);
    lastAttackFrac = std::clamp(holdTime, 0.0f, 1.0f);
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    if (timeUntilNextAttack > 0.0f || arms == nullptr || !arms->isAttackAnimDone()) {
        return;
    }
    Hotbar* bar = Hotbar::singleton.get();
    const Item* held = bar != nullptr ? bar->activeItem.get() : nullptr;
    const ItemType t = held != nullptr ? held->itemType : ItemType::None;
    const ItemCarryMode c = held != nullptr ? held->carryMode : ItemCarryMode::HoldInHand;
    if (t == ItemType::Torch || t == ItemType::Flashlight) {
        // The light in the hands toggles itself; the arms hold no light yet.
        return;
    }
    if (t == ItemType::Binoculars) {
        FirstPersonController::toggleBinoculars();
        return;
    }
    if (c != ItemCarryMode::PegConnect && c != ItemCarryMode::PlankPlace) {
        arms->doAttack(bPreferPlant);
        timeUntilNextAttack = t == ItemType::Hammer ? HAMMER_COOLDOWN : ATTACK_COOLDOWN;
    }
    if (bar != nullptr && bar->activeItem != nullptr) {
        // Placing held objects and building with the hammer are not melee swings.
        if (c != ItemCarryMode::HoldInHand || t == ItemType::Hammer) {
            return;
        }
    }
    if (isHoldOnly(t) || isArmsUse(t)) {
        return;
    }
    savedItemTypeForSound = t;
    invoke(SWING_SOUND_CALL, SWING_SOUND_DELAY, [] { FirstPersonController::playSound2DSafe(SWING_MISS_SOUND); });
    invoke(ATTACK_RAY_CALL, t == ItemType::Shovel ? SHOVEL_RAY_DELAY : MELEE_RAY_DELAY, [this] { doAttackRay(); });
}

void PlayerInventory::doAttackRay()
{
    const Hotbar* bar = Hotbar::singleton.get();
    if (bar == nullptr) {
        return;
    }
    PlayerStealthMeter::onShoot();
    const ItemType i = bar->activeItem != nullptr ? bar->activeItem->itemType : ItemType::None;
    firstH = {};
    RayMode mode = RayMode::Attack;
    if (i == ItemType::Shovel) {
        mode = RayMode::AttackOrShovel;
    } else if (i == ItemType::EmptyMug) {
        mode = RayMode::Attack_Water;
    }
    engine::RaycastHit h;
    if (DoCenterScreenRay(h, mode)) {
        const bool bHolding = bar->activeItem != nullptr && bar->activeItemObject.get() != nullptr;
        doAttack(h, h.gameObject(), bHolding ? i : ItemType::None);
        return;
    }
    if (firstH.collider == nullptr) {
        return;
    }
    int kind = -1;
    GrassGeneratorForMeshWorld* grass = GrassGeneratorForMeshWorld::Singleton.get();
    if (grass != nullptr && grass->cutNearestGrass(firstH.point, kind)) {
        const std::string name = grassName(kind);
        if (engine::Random::range(0, 100) < HERB_HARVEST) {
            Notifications::AddNotification("You have successfully harvested the " + name + ".",
                                           Notifications::COLOR_GREEN, engine::FontStyle::Bold);
        } else {
            Notifications::AddNotification("You have cut the " + name + ", but failed to harvest it. Try again.",
                                           Notifications::COLOR_YELLOW, engine::FontStyle::Normal);
        }
    }
}

void PlayerInventory::doAttack(const engine::RaycastHit& h, engine::GameObject* go, ItemType t)
{
    if (go == nullptr) {
        return;
    }
    Inventory* main = mainInventory.get();
    if (t == ItemType::Shovel && hasTerrain(*go)) {
        engine::Log::info("Shovel hit terrain!");
        if (engine::Random::range(0, 100) >= SHOVEL_SUCCESS) {
            Notifications::AddNotification("You have mined nothing, try again.", Notifications::COLOR_GREEN,
                                           engine::FontStyle::Normal);
            return;
        }
        const bool bSand = PlayerHooks::isSandOnTerrainPoint != nullptr && PlayerHooks::isSandOnTerrainPoint(h.point);
        Notifications::AddNotification(bSand ? "You have mined lump of sand." : "You have mined lump of ground.",
                                       Notifications::COLOR_GREEN, engine::FontStyle::Normal);
        if (main != nullptr) {
            main->addItemToInventory(bSand ? ItemType::Sand : ItemType::Ground, 1, true, true, AutoEquipMode::DontEquip,
                                     true);
        }
        return;
    }
    if (PlayerHooks::onAttackWorldObject != nullptr && PlayerHooks::onAttackWorldObject(h, *go, t)) {
        return;
    }
    const int layer = go->layer();
    if (layer == LAYER_WATER) {
        if (t != ItemType::EmptyMug) {
            return;
        }
        engine::Log::info("Filling empty mug!");
        if (Hotbar* bar = Hotbar::singleton.get()) {
            bar->useHandItemCharge();
        }
        if (main != nullptr) {
            main->addItemToInventory(ItemType::Mug_SaltWater, 1, true, true, AutoEquipMode::ForceEquip, false);
        }
        PlayerHooks::raiseEvent("OnMugFilledWithWater");
        return;
    }
    if (layer == LAYER_ANIMALS && h.collider != nullptr) {
        AIObject* a = h.collider->gameObject().getComponentInParent<AIObject>();
        if (a == nullptr) {
            return;
        }
        const FirstPersonController* player = FirstPersonController::instance.get();
        a->applyDamage(DamageType::Melee, static_cast<float>(HarvestRatios::getDamage(t)),
                       player != nullptr ? player->myAIObject.get() : nullptr);
    }
}
