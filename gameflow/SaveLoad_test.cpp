/*
 * Checks the save format from both sides: exact bytes for an empty world, values that survive a
 * round trip, and the error that each kind of damage ends in. Most tests take a save from
 * saveBytes, use headerSize plus a marker offset to find the place to alter, then call openPending
 * and continueLoadingGame directly, without running the level entry between them.
 * GameStarter::curLevel is the shared state to watch: saving copies it into the header, and
 * loading accepts only a registered map.
 */
#include "gameflow/SaveLoad.h"

#include "common/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MapScenes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::LogCapture;
using engine::LogLevel;
using gameflow_testing::GameFlowTest;

namespace {

// Byte offsets of the four markers after the header of a save with nothing in the world.
constexpr std::size_t MARKER_BEFORE_BUILDS = 128;
// The first marker's 128 is 40 bytes of player, 2 of recipes, 72 of statistics, 2 of underground
// state and three 4-byte counts. This one adds the 2-byte marker and five counts: 128 + 2 + 20 =
// 150.
constexpr std::size_t MARKER_BEFORE_PLANKS = 150;
// Three counts and the time-of-day float follow the second marker: 150 + 2 + 12 + 4 = 168.
constexpr std::size_t MARKER_BEFORE_ANIMALS = 168;
constexpr std::size_t MARKER_BEFORE_INLINE_MODELS = 174;
// The last marker and the inline model count close the save: 174 + 2 + 4 = 180. A new field in any
// block moves every offset after it.
constexpr std::size_t EMPTY_WORLD_BLOCKS_SIZE = 180;

std::vector<std::uint8_t> saveBytes()
{
    BinaryWriter bw;
    SaveLoad::saveGame(bw);
    return bw.take();
}

std::size_t headerSize(const std::string& level)
{
    // The single length byte holds for names of up to 127 bytes, since the length is stored seven
    // bits to a byte. A 10-byte name gives 4 + 1 + 10 + 8 = 23.
    return 4 + 1 + level.size() + 8; // version, one length byte, the name, the date
}

void fillStats()
{
    Stats::ensureAllocated();
    Stats& s = *Stats::Singleton;
    // The values differ from zero and from one another, so a field left unread or swapped shows up
    // after loading. They change no block's size, so the marker offsets still hold.
    s.craftedItems = 3;
    s.activeGameTime = 1234.5f;
    s.itemsEaten = 7;
    s.itemsDrink = 2;
    s.minedStones = 99;
}

class SaveLoadTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        // Without a real map name here, loadGame would refuse the saves these tests make.
        GameStarter::curLevel = GameScenes::TEST_MAP;
    }

    /// Opens bytes as a pending save, as loading a file does.
    static bool openPending(std::vector<std::uint8_t> bytes)
    {
        return SaveLoad::loadGame(std::make_unique<BinaryReader>(std::move(bytes)));
    }
};

} // namespace

TEST_F(SaveLoadTest, EmptyWorldWritesEveryCountAsZeroAndFourMarkers)
{
    const std::vector<std::uint8_t> bytes = saveBytes();
    const std::size_t header = headerSize(GameScenes::TEST_MAP);
    ASSERT_EQ(bytes.size(), header + EMPTY_WORLD_BLOCKS_SIZE);

    // Built field by field from plain writes, so a change in any block's layout fails here. The
    // first ten floats are the position, the rotation with its w of 1 last, and three bars at 100.
    BinaryWriter expected;
    // Player block without a player: origin, identity rotation, full bars.
    for (float f : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 100.0f, 100.0f, 100.0f}) {
        expected.writeFloat(f);
    }
    expected.writeUInt16(0);       // learnt recipes
    for (int i = 0; i < 18; ++i) { // statistics
        // activeGameTime is a float, but a zero float and a zero int32 have the same four bytes,
        // so one loop covers all 18.
        expected.writeInt32(0);
    }
    expected.writeByte(1); // underground state: version, on the surface
    expected.writeByte(0);
    for (int i = 0; i < 3; ++i) { // main inventory, pickups, trees
        expected.writeInt32(0);
    }
    expected.writeInt16(-1);
    for (int i = 0; i < 5; ++i) { // buildables, hotbar, pegs, ropes, constructables
        expected.writeInt32(0);
    }
    expected.writeInt16(-1);
    for (int i = 0; i < 3; ++i) { // planks, storages, furniture
        expected.writeInt32(0);
    }
    expected.writeFloat(0.0f); // time of day
    expected.writeInt16(-1);
    expected.writeInt32(0); // animals
    expected.writeInt16(-1);
    expected.writeInt32(0); // inline models
    const std::vector<std::uint8_t> blocks(bytes.begin() + static_cast<std::ptrdiff_t>(header), bytes.end());
    EXPECT_EQ(blocks, expected.data());
    for (std::size_t marker :
         {MARKER_BEFORE_BUILDS, MARKER_BEFORE_PLANKS, MARKER_BEFORE_ANIMALS, MARKER_BEFORE_INLINE_MODELS}) {
        // -1 as an int16 is FF FF, which also shows that the offsets used by the tests below point
        // at the markers.
        EXPECT_EQ(blocks[marker], 0xFF);
        EXPECT_EQ(blocks[marker + 1], 0xFF);
    }
}

TEST_F(SaveLoadTest, HeaderAndStatisticsRoundTripThroughAFile)
{
    // A scene name with non-ASCII letters: the prefix counts UTF-8 bytes, not letters.
    const std::string level = "Sn\xC3\xB6\xC3\xB6_\xC3\x86r\xC3\xB8";
    // The level must be both registered as a scene and declared a map, or loadGame would refuse
    // it. An empty scene function is enough, as the blocks are read here without entering the
    // level.
    engine::SceneManager::registerScene(level, [](engine::Scene) {});
    MapScenes::declareMap(level);
    GameStarter::curLevel = level;
    fillStats();
    const engine::DateTime before = engine::DateTime::now();
    ASSERT_TRUE(SaveLoad::saveGame("round.map"));
    const engine::DateTime after = engine::DateTime::now();

    const std::vector<std::uint8_t> bytes =
        *engine::Files::readAll(scratch / "round.map", engine::FileLimits::SAVE_BYTES);
    // The name has 8 letters but 12 bytes, because three of the accented ones and the ligature
    // take two bytes each; the prefix must say 12.
    EXPECT_EQ(bytes[4], level.size());
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 5 + static_cast<std::ptrdiff_t>(level.size())), level);
    // The date starts at 5 + 12 = 17, and its last byte, at 24, is the highest in little-endian
    // order. The kind sits in its top two bits.
    EXPECT_EQ(bytes[5 + level.size() + 7] >> 6, 0b10); // the date's kind: local

    std::string mapName;
    engine::DateTime dt;
    ASSERT_TRUE(SaveLoad::readSaveGameHeader("round.map", mapName, dt));
    EXPECT_EQ(mapName, level);
    EXPECT_EQ(dt.kind(), engine::DateTimeKind::Local);
    EXPECT_GE(dt.ticks(), before.ticks());
    EXPECT_LE(dt.ticks(), after.ticks());

    // Dropping the statistics makes sure that the values checked below come from the file and not
    // from memory.
    Stats::Singleton.reset();
    ASSERT_TRUE(SaveLoad::loadGame("round.map"));
    EXPECT_TRUE(SaveLoad::isReadingGame());
    EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::NoError);
    EXPECT_FALSE(SaveLoad::isReadingGame());
    ASSERT_TRUE(Stats::Singleton);
    EXPECT_EQ(Stats::Singleton->craftedItems, 3);
    EXPECT_EQ(Stats::Singleton->activeGameTime, 1234.5f);
    EXPECT_EQ(Stats::Singleton->itemsEaten, 7);
    EXPECT_EQ(Stats::Singleton->itemsDrink, 2);
    EXPECT_EQ(Stats::Singleton->minedStones, 99);
}

TEST_F(SaveLoadTest, EachWrongMarkerEndsTheLoadWithItsError)
{
    const struct {
        std::size_t marker;
        LoadingGameError expected;
    } cases[] = {
        {MARKER_BEFORE_BUILDS, LoadingGameError::BuildablesMagicError},
        {MARKER_BEFORE_PLANKS, LoadingGameError::PlanksMagicError},
        {MARKER_BEFORE_ANIMALS, LoadingGameError::MagicAnimalsError},
        {MARKER_BEFORE_INLINE_MODELS, LoadingGameError::MagicInlineModelsError},
    };
    const std::size_t header = headerSize(GameScenes::TEST_MAP);
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = saveBytes();
        // Changing the low byte alone turns FF FF into 00 FF, which reads as -256 instead of -1.
        // The bytes are saved anew in each round, so the markers before this one are intact and
        // the read gets this far.
        bytes[header + c.marker] = 0x00;
        LogCapture capture;
        ASSERT_TRUE(openPending(bytes));
        EXPECT_EQ(SaveLoad::continueLoadingGame(), c.expected) << loadingGameErrorName(c.expected);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "bad marker"));
    }
}

TEST_F(SaveLoadTest, ExtraBytesInTheTreesBlockFailTheFirstMarker)
{
    std::vector<std::uint8_t> bytes = saveBytes();
    const auto treesEnd =
        bytes.begin() + static_cast<std::ptrdiff_t>(headerSize(GameScenes::TEST_MAP) + MARKER_BEFORE_BUILDS);
    // The trees block reads its zero count and stops, so the extra bytes are taken for the marker:
    // 01 02 reads as 513, not -1. The error therefore names the marker and not the trees.
    bytes.insert(treesEnd, {0x01, 0x02});
    ASSERT_TRUE(openPending(bytes));
    EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::BuildablesMagicError);
}

TEST_F(SaveLoadTest, ATruncatedFileEndsWithAnErrorAtEveryLength)
{
    fillStats();
    const std::vector<std::uint8_t> full = saveBytes();
    const std::size_t header = headerSize(GameScenes::TEST_MAP);
    LogCapture capture;
    // Covers every cut from an empty file to one byte short. Below the header size the save must
    // be refused outright; from exactly that size on it opens, and the block that runs out of data
    // ends the load.
    for (std::size_t length = 0; length < full.size(); ++length) {
        Stats::Singleton.reset();
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        if (length < header) {
            EXPECT_FALSE(openPending(cut)) << length;
            EXPECT_FALSE(SaveLoad::isReadingGame());
            continue;
        }
        ASSERT_TRUE(openPending(cut)) << length;
        EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::TruncatedFile) << length;
    }
    // Cut inside the trees block: the statistics before it were read and stay.
    Stats::Singleton.reset();
    // The trees count takes block bytes 124 to 127, so a cut at 126 leaves half of it. The
    // statistics end at 114 and are whole.
    ASSERT_TRUE(
        openPending(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(header + 126))));
    EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::TruncatedFile);
    ASSERT_TRUE(Stats::Singleton);
    EXPECT_EQ(Stats::Singleton->minedStones, 99);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "cut short or corrupt in the trees block"));
}

TEST_F(SaveLoadTest, AFailedSaveLeavesThePreviousFileWhole)
{
    ASSERT_TRUE(SaveLoad::saveGame("slot.map"));
    const std::vector<std::uint8_t> before =
        *engine::Files::readAll(scratch / "slot.map", engine::FileLimits::SAVE_BYTES);
    // Changes the world so that a save that got through would not match the bytes kept in before.
    fillStats();
    for (engine::Files::WriteStep step : {engine::Files::WriteStep::Open, engine::Files::WriteStep::Write,
                                          engine::Files::WriteStep::Sync, engine::Files::WriteStep::Rename}) {
        engine::Files::failWriteStepForTests(step);
        LogCapture capture;
        EXPECT_FALSE(SaveLoad::saveGame("slot.map"));
        EXPECT_TRUE(capture.contains(LogLevel::Error, "the previous save is kept"));
        EXPECT_EQ(*engine::Files::readAll(scratch / "slot.map", engine::FileLimits::SAVE_BYTES), before);
    }
    // Lifts the forced failure; the save that now succeeds shows that nothing else was stopping
    // the earlier ones.
    engine::Files::failWriteStepForTests(std::nullopt);
    EXPECT_TRUE(SaveLoad::saveGame("slot.map"));
    EXPECT_NE(*engine::Files::readAll(scratch / "slot.map", engine::FileLimits::SAVE_BYTES), before);
}

TEST_F(SaveLoadTest, ALevelThatIsNoSceneIsRefused)
{
    for (const char* level : {"NoSuchMap", ""}) {
        // saveGame writes whatever name is set without checking it, which is how these tests get a
        // save with a bad level; the refusal comes from loadGame.
        GameStarter::curLevel = level;
        LogCapture capture;
        EXPECT_FALSE(openPending(saveBytes()));
        EXPECT_FALSE(SaveLoad::isReadingGame());
        EXPECT_TRUE(capture.contains(LogLevel::Error, "is not a known scene"));
    }
    // Known scenes that are no maps: their level entry would never end.
    for (const char* level : {"GameBase", "MainMenu", "Background_SnowyIsland"}) {
        GameStarter::curLevel = level;
        LogCapture capture;
        EXPECT_FALSE(openPending(saveBytes()));
        EXPECT_FALSE(SaveLoad::isReadingGame());
        EXPECT_TRUE(capture.contains(LogLevel::Error, "is not a map scene")) << level;
    }
    // One step gives a level change, had one been requested, the chance to load a scene; the count
    // of zero shows that none was.
    steps(1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
}

TEST_F(SaveLoadTest, MissingFilesAndMissingReaders)
{
    LogCapture capture;
    // Both outputs start with real values, so the checks below prove that a failed read overwrites
    // them.
    std::string mapName = "stale";
    engine::DateTime dt = engine::DateTime::now();
    EXPECT_FALSE(SaveLoad::readSaveGameHeader("absent.map", mapName, dt));
    EXPECT_EQ(mapName, "");
    EXPECT_EQ(dt, engine::DateTime::zero());
    EXPECT_FALSE(SaveLoad::loadGame("absent.map"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "beginReadingGame: failed to open absent.map"));
    // The failed loadGame above parked no reader, so there is nothing to continue.
    EXPECT_EQ(SaveLoad::continueLoadingGame(), LoadingGameError::NullReader);
    EXPECT_FALSE(SaveLoad::shortSaveNameAlreadyUsed("slot"));
    // The path is built by the same function that the name check uses, so the same short name goes
    // from free to taken.
    ASSERT_TRUE(SaveLoad::saveGame(GameStarter::saveName2SavePath("slot")));
    EXPECT_TRUE(SaveLoad::shortSaveNameAlreadyUsed("slot"));
}
