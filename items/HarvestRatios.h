// What an item does when it is used, fixed per kind: damage against rocks, trees and creatures,
// what eating it gives, and two flags. Attack, harvest and eating code read these columns, and the
// tooltip text shows them, so both always agree.
#pragma once

#include "items/ItemType.h"

#include <cstdint>

class HarvestRatios {
public:
    /// The animal-harvest value of every kind the animal column does not list; creatures show
    /// their harvesting hint when the held item's animal value is at most this.
    static inline std::int32_t SMALL_DEFAULT_HARVEST_RATIO_ANIMAL = 10;

    /// Damage potential against rocks: a hit deals from half of it (rounded down) up to, not
    /// including, the value. A kind without its own row gets the column's default.
    static std::int32_t getHarvestRatioForItem_Rock(ItemType tt);
    /// Damage potential against trees, drawn the same way; furniture reads it as a percent chance.
    static std::int32_t getHarvestRatioForItem_Tree(ItemType tt);
    /// Melee damage of the held item.
    static std::int32_t getDamage(ItemType t);
    /// Added to the food bar when eaten.
    static std::int32_t getFood(ItemType t);
    /// Added to the water bar when eaten or drunk.
    static std::int32_t getWater(ItemType t);
    /// Added to health when eaten.
    static std::int32_t getHealth(ItemType t);
    /// Added to the sickness bar when eaten; -1000 clears it.
    static std::int32_t getSickness(ItemType t);
    /// Percent chance that a melee hit on a dead animal yields a harvest item.
    static std::int32_t getHarvestRatioForItem_Animal(ItemType itemType);
    static bool isReadable(ItemType ai);
    /// Sharp items can harvest spider fangs.
    static bool isSharpItem(ItemType it);
};
