#include "world/PickUpItem.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "engine/core/GameObject.h"

void PickUpItem::WriteAllItemsTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

bool PickUpItem::ReadAllItemsFrom(engine::BinaryReader& br)
{
    deleteAllPickups();
    return !SaveRecords::readEmptyBlock(br, "PickUpItem::ReadAllItemsFrom");
}

namespace {

// Items spawned as pick-ups get this component.
const bool bPickupHooked = [] {
    ItemPickup::addTo = [](engine::GameObject& object) -> ItemPickup* { return object.addComponent<PickUpItem>(); };
    return true;
}();

const SaveBlockRegistration pickupsBlock{{
    .slot = SaveBlockSlot::Pickups,
    .name = "pickups",
    .write = &PickUpItem::WriteAllItemsTo,
    .read = &PickUpItem::ReadAllItemsFrom,
    .error = LoadingGameError::PickupsLoadError,
}};

} // namespace
