#include "world/FurnitureObject.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"
#include "world/FurnitureSetInstance.h"

void FurnitureObject::WriteAllFurnitureTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

bool FurnitureObject::ReadAllFurnitureFrom(engine::BinaryReader& br)
{
    return !SaveRecords::readEmptyBlock(br, "FurnitureObject::ReadAllFurnitureFrom");
}

namespace {

const SaveBlockRegistration furnitureBlock{{
    .slot = SaveBlockSlot::Furniture,
    .name = "furniture",
    .write = &FurnitureObject::WriteAllFurnitureTo,
    .read = &FurnitureObject::ReadAllFurnitureFrom,
    .error = LoadingGameError::Furniture,
    .beforeRead =
        [] {
            FurnitureObject::deleteAllFurniture();
            FurnitureSetInstance::deleteAllFurnitureSetInstances();
        },
}};

} // namespace
