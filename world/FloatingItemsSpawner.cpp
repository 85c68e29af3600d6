#include "world/FloatingItemsSpawner.h"

#include "engine/core/Log.h"

void FloatingItemsSpawner::onNewGameStarted(const engine::Vector3& p)
{
    (void)p;
    engine::Log::info("FloatingItemsSpawner::onNewGameStarted: spawned 0 items");
}
