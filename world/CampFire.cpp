/*
 * Runs one cooking slot from raw item to finished item. startCooking places a world object of the
 * raw item on the fire and starts the timer, Update advances it, and onCookingFinished swaps in
 * the cooked object, which stays in the slot until removeItemRef lets it go. The type chosen in
 * Awake decides the holder, the rising fluid and the game events, so Awake must come before
 * cooking or loading. A load passes through startCooking as well, and then replaces the timer
 * values.
 */
#include "world/CampFire.h"

#include "common/SaveRecords.h"
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "items/InventoryHooks.h"
#include "items/Item.h"
#include "items/ItemType.h"
#include "items/ItemWorldHooks.h"
#include "items/ItemsDBAccessor.h"
#include "world/PickUpItem.h"

#include <algorithm>

namespace {

constexpr const char* CENTER_COOK = "TagCenterCook";
constexpr const char* FLUID = "Fluid";
constexpr float FISH_TILT = 90.0f; // [Units: degrees about x]

const auto campFireType = engine::reflectComponent<CampFire>("CampFire")
                              .field("fxFire", &CampFire::fxFire)
                              .field("tag_distillerTarget", &CampFire::tag_distillerTarget);

// Covers the whole hierarchy, because a model's colliders can sit on its children.
void setCollidersEnabled(engine::GameObject& object, bool bEnabled)
{
    for (engine::Collider* collider : object.getComponentsInChildren<engine::Collider>(true)) {
        collider->setEnabled(bEnabled);
    }
}

void setFxFire(const engine::Ref<engine::GameObject>& fx, bool bShown)
{
    if (engine::GameObject* fire = fx.get()) {
        fire->setActive(bShown);
    }
}

} // namespace

void CampFire::Awake()
{
    Constructable::Awake();
    // The model decides the variant: one that has the cooking tag is a campfire, and one without
    // it is a distiller. isDistiller and determineItemType both rest on this result.
    tag_centerCook = TransformDeepChildExtension::FindDeepChild(&transform(), CENTER_COOK);
    setFxFire(fxFire, false);
    type = tag_centerCook != nullptr ? ItemType::CampFire : ItemType::CampfireDistiller;
}

void CampFire::onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t)
{
    engine::Log::info("CampFire::onAttack by " + std::string(ItemTypeNames::nameOf(t)));
    defaultConstructableOnAttackHandler(pi, h, t);
}

void CampFire::startCooking(ItemType it)
{
    // A type without a matching row gives a null item, which the overload below logs and refuses.
    const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(it);
    startCooking(row.get());
}

void CampFire::startCooking(const Item* ai)
{
    if (ai == nullptr) {
        engine::Log::warning("Startcooking: can't start, null item given!");
        return;
    }
    if (isBusyCooking()) {
        engine::Log::warning("Startcooking: can't start, already busy!");
        return;
    }
    // Separate from the busy test because a finished item still fills the slot although nothing is
    // cooking any more.
    if (!hasFreeSlot()) {
        engine::Log::warning("Startcooking: can't start, has no free slots!");
        return;
    }
    engine::Log::info("Starting to cook " + ai->itemName);
    // The object is made from a copy with an amount of 1, so the item passed in is not used up
    // here.
    engine::GameObject* object = ai->getCopy()->instantiatePickup(1, RigidBodyState::NoRigidBody);
    if (object == nullptr) {
        return;
    }
    // Drops the fluid of the previous item first, since only the distiller branch looks for a new
    // one.
    mugFluid = {};
    if (!isDistiller()) {
        object->transform().setParent(tag_centerCook.get(), false);
        object->transform().setLocalPosition({});
    } else {
        // A distiller without an assigned target holds the mug on its own transform.
        object->transform().setParent(tag_distillerTarget != nullptr ? tag_distillerTarget.get() : &transform(), false);
        object->transform().setLocalPosition({0.0f, MUG_HEIGHT, 0.0f});
        mugFluid = TransformDeepChildExtension::FindDeepChild(&object->transform(), FLUID);
        if (engine::Transform* fluid = mugFluid.get()) {
            // Puts the water at its lowest level, from which Update raises it.
            fluid->setLocalPosition({0.0f, waterFluid_downOfs, 0.0f});
        }
    }
    object->transform().setLocalRotation(engine::Quaternion::identity());
    object->transform().setLocalScale(engine::Vector3::one());
    // With its colliders off, the raw object cannot be hit by physics queries while it cooks.
    setCollidersEnabled(*object, false);
    // Has to follow the general reset of rotation and scale above, which would otherwise undo the
    // fish's own values.
    if (ai->itemType == ItemType::Fish || ai->itemType == ItemType::CookedFish) {
        object->transform().setLocalScale(engine::Vector3::one() * FISH_SCALE);
        object->transform().setLocalRotation(engine::Quaternion::euler(FISH_TILT, 0.0f, 0.0f));
    }
    object->setActive(true);
    if (auto* pickup = object->getComponent<PickUpItem>()) {
        // The pick-up component learns which fire holds it but is switched off, so the item is not
        // offered while raw.
        pickup->ownerCampfire = this;
        pickup->setEnabled(false);
    }
    cookingObject_center.startCooking(object, COOKING_TIME);
    setFxFire(fxFire, true);
    InventoryHooks::lookAtHintRefresh();
    if (isDistiller()) {
        ItemWorldHooks::gameEvent("OnWaterPurificationStarted", &gameObject(), nullptr);
    }
}

void CampFire::Update()
{
    // The timer advances before the fluid is drawn, so on the finishing frame the code below
    // already works with the cooked object's fluid, or stops because cooking is over.
    if (cookingObject_center.updateCooking(engine::Time::deltaTime())) {
        onCookingFinished();
    }
    engine::Transform* fluid = mugFluid.get();
    if (!isDistiller() || !isBusyCooking() || fluid == nullptr) {
        return;
    }
    const float p = 1.0f - cookingObject_center.getFrac();
    // The level stays down for the first half of p and rises over the second. At p = 0.75, s is
    // 0.5 and the fluid sits at -0.15 + 0.15 * 0.5 = -0.075; at p = 1 it reaches 0.
    const float s = p < 0.5f ? 0.0f : (p - 0.5f) * 2.0f;
    fluid->setLocalPosition({0.0f, waterFluid_downOfs + (0.0f - waterFluid_downOfs) * std::clamp(s, 0.0f, 1.0f), 0.0f});
}

void CampFire::onCookingFinished()
{
    const ItemType raw = cookingObject_center.getItemType();
    if (raw == ItemType::None) {
        engine::Log::warning("onCookingFinished: getItemType returned None!");
        return;
    }
    const ItemType cooked = findCookedItemTypeForRawItemType(raw);
    // The cooked object is made before the raw one is touched, so a failure here leaves the raw
    // object in the slot.
    engine::GameObject* made = ItemsDBAccessor::instantiateForItemType(cooked, RigidBodyState::NoRigidBody, 1);
    if (made == nullptr) {
        engine::Log::warning("onCookingFinished: instantiateForItemType returned null!");
        return;
    }
    if (auto* pickup = made->getComponent<PickUpItem>()) {
        pickup->ownerCampfire = this;
    }
    engine::GameObject* rawObject = cookingObject_center.go.get();
    if (rawObject != nullptr) {
        const engine::Transform& from = rawObject->transform();
        // The parent comes first because the values copied next are local to it. The copied pose
        // also hands on the scale and tilt that startCooking gave to fish.
        made->transform().setParent(from.parent(), false);
        made->transform().setLocalPosition(from.localPosition());
        made->transform().setLocalRotation(from.localRotation());
        made->transform().setLocalScale(from.localScale());
        rawObject->setActive(false);
        // Hidden and stripped of its colliders ahead of the destroy call, so the raw object cannot
        // be seen or hit alongside the cooked one should it linger.
        setCollidersEnabled(*rawObject, false);
        engine::Object::destroy(rawObject);
    }
    cookingObject_center.go = made;
    // The old reference pointed into the raw object, so the fluid is looked up again in the new
    // one.
    mugFluid = TransformDeepChildExtension::FindDeepChild(&made->transform(), FLUID);
    setFxFire(fxFire, false);
    InventoryHooks::lookAtHintRefresh();
    if (isDistiller()) {
        ItemWorldHooks::gameEvent("OnWaterPurificationFinished", &gameObject(), nullptr);
    }
}

bool CampFire::removeItemRef(const PickUpItem& pi)
{
    // The slot compares game objects, so a pick-up that did not come from this fire returns false
    // and raises no event.
    if (!cookingObject_center.removeItemRef(pi.gameObject())) {
        return false;
    }
    if (isDistiller()) {
        ItemWorldHooks::gameEvent("OnWaterPurificationResultTakenByPlayer", &gameObject(), nullptr);
    }
    return true;
}

void CampFire::onItemPickedUpByPlayer(const PickUpItem& pi)
{
    // Asks each campfire in turn instead of relying on the pick-up's ownerCampfire; fires that do
    // not hold the object ignore the call.
    for (CampFire* campfire : engine::GameObject::findObjectsOfType<CampFire>()) {
        campfire->removeItemRef(pi);
    }
}

// The order and widths must match readFrom and RECORD_BYTES: 1 + 4 + 4 = 9 bytes. An empty slot is
// written at full size too, so records keep a fixed length.
void CampFire::writeTo(engine::BinaryWriter& bw) const
{
    bw.writeByte(static_cast<std::uint8_t>(cookingObject_center.getItemType()));
    bw.writeFloat(cookingObject_center.timeLeft);
    bw.writeFloat(cookingObject_center.totalTime);
}

void CampFire::readFrom(engine::BinaryReader& br)
{
    // All three values are read before any decision, so the reader stands at the end of the record
    // even when the slot was empty.
    const auto kind = static_cast<ItemType>(br.readByte());
    const float timeLeft = SaveRecords::readFinite(br, "constructables block: campfire timeLeft");
    const float totalTime = SaveRecords::readFinite(br, "constructables block: campfire totalTime");
    if (br.failed() || kind == ItemType::None) {
        return;
    }
    startCooking(kind);
    // startCooking has just set the full 15 s, so the saved times must be written after it. A
    // record with 4 s left then resumes at 4 and not at 15.
    cookingObject_center.timeLeft = timeLeft;
    cookingObject_center.totalTime = totalTime;
    // A record whose time had already run out is not busy after loading, so the finished object is
    // produced at once.
    if (!isBusyCooking()) {
        onCookingFinished();
    }
}
