// What the player holds: the main inventory's queries that hints and scripts use.
#include "player/PlayerInventory.h"

#include "items/Inventory.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"

bool PlayerInventory::hasItem(ItemType t) const
{
    const Inventory* main = mainInventory.get();
    return main != nullptr && main->hasItemCount(t, 1);
}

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
