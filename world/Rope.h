// A placed rope. Not kept in a registry yet: the ropes block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Rope : public engine::Component {
public:
    /// The ropes block: int32 count, then the records.
    static void WriteAllRopesTo(engine::BinaryWriter& bw);
    /// Deletes every rope first, then reads the block.
    static void ReadAllRopesFrom(engine::BinaryReader& br);
};
