// The recipe database: the authored recipes in list order, read from the text resource
// "CraftDataBase" (content/items/CraftDataBase.craftdb; format in content/items/README.md).
#pragma once

#include "items/CraftRecipe.h"

#include <memory>
#include <string_view>
#include <vector>

class CraftDataBaseList {
public:
    std::vector<CraftRecipe> recipes;

    /// The first recipe in list order with that result id, or null.
    CraftRecipe* findRecipeForItem(int itemID);
    /// The recipe of the first item-database record of that type; null when there is none.
    CraftRecipe* findRecipeForItem(ItemType type);
    void fixNullCounts();
    /// Recipes with at least one ingredient of that id (each counted once).
    int countRecipesNeedingItem(int itemID) const;
    int countRecipesCreatingItem(int itemID) const;
    bool isCraftable(int itemID) const { return countRecipesCreatingItem(itemID) > 0; }
    /// Re-keys every recipe (known: itemID - 1000, locked: itemID) and sorts the list in place by
    /// that key, so known recipes list first; equal keys keep their order.
    void sortForListing();

    /// The recipes of a JSON text {"recipes": [...]}; null with an error when it is not one. A bad
    /// row is skipped with a warning naming its index.
    static std::unique_ptr<CraftDataBaseList> parse(std::string_view text, std::string_view source);
    /// The text resource of that name; null with an error when there is none or it is bad.
    static std::unique_ptr<CraftDataBaseList> loadResource(std::string_view resourceName);
};
