#include "world/Peg.h"

#include "world/EmptyBlock.h"

void Peg::WriteAllPegsTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

void Peg::ReadAllPegsFrom(engine::BinaryReader& br)
{
    world_block::readEmpty(br, "Peg::ReadAllPegsFrom");
}
