// The crafting window's recipe services: the recipe database, loaded once by name on first need,
// and lookups over it.
#pragma once

#include "items/CraftDataBaseList.h"
#include "items/CraftRecipe.h"

#include <vector>

class Item;

class NewCraftSystem {
public:
    static constexpr int ITEMS_PER_PAGE = 20;

    /// The loaded recipes, kept for the rest of the run.
    static inline CraftDataBaseList database;
    /// The recipe database (&database once loaded); null before the first load or while
    /// "CraftDataBase" is missing.
    static inline CraftDataBaseList* cdb = nullptr;
    /// The loaded list. Filling it before the first lookup stands in for the resource (tests).
    static inline std::vector<CraftRecipe>& recipes = database.recipes;

    /// Loads "CraftDataBase" into cdb and fixes its counts when cdb is null; later calls do nothing.
    /// Recipes already put into `recipes` count as loaded. A missing resource leaves cdb null (one
    /// error per call); every lookup then finds nothing.
    static void loadDBIfNotPResent();
    /// The first recipe whose result is itemID, or null.
    static const CraftRecipe* findRecipeForItem(int itemID);
    /// The recipe of the first item-database record of that type, or null.
    static const CraftRecipe* findRecipeForItem(ItemType type);
    /// A known recipe's key: known recipes list before locked ones, each group by result id.
    static bool isKnown(const CraftRecipe& recipe);
};
