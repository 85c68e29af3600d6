#include "app/PlayCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;

namespace {

class PlayCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::setPersistentDataPath(scratch.path());
        engine::Engine::reset();
    }
    void TearDown() override
    {
        engine::Preferences::deleteAll();
        engine::Paths::setPersistentDataPath({});
    }
    engine::ScratchFolder scratch;
};

} // namespace

TEST_F(PlayCommandTest, EntersTheTestMapSavesAndLoadsTheSaveBack)
{
    PlayOptions first;
    first.seconds = 1.0f;
    first.saveName = "slot";
    LogCapture capture;
    ASSERT_EQ(runPlayCommand(first), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "CREATED game TestMap in "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Hiding loading screen"));
    EXPECT_TRUE(engine::Files::exists(scratch / "slot.map"));

    capture.clear();
    PlayOptions second;
    second.seconds = 0.5f;
    second.loadName = "slot";
    ASSERT_EQ(runPlayCommand(second), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "LOADED game TestMap in "));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "After continueLoadingGame, result is NoError"));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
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
    badStep.dt = 0.0f;
    EXPECT_EQ(runPlayCommand(badStep), 1);
}
