/*
 * Manages an item panel whose real state is the UI hierarchy: the panel's second child holds the
 * slots, and a slot's first child is the stack lying in it. Adding tops up existing stacks before
 * it opens new ones, and consuming drains stacks in slot order; the hotbar takes part ahead of the
 * panel when the player's panel adds or counts, and for any panel when it consumes.
 * ItemsInInventory is a list derived from the slots and rebuilt by updateItemList, which also
 * tells listeners and the owning storage. Counting queries run over cached stack lists that are
 * renewed when the hierarchy changes.
 */
#include "items/Inventory.h"

#include "common/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ConsumeItem.h"
#include "items/CraftSystem.h"
#include "items/DragItem.h"
#include "items/EquipmentSystem.h"
#include "items/InventoryHooks.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr const char* HOTBAR_MISSING = "addItemToInventory: FAILED - hotbar is null";

// Destruction is deferred, so a stack already given up can still lie in its slot with its record.
// This check tells it from one that will stay.
bool isLive(const ItemOnObject* stack)
{
    return stack != nullptr && stack->item != nullptr && !stack->gameObject().isDestroyPending();
}

} // namespace

namespace {

// The types content files name; declared where the inventory itself is linked.
const auto inventoryType = engine::reflectComponent<Inventory>("Inventory")
                               .field("prefabSlot", &Inventory::prefabSlot)
                               .field("prefabSlotContainer", &Inventory::prefabSlotContainer)
                               .field("prefabItem", &Inventory::prefabItem)
                               .field("mainInventory", &Inventory::mainInventory)
                               .field("height", &Inventory::height)
                               .field("width", &Inventory::width)
                               .field("stackable", &Inventory::stackable)
                               .field("slotSize", &Inventory::slotSize)
                               .field("iconSize", &Inventory::iconSize)
                               .field("paddingBetweenX", &Inventory::paddingBetweenX)
                               .field("paddingBetweenY", &Inventory::paddingBetweenY)
                               .field("paddingLeft", &Inventory::paddingLeft)
                               .field("paddingRight", &Inventory::paddingRight)
                               .field("paddingBottom", &Inventory::paddingBottom)
                               .field("paddingTop", &Inventory::paddingTop);
// The record itself is not a content field; createStackIn sets it when a stack is made.
const auto itemOnObjectType = engine::reflectComponent<ItemOnObject>("ItemOnObject")
                                  .field("text", &ItemOnObject::text)
                                  .field("image", &ItemOnObject::image);

} // namespace

// --- slots -----------------------------------------------------------------------------------

std::vector<engine::Transform*> Inventory::slots() const
{
    // Empty when the panel has fewer than two children, so loops over the slots of an unfinished
    // panel do nothing. The list is a snapshot: slots added later are not in it.
    std::vector<engine::Transform*> out;
    const engine::Transform& panel = transform();
    if (panel.childCount() < 2) {
        return out;
    }
    engine::Transform* container = panel.getChild(1);
    for (int i = 0; i < container->childCount(); ++i) {
        out.push_back(container->getChild(i));
    }
    return out;
}

// Looks at the first child alone. Null means an empty slot, a child that is no stack, or a stack
// without a record, so callers may use `item` on a non-null result. A stack waiting for its
// destruction is still returned.
ItemOnObject* Inventory::stackIn(const engine::Transform* slot)
{
    if (slot == nullptr || slot->childCount() == 0) {
        return nullptr;
    }
    auto* stack = slot->getChild(0)->gameObject().getComponent<ItemOnObject>();
    return stack != nullptr && stack->item != nullptr ? stack : nullptr;
}

// Null when the panel has no second child; stacksIn treats that as a container without stacks.
engine::Transform* Inventory::slotContainer() const
{
    const engine::Transform& panel = transform();
    return panel.childCount() >= 2 ? panel.getChild(1) : nullptr;
}

// Looked up again on each call, so a replaced hotbar is picked up at once.
engine::Transform* Inventory::hotbarContainer()
{
    const InventoryHotbar* bar = InventoryHooks::currentHotbar();
    return bar != nullptr ? bar->slotContainer() : nullptr;
}

// Returns the stacks under `container`, reusing `list` as long as neither the container nor the
// hierarchy generation has changed. Hotbar and panel have separate lists, so asking for one does
// not evict the other. The reference lasts until the same list is rebuilt.
const std::vector<ItemOnObject*>& Inventory::stacksIn(const engine::Transform* container, StackList& list) const
{
    const std::uint64_t generation = engine::Transform::hierarchyGeneration();
    // The container is compared too, because the generation is global and does not tell one hotbar
    // from another.
    if (list.bValid && list.container == container && list.generation == generation) {
        return list.stacks;
    }
    list.stacks.clear();
    if (container != nullptr) {
        for (int i = 0; i < container->childCount(); ++i) {
            const engine::Transform* slot = container->getChild(i);
            if (slot->childCount() == 0) {
                continue;
            }
            // Kept even without a record: one can be set later without the hierarchy changing.
            if (auto* stack = slot->getChild(0)->gameObject().getComponent<ItemOnObject>()) {
                list.stacks.push_back(stack);
            }
        }
    }
    list.container = container;
    list.generation = generation;
    list.bValid = true;
    return list.stacks;
}

// Calls `visit` on each stack with a record until it returns true, and reports whether that
// happened. A visitor that wants them all, such as the one in getItemCount, returns false
// throughout.
template <class Visit>
bool Inventory::visitStacks(const engine::Transform* container, StackList& list, Visit visit) const
{
    // The loop runs over the cached vector itself, so `visit` must not change the hierarchy and
    // then query the same list: the rebuild would invalidate the iteration.
    for (ItemOnObject* stack : stacksIn(container, list)) {
        // A stack's record can be cleared without the hierarchy changing.
        if (stack->item != nullptr && visit(*stack)) {
            return true;
        }
    }
    return false;
}

// Empty without a hotbar, which lets topUpStacks and consumeFrom run over it without a special
// case.
std::vector<engine::Transform*> Inventory::hotbarSlots()
{
    std::vector<engine::Transform*> out;
    const InventoryHotbar* bar = InventoryHooks::currentHotbar();
    engine::Transform* container = bar != nullptr ? bar->slotContainer() : nullptr;
    if (container != nullptr) {
        for (int i = 0; i < container->childCount(); ++i) {
            out.push_back(container->getChild(i));
        }
    }
    return out;
}

// Builds the list once, so ItemsInInventory is filled before anything is added.
void Inventory::Start()
{
    updateItemList();
}

// Writes every record's list position back into it each frame. deleteItem erases by this number,
// so it is as fresh as the last Update.
void Inventory::Update()
{
    for (std::size_t i = 0; i < ItemsInInventory.size(); ++i) {
        if (ItemsInInventory[i] != nullptr) {
            ItemsInInventory[i]->indexItemInList = static_cast<int>(i);
        }
    }
}

// --- adding ----------------------------------------------------------------------------------

bool Inventory::topUpStacks(const std::vector<engine::Transform*>& slotList, int id, AddState& state)
{
    // Fills matching stacks in slot order and returns true once nothing remains. On false the rest
    // stays in `state`, ready for the caller's next step.
    for (engine::Transform* slot : slotList) {
        ItemOnObject* stack = stackIn(slot);
        // A stack used up this frame is about to go: units put there would go with it.
        if (!isLive(stack) || stack->item->itemID != id || stack->item->itemValue >= stack->item->maxStack) {
            continue;
        }
        // With maxStack 10, a stack of 7 and 5 units remaining, 3 go in here and 2 move on to the
        // next matching stack.
        const int add = std::min(stack->item->maxStack - stack->item->itemValue, state.remaining);
        stack->item->itemValue += add;
        // The consume component keeps its own pointer to the record, so it is set to the one whose
        // count just changed.
        if (auto* consume = stack->gameObject().getComponent<::ConsumeItem>()) {
            consume->item = stack->item;
        }
        state.last = &stack->gameObject();
        state.remaining -= add;
        if (state.remaining == 0) {
            return true;
        }
    }
    return false;
}

// Makes a slot item from the template and gives its stack and consume components the same record,
// so a count changed through one is seen by the other. `record` must not be null, since its icon
// is read. Null is returned when there is no template or it cannot be instantiated.
engine::GameObject* Inventory::createStackIn(engine::Transform& slot, const ItemPtr& record)
{
    if (prefabItem == nullptr) {
        engine::Log::error("Inventory::createStackIn: " + gameObject().name() + " has no slot item template");
        return nullptr;
    }
    engine::GameObject* object = engine::Object::instantiate(prefabItem.get(), &slot);
    if (object == nullptr) {
        return nullptr;
    }
    // Makes the item show even if the template is kept inactive.
    object->setActive(true);
    if (auto* stack = object->getComponent<ItemOnObject>()) {
        stack->item = record;
        stack->updateStackCountText();
        if (stack->image != nullptr) {
            stack->image->setSprite(record->itemIcon);
        }
    }
    if (auto* consume = object->getComponent<::ConsumeItem>()) {
        consume->item = record;
    }
    resetItemTransform(object->getComponent<engine::RectTransform>());
    return object;
}

// Opens one new stack per empty slot until nothing remains, the slots run out or a stack cannot be
// made. The id must be known to the item database, because the lookup is used unchecked; both
// callers test it first.
void Inventory::fillEmptySlots(int id, AddState& state)
{
    for (engine::Transform* slot : slots()) {
        if (state.remaining == 0) {
            return;
        }
        if (slot->childCount() != 0) {
            continue;
        }
        ItemPtr copy = ItemsDBAccessor::getItemByID(id);
        // 25 units with a maxStack of 10 become stacks of 10, 10 and 5: the first two take this
        // branch, the last one the other.
        if (copy->maxStack < copy->itemValue || copy->maxStack < state.remaining) {
            copy->itemValue = copy->maxStack;
            state.remaining -= copy->maxStack;
        } else {
            copy->itemValue = state.remaining;
            state.remaining = 0;
        }
        // Provisional; Update replaces it once the list has been rebuilt with the new record.
        copy->indexItemInList = static_cast<int>(ItemsInInventory.size()) - 1;
        engine::GameObject* object = createStackIn(*slot, copy);
        if (object == nullptr) {
            // No stack was made, so its units go back into the rest, which the caller then reports
            // or throws out.
            state.remaining += copy->itemValue;
            return;
        }
        state.last = object;
    }
}

// The whole rest becomes one pickup, with no split by maxStack. A failed spawn is logged and those
// units are gone.
void Inventory::throwOut(int id, int remaining)
{
    ItemPtr copy = ItemsDBAccessor::getItemByID(id);
    engine::GameObject* pickup = copy != nullptr ? copy->instantiatePickup(remaining, RigidBodyState::Active) : nullptr;
    if (pickup == nullptr) {
        engine::Log::warning("addItemToInventory: Failed to spawn pickup for " + std::to_string(id) + " name " +
                             (copy != nullptr ? copy->itemName : std::string()));
        return;
    }
    // Without a main camera the pickup stays where it was spawned.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Transform& eye = camera->transform();
        pickup->transform().setPosition(eye.position() + eye.forward() * THROW_OUT_DISTANCE);
    }
}

// Brings what is derived from the slots up to date: the count texts, ItemsInInventory with its
// listeners and storage, and the look-at hint.
void Inventory::afterAdd()
{
    stackableSettings();
    updateItemList();
    InventoryHooks::lookAtHintRefresh();
}

// Places units in a fixed order: existing hotbar stacks, existing panel stacks, a free hotbar
// slot, then free panel slots. The hotbar steps run for the player's panel alone. The result is
// the stack touched last, or null if none took any.
engine::GameObject* Inventory::addItemToInventory(int id, int value, bool throwOutOnFail, bool bAlsoAddToHotBar,
                                                  AutoEquipMode autoEquipMode, bool bPlayItemSound)
{
    (void)bAlsoAddToHotBar;
    if (bPlayItemSound) {
        InventoryHooks::pickupSound(id);
    }
    // Later steps use the lookup's result without a check, so an unknown id has to stop here.
    if (ItemsDBAccessor::getItemByID(id) == nullptr) {
        engine::Log::error("Inventory::addItemToInventory: no item with id " + std::to_string(id));
        return nullptr;
    }
    AddState state{value, nullptr};
    const bool bPlayer = isPlayerInventory();
    bool bDone = false;
    if (bPlayer) {
        if (InventoryHooks::currentHotbar() == nullptr) {
            engine::Log::warning(HOTBAR_MISSING);
        } else {
            bDone = topUpStacks(hotbarSlots(), id, state);
        }
    }
    // The rest carries over: of 8 units, 3 may top up the hotbar and the other 5 are tried on the
    // panel's stacks.
    if (!bDone && state.remaining >= 1) {
        bDone = topUpStacks(slots(), id, state);
    }
    if (!bDone && bPlayer && state.remaining > 0) {
        // findFirstFreeSlot reports the slot's number through `index`, which is what
        // activateHotbarSlot takes below.
        InventoryHotbar* bar = InventoryHooks::currentHotbar();
        int index = -1;
        engine::Transform* free = bar != nullptr ? bar->findFirstFreeSlot(index) : nullptr;
        if (bar == nullptr) {
            engine::Log::warning(HOTBAR_MISSING);
        }
        if (free != nullptr) {
            assert(index >= 0); // the hotbar names the free slot it found
            // The one new hotbar stack takes the whole rest, past maxStack.
            ItemPtr copy = ItemsDBAccessor::getItemByID(id);
            copy->itemValue = state.remaining;
            // If the stack cannot be made, control falls through and the units are tried on the
            // panel's free slots.
            if (engine::GameObject* object = createStackIn(*free, copy)) {
                if (autoEquipMode == AutoEquipMode::ForceEquip ||
                    (autoEquipMode == AutoEquipMode::EquipIfHandsEmpty && bar->areHandsEmpty())) {
                    bar->activateHotbarSlot(index);
                }
                return object;
            }
        }
    }
    if (!bDone && state.remaining != 0) {
        fillEmptySlots(id, state);
        if (state.remaining > 0) {
            engine::Log::warning("addItemToInventory: Failed to add item " + std::to_string(id) + " (" +
                                 ItemsDBAccessor::getItemName(id) + ") to inventory because there is not enough room");
            // Without this flag the rest is dropped after the warning. The return value does not
            // reveal it, as it still names the last stack that took units.
            if (throwOutOnFail) {
                throwOut(id, state.remaining);
            }
        }
    }
    afterAdd();
    return state.last;
}

// Resolves the kind to the first database row of that kind, so if several ids share it, the first
// is the one added. An unknown kind returns null without a sound or a log line here.
engine::GameObject* Inventory::addItemToInventory(ItemType t, int value, bool throwOutOnFail, bool bAlsoAddToHotBar,
                                                  AutoEquipMode autoEquipMode, bool bPlayItemSound)
{
    const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(t);
    return row != nullptr
               ? addItemToInventory(row->itemID, value, throwOutOnFail, bAlsoAddToHotBar, autoEquipMode, bPlayItemSound)
               : nullptr;
}

// Resolved through the first row with this name, then handled like an add by id.
engine::GameObject* Inventory::addItemToInventory(const std::string& t, int value, bool throwOutOnFail,
                                                  bool bAlsoAddToHotBar, AutoEquipMode autoEquipMode,
                                                  bool bPlayItemSound)
{
    const ItemPtr row = ItemsDBAccessor::getFirstItemWithName(t);
    return row != nullptr
               ? addItemToInventory(row->itemID, value, throwOutOnFail, bAlsoAddToHotBar, autoEquipMode, bPlayItemSound)
               : nullptr;
}

// All or nothing within a single stack: 3 units do not fit onto 8 of 10, even if another stack
// could take the other part. The list is rebuilt first, since its records are the very ones the
// slots hold, and changing a count here changes the stack.
bool Inventory::tryToAddItemToExistingStack(int itemID, int itemValue)
{
    updateItemList();
    for (const ItemPtr& record : ItemsInInventory) {
        if (record->itemID == itemID && record->itemValue + itemValue <= record->maxStack) {
            record->itemValue += itemValue;
            return true;
        }
    }
    return false;
}

// Puts a new stack into the first empty slot with the count the database record comes with. It
// does not top up, and it leaves ItemsInInventory as it is.
engine::GameObject* Inventory::addItemToInventory(int id)
{
    for (engine::Transform* slot : slots()) {
        if (slot->childCount() == 0) {
            ItemPtr copy = ItemsDBAccessor::getItemByID(id);
            return copy != nullptr ? createStackIn(*slot, copy) : nullptr;
        }
    }
    return nullptr;
}

// Uses the first empty slot other than `ignoreSlot`. Null means there is no such slot, the id is
// unknown or the stack could not be made.
engine::GameObject* Inventory::addSingleStack(int ignoreSlot, int itemID, int value)
{
    const std::vector<engine::Transform*> all = slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i) == ignoreSlot || all[i]->childCount() != 0) {
            continue;
        }
        ItemPtr copy = ItemsDBAccessor::getItemByID(itemID);
        if (copy == nullptr) {
            return nullptr;
        }
        // With a maxStack of 10 and a database count of 1, a value of 4 gives 4 and a value of 12
        // gives 1. A record whose own count already reaches its maxStack, such as 1 of 1, gives 1
        // as well.
        copy->itemValue = (value > copy->maxStack || copy->itemValue >= copy->maxStack) ? 1 : value;
        copy->indexItemInList = Item::NOT_IN_LIST;
        return createStackIn(*all[i], copy);
    }
    return nullptr;
}

// No slot has the index -1, so no slot is left out.
engine::GameObject* Inventory::addItemToInventoryStorage(int itemID, int value)
{
    return addSingleStack(-1, itemID, value);
}

// Three plain integers in the order slot, id, count; the general overload starts with the id
// instead.
engine::GameObject* Inventory::addItemToInventory(int ignoreSlot, int itemID, int itemValue)
{
    return addSingleStack(ignoreSlot, itemID, itemValue);
}

// --- consuming -------------------------------------------------------------------------------

int Inventory::consumeFrom(const std::vector<engine::Transform*>& slotList, int itemID, int count)
{
    // Returns how many units are still missing. For 7 units from stacks of 5 and 4, the first is
    // emptied and destroyed, the second keeps 2, and the result is 0.
    for (engine::Transform* slot : slotList) {
        ItemOnObject* stack = stackIn(slot);
        if (stack == nullptr) {
            continue;
        }
        if (stack->item->itemID == itemID) {
            const int take = std::min(count, stack->item->itemValue);
            stack->item->itemValue -= take;
            // The object leaves its slot later, so until then the slot still counts as occupied
            // and the stack can be met with a count of 0.
            if (stack->item->itemValue == 0) {
                engine::Object::destroy(&stack->gameObject());
            }
            count -= take;
        }
        // Tested outside the id match, so a request for 0 units ends at the first stack, whatever
        // it holds.
        if (count == 0) {
            return 0;
        }
    }
    return count;
}

void Inventory::consumeItem(int itemID, int count)
{
    // The hotbar comes first for any panel, not only the player's: adding is coupled to the
    // player's panel, consuming to none.
    count = consumeFrom(hotbarSlots(), itemID, count);
    if (count > 0) {
        count = consumeFrom(slots(), itemID, count);
    }
    // A shortage is not rolled back: units already taken stay taken. Callers that need all or
    // nothing must check first, as craftItem does.
    if (count > 0) {
        engine::Log::warning("Inventory::consumeItem: still not consumed all required charges of id  " +
                             std::to_string(itemID) + " ! Left: " + std::to_string(count));
    }
}

// Takes units of the first id of this kind; a kind the database does not know consumes nothing.
void Inventory::consumeItem(ItemType itemType, int count)
{
    if (const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(itemType)) {
        consumeItem(row->itemID, count);
    }
}

// Takes the ingredients one by one without checking that all can be met; canAffordToCraft has an
// overload for the same list.
void Inventory::consumeItems(const std::vector<BuildableIngredient>& ingredients)
{
    for (const BuildableIngredient& ingredient : ingredients) {
        consumeItem(ingredient.itemType, ingredient.itemCount);
    }
}

// --- counting and affording ------------------------------------------------------------------

int Inventory::getItemCount(int itemID) const
{
    // Sums over the hotbar and the panel for the player's panel, over the panel alone otherwise.
    // The visitor returns false so that no stack is skipped.
    int total = 0;
    const auto add = [itemID, &total](const ItemOnObject& stack) {
        total += stack.item->itemID == itemID ? stack.item->itemValue : 0;
        return false;
    };
    if (isPlayerInventory()) {
        visitStacks(hotbarContainer(), hotbarStacks, add);
    }
    visitStacks(slotContainer(), panelStacks, [&add](const ItemOnObject& stack) {
        // A used-up stack waiting for its destruction is one way to get here; it adds nothing to
        // the sum.
        if (stack.item->itemValue == 0) {
            engine::Log::warning("ERROR - getItemCount - found slot with value 0!");
        }
        return add(stack);
    });
    return total;
}

int Inventory::getItemCount(ItemType itemType) const
{
    const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(itemType);
    return row != nullptr ? getItemCount(row->itemID) : 0;
}

// An unknown name comes back as None and counts as zero, so items of kind None cannot be counted
// by name.
int Inventory::getItemCount(const std::string& name) const
{
    const ItemType type = ItemsDBAccessor::getFirstItemTypeWithName(name);
    return type == ItemType::None ? 0 : getItemCount(type);
}

template <class Match>
bool Inventory::hasCount(Match matches, int count) const
{
    // Counts down instead of summing, so the visit can stop early. `count` is captured by
    // reference and carries over between the two visits: for 5 units, 3 in the hotbar leave 2,
    // which the panel must supply.
    const auto reached = [&matches, &count](const ItemOnObject& stack) {
        if (!matches(*stack.item)) {
            return false;
        }
        count -= stack.item->itemValue;
        // Reached for matching stacks alone, so even a count of 0 needs at least one matching
        // stack to give true.
        return count <= 0;
    };
    return (isPlayerInventory() && visitStacks(hotbarContainer(), hotbarStacks, reached)) ||
           visitStacks(slotContainer(), panelStacks, reached);
}

// Id 0 is answered with false before any stack is looked at.
bool Inventory::hasItemCount(int itemID, int count) const
{
    return itemID != 0 && hasCount([itemID](const Item& item) { return item.itemID == itemID; }, count);
}

// Matches the kind itself, so stacks with different ids of one kind add up here, while
// getItemCount by kind counts the first id alone.
bool Inventory::hasItemCount(ItemType itemType, int count) const
{
    return itemType != ItemType::None &&
           hasCount([itemType](const Item& item) { return item.itemType == itemType; }, count);
}

bool Inventory::hasAnyItemOfType(ItemType itemType) const
{
    // A hotbar stack used up this frame no longer counts; one in the panel still does.
    const bool bInHotbar =
        isPlayerInventory() && visitStacks(hotbarContainer(), hotbarStacks, [itemType](const ItemOnObject& stack) {
            return stack.item->itemType == itemType && stack.item->itemValue > 0;
        });
    return bInHotbar || visitStacks(slotContainer(), panelStacks,
                                    [itemType](const ItemOnObject& stack) { return stack.item->itemType == itemType; });
}

// Covers just these three kinds; IceAxe and DoubleAxe do not count.
bool Inventory::hasAnyAxe() const
{
    return hasAnyItemOfType(ItemType::Axe) || hasAnyItemOfType(ItemType::Axe_Improved) ||
           hasAnyItemOfType(ItemType::Axe_Primitive);
}

// Both lists must be present. An absent one becomes a null pointer, which the overloads below
// refuse with a warning, while an empty one passes.
bool Inventory::canAffordToCraft(const CraftRecipe* rep) const
{
    if (rep == nullptr) {
        engine::Log::warning("canAffordToCraft: cannot craft NULL recipe");
        return false;
    }
    const auto* ingredients = rep->ingredients ? &*rep->ingredients : nullptr;
    const auto* tools = rep->tools ? &*rep->tools : nullptr;
    return canAffordToCraft(ingredients) && canAffordToCraft(tools);
}

bool Inventory::canAffordToCraft(const std::vector<CraftIngredient>* ingredients) const
{
    if (ingredients == nullptr) {
        engine::Log::warning("canAffordToCraft: cannot craft NULL ingredients");
        return false;
    }
    return std::all_of(ingredients->begin(), ingredients->end(),
                       [this](const CraftIngredient& i) { return hasItemCount(i.itemID, i.itemValue); });
}

bool Inventory::canAffordToCraft(const std::vector<ItemType>* tools) const
{
    if (tools == nullptr) {
        engine::Log::warning("canAffordToCraft[List<ItemType> ]: cannot craft NULL tools");
        return false;
    }
    // One of each tool is enough, and craftItem does not use tools up.
    return std::all_of(tools->begin(), tools->end(), [this](ItemType tool) { return hasItemCount(tool, 1); });
}

// Matches by kind, where the recipe ingredients above match by id.
bool Inventory::canAffordToCraft(const std::vector<BuildableIngredient>* ingredients) const
{
    if (ingredients == nullptr) {
        engine::Log::warning("canAffordToCraft[BuildableIngredient]: cannot craft NULL ingredients");
        return false;
    }
    return std::all_of(ingredients->begin(), ingredients->end(),
                       [this](const BuildableIngredient& i) { return hasItemCount(i.itemType, i.itemCount); });
}

// An item without a recipe yields null, which is refused with a warning.
bool Inventory::canAffordToCraft(int itemID) const
{
    return canAffordToCraft(NewCraftSystem::findRecipeForItem(itemID));
}

// The result is inverted: true means nothing was crafted, false means the ingredients are gone and
// the product was added.
bool Inventory::craftItem(const CraftRecipe* rep)
{
    if (!canAffordToCraft(rep)) {
        return true;
    }
    // Both lists are known to be present here, because canAffordToCraft refuses a recipe that
    // lacks one.
    for (const CraftIngredient& ingredient : *rep->ingredients) {
        consumeItem(ingredient.itemID, ingredient.itemValue);
    }
    Stats::onItemCrafted();
    // A product that finds no room is thrown out into the world, since its ingredients have
    // already been consumed.
    addItemToInventory(rep->itemID, rep->itemValue, true, true, AutoEquipMode::EquipIfHandsEmpty, true);
    return false;
}

// --- snapshot, restore and lists -------------------------------------------------------------

ItemList Inventory::getItemList() const
{
    // Holds the stacks' own records in slot order. Empty slots leave no gap, so a position in this
    // list is not a slot index.
    ItemList out;
    for (engine::Transform* slot : slots()) {
        if (const ItemOnObject* stack = stackIn(slot)) {
            out.push_back(stack->item);
        }
    }
    return out;
}

// Replaces the panel's content and leaves the hotbar alone. Units are merged and split by id as
// they go in, so the old slot layout is not restored. Do not pass ItemsInInventory itself:
// afterAdd rebuilds that list while this loop is running over its argument.
void Inventory::setItemList(const ItemList& storageItems)
{
    deleteAllItems();
    for (const ItemPtr& entry : storageItems) {
        if (entry == nullptr) {
            continue;
        }
        InventoryHooks::pickupSound(entry->itemID);
        if (ItemsDBAccessor::getItemByID(entry->itemID) == nullptr) {
            engine::Log::error("Inventory::setItemList: no item with id " + std::to_string(entry->itemID));
            continue;
        }
        AddState state{entry->itemValue, nullptr};
        if (!topUpStacks(slots(), entry->itemID, state) && state.remaining != 0) {
            fillEmptySlots(entry->itemID, state);
            if (state.remaining > 0) {
                engine::Log::warning("addItemToInventory: Failed to add item " + std::to_string(entry->itemID) + " (" +
                                     ItemsDBAccessor::getItemName(entry->itemID) +
                                     ") to inventory because there is not enough room");
            }
        }
        afterAdd();
    }
    // Needed when no entry was added, because afterAdd did not run then and the owning storage
    // must still learn that the panel is empty.
    stackableSettings();
}

// Replaces whatever the hotbar slot holds. A value of 0 just clears it, and other values are
// stored as given, without a limit by maxStack.
void Inventory::setHotbarSlotIndex(int slotIndex, int itemID, int value)
{
    const std::vector<engine::Transform*> bar = hotbarSlots();
    if (slotIndex < 0 || slotIndex >= static_cast<int>(bar.size())) {
        engine::Log::error("Inventory::setHotbarSlotIndex: no hotbar slot " + std::to_string(slotIndex));
        return;
    }
    engine::Transform* slot = bar[static_cast<std::size_t>(slotIndex)];
    // Detached at once too, so the new stack is the slot's first child this frame.
    while (slot->childCount() > 0) {
        engine::Transform* child = slot->getChild(0);
        engine::Object::destroy(&child->gameObject());
        child->setParent(nullptr);
    }
    if (value == 0) {
        return;
    }
    ItemPtr copy = ItemsDBAccessor::getItemByID(itemID);
    if (copy == nullptr) {
        engine::Log::error("Inventory::setHotbarSlotIndex: no item with id " + std::to_string(itemID));
        return;
    }
    copy->itemValue = value;
    createStackIn(*slot, copy);
}

// Empties every slot at once and turns the slot images back to white. ItemsInInventory is left for
// the caller to rebuild.
void Inventory::deleteAllItems()
{
    for (engine::Transform* slot : slots()) {
        while (slot->childCount() > 0) {
            engine::Transform* child = slot->getChild(0);
            // Children that are no stacks are detached but not destroyed.
            if (child->gameObject().getComponent<ItemOnObject>() != nullptr) {
                engine::Object::destroy(&child->gameObject());
            }
            // The loop depends on this line: destruction is deferred, so without detaching, the
            // child count would not fall and the loop would not end.
            child->setParent(nullptr);
        }
        if (auto* image = slot->gameObject().getComponent<engine::Image>()) {
            image->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        }
    }
}

// The list is rebuilt before the hook runs, so listeners that read it see the new content.
void Inventory::updateItemList()
{
    ItemsInInventory = getItemList();
    InventoryHooks::inventoryModified();
    makeSureThatStorageIsUpToDate();
}

void Inventory::stackableSettings()
{
    for (engine::Transform* slot : slots()) {
        if (ItemOnObject* stack = stackIn(slot)) {
            stack->updateStackCountText();
        }
    }
    makeSureThatStorageIsUpToDate();
}

// Does nothing for a panel that no storage owns. The list is read afresh from the slots, so the
// storage is right even when ItemsInInventory is out of date.
void Inventory::makeSureThatStorageIsUpToDate()
{
    if (StorageInventory* storage = ownedByStorage.get()) {
        storage->setItemsFromPanel(getItemList());
        InventoryHooks::lookAtHintRefresh();
    }
}

// Closes gaps and keeps the stacks in their order; it does not sort by any key. With stacks in
// slots 0, 2 and 4, the one in 2 moves to 1 and the one in 4 to 2.
void Inventory::sortItems()
{
    const std::vector<engine::Transform*> all = slots();
    int first = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (first == -1 && all[i]->childCount() == 0) {
            first = static_cast<int>(i);
        } else if (first != -1 && all[i]->childCount() != 0) {
            // The first free slot always lies before the stack that moves into it.
            assert(static_cast<std::size_t>(first) < i);
            engine::Transform* stack = all[i]->getChild(0);
            stack->setParent(all[static_cast<std::size_t>(first)], false);
            resetItemTransform(stack->gameObject().getComponent<engine::RectTransform>());
            // The next slot is empty as well: it was either passed over as empty or vacated by an
            // earlier move.
            ++first;
        }
    }
}

// --- queries ---------------------------------------------------------------------------------

bool Inventory::isPlayerInventory() const
{
    const engine::GameObject* panel = InventoryHooks::currentPlayerInventoryPanel();
    return panel != nullptr && panel == &gameObject();
}

bool Inventory::isHotbar() const
{
    return gameObject().compareTag(HOTBAR_TAG);
}
// Recognised by the EquipmentSystem component on the same object, not by a tag.
bool Inventory::characterSystem() const
{
    return gameObject().getComponent<EquipmentSystem>() != nullptr;
}

template <class Match>
engine::GameObject* Inventory::findFirstStack(Match matches) const
{
    // Searches this panel in slot order and leaves the hotbar out, even for the player's panel.
    // `matches` gets a non-null record, because stackIn drops the others.
    for (engine::Transform* slot : slots()) {
        if (ItemOnObject* stack = stackIn(slot); stack != nullptr && matches(stack->item)) {
            return &stack->gameObject();
        }
    }
    return nullptr;
}

// Matches any part of the name and respects case, so "Axe" would also find "IceAxe". An empty text
// matches the first stack.
engine::GameObject* Inventory::findFirstItemWithName(std::string_view txt) const
{
    return findFirstStack([txt](const ItemPtr& item) { return item->itemName.find(txt) != std::string::npos; });
}

engine::GameObject* Inventory::findFirstItemOfType(ItemType type) const
{
    return findFirstStack([type](const ItemPtr& item) { return item->itemType == type; });
}

engine::GameObject* Inventory::findFirstItemWithID(int itemID) const
{
    return findFirstStack([itemID](const ItemPtr& item) { return item->itemID == itemID; });
}

// Compares the record's identity, so an equal copy is not found; a null item finds nothing.
engine::GameObject* Inventory::getItemGameObject(const ItemPtr& item) const
{
    return findFirstStack([&item](const ItemPtr& record) { return record == item; });
}

// The null test comes first because the comparison reads the item's name.
engine::GameObject* Inventory::getItemGameObjectByName(const ItemPtr& item) const
{
    return item == nullptr
               ? nullptr
               : findFirstStack([&item](const ItemPtr& record) { return record->itemName == item->itemName; });
}

// Counts empty slots too, so the result is a slot index and not a position in ItemsInInventory; -1
// means the record is in no slot.
int Inventory::getPositionOfItem(const ItemPtr& item) const
{
    const std::vector<engine::Transform*> all = slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (const ItemOnObject* stack = stackIn(all[i]); stack != nullptr && stack->item == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A slot counts as free when it has no child at all, so a stack still waiting for its destruction
// occupies it.
int Inventory::getFreeSlotsCount() const
{
    const std::vector<engine::Transform*> all = slots();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](engine::Transform* s) { return s->childCount() == 0; }));
}

// Changes the list alone. If the stack stays in its slot, the next updateItemList brings the
// record back.
void Inventory::deleteItemFromInventory(const ItemPtr& item)
{
    std::erase(ItemsInInventory, item);
}

void Inventory::deleteItem(const ItemPtr& item)
{
    if (item == nullptr ||
        std::find(ItemsInInventory.begin(), ItemsInInventory.end(), item) == ItemsInInventory.end()) {
        return;
    }
    const int index = item->indexItemInList;
    // An index outside the list erases nothing.
    if (index >= 0 && index < static_cast<int>(ItemsInInventory.size())) {
        ItemsInInventory.erase(ItemsInInventory.begin() + index);
    }
}

void Inventory::deleteItemFromInventoryWithGameObject(const ItemPtr& item)
{
    deleteItemFromInventory(item);
    // The object is looked up through the slots, so it is still found after its record has left
    // the list.
    engine::Object::destroy(getItemGameObject(item));
}

namespace {

// Listeners belong to objects of the world that was cleared.
const engine::StaticReset staticReset{[] {
    // These events are static and outlive a world, so without the reset they would go on calling
    // listeners that no longer exist.
    Inventory::ItemConsumed = {};
    Inventory::ItemEquip = {};
    Inventory::UnEquipItem = {};
    Inventory::InventoryOpen = {};
    Inventory::AllInventoriesClosed = {};
}};

} // namespace
