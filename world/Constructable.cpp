#include "world/Constructable.h"

#include "common/SaveBlocks.h"
#include "common/SaveRecords.h"

void Constructable::WriteAllConstructablesTo(engine::BinaryWriter& bw)
{
    SaveRecords::writeEmptyBlock(bw);
}

void Constructable::ReadAllConstructablesFrom(engine::BinaryReader& br)
{
    SaveRecords::readEmptyBlock(br, "Constructable::ReadAllConstructablesFrom");
}

namespace {

const SaveBlockRegistration constructablesBlock{{
    .slot = SaveBlockSlot::Constructables,
    .name = "constructables",
    .write = &Constructable::WriteAllConstructablesTo,
    .read =
        [](engine::BinaryReader& br) {
            Constructable::ReadAllConstructablesFrom(br);
            return false;
        },
    .beforeRead = &Constructable::deleteAllConstructables,
}};

} // namespace
