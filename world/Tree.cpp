#include "world/Tree.h"

#include "world/EmptyBlock.h"

void Tree::WriteAllTreesTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

bool Tree::ReadAllTreesFrom(engine::BinaryReader& br)
{
    removeAllTrees();
    return !world_block::readEmpty(br, "Tree::ReadAllTreesFrom");
}
