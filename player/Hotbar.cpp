/*
 * Turns a key press or a slot choice into the item in the player's hands. activateHotbarSlot finds
 * the slot's record and activateSlotObject makes it the held one, builds its visual, hangs it on
 * the arms and tells the hooks and hints; an empty slot goes to clearCurrentItem instead. The held
 * record is normally shared with the slot, so useHandItemCharge can spend units in place and
 * removes the slot object with the last one. Code that asks what is held goes through
 * getActiveItem, where an object carried by the arms outranks the hotbar.
 */
#include "player/Hotbar.h"

#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "items/ConsumeItem.h"
#include "items/ItemOnObject.h"
#include "player/Bow.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/LookAtItemHint2D.h"
#include "player/OnItemEquippedHint.h"
#include "player/PlayerHooks.h"
#include "player/PlayerInventory.h"

#include <algorithm>

namespace {

const auto hotbarType = engine::reflectComponent<Hotbar>("Hotbar").field("slotsInTotal", &Hotbar::slotsInTotal);

const engine::StaticReset resetHotbar{[] {
    Hotbar::lastAcivatedSlot = -1;
    Hotbar::visualBoundsLocal = {};
    Hotbar::placingState = PlacingItemState::Undefined;
    Hotbar::leftRope = {};
    Hotbar::rightRope = {};
}};

const engine::Color BAD_PLACE_TINT{1.0f, 0.0f, 0.0f, 1.0f};

ItemType typeOf(const Item* it)
{
    return it != nullptr ? it->itemType : ItemType::None;
}

bool isSmartCarry(ItemCarryMode mode)
{
    return mode == ItemCarryMode::SmartObjectPlace || mode == ItemCarryMode::PegPlace ||
           mode == ItemCarryMode::PlankPlace || mode == ItemCarryMode::PlaceOnWall;
}

// The placing preview starts on a bad place, which shows as a red visual.
void tintBadPlace(engine::GameObject& visual)
{
    for (engine::MeshRenderer* r : visual.getComponentsInChildren<engine::MeshRenderer>(true)) {
        for (const std::shared_ptr<engine::Material>& m : r->materials()) {
            if (m != nullptr) {
                m->setColor(BAD_PLACE_TINT);
            }
        }
    }
}

// An object may carry a ConsumeItem, an ItemOnObject or both, each pointing at a record of its
// own, so both are written to keep the counts equal.
void writeCount(engine::GameObject* object, int v)
{
    if (object == nullptr) {
        return;
    }
    if (auto* consume = object->getComponent<ConsumeItem>(); consume != nullptr && consume->item != nullptr) {
        consume->item->itemValue = v;
    }
    if (auto* stack = object->getComponent<ItemOnObject>(); stack != nullptr && stack->item != nullptr) {
        stack->item->itemValue = v;
    }
}

} // namespace

void Hotbar::Awake()
{
    singleton = engine::Ref<Hotbar>(this);
}

void Hotbar::Start()
{
    singleton = engine::Ref<Hotbar>(this);
}

void Hotbar::OnDestroy()
{
    // A hotbar that has since taken over the singleton must not be wiped by the older one's
    // destruction.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void Hotbar::Update()
{
    // Bounded by both sizes so the key lookup stays in range: 10 slots with 999 keys check keys 0
    // to 9.
    const int n = std::min(slotsInTotal, static_cast<int>(keyCodesForSlots.size()));
    for (int i = 0; i < n; ++i) {
        if (keyCodesForSlots[static_cast<std::size_t>(i)] != engine::KeyCode::None &&
            engine::Input::getKeyDown(keyCodesForSlots[static_cast<std::size_t>(i)])) {
            activateHotbarSlot(i);
        }
    }
    // Runs after the keys, so the preview already works with an item chosen this frame.
    runPlacingPreview();
}

ItemType Hotbar::getActiveItem()
{
    if (const FirstPersonArms* arms = FirstPersonArms::singleton.get(); arms != nullptr && arms->isCarryingObject()) {
        return ItemType::CarryingObject;
    }
    const Hotbar* bar = singleton.get();
    return bar != nullptr ? typeOf(bar->activeItem.get()) : ItemType::None;
}

AttachHandBone Hotbar::boneFor(const Item& it)
{
    // Tested before the item kind, so a shovel with a smart carry mode would hang from
    // SmartPlacingMode, not the left hand.
    if (isSmartCarry(it.carryMode)) {
        return AttachHandBone::SmartPlacingMode;
    }
    if (it.itemType == ItemType::Bow || it.itemType == ItemType::VultureBow || it.itemType == ItemType::Shovel) {
        return AttachHandBone::Left;
    }
    return AttachHandBone::Right;
}

void Hotbar::activateHotbarSlot(int i)
{
    engine::Transform* container = slotContainer();
    // Also covers the initial lastAcivatedSlot of -1: reactivating before any choice does nothing.
    if (container == nullptr || i < 0 || i >= container->childCount()) {
        return;
    }
    lastAcivatedSlot = i;
    engine::Transform* slot = container->getChild(i);
    const ItemOnObject* stack =
        slot->childCount() > 0 ? slot->getChild(0)->gameObject().getComponent<ItemOnObject>() : nullptr;
    if (stack != nullptr) {
        activateSlotObject(&stack->gameObject(), stack->item.get());
        return;
    }
    // Read before clearing, since the answer is lost afterwards; moving between empty slots with
    // empty hands stays silent.
    const bool bWasHeld = getActiveItem() != ItemType::None;
    clearCurrentItem();
    if (bWasHeld) {
        playHandsItemChangeSound();
    }
}

void Hotbar::activateSlotObject(engine::GameObject* slotItemObject, const Item* it)
{
    FirstPersonArms* arms = FirstPersonArms::singleton.get();
    // A refusal leaves the present item in the hands, although activateHotbarSlot has already
    // recorded the new slot index.
    if (it == nullptr || it->itemValue == 0 || arms == nullptr) {
        return;
    }
    FirstPersonController::disableZoom();
    if (slotItemObject != activeItemObject.get()) {
        playHandsItemChangeSound();
    }
    // Compares kinds, not objects: switching between two stacks of one kind plays the sound but
    // neither cancels the pending attack ray nor calls the hook. Both this test and the sound's
    // need the old held item, so they come before the assignments below.
    if (getActiveItem() != it->itemType) {
        PlayerInventory::cancelAttackRayInvoke();
        PlayerHooks::activeItemChange(slotItemObject);
    }
    activeItemObject = slotItemObject;
    // The held record is the slot's own, so counts written through it show in the slot.
    const ItemOnObject* stack = slotItemObject != nullptr ? slotItemObject->getComponent<ItemOnObject>() : nullptr;
    if (stack != nullptr && stack->item.get() == it) {
        activeItem = stack->item;
    } else {
        // The record is not the slot's own. If a shared pointer already owns it, that ownership is
        // joined; otherwise a copy is held, because a bare pointer could dangle.
        const std::shared_ptr<const Item> owned = it->weak_from_this().lock();
        activeItem = owned != nullptr ? std::const_pointer_cast<Item>(owned) : it->getCopy();
    }
    activeConsumeItem = slotItemObject != nullptr ? slotItemObject->getComponent<ConsumeItem>() : nullptr;

    engine::GameObject* visual = nullptr;
    if (activeItem->itemModel.get() == nullptr && !activeItem->itemModelName.empty()) {
        // Templates load on first use, not with the database.
        activeItem->itemModel = engine::Resources::loadTemplate(activeItem->itemModelName);
    }
    if (it->itemModel.get() == nullptr) {
        engine::Log::error("activateSlotObject: activeItem.itemModel is NULL for " + it->itemName);
    } else {
        visual = engine::Object::instantiate(it->itemModel.get());
    }
    if (visual == nullptr) {
        engine::Log::error("activateSlotObject: failed to instantiate visual for " + it->itemName);
        arms->clearArms();
    } else {
        visual->setActive(true);
        // At the origin and unrotated, the renderers' world bounds match the visual's own space.
        // This has to happen before the arms take the visual and move it.
        visual->transform().setPosition(engine::Vector3{});
        visual->transform().setRotation(engine::Quaternion::identity());
        visualBoundsLocal = {};
        bool bFirst = true;
        for (const engine::MeshRenderer* r : visual->getComponentsInChildren<engine::MeshRenderer>()) {
            // The first renderer replaces the empty box instead of growing it, which could drag
            // the origin in: a mesh spanning 2 to 3 on x would come out as 0 to 3.
            if (bFirst) {
                visualBoundsLocal = r->bounds();
                bFirst = false;
            } else {
                visualBoundsLocal.encapsulate(r->bounds());
            }
        }
        arms->attachVistual(boneFor(*it), visual, it->hand_position, it->hand_angles, it->hand_scale);
        if (Bow* bow = visual->getComponent<Bow>()) {
            const FirstPersonController* player = FirstPersonController::instance.get();
            bow->bowOwner = player != nullptr ? player->myAIObject.get() : nullptr;
        }
        // Planks are smart-carried too, but do not start with the red tint.
        if (isSmartCarry(it->carryMode) && it->carryMode != ItemCarryMode::PlankPlace) {
            tintBadPlace(*visual);
            // Undefined first, so the bad-place verdict always applies its tint.
            placingState = PlacingItemState::Undefined;
            setPlacingState(PlacingItemState::BadPlace);
        }
    }
    // Reached even when no visual could be made: the item still counts as held, with nothing shown
    // on the arms.
    PlayerHooks::buildSystemItemChange(it->itemType);
    OnItemEquippedHint::onItemEquipped(it->itemType);
    LookAtItemHint2D::forceHintRefresh();
}

void Hotbar::clearCurrentItem()
{
    // Has to come before activeItem is reset, or the hands would already look empty and a pending
    // attack ray would survive.
    if (getActiveItem() != ItemType::None) {
        PlayerInventory::cancelAttackRayInvoke();
    }
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->clearArms();
    }
    activeItem = nullptr;
    activeConsumeItem = {};
    activeItemObject = {};
    // Scripts hear of empty hands whether or not a building system listens too.
    PlayerHooks::activeItemChange(nullptr);
    PlayerHooks::buildSystemItemChange(ItemType::None);
    LookAtItemHint2D::forceHintRefresh();
}

void Hotbar::clearActiveItem()
{
    activeItem = nullptr;
    activeConsumeItem = {};
    activeItemObject = {};
    PlayerHooks::buildSystemItemChange(ItemType::None);
}

void Hotbar::clearHotbar()
{
    clearActiveItem();
    LookAtItemHint2D::forceHintRefresh();
}

void Hotbar::useHandItemCharge()
{
    if (activeItem == nullptr) {
        return;
    }
    // A stack of 3 gets 2 written to the held record, the slot object and its duplicate; a stack
    // of 1 gives 0 and falls through to the removal below.
    const int v = activeItem->itemValue - 1;
    ConsumeItem* consume = activeConsumeItem.get();
    if (v > 0 && consume == nullptr) {
        // Without its ConsumeItem the count cannot be written back: the stack stays whole and
        // only the hands are emptied.
        engine::Log::error("useHandItemCharge: null activeConsumeItem fix!");
        clearCurrentItem();
        return;
    }
    if (v > 0) {
        activeItem->itemValue = v;
        writeCount(&consume->gameObject(), v);
        writeCount(consume->duplication.get(), v);
        return;
    }
    if (consume != nullptr) {
        // The duplicate goes first because it is reached through the ConsumeItem, which is
        // destroyed along with its own object.
        if (engine::GameObject* copy = consume->duplication.get()) {
            engine::Object::destroyImmediate(copy);
        }
        engine::GameObject& held = consume->gameObject();
        // Forgotten before it is destroyed, so the check further down does not destroy the same
        // object again.
        if (&held == activeItemObject.get()) {
            activeItemObject = {};
        }
        engine::Object::destroyImmediate(&held);
    }
    // Still set when the item had no ConsumeItem, or when that component sat on a different
    // object.
    if (engine::GameObject* object = activeItemObject.get()) {
        engine::Object::destroyImmediate(object);
    }
    // activeItem is still set here, which lets clearCurrentItem see a held item and cancel the
    // attack ray.
    clearCurrentItem();
}

void Hotbar::removeHandsVisualIfItemIsNoLongerInInventory()
{
    const PlayerInventory* player = PlayerInventory::singleton.get();
    // Counts by item id, so another stack with the same id keeps the visual in the hands.
    if (activeItem == nullptr || player == nullptr || player->getItemCount(activeItem->itemID) > 0) {
        return;
    }
    activeItem = nullptr;
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->clearArms();
    }
    LookAtItemHint2D::forceHintRefresh();
}

void Hotbar::onObjectDropped(const Item& item)
{
    if (activeItem == nullptr) {
        return;
    }
    // Compares the record itself, not its kind. Dropping the held record empties the hands at
    // once; dropping another one does so only if no item with the held id is left.
    if (activeItem.get() != &item) {
        removeHandsVisualIfItemIsNoLongerInInventory();
        return;
    }
    activeItem = nullptr;
    if (FirstPersonArms* arms = FirstPersonArms::singleton.get()) {
        arms->clearArms();
    }
    LookAtItemHint2D::forceHintRefresh();
}

void Hotbar::playHandsItemChangeSound()
{
    FirstPersonController::playSound2DSafe(PlayerHooks::audioRefClipSafe(CHANGE_SOUND_REF));
}

void Hotbar::setBackgroundColor(const engine::Color& c)
{
    if (engine::Image* background = gameObject().getComponent<engine::Image>()) {
        background->color = c;
    }
}
