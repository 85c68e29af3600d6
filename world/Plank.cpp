#include "world/Plank.h"

#include "world/EmptyBlock.h"

void Plank::WriteAllPlanksTo(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

void Plank::ReadAllPlanksFrom(engine::BinaryReader& br)
{
    world_block::readEmpty(br, "Plank::ReadAllPlanksFrom");
}
