// A tree of the world. Trees are not kept in a registry yet: the trees block is empty.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
} // namespace engine

class PickUpItem;

class Tree : public engine::Component {
public:
    /// Time step of the one tree update that settles loaded fruit on their trees. [Units: s]
    static constexpr float LOAD_SETTLE_STEP = 0.001f;

    /// The tree's place in the registry, assigned just before saving; the pickups and pots blocks
    /// name trees by it.
    std::int32_t treeIndex = 0;

    /// The object of the registry entry; null when out of range or destroyed.
    static engine::GameObject* getTreeByIndex(int index)
    {
        (void)index;
        return nullptr;
    }
    /// Hangs a loaded fruit pick-up on the tree of that index, when there is one.
    static void attackPickupToTree(PickUpItem* it, int ownerTreeIndex)
    {
        (void)it;
        (void)ownerTreeIndex;
    }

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
