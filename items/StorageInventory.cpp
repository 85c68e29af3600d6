#include "items/StorageInventory.h"

#include "items/Inventory.h"

void StorageInventory::onInventoryClose(Inventory& panel)
{
    setItemsFromPanel(panel.getItemList());
}
