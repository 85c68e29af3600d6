// A world container's contents. Only what an open storage panel hands back is here so far.
#pragma once

#include "engine/core/Component.h"
#include "items/Item.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Inventory;

class StorageInventory : public engine::Component {
public:
    /// The stacks of the container while its panel is closed.
    ItemList storageItems;

    /// Takes these records as the container's contents (the panel's own records, not copies).
    void setItemsFromPanel(const ItemList& items) { storageItems = items; }
    /// The panel showing this storage closes: the storage keeps the panel's stacks.
    void onInventoryClose(Inventory& panel);

    /// The storages block: int32 count, then the records. Storages are not kept in a registry yet,
    /// so the count is 0.
    static void WriteAllStoragesTo(engine::BinaryWriter& bw);
    /// True when reading failed: saved storages cannot be re-created yet.
    static bool ReadAllStoragesFrom(engine::BinaryReader& br);
};
