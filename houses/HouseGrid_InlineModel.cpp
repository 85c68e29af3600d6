#include "houses/HouseGrid_InlineModel.h"

#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <cstdint>
#include <string>

void HouseGrid_InlineModel::WriteInlineModelsTo(engine::BinaryWriter& bw)
{
    bw.writeInt32(0);
}

void HouseGrid_InlineModel::ReadInlineModelsFrom(engine::BinaryReader& br)
{
    const std::int32_t count = br.readInt32();
    if (!br.failed() && count != 0) {
        engine::Log::error("HouseGrid_InlineModel::ReadInlineModelsFrom: cannot match " + std::to_string(count) +
                           " saved parts");
        br.setPosition(-1); // marks the reader failed
    }
}
