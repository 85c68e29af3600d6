// A world container's contents. Only what an open storage panel hands back is here so far.
#pragma once

#include "engine/core/Component.h"
#include "items/Item.h"

class Inventory;

class StorageInventory : public engine::Component {
public:
    /// The stacks of the container while its panel is closed.
    ItemList storageItems;

    /// Takes these records as the container's contents (the panel's own records, not copies).
    void setItemsFromPanel(const ItemList& items) { storageItems = items; }
    /// The panel showing this storage closes: the storage keeps the panel's stacks.
    void onInventoryClose(Inventory& panel);
};
