// What the player holds: the main inventory's queries, gifts, spawned items and backpack sizes.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "items/Inventory.h"
#include "items/ItemOnObject.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Answers what the player carries or could craft, hands out and spawns items, and fits the main
// grid to the worn backpack. Most of it goes through mainInventory; while that is unset, the
// queries return a default and the gifts do nothing. Equipping a backpack leads from OnBackpack to
// changeInventorySize, which first lets dropTheRestItems push the surplus into the world and then
// sets the grid's width, height and slots. Taking the pack off follows the same path with
// normalSize.
struct GridSize {
    int slots;
    int width;
    int height;
};

// The slot count is the lookup key and equals width times height, as in 12 = 4 x 3.
// changeInventorySize matches it exactly, so a new backpack size needs its own row here.
constexpr std::array<GridSize, 5> BACKPACK_GRIDS{{{3, 3, 1}, {6, 3, 2}, {12, 4, 3}, {16, 4, 4}, {24, 6, 4}}};
constexpr int MANY_LOGS_OR_ROCKS = 6;
constexpr const char* SLOTS_ATTRIBUTE = "Slots";

// Takes the stack holding that very record out of the grid, so a dropped record is not kept too.
void removeStackOf(const Inventory& main, const Item* record)
{
    for (engine::Transform* slot : main.slots()) {
        ItemOnObject* stack = Inventory::stackIn(slot);
        // Compares addresses, not item ids, so another stack of the same kind stays in the grid.
        if (stack != nullptr && stack->item.get() == record) {
            engine::Object::destroyImmediate(&stack->gameObject());
            return;
        }
    }
}

} // namespace

bool PlayerInventory::hasItem(ItemType t) const
{
    const Inventory* main = mainInventory.get();
    return main != nullptr && main->hasItemCount(t, 1);
}

int PlayerInventory::getItemCount(int itemID) const
{
    const Inventory* main = mainInventory.get();
    return main != nullptr ? main->getItemCount(itemID) : 0;
}

// The type is resolved to its first database row and the recipe is sought by that row's id, so
// other rows sharing the type play no part.
bool PlayerInventory::canCraft(ItemType t) const
{
    const Inventory* main = mainInventory.get();
    const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(t);
    // A kind without a recipe is simply not craftable; the hints ask about many such kinds.
    const CraftRecipe* recipe = row != nullptr ? NewCraftSystem::findRecipeForItem(row->itemID) : nullptr;
    return main != nullptr && recipe != nullptr && main->canAffordToCraft(recipe);
}

bool PlayerInventory::hasAnyAxe() const
{
    return hasItem(ItemType::Axe) || hasItem(ItemType::Axe_Primitive) || hasItem(ItemType::Axe_Improved);
}

bool PlayerInventory::canCraftAnyAxe() const
{
    return canCraft(ItemType::Axe) || canCraft(ItemType::Axe_Primitive) || canCraft(ItemType::Axe_Improved);
}

bool PlayerInventory::shouldHaveHandsAttackBoost() const
{
    const Inventory* main = mainInventory.get();
    if (main == nullptr) {
        // With no inventory there is nothing to weigh the hands down, so the boost applies.
        return true;
    }
    // Both limits are inclusive: 6 big logs and 6 rocks still give the boost, while a seventh of
    // either ends it, as does a single axe or pick.
    return main->getItemCount(ItemType::BigLog) <= MANY_LOGS_OR_ROCKS && !hasAnyAxe() &&
           main->getItemCount(ItemType::Rock) <= MANY_LOGS_OR_ROCKS && !main->hasAnyItemOfType(ItemType::Pick);
}

// The whole hotbar is searched before the main inventory, so a flaming arrow in the hotbar wins
// over a plain arrow in the main grid. Within each place the order of AMMO decides, and None means
// neither place has any.
ItemType PlayerInventory::selectBowAmmoType() const
{
    constexpr std::array<ItemType, 3> AMMO{ItemType::Arrow, ItemType::SharpArrow, ItemType::FlamingArrow};
    if (const Hotbar* bar = Hotbar::singleton.get()) {
        for (ItemType t : AMMO) {
            if (bar->hasAnyItemOfType(t)) {
                return t;
            }
        }
    }
    const Inventory* main = mainInventory.get();
    for (ItemType t : AMMO) {
        if (main != nullptr && main->hasAnyItemOfType(t)) {
            return t;
        }
    }
    return ItemType::None;
}

void PlayerInventory::consumeAmmo(ItemType currentProjectileType)
{
    const ItemPtr row = ItemsDBAccessor::getFirstItemOfType(currentProjectileType);
    if (row == nullptr) {
        engine::Log::error("consumeammo: failed to get id of first item for " +
                           std::string(ItemTypeNames::nameOf(currentProjectileType)));
        return;
    }
    if (Inventory* main = mainInventory.get()) {
        main->consumeItem(row->itemID, 1);
    }
}

void PlayerInventory::giveItemToPlayerSafe(ItemType it, int cnt)
{
    if (Inventory* main = mainInventory.get()) {
        main->addItemToInventory(it, cnt, false, false, AutoEquipMode::DontEquip, true);
    }
}

void PlayerInventory::giveItemToPlayerSafe(int itemID, int cnt)
{
    if (Inventory* main = mainInventory.get()) {
        main->addItemToInventory(itemID, cnt, false, false, AutoEquipMode::DontEquip, true);
    }
}

// Returns null when the type has no database row, which is logged, or when no pickup could be
// made, which is not logged here. Callers must check the result.
engine::GameObject* PlayerInventory::spawnItem(ItemType type, const engine::Vector3& pos)
{
    const ItemPtr item = ItemsDBAccessor::getFirstItemOfType(type);
    if (item == nullptr) {
        engine::Log::error("spawnItem: failed to find something for type " + std::string(ItemTypeNames::nameOf(type)));
        return nullptr;
    }
    engine::GameObject* object = item->instantiatePickup(1, RigidBodyState::Active);
    if (object == nullptr) {
        return nullptr;
    }
    object->setActive(true);
    // Moves the object back against the last screen ray: with a direction of (0, 0, 1) it lands
    // SPAWN_PULL_BACK units lower in z than pos.
    object->transform().setPosition(pos - lastScreenRay.direction * SPAWN_PULL_BACK);
    return object;
}

void PlayerInventory::OnBackpack(const ItemPtr& item)
{
    if (item == nullptr || item->itemType != ItemType::Backpack || item->itemAttributes == nullptr) {
        return;
    }
    for (const ItemAttribute& attribute : *item->itemAttributes) {
        // The reference is filled in lazily from the panel object, so a pack equipped before
        // anything else set mainInventory can still find the grid.
        if (mainInventory.get() == nullptr && inventory.get() != nullptr) {
            mainInventory = inventory->getComponent<Inventory>();
        }
        if (Inventory* main = mainInventory.get()) {
            main->sortItems();
        }
        if (attribute.attributeName == SLOTS_ATTRIBUTE) {
            changeInventorySize(attribute.attributeValue);
        }
    }
}

void PlayerInventory::UnEquipBackpack(const ItemPtr& item)
{
    if (item != nullptr && item->itemType == ItemType::Backpack) {
        changeInventorySize(normalSize);
    }
}

void PlayerInventory::changeInventorySize(int size)
{
    // Dropping comes before the resize, while the slots of the surplus stacks still exist and
    // removeStackOf can find them.
    dropTheRestItems(size);
    if (mainInventory.get() == nullptr && inventory.get() != nullptr) {
        mainInventory = inventory->getComponent<Inventory>();
    }
    Inventory* main = mainInventory.get();
    const auto* grid = std::find_if(BACKPACK_GRIDS.begin(), BACKPACK_GRIDS.end(),
                                    [size](const GridSize& g) { return g.slots == size; });
    // A size without a grid row ends here, with the surplus already dropped but the width, height
    // and slots unchanged.
    if (main == nullptr || grid == BACKPACK_GRIDS.end()) {
        return;
    }
    main->width = grid->width;
    main->height = grid->height;
    main->updateSlotAmount();
}

// Keeps the first `size` records and turns the rest into pickups: with 12 records and size 10,
// those at index 10 and 11 go. A negative size, or a list that already fits, changes nothing.
void PlayerInventory::dropTheRestItems(int size)
{
    Inventory* main = mainInventory.get();
    if (main == nullptr || size < 0 || static_cast<int>(main->ItemsInInventory.size()) <= size) {
        return;
    }
    const engine::GameObject* player = engine::GameObject::findWithTag(PLAYER_TAG);
    ItemList kept(main->ItemsInInventory.begin(), main->ItemsInInventory.begin() + size);
    for (std::size_t i = static_cast<std::size_t>(size); i < main->ItemsInInventory.size(); ++i) {
        const ItemPtr& record = main->ItemsInInventory[i];
        engine::GameObject* dropped = record != nullptr && record->itemModel.get() != nullptr
                                          ? engine::Object::instantiate(record->itemModel.get())
                                          : nullptr;
        // addTo is a hook that may be unset. The record then takes the same path as one without a
        // model.
        ItemPickup* pickup = dropped != nullptr && ItemPickup::addTo != nullptr ? ItemPickup::addTo(*dropped) : nullptr;
        if (pickup == nullptr) {
            // Nothing could hold it in the world: the stack stays where it is.
            engine::Log::error("dropTheRestItems: cannot drop " + (record != nullptr ? record->itemName : "null"));
            if (dropped != nullptr) {
                engine::Object::destroyImmediate(dropped);
            }
            // Because of this the final list can be longer than `size`.
            kept.push_back(record);
            continue;
        }
        dropped->setActive(true);
        pickup->setPickedItem(record, record->itemValue);
        // Without a tagged player the pickup stays where instantiate put it.
        if (player != nullptr) {
            dropped->transform().setLocalPosition(player->transform().localPosition());
        }
        removeStackOf(*main, record.get());
    }
    // The list is replaced only after the loop, which indexes it and holds references to its
    // records.
    main->ItemsInInventory = std::move(kept);
}
