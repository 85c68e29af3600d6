#include "world/BuildSystem.h"

#include "world/EmptyBlock.h"

void BuildSystem::OnDestroy()
{
    if (instance.get() == this) {
        instance = {};
    }
}

void BuildSystem::WriteAllBuildables(engine::BinaryWriter& bw)
{
    world_block::writeEmpty(bw);
}

void BuildSystem::ReadAllBuildables(engine::BinaryReader& br)
{
    world_block::readEmpty(br, "BuildSystem::ReadAllBuildables");
}
