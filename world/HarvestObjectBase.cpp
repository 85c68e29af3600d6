/*
 * Counts damage down to each spawn of loot; the spawn that uses up the last health calls
 * onHealthReached0, which destroys the object unless a subclass overrides it.
 */
#include "world/HarvestObjectBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace {

const auto harvestObjectBaseType = engine::reflectComponent<HarvestObjectBase>("HarvestObjectBase")
                                       .field("perSpawnDmg", &HarvestObjectBase::perSpawnDmg);

} // namespace

void HarvestObjectBase::initHarvestableBase()
{
    totalHealth = INITIAL_SPAWNS;
    dmgUntilNextSpawn = perSpawnDmg / 4;
}

std::int32_t HarvestObjectBase::applyDmg(std::int32_t cnt, PlayerInventory* pi, const engine::RaycastHit& h)
{
    dmgUntilNextSpawn -= cnt;
    std::int32_t spawns = 0;
    // A spawn that adds nothing would never leave the loop.
    const std::int32_t step = perSpawnDmg > 0 ? perSpawnDmg : 1;
    // One strong hit can cross several thresholds: with perSpawnDmg 100 the counter starts at 25,
    // so 130 damage takes it to -105, spawns twice and leaves 95.
    while (dmgUntilNextSpawn <= 0) {
        onDoSpawn(pi, h);
        ++spawns;
        --totalHealth;
        dmgUntilNextSpawn += step;
        if (totalHealth <= 0) {
            onHealthReached0();
            break;
        }
    }
    return spawns;
}

void HarvestObjectBase::onHealthReached0()
{
    engine::Object::destroy(&gameObject());
}
