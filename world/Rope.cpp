#include "world/Rope.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"

void Rope::WriteAllRopesTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

void Rope::ReadAllRopesFrom(engine::BinaryReader& br)
{
    SaveRecords::readEmptyBlock(br, "Rope::ReadAllRopesFrom");
}

namespace {

const SaveBlockRegistration ropesBlock{{
    .slot = SaveBlockSlot::Ropes,
    .name = "ropes",
    .write = &Rope::WriteAllRopesTo,
    .read =
        [](engine::BinaryReader& br) {
            Rope::ReadAllRopesFrom(br);
            return false;
        },
}};

} // namespace
