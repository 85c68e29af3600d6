// Fills the player's seam to the world's spawners: each movement step advances the sea floor and
// the floating storages.
#include "player/PlayerHooks.h"
#include "world/FloatingItemsSpawner.h"
#include "world/WaterItemsSpawner.h"

namespace {

const bool bHooked = [] {
    PlayerHooks::updateWorldSpawners = [](const engine::Vector3& p, float dt) {
        WaterItemsSpawner::updateWaterItemsSpawner(p);
        FloatingItemsSpawner::updateFloatingItemsSpawner(p, dt);
    };
    return true;
}();

} // namespace
