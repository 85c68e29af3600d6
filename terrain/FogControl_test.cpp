/*
 * Checks the fog from inputs to rendered values: targets from weather, preference and map, the
 * gradual move after a change, darkening by hour, and the hour helpers. The fixture supplies a
 * main camera, and setWeather makes a new definition the active weather. Tests pass true or a very
 * long step to see end values at once, and a short step to see the blending itself.
 */
#include "terrain/FogControl.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"
#include "terrain/WeatherDef.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::RenderSettings;

namespace {

constexpr float TOLERANCE = 1e-4f;

class FogControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        GameObject* cam = GameObject::create("Camera");
        // The tag makes this the camera that Camera::main() finds; without one the fog code does
        // nothing.
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        camera = cam->addComponent<engine::Camera>();
    }
    void TearDown() override { resetAll(); }
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
    }
    static void setWeather(float start, float end, std::optional<Color> sky = std::nullopt)
    {
        auto* wd = GameObject::create("Weather")->addComponent<WeatherDef>();
        wd->fogStart = start;
        wd->fogEnd = end;
        wd->bHasSkyColor = sky.has_value();
        wd->skyColor = sky.value_or(Color::white());
        WeatherDef::setupWeather(wd);
    }
    engine::Camera* camera = nullptr;
};

TEST_F(FogControlTest, TargetsFromWeatherPreferenceAndMap)
{
    WaterManager* water = GameObject::create("Water")->addComponent<WaterManager>();
    FogControl::updateCameraDrawDistanceValue(true);
    // An end of 500 m shows that the cleared preference reads as 0.5, which gives a factor of 1.
    EXPECT_EQ(RenderSettings::fogEndDistance, 500.0f);
    EXPECT_EQ(camera->farClipPlane, 500.0f);
    EXPECT_EQ(water->transform().localScale().x, 2000.0f);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::fogMode, engine::FogMode::Linear);

    // Distances are multiplied by drawDist + 0.5 and by the map multiplier: 10 and 200 at 1.5 give
    // 15 and 300; 20 and 400 at 1.0 * 0.5 give 10 and 200.
    const struct {
        float drawDist;
        float start, end;
        float mapMult;
        float expectStart, expectEnd;
    } cases[] = {
        {0.0f, 0.0f, 3.0f, 1.0f, 0.0f, 2.0f}, // 1.5 m raised to the minimum
        {1.0f, 10.0f, 200.0f, 1.0f, 15.0f, 300.0f},
        {0.5f, 20.0f, 400.0f, 0.5f, 10.0f, 200.0f},
    };
    for (const auto& c : cases) {
        Settings::Set_DrawDist(c.drawDist);
        setWeather(c.start, c.end);
        GameObject* map = GameObject::create("Map");
        map->addComponent<MapDrawDistAdjust>()->perMapDrawDistMult = c.mapMult;
        FogControl::updateCameraDrawDistanceValue(true);
        EXPECT_NEAR(RenderSettings::fogStartDistance, c.expectStart, TOLERANCE);
        EXPECT_NEAR(RenderSettings::fogEndDistance, c.expectEnd, TOLERANCE);
        // Removed within the round, so that only one map multiplier exists at a time.
        engine::Object::destroyImmediate(map);
    }
}

TEST_F(FogControlTest, UnderWaterClosesInAndWeatherChangeBlendsAtFiftyMetresPerSecond)
{
    auto* sky = GameObject::create("Sky")->addComponent<TimeOfDayManager>();
    setWeather(5.0f, 400.0f);
    WaterManager::bUnderWater = true;
    FogControl::updateCameraDrawDistanceValue(true);
    EXPECT_EQ(RenderSettings::fogEndDistance, 35.0f);
    EXPECT_EQ(RenderSettings::fogStartDistance, 0.0f);
    EXPECT_EQ(sky->fogType, engine::SkyFogType::Off);

    WaterManager::bUnderWater = false;
    FogControl::updateCameraDrawDistanceValue(false);
    // Without the jump only the targets change; the rendered fog still ends at 35 m.
    EXPECT_EQ(RenderSettings::fogEndDistance, 35.0f);
    FogControl::updateFogLerp(1.0f);
    // One second allows 50 m: the end goes from 35 to 85 m, while the start, only 5 m from its
    // target, lands on it.
    EXPECT_NEAR(RenderSettings::fogEndDistance, 85.0f, TOLERANCE);
    EXPECT_NEAR(camera->farClipPlane, 85.0f, TOLERANCE);
    EXPECT_NEAR(RenderSettings::fogStartDistance, 5.0f, TOLERANCE);
}

TEST_F(FogControlTest, FogDarkensAroundMidnight)
{
    auto* sky = GameObject::create("Sky")->addComponent<TimeOfDayManager>();
    const Color blue{0.2f, 0.4f, 0.8f, 1.0f};
    setWeather(0.0f, 500.0f, blue);
    // Hours count from midnight both ways: 21 is 3 hours off and still black, while 4.5 and 19.5
    // lie midway between the limits of 3 and 6.
    const struct {
        float hour;
        float k;
    } cases[] = {{2.0f, 0.0f}, {4.5f, 0.5f}, {6.0f, 1.0f}, {12.0f, 1.0f}, {18.0f, 1.0f}, {21.0f, 0.0f}, {19.5f, 0.5f}};
    for (const auto& c : cases) {
        sky->timeline = c.hour;
        // The long step brings curFog all the way to blue, so only the darkening by hour is left
        // to see.
        FogControl::updateFogLerp(FogControl::JUMP_DELTA);
        const Color expected = Color::lerp(Color(0.0f, 0.0f, 0.0f, 1.0f), blue, c.k);
        EXPECT_NEAR(RenderSettings::fogColor.r, expected.r, TOLERANCE) << c.hour;
        EXPECT_NEAR(RenderSettings::fogColor.b, expected.b, TOLERANCE) << c.hour;
    }
}

TEST_F(FogControlTest, HourHelpers)
{
    // The pair 0 to 12 tests the boundary, where the sign stays positive.
    const struct {
        float current, target, delta;
    } deltas[] = {
        {23.0f, 1.0f, 2.0f}, {1.0f, 23.0f, -2.0f}, {0.0f, 12.0f, 12.0f}, {18.5f, 0.0f, 5.5f}, {5.0f, 0.0f, -5.0f}};
    for (const auto& d : deltas) {
        EXPECT_NEAR(FogControl::DeltaTime(d.current, d.target), d.delta, TOLERANCE) << d.current << "->" << d.target;
    }
    EXPECT_EQ(FogControl::getLerpValFromTo(5.0f, 5.5f, 6.0f), 0.0f);
    EXPECT_EQ(FogControl::getLerpValFromTo(5.75f, 5.5f, 6.0f), 0.5f);
    EXPECT_EQ(FogControl::getLerpValFromTo(6.5f, 5.5f, 6.0f), 1.0f);
}

TEST_F(FogControlTest, NothingWithoutMainCamera)
{
    engine::Object::destroyImmediate(&camera->gameObject());
    setWeather(0.0f, 100.0f);
    FogControl::updateCameraDrawDistanceValue(true);
    // The weather's 100 m must not reach the target, which keeps its reset value of 500 m.
    EXPECT_EQ(FogControl::targetFogEnd, FogControl::DEFAULT_FOG_END);
}

} // namespace
