/*
 * Runs the preferences store against a scratch folder, covering round trips, defaults and damaged
 * files. The store is process-wide, so the fixture redirects and reloads it before a test and
 * empties it afterwards. Calling load after save stands in for a restart, and broken files are
 * written directly to reach the failure paths.
 */
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <bit>
#include <cmath>
#include <limits>

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::Paths;
using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to be set before load, which reads from whatever path is current at that
        // moment.
        Paths::setPersistentDataPath(scratch.path());
        Preferences::load();
    }
    void TearDown() override
    {
        // Clears memory only, and does so before the path goes back to the default, so no test key
        // is left to be saved there.
        Preferences::deleteAll();
        Paths::setPersistentDataPath({});
    }
    engine::ScratchFolder scratch;
};

} // namespace

TEST_F(PreferencesTest, SavedKeysSurviveRestartExactly)
{
    // Two- and three-byte UTF-8 characters, quotes and a newline, so both the text encoding and
    // the JSON escaping are exercised.
    const std::string text = "\xC3\x84pfel \xE2\x80\x93 \xE9\x9B\xAA \"quoted\"\n";
    Preferences::setInt("ControlModeWalk", -7);
    Preferences::setFloat("Sens_Look", 0.1f);
    // The keys "nan" and "inf" are plain names; the second one holds minus infinity.
    Preferences::setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::setFloat("inf", -std::numeric_limits<float>::infinity());
    Preferences::setString("name", text);
    ASSERT_TRUE(Preferences::save());
    // Set after the save, so it must vanish: load replaces the map and doesn't merge into it.
    Preferences::setInt("unsaved", 1);

    ASSERT_TRUE(Preferences::load());
    EXPECT_EQ(Preferences::getInt("ControlModeWalk"), -7);
    // Compared as bits, since the value has to come back exactly and not just nearly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Preferences::getFloat("Sens_Look")), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_TRUE(std::isnan(Preferences::getFloat("nan")));
    EXPECT_EQ(Preferences::getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::getString("name"), text);
    EXPECT_FALSE(Preferences::hasKey("unsaved"));
}

TEST_F(PreferencesTest, WrongTypeOrMissingKeyGivesTheDefault)
{
    Preferences::setInt("i", 3);
    Preferences::setFloat("f", 2.5f);
    Preferences::setString("s", "text");
    // Values aren't converted between types: 2.5f isn't cut to 2, the caller's default comes back.
    EXPECT_EQ(Preferences::getInt("f", 9), 9);
    EXPECT_EQ(Preferences::getInt("s", 9), 9);
    EXPECT_EQ(Preferences::getFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::getString("i", "dflt"), "dflt");
    EXPECT_EQ(Preferences::getInt("missing"), 0);
    EXPECT_TRUE(Preferences::hasKey("f"));

    // A set replaces the type with the value, so the int 3 is gone and getInt falls back to -1.
    Preferences::setString("i", "now text");
    EXPECT_EQ(Preferences::getInt("i", -1), -1);
    Preferences::deleteKey("i");
    EXPECT_FALSE(Preferences::hasKey("i"));
    Preferences::deleteAll();
    EXPECT_FALSE(Preferences::hasKey("f"));
}

TEST_F(PreferencesTest, CorruptFileStartsEmptyAndSurvivesUntilNextSave)
{
    // Cut off inside an entry, so the parser rejects the whole text and "grass" isn't taken
    // either.
    const std::string corrupt = "{\"format\": 1, \"keys\": {\"grass\": {\"int\": 1";
    ASSERT_TRUE(Files::writeTextAtomically(Preferences::filePath(), corrupt));

    LogCapture capture;
    EXPECT_FALSE(Preferences::load());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Preferences::load: corrupt"));
    EXPECT_FALSE(Preferences::hasKey("grass"));
    EXPECT_EQ(Files::readText(Preferences::filePath(), engine::FileLimits::LIST_BYTES), corrupt);
    EXPECT_EQ(Files::readText(scratch / "prefs.json.bad", engine::FileLimits::LIST_BYTES), corrupt);

    Preferences::setInt("grass", 0);
    ASSERT_TRUE(Preferences::save());
    EXPECT_TRUE(Preferences::load());
    EXPECT_TRUE(Preferences::hasKey("grass"));
    // A good save and load leave the earlier bad copy as it was.
    EXPECT_EQ(Files::readText(scratch / "prefs.json.bad", engine::FileLimits::LIST_BYTES), corrupt);
}

TEST_F(PreferencesTest, AFileTooBigToReadIsMovedAsideWholeNotSavedOver)
{
    // The string value alone fills the limit, so the JSON around it pushes the file over. The text
    // is otherwise well formed, which leaves its size as the only reason to refuse it.
    const std::string big = "{\"format\": 1, \"keys\": {\"grass\": {\"string\": \"" +
                            std::string(engine::FileLimits::LIST_BYTES, 'g') + "\"}}}";
    ASSERT_TRUE(Files::writeTextAtomically(Preferences::filePath(), big));
    LogCapture capture;
    EXPECT_FALSE(Preferences::load());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "; starting empty, the file moved to "));
    EXPECT_FALSE(Files::exists(Preferences::filePath()));
    Preferences::setInt("grass", 0);
    ASSERT_TRUE(Preferences::save());
    // An equal size shows that the file was moved whole and not cut at the limit.
    EXPECT_EQ(std::filesystem::file_size(scratch / "prefs.json.bad"), big.size());
    EXPECT_TRUE(Preferences::load());
    EXPECT_EQ(Preferences::getInt("grass", 5), 0);
}

TEST_F(PreferencesTest, MalformedEntriesAreSkippedOthersKept)
{
    // "big" is too large for an int and "odd" isn't an object, which makes the two warnings
    // counted below. "huge" fits a double but not a float, so it is kept as infinity without a
    // warning.
    ASSERT_TRUE(Files::writeTextAtomically(
        Preferences::filePath(),
        R"({"format": 1, "keys": {"ok": {"int": 4}, "big": {"int": 4294967296}, "odd": [1], "huge": {"float": 1e300}}})"));
    LogCapture capture;
    EXPECT_TRUE(Preferences::load());
    EXPECT_EQ(Preferences::getInt("ok"), 4);
    EXPECT_FALSE(Preferences::hasKey("big"));
    EXPECT_FALSE(Preferences::hasKey("odd"));
    EXPECT_EQ(Preferences::getFloat("huge"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(capture.count(LogLevel::Warning), 2);
}
