/*
 * Checks capturing, console filtering and escaping through the log's public calls. The log's state
 * is shared by the whole process, so tests that change the console switch or level put it back,
 * either by hand or by ending a LogCapture's scope. The escape tests compare exact strings, so a
 * change of format shows up here.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
        // The text was captured, but as an error; level and fragment must match on the same line.
        EXPECT_FALSE(capture.contains(LogLevel::Info, "three"));
    }
    // The first capture is gone by now; this one starts empty and holds just the line logged after
    // it began.
    LogCapture later;
    Log::info("after");
    EXPECT_EQ(later.lines().size(), 1u);
}

TEST(Log, NestedCapturesRestoreConsoleState)
{
    // Asserted first, since the final check means something only if the console starts enabled.
    ASSERT_TRUE(Log::consoleEnabled());
    {
        LogCapture outer;
        {
            LogCapture inner;
            EXPECT_FALSE(Log::consoleEnabled());
        }
        // The inner capture puts back the off state it found, not the original on state.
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
        // With the console off, the capture's sink alone makes this true.
        EXPECT_TRUE(Log::wants(LogLevel::Info));
    }
    EXPECT_FALSE(Log::wants(LogLevel::Error));
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(Log::wants(LogLevel::Warning));
    Log::setConsoleEnabled(console);
}

TEST(Log, ConsoleLevelLeavesLowerLinesOffTheConsoleButNotOffSinks)
{
    const bool console = Log::consoleEnabled();
    const LogLevel level = Log::consoleLevel();
    Log::setConsoleEnabled(true);
    Log::setConsoleLevel(LogLevel::Warning);
    EXPECT_FALSE(Log::wants(LogLevel::Info));
    EXPECT_TRUE(Log::wants(LogLevel::Warning));
    std::vector<std::string> seen;
    const int sink = Log::addSink([&seen](LogLevel, std::string_view m) { seen.emplace_back(m); });
    // Sinks here do not print, so the captured stderr shows what passed the console level while
    // seen shows what the sink got.
    testing::internal::CaptureStderr();
    Log::info("quiet line");
    Log::error("loud line");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The sink refers to the local vector, so it must be removed before the test returns.
    Log::removeSink(sink);
    Log::setConsoleLevel(level);
    Log::setConsoleEnabled(console);
    EXPECT_EQ(printed, "[error] loud line\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"quiet line", "loud line"}));
}

TEST(Log, EscapeKeepsPrintableTextAndEscapesTheRest)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // In the "bad" case FF can start no sequence and the final C3 lacks its second byte, so each
    // is escaped on its own.
    const Case cases[] = {
        {"TestMap", "TestMap"},
        {"Sn\xC3\xB6_\xE2\x82\xAC", "Sn\xC3\xB6_\xE2\x82\xAC"}, // letters outside ASCII stay
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"\x1B[2Jgone", "\\x1B[2Jgone"},
        {"back\\slash", "back\\\\slash"},
        {"del\x7F", "del\\x7F"},
        {"c1\xC2\x85", "c1\\xC2\\x85"},
        {"bad\xFF\xC3", "bad\\xFF\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate is no character
        {"\xC0\xAF", "\\xC0\\xAF"},          // nor is an overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::escape(c.in), c.out) << c.in;
    }
}

TEST(Log, EscapeCutsLongTextAtACharacterAndShowsTheLength)
{
    const std::string level(100000, 'L');
    const std::string shown = Log::escape(level);
    EXPECT_EQ(shown, std::string(Log::ESCAPE_MAX_BYTES, 'L') + "... (100000 bytes)");
    // A two-byte letter that would straddle the cut is left out whole.
    EXPECT_EQ(Log::escape("ab\xC3\xB6", 3), "ab... (4 bytes)");
    // Text of exactly maxBytes is not cut and gets no length suffix.
    EXPECT_EQ(Log::escape("abc", 3), "abc");
    EXPECT_EQ(Log::escape("", 0), "");
}
