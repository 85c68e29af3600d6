/*
 * Checks recipe parsing, count repair and lookups on small hand-made databases, then the database
 * behind NewCraftSystem, which a lookup loads on demand. The NewCraftSystem cases share static
 * state that outlives a single test, so each resets the engine first and undoes at its end what it
 * set up. Log capture turns warnings and errors into results the tests can check.
 */
#include "items/CraftDataBaseList.h"
#include "items/NewCraftSystem.h"
#include "items/Skills.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "items/ItemsDBAccessor.h"

#include <gtest/gtest.h>

#include <set>

namespace {

void resetCraftDatabase()
{
    engine::Engine::reset();
}

} // namespace

TEST(CraftDataBaseListTest, ParseSkipsBadRowsAndLoadFixesCounts)
{
    engine::LogCapture capture;
    // Rows 1 (no itemID) and 3 (unknown tool kind) are dropped with one warning each, so four rows
    // leave two recipes. The warning gives the row's index in the text, whereas db->recipes[1] is
    // row 2, the Hammer recipe.
    auto db = CraftDataBaseList::parse(R"({"recipes": [
        {"itemID": 11, "itemValue": 0, "ingredients": [{"itemID": 14, "itemValue": 3}, {"itemID": 0, "itemValue": 2},
                                                        {"itemID": 6, "itemValue": 0}, {"itemID": 6, "itemValue": -1}]},
        {"itemValue": 2},
        {"itemID": 4, "bKnownFromStart": false, "requiredTools": ["Hammer"]},
        {"itemID": 5, "requiredTools": ["NoSuchKind"]}
    ]})",
                                       "test");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->recipes.size(), 2u);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "CraftDataBaseList::parse: test, recipe 1: bad itemID"));
    EXPECT_TRUE(db->recipes[0].bKnownFromStart);
    EXPECT_FALSE(db->recipes[1].bKnownFromStart);
    EXPECT_EQ(*db->recipes[1].tools, std::vector<ItemType>{ItemType::Hammer});

    // After this call the result count 0 reads 1, and of the four ingredients only id 14 with
    // count 3 remains; the others have id 0, count 0 and count -1.
    db->fixNullCounts();
    const CraftRecipe& rope = db->recipes[0];
    EXPECT_EQ(rope.itemValue, 1);
    ASSERT_EQ(rope.ingredients->size(), 1u);
    EXPECT_EQ(rope.ingredients->front().itemID, 14);

    EXPECT_EQ(CraftDataBaseList::parse(R"({"items": []})", "test"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "CraftDataBaseList::parse: test: no \"recipes\" list"));
}

TEST(CraftDataBaseListTest, QueriesTakeFirstMatchAndCountRecipesOnce)
{
    CraftDataBaseList db;
    CraftRecipe rope;
    rope.itemID = 11;
    rope.ingredients = std::vector<CraftIngredient>{{14, 3}};
    CraftRecipe spear;
    spear.itemID = 8;
    // Item 11 is listed twice in one recipe to show that recipes are counted, not ingredient
    // entries: the answer is 1, not 2.
    spear.ingredients = std::vector<CraftIngredient>{{11, 1}, {11, 2}};
    CraftRecipe secondRope = rope;
    // The two rope recipes differ only in this count, so reading 1 below proves that the earlier
    // entry wins.
    secondRope.itemValue = 5;
    db.recipes = {rope, spear, secondRope};

    EXPECT_EQ(db.findRecipeForItem(11)->itemValue, 1);
    EXPECT_EQ(db.findRecipeForItem(99), nullptr);
    EXPECT_EQ(db.countRecipesNeedingItem(11), 1);
    EXPECT_EQ(db.countRecipesNeedingItem(14), 2);
    EXPECT_EQ(db.countRecipesCreatingItem(11), 2);
    EXPECT_TRUE(db.isCraftable(8));
    EXPECT_FALSE(db.isCraftable(14));
}

TEST(NewCraftSystemTest, MissingResourceLeavesDatabaseUnloaded)
{
    resetCraftDatabase();
    engine::Resources::clear();
    // With the resources cleared and the path pointing nowhere, the load that the lookup triggers
    // must fail.
    engine::Paths::setContentPath("/nonexistent-content");
    engine::LogCapture capture;
    EXPECT_EQ(NewCraftSystem::findRecipeForItem(11), nullptr);
    EXPECT_EQ(NewCraftSystem::cdb, nullptr);
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Error, "CraftDataBaseList::loadResource: no text resource CraftDataBase"));
    engine::Paths::setContentPath({});
    engine::Resources::clear();
}

TEST(NewCraftSystemTest, RecipesSetBeforeFirstLookupCountAsLoaded)
{
    resetCraftDatabase();
    CraftRecipe rope;
    rope.itemID = 11;
    rope.itemValue = 0;
    // Filling the static list before the first lookup makes it the loaded database: cdb ends up
    // pointing at database, and the count 0 set above comes back as 1.
    NewCraftSystem::recipes = {rope};
    ASSERT_NE(NewCraftSystem::findRecipeForItem(11), nullptr);
    EXPECT_EQ(NewCraftSystem::findRecipeForItem(11)->itemValue, 1);
    EXPECT_EQ(NewCraftSystem::cdb, &NewCraftSystem::database);
    resetCraftDatabase();
}

TEST(NewCraftSystemTest, ShippedDatabaseLoadsCleanAndNamesKnownItems)
{
    resetCraftDatabase();
    engine::LogCapture capture;
    NewCraftSystem::loadDBIfNotPResent();
    ASSERT_NE(NewCraftSystem::cdb, nullptr);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
    std::set<int> results;
    for (const CraftRecipe& recipe : NewCraftSystem::cdb->recipes) {
        // insert reports false for an id already in the set, so this fails when two recipes give
        // the same item.
        EXPECT_TRUE(results.insert(recipe.itemID).second) << recipe.itemID;
        EXPECT_NE(ItemsDBAccessor::getItemByID(recipe.itemID), nullptr) << recipe.itemID;
        for (const CraftIngredient& ingredient : *recipe.ingredients) {
            EXPECT_NE(ItemsDBAccessor::getItemByID(ingredient.itemID), nullptr) << ingredient.itemID;
        }
    }
    EXPECT_NE(NewCraftSystem::findRecipeForItem(ItemType::Rope), nullptr);
    resetCraftDatabase();
    engine::Resources::clear();
    ItemsDBAccessor::forceRefresh();
}
