// A placed peg. Not kept in a registry yet: the pegs block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Peg : public engine::Component {
public:
    /// The pegs block: int32 count, then the records.
    static void WriteAllPegsTo(engine::BinaryWriter& bw);
    /// Deletes every peg first, then reads the block.
    static void ReadAllPegsFrom(engine::BinaryReader& br);
};
