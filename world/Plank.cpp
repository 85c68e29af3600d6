#include "world/Plank.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"

void Plank::WriteAllPlanksTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

void Plank::ReadAllPlanksFrom(engine::BinaryReader& br)
{
    SaveRecords::readEmptyBlock(br, "Plank::ReadAllPlanksFrom");
}

namespace {

const SaveBlockRegistration planksBlock{{
    .slot = SaveBlockSlot::Planks,
    .name = "planks",
    .write = &Plank::WriteAllPlanksTo,
    .read =
        [](engine::BinaryReader& br) {
            Plank::ReadAllPlanksFrom(br);
            return false;
        },
}};

} // namespace
