// The base of the world's harvestable sources (trees, rocks, scrap heaps): damage counts down to
// the next spawn of loot, and each spawn uses up one unit of the object's health.
#pragma once

#include "common/Hook.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class GameObject;
struct RaycastHit;
} // namespace engine

class PickUpItem;
class PlayerInventory;

/// The notices a harvesting hit posts to the notification log.
enum class HarvestNotice : std::int32_t {
    HandsHitRock_Success,
    HandsHitMetal_Success,
    RockHitRock_NoResult,
    RockHitMetal_NoResult,
    HandsHitRock,
    HandsHitMetal,
    AxeHitRock_NoResult,
    AxeHitMetal_NoResult,
    PickHitRock_NoResult,
    PickHitMetal_NoResult,
    HandsHitTree_Success,
    HandsHitTree,
    RockHitTree_Success,
    RockHitTree_NoResult,
    AxeHitTree_Success,
    AxeHitTree_NoResult,
    PickHitTree_NoResult,
};

/// What harvesting needs of the game flow above it; unfilled, nothing is posted.
struct HarvestHooks {
    /// Posts a harvesting notice: `count` spawns for rocks and scrap, `spawned` [opt] the tree's loot.
    static inline Hook<void(HarvestNotice kind, const PlayerInventory* pi, const engine::GameObject* hit, int count,
                            const PickUpItem* spawned)>
        notice{"HarvestHooks::notice"};

    static void post(HarvestNotice kind, const PlayerInventory* pi, const engine::GameObject* hit, int count = 0,
                     const PickUpItem* spawned = nullptr)
    {
        if (notice != nullptr) {
            notice(kind, pi, hit, count, spawned);
        }
    }
};

class HarvestObjectBase : public engine::Component {
public:
    static constexpr std::int32_t INITIAL_SPAWNS = 5;

    /// Damage still needed before the next spawn.
    std::int32_t dmgUntilNextSpawn = 0;
    /// Spawns left before the object is exhausted.
    std::int32_t totalHealth = 0;
    /// Damage of each spawn after the first (the first needs a quarter of it).
    std::int32_t perSpawnDmg = 100;

    void initHarvestableBase();
    /// Counts the damage into spawns; returns how many it caused.
    std::int32_t applyDmg(std::int32_t cnt, PlayerInventory* pi, const engine::RaycastHit& h);

    /// Health ran out: the object is destroyed.
    virtual void onHealthReached0();
    /// One unit of loot at the hit.
    virtual void onDoSpawn(PlayerInventory* pi, const engine::RaycastHit& h)
    {
        (void)pi;
        (void)h;
    }
};
