/*
 * Checks Settings against the engine's preference store: the defaults on an empty store, the keys
 * and values after a save and load, and when the two caches change. The fixture gives each test an
 * emptied store, a scratch folder as the persistent data path and a reset engine, so no test
 * depends on options left by another.
 */
#include "common/Settings.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Preferences;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::setPersistentDataPath(scratch.path());
        Preferences::deleteAll();
        engine::Engine::reset();
    }
    void TearDown() override
    {
        Preferences::deleteAll();
        // TearDown runs before the fixture's members are destroyed, so the path lets go of the
        // scratch folder while that object still exists.
        engine::Paths::setPersistentDataPath({});
    }
    engine::ScratchFolder scratch;
};

} // namespace

TEST_F(SettingsTest, FirstRunGivesTheDefaults)
{
    EXPECT_EQ(Settings::Get_DayNightCycleMode(), 0);
    // Written as literals, not as the DEFAULT_ constants, so a changed default fails here.
    EXPECT_EQ(Settings::Get_WeatherMode(), 1);
    EXPECT_EQ(Settings::Get_Quality(), 0);
    EXPECT_EQ(Settings::getGrass(), 0);
    EXPECT_EQ(Settings::Get_CloudsQuality(), 0);
    EXPECT_EQ(Settings::Get_ControlMode_Walk(), ControlMode::Screen);
    EXPECT_EQ(Settings::Get_ControlMode_Look(), ControlMode::Screen);
    EXPECT_EQ(Settings::Get_WaterQuality(), WaterQuality::Low);
    EXPECT_EQ(Settings::Get_DrawDist(), 0.5f);
    EXPECT_EQ(Settings::Get_Sens_Look(), 1.0f);
    EXPECT_EQ(Settings::Get_Sens_Walk(), 1.0f);
    EXPECT_EQ(Settings::Get_GUIScale(), 1.0f);
    EXPECT_EQ(Settings::Get_SunShaftsQuality(), SunShaftsQuality::None);
    EXPECT_EQ(Settings::Get_UnderwaterQuality(), UnderwaterQuality::None);
}

TEST_F(SettingsTest, ValuesPersistUnderTheirKeysAcrossARestart)
{
    // Each value differs from its option's default, so a key that was lost or not written cannot
    // pass unnoticed.
    Settings::Set_DayNightCycle(1);
    Settings::Set_Weather(0);
    Settings::Set_Quality(3);
    Settings::setGrass(2);
    Settings::Set_CloudsQuality(1);
    Settings::Set_ControlMode_Walk(ControlMode::Joystick);
    Settings::Set_ControlMode_Look(ControlMode::Arrows);
    Settings::Set_WaterQuality(WaterQuality::Best);
    Settings::Set_DrawDist(0.25f);
    Settings::Set_Sens_Look(1.5f);
    Settings::Set_Sens_Walk(0.75f);
    Settings::Set_GUIScale(1.25f);
    Settings::Set_SunShaftsQuality(SunShaftsQuality::Normal);
    Settings::Set_UnderwaterQuality(UnderwaterQuality::Best);
    ASSERT_TRUE(Preferences::save());
    // Emptying the store between save and load means the values checked below come from load, not
    // from the setters.
    Preferences::deleteAll();
    ASSERT_TRUE(Preferences::load());

    // The key texts are spelled out instead of taken from the KEY_ constants: a changed key would
    // leave options already stored unread, and fails here.
    const struct {
        const char* key;
        int value;
    } ints[] = {
        {"dayNightCycle", 1},    {"weatherMode", 0},       {"Quality", 3},         {"grass", 2},
        {"clouds", 1},           {"ControlModeWalk", 1},   {"ControlModeLook", 2}, {"WaterQuality", 2},
        {"SunShaftsQuality", 1}, {"UnderwaterQuality", 3},
    };
    for (const auto& c : ints) {
        // The fallback -1 is none of the expected values, so a missing key fails even for
        // weatherMode, where 0 is expected.
        EXPECT_EQ(Preferences::getInt(c.key, -1), c.value) << c.key;
    }
    EXPECT_EQ(Preferences::getFloat("DrawDist"), 0.25f);
    EXPECT_EQ(Preferences::getFloat("Sens_Look"), 1.5f);
    EXPECT_EQ(Preferences::getFloat("Sens_Walk"), 0.75f);
    EXPECT_EQ(Preferences::getFloat("GUIScale"), 1.25f);
    EXPECT_EQ(Settings::Get_ControlMode_Look(), ControlMode::Arrows);
    EXPECT_EQ(Settings::Get_UnderwaterQuality(), UnderwaterQuality::Best);
}

TEST_F(SettingsTest, CachesFollowTheirKeysOnly)
{
    Preferences::setInt("dayNightCycle", 1);
    Preferences::setInt("weatherMode", 0);
    EXPECT_EQ(Settings::cached_dayNightCycle, 0); // nothing read yet
    Settings::cacheValues();
    EXPECT_EQ(Settings::cached_dayNightCycle, 1);
    EXPECT_EQ(Settings::cached_weatherMode, 0);

    // Both calls change the cached value, 1 to 0 and 0 to 2, so a setter that skipped its cache
    // would fail.
    Settings::Set_DayNightCycle(0);
    Settings::Set_Weather(2);
    EXPECT_EQ(Settings::cached_dayNightCycle, 0);
    EXPECT_EQ(Settings::cached_weatherMode, 2);
    Preferences::setInt("weatherMode", 1); // written behind the cache's back
    EXPECT_EQ(Settings::cached_weatherMode, 2);
}
