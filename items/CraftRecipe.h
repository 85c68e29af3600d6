// A recipe of the recipe database, identified by its result item: what it consumes, which tools
// it needs (not consumed) and how many of the result it gives.
#pragma once

#include "items/ItemType.h"

#include <cstdint>
#include <optional>
#include <vector>

class Item;

struct CraftIngredient {
    std::int32_t itemID = 0;
    std::int32_t itemValue = 0; ///< units needed

    int getItemID() const { return itemID; }
    /// The item is not used; the id alone names the ingredient.
    void setItemID(int nid, const Item* /*item*/) { itemID = nid; }
};

struct CraftRecipe {
    std::int32_t itemID = 0;    ///< the result
    std::int32_t itemValue = 1; ///< units crafted
    /// Absent lists are authoring faults: affordability checks log them and refuse.
    std::optional<std::vector<CraftIngredient>> ingredients = std::vector<CraftIngredient>{};
    std::optional<std::vector<ItemType>> tools = std::vector<ItemType>{};
    bool bKnownFromStart = true;
    /// Listing key, recomputed on every listing.
    std::int32_t sortOrder = 0;

    /// A result count <= 0 becomes 1; ingredients with id 0 or count <= 0 are dropped.
    void fixNullCounts();
    /// True when some ingredient has that id.
    bool requiresItem(int id) const;
    int getItemID() const { return itemID; }
    void setItemID(int nid, const Item* /*item*/) { itemID = nid; }
};
