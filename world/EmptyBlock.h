// Save blocks of world objects whose registries are not kept yet: each block is an int32 count of
// zero. Reading a non-zero count cannot re-create the records, so it marks the reader failed and the
// load ends with an error instead of reading the records as the next blocks.
#pragma once

#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace world_block {

inline void writeEmpty(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

/// True when the block held the count 0.
inline bool readEmpty(engine::BinaryReader& br, std::string_view who)
{
    const std::int32_t count = br.readInt32();
    if (br.failed()) {
        return false;
    }
    if (count != 0) {
        engine::Log::error(std::string(who) + ": cannot re-create " + std::to_string(count) + " saved records");
        br.setPosition(-1); // marks the reader failed
        return false;
    }
    return true;
}

} // namespace world_block
