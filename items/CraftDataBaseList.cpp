/*
 * Loads crafting recipes from JSON and answers questions about them by item id. loadResource
 * fetches the text and passes it to parse, which reads row by row and keeps the good ones. Zero
 * counts survive parsing until fixNullCounts is called, and sortForListing reorders the stored
 * list itself.
 */
#include "items/CraftDataBaseList.h"

#include "engine/core/Log.h"
#include "engine/io/DataDocument.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "items/Item.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"

#include <algorithm>
#include <string>

void CraftRecipe::fixNullCounts()
{
    // A result count below 1 is raised to 1, whereas an ingredient without a count or id is
    // removed.
    if (itemValue <= 0) {
        itemValue = 1;
    }
    if (ingredients) {
        std::erase_if(*ingredients, [](const CraftIngredient& i) { return i.itemID == 0 || i.itemValue <= 0; });
    }
}

bool CraftRecipe::requiresItem(int id) const
{
    return ingredients && std::any_of(ingredients->begin(), ingredients->end(),
                                      [id](const CraftIngredient& i) { return i.itemID == id; });
}

// The pointer leads into the recipes vector, so adding recipes or calling sortForListing can leave
// it dangling or on another recipe. With several recipes for one item the first in list order
// wins.
CraftRecipe* CraftDataBaseList::findRecipeForItem(int itemID)
{
    auto it =
        std::find_if(recipes.begin(), recipes.end(), [itemID](const CraftRecipe& r) { return r.itemID == itemID; });
    return it == recipes.end() ? nullptr : &*it;
}

CraftRecipe* CraftDataBaseList::findRecipeForItem(ItemType type)
{
    // Goes through the first database item of the type, so a recipe for another item of that type
    // isn't found.
    const auto item = ItemsDBAccessor::getFirstItemOfType(type);
    return item == nullptr ? nullptr : findRecipeForItem(item->itemID);
}

void CraftDataBaseList::fixNullCounts()
{
    for (CraftRecipe& recipe : recipes) {
        recipe.fixNullCounts();
    }
}

int CraftDataBaseList::countRecipesNeedingItem(int itemID) const
{
    return static_cast<int>(std::count_if(recipes.begin(), recipes.end(),
                                          [itemID](const CraftRecipe& r) { return r.requiresItem(itemID); }));
}

int CraftDataBaseList::countRecipesCreatingItem(int itemID) const
{
    return static_cast<int>(
        std::count_if(recipes.begin(), recipes.end(), [itemID](const CraftRecipe& r) { return r.itemID == itemID; }));
}

namespace {

// Subtracted from a known recipe's result id so that, with ids below it, known recipes list first.
constexpr std::int32_t KNOWN_RECIPE_KEY_SHIFT = 1000;

} // namespace

void CraftDataBaseList::sortForListing()
{
    for (CraftRecipe& recipe : recipes) {
        // A known recipe with id 12 gets key -988 and lists before an unknown one with id 5. Keys
        // are recomputed on each call, so call again after a recipe becomes known.
        recipe.sortOrder = NewCraftSystem::isKnown(recipe) ? recipe.itemID - KNOWN_RECIPE_KEY_SHIFT : recipe.itemID;
    }
    // Stable, so recipes of one key list in the same order on every run.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const CraftRecipe& a, const CraftRecipe& b) { return a.sortOrder < b.sortOrder; });
}

namespace {

// A row's problem, or empty when it reads.
std::string readRecipe(const engine::DataValue& row, CraftRecipe& out)
{
    // The id is the one required field; a missing count reads as 1 and a missing known flag as
    // true.
    const auto id = row["itemID"].asInt();
    if (!id) {
        return "itemID";
    }
    out.itemID = *id;
    out.itemValue = row["itemValue"].asInt().value_or(1);
    out.bKnownFromStart = row["bKnownFromStart"].asBool().value_or(true);
    // Both lists are dereferenced untested, so the recipe passed in must already own them.
    out.ingredients->clear();
    // A missing list counts as empty, so a recipe without ingredients is accepted.
    for (const engine::DataValue& ing :
         row["ingredients"].asList() ? *row["ingredients"].asList() : engine::DataValue::List{}) {
        const auto ingId = ing["itemID"].asInt();
        const auto ingCount = ing["itemValue"].asInt();
        // One bad entry rejects the whole row, since dropping it would make the recipe cheaper.
        if (!ingId || !ingCount) {
            return "ingredients";
        }
        out.ingredients->push_back({*ingId, *ingCount});
    }
    out.tools->clear();
    for (const engine::DataValue& tool :
         row["requiredTools"].asList() ? *row["requiredTools"].asList() : engine::DataValue::List{}) {
        const auto name = tool.asString();
        const auto type = name ? ItemTypeNames::fromName(*name) : std::nullopt;
        if (!type) {
            return "requiredTools";
        }
        out.tools->push_back(*type);
    }
    return {};
}

} // namespace

std::unique_ptr<CraftDataBaseList> CraftDataBaseList::parse(std::string_view text, std::string_view source)
{
    const engine::DataDocument doc = engine::DataDocument::parseJson(text, source);
    const engine::DataValue::List* rows = doc.root()["recipes"].asList();
    // Without the list there is no database at all, while an empty list gives a valid, empty one.
    if (rows == nullptr) {
        engine::Log::error("CraftDataBaseList::parse: " + std::string(source) + ": no \"recipes\" list");
        return nullptr;
    }
    auto database = std::make_unique<CraftDataBaseList>();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        CraftRecipe recipe;
        // A fresh recipe per row means a half-read one is simply discarded.
        const std::string problem = readRecipe((*rows)[i], recipe);
        if (!problem.empty()) {
            // The number is the row's position in the source, counted from 0 with skipped rows
            // included.
            engine::Log::warning("CraftDataBaseList::parse: " + std::string(source) + ", recipe " + std::to_string(i) +
                                 ": bad " + problem + "; row skipped");
            continue;
        }
        database->recipes.push_back(std::move(recipe));
    }
    return database;
}

std::unique_ptr<CraftDataBaseList> CraftDataBaseList::loadResource(std::string_view resourceName)
{
    const std::shared_ptr<engine::TextAsset> text = engine::Resources::loadText(resourceName);
    if (text == nullptr) {
        engine::Log::error("CraftDataBaseList::loadResource: no text resource " + std::string(resourceName));
        return nullptr;
    }
    return parse(text->text, resourceName);
}
