// A breakable part of a procedural house. Parts are not registered yet: the inline-models block,
// the last block of a save, is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class HouseGrid_InlineModel : public engine::Component {
public:
    /// Restores a saved health into the part's breakable, when it has one.
    void setHealth(int h);
    /// The inline-models block: int32 count, then the records.
    static void WriteInlineModelsTo(engine::BinaryWriter& bw);
    /// A count it cannot match to parts fails the reader.
    static void ReadInlineModelsFrom(engine::BinaryReader& br);
};
