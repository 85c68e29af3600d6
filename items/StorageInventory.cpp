#include "items/StorageInventory.h"

#include "common/SaveBlocks.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/Inventory.h"

#include <cstdint>
#include <string>

void StorageInventory::onInventoryClose(Inventory& panel)
{
    setItemsFromPanel(panel.getItemList());
}

void StorageInventory::WriteAllStoragesTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

bool StorageInventory::ReadAllStoragesFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (!br.failed() && count != 0) {
        engine::Log::error("StorageInventory::ReadAllStoragesFrom: cannot re-create " + std::to_string(count) +
                           " storages");
        return true;
    }
    return false;
}

namespace {

const SaveBlockRegistration storagesBlock{{
    .slot = SaveBlockSlot::Storages,
    .name = "storages",
    .write = &StorageInventory::WriteAllStoragesTo,
    .read = &StorageInventory::ReadAllStoragesFrom,
    .error = LoadingGameError::Storages,
}};

} // namespace
