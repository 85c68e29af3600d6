/*
 * Checks the time text, the counters and the stored byte block of Stats. Stats keeps its one
 * record behind the static Singleton, so the fixture drops it before and after each of its tests,
 * and each starts with no record whatever ran earlier. The formatting test passes plain seconds
 * and needs no fixture. The last test fills a record, writes it, checks single fields by byte
 * offset and reads the same bytes back into a new record.
 */
#include "common/Stats.h"

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>

namespace {

class StatsTest : public ::testing::Test {
protected:
    void SetUp() override { Stats::Singleton.reset(); }
    void TearDown() override { Stats::Singleton.reset(); }
};

// Copies the bytes instead of casting the pointer, since an offset into a byte vector promises no
// alignment for an int. Nothing checks the range here: offset + 4 must not pass the end of bytes.
std::int32_t int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

TEST(StatsFormatTime, DaysShowOnlyPastTwentyThreeHours)
{
    // 3725 s is 3600 + 120 + 5, hence 1 h, 2 m, 5 s. Exactly 23 h still has no day part, while
    // 23.5 h already shows one, though it reads 00 d.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00 h, 00 m, 00 s"},
        {3725.0f, "01 h, 02 m, 05 s"},
        {59.9996f, "00 h, 01 m, 00 s"}, // rounded to the millisecond first
        {59.4f, "00 h, 00 m, 59 s"},    // then the fraction is dropped
        {23.0f * 3600.0f, "23 h, 00 m, 00 s"},
        {23.5f * 3600.0f, "00 d, 23 h, 30 m, 00 s"},
        {25.0f * 3600.0f, "01 d, 01 h, 00 m, 00 s"},
        {-5.0f, "00 h, 00 m, 00 s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Stats::formatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(StatsTest, ReadersGiveZeroAndEmptyBeforeTheRecordExists)
{
    EXPECT_EQ(Stats::getCutDownTrees(), 0);
    EXPECT_EQ(Stats::getTotalGameTime_formated(), "");
    // Comes after the getters on purpose: it fails if reading a value creates the record.
    EXPECT_FALSE(Stats::Singleton);
}

TEST_F(StatsTest, EachEventRaisesItsCounter)
{
    // std::function lets named getters and lambdas share one table. The lambdas dereference
    // Singleton, so they may run only after an event has created the record.
    const struct {
        std::function<void()> raise;
        std::function<int()> read;
    } cases[] = {
        {Stats::onItemCrafted, Stats::getCraftedObjectsSafe},
        {Stats::onTreeCutDown, Stats::getCutDownTrees},
        {Stats::onStoneMined, Stats::getMinedStones},
        {Stats::onThingBuild, Stats::getBuilds},
        {Stats::onPegPlaced, Stats::getPegsPlaced},
        {Stats::onPegsConnectedByRope, Stats::getPegsConnectedByRope},
        {Stats::onFishCaughtByHand, Stats::getFishesCaught_ByHand},
        {Stats::onFishCaughtByFishingRod, Stats::getFishesCaught_ByFishingRod},
        {Stats::onBookRead, Stats::getBooksRead},
        {Stats::onGrassCut, Stats::getGrassCuts},
        {Stats::onAnimalKilled, Stats::getKilledAnimals},
        {Stats::onBirdKilled, Stats::getKilledBirds},
        {Stats::onItemEaten, [] { return Stats::Singleton->itemsEaten; }},
        {Stats::onItemDrink, [] { return Stats::Singleton->itemsDrink; }},
        {Stats::onWallBuild, [] { return Stats::Singleton->buildWalls; }},
    };
    // Every event is raised before the first counter is read, so an event that also raised another
    // row's counter would leave that one above 2.
    for (const auto& c : cases) {
        c.raise();
        c.raise();
    }
    for (const auto& c : cases) {
        EXPECT_EQ(c.read(), 2);
    }
    // The two calls must add up: 3600 + 125 = 3725 s, which reads 01 h, 02 m, 05 s.
    Stats::onGameNonPaused(3600.0f);
    Stats::onGameNonPaused(125.0f);
    Stats::onSwimming(61.0f);
    Stats::onDiving(1.0f);
    EXPECT_EQ(Stats::getTotalGameTime_formated(), "01 h, 02 m, 05 s");
    EXPECT_EQ(Stats::getTotalSwimmingTime_formated(), "00 h, 01 m, 01 s");
    EXPECT_EQ(Stats::getTotalDivingTime_formated(), "00 h, 00 m, 01 s");
}

TEST_F(StatsTest, BlockKeepsItsOwnFieldOrderAndRoundTrips)
{
    // SetUp left Singleton empty, so the record must exist before its fields are written directly.
    Stats::ensureAllocated();
    Stats& s = *Stats::Singleton;
    // Each integer is its field's one-based place in the block, so field n is expected at byte (n
    // - 1) * 4: 8 at 28, 10 at 36, 18 at 68. Swapped neighbours would show at once.
    s.killedAnimals = 8;
    s.activeGameTime = 2.5f;
    s.killedBirds = 10;
    s.itemsDrink = 16;
    s.itemsEaten = 15;
    s.minedStones = 18;
    engine::BinaryWriter bw;
    EXPECT_FALSE(Stats::writeStatsTo(bw));
    const std::vector<std::uint8_t>& bytes = bw.data();
    // An ASSERT, because int32At would read past the end of a block that is too short.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(Stats::BLOCK_SIZE));
    EXPECT_EQ(int32At(bytes, 28), 8);
    EXPECT_EQ(std::bit_cast<float>(int32At(bytes, 32)), 2.5f); // the ninth field
    EXPECT_EQ(int32At(bytes, 36), 10);
    EXPECT_EQ(int32At(bytes, 56), 15); // the fifteenth
    EXPECT_EQ(int32At(bytes, 60), 16);
    EXPECT_EQ(int32At(bytes, 68), 18);

    // With the record gone, the values below can only come from the bytes. The writer stays alive,
    // so the reference to its data is still valid.
    Stats::Singleton.reset();
    engine::BinaryReader br(bytes);
    EXPECT_FALSE(Stats::readStatsFrom(br));
    EXPECT_TRUE(br.atEnd());
    EXPECT_EQ(Stats::Singleton->activeGameTime, 2.5f);
    EXPECT_EQ(Stats::Singleton->itemsEaten, 15);
    EXPECT_EQ(Stats::Singleton->itemsDrink, 16);
    EXPECT_EQ(Stats::Singleton->killedBirds, 10);
}
