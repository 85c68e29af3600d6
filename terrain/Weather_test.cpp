/*
 * Tests the weather registry, the random and fixed controllers, and the developer tools by
 * stepping the engine frame by frame. Each test builds its weathers and controllers as game
 * objects, steps so that their Start and Update run, and then reads the result through
 * ActiveWeather, FogControl or the controller's fields. The fixture supplies a main camera at a
 * known position and resets the engine and the preferences around each test.
 */
#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "terrain/ActiveWeather.h"
#include "terrain/FogControl.h"
#include "terrain/TestRainController.h"
#include "terrain/WeatherControllerSmart.h"
#include "terrain/WeatherDef.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::Engine;
using engine::GameObject;

namespace {

// One frame in seconds: 10 frames make 0.2 s, enough to pass the 0.15 s after which an effect
// object is hidden.
constexpr float DT = 0.02f;

class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry, the Singleton references and the preferences are static or stored, so they
        // would carry over from one test to the next without the reset.
        resetAll();
        GameObject* cam = GameObject::create("Camera");
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        cam->addComponent<engine::Camera>();
        // Three different coordinates, so that a mixed-up axis shows when effect and rain
        // positions are compared with them.
        cam->transform().setPosition(engine::Vector3(3.0f, 4.0f, 5.0f));
    }
    void TearDown() override { resetAll(); }
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
    }

    /// A weather with an effect object; registered after its first frame.
    static WeatherDef* makeWeather(const std::string& name, float fogEnd)
    {
        GameObject* object = GameObject::create("Weather_" + name);
        GameObject* effect = GameObject::create("Effect_" + name, &object->transform());
        auto* wd = object->addComponent<WeatherDef>();
        wd->weatherName = name;
        wd->fogEnd = fogEnd;
        wd->fogStart = 0.0f;
        wd->weatherObject = &effect->transform();
        return wd;
    }
    static WeatherControllerSmart* makeController(std::vector<std::string> names)
    {
        // The list is filled before the next step, because the controller's Start already applies
        // the name at index 0.
        auto* c = GameObject::create("Controller")->addComponent<WeatherControllerSmart>();
        c->availableWeathers = std::move(names);
        return c;
    }
    static std::string activeName()
    {
        const WeatherDef* wd = ActiveWeather::activeDef();
        return wd != nullptr ? wd->weatherName : "";
    }
    /// Forces a draw and steps one frame; the name the controller ends on.
    static std::string forcedDraw()
    {
        // The timer becomes -1 and the step's Update draws. If the drawn name is not in the
        // controller's list, the previous weather is still active and its name is returned.
        WeatherControllerSmart::forceWeatherChangeSafe();
        Engine::step(DT);
        return activeName();
    }
};

TEST_F(WeatherTest, RegistryEffectObjectAndSlowStart)
{
    // Sunny is made first, and the wrap at the end of this test expects it to be the first in the
    // registry.
    WeatherDef* sunny = makeWeather("Sunny", 500.0f);
    WeatherDef* rain = makeWeather("Rain", 300.0f);
    EXPECT_TRUE(rain->weatherObject->gameObject().activeSelf()); // shown when it wakes
    Engine::step(DT);
    ASSERT_EQ(WeatherDef::availableWeathers.size(), 2u);
    EXPECT_EQ(WeatherDef::getWeatherByName("Rain"), rain);
    EXPECT_EQ(WeatherDef::getWeatherByIndex(2), nullptr);
    // Registering a weather does not make it active.
    EXPECT_EQ(WeatherDef::getActiveWeatherIndex(), -1);
    for (int i = 0; i < 10; ++i) {
        Engine::step(DT);
    }
    EXPECT_FALSE(rain->weatherObject->gameObject().activeSelf()); // hidden 0.15 s after registering

    WeatherDef::setWeather("Nowhere"); // unknown: nothing changes, no active-weather object yet
    EXPECT_EQ(ActiveWeather::Singleton.get(), nullptr);
    EXPECT_FALSE(ActiveWeather::hasSkyColor());
    EXPECT_EQ(ActiveWeather::getCloudsColor(), engine::Color::white());

    WeatherDef::setWeather("Rain");
    ASSERT_NE(ActiveWeather::Singleton.get(), nullptr);
    EXPECT_EQ(ActiveWeather::Singleton->gameObject().name(), "ActiveWeather");
    // The weather's fog end is scaled by the draw-distance preference plus a fixed offset, here
    // 300 times that sum.
    EXPECT_EQ(FogControl::targetFogEnd, 300.0f * (Settings::Get_DrawDist() + FogControl::DRAW_DIST_OFFSET));
    Engine::step(DT);
    EXPECT_EQ(rain->weatherObject->position(), engine::Vector3(3.0f, 4.0f, 5.0f)); // follows the camera
    const float left = ActiveWeather::Singleton->remainingSlowStartTime;
    EXPECT_LT(left, ActiveWeather::PARTICLES_SLOWSTART);

    // Selecting it again neither restarts the countdown nor recomputes the fog.
    FogControl::targetFogEnd = 1.0f;
    // The 1 planted above is not a value the weather would compute, so it survives only if the fog
    // is left alone.
    WeatherDef::setWeather("Rain");
    EXPECT_EQ(ActiveWeather::Singleton->remainingSlowStartTime, left);
    EXPECT_EQ(FogControl::targetFogEnd, 1.0f);

    // With 10 s and frames of 0.02 s this is 500 + 2 steps; the two extra cover the truncation of
    // the quotient and rounding in the countdown.
    const int frames = static_cast<int>(ActiveWeather::PARTICLES_SLOWSTART / DT) + 2;
    for (int i = 0; i < frames; ++i) {
        Engine::step(DT);
    }
    EXPECT_TRUE(rain->weatherObject->gameObject().activeSelf()); // rain starts 10 s later

    // Rain is at index 1 of 2, so the next index is (1 + 1) % 2 = 0.
    WeatherDef::nextWeather(); // after the last comes the first
    EXPECT_EQ(ActiveWeather::activeDef(), sunny);
    EXPECT_FALSE(rain->weatherObject->gameObject().activeSelf());
}

TEST_F(WeatherTest, RandomDrawsFollowThePreferenceAndTheNameList)
{
    makeWeather("Sunny", 500.0f);
    makeWeather("Fog", 100.0f);
    makeWeather("Rain", 300.0f);
    // "Rain" stands first and is listed twice, while "Fog" is registered as a weather but left out
    // of this list.
    WeatherControllerSmart* c = makeController({"Rain", "Sunny", "Rain"});
    Engine::step(DT);
    EXPECT_EQ(activeName(), "Rain"); // the first name at start
    // The frame that draws the hold time in Start may also count it down once in Update, hence the
    // slack of one frame at the lower end.
    EXPECT_GE(c->curTimeLeft, WeatherControllerSmart::MIN_HOLD - DT);
    EXPECT_LE(c->curTimeLeft, WeatherControllerSmart::MAX_HOLD);

    Settings::Set_Weather(0); // also asks for a new draw
    EXPECT_LT(c->curTimeLeft, 0.0f);
    // With preference 0 the draw has no random part, so each of the 20 rounds must give the same
    // name.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(forcedDraw(), "Sunny");
    }

    // Without "Fog" in the list a fog draw keeps the timer negative and the next frame draws again.
    Settings::Set_Weather(1);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) {
        WeatherControllerSmart::forceWeatherChangeSafe();
        // The limit of 100 frames keeps a broken draw from looping forever; 100 fog draws in a
        // row, at 20 % each, are practically impossible.
        for (int frame = 0; frame < 100 && c->curTimeLeft < 0.0f; ++frame) {
            Engine::step(DT); // a fog draw waits for the next frame's draw
        }
        // A draw that found its name sets at least 30 s, so a timer still negative means that no
        // name was applied.
        ASSERT_GE(c->curTimeLeft, 0.0f);
        ++seen[activeName()];
    }
    EXPECT_EQ(seen.count("Fog"), 0u);
    EXPECT_GT(seen["Sunny"], 0);
    EXPECT_GT(seen["Rain"], 0);

    std::map<std::string, int> draws;
    for (int i = 0; i < 10000; ++i) {
        ++draws[WeatherControllerSmart::drawWeatherName()];
    }
    // For 10000 draws the standard deviation is at most 50 (at 50 %), so a margin of 300 is at
    // least six deviations.
    EXPECT_NEAR(draws["Sunny"], 5000, 300);
    EXPECT_NEAR(draws["Fog"], 2000, 300);
    EXPECT_NEAR(draws["Rain"], 3000, 300);
}

TEST_F(WeatherTest, ScrollingAndEmptyLists)
{
    // No WeatherDef is registered in this test, so the names are unknown to the registry and only
    // the controller's own index is observed.
    WeatherControllerSmart* c = makeController({"Sunny", "Fog", "Rain"});
    c->scrollWeathers(-1);
    EXPECT_EQ(c->curIndex, 2);
    // From index 2 by 4 in a list of 3: 6 % 3 = 0.
    c->scrollWeathers(4);
    EXPECT_EQ(c->curIndex, 0);
    c->setWeather("Rain");
    EXPECT_EQ(c->curIndex, 2);
    c->setWeather("Snow"); // not listed: nothing
    EXPECT_EQ(c->curIndex, 2);

    WeatherControllerSmart* empty = makeController({});
    // 5 differs from the default 10 and lies outside 30..120, so a newly drawn hold time would be
    // noticed.
    empty->curTimeLeft = 5.0f;
    empty->scrollWeathers(-1);
    empty->setCurWeather();
    EXPECT_EQ(empty->curIndex, 0);
    EXPECT_EQ(empty->curTimeLeft, 5.0f);
}

} // namespace

namespace {

TEST_F(WeatherTest, FixedWeatherAndTheDeveloperTools)
{
    makeWeather("Sunny", 500.0f);
    makeWeather("SnowFast", 200.0f);
    GameObject::create("Ice")->addComponent<WeatherControllerIceIslands>();
    Engine::step(DT);
    // The second step gives the controller an Update after both weathers have registered, whatever
    // the order within the first frame.
    Engine::step(DT);
    EXPECT_EQ(activeName(), "SnowFast");

    auto* tester = GameObject::create("Tester")->addComponent<DebugAvailableWeathersTester>();
    tester->setTimeUntilNextChangeTo100000();
    // No frame is stepped before the checks below, because the fixed controller would ask for
    // SnowFast again in its next Update.
    tester->nextWeather(); // at once: the weather after SnowFast, and the countdown restarts
    EXPECT_EQ(ActiveWeather::activeDef(), WeatherDef::getWeatherByIndex(0));
    EXPECT_EQ(tester->timeUntilNextChange, DebugAvailableWeathersTester::CHANGE_INTERVAL);

    auto* rain = GameObject::create("Rain")->addComponent<TestRainController>();
    Engine::step(DT);
    // The rain sits 10 above the camera: 4 + 10 = 14.
    EXPECT_EQ(rain->transform().position(), engine::Vector3(3.0f, 14.0f, 5.0f));        // above the camera
    engine::Camera::main()->transform().setPosition(engine::Vector3(3.5f, 4.0f, 5.0f)); // less than the step
    Engine::step(DT);
    EXPECT_EQ(rain->transform().position().x, 3.0f);
    // The rain is still at x = 3, so the camera is now a full 1 away and the rain follows; the 0.5
    // before was too little.
    engine::Camera::main()->transform().setPosition(engine::Vector3(4.0f, 4.0f, 5.0f));
    Engine::step(DT);
    EXPECT_EQ(rain->transform().position().x, 4.0f);
    TestRainController::deleteRain();
    // The object is looked for only after another frame, which gives a deferred removal time to
    // happen.
    Engine::step(DT);
    EXPECT_TRUE(engine::GameObject::findObjectsOfType<TestRainController>(true).empty());
}

} // namespace
