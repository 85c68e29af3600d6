/*
 * Moves an item object between UI slots by pointer and settles what a drop does to the two stacks
 * involved. Pressing records the source slot, dragging reparents the item to a shared drag box,
 * and releasing either drops it in the world or classifies the target as hotbar, equipment, craft
 * panel or plain inventory. The slot cases reduce to a DropOutcome that applyOutcome carries out
 * by changing counts and parents. Much of the code relies on the fixed nesting item, slot, grid,
 * panel, walked by counting parents. Items in the new crafting window are only clicked, and the
 * remaining pointer handlers return early for them.
 */
#include "items/DragItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Primitive.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "items/CraftSystem.h"
#include "items/EquipmentSystem.h"
#include "items/Inventory.h"
#include "items/InventoryHooks.h"
#include "items/ItemOnObject.h"
#include "items/ItemWorldHooks.h"
#include "items/NewCraftSystem.h"

#include <string_view>

namespace {

constexpr const char* SLOT_TAG = "Slot";
constexpr const char* ICON_TAG = "ItemIcon";
constexpr const char* PLAYER_TAG = "Player";
constexpr const char* EQUIPMENT_TAG = "EquipmentSystem";

const auto dragItemType = engine::reflectComponent<DragItem>("DragItem");
const auto dragInventoryType = engine::reflectComponent<DragInventory>("DragInventory");

// Climbs the given number of parents and gives null when the chain ends early; 0 levels gives t
// itself. From a slot, 1 is the grid and 2 the panel; from an item, the panel is 3 up. Changing
// the UI nesting means changing the level counts passed here.
engine::Transform* above(const engine::Transform* t, int levels)
{
    for (int i = 0; i < levels && t != nullptr; ++i) {
        t = t->parent();
    }
    return const_cast<engine::Transform*>(t);
}

template <class T>
T* componentAbove(const engine::Transform* t, int levels)
{
    engine::Transform* up = above(t, levels);
    return up != nullptr ? up->gameObject().getComponent<T>() : nullptr;
}

bool tagged(const engine::Transform* t, std::string_view tag)
{
    return t != nullptr && t->gameObject().compareTag(tag);
}

// Null both when the object has no ItemOnObject and when that component holds no record.
ItemPtr stackOf(const engine::GameObject& object)
{
    const auto* stack = object.getComponent<ItemOnObject>();
    return stack != nullptr ? stack->item : nullptr;
}

// A null slot leaves the object where it is. Otherwise it is centred on the slot by zeroing its
// local position.
void moveInto(engine::GameObject& object, engine::Transform* slot)
{
    if (slot == nullptr) {
        return;
    }
    object.transform().setParent(slot, false);
    object.transform().setLocalPosition({});
}

/// The world object of a dropped stack: a copy of its model, or a small cube.
engine::GameObject* makeDroppedObject(const Item& item)
{
    // A model set directly on the item wins over one named by resource; the cube is used only when
    // neither yields an object.
    engine::GameObject* model = item.itemModel.get();
    if (model == nullptr && !item.itemModelName.empty()) {
        model = engine::Resources::loadTemplate(item.itemModelName);
    }
    if (model != nullptr) {
        engine::GameObject* copy = engine::Object::instantiate(model);
        // The copy is activated explicitly, so it shows whatever the active state of the template.
        copy->setActive(true);
        return copy;
    }
    engine::Log::warning("warning, item " + item.itemName + " has null itemmodel, using default cube");
    engine::GameObject* cube = engine::Primitive::create(engine::PrimitiveType::Cube);
    cube->transform().setLocalScale(engine::Vector3::one() * DragItem::FALLBACK_CUBE);
    return cube;
}

} // namespace

// Picks the outcome from plain values alone, without touching the scene. The order of the tests
// matters: result slots refuse first, then empty targets, then occupied ones from merge to swap.
// What is left over goes back, such as two same-named stacks that would fit together while the
// source panel is not stackable.
DropOutcome DragItem::slotDropOutcome(const SlotDrop& d)
{
    if (d.bResultSlot) {
        return DropOutcome::Back;
    }
    if (!d.bOccupied) {
        return d.bTargetSlotOrIcon ? DropOutcome::Place : DropOutcome::Back;
    }
    const bool bFits = d.bSameItem && d.countA + d.countB <= d.maxStackA;
    // What remains after filling one stack: 15 + 10 with a maximum of 20 leaves 5. It is 0 for
    // different items, for an exact multiple such as 20 + 20, and for a maximum of 0 or less,
    // where the check also prevents a division by zero.
    const int rest = d.bSameItem && d.maxStackA > 0 ? (d.countA + d.countB) % d.maxStackA : 0;
    // Both stacks must be below the maximum. Their sum is then less than two full stacks, so one
    // full stack plus the remainder accounts for every unit.
    const bool bStackCase = d.bStackable && d.bSameItem && d.countA < d.maxStackA && d.countB < d.maxStackA;
    // The same-record test keeps a stack from being added to itself and then destroyed.
    if (bStackCase && bFits && !d.bSameRecord) {
        return DropOutcome::Merge;
    }
    if (bStackCase && !bFits && rest > 0) {
        return DropOutcome::Fill;
    }
    // Reached when one of the two is already full or the source panel does not stack, for example
    // 20 dropped on 5 with a maximum of 20.
    if (!bStackCase && !bFits && rest > 0) {
        return DropOutcome::FillReversed;
    }
    // Different items, or equal ones that divide into full stacks. If the dragged item came from
    // equipment, the other must have the same type to take its place there.
    if (!bFits && rest == 0) {
        if (d.bOldIsEquipment) {
            return d.bSameType ? DropOutcome::EquipSwap : DropOutcome::Back;
        }
        return DropOutcome::Swap;
    }
    return DropOutcome::Back;
}

void DragItem::Start()
{
    rectTransform = gameObject().getComponent<engine::RectTransform>();
    canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    if (engine::GameObject* box = engine::GameObject::findWithTag(DRAGGING_TAG)) {
        draggedItemBox = &box->transform();
        rectTransformSlot = box->getComponent<engine::RectTransform>();
    }
    // The panel is resolved once, from the item's place at start; none of the moves below looks it
    // up again. getInHotBar and getInNewCS, by contrast, climb from the current parent on each
    // call.
    inventory = componentAbove<Inventory>(&transform(), 3);
}

InventoryHotbar* DragItem::getInHotBar() const
{
    return componentAbove<InventoryHotbar>(&transform(), 3);
}

// The crafting window sits one level further up than an inventory panel does.
NewCraftSystem* DragItem::getInNewCS() const
{
    return componentAbove<NewCraftSystem>(&transform(), 4);
}

void DragItem::setBackgroundColor(const engine::Color& c)
{
    engine::Transform* slot = transform().parent();
    if (slot == nullptr) {
        engine::Log::warning("DragItem:setBackgroundColor: parent is null!");
        return;
    }
    if (auto* image = slot->gameObject().getComponent<engine::Image>()) {
        image->color = c;
    }
}

// Remembers where the press happened, because dragging changes the item's parent and with it the
// answers of getInHotBar and getInNewCS. A press in the crafting window goes to that window and
// leaves oldSlot untouched.
void DragItem::OnPointerDown(engine::PointerEventData& eventData)
{
    pointerDownTime = engine::Time::time();
    lastPtrDownHotbar = getInHotBar() != nullptr;
    lastPtrNewCS = getInNewCS();
    if (NewCraftSystem* window = lastPtrNewCS.get()) {
        engine::Log::info("OnPointerDown on CraftSystem item");
        window->onIconClicked(this);
        return;
    }
    engine::Log::info(lastPtrDownHotbar ? "OnPointerDown on hotbar item" : "OnPointerDown on non-hotbar item");
    engine::Log::info("DrawItem::OnPointerDown");
    if (eventData.button == engine::PointerButton::Left) {
        if (const engine::RectTransform* own = rectTransform.get()) {
            // The grab point in the item's own rectangle, subtracted while dragging so the item
            // does not jump to the pointer. If the point cannot be mapped, the offset is zero.
            pointerOffset = engine::RectTransformUtility::screenPointToLocalPointInRectangle(*own, eventData.position)
                                .value_or(engine::Vector2{});
        }
        // Saved before the drag reparents the item; returning, swapping and the equipment checks
        // depend on it.
        oldSlot = transform().parent() != nullptr ? &transform().parent()->gameObject() : nullptr;
    }
    if (!updateInventoryList.empty()) {
        updateInventoryList.raise();
    }
}

void DragItem::OnPointerUp(engine::PointerEventData& eventData)
{
    (void)eventData;
    if (lastPtrNewCS != nullptr) {
        return;
    }
    InventoryHotbar* bar = getInHotBar();
    // A tap needs a release in less than TAP_TIME, a press that began on the hotbar and an item
    // that is still in a hotbar now.
    if (engine::Time::time() - pointerDownTime < TAP_TIME && lastPtrDownHotbar && bar != nullptr) {
        const ItemPtr item = stackOf(gameObject());
        bar->activateSlotObject(&gameObject(), item.get());
        engine::Log::info("ACTIVATING ITEM? ");
    }
}

void DragItem::OnDrag(engine::PointerEventData& eventData)
{
    if (lastPtrNewCS != nullptr || rectTransform == nullptr) {
        return;
    }
    const engine::Transform* slot = transform().parent();
    // Items lying in a craft result slot are not lifted.
    const bool bResultSlot = slot != nullptr && slot->gameObject().getComponent<CraftResultSlot>() != nullptr;
    if (eventData.button == engine::PointerButton::Left && !bResultSlot && draggedItemBox != nullptr) {
        transform().setAsLastSibling();
        // Once the item hangs in the drag box its parent is no longer a slot, which is why the
        // drop code works from oldSlot.
        transform().setParent(draggedItemBox.get(), true);
        if (engine::CanvasGroup* group = canvasGroup.get()) {
            // Without this the dragged item would block the pointer's raycast and hide the slot
            // beneath it. dropOn turns it back on.
            group->blocksRaycasts = false;
        }
        if (const engine::RectTransform* box = rectTransformSlot.get()) {
            if (const auto at =
                    engine::RectTransformUtility::screenPointToLocalPointInRectangle(*box, eventData.position)) {
                // With a grab offset of (10, -5) and the pointer at (200, 100) in the box, the
                // item is placed at (190, 105).
                const engine::Vector2 local = *at - pointerOffset;
                transform().setLocalPosition({local.x, local.y, 0.0f});
            }
        }
    }
    if (Inventory* panel = inventory.get()) {
        panel->OnUpdateItemList();
    }
}

void DragItem::OnEndDrag(engine::PointerEventData& eventData)
{
    if (lastPtrNewCS != nullptr) {
        return;
    }
    engine::Log::info("DragItem::OnEndDrag: pointer " + std::to_string(eventData.pointerId));
    // OnDrag lifts the item for the left button only, so for other buttons there is nothing to
    // place.
    if (eventData.button != engine::PointerButton::Left) {
        finish();
        return;
    }
    dropOn(eventData.pointerCurrentRaycast.gameObject);
}

void DragItem::dropOn(engine::GameObject* target)
{
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // Restored before the branches, so that the item can receive the pointer again after a
        // slot drop or a failed world drop.
        group->blocksRaycasts = true;
    }
    // Hitting nothing, or an object whose name begins with the drag listener prefix, means the
    // item was released outside the slots.
    if (target == nullptr || target->name().starts_with(DRAG_LISTENER_PREFIX)) {
        dropInWorld();
        return;
    }
    dropOnSlot(*target);
    finish();
}

void DragItem::finish()
{
    if (InventoryHotbar* bar = InventoryHooks::currentHotbar()) {
        bar->removeHandsVisualIfItemIsNoLongerInInventory();
    }
    if (Inventory* panel = inventory.get()) {
        panel->OnUpdateItemList();
    }
}

// --- world drop ------------------------------------------------------------------------------

void DragItem::dropInWorld()
{
    const ItemPtr item = stackOf(gameObject());
    // Without a record there is nothing to put into the world, so the object returns to its old
    // slot.
    if (item == nullptr) {
        moveInto(gameObject(), oldSlot != nullptr ? &oldSlot->transform() : nullptr);
        finish();
        return;
    }
    engine::Log::info("DRAGGING - dropping(outside) (name " + item->itemName + ", count " +
                      std::to_string(item->itemValue) + ")!");
    engine::GameObject* dropped = makeDroppedObject(*item);
    ItemPickup* pickup = dropped->getComponent<ItemPickup>();
    // A model may bring its own pickup component; otherwise the addTo hook supplies one if it is
    // set.
    if (pickup == nullptr && ItemPickup::addTo != nullptr) {
        pickup = ItemPickup::addTo(*dropped);
    }
    if (pickup != nullptr) {
        pickup->setPickedItem(item, item->itemValue);
    }
    if (const engine::GameObject* player = engine::GameObject::findWithTag(PLAYER_TAG)) {
        const engine::Transform& p = player->transform();
        dropped->transform().setPosition(p.localPosition() + p.forward() * DROP_DISTANCE);
    }
    // Physics parts are added only where the model lacks them. The collider search includes the
    // children, so a model with a collider on a child does not get a second one.
    if (dropped->getComponent<engine::RigidBody>() == nullptr) {
        dropped->addComponent<engine::RigidBody>();
    }
    if (dropped->getComponentInChildren<engine::Collider>() == nullptr) {
        FitColliderToChildren(*dropped);
    }
    if (ItemWorldHooks::makeFloatInWater != nullptr) {
        ItemWorldHooks::makeFloatInWater(*dropped);
    }
    Inventory* panel = inventory.get();
    if (panel != nullptr) {
        panel->OnUpdateItemList();
    }
    // Asked of oldSlot, since the item itself now hangs in the drag box. Two levels up from a slot
    // is its panel.
    const bool bOldIsEquipment =
        oldSlot != nullptr && componentAbove<EquipmentSystem>(&oldSlot->transform(), 2) != nullptr;
    if (panel != nullptr && bOldIsEquipment) {
        panel->UnEquipItem1(item);
    }
    // Detached before being destroyed, so that no parent still lists it as a child when the hotbar
    // hook and finish run.
    transform().setParent(nullptr);
    engine::Object::destroy(&gameObject());
    if (InventoryHotbar* bar = InventoryHooks::currentHotbar()) {
        bar->onObjectDropped(*item);
    }
    engine::Log::info("DROPPING HOTBAR ITEM? ");
    if (ItemWorldHooks::playItemDroppedSound != nullptr) {
        ItemWorldHooks::playItemDroppedSound();
    }
    if (ItemWorldHooks::itemDroppedNotice != nullptr) {
        ItemWorldHooks::itemDroppedNotice(*item, panel, lastPtrDownHotbar);
    }
    finish();
}

void DragItem::FitColliderToChildren(engine::GameObject& parentObject)
{
    auto* box = parentObject.getComponent<engine::BoxCollider>();
    if (box == nullptr) {
        box = parentObject.addComponent<engine::BoxCollider>();
    }
    const std::vector<engine::Renderer*> renderers = parentObject.getComponentsInChildren<engine::Renderer>();
    if (renderers.empty()) {
        box->setCenter({});
        box->setSize({});
        return;
    }
    // Starting from the first renderer's bounds keeps an unrelated default box out of the union.
    engine::Bounds all = renderers.front()->bounds();
    for (const engine::Renderer* renderer : renderers) {
        all.encapsulate(renderer->bounds());
    }
    // Along one axis, renderers spanning 4 to 5 and 5 to 7 join to 4 to 7. With the object at 5,
    // the centre is 5.5 - 5 = 0.5 and the size 3.
    box->setCenter(all.center - parentObject.transform().position());
    box->setSize(all.size());
}

// --- slot drop -------------------------------------------------------------------------------

void DragItem::dropOnSlot(engine::GameObject& target)
{
    // The object hit decides what s and p are. On an empty slot, s is the grid and p the panel. On
    // the icon inside an item, s is the item object and p its slot, so p is climbed again to reach
    // the panel.
    engine::Transform* s = target.transform().parent();
    engine::Transform* p = s != nullptr ? s->parent() : nullptr;
    if (tagged(p, SLOT_TAG)) {
        p = above(s, 3);
        if (tagged(p, SLOT_TAG)) {
            p = above(p, 2);
        }
    }
    if (p == nullptr) {
        applyOutcome(DropOutcome::Back, target);
        return;
    }
    const ItemPtr a = stackOf(gameObject());
    const ItemPtr b = s != nullptr ? stackOf(s->gameObject()) : nullptr;
    // On an empty slot s is the grid, whose first child is a slot and not an icon, so the target
    // counts as free.
    const bool bOccupied = s != nullptr && s->childCount() > 0 && tagged(s->getChild(0), ICON_TAG);
    InventoryHotbar* bar = p->gameObject().getComponent<InventoryHotbar>();
    if (bar != nullptr) {
        engine::Log::info("DRAGGING [" + gameObject().name() + "] - ON HOTBAR!");
        if (bOccupied) {
            // The hotbar has a simpler rule than slotDropOutcome: merge when the names match and
            // the total fits, otherwise swap. It does no partial filling.
            const bool bMerge = a != nullptr && b != nullptr && a->itemName == b->itemName &&
                                a->itemValue + b->itemValue <= a->maxStack;
            applyOutcome(bMerge ? DropOutcome::Merge : DropOutcome::Swap, target);
        } else {
            engine::Log::info("DRAGGING - ON Inventory - Slot tag is " + target.tag() + "!");
            applyOutcome(DropOutcome::Place, target);
        }
        return;
    }
    if (p->gameObject().getComponent<EquipmentSystem>() != nullptr) {
        engine::Log::info("DRAGGING - ON equipmentsystem/charactersystem!");
        dropOnEquipment(target, p->gameObject().getComponent<Inventory>());
        return;
    }
    const bool bCraftPanel = p->gameObject().getComponent<CraftSystem>() != nullptr;
    engine::Log::info(bCraftPanel ? "DRAGGING - ON CraftSystem!" : "DRAGGING - ON Inventory!");
    SlotDrop drop;
    const engine::Transform* t = &target.transform();
    // The tag may sit on the object hit or up to two levels above it, depending on which part was
    // struck.
    drop.bResultSlot = !bCraftPanel && (tagged(t, RESULT_SLOT_TAG) || tagged(t->parent(), RESULT_SLOT_TAG) ||
                                        tagged(above(t, 2), RESULT_SLOT_TAG));
    drop.bOccupied = bOccupied && b != nullptr;
    drop.bTargetSlotOrIcon = target.compareTag(SLOT_TAG) || target.compareTag(ICON_TAG);
    // Stackability comes from the inventory the dragged item belongs to, not from the target's.
    drop.bStackable = inventory != nullptr && inventory->stackable;
    if (a != nullptr && b != nullptr) {
        drop.bSameItem = a->itemName == b->itemName;
        drop.bSameRecord = a == b;
        drop.bSameType = a->itemType == b->itemType;
        drop.countA = a->itemValue;
        drop.countB = b->itemValue;
        drop.maxStackA = a->maxStack;
    }
    drop.bOldIsEquipment = oldSlot != nullptr && componentAbove<EquipmentSystem>(&oldSlot->transform(), 2) != nullptr;
    const DropOutcome outcome = a != nullptr ? slotDropOutcome(drop) : DropOutcome::Back;
    applyOutcome(outcome, target);
    // Moving gear from equipment into a free slot elsewhere must also take it off. This runs after
    // the move and finds the equipment panel through oldSlot; exchanges are handled by EquipSwap
    // instead.
    if (outcome == DropOutcome::Place && drop.bOldIsEquipment &&
        componentAbove<EquipmentSystem>(&target.transform(), 2) == nullptr) {
        if (auto* oldPanel = componentAbove<Inventory>(&oldSlot->transform(), 2)) {
            oldPanel->UnEquipItem1(a);
        }
    }
}

// Fetches both records again from the scene and trusts the chosen outcome. Merge, Fill and
// FillReversed need both records, and the two fills a maximum above 0; the callers' tests ensure
// this.
void DragItem::applyOutcome(DropOutcome outcome, engine::GameObject& target)
{
    engine::Transform* old = oldSlot != nullptr ? &oldSlot->transform() : nullptr;
    engine::Transform* s = target.transform().parent();
    const ItemPtr a = stackOf(gameObject());
    const ItemPtr b = s != nullptr ? stackOf(s->gameObject()) : nullptr;
    // When an item is hit, s is that item's object and its parent the slot, so the two objects
    // trade slots.
    const auto swap = [&] {
        moveInto(gameObject(), s != nullptr ? s->parent() : nullptr);
        if (s != nullptr) {
            moveInto(s->gameObject(), old);
        }
    };
    switch (outcome) {
    case DropOutcome::Back:
        moveInto(gameObject(), old);
        break;
    case DropOutcome::Place:
        moveInto(gameObject(), &target.transform());
        break;
    case DropOutcome::Swap:
        swap();
        break;
    case DropOutcome::Merge:
        b->itemValue += a->itemValue;
        transform().setParent(nullptr);
        engine::Object::destroy(&gameObject());
        break;
    case DropOutcome::Fill:
        // b is written first because its sum needs a's old count. Dragging 15 onto 10 with a
        // maximum of 20 gives b 5 and a 20; after the swap the target slot holds 20 and the old
        // slot 5.
        b->itemValue = (a->itemValue + b->itemValue) % a->maxStack;
        a->itemValue = a->maxStack;
        swap();
        break;
    case DropOutcome::FillReversed:
        // Dragging 20 onto 5 with a maximum of 20 gives a 5 and b 20; after the swap each slot
        // shows the count it had before.
        a->itemValue = (a->itemValue + b->itemValue) % a->maxStack;
        b->itemValue = a->maxStack;
        swap();
        break;
    case DropOutcome::EquipSwap:
        // Both panels are looked up before the swap. Afterwards the target hangs under the old
        // slot, and climbing from it would reach the wrong panel. Four levels lead from an icon
        // through item, slot and grid to the panel.
        if (auto* targetPanel = componentAbove<Inventory>(&target.transform(), 4)) {
            targetPanel->UnEquipItem1(a);
        }
        if (auto* oldPanel = componentAbove<Inventory>(old, 2)) {
            oldPanel->EquiptItem(b);
        }
        swap();
        break;
    }
}

void DragItem::dropOnEquipment(engine::GameObject& target, Inventory* panelInventory)
{
    const ItemPtr a = stackOf(gameObject());
    engine::Transform* s = target.transform().parent();
    const ItemPtr b = s != nullptr ? stackOf(s->gameObject()) : nullptr;
    const bool bOccupied = s != nullptr && s->childCount() > 0 && tagged(s->getChild(0), ICON_TAG) && b != nullptr;
    engine::Transform* oldPanel = above(oldSlot != nullptr ? &oldSlot->transform() : nullptr, 2);
    if (a == nullptr) {
        applyOutcome(DropOutcome::Back, target);
        return;
    }
    if (bOccupied) {
        // Gear is exchanged only for gear of the same type; an item dropped on its own record goes
        // back.
        if (a->itemType != b->itemType || a == b) {
            applyOutcome(DropOutcome::Back, target);
            return;
        }
        // Must be computed before the swap moves s into the old slot. Exchanges within one panel
        // change no equipped state.
        const bool bOtherPanel = above(s, 3) != oldPanel;
        applyOutcome(DropOutcome::Swap, target);
        if (bOtherPanel && panelInventory != nullptr) {
            // A Kit_Weapon takes the old item off before the new one goes on, while other types
            // equip first. A replaced Backpack is not unequipped here.
            if (a->itemType == ItemType::Kit_Weapon) {
                panelInventory->UnEquipItem1(b);
                panelInventory->EquiptItem(a);
            } else {
                panelInventory->EquiptItem(a);
                if (b->itemType != ItemType::Backpack) {
                    panelInventory->UnEquipItem1(b);
                }
            }
        }
        return;
    }
    const engine::GameObject* tagObject = engine::GameObject::findWithTag(EQUIPMENT_TAG);
    const EquipmentSystem* equipment = tagObject != nullptr ? tagObject->getComponent<EquipmentSystem>() : nullptr;
    // The slot's position among its siblings is its index in the equipment layout, so reordering
    // the slot objects changes which item types they accept.
    const int index = target.transform().getSiblingIndex();
    if (equipment == nullptr || equipment->typeOfSlot(index) != a->itemType) {
        applyOutcome(DropOutcome::Back, target);
        return;
    }
    const bool bOtherPanel = above(&target.transform(), 2) != oldPanel;
    applyOutcome(DropOutcome::Place, target);
    // Moving an item within the same equipment panel does not equip it a second time.
    if (bOtherPanel && panelInventory != nullptr) {
        panelInventory->EquiptItem(a);
    }
}
