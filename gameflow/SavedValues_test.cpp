// Values in a save that the game could never have written: a float that is not finite ends the
// load as a cut file does; a bar, a health or a count out of range is clamped with one warning; a
// rotation that does not normalise reads as none. A save of the test map with a stocked player and
// its animals is the base; each case changes one value in it.
#include "common/SaveRecords.h"
#include "common/Stats.h"
#include "creatures/AIObject.h"
#include "creatures/AnimalBase.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/math/Quaternion.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/GameStarter.h"
#include "gameflow/SaveLoad.h"
#include "items/Inventory.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using gameflow_testing::GameFlowTest;

namespace {

// Sentinels put into the world before saving, so each value's bytes can be found in the save.
constexpr float ANIMAL_HEALTH = 55.25f;
constexpr float ACTIVE_GAME_TIME = 4321.5f;
constexpr std::int32_t CRAFTED_ITEMS = 1357;
// The two stacks hold the same item, so their counts must differ for each record to be found once
// in the save; together they make 5 apples.
constexpr std::int32_t MAIN_STACK = 3;
constexpr std::int32_t HOTBAR_STACK = 2;

// The player block's bytes follow the header of a "TestMap" save: version, name, date.
constexpr std::size_t PLAYER_BLOCK = 4 + 1 + 7 + 8;
// The header takes 20 bytes, so x is at byte 32 and the four floats of the rotation fill bytes 32
// to 47. A level name of another length would move these offsets.
constexpr std::size_t PLAYER_ROTATION_X = PLAYER_BLOCK + 12;
// Byte 48, straight after the rotation; water follows at 52 and health at 56.
constexpr std::size_t PLAYER_FOOD = PLAYER_BLOCK + 28;
constexpr std::size_t PLAYER_WATER = PLAYER_BLOCK + 32;
constexpr std::size_t PLAYER_HEALTH = PLAYER_BLOCK + 36;

// Bounds the wait for animals, so a map that spawns none fails the setup instead of hanging it.
constexpr int MAX_SPAWN_FRAMES = 500;
/// The bars run on during the level entry's frames.
constexpr float BAR_DRIFT = 0.5f;

// Uses the same writer class as the save, so the pattern has the byte order found in the file. The
// argument's type picks the overload: 5 gives integer bytes, 5.0f gives float bytes.
std::vector<std::uint8_t> bytesOf(std::int32_t v)
{
    engine::BinaryWriter bw;
    bw.writeInt32(v);
    return bw.take();
}

std::vector<std::uint8_t> bytesOf(float v)
{
    engine::BinaryWriter bw;
    bw.writeFloat(v);
    return bw.take();
}

/// Where pattern starts in bytes; none when it is missing or there more than once.
std::optional<std::size_t> onlyPlaceOf(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& pattern)
{
    // The second search begins one byte after the first match, so an overlapping repeat also
    // counts as ambiguous. Changing the wrong copy would test another value than the one named.
    const auto first = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    if (first == bytes.end() || std::search(first + 1, bytes.end(), pattern.begin(), pattern.end()) != bytes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(first - bytes.begin());
}

// Eight bytes, the item's id followed by its count. The id alone would match both the main and the
// hotbar stack; the count tells them apart.
std::vector<std::uint8_t> stackRecord(std::int32_t id, std::int32_t value)
{
    std::vector<std::uint8_t> record = bytesOf(id);
    const std::vector<std::uint8_t> count = bytesOf(value);
    record.insert(record.end(), count.begin(), count.end());
    return record;
}

// Looked up on each call rather than kept, because a load enters the level again. It must not be
// called without a player, as the pointer is not checked.
FirstPersonController& player()
{
    return *FirstPersonController::instance.get();
}

Inventory& mainInventory()
{
    return *PlayerInventory::mainInventory.get();
}

/// Lines of that level holding fragment.
int countOf(const LogCapture& capture, LogLevel level, std::string_view fragment)
{
    return static_cast<int>(std::ranges::count_if(capture.lines(), [&](const auto& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

// Counts the main slots and the hotbar together, so a test can tell which stack was lost: 2 left
// means the main one, 3 left means the hotbar one.
int apples()
{
    return mainInventory().getItemCount(ItemType::Apple);
}

// Builds a running test map with known values and keeps its save in memory. Each test changes a
// copy of those bytes, passes it to load, and then looks at the log and the world.
class SavedValuesTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10);
        GameStarter::changeLevel(GameScenes::TEST_MAP);
        ASSERT_TRUE(runLevelEntry());
        closeMessageBox();
        ASSERT_NE(FirstPersonController::instance.get(), nullptr);
        const ItemPtr apple = ItemsDBAccessor::getFirstItemOfType(ItemType::Apple);
        ASSERT_NE(apple, nullptr);
        appleID = apple->itemID;
        // The count is set on a copy, so the item held by the database keeps its own value.
        ItemPtr stack = apple->getCopy();
        stack->itemValue = MAIN_STACK;
        mainInventory().setItemList({stack});
        mainInventory().setHotbarSlotIndex(0, appleID, HOTBAR_STACK);
        steps(1);
        ASSERT_EQ(apples(), MAIN_STACK + HOTBAR_STACK);
        // The map's spawners bring their animals in over its first seconds.
        for (int i = 0; i < MAX_SPAWN_FRAMES && AnimalBase::allAnimals.empty(); ++i) {
            steps(1);
        }
        ASSERT_FALSE(AnimalBase::allAnimals.empty());
        AIObject* brain = AnimalBase::allAnimals.front()->ai.get();
        ASSERT_NE(brain, nullptr);
        // No frame runs between here and the save, so the game cannot change these values before
        // they are written and searched for.
        brain->health = ANIMAL_HEALTH;
        Stats::ensureAllocated();
        Stats::Singleton->activeGameTime = ACTIVE_GAME_TIME;
        Stats::Singleton->craftedItems = CRAFTED_ITEMS;

        engine::BinaryWriter bw;
        ASSERT_TRUE(SaveLoad::saveGame(bw));
        saved = bw.take();
    }

    /// Loads bytes from a file as the game does and waits for the level entry.
    LoadingGameError load(const std::vector<std::uint8_t>& bytes)
    {
        // The file is written to the scratch folder but loaded by its bare name, so the test
        // relies on the data folder being that scratch folder.
        EXPECT_TRUE(engine::Files::writeAtomically(scratch / "values.map", bytes));
        EXPECT_TRUE(SaveLoad::loadGame("values.map"));
        // The level entry is expected to finish for a rejected save too; whether the load worked
        // is told only by lastEntryError.
        EXPECT_TRUE(runLevelEntry());
        return GameStarter::lastEntryError;
    }

    std::int32_t appleID = 0;
    std::vector<std::uint8_t> saved;
};

} // namespace

// The control case: with no byte changed there is no warning, so a warning in the tests below
// comes from the value they changed.
TEST_F(SavedValuesTest, TheUnchangedSaveLoadsWithoutAWarning)
{
    LogCapture capture;
    ASSERT_EQ(load(saved), LoadingGameError::NoError);
    EXPECT_FALSE(capture.contains(LogLevel::Warning, "saved value"));
    EXPECT_FALSE(capture.contains(LogLevel::Warning, "does not normalise"));
    EXPECT_EQ(apples(), MAIN_STACK + HOTBAR_STACK);
    EXPECT_EQ(Stats::Singleton->craftedItems, CRAFTED_ITEMS);
}

TEST_F(SavedValuesTest, AFloatThatIsNotFiniteEndsTheLoadAndLeavesTheFileAsItWas)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // Fixed offsets serve the player block; values further on are searched for, since their
        // position depends on what was saved before them. An empty result stops the test at the
        // assertion below.
        std::optional<std::size_t> at;
        float value;
        const char* block;
    };
    const Case cases[] = {
        {"player food", PLAYER_FOOD, nan, "player block: food"},
        {"player water", PLAYER_WATER, inf, "player block: water"},
        {"player health", PLAYER_HEALTH, -inf, "player block: health"},
        {"player rotation", PLAYER_ROTATION_X, nan, "player block: rotation"},
        {"statistics", onlyPlaceOf(saved, bytesOf(ACTIVE_GAME_TIME)), nan, "statistics block: activeGameTime"},
        {"animal health", onlyPlaceOf(saved, bytesOf(ANIMAL_HEALTH)), nan, "animals block: health"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.at.has_value());
        // Starts from the unchanged save each time, so a load meets one bad value and not those of
        // earlier cases.
        std::vector<std::uint8_t> bytes = saved;
        const std::vector<std::uint8_t> value = bytesOf(c.value);
        // Overwrites four bytes in place; the length and all later offsets stay the same.
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(*c.at));
        LogCapture capture;
        // The file has its full length, yet the error is that of a cut file, because both end the
        // load in the same way.
        EXPECT_EQ(load(bytes), LoadingGameError::TruncatedFile);
        EXPECT_TRUE(capture.contains(LogLevel::Error, std::string(c.block) + ": the saved value "));
        EXPECT_TRUE(capture.contains(LogLevel::Error, "cut short or corrupt"));
        // Reading the file back shows that a refused load neither rewrites nor removes the
        // player's save.
        EXPECT_EQ(engine::Files::readAll(scratch / "values.map", engine::FileLimits::SAVE_BYTES), bytes);
    }
}

TEST_F(SavedValuesTest, BarsHealthAndCountsOutOfRangeAreClampedWithOneWarning)
{
    struct Case {
        const char* what;
        std::optional<std::size_t> at;
        std::vector<std::uint8_t> value;
        const char* warning;
        std::function<void()> check;
    };
    // Food is compared within BAR_DRIFT because it moves during the entry's frames, while water
    // and health are compared exactly. A stack clamped from a negative count adds no apples, so
    // only the other stack is counted.
    const std::vector<Case> cases = {
        {"health far below 0", PLAYER_HEALTH, bytesOf(-1e9f), "player block: health: the saved value -1e+09",
         [] { EXPECT_FALSE(player().isAlive()); }},
        {"food past full", PLAYER_FOOD, bytesOf(3e38f), "player block: food: the saved value 3e+38",
         [] { EXPECT_NEAR(player().bar_food, FirstPersonController::MAX_BAR, BAR_DRIFT); }},
        {"water below empty", PLAYER_WATER, bytesOf(-5.0f), "player block: water: the saved value -5",
         [] { EXPECT_EQ(player().bar_water, 0.0f); }},
        {"health past full", PLAYER_HEALTH, bytesOf(1e20f), "player block: health: the saved value 1e+20",
         [] { EXPECT_EQ(player().getHealth(), FirstPersonController::MAX_BAR); }},
        {"a statistic below 0", onlyPlaceOf(saved, bytesOf(CRAFTED_ITEMS)), bytesOf(INT_MIN),
         "statistics block: craftedItems: the saved value -2147483648",
         [] { EXPECT_EQ(Stats::Singleton->craftedItems, 0); }},
        {"a main inventory stack of -1", onlyPlaceOf(saved, stackRecord(appleID, MAIN_STACK)), stackRecord(appleID, -1),
         "main inventory block: stack value: the saved value -1", [] { EXPECT_EQ(apples(), HOTBAR_STACK); }},
        {"a hotbar stack of INT_MIN", onlyPlaceOf(saved, stackRecord(appleID, HOTBAR_STACK)),
         stackRecord(appleID, INT_MIN), "hotbar block: stack value: the saved value -2147483648",
         [] { EXPECT_EQ(apples(), MAIN_STACK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.at.has_value());
        std::vector<std::uint8_t> bytes = saved;
        // The replacement is as long as the pattern it covers, 4 bytes for a single value and 8
        // for a stack record, so nothing after it shifts.
        std::copy(c.value.begin(), c.value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(*c.at));
        LogCapture capture;
        EXPECT_EQ(load(bytes), LoadingGameError::NoError);
        // Exactly one warning also shows that the clamped value did not put the reader out of step
        // with the values after it.
        EXPECT_EQ(countOf(capture, LogLevel::Warning, "the saved value"), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.warning));
        // Runs after the load has finished, as it reads the loaded player, inventory or
        // statistics.
        c.check();
    }
}

TEST_F(SavedValuesTest, ARotationThatDoesNotNormaliseReadsAsNone)
{
    // The square of 3e38 overflows a float: normalised as it stands, every component would be 0.
    for (const float x : {3e38f, 0.0f}) {
        SCOPED_TRACE(x);
        std::vector<std::uint8_t> bytes = saved;
        // Writes x and three zeros at bytes 32, 36, 40 and 44. With x = 3e38 the square is about
        // 9e76, above the float limit of about 3.4e38; with x = 0 the length is 0 and there is
        // nothing to divide by.
        for (std::size_t k = 0; k < 4; ++k) {
            const std::vector<std::uint8_t> value = bytesOf(k == 0 ? x : 0.0f);
            std::copy(value.begin(), value.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(PLAYER_ROTATION_X + 4 * k));
        }
        LogCapture capture;
        EXPECT_EQ(load(bytes), LoadingGameError::NoError);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "player block: rotation: the rotation ("));
        const engine::Quaternion q = player().transform().rotation();
        // A squared length of 1 shows that the player got a usable rotation and not the zeros or
        // infinities of the file.
        EXPECT_NEAR(q.sqrMagnitude(), 1.0f, 1e-4f);

        // Saves the loaded world again, to show that the bad rotation does not travel on into the
        // next save.
        engine::BinaryWriter bw;
        ASSERT_TRUE(SaveLoad::saveGame(bw));
        engine::BinaryReader again(bw.take());
        // The offset still holds for the new save, because the level name, and with it the
        // header's length, is unchanged.
        again.setPosition(static_cast<std::int64_t>(PLAYER_ROTATION_X));
        const engine::Quaternion resaved = SaveRecords::ReadQuat(again);
        EXPECT_NEAR(resaved.sqrMagnitude(), 1.0f, 1e-4f);
    }
}
