/*
 * Checks that a save name leads to one file whichever caller resolves it, that a real save lands
 * in that file, and that the first write into a folder clears old temporaries. The tests run with
 * a scratch folder as the current folder, and each sets the data folder itself. The engine reset
 * around each test also forgets which folders were cleaned, which the cleanup test depends on.
 */
#include "gameflow/SavePath.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/ScratchFolder.h"
#include "gameflow/GameStarter.h"
#include "gameflow/SaveLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs from inside a scratch folder, so a relative data folder lands in it.
class SavePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        previous = fs::current_path();
        fs::current_path(scratch.path());
    }
    // Puts back the process-wide state, the current folder and the data folder, so that the next
    // test does not start from this one's.
    void TearDown() override
    {
        fs::current_path(previous);
        engine::Paths::setPersistentDataPath({});
        engine::Engine::reset();
    }
    engine::ScratchFolder scratch;
    fs::path previous;
};

} // namespace

TEST_F(SavePathTest, EveryCallerPutsANameInTheSameFileEvenWithARelativeDataFolder)
{
    // The relative folder is the point here: an absolute one would hide a second join, since
    // joining an absolute path replaces what stands before it.
    engine::Paths::setPersistentDataPath("data");
    const fs::path expected = fs::current_path() / "data" / "slot.map";
    EXPECT_EQ(SavePath::forName("slot"), expected);
    EXPECT_EQ(fs::path(GameStarter::saveName2SavePath("slot")), expected);
    EXPECT_EQ(SavePath::forArgument("slot"), expected);
    // What the game hands to the save file is not joined to the data folder a second time.
    EXPECT_EQ(SaveLoad::resolvePath(GameStarter::saveName2SavePath("slot")), expected);
    // A relative path that already has its extension meets the bare name in the same file.
    EXPECT_EQ(SavePath::resolve("slot.map"), expected);

    struct Case {
        const char* argument;
        fs::path path;
    };
    const Case cases[] = {
        {"Quicksave.sav", fs::current_path() / "data" / "Quicksave.sav"}, // an extension: a path
        {"old/slot", fs::current_path() / "data" / "old" / "slot"},       // a folder: a path
        {"/tmp/elsewhere.map", "/tmp/elsewhere.map"},                     // absolute: as it stands
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavePath::forArgument(c.argument), c.path) << c.argument;
    }
}

TEST_F(SavePathTest, ASaveWithARelativeDataFolderIsWrittenAndFoundThere)
{
    engine::Paths::setPersistentDataPath("data");
    GameStarter::curLevel = "TestMap";
    ASSERT_TRUE(SaveLoad::saveGame(GameStarter::saveName2SavePath("slot")));
    EXPECT_TRUE(fs::exists(scratch / "data" / "slot.map"));
    // This folder would appear if "data" were joined twice, giving data/data/slot.map.
    EXPECT_FALSE(fs::exists(scratch / "data" / "data"));
    EXPECT_TRUE(SaveLoad::shortSaveNameAlreadyUsed("slot"));
    std::string level;
    engine::DateTime when;
    EXPECT_TRUE(SaveLoad::readSaveGameHeader(GameStarter::saveName2SavePath("slot"), level, when));
    EXPECT_EQ(level, "TestMap");
    // curLevel is static, so it is emptied by hand for the tests that follow.
    GameStarter::curLevel.clear();
}

TEST_F(SavePathTest, TheFirstSaveIntoAFolderRemovesTemporariesOfInterruptedSaves)
{
    engine::Paths::setPersistentDataPath(scratch.path());
    // The stale "slot" file and the foreign "prefs" file share this number and the final 0, so
    // only the name before ".tmp-" decides which of them goes.
    const std::string dead = std::to_string(std::numeric_limits<int>::max());
    const fs::path stale = scratch / ("slot.map.tmp-" + dead + "-0");
    const fs::path quick = scratch / ("Quicksave.sav.tmp-" + dead + "-4");
    const fs::path foreign = scratch / ("prefs.json.tmp-" + dead + "-0");
    for (const fs::path& file : {stale, quick, foreign}) {
        std::ofstream(file) << "half a save";
    }
    // The capture has to start before forWriting, whose cleanup writes the line checked below.
    engine::LogCapture capture;
    EXPECT_EQ(SavePath::forWriting("slot.map"), scratch / "slot.map");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(quick));
    EXPECT_TRUE(fs::exists(foreign)); // not a save's temporary: not ours to remove
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "removed "));

    // Later saves in the run do not look again.
    std::ofstream(stale) << "another";
    // Another name in the same folder: the folder is already in the set, so the recreated
    // temporary survives. Only this side effect matters, not the returned path.
    SavePath::forWriting("other.map");
    EXPECT_TRUE(fs::exists(stale));
}
