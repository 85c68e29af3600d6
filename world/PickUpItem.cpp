#include "world/PickUpItem.h"

#include "world/EmptyBlock.h"

void PickUpItem::WriteAllItemsTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

bool PickUpItem::ReadAllItemsFrom(engine::BinaryReader& br)
{
    deleteAllPickups();
    return !world_block::readEmpty(br, "PickUpItem::ReadAllItemsFrom");
}
