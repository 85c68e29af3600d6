#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEveryLevelAndStopsWhenGone)
{
    {
        LogCapture capture;
        Log::info("Thing::start: one");
        Log::warning("Thing::start: two");
        Log::error("Thing::start: three");
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "three"));
        EXPECT_FALSE(capture.contains(LogLevel::Info, "three"));
    }
    LogCapture later;
    Log::info("after");
    EXPECT_EQ(later.lines().size(), 1u);
}

TEST(Log, NestedCapturesRestoreConsoleState)
{
    ASSERT_TRUE(Log::consoleEnabled());
    {
        LogCapture outer;
        {
            LogCapture inner;
            EXPECT_FALSE(Log::consoleEnabled());
        }
        EXPECT_FALSE(Log::consoleEnabled());
    }
    EXPECT_TRUE(Log::consoleEnabled());
}

TEST(Log, WantsIsFalseOnlyWhenNobodyListens)
{
    const bool console = Log::consoleEnabled();
    Log::setConsoleEnabled(false);
    EXPECT_FALSE(Log::wants(LogLevel::Info));
    {
        LogCapture capture;
        EXPECT_TRUE(Log::wants(LogLevel::Info));
    }
    EXPECT_FALSE(Log::wants(LogLevel::Error));
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(Log::wants(LogLevel::Warning));
    Log::setConsoleEnabled(console);
}
