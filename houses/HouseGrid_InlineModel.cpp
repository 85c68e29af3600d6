#include "houses/HouseGrid_InlineModel.h"

#include "common/SaveBlocks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "world/DestroyableBase.h"

#include <cstdint>
#include <string>

void HouseGrid_InlineModel::setHealth(int h)
{
    if (auto* part = gameObject().getComponent<DestroyableBase>()) {
        part->setCurHealth(h);
    }
}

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
        br.fail("saved house parts cannot be matched");
    }
}

namespace {

const SaveBlockRegistration inlineModelsBlock{{
    .slot = SaveBlockSlot::InlineModels,
    .name = "inline-models",
    .write = &HouseGrid_InlineModel::WriteInlineModelsTo,
    .read =
        [](engine::BinaryReader& br) {
            HouseGrid_InlineModel::ReadInlineModelsFrom(br);
            return false;
        },
}};

} // namespace
