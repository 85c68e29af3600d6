#include "world/FurnitureObject.h"

#include "world/EmptyBlock.h"

void FurnitureObject::WriteAllFurnitureTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

bool FurnitureObject::ReadAllFurnitureFrom(engine::BinaryReader& br)
{
    return !world_block::readEmpty(br, "FurnitureObject::ReadAllFurnitureFrom");
}
