// A recipe of the recipe database, identified by its result item: what it consumes, which tools
// it needs (not consumed) and how many of the result it gives.
#pragma once

#include "items/ItemType.h"

#include <cstdint>
#include <optional>
#include <vector>

struct CraftIngredient {
    std::int32_t itemID = 0;
    std::int32_t itemValue = 0;   ///< units needed
};

struct CraftRecipe {
    std::int32_t itemID = 0;      ///< the result
    std::int32_t itemValue = 1;   ///< units crafted
    /// Absent lists are authoring faults: affordability checks log them and refuse.
    std::optional<std::vector<CraftIngredient>> ingredients = std::vector<CraftIngredient>{};
    std::optional<std::vector<ItemType>> tools = std::vector<ItemType>{};
};
