// The body of an animal. Animals are not kept in a registry yet: the animals block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class AnimalBase : public engine::Component {
public:
    /// The animals block: int32 count, then the records.
    static void WriteAnimalsTo(engine::BinaryWriter& bw);
    /// Deletes all animals, then reads the block. A count it cannot re-create fails the reader.
    static void ReadAnimalsFrom(engine::BinaryReader& br);
};
