/*
 * Runs the play command inside the test process and judges it by three things: its exit code, the
 * log lines it wrote and the files it left. Most tests fill a PlayOptions, call runPlayCommand and
 * search a LogCapture for message fragments, so the wording of those messages is part of what is
 * checked here. Tests of saving and loading run the command twice or plant a file first, and find
 * it again through the data path that the fixture points at a scratch folder. That path, the
 * preferences and the engine are process-wide state, which the fixture sets before each test and
 * clears after it. Two tests also read a kept save by a path relative to the source folder, so the
 * working folder matters.
 */
#include "app/PlayCommand.h"

#include "app/AppExit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Gives each test its own data folder. GoogleTest builds a new fixture object per test, so the
// scratch member exists before SetUp and outlives TearDown; both can rely on its path.
class PlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::setPersistentDataPath(scratch.path());
        engine::Engine::reset();
    }
    void TearDown() override
    {
        // Preferences are cleared while the data path still names the scratch folder; only then is
        // the path put back to empty. Without the clearing, a value stored by one test, such as a
        // maps host, would still be set for the next one in the same process.
        engine::Preferences::deleteAll();
        engine::Paths::setPersistentDataPath({});
    }
    engine::ScratchFolder scratch;
};

} // namespace

// The map is left empty in the first run, which selects the test map, and the second run names no
// map either: the log must show TestMap coming from the save alone.
TEST_F(PlayCommandTest, EntersTheTestMapSavesAndLoadsTheSaveBack)
{
    PlayOptions first;
    first.seconds = 1.0f;
    first.saveName = "slot";
    LogCapture capture;
    ASSERT_EQ(runPlayCommand(first), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "CREATED game TestMap in "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Hiding loading screen"));
    // Nobody answers the new game's offer headless: it is closed as it opens, so the game runs on.
    EXPECT_TRUE(capture.contains(LogLevel::Info, "play: closing the message box FREE STARTER KIT"));
    EXPECT_TRUE(engine::Files::exists(scratch / "slot.map"));

    // Drops the first run's lines. Its "closing the message box" line would otherwise fail the
    // check below that a loaded game shows no box.
    capture.clear();
    PlayOptions second;
    second.seconds = 0.5f;
    second.loadName = "slot";
    ASSERT_EQ(runPlayCommand(second), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "LOADED game TestMap in "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "After continueLoadingGame, result is NoError"));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "play: closing the message box")); // no offer, no error box
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

/// The text after `prefix` of the first logged line that starts with it; empty when none.
std::string lineAfter(const LogCapture& capture, const std::string& prefix)
{
    // The first match wins, so a caller that runs the command twice must clear the capture in
    // between to get the second run's line. A line that is exactly the prefix also gives an empty
    // result, the same as no line.
    for (const auto& line : capture.lines()) {
        if (line.text.starts_with(prefix)) {
            return line.text.substr(prefix.size());
        }
    }
    return {};
}

/// The record count at the start of a storages line ("103 record(s), ..."); -1 when there is none.
int recordsIn(const std::string& line)
{
    const std::size_t end = line.find(" record(s)");
    // The condition covers both tests before the question mark. An end of 0 means no text stands
    // before the marker, and std::stoi would throw on that empty string. For "103 record(s), ..."
    // end is 3 and the result 103.
    return end == std::string::npos || end == 0 ? -1 : std::stoi(line.substr(0, end));
}

TEST_F(PlayCommandTest, ItemsDemoOpensCraftsCooksAndItsStoragesComeBackFromTheSave)
{
    PlayOptions demo;
    demo.seconds = 1.0f;
    demo.saveName = "demo";
    demo.bDemoItems = true;
    LogCapture capture;
    ASSERT_EQ(runPlayCommand(demo), 0);
    for (const auto& line : capture.lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    // The house's wardrobe, the test map's 100 bird nests and the storages drifting on its sea.
    const int entered = recordsIn(lineAfter(capture, "demo: storages block after entering: "));
    // A lower bound, since the number of drifting storages is not fixed: one wardrobe and 100
    // nests make 101. A missing log line gives -1 and fails here too.
    EXPECT_GE(entered, 101);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: container Office desk (OfficeDesk) holds "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: opened it into StorageInventory4x2 "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, " into the inventory; the container keeps "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: selected Campfire in the crafting window, affordable: yes"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: crafted Campfire: the inventory holds 1"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Starting to cook Raw Fish"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: cooked: the campfire holds Cooked Fish after 15 s"));
    const std::string saved = lineAfter(capture, "demo: storages block before saving: ");
    // Opening the desk adds its storage to the block: with 103 records after entering, at least
    // 104 must be there before saving.
    EXPECT_GE(recordsIn(saved), entered + 1) << saved; // and the desk

    capture.clear();
    PlayOptions back;
    back.seconds = 0.0f;
    back.loadName = "demo";
    // Set again only for the storages line it prints after entering, which is compared with the
    // one printed before the save.
    back.bDemoItems = true;
    ASSERT_EQ(runPlayCommand(back), 0);
    // Drifting storages move on during the entry's own frames: the same records, the same size.
    const std::string loaded = lineAfter(capture, "demo: storages block after entering: ");
    // Compares the text in front of ", digest" only, because the digest changes as the storages
    // drift. If a line has no digest, find gives npos and the whole line is compared.
    EXPECT_EQ(loaded.substr(0, loaded.find(", digest")), saved.substr(0, saved.find(", digest")));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "demo: container ")); // a loaded game runs no walk-through
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(PlayCommandTest, ActionsDemoSwingsAtTheMapsTargetsAndCatchesItsFishBareHanded)
{
    PlayOptions demo;
    // No game time is asked for beyond what the walk-through itself steps, so the checked lines
    // come from entering and the demo.
    demo.seconds = 0.0f;
    demo.bDemoActions = true;
    LogCapture capture;
    ASSERT_EQ(runPlayCommand(demo), 0);
    for (const auto& line : capture.lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: equipped Axe"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: swung Axe at Rock: the look ray met Rock"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: swung Axe at Tree: the look ray met Tree"));
    EXPECT_TRUE(
        capture.contains(LogLevel::Info, "demo: swung None at HitTarget_Fish: the look ray met HitTarget_Fish"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: fish in the inventory 0 -> 1"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: ate Apple: "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: drank Mug_DrinkableWater: "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "demo: threw an apple: held "));
}

TEST_F(PlayCommandTest, UnknownMapsAndMissingSavesFail)
{
    LogCapture capture;
    PlayOptions unknown;
    unknown.map = "Atlantis";
    EXPECT_EQ(runPlayCommand(unknown), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "play: no map named Atlantis"));

    PlayOptions missing;
    missing.loadName = "never-saved";
    EXPECT_EQ(runPlayCommand(missing), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "beginReadingGame: failed to open"));

    PlayOptions badStep;
    // A step of zero would never move game time forward, so the seconds could not run out; the
    // command has to refuse it before the loop.
    badStep.dt = 0.0f;
    EXPECT_EQ(runPlayCommand(badStep), 1);
}

// Each bad input a new user might give: a clear error, exit code 1, nothing written, no crash.
TEST_F(PlayCommandTest, BadInputsAreRefusedAtOnceWithAClearError)
{
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so the load
    // has to look at the file's type before opening it in the ordinary way.
    const std::filesystem::path fifo = scratch / "pipe.map";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(scratch / "huge.map") << std::string(16, 'x');
    // Grows the 16 byte file to one byte over the limit, 67108865, without writing that much data.
    // The temporary stream above is closed at the end of its statement, so its bytes are on file
    // before the resize.
    std::filesystem::resize_file(scratch / "huge.map", engine::FileLimits::SAVE_BYTES + 1);
    const std::string controls = "bad\nname\x1B[2J";

    struct Case {
        const char* what;
        PlayOptions options;
        const char* message;
    };
    const auto load = [](std::string name) {
        PlayOptions o;
        o.loadName = std::move(name);
        return o;
    };
    const auto map = [](std::string name) {
        PlayOptions o;
        o.map = std::move(name);
        return o;
    };
    const auto host = [](std::string value) {
        PlayOptions o;
        o.mapsHost = std::move(value);
        return o;
    };
    const auto step = [](float seconds, float dt) {
        PlayOptions o;
        o.seconds = seconds;
        o.dt = dt;
        return o;
    };
    // The last two step cases lie on either side of the least step: 1e-6 is refused for the step
    // itself, while 0.001 passes that check and is refused for its length, as 86400 s / 0.001 s is
    // 86,400,000 frames.
    const Case cases[] = {
        {"an endless device", load("/dev/zero"), "/dev/zero is not a regular file"},
        {"a FIFO", load(fifo.string()), "pipe.map is not a regular file"},
        {"a huge file", load((scratch / "huge.map").string()), "more than the 67108864 allowed"},
        {"the base scene", map("GameBase"), "play: GameBase is not a map scene"},
        {"the menu", map("MainMenu"), "play: MainMenu is not a map scene"},
        {"a menu background", map("Background_SnowyIsland"), "it is a menu background"},
        {"control characters", map(controls), "no map named bad\\nname\\x1B[2J"},
        {"a tiny step", step(1.0f, 1e-30f), "the step must be at least"},
        {"a step below the least", step(1.0f, 1e-6f), "the step must be at least"},
        {"a day at the least step", step(86400.0f, 0.001f), "more than 10000000 frames"},
        {"a maps host of another scheme", host("ftp://maps.example.org"), "refused maps host 'ftp://maps.example.org'"},
        {"a maps host without a host", host("https://"), "--maps-host needs a host name"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier case cannot satisfy this
        // one.
        LogCapture capture;
        EXPECT_EQ(runPlayCommand(c.options), 1) << c.what;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.message)) << c.what;
        EXPECT_FALSE(capture.contains("the level entry did not end")) << c.what;
        for (const auto& line : capture.lines()) {
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << c.what;
        }
    }
    // Checked after the loop and before TearDown clears the preferences: neither refused host may
    // have been stored on the way to its error.
    EXPECT_FALSE(engine::Preferences::hasKey("MapsHost"));
}

TEST_F(PlayCommandTest, ASaveWhoseLevelIsNoMapIsRefusedAtOnceAndItsNameLoggedSafely)
{
    // The blocks of a real save of the test map, behind headers naming other levels.
    // Relative to the source folder, where ctest runs every test.
    const std::optional<std::vector<std::uint8_t>> kept =
        engine::Files::readAll("gameflow/testdata/TestMap_play.map", engine::FileLimits::SAVE_BYTES);
    ASSERT_TRUE(kept.has_value()) << "no kept save: run from the source folder";
    const std::vector<std::uint8_t>& real = *kept;
    // Counts the header of the kept file, 20 bytes, and not that of the file built below, whose
    // length varies with the level name.
    constexpr std::size_t HEADER_BYTES = 4 + 1 + 7 + 8; // version, "TestMap", date
    const std::string huge = "Level\n" + std::string(100000, 'L');
    struct Case {
        std::string level;
        const char* message;
    };
    const Case cases[] = {
        {"GameBase", "the save's level GameBase is not a map scene"},
        {"MainMenu", "the save's level MainMenu is not a map scene"},
        {huge, "\"Level\\nLLL"},
    };
    for (const Case& c : cases) {
        // The fields must be written in the order in which the header is read: version, level
        // name, date. Everything after them is copied unchanged from the real save, so the level
        // name is the only thing to refuse.
        engine::BinaryWriter bw;
        bw.writeInt32(1);
        bw.writeString(c.level);
        bw.writeDateTime(engine::DateTime::now());
        std::vector<std::uint8_t> bytes = bw.take();
        bytes.insert(bytes.end(), real.begin() + HEADER_BYTES, real.end());
        ASSERT_TRUE(engine::Files::writeAtomically(scratch / "other.map", bytes));
        LogCapture capture;
        PlayOptions options;
        options.loadName = "other";
        EXPECT_EQ(runPlayCommand(options), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_FALSE(capture.contains("the level entry did not end"));
        for (const auto& line : capture.lines()) {
            EXPECT_EQ(line.text.find('\n'), std::string::npos);
            // The huge level name has 100,006 characters, so this holds only if the name is
            // shortened before it is logged.
            EXPECT_LT(line.text.size(), 1000u);
        }
    }
}

TEST_F(PlayCommandTest, ARelativeDataFolderHoldsTheSaveOnce)
{
    // The working folder belongs to the whole process. The two runs use EXPECT and not ASSERT,
    // since a failed ASSERT would leave the test before the folder is restored, and the tests that
    // read gameflow/testdata would then miss their file.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    engine::Paths::setPersistentDataPath("data");
    PlayOptions save;
    save.seconds = 0.1f;
    save.saveName = "slot";
    EXPECT_EQ(runPlayCommand(save), 0);
    PlayOptions load;
    load.seconds = 0.1f;
    load.loadName = "slot";
    EXPECT_EQ(runPlayCommand(load), 0);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(engine::Files::exists(scratch / "data" / "slot.map"));
    // Joining the relative folder twice would put the save in data/data; the load alone would not
    // show that, as it could make the same mistake.
    EXPECT_FALSE(engine::Files::exists(scratch / "data" / "data"));
}

TEST_F(PlayCommandTest, AnInterruptedSaveLeavesNoTemporaryAfterTheNextSave)
{
    // The largest int, 2147483647, is above any process id Linux hands out, so no running process
    // can be taken for the owner of this temporary.
    const std::string dead = std::to_string(std::numeric_limits<int>::max());
    const std::filesystem::path stale = scratch / ("slot.map.tmp-" + dead + "-0");
    std::ofstream(stale) << "half a save";
    PlayOptions save;
    save.seconds = 0.1f;
    save.saveName = "slot";
    EXPECT_EQ(runPlayCommand(save), 0);
    EXPECT_FALSE(engine::Files::exists(stale));
    EXPECT_TRUE(engine::Files::exists(scratch / "slot.map"));
}

TEST_F(PlayCommandTest, AFailedPreferencesWriteIsAFailedExit)
{
    engine::Preferences::setInt("k", 1);
    EXPECT_EQ(savePreferencesAndExitCode(0), 0);
    engine::Files::failWriteStepForTests(engine::Files::WriteStep::Rename);
    LogCapture capture;
    // No preference has changed since the successful call above, yet the write is tried again and
    // its failure turns 0 into 1.
    EXPECT_EQ(savePreferencesAndExitCode(0), 1);
    EXPECT_EQ(savePreferencesAndExitCode(2), 2); // an earlier failure keeps its own code
    // Takes the forced failure away before the test ends, because it is set for the whole process
    // and not for this fixture.
    engine::Files::failWriteStepForTests(std::nullopt);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "the preferences were not saved"));
}

TEST_F(PlayCommandTest, AFailedLoadNeverWritesOverItsSave)
{
    // A real save of the test map cut inside its last blocks: the level is entered, the read fails.
    const std::optional<std::vector<std::uint8_t>> kept =
        engine::Files::readAll("gameflow/testdata/TestMap_play.map", engine::FileLimits::SAVE_BYTES);
    ASSERT_TRUE(kept.has_value()) << "no kept save: run from the source folder";
    // Dropping 7 bytes leaves the header and the early blocks intact, so the fault shows only
    // after the level has been entered, later than in the refusals tested above.
    const std::vector<std::uint8_t> cut(kept->begin(), kept->end() - 7);
    ASSERT_TRUE(engine::Files::writeAtomically(scratch / "x.map", cut));
    LogCapture capture;
    PlayOptions options;
    options.loadName = "x";
    options.saveName = "x";
    options.seconds = 1.0f;
    EXPECT_EQ(runPlayCommand(options), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "play: the save was not read whole ("));
    // Loading and saving use the same name, so a save at the end would replace these bytes. A file
    // that is gone reads as an empty optional, which is unequal to the bytes and fails as well.
    EXPECT_EQ(engine::Files::readAll(scratch / "x.map", engine::FileLimits::SAVE_BYTES), cut);
}
