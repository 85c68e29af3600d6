#include "creatures/AnimalBase.h"

#include "common/SaveBlocks.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <string>

void AnimalBase::WriteAnimalsTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

void AnimalBase::ReadAnimalsFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (!br.failed() && count != 0) {
        engine::Log::error("AnimalBase::ReadAnimalsFrom: cannot re-create " + std::to_string(count) + " saved animals");
        br.fail("saved animals cannot be re-created");
    }
}

namespace {

const SaveBlockRegistration animalsBlock{{
    .slot = SaveBlockSlot::Animals,
    .name = "animals",
    .write = &AnimalBase::WriteAnimalsTo,
    .read =
        [](engine::BinaryReader& br) {
            AnimalBase::ReadAnimalsFrom(br);
            return false;
        },
}};

} // namespace
