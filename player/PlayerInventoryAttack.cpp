// The attack press, the delayed melee ray, the look ray and what a melee hit does.
#include "common/Notifications.h"
#include "common/Stats.h"
#include "creatures/AIObject.h"
#include "creatures/BirdFlock.h"
#include "creatures/CreatureHooks.h"
#include "creatures/FishManager.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
#include "player/PlacingHooks.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"
#include "terrain/GrassGeneratorForMeshWorld.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Fixed layer indices that must match the layers the scene's objects carry. Hitbox and Monster are
// looked up by name instead.
constexpr int LAYER_WATER = 4;
constexpr int LAYER_ANIMALS = 13;
constexpr int LAYER_FISH = 12;
constexpr int LAYER_BIRDS = 15;
constexpr int LAYER_HINTS = 11;
// Compared with a roll from 0 up to 100: rolls 0 to 19 succeed.
constexpr int SHOVEL_SUCCESS = 20; // in 100
constexpr int HERB_HARVEST = 25;   // in 100
// Offsets from the screen centre in viewport units, where the whole screen is 1 wide and 1 high.
// 0.02 is therefore two hundredths of the screen at any resolution.
constexpr std::array<float, 2> FALLBACK_STEPS{0.02f, 0.04f};
constexpr const char* HITBOX_LAYER = "Hitbox";
constexpr const char* MONSTER_LAYER = "Monster";
constexpr float KNOCK_BACK = 10.0f;
// Failed harvest rolls a dead bird must take before a successful one yields a wing; see
// attackBird.
constexpr int BIRD_WING_HITS = 5;
constexpr float BIRD_LOOT_LIFT = 0.25f; // [Units: m]

int bit(int layer)
{
    // Turns a layer index into a mask bit: layer 4 gives 16. A negative index would be undefined
    // behaviour, so callers must rule it out first.
    return 1 << layer;
}

bool isHoldOnly(ItemType t)
{
    // For these kinds the press ends with the arms' own attack: onAttackKey schedules neither
    // swing sound nor melee ray. isArmsUse has the same effect for consumables, planting and
    // shuriken.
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
    // Either component is enough, so terrain is recognised by its surface or by its collider.
    return go.getComponent<engine::Terrain>() != nullptr || go.getComponent<engine::TerrainCollider>() != nullptr;
}

std::string grassName(int kind)
{
    // Indexed by the kind that cutNearestGrass reports. Two names occur twice: kinds 0 and 5 are
    // both Yellow Herb, 3 and 10 both Pink Herb. Kind 11 is past the end and becomes "grass11".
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
        // Only the ray is cancelled. The swing sound is scheduled under its own name and still
        // plays.
        hub->cancelInvoke(ATTACK_RAY_CALL);
    }
}

int PlayerInventory::rayMask(RayMode m)
{
    int mask = bit(0) | bit(8) | bit(10) | bit(LAYER_BIRDS) | bit(18) | bit(19) | bit(21);
    const int hitbox = engine::LayerMask::nameToLayer(HITBOX_LAYER);
    // A name without a layer gives a negative index, which must not reach the shift in bit.
    if (hitbox >= 0) {
        mask |= bit(hitbox);
    }
    switch (m) {
    case RayMode::Attack:
    case RayMode::AttackOrShovel:
        return mask | bit(LAYER_FISH) | bit(LAYER_ANIMALS);
    case RayMode::Use:
        // Neither fish nor animals are in this mask, so a use ray passes through them to whatever
        // lies behind.
        return mask;
    case RayMode::LookForHint:
        return mask | bit(LAYER_HINTS) | bit(LAYER_FISH) | bit(LAYER_ANIMALS);
    case RayMode::LookForHint_Plant:
        return mask | bit(LAYER_HINTS) | bit(LAYER_ANIMALS);
    case RayMode::LookForHint_Mug:
        return mask | bit(LAYER_WATER) | bit(LAYER_ANIMALS);
    case RayMode::Attack_Water:
        // Water is seen, while fish and animals are not, so they cannot come between an empty mug
        // and the water.
        return mask | bit(LAYER_WATER);
    }
    return mask;
}

// True means the hit is unusable, although it did stop the ray. DoCenterScreenRay then goes on
// searching around the centre.
bool PlayerInventory::isJustRayObstacle(const engine::Collider* c, RayMode m)
{
    // Rejecting a null collider here guarantees that every hit DoCenterScreenRay accepts has one.
    if (c == nullptr) {
        return true;
    }
    const engine::GameObject& go = c->gameObject();
    const FirstPersonArms* arms = FirstPersonArms::singleton.get();
    const bool bInHands = arms != nullptr && arms->isAttachedToHands(go);
    // Digging and planting need the ground itself as a target, so here only what the player holds
    // is rejected.
    if (m == RayMode::AttackOrShovel || m == RayMode::LookForHint_Plant) {
        return bInHands;
    }
    // Lets the use ray look past a rock or tree for something usable close to the crosshair.
    if (m == RayMode::Use && PlayerHooks::isRockOrTree != nullptr && PlayerHooks::isRockOrTree(go)) {
        return true;
    }
    // Terrain being rejected here is what sends an ordinary swing at the ground into the
    // grass-cutting half of doAttackRay.
    return hasTerrain(go) || bInHands;
}

// Casts one thin ray through the centre first, then thicker sphere casts slightly off centre, so
// small targets need no exact aim. Besides h it leaves two results that other methods read: firstH
// and lastScreenRay.
bool PlayerInventory::DoCenterScreenRay(engine::RaycastHit& h, RayMode m)
{
    const int mask = rayMask(m);
    const float reach = Hotbar::getActiveItem() == ItemType::Spear ? SPEAR_RAY_LENGTH : LOOK_RAY_LENGTH;
    const engine::Camera* camera = engine::Camera::main();
    // Cleared before the first return, so a failed call never leaves an older hit in h.
    h = {};
    if (camera == nullptr) {
        return false;
    }
    constexpr float CENTRE = 0.5f;
    lastScreenRay = camera->viewportPointToRay({CENTRE, CENTRE, CENTRE});
    engine::RaycastHit hit;
    if (engine::Physics::raycast(lastScreenRay, hit, reach, mask, engine::QueryTriggerInteraction::Collide)) {
        // Stored before the obstacle test, so doAttackRay can still use a rejected hit such as
        // terrain. A ray that hits nothing leaves the older value, so a caller that needs a fresh
        // one must clear it first.
        firstH = hit;
        if (!isJustRayObstacle(hit.collider, m)) {
            h = hit;
            return true;
        }
    }
    // Each step tries a 3 by 3 pattern, so there are at most 18 casts. The first is at 0.48, 0.48
    // and the centre is tried again as a sphere. The first usable hit wins, not the nearest, which
    // is why the tighter pattern comes first.
    for (float s : FALLBACK_STEPS) {
        for (float dx : {-s, 0.0f, s}) {
            for (float dy : {-s, 0.0f, s}) {
                // Overwritten on each try, so on success it is the ray that produced h. The bird
                // and fish knock-back and the blood decal take their direction from it.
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
    // Stored before the checks below, so a refused press updates it too.
    lastAttackFrac = std::clamp(holdTime, 0.0f, 1.0f);
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    // Presses during the cooldown or a running swing are dropped. The melee ray is due after at
    // most 0.5 s and the cooldown lasts 1 s, so swings do not pile up.
    if (timeUntilNextAttack > 0.0f || arms == nullptr || !arms->isAttackAnimDone()) {
        return;
    }
    Hotbar* bar = Hotbar::singleton.get();
    const Item* held = bar != nullptr ? bar->activeItem.get() : nullptr;
    // Kind and carry mode are copied out because placing can clear the active item. Empty hands
    // count as None and HoldInHand, which leads bare fists to the melee ray below.
    const ItemType t = held != nullptr ? held->itemType : ItemType::None;
    const ItemCarryMode c = held != nullptr ? held->carryMode : ItemCarryMode::HoldInHand;
    // Torch, flashlight and binoculars return before the cooldown is set, so they can be toggled
    // again at once.
    if (t == ItemType::Torch || t == ItemType::Flashlight) {
        if (engine::GameObject* visual = arms->inHands.get();
            visual != nullptr && PlayerHooks::toggleTorchInHands != nullptr) {
            PlayerHooks::toggleTorchInHands(*visual);
        }
        return;
    }
    if (t == ItemType::Binoculars) {
        FirstPersonController::toggleBinoculars();
        return;
    }
    // Connecting pegs and placing planks play no arm swing and start no cooldown.
    if (c != ItemCarryMode::PegConnect && c != ItemCarryMode::PlankPlace) {
        arms->doAttack(bPreferPlant);
        timeUntilNextAttack = t == ItemType::Hammer ? HAMMER_COOLDOWN : ATTACK_COOLDOWN;
    }
    if (bar != nullptr && bar->activeItem != nullptr) {
        // An item in a placing mode ends here whether or not it could be placed, so it never
        // strikes as a weapon.
        if (c != ItemCarryMode::HoldInHand) {
            commitPlacing(*bar, c);
            return;
        }
        if (t == ItemType::Hammer) {
            if (PlayerHooks::hammerBuild != nullptr) {
                PlayerHooks::hammerBuild();
            }
            return;
        }
    }
    if (isHoldOnly(t) || isArmsUse(t)) {
        return;
    }
    savedItemTypeForSound = t;
    // The sound keeps the kind held at the press, while doAttackRay looks up the active item when
    // it fires. Both calls have a name, so either can be cancelled by it.
    invoke(SWING_SOUND_CALL, SWING_SOUND_DELAY, [t] { FirstPersonController::playMeleeMissSafe(t); });
    invoke(ATTACK_RAY_CALL, t == ItemType::Shovel ? SHOVEL_RAY_DELAY : MELEE_RAY_DELAY, [this] { doAttackRay(); });
}

void PlayerInventory::commitPlacing(Hotbar& bar, ItemCarryMode c)
{
    // Read once, before placing changes anything. Connecting pegs does not ask for it, and the
    // wall case demands exactly AcceptablePlace.
    const bool bOk = Hotbar::isAcceptable(Hotbar::placingState);
    switch (c) {
    case ItemCarryMode::SmartObjectPlace:
        if (bOk) {
            placeSmartObject();
        }
        return;
    case ItemCarryMode::PegPlace:
        if (bOk) {
            Stats::onPegPlaced();
            placeSmartObject();
            // Has to follow placeSmartObject, which clears the active slot when the last unit is
            // gone.
            bar.reactivateLastActiveSlot();
        }
        return;
    case ItemCarryMode::PegConnect:
        bar.handlePegConnectAction();
        return;
    case ItemCarryMode::PlankPlace:
        if (bOk) {
            const FirstPersonArms* arms = FirstPersonArms::singleton.get();
            // The plank is joined to the ropes while it is still the object in the hands, because
            // placeSmartObject then hands it to the world. With a rope missing it is placed
            // without the join.
            engine::GameObject* plank = arms != nullptr ? arms->inHands.get() : nullptr;
            engine::GameObject* left = Hotbar::leftRope.get();
            engine::GameObject* right = Hotbar::rightRope.get();
            if (plank != nullptr && left != nullptr && right != nullptr) {
                PlacingHooks::addPlankSafe(*plank, *left, *right);
            }
            placeSmartObject();
            bar.reactivateLastActiveSlot();
        }
        return;
    case ItemCarryMode::PlaceOnWall:
        if (Hotbar::placingState == PlacingItemState::AcceptablePlace) {
            placeSmartObject();
            bar.reactivateLastActiveSlot();
        }
        return;
    case ItemCarryMode::HoldInHand:
        return;
    }
}

void PlayerInventory::placeSmartObject()
{
    Hotbar* bar = Hotbar::singleton.get();
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    if (bar == nullptr || bar->activeItem == nullptr || arms == nullptr) {
        return;
    }
    // A shared pointer of its own: consuming the last unit or clearing the bar may drop the other
    // owners, and the id is still needed afterwards.
    const ItemPtr held = bar->activeItem;
    // The held id, so a second database item of the same type is never the one used.
    if (Inventory* main = mainInventory.get()) {
        main->consumeItem(held->itemID, 1);
    }
    engine::GameObject* placed = arms->placeInHandsObjectOnGround();
    // Counted after the unit was consumed. A stack of 3 gives 2 and the item stays in hand; a
    // stack of 1 gives 0 and the bar and arms are emptied below.
    const int n = getItemCount(held->itemID);
    if (placed != nullptr) {
        PlacingHooks::callOnPlayerBuildSafe(*placed);
    }
    if (n == 0) {
        bar->clearCurrentItem();
        bar->clearActiveItem();
        arms->clearArms();
    }
}

void PlayerInventory::doAttackRay()
{
    const Hotbar* bar = Hotbar::singleton.get();
    if (bar == nullptr) {
        return;
    }
    // Counts as an attack even if the swing hits nothing, so getStealthMult goes back to 6 with
    // the default values.
    PlayerStealthMeter::onShoot();
    const ItemType i = bar->activeItem != nullptr ? bar->activeItem->itemType : ItemType::None;
    // Cleared so that the miss branch below sees only what this swing met, not an older look ray's
    // hit.
    firstH = {};
    RayMode mode = RayMode::Attack;
    if (i == ItemType::Shovel) {
        mode = RayMode::AttackOrShovel;
    } else if (i == ItemType::EmptyMug) {
        mode = RayMode::Attack_Water;
    }
    engine::RaycastHit h;
    if (DoCenterScreenRay(h, mode)) {
        // An active item without its object in the hands strikes as bare hands. The hit sound is
        // still chosen by the item's kind.
        const bool bHolding = bar->activeItem != nullptr && bar->activeItemObject.get() != nullptr;
        // A Ref taken before the attack can tell afterwards whether the collider still exists; the
        // raw pointer in h cannot.
        const engine::Ref<engine::Collider> hitCollider(h.collider);
        doAttack(h, h.gameObject(), bHolding ? i : ItemType::None);
        // The hit may have destroyed the target (a fish caught by hand).
        if (hitCollider.get() != nullptr && PlayerHooks::handleHit != nullptr) {
            playPlayerSound_Hit(PlayerHooks::handleHit(i, lastScreenRay, h));
        }
        return;
    }
    // Nothing at all was in reach of the centre ray. Past this point firstH is something
    // isJustRayObstacle rejected, often terrain.
    if (firstH.collider == nullptr) {
        return;
    }
    int kind = -1;
    GrassGeneratorForMeshWorld* grass = GrassGeneratorForMeshWorld::Singleton.get();
    // Grass is searched for around the point the ray met and is not itself hit by the ray. kind is
    // filled in by the call.
    if (grass != nullptr && grass->cutNearestGrass(firstH.point, kind)) {
        const std::string name = grassName(kind);
        // The grass is cut either way; rolls 0 to 24 also harvest it, and only those count in the
        // stats.
        if (engine::Random::range(0, 100) < HERB_HARVEST) {
            Stats::onGrassCut();
            Notifications::AddNotification("You have successfully harvested the " + name + ".",
                                           Notifications::COLOR_GREEN, engine::FontStyle::Bold);
        } else {
            Notifications::AddNotification("You have cut the " + name + ", but failed to harvest it. Try again.",
                                           Notifications::COLOR_YELLOW, engine::FontStyle::Normal);
        }
    }
    if (PlayerHooks::handleHit != nullptr) {
        // firstH is passed because h is empty after a failed look ray.
        playPlayerSound_Hit(PlayerHooks::handleHit(i, lastScreenRay, firstH));
        if (hasTerrain(firstH.collider->gameObject())) {
            FirstPersonController::playSound2DHitGroundSafe();
        }
    }
}

// The order of the tests sets the priority: shovel on terrain, then hit boxes, then the
// world-object hook, and only then the water and creature layers.
void PlayerInventory::doAttack(const engine::RaycastHit& h, engine::GameObject* go, ItemType t)
{
    if (go == nullptr) {
        return;
    }
    Inventory* main = mainInventory.get();
    if (t == ItemType::Shovel && hasTerrain(*go)) {
        engine::Log::info("Shovel hit terrain!");
        // A roll of 20 or more ends the dig with nothing. The swing does not go on to the other
        // targets, which holds for a successful dig as well.
        if (engine::Random::range(0, 100) >= SHOVEL_SUCCESS) {
            Notifications::AddNotification("You have mined nothing, try again.", Notifications::COLOR_GREEN,
                                           engine::FontStyle::Normal);
            return;
        }
        // Without the sand hook every successful dig yields ground.
        const bool bSand = PlayerHooks::isSandOnTerrainPoint != nullptr && PlayerHooks::isSandOnTerrainPoint(h.point);
        Notifications::AddNotification(bSand ? "You have mined lump of sand." : "You have mined lump of ground.",
                                       Notifications::COLOR_GREEN, engine::FontStyle::Normal);
        if (main != nullptr) {
            main->addItemToInventory(bSand ? ItemType::Sand : ItemType::Ground, 1, true, true, AutoEquipMode::DontEquip,
                                     true);
        }
        return;
    }
    const int layer = go->layer();
    // Tested before the hook, so onAttackWorldObject is not asked about hits on humanoids.
    if (layer == engine::LayerMask::nameToLayer(HITBOX_LAYER)) {
        doAttackOnHitbox(h, go, t);
        return;
    }
    // A true result means the hook has dealt with the hit, and the layer cases below are skipped.
    if (PlayerHooks::onAttackWorldObject != nullptr && PlayerHooks::onAttackWorldObject(h, *go, t)) {
        return;
    }
    if (layer == LAYER_WATER) {
        if (t != ItemType::EmptyMug) {
            return;
        }
        engine::Log::info("Filling empty mug!");
        if (Hotbar* bar = Hotbar::singleton.get()) {
            // The empty mug is charged before the full one is added. The full mug is
            // force-equipped, so in the other order the charge could fall on it.
            bar->useHandItemCharge();
        }
        if (main != nullptr) {
            main->addItemToInventory(ItemType::Mug_SaltWater, 1, true, true, AutoEquipMode::ForceEquip, false);
        }
        PlayerHooks::raiseEvent("OnMugFilledWithWater");
        return;
    }
    // attackAnimal and attackBird use the collider without testing it themselves.
    if (h.collider == nullptr) {
        return;
    }
    if (layer == LAYER_ANIMALS) {
        attackAnimal(h, t);
    } else if (layer == LAYER_BIRDS) {
        attackBird(h, t);
    } else if (layer == LAYER_FISH) {
        attackFish(h, *go, t);
    }
}

void PlayerInventory::attackAnimal(const engine::RaycastHit& h, ItemType t)
{
    // Stays red when no creature is found on the collider or its ancestors.
    BloodType b = BloodType::Red;
    if (AIObject* a = getAIObject_r(&h.collider->gameObject().transform())) {
        const FirstPersonController* player = FirstPersonController::instance.get();
        a->applyDamage(DamageType::Melee, static_cast<float>(determineAttackDamage(a->gameObject(), t)),
                       player != nullptr ? player->myAIObject.get() : nullptr);
        b = a->getBloodType();
        // Asked after the damage is applied, so the blow that kills gets the kill sound.
        if (a->isAlive()) {
            FirstPersonController::playSound2DHitFleshSafe();
        } else {
            FirstPersonController::playSound2DKillFleshSafe();
        }
    }
    // Here blood depends on the layer of the struck collider, not on whether a creature was found.
    if (h.collider != nullptr && h.collider->gameObject().layer() == engine::LayerMask::nameToLayer(MONSTER_LAYER)) {
        bleed(h, b);
    }
}

void PlayerInventory::attackBird(const engine::RaycastHit& h, ItemType t)
{
    FlockBird* bird = getBird_r(&h.collider->gameObject().transform());
    if (bird == nullptr) {
        return;
    }
    FirstPersonController::playSound2DHitFleshSafe();
    const std::string name = bird->gameObject().name();
    // The first hit kills the bird and knocks it along the look ray; hits on the dead body are
    // attempts to harvest it.
    if (bird->isAlive()) {
        engine::Log::info("doAttackRay: hit ALIVE biird " + name);
        bird->KillBirdWithForce(lastScreenRay.direction * KNOCK_BACK);
        FirstPersonController::onPlayerKilledBird(bird);
    } else {
        engine::Log::info("doAttackRay: hit DEAD biird " + name);
        const int k = bird->harvestHitsTaken;
        // The chance in 100 depends on the item used, so a better tool needs fewer hits.
        const bool bHarvest = engine::Random::range(0, 100) < HarvestRatios::getHarvestRatioForItem_Animal(t);
        const engine::Vector3 lootAt = bird->transform().position() + engine::Vector3::up() * BIRD_LOOT_LIFT;
        // Only failed rolls raise the counter. A success with k at 0 to 4 drops a feather and
        // leaves k alone; after five failures k is 5 and the next success drops the wing. The bird
        // is then removed, so this path returns before bleeding.
        if (k >= BIRD_WING_HITS && bHarvest) {
            spawnItem(ItemType::BirdWing, lootAt);
            BirdFlockController::safeUnspawnBird(bird);
            return;
        }
        if (k < BIRD_WING_HITS && bHarvest) {
            spawnItem(ItemType::Feather, lootAt);
        } else {
            ++bird->harvestHitsTaken;
        }
    }
    bleed(h, BloodType::Red);
}

void PlayerInventory::attackFish(const engine::RaycastHit& h, engine::GameObject& go, ItemType t)
{
    FishAI* fish = go.getComponentInParent<FishAI>();
    if (fish == nullptr) {
        return;
    }
    engine::Log::info("doAttackRay: hit fish " + go.name());
    // Any item kills the fish and pushes it away, leaving the body in the water. Bare hands catch
    // it instead: one fish goes into the inventory and the object is destroyed.
    if (t != ItemType::None) {
        FirstPersonController::playSound2DHitFleshSafe();
        fish->KillFishWithForce(lastScreenRay.direction * KNOCK_BACK);
    } else {
        if (Inventory* main = mainInventory.get()) {
            main->addItemToInventory(ItemType::Fish, 1, true, true, AutoEquipMode::ForceEquip, true);
        }
        engine::Object::destroy(&fish->gameObject());
        Stats::onFishCaughtByHand();
        FirstPersonController::playSound2DHitFleshSafe();
    }
    bleed(h, BloodType::Red);
}

void PlayerInventory::doAttackOnHitbox(const engine::RaycastHit& h, engine::GameObject* go, ItemType t)
{
    // The hit box sits on a body part, so the brain is searched for upwards from there.
    SurThirdPersonAI_Base* brain = go != nullptr ? go->getComponentInParent<SurThirdPersonAI_Base>() : nullptr;
    if (brain == nullptr) {
        return;
    }
    // The brain gets the struck part itself and works out the effect; determineAttackDamage is not
    // used on this path.
    brain->onAttackHitbox(h, go, t, FirstPersonController::instance.get());
    FirstPersonController::playSound2DHitFleshSafe();
    bleed(h, brain->getBloodType());
}

// The two effects are independent and either hook may be unset. The second reads lastScreenRay, so
// this must run before another look ray is cast.
void PlayerInventory::bleed(const engine::RaycastHit& h, BloodType b) const
{
    if (PlayerHooks::bloodSplat != nullptr) {
        PlayerHooks::bloodSplat(h, b);
    }
    if (CreatureHooks::doBloodEffect) {
        CreatureHooks::doBloodEffect(lastScreenRay, h, b);
    }
}

// Starts at tr itself and climbs to the root, so the nearest creature wins; a null tr gives null.
// getBird_r works the same way.
AIObject* PlayerInventory::getAIObject_r(engine::Transform* tr)
{
    for (; tr != nullptr; tr = tr->parent()) {
        if (auto* a = tr->gameObject().getComponent<AIObject>()) {
            return a;
        }
    }
    return nullptr;
}

FlockBird* PlayerInventory::getBird_r(engine::Transform* tr)
{
    for (; tr != nullptr; tr = tr->parent()) {
        if (auto* b = tr->gameObject().getComponent<FlockBird>()) {
            return b;
        }
    }
    return nullptr;
}

// The target does not influence the result: damage depends on the item kind alone.
int PlayerInventory::determineAttackDamage(const engine::GameObject& go, ItemType t)
{
    (void)go;
    return HarvestRatios::getDamage(t);
}

// The cases name each kind and there is no default, so a new PhysicsMatter stays silent until it
// is added here.
void PlayerInventory::playPlayerSound_Hit(PhysicsMatter m)
{
    switch (m) {
    case PhysicsMatter::Default:
        playPlayerSound_HitGround();
        break;
    case PhysicsMatter::Glass:
        playPlayerSound_HitGlass();
        break;
    case PhysicsMatter::Metal:
        playPlayerSound_HitMetal();
        break;
    case PhysicsMatter::Wood:
        playPlayerSound_HitWood();
        break;
    case PhysicsMatter::Stone:
        playPlayerSound_HitRock();
        break;
    case PhysicsMatter::Brick:
    case PhysicsMatter::Sand:
    case PhysicsMatter::Water:
        break;
    }
}

namespace {
// Shared by the five hit sounds, which differ only in the clip name. The clip is looked up on each
// call and played without a position.
void playRef(std::string_view ref)
{
    FirstPersonController::playSound2DSafe(PlayerHooks::audioRefClipSafe(ref));
}
} // namespace

// Also serves PhysicsMatter::Default, so surfaces without a more specific kind sound like ground.
void PlayerInventory::playPlayerSound_HitGround()
{
    playRef("AudioRef_GroundHit");
}
void PlayerInventory::playPlayerSound_HitGlass()
{
    playRef("AudioRef_GlassHit");
}
void PlayerInventory::playPlayerSound_HitMetal()
{
    playRef("AudioRef_MetalHit");
}
void PlayerInventory::playPlayerSound_HitWood()
{
    playRef("AudioRef_WoodHit");
}
void PlayerInventory::playPlayerSound_HitRock()
{
    playRef("AudioRef_RockHit");
}
