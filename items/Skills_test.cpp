/*
 * Exercises the recipe store through its public calls: learning, the saved bytes, teaching order,
 * listing order and the notification text. The fixture resets the engine before and after each
 * test, because the store is static and would carry learnt recipes from one test into the next.
 * Saved blocks are built by hand with a BinaryWriter, so the byte layout is checked apart from the
 * code that writes it.
 */
#include "items/Skills.h"

#include "common/Notifications.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemsDBAccessor.h"
#include "items/NewCraftSystem.h"

#include <gtest/gtest.h>

namespace {

CraftRecipe recipe(int id, bool bKnownFromStart, std::vector<CraftIngredient> ingredients = {})
{
    CraftRecipe r;
    r.itemID = id;
    r.bKnownFromStart = bKnownFromStart;
    r.ingredients = std::move(ingredients);
    return r;
}

class SkillsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
    // Clears cdb along with replacing the list, so that the next search loads its database from
    // these recipes and not from an earlier set.
    void useRecipes(std::vector<CraftRecipe> recipes)
    {
        NewCraftSystem::recipes = std::move(recipes);
        NewCraftSystem::cdb = nullptr;
    }
};

} // namespace

TEST_F(SkillsTest, LearningTwiceKeepsFirstEntry)
{
    EXPECT_FALSE(Skills::hasLearntSafe(11));
    EXPECT_EQ(Skills::getLearntRecipesCount(), 0);
    Skills::forceLearnRecipe(recipe(11, false));
    const engine::DateTime first = Skills::Singleton->learnt.front().whenLearnt;
    Skills::forceLearnRecipe(recipe(11, false));
    ASSERT_EQ(Skills::getLearntRecipesCount(), 1);
    // An equal time shows that the second call neither replaced nor restamped the entry.
    EXPECT_EQ(Skills::Singleton->learnt.front().whenLearnt, first);
    EXPECT_TRUE(Skills::hasLearntSafe(11));
}

TEST_F(SkillsTest, BlockBytesRoundTripAndKeepRepeats)
{
    engine::BinaryWriter empty;
    EXPECT_FALSE(Skills::writeSkillsTo(empty));
    // An empty store is just its count, a two-byte zero.
    EXPECT_EQ(empty.take(), (std::vector<std::uint8_t>{0, 0}));

    const engine::DateTime when = engine::DateTime::fromCalendar(2024, 3, 5, 10, 20, 30, engine::DateTimeKind::Local);
    engine::BinaryWriter bw;
    bw.writeUInt16(3);
    // Reading appends without the duplicate check of markAsLearnt, so the second 300 must survive.
    // The block is 2 + 3 * 10 = 32 bytes long.
    for (int id : {300, 7, 300}) {
        bw.writeInt64(when.toBinary());
        bw.writeUInt16(static_cast<std::uint16_t>(id));
    }
    const std::vector<std::uint8_t> bytes = bw.take();
    engine::BinaryReader br(bytes);
    EXPECT_FALSE(Skills::readSkillsFrom(br));
    // Stopping exactly at the end matters because a reader that took more or less would misplace
    // whatever is read next.
    EXPECT_EQ(br.position(), static_cast<std::int64_t>(bytes.size()));
    ASSERT_EQ(Skills::getLearntRecipesCount(), 3);
    EXPECT_EQ(Skills::Singleton->learnt[1].learntItemID, 7);
    EXPECT_EQ(Skills::Singleton->learnt[0].whenLearnt, when);

    engine::BinaryWriter again;
    Skills::writeSkillsTo(again);
    EXPECT_EQ(again.take(), bytes);
}

TEST_F(SkillsTest, TruncatedBlockKeepsOnlyWholeEntries)
{
    engine::BinaryWriter bw;
    bw.writeUInt16(2);
    bw.writeInt64(0);
    bw.writeUInt16(9);
    // The second entry has its eight date bytes but no id, so the data ends inside it although the
    // count promises two.
    bw.writeInt64(0);
    engine::BinaryReader br(bw.take());
    Skills::readSkillsFrom(br);
    EXPECT_TRUE(br.failed());
    ASSERT_EQ(Skills::getLearntRecipesCount(), 1);
    EXPECT_EQ(Skills::Singleton->learnt[0].learntItemID, 9);
}

TEST_F(SkillsTest, BooksTeachOnlyRecipesWhoseCraftableIngredientsAreLearnt)
{
    // 20 is known from start; 21 needs it, so a book never teaches 21 until 20 itself is learnt.
    // 22 needs only raw material; 23 needs 22.
    useRecipes({recipe(20, true), recipe(21, false, {{20, 1}}), recipe(22, false, {{14, 3}}),
                recipe(23, false, {{22, 1}, {14, 1}})});
    // The result is certain despite the random start, as 22 is the only candidate: 20 is known, 21
    // waits for 20 and 23 waits for 22. Learning 22 then frees 23.
    EXPECT_EQ(Skills::learnRandomRecipeSafe()->itemID, 22);
    EXPECT_EQ(Skills::learnRandomRecipeSafe()->itemID, 23);
    EXPECT_EQ(Skills::learnRandomRecipeSafe(), nullptr);
    EXPECT_FALSE(Skills::hasLearntSafe(21));

    // Forcing skips the ingredient check, so 21 joins 22 and 23 and the count becomes 3.
    Skills::forceLearnRecipe(recipe(21, false));
    EXPECT_TRUE(Skills::hasLearntSafe(21));
    EXPECT_EQ(Skills::getLearntRecipesCount(), 3);
}

TEST_F(SkillsTest, ListingPutsKnownRecipesFirst)
{
    Skills::forceLearnRecipe(recipe(120, false));
    CraftDataBaseList db;
    db.recipes = {recipe(50, false), recipe(120, false), recipe(900, true), recipe(3, true)};
    db.sortForListing();
    std::vector<int> order;
    for (const CraftRecipe& r : db.recipes) {
        order.push_back(r.itemID);
    }
    // 120 was learnt, so it is listed by id among the recipes known from start. 50 is neither and
    // comes last despite its small id.
    EXPECT_EQ(order, (std::vector<int>{3, 120, 900, 50}));
    // 120 - 1000 = -880 puts a known recipe ahead of an unknown one, which keeps its plain id as
    // its order.
    EXPECT_EQ(db.recipes[1].sortOrder, -880);
    EXPECT_EQ(db.recipes[3].sortOrder, 50);
}

TEST_F(SkillsTest, LearnNotificationNamesTheResult)
{
    auto database = std::make_shared<ItemDataBaseList>();
    auto rope = std::make_shared<Item>();
    rope->itemID = 11;
    rope->itemName = "Rope";
    database->itemList = {rope};
    ItemsDBAccessor::setList(database);
    // A static vector can be used in the sink without a capture; it is cleared because it outlives
    // a single run of the test.
    static std::vector<std::string> posted;
    posted.clear();
    Notifications::setSink(
        [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { posted.push_back(s); });

    Skills::printLearnNotificationFor(recipe(11, false), false);
    // Removed before the assertions, since a failing ASSERT leaves the function at once and would
    // keep the sink installed.
    Notifications::setSink(nullptr);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), "Now you can craft Rope!");

    engine::Engine::reset();
    ItemsDBAccessor::forceRefresh();
}
