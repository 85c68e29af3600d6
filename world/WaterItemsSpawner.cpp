#include "world/WaterItemsSpawner.h"

#include "engine/core/Log.h"

void WaterItemsSpawner::onNewGameStarted(const engine::Vector3& p)
{
    (void)p;
    engine::Log::info("WaterItemsSpawner::onNewGameStarted: spawned 0 items");
}
