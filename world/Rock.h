// A rock of the world: hits mine stones out of it; it never runs out in practice.
#pragma once

#include "items/ItemType.h"
#include "world/HarvestObjectBase.h"

class Rock : public HarvestObjectBase {
public:
    /// Spawns a rock or scrap heap gives; so many that it never runs out.
    static constexpr std::int32_t ROCK_HEALTH = 10000;
    static constexpr const char* ROCK_TAG = "Rock";

    /// Editor flag; nothing at run time.
    bool AddRockComponentsToGameObjectsWithSameName = false;

    void Awake() override;
    void Start() override;
    void onDoSpawn(PlayerInventory* pi, const engine::RaycastHit& h) override;

    /// A hit with `it` in hands.
    void onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType it);
    /// The damage of one hit: from half the item's rock ratio up to, not including, the ratio.
    static std::int32_t getRockDamageForItemType(const PlayerInventory* pi, ItemType t);
};
