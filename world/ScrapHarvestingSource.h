// A heap of metal scrap: hits with tools break metal scrap out of it.
#pragma once

#include "items/ItemType.h"
#include "world/HarvestObjectBase.h"

class ScrapHarvestingSource : public HarvestObjectBase {
public:
    void Start() override;
    void onDoSpawn(PlayerInventory* pi, const engine::RaycastHit& h) override;

    void onAttack(PlayerInventory* pi, const engine::RaycastHit& h, ItemType it);
    /// The damage of one hit; fixed ranges per tool, 0 for anything else.
    static std::int32_t getRockDamageForItemType(const PlayerInventory* pi, ItemType t);
};
