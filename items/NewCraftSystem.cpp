#include "items/NewCraftSystem.h"

#include "engine/core/Engine.h"
#include "items/Skills.h"

namespace {
// Name of the recipe database resource.
constexpr const char* CRAFT_DATABASE_RESOURCE = "CraftDataBase";
} // namespace

void NewCraftSystem::loadDBIfNotPResent()
{
    if (cdb != nullptr) {
        return;
    }
    if (database.recipes.empty()) {
        std::unique_ptr<CraftDataBaseList> loaded = CraftDataBaseList::loadResource(CRAFT_DATABASE_RESOURCE);
        if (loaded == nullptr) {
            return;
        }
        database.recipes = std::move(loaded->recipes);
    }
    database.fixNullCounts();
    cdb = &database;
}

const CraftRecipe* NewCraftSystem::findRecipeForItem(int itemID)
{
    loadDBIfNotPResent();
    return cdb == nullptr ? nullptr : cdb->findRecipeForItem(itemID);
}

const CraftRecipe* NewCraftSystem::findRecipeForItem(ItemType type)
{
    loadDBIfNotPResent();
    return cdb == nullptr ? nullptr : cdb->findRecipeForItem(type);
}

bool NewCraftSystem::isKnown(const CraftRecipe& recipe)
{
    return recipe.bKnownFromStart || Skills::hasLearntSafe(recipe.itemID);
}

namespace {

// The recipes load again on first need.
const engine::StaticReset staticReset{[] {
    NewCraftSystem::recipes.clear();
    NewCraftSystem::cdb = nullptr;
}};

} // namespace
