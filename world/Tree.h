// A tree of the world. Trees are not kept in a registry yet: the trees block is empty.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class Tree : public engine::Component {
public:
    /// Time step of the one tree update that settles loaded fruit on their trees. [Units: s]
    static constexpr float LOAD_SETTLE_STEP = 0.001f;

    /// Growth and fruit of every registered tree for a step of dt seconds.
    static void callAllTreeUpdates(float dt) { (void)dt; }
    /// Gives each registered tree its registry index, for the pickups block.
    static void assignTreeIndexes() {}
    static void removeAllTrees() {}
    /// The trees block: int32 count, then the records.
    static void WriteAllTreesTo(engine::BinaryWriter& bw);
    /// True when reading failed.
    static bool ReadAllTreesFrom(engine::BinaryReader& br);
};
