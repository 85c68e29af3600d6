// A placed plank. Not kept in a registry yet: the planks block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Plank : public engine::Component {
public:
    /// The planks block: int32 count, then the records.
    static void WriteAllPlanksTo(engine::BinaryWriter& bw);
    /// Deletes every plank first, then reads the block.
    static void ReadAllPlanksFrom(engine::BinaryReader& br);
};
