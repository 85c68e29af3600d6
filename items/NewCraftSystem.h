// The crafting window's recipe lookup. Recipes are kept in code order until the recipe database
// loads them.
#pragma once

#include "items/CraftRecipe.h"

#include <vector>

class NewCraftSystem {
public:
    /// The known recipes, in lookup order.
    static inline std::vector<CraftRecipe> recipes;

    /// The first recipe whose result is itemID, or null.
    static const CraftRecipe* findRecipeForItem(int itemID)
    {
        for (const CraftRecipe& recipe : recipes) {
            if (recipe.itemID == itemID) {
                return &recipe;
            }
        }
        return nullptr;
    }
};
