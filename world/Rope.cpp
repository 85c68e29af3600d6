#include "world/Rope.h"

#include "world/EmptyBlock.h"

void Rope::WriteAllRopesTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

void Rope::ReadAllRopesFrom(engine::BinaryReader& br)
{
    world_block::readEmpty(br, "Rope::ReadAllRopesFrom");
}
