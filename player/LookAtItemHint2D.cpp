/*
 * Words and fades a two-text panel about whatever the player looks at. Update runs updateRay at
 * intervals and moves the alpha each frame towards the state in bShowHint. updateRay casts through
 * PlayerInventory, has setLastHit store what was hit in static handles, and lets chooseTexts pick
 * the wording. Those handles also answer the questions asked between casts, such as
 * hasHitEmptyPot. Knowledge of world objects comes through LookAtHintHooks and ArmsWorldHooks. A
 * cast is skipped while the camera is still, so a change in front of a resting camera needs
 * forceHintRefresh.
 */
#include "player/LookAtItemHint2D.h"

#include "creatures/AnimalBase.h"
#include "creatures/FishManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Text.h"
#include "items/ItemType.h"
#include "items/ItemTypeHelper.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "player/CustomHintObject.h"
#include "player/FirstPersonArms.h"
#include "player/Hotbar.h"
#include "player/LookAtHintHooks.h"
#include "player/PlayerInventory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

namespace {

const auto lookAtItemHint2DType = engine::reflectComponent<LookAtItemHint2D>("LookAtItemHint2D");

// The hint statics live for the whole game; a new game starts with nothing looked at.
const engine::StaticReset staticReset{[] {
    LookAtItemHint2D::h = {};
    LookAtItemHint2D::bShowHint = false;
    LookAtItemHint2D::timeSinceLastTest = 0.0f;
    LookAtItemHint2D::savedCamHash = 0;
    LookAtItemHint2D::_lastHit = {};
    LookAtItemHint2D::lastHitTerrain = {};
    LookAtItemHint2D::lastHitPickup = {};
    LookAtItemHint2D::lastHitCampFire = {};
    LookAtItemHint2D::lastHitStandingTorch = {};
    LookAtItemHint2D::lastHitPot = {};
    LookAtItemHint2D::lastHitPlantableArea = {};
    LookAtItemHint2D::lastHitStorage = {};
    LookAtItemHint2D::lastHitFishAI = {};
    LookAtItemHint2D::lastHitAnimal = {};
    LookAtItemHint2D::lastHintObj = {};
    LookAtItemHint2D::bLastHitIsWater = false;
}};

constexpr const char* PICKUP_HINT = "Press use (hand icon) to pickup";
constexpr const char* STORAGE_HINT = "Press use (hand icon) to open";
constexpr const char* PLANT_HINT = "Press plant (tree icon) to plant seed";

// Takes the float's bits as they are (1.0f gives 0x3F800000), so the smallest change of a
// coordinate changes the number; there is no tolerance.
std::uint32_t hashOf(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}

/// The camera's place and turn as one number; equal numbers mean the camera has not moved.
std::int32_t cameraHash(const engine::Transform& t)
{
    const engine::Vector3 p = t.position();
    const engine::Quaternion q = t.rotation();
    // The differing shifts keep swapped coordinates apart: 1 on x gives 0x3F800000, 1 on y gives
    // 0xFE000000. Unsigned arithmetic lets the shifts and the later sum drop high bits without
    // undefined behavior.
    const std::uint32_t position = hashOf(p.x) ^ (hashOf(p.y) << 2U) ^ (hashOf(p.z) >> 2U);
    const std::uint32_t rotation = hashOf(q.x) ^ (hashOf(q.y) << 2U) ^ (hashOf(q.z) >> 2U) ^ (hashOf(q.w) >> 1U);
    return static_cast<std::int32_t>(position + rotation);
}

// Looks at the object itself, not its parents; either component is enough.
bool isTerrain(const engine::GameObject& go)
{
    return go.getComponent<engine::Terrain>() != nullptr || go.getComponent<engine::TerrainCollider>() != nullptr;
}

// Without a player inventory nothing counts as owned, and canCraft below answers the same way, so
// the hints fall through to the advice to find a stone.
bool owns(ItemType t)
{
    const PlayerInventory* pi = PlayerInventory::singleton.get();
    return pi != nullptr && pi->hasItem(t);
}

bool canCraft(ItemType t)
{
    const PlayerInventory* pi = PlayerInventory::singleton.get();
    return pi != nullptr && pi->canCraft(t);
}

// The checks run from what is in hand, through what is owned, to what can be crafted or found, so
// the advice is the nearest next step. A growing tree comes before them all, since no tool helps
// there.
std::string treeHint(bool bGrowing)
{
    const PlayerInventory* pi = PlayerInventory::singleton.get();
    const bool bOwnsAxe = pi != nullptr && pi->hasAnyAxe();
    if (bGrowing) {
        return "This tree is still growing. Wait for it to grow before cutting.";
    }
    if (FirstPersonArms::isActiveItem(ItemType::Rock)) {
        return bOwnsAxe ? "It's easier to harvest tree with axe. You already have one in your inventory."
                        : "Press attack to try harvesting the tree.";
    }
    // Tested before ownership, so a player already holding an axe is not told to equip one.
    if (ItemTypeHelper::isAnyAxeType(Hotbar::getActiveItem())) {
        return "Use your axe to harvest the tree.";
    }
    if (bOwnsAxe) {
        return "Equip your axe from inventory and use it to harvest the tree.";
    }
    if (pi != nullptr && pi->canCraftAnyAxe()) {
        return "Go to Craft Menu, craft an axe, and use it to harvest the tree.";
    }
    if (owns(ItemType::Rock)) {
        return "Equip small stone from inventory and use it to harvest the tree.";
    }
    return "Find small stone, equip it and use it to harvest the tree.";
}

// Climbs the same ladder as treeHint with picks in place of axes, each step accepting either pick
// kind. A stone in hand ends it at once, whatever else is owned.
std::string rockHint()
{
    if (FirstPersonArms::isActiveItem(ItemType::Rock)) {
        return "Press attack to try harvesting the rock.";
    }
    if (FirstPersonArms::isActiveItem(ItemType::Pick) || FirstPersonArms::isActiveItem(ItemType::Pick_Primitive)) {
        return "Press attack to harvest the rock.";
    }
    if (owns(ItemType::Pick) || owns(ItemType::Pick_Primitive)) {
        return "Equip your pick from inventory and use it to harvest the rock.";
    }
    if (canCraft(ItemType::Pick) || canCraft(ItemType::Pick_Primitive)) {
        return "Go to Craft Menu, craft a pick, and use it to harvest the rock.";
    }
    if (owns(ItemType::Rock)) {
        return "Equip small stone from inventory and use it to harvest the rock.";
    }
    return "Find small stone, equip it and use it to harvest the rock.";
}

} // namespace

void LookAtItemHint2D::Start()
{
    engine::Transform& t = transform();
    // The panel's children are found by position: the name first, the hint second. A missing child
    // leaves its handle unset, which show and setAlpha allow for.
    if (t.childCount() > 0) {
        txtName = t.getChild(0)->gameObject().getComponent<engine::Text>();
    }
    if (t.childCount() > 1) {
        txtHint = t.getChild(1)->gameObject().getComponent<engine::Text>();
    }
}

void LookAtItemHint2D::Update()
{
    const float dt = engine::Time::deltaTime();
    timeSinceLastTest += dt;
    // The cast waits for the interval, while the fade below runs every frame and so stays smooth.
    if (timeSinceLastTest > HINT_INTERVAL) {
        timeSinceLastTest = 0.0f;
        updateRay();
    }
    // The frame time is used directly as the alpha step, so a full fade takes one second: at 0.02
    // s per frame, 50 frames.
    updateAlpha(bShowHint ? dt : -dt);
}

void LookAtItemHint2D::updateAlpha(float d)
{
    const float before = currentAlpha;
    currentAlpha = std::clamp(currentAlpha + d, 0.0f, 1.0f);
    // Once the alpha rests at 0 or 1 the texts are left alone.
    if (currentAlpha != before) {
        setAlpha(txtName.get(), currentAlpha);
        setAlpha(txtHint.get(), currentAlpha);
    }
}

void LookAtItemHint2D::setAlpha(engine::Text* t, float f)
{
    if (t != nullptr) {
        // Changes the alpha alone and keeps the text's colour. The upper bound comes from the
        // clamp in updateAlpha.
        t->color.a = f <= 0.0f ? 0.0f : f;
    }
}

// Sets the words only; whether they are seen depends on bShowHint and the fade. The old words
// therefore remain while the panel fades out.
void LookAtItemHint2D::show(const std::string& name, const std::string& hint)
{
    if (engine::Text* t = txtName.get()) {
        t->text = name;
    }
    if (engine::Text* t = txtHint.get()) {
        t->text = hint;
    }
}

// Both shortcuts in updateRay have to be undone: the stored collider, which would keep the old
// words, and the camera number, which would stop the cast. bShowHint is left as it is, so the
// panel does not fade because of the refresh.
void LookAtItemHint2D::forceHintRefresh()
{
    setLastHit(nullptr);
    savedCamHash = 0;
    // Moves the timer to a chosen point of the interval, so the next cast comes when HINT_INTERVAL
    // is passed from there.
    timeSinceLastTest = REFRESH_SINCE_TEST;
}

void LookAtItemHint2D::setLastHit(engine::Collider* c)
{
    lastHitCampFire = {};
    lastHitStandingTorch = {};
    // Kept so the end of the method can tell whether the looked-at pick-up changed.
    engine::GameObject* const before = lastHitPickup.get();
    if (c == nullptr) {
        lastHitPickup = {};
        lastHitTerrain = {};
        lastHitPlantableArea = {};
        lastHitStorage = {};
        lastHitPot = {};
        _lastHit = {};
        lastHintObj = {};
        bLastHitIsWater = false;
    } else if (c == _lastHit.get()) {
        // The same collider keeps the facts gathered on its first hit, and the pick-up cannot have
        // changed here, so no event is due.
        return;
    } else {
        engine::GameObject& go = c->gameObject();
        const WorldHintFacts facts = LookAtHintHooks::factsOfSafe(go);
        _lastHit = c;
        // Storage is searched up through the parents, so a hit on a part of a chest counts; the
        // facts above concern the hit object itself.
        lastHitStorage = go.getComponentInParent<StorageInventory>();
        lastHitPickup = facts.bPickup ? &go : nullptr;
        lastHitTerrain = isTerrain(go) ? &go : nullptr;
        lastHitPlantableArea = facts.bPlantableArea ? &go : nullptr;
        lastHitFishAI = go.getComponent<FishAI>();
        lastHitAnimal = go.getComponent<AnimalBase>();
        lastHintObj = go.getComponent<CustomHintObject>();
        lastHitStandingTorch = facts.bStandingTorch ? &go : nullptr;
        lastHitPot = facts.bPot ? &go : nullptr;
        if (const auto* ref = go.getComponent<CustomHintObjectRef>()) {
            // The reference leads to a hint kept elsewhere, and hasExternalUseableObject then asks
            // that one.
            lastHintObj = ref->customHint;
        }
        bLastHitIsWater = go.layer() == LAYER_WATER;
    }
    // Raised on a change only. Looking from a pick-up to a wall sends null, which tells listeners
    // it is gone; looking from one wall to another sends nothing.
    if (lastHitPickup.get() != before) {
        ArmsWorldHooks::raiseEventSafe(PICKUP_HINT_EVENT, nullptr, lastHitPickup.get());
    }
}

// The pot is the one from the last cast, but whether it is empty is asked anew on each call.
bool LookAtItemHint2D::hasHitEmptyPot()
{
    engine::GameObject* pot = lastHitPot.get();
    return pot != nullptr && ArmsWorldHooks::potIsEmptySafe(*pot);
}

bool LookAtItemHint2D::hasExternalUseableObject()
{
    CustomHintObject* hint = lastHintObj.get();
    return hint != nullptr && hint->isUseable();
}

void LookAtItemHint2D::updateRay()
{
    const ItemType a = Hotbar::getActiveItem();
    // Comes before the camera and the ray because the text does not depend on what is in view.
    if (a == ItemType::CarryingObject) {
        bShowHint = true;
        show("Carrying object", "Press the Carry button again to drop");
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const std::int32_t camHash = cameraHash(camera->transform());
    // A resting camera costs no cast. The words and bShowHint then stay as the last cast left
    // them.
    if (camHash == savedCamHash) {
        return;
    }
    savedCamHash = camHash;
    const bool bPlantable = isItemPlantable(a);
    // The ray mode follows the held item: a plantable one first, then the empty mug, then the
    // general case.
    const RayMode mode = bPlantable                ? RayMode::LookForHint_Plant
                         : a == ItemType::EmptyMug ? RayMode::LookForHint_Mug
                                                   : RayMode::LookForHint;
    PlayerInventory* pi = PlayerInventory::singleton.get();
    // The order of the tests matters: the collider is read only after a successful cast has filled
    // the shared hit. On a miss the panel fades out at its usual pace.
    if (pi == nullptr || !pi->DoCenterScreenRay(h, mode) || h.collider == nullptr) {
        bShowHint = false;
        setLastHit(nullptr);
        return;
    }
    engine::GameObject& go = h.collider->gameObject();
    if (bPlantable && isPlantRefused(go, a)) {
        bShowHint = false;
        setLastHit(nullptr);
        // The alpha lies between 0 and 1, so a step of -1 brings it to 0 from anywhere; a refused
        // spot hides the panel at once instead of fading it.
        updateAlpha(-1.0f);
        return;
    }
    // With a seed the ground is judged again on every cast: the same collider can turn plantable.
    if (!bPlantable && h.collider == _lastHit.get()) {
        return;
    }
    // Must come before chooseTexts: it clears lastHitCampFire, which displayCampFire then fills
    // again.
    setLastHit(h.collider);
    bShowHint = chooseTexts(go, a);
}

// Two things refuse a plant: ground with a tree closer than PLANT_TREE_CLEARANCE, and a pot that
// does not take this kind now. Other objects are not refused here and go on to chooseTexts.
bool LookAtItemHint2D::isPlantRefused(engine::GameObject& go, ItemType held)
{
    if (isTerrain(go) && LookAtHintHooks::isAnyTreeWithinRangeXZSafe(h.point, PLANT_TREE_CLEARANCE)) {
        return true;
    }
    return LookAtHintHooks::factsOfSafe(go).bPot && !LookAtHintHooks::potCanPlayerPlantHereSafe(go, held);
}

// The rules in order; the first that applies words the panel.
bool LookAtItemHint2D::chooseTexts(engine::GameObject& go, ItemType held)
{
    const WorldHintFacts facts = LookAtHintHooks::factsOfSafe(go);
    // A disabled pick-up does not stop here; the object may still match a later rule.
    if (facts.bPickup && facts.bPickupEnabled) {
        // Growing outranks the count. For a grown item named Apple, a count of 3 gives "Apple (3)"
        // and a count of 1 plain "Apple".
        show(facts.bPickupGrowing    ? "Growing " + facts.pickupName
             : facts.pickupCount > 1 ? facts.pickupName + " (" + std::to_string(facts.pickupCount) + ")"
                                     : facts.pickupName,
             facts.bPickupGrowing ? "Please wait until it's ready." : PICKUP_HINT);
        return true;
    }
    if (facts.bTree) {
        displayTreeInfo(go, facts.bTreeGrowing);
        return true;
    }
    if (facts.bStandingTorch) {
        show("Static Torch", "You can turn it off and on");
        return true;
    }
    if (const CustomHintObject* custom = go.getComponent<CustomHintObject>()) {
        show(custom->label, custom->desc);
        return true;
    }
    // A reference whose target is null falls through to the rules below.
    if (const auto* ref = go.getComponent<CustomHintObjectRef>(); ref != nullptr && ref->customHint != nullptr) {
        show(ref->customHint->label, ref->customHint->desc);
        return true;
    }
    if (facts.bRock) {
        displayRockInfo();
        return true;
    }
    if (displayStorage(go)) {
        return true;
    }
    if (go.layer() == LAYER_WATER && held == ItemType::EmptyMug) {
        show("Ocean (Salt Water)", "Press use (hand icon) to fill the mug");
        return true;
    }
    // The layer alone is not enough: when no campfire is found the later rules still get their
    // turn. Fish and animals work the same way.
    if (go.layer() == LAYER_CAMPFIRE && displayCampFire(go, held)) {
        return true;
    }
    if (go.layer() == LAYER_FISH && displayFish(go)) {
        return true;
    }
    if (go.layer() == LAYER_ANIMALS && displayAnimal(go)) {
        return true;
    }
    // The rules from here on concern planting, so with anything else in hand the panel is hidden.
    if (!isItemPlantable(held)) {
        return false;
    }
    // Terrain near a tree was already refused in updateRay; what remains to be judged is the
    // surface normal at the hit point.
    if (isTerrain(go) && ArmsWorldHooks::checkPlantNormalSafe(h.normal)) {
        show("Terrain", PLANT_HINT);
        return true;
    }
    if (facts.bPot && LookAtHintHooks::potCanPlayerPlantHereSafe(go, held)) {
        show("Pot", PLANT_HINT);
        return true;
    }
    return false;
}

void LookAtItemHint2D::displayTreeInfo(engine::GameObject& go, bool bGrowing)
{
    // Sent along with the text, so listeners learn of the tree when its hint is worded, not on
    // each frame it stays in view.
    ArmsWorldHooks::raiseEventSafe(TREE_HINT_EVENT, nullptr, &go);
    show("Tree", treeHint(bGrowing));
}

void LookAtItemHint2D::displayRockInfo()
{
    show("Big rock", rockHint());
}

bool LookAtItemHint2D::displayStorage(engine::GameObject& go)
{
    const StorageInventory* storage = go.getComponentInParent<StorageInventory>();
    if (storage == nullptr) {
        return false;
    }
    const std::size_t n = storage->storageItems.size();
    // Until its first opening a storage shows its bare name, so the hint does not give away the
    // contents. Later a box with 3 entries reads "(3 items)"; the number counts entries of
    // storageItems, not units in a stack.
    if (storage->timesOpened == 0) {
        show(storage->storageName, STORAGE_HINT);
    } else if (n > 0) {
        show(storage->storageName + " (" + std::to_string(n) + " items)", STORAGE_HINT);
    } else {
        show(storage->storageName + " (empty)", STORAGE_HINT);
    }
    return true;
}

bool LookAtItemHint2D::displayCampFire(engine::GameObject& go, ItemType held)
{
    const CampFireHintFacts fire = LookAtHintHooks::campFireOfSafe(go);
    if (fire.fire == nullptr) {
        return false;
    }
    // Stored before the wording splits, so a distiller is recorded here just as a campfire is.
    lastHitCampFire = fire.fire;
    if (!fire.bDistiller) {
        // The order carries the meaning: no free slot while nothing is cooking means finished food
        // is waiting. The held item matters only when there is room, so a fish in hand is offered
        // for cooking last.
        show("Campfire", fire.bBusyCooking ? "Wait for cooking to finish"
                         : !fire.bFreeSlot ? "Cooking has finished, now you can pick up food"
                         : isItemCookable(held)
                             ? "Press cook icon to start cooking " + std::string(ItemTypeNames::nameOf(held))
                             : "Here you can cook things");
        return true;
    }
    // Follows the same order as the campfire, with the salt water mug as the one item it offers to
    // process.
    show("Water distiller",
         fire.bBusyCooking ? "Wait for distillation to finish"
         : !fire.bFreeSlot ? "Distilling has finished, now you can pick up water"
         : held == ItemType::Mug_SaltWater
             ? "Press cook icon to distille the water " + std::string(ItemTypeNames::nameOf(ItemType::Mug_SaltWater))
             : "Here you can distille water");
    return true;
}

bool LookAtItemHint2D::displayFish(engine::GameObject& go)
{
    FishAI* fish = go.getComponentInParent<FishAI>();
    if (fish == nullptr) {
        return false;
    }
    // Replaces the handle setLastHit took from the hit object alone; this one is also found when
    // the collider sits on a child of the fish.
    lastHitFishAI = fish;
    if (fish->isAlive()) {
        show("Fish", "Try to catch it");
    } else {
        show("Raw Fish", "");
    }
    return true;
}

bool LookAtItemHint2D::displayAnimal(engine::GameObject& go)
{
    AnimalBase* animal = go.getComponentInParent<AnimalBase>();
    if (animal == nullptr) {
        return false;
    }
    // As with the fish, the animal found through the parents becomes the stored one. Its isAlive
    // then chooses between the two texts.
    lastHitAnimal = animal;
    if (animal->isAlive()) {
        show(animal->getAnimalName(), "Try to kill it");
    } else {
        show("Dead " + animal->getAnimalName(), "Press attack to harvest");
    }
    return true;
}

bool LookAtItemHint2D::isItemEatableOrDrinkable(ItemType ai)
{
    // Kinds not listed are refused, so a new food has to be added here. Raw Fish and Meat are in
    // the list, while the potato counts only as CookedPotato or PotatoChips.
    switch (ai) {
    case ItemType::Food:
    case ItemType::Fish:
    case ItemType::Adrenaline_AntimonConyxa:
    case ItemType::Painkillers_BerylliumConyxa:
    case ItemType::Oxygen_Cronyxa:
    case ItemType::Antidote_Thorium_Cronyxa:
    case ItemType::Apple:
    case ItemType::Strawberry:
    case ItemType::Banana:
    case ItemType::Pear:
    case ItemType::Tomato:
    case ItemType::Meat:
    case ItemType::Mug_DrinkableWater:
    case ItemType::CookedMeat:
    case ItemType::CookedPotato:
    case ItemType::CookedFish:
    case ItemType::BoiledChickenEgg:
    case ItemType::CanOfPeaStew:
    case ItemType::CanOfMinestroneSoup:
    case ItemType::CanOfTomatoSoup:
    case ItemType::PotatoChips:
    case ItemType::CookedBirdWing:
    case ItemType::MilkCarton:
    case ItemType::Cheese:
    case ItemType::Bread:
    case ItemType::Sausage:
    case ItemType::Corn:
        return true;
    default:
        return false;
    }
}

// Decides the ray mode, the refusal check and the planting rules together, so a kind added here
// takes part in all three. Banana and Tomato are also eatable.
bool LookAtItemHint2D::isItemPlantable(ItemType t)
{
    return t == ItemType::TreeSeed || t == ItemType::Banana || t == ItemType::Tomato || t == ItemType::Potato;
}

// In this panel it affects only the campfire's wording. Potato is plantable too, so a held potato
// reaches the campfire text through the planting ray.
bool LookAtItemHint2D::isItemCookable(ItemType ai)
{
    return ai == ItemType::Fish || ai == ItemType::Meat || ai == ItemType::Potato || ai == ItemType::BirdWing;
}
