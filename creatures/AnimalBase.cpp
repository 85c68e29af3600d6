#include "creatures/AnimalBase.h"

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
        br.setPosition(-1); // marks the reader failed
    }
}
