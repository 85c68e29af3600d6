// The slot item's small gestures (right press, split, tooltip) and the buttons around the panels.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/CraftSystem.h"
#include "items/EquipmentSystem.h"
#include "items/Inventory.h"
#include "items/InventoryHooks.h"
#include "items/ItemOnObject.h"
#include "items/ItemWorldHooks.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"
#include "items/ShowTooltip.h"
#include "items/SlotButtons.h"
#include "items/SplitItem.h"
#include "items/Tooltip.h"

namespace {

constexpr const char* TOOLTIP_TAG = "Tooltip";
constexpr const char* MAIN_INVENTORY_TAG = "MainInventory";
constexpr const char* CANVAS_TAG = "Canvas";
constexpr int RESULT_SLOT_CHILD = 3; // the slot-grid crafting panel's fourth child

// These registrations run during static initialisation. Only this one names fields: the slot count
// and the slot types that tryEquip matches items against.
const auto equipmentSystemType = engine::reflectComponent<EquipmentSystem>("EquipmentSystem")
                                     .field("slotsInTotal", &EquipmentSystem::slotsInTotal)
                                     .field("itemTypeOfSlots", &EquipmentSystem::itemTypeOfSlots);
const auto consumeItemType = engine::reflectComponent<ConsumeItem>("ConsumeItem");
const auto splitItemType = engine::reflectComponent<SplitItem>("SplitItem");
const auto showTooltipType = engine::reflectComponent<ShowTooltip>("ShowTooltip");
const auto leftClickType = engine::reflectComponent<LeftClick>("LeftClick");
const auto rightClickType = engine::reflectComponent<RightClick>("RightClick");
const auto closeInventoryType = engine::reflectComponent<CloseInventory>("CloseInventory");
const auto closeNewCraftType = engine::reflectComponent<CloseNewCraft>("CloseNewCraft");
const auto slotCoverType = engine::reflectComponent<SlotCover>("SlotCover");
const auto designForInventoryType = engine::reflectComponent<DesignForInventory>("DesignForInventory");

/// The object `levels` above `t`, or null when a level is missing.
engine::Transform* above(const engine::Transform& t, int levels)
{
    const engine::Transform* up = &t;
    for (int i = 0; i < levels && up != nullptr; ++i) {
        up = up->parent();
    }
    // The climb itself is const, but callers change what they find, so the constness ends here.
    // With 0 levels this is t itself.
    return const_cast<engine::Transform*>(up);
}

// An item hangs in a slot, the slot in a container and the container in the panel, so 3 levels
// lead from an item to its panel. A missing level and a missing component both give null.
template <class T>
T* componentAbove(const engine::Transform& t, int levels)
{
    engine::Transform* up = above(t, levels);
    return up != nullptr ? up->gameObject().getComponent<T>() : nullptr;
}

Inventory* playerMainInventory()
{
    const engine::GameObject* panel = InventoryHooks::currentPlayerInventoryPanel();
    return panel != nullptr ? panel->getComponent<Inventory>() : nullptr;
}

Tooltip* playerTooltip()
{
    // The hook is itself a pointer that may be unset, so it is tested before the call.
    return ItemWorldHooks::playerTooltip != nullptr ? ItemWorldHooks::playerTooltip() : nullptr;
}

// Prefers the player's own tooltip; the one that ConsumeItem::Start found by tag is used only when
// the player has none.
void hideTooltip()
{
    if (Tooltip* tip = playerTooltip()) {
        tip->deactivateTooltip();
    } else if (Tooltip* tagged = ConsumeItem::tooltip.get()) {
        tagged->deactivateTooltip();
    }
}

void placeIn(engine::GameObject& object, engine::Transform& slot)
{
    object.transform().setParent(&slot, false);
    // Comes after the new parent is set, so that the layout is reset relative to the slot the item
    // now hangs in.
    Inventory::resetItemTransform(object.getComponent<engine::RectTransform>());
}

} // namespace

// --- EquipmentSystem -------------------------------------------------------------------------

void EquipmentSystem::Start()
{
    // The last one to start becomes the target of equipping. Until one has started, tryEquip fails
    // and a press falls through to useUp.
    ConsumeItem::eS = this;
}

void EquipmentSystem::getSlotsInTotal()
{
    // Without an Inventory on the same object the earlier total stays as it is.
    if (const auto* panel = gameObject().getComponent<Inventory>()) {
        slotsInTotal = panel->width * panel->height;
    }
}

ItemType EquipmentSystem::typeOfSlot(int index) const
{
    // Indices outside the list answer None, so tryEquip can ask about each slot even when fewer
    // types than slots are set.
    return index >= 0 && index < static_cast<int>(itemTypeOfSlots.size())
               ? itemTypeOfSlots[static_cast<std::size_t>(index)]
               : ItemType::None;
}

// --- ConsumeItem -----------------------------------------------------------------------------

void ConsumeItem::Start()
{
    if (const auto* stack = gameObject().getComponent<ItemOnObject>()) {
        // Both components then point at the same item, so a count lowered in useUp is also the
        // count of the stack.
        item = stack->item;
    }
    if (engine::GameObject* tip = engine::GameObject::findWithTag(TOOLTIP_TAG)) {
        tooltip = tip->getComponent<Tooltip>();
    }
    mainInventory = engine::GameObject::findWithTag(MAIN_INVENTORY_TAG);
}

// Sorts a press into three cases: an item in the equipment panel is left alone, a crafting result
// is taken into the main inventory, and anything else is equipped or used up.
void ConsumeItem::OnPointerDown(engine::PointerEventData& eventData)
{
    // This test has to come first, or pressing a worn item would try to equip it again or use it
    // up.
    if (componentAbove<EquipmentSystem>(transform(), 3) != nullptr) {
        return;
    }
    // Refreshed on a press of any button, since it stands before the button test.
    if (const EquipmentSystem* equipment = eS.get()) {
        itemTypeOfSlot = equipment->itemTypeOfSlots;
    }
    if (eventData.button != engine::PointerButton::Right || item == nullptr) {
        return;
    }
    const engine::Transform* slot = transform().parent();
    if (slot != nullptr && slot->gameObject().getComponent<CraftResultSlot>() != nullptr) {
        if (Inventory* main = playerMainInventory()) {
            // Tops up an existing stack first and takes a new slot only when that fails; doing
            // both would add the result twice.
            if (!main->tryToAddItemToExistingStack(item->itemID, item->itemValue)) {
                main->addItemToInventory(item->itemID, item->itemValue, false, false, AutoEquipMode::DontEquip, true);
                main->stackableSettings();
            }
        }
        engine::GameObject* craftPanel =
            ItemWorldHooks::playerCraftPanel != nullptr ? ItemWorldHooks::playerCraftPanel() : nullptr;
        if (craftPanel != nullptr && craftPanel->transform().childCount() > RESULT_SLOT_CHILD) {
            if (auto* result =
                    craftPanel->transform().getChild(RESULT_SLOT_CHILD)->gameObject().getComponent<CraftResultSlot>()) {
                // Browsing starts again at the first result once one has been taken.
                result->temp = 0;
            }
        }
        hideTooltip();
        // This panel is looked up by tag, separately from the player panel that received the item,
        // so it is refreshed on its own.
        if (engine::GameObject* tagged = engine::GameObject::findWithTag(MAIN_INVENTORY_TAG)) {
            if (auto* panel = tagged->getComponent<Inventory>()) {
                panel->updateItemList();
            }
        }
        // Without this return the result just taken would also be equipped or used up.
        return;
    }
    equipOrUse();
}

void ConsumeItem::consumeIt()
{
    // tryEquip and useUp read the item without a check, so a null must be stopped here, as
    // OnPointerDown does for a press.
    if (item != nullptr) {
        equipOrUse();
    }
}

void ConsumeItem::equipOrUse()
{
    // Use is the fallback: an item is used up only when no equipment slot takes it.
    if (!tryEquip()) {
        useUp();
    }
}

// Works in two passes over the slots of the item's type: first for an empty one, then for one to
// swap with. With the first matching slot full and the second empty, the item goes to the second
// and nothing is taken off.
bool ConsumeItem::tryEquip()
{
    EquipmentSystem* equipment = eS.get();
    // Looked up before any move, because once the item hangs in an equipment slot the same climb
    // ends at the equipment panel.
    auto* panel = componentAbove<Inventory>(transform(), 3);
    if (equipment == nullptr || panel == nullptr) {
        return false;
    }
    auto* equipmentPanel = equipment->gameObject().getComponent<Inventory>();
    const std::vector<engine::Transform*> slots =
        equipmentPanel != nullptr ? equipmentPanel->slots() : std::vector<engine::Transform*>{};
    // Bounds the index by both figures: a total of 8 with 6 real slots visits 0 to 5. It is also 0
    // when the equipment object has no Inventory, so the loops never reach equipmentPanel when it
    // is null.
    const int total = std::min(equipment->slotsInTotal, static_cast<int>(slots.size()));
    const auto matches = [&](int i) { return equipment->typeOfSlot(i) == item->itemType; };
    for (int i = 0; i < total; ++i) {
        if (matches(i) && slots[static_cast<std::size_t>(i)]->childCount() == 0) {
            panel->EquiptItem(item);
            placeIn(gameObject(), *slots[static_cast<std::size_t>(i)]);
            equipmentPanel->updateItemList();
            panel->updateItemList();
            return true;
        }
    }
    for (int i = 0; i < total; ++i) {
        engine::Transform* target = slots[static_cast<std::size_t>(i)];
        // A matching slot whose content is not an item stack is passed over.
        const ItemOnObject* held = matches(i) ? Inventory::stackIn(target) : nullptr;
        if (held == nullptr) {
            continue;
        }
        const ItemPtr other = held->item;
        // The order of these calls depends on the type: a weapon's predecessor is unequipped
        // before the new one is equipped, other types afterwards. For a backpack there is no
        // unequip call here at all.
        if (item->itemType == ItemType::Kit_Weapon) {
            panel->UnEquipItem1(other);
            panel->EquiptItem(item);
        } else {
            panel->EquiptItem(item);
            if (item->itemType != ItemType::Backpack) {
                panel->UnEquipItem1(other);
            }
        }
        engine::GameObject& heldObject = held->gameObject();
        // Read before this item moves, since afterwards its parent is the target slot and the old
        // item would have nowhere to go back to.
        engine::Transform* mySlot = transform().parent();
        if (mySlot != nullptr) {
            placeIn(heldObject, *mySlot);
        }
        placeIn(gameObject(), *target);
        equipmentPanel->updateItemList();
        panel->OnUpdateItemList();
        return true;
    }
    return false;
}

void ConsumeItem::useUp()
{
    // Ammunition and grenades are not used up by a press, so their count stays.
    if (item->itemType == ItemType::Kit_Ammo || item->itemType == ItemType::Kit_Grenade) {
        return;
    }
    auto* panel = componentAbove<Inventory>(transform(), 3);
    if (panel == nullptr) {
        return;
    }
    // Called before the count drops, so it still sees the unit being used: a stack of 3 is passed
    // as 3 and then becomes 2.
    panel->ConsumeItem(item);
    --item->itemValue;
    // A stack of 1 falls to 0 and is removed. The tooltip goes first because it may be showing
    // this item, then the list entry, then the object.
    if (item->itemValue <= 0) {
        hideTooltip();
        panel->deleteItemFromInventory(item);
        engine::Object::destroy(&gameObject());
    }
}

// --- SplitItem -------------------------------------------------------------------------------

void SplitItem::Update()
{
    // The flag follows the key going down and up, so it stays set on the frames between while the
    // key is held.
    if (engine::Input::getKeyDown(engine::KeyCode::RightControl)) {
        pressingButtonToSplit = true;
    }
    if (engine::Input::getKeyUp(engine::KeyCode::RightControl)) {
        pressingButtonToSplit = false;
    }
}

void SplitItem::OnPointerDown(engine::PointerEventData& eventData)
{
    inv = componentAbove<Inventory>(transform(), 3);
    if (eventData.button == engine::PointerButton::Left && pressingButtonToSplit) {
        split();
    }
}

// Moves the larger half of the stack to the first empty slot. Until the new object exists the old
// count is untouched, so each refusal leaves the stack whole.
bool SplitItem::split()
{
    Inventory* panel = componentAbove<Inventory>(transform(), 3);
    inv = panel;
    auto* stack = gameObject().getComponent<ItemOnObject>();
    if (panel == nullptr || stack == nullptr || stack->item == nullptr || panel->isHotbar() || !panel->stackable) {
        return false;
    }
    const ItemPtr& item = stack->item;
    // Refuses a full panel and a stack that cannot be halved. The smallest stack that splits is 2,
    // into 1 and 1.
    if (static_cast<int>(panel->getItemList().size()) >= panel->width * panel->height || item->itemValue <= 1) {
        return false;
    }
    // Integer division rounds down: 7 keeps 3 and sends 4. Taking the rest by subtraction means no
    // unit is lost on odd counts.
    const int keep = item->itemValue / 2;
    const int rest = item->itemValue - keep;
    ItemPtr copy = ItemsDBAccessor::getItemByID(item->itemID);
    // An id the database does not know ends the split before any slot is touched.
    if (copy == nullptr) {
        return false;
    }
    for (engine::Transform* slot : panel->slots()) {
        if (slot->childCount() != 0) {
            continue;
        }
        // Without a prefab this object serves as its own template.
        engine::GameObject* object = panel->prefabItem != nullptr
                                         ? engine::Object::instantiate(panel->prefabItem.get(), slot)
                                         : engine::Object::instantiate(&gameObject(), slot);
        // The template may be inactive, so the new object is switched on explicitly.
        object->setActive(true);
        copy->itemValue = rest;
        if (auto* made = object->getComponent<ItemOnObject>()) {
            made->item = copy;
            made->updateStackCountText();
            if (made->image != nullptr) {
                made->image->setSprite(copy->itemIcon);
            }
        }
        // ItemOnObject and ConsumeItem each hold their own item pointer. Both must get the new
        // item, or using the new stack could lower a count other than the one it shows.
        if (auto* consume = object->getComponent<ConsumeItem>()) {
            consume->item = copy;
        }
        Inventory::resetItemTransform(object->getComponent<engine::RectTransform>());
        item->itemValue = keep;
        InventoryHooks::pickupSound(item->itemID);
        panel->stackableSettings();
        panel->updateItemList();
        return true;
    }
    // Reached when the list had room but no slot was empty; nothing has changed.
    return false;
}

// --- ShowTooltip -----------------------------------------------------------------------------

void ShowTooltip::Start()
{
    // Without a canvas the tooltip still appears, but OnPointerEnter leaves its position alone.
    if (engine::GameObject* canvas = engine::GameObject::findWithTag(CANVAS_TAG)) {
        canvasRectTransform = canvas->getComponent<engine::RectTransform>();
    }
}

void ShowTooltip::OnPointerEnter(engine::PointerEventData& eventData)
{
    // Saved for OnPointerExit, which hands both to the tooltip on a touch screen.
    startPos = eventData.position;
    pointerID = eventData.pointerId;
    Tooltip* tip = playerTooltip();
    if (tip == nullptr) {
        return;
    }
    tooltip = tip;
    tooltipGameObject = &tip->gameObject();
    tooltipRectTransform = tip->gameObject().getComponent<engine::RectTransform>();
    tip->gameObject().setActive(true);
    const auto* stack = gameObject().getComponent<ItemOnObject>();
    item = stack != nullptr ? stack->item : nullptr;
    // Set before activation, so that the tooltip comes up for this item and not for the previous
    // one.
    tip->item = item;
    tip->activateTooltip();
    const engine::RectTransform* canvas = canvasRectTransform.get();
    const auto* own = gameObject().getComponent<engine::RectTransform>();
    // From here on only the position is at stake, so a missing piece leaves the tooltip visible
    // where it was.
    if (canvas == nullptr || own == nullptr) {
        return;
    }
    const engine::Vector3 corner = own->worldCorners()[3];
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::screenPointToLocalPointInRectangle(*canvas, {corner.x, corner.y});
    if (!local.has_value()) {
        return;
    }
    engine::Vector2 at = *local;
    const int halfHeight = engine::Camera::screenHeight() / 2; // whole pixels, as the panel places it
    // On a 1080 pixel screen half is 540: a pointer at 540 or below raises the tooltip by its
    // height, one at 541 does not.
    if (!(eventData.position.y > static_cast<float>(halfHeight))) {
        at.y += static_cast<float>(tip->tooltipHeight);
    }
    tip->transform().setLocalPosition({at.x, at.y, 0.0f});
}

void ShowTooltip::OnPointerExit(engine::PointerEventData& eventData)
{
    (void)eventData;
    // Set by OnPointerEnter, so it is null when the pointer never entered while a tooltip existed.
    Tooltip* tip = tooltip.get();
    if (tip == nullptr) {
        return;
    }
    if (Tooltip::bTouchScreen) {
        tip->watchForDelta(startPos, pointerID, Tooltip::TOUCH_WATCH_MAX);
    } else {
        tip->startHideAfterDelay(Tooltip::HIDE_DELAY);
    }
}

// --- buttons ---------------------------------------------------------------------------------

void LeftClick::OnPointerDown(engine::PointerEventData& eventData)
{
    (void)eventData;
    // Both references are found on the first press and kept, as this button has no Start to do it.
    if (craftSystem == nullptr) {
        craftSystem = componentAbove<CraftSystem>(transform(), 1);
    }
    if (resultScript == nullptr && craftSystem != nullptr &&
        craftSystem->transform().childCount() > RESULT_SLOT_CHILD) {
        resultScript =
            craftSystem->transform().getChild(RESULT_SLOT_CHILD)->gameObject().getComponent<CraftResultSlot>();
    }
    CraftResultSlot* result = resultScript.get();
    if (result == nullptr || craftSystem == nullptr) {
        return;
    }
    const int count = static_cast<int>(craftSystem->possibleItems.size());
    // With 3 results the index goes 2, 1, 0 and then back to 2; with a single result it stays 0.
    if (count > 1 && result->temp > 0) {
        --result->temp;
    } else {
        result->temp = count - 1;
    }
}

void RightClick::OnPointerDown(engine::PointerEventData& eventData)
{
    (void)eventData;
    if (craftSystem == nullptr) {
        craftSystem = componentAbove<CraftSystem>(transform(), 1);
    }
    if (resultScript == nullptr && craftSystem != nullptr &&
        craftSystem->transform().childCount() > RESULT_SLOT_CHILD) {
        resultScript =
            craftSystem->transform().getChild(RESULT_SLOT_CHILD)->gameObject().getComponent<CraftResultSlot>();
    }
    CraftResultSlot* result = resultScript.get();
    if (result == nullptr || craftSystem == nullptr) {
        return;
    }
    const int count = static_cast<int>(craftSystem->possibleItems.size());
    // With 3 results the index goes 0, 1, 2 and then back to 0. An index left beyond a list that
    // has shrunk also returns to 0.
    result->temp = result->temp < count - 1 ? result->temp + 1 : 0;
}

void CloseInventory::Start()
{
    // Stays null when the parent has no Inventory, and a press then does nothing.
    inv = componentAbove<Inventory>(transform(), 1);
}

void CloseInventory::OnPointerDown(engine::PointerEventData& eventData)
{
    if (eventData.button == engine::PointerButton::Left && inv != nullptr) {
        inv->closeInventory();
    }
}

void CloseNewCraft::Start()
{
    inv = componentAbove<NewCraftSystem>(transform(), 1);
}

void CloseNewCraft::OnPointerDown(engine::PointerEventData& eventData)
{
    if (eventData.button == engine::PointerButton::Left && inv != nullptr) {
        // Closing goes through the window's own method, not by hiding the object from here.
        inv->closeCS();
    }
}

void SlotCover::Start()
{
    // One level more than an item needs to reach its panel, so the cover must hang one level
    // deeper.
    inv = componentAbove<Inventory>(transform(), 4);
    rT = gameObject().getComponent<engine::RectTransform>();
}

void DesignForInventory::Start()
{
    const engine::Transform& t = transform();
    // Relies on the order of children: the title is first and the slot container second. Each
    // count is tested before the child is fetched, so a smaller layout leaves the reference unset.
    if (t.childCount() > 0) {
        inventoryTitle = t.getChild(0)->gameObject().getComponent<engine::Text>();
    }
    backgroundInventory = gameObject().getComponent<engine::Image>();
    if (t.childCount() > 1 && t.getChild(1)->childCount() > 0) {
        backgroundSlot = t.getChild(1)->getChild(0)->gameObject().getComponent<engine::Image>();
    }
    // Found once, at start; stacks that arrive later do not change it.
    amountSlot = getTextAmountOfItem();
}

engine::Text* DesignForInventory::getTextAmountOfItem() const
{
    if (transform().childCount() < 2) {
        return nullptr;
    }
    const engine::Transform* container = transform().getChild(1);
    for (int i = 0; i < container->childCount(); ++i) {
        const engine::Transform* slot = container->getChild(i);
        // The count text is the second child of the item, so a slot that is empty or whose item
        // has fewer children is skipped.
        if (slot->childCount() > 0 && slot->getChild(0)->childCount() > 1) {
            // The first fitting slot decides: if that child has no Text the answer is null and
            // later slots are not tried.
            return slot->getChild(0)->getChild(1)->gameObject().getComponent<engine::Text>();
        }
    }
    return nullptr;
}
