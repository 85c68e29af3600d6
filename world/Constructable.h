// The base of player-placed objects (campfires, torches, pots). Not kept in a registry yet: the constructables block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Constructable : public engine::Component {
public:
    /// The constructables block: int32 count, then the records.
    static void WriteAllConstructablesTo(engine::BinaryWriter& bw);
    /// Reads the block; existing constructables stay.
    static void ReadAllConstructablesFrom(engine::BinaryReader& br);
    static void deleteAllConstructables() {}
};
