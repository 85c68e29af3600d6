#include "world/Constructable.h"

#include "world/EmptyBlock.h"

void Constructable::WriteAllConstructablesTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

void Constructable::ReadAllConstructablesFrom(engine::BinaryReader& br)
{
    world_block::readEmpty(br, "Constructable::ReadAllConstructablesFrom");
}
