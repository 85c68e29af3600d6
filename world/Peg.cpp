#include "world/Peg.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"

void Peg::WriteAllPegsTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

void Peg::ReadAllPegsFrom(engine::BinaryReader& br)
{
    SaveRecords::readEmptyBlock(br, "Peg::ReadAllPegsFrom");
}

namespace {

const SaveBlockRegistration pegsBlock{{
    .slot = SaveBlockSlot::Pegs,
    .name = "pegs",
    .write = &Peg::WriteAllPegsTo,
    .read =
        [](engine::BinaryReader& br) {
            Peg::ReadAllPegsFrom(br);
            return false;
        },
}};

} // namespace
