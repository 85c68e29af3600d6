/*
 * Steps a real engine with fixed frames and compares the sky's hour, directions, fog and light
 * with values worked out by hand. The fixture makes one sky with a short day, so a few frames move
 * the hour measurably. Tests that need a fixed hour turn playTime off or call the const methods
 * without stepping. The fog hook and the ambient light are static state, so they are put back
 * after use.
 */
#include "engine/services/TimeOfDay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::SkyFogType;
using engine::TimeOfDay;

namespace {

// An exact binary fraction, so eight frames add up to one second without rounding.
constexpr float DT = 0.125f;
constexpr float DAY = 240.0f; // 10 s per game hour
// 0.125 / 240 * 24 = 0.0125 h, well above HOUR_TOLERANCE, so a missed or doubled advance shows.
constexpr float HOURS_PER_FRAME = DT / DAY * 24.0f;
constexpr float HOUR_TOLERANCE = 1e-4f; // float sums over a few frames [Units: h]
constexpr float DIRECTION_TOLERANCE = 1e-5f;

// Overwrites the hour at the start of Update, before the wrap and the advance.
class PinnedAtTwoPm : public TimeOfDay {
protected:
    void beforeHourUpdate() override { timeline = 14.0f; }
};

class TimeOfDayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        // With an empty hook the default fog type still computes its colour but has nothing to
        // write to.
        TimeOfDay::setFogHook({});
        sky = GameObject::create("Sky")->addComponent<TimeOfDay>();
        sky->dayInSeconds = DAY;
    }
    void TearDown() override
    {
        TimeOfDay::setFogHook({});
        Engine::reset();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::step(DT);
        }
    }
    TimeOfDay* sky = nullptr;
};

TEST_F(TimeOfDayTest, HourAdvancesWithDayLengthScaledTimeAndPause)
{
    sky->timeline = 8.0f;
    frames(8); // one second
    // One second at 10 s per game hour is 0.1 h.
    EXPECT_NEAR(sky->timeline, 8.1f, HOUR_TOLERANCE);

    engine::Time::setTimeScale(0.5f);
    frames(8);
    // Half speed turns the same eight frames into 0.05 h.
    EXPECT_NEAR(sky->timeline, 8.15f, HOUR_TOLERANCE);
    engine::Time::setTimeScale(1.0f);

    sky->playTime = false;
    frames(8);
    EXPECT_NEAR(sky->timeline, 8.15f, HOUR_TOLERANCE);
}

TEST_F(TimeOfDayTest, OutOfRangeHoursWrapBeforeTheAdvance)
{
    struct Case {
        float loaded;
        float afterOneFrame;
    };
    // 25 wraps to 0 and -1 to 24 before the frame's 0.0125 h is added; exactly 24 is not above the
    // limit, so it goes on to 24.0125.
    const Case cases[] = {{25.0f, HOURS_PER_FRAME}, {-1.0f, 24.0f + HOURS_PER_FRAME}, {24.0f, 24.0f + HOURS_PER_FRAME}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        sky->timeline = c.loaded;
        frames(1);
        EXPECT_NEAR(sky->timeline, c.afterOneFrame, HOUR_TOLERANCE);
    }
    frames(1); // 24.0125 is past the day's end: back to the morning
    EXPECT_NEAR(sky->timeline, HOURS_PER_FRAME, HOUR_TOLERANCE);
}

TEST_F(TimeOfDayTest, BadDayLengthHoldsTheHourWithOneWarning)
{
    engine::LogCapture capture;
    sky->timeline = 9.0f;
    sky->dayInSeconds = 0.0f;
    frames(3);
    EXPECT_EQ(sky->timeline, 9.0f);
    // Three frames meet the bad length, but the component's flag lets one warning through.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1);
}

TEST_F(TimeOfDayTest, ASubclassCanPinTheHour)
{
    auto* pinned = GameObject::create("Pinned")->addComponent<PinnedAtTwoPm>();
    pinned->dayInSeconds = DAY;
    // One hour on each side of 14, to show that the loaded value has no influence.
    for (float loaded : {3.0f, 23.5f}) {
        pinned->timeline = loaded;
        frames(1);
        // The hour still advances after the pin, so it reads one frame past 14.
        EXPECT_NEAR(pinned->timeline, 14.0f + HOURS_PER_FRAME, HOUR_TOLERANCE);
    }
}

TEST_F(TimeOfDayTest, SunAndMoonFollowTheHour)
{
    sky->sunTiltDegrees = 30.0f;
    struct Case {
        float hour;
        engine::Vector3 sun;
        float elevation;
        float daylight;
    };
    // The tilt of 30 degrees gives cos 0.866 and sin 0.5, so the noon sun stands at 90 - 30 = 60
    // degrees and midnight mirrors it. At 6 and 18 the sun is on the horizon, halfway through the
    // twilight blend, hence 0.5.
    const Case cases[] = {
        {6.0f, {1.0f, 0.0f, 0.0f}, 0.0f, 0.5f},
        {12.0f, {0.0f, 0.8660254f, -0.5f}, 60.0f, 1.0f},
        {18.0f, {-1.0f, 0.0f, 0.0f}, 0.0f, 0.5f},
        {0.0f, {0.0f, -0.8660254f, 0.5f}, -60.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        // No frame is stepped, so the hour is exactly the one set here.
        sky->timeline = c.hour;
        const engine::Vector3 sun = sky->sunDirection();
        EXPECT_NEAR(sun.x, c.sun.x, DIRECTION_TOLERANCE);
        EXPECT_NEAR(sun.y, c.sun.y, DIRECTION_TOLERANCE);
        EXPECT_NEAR(sun.z, c.sun.z, DIRECTION_TOLERANCE);
        EXPECT_NEAR(sky->moonDirection().y, -c.sun.y, DIRECTION_TOLERANCE);
        EXPECT_NEAR(sky->sunElevationDegrees(), c.elevation, 1e-3f);
        EXPECT_NEAR(sky->daylight(), c.daylight, 1e-4f);
    }
}

TEST_F(TimeOfDayTest, FogTypeDecidesWhoSetsTheFog)
{
    std::vector<engine::Color> written;
    const engine::Color platformFog(0.3f, 0.3f, 0.3f, 1.0f);
    // The lambdas refer to locals of this test, so the hook must not be called after it ends;
    // TearDown replaces it with an empty one.
    TimeOfDay::setFogHook({[&] { return platformFog; }, [&](const engine::Color& c) { written.push_back(c); }});
    sky->timeline = 12.0f;
    sky->playTime = false;

    frames(1);
    ASSERT_EQ(written.size(), 1u);
    // At noon daylight is 1, so the blend gives the day colour unmixed.
    EXPECT_EQ(written[0], sky->dayFogColor);

    sky->fogType = SkyFogType::Off;
    // Midnight would turn the fog to its night colour if it were evaluated, so an unchanged colour
    // proves that Off skips it.
    sky->timeline = 0.0f;
    frames(2);
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(sky->fogColor(), sky->dayFogColor); // left as it was

    sky->fogType = SkyFogType::EvaluateOnly;
    frames(1);
    // Evaluated from the hour, but not passed to the write function.
    EXPECT_EQ(sky->fogColor(), sky->nightFogColor);
    sky->useRenderSettingsFog = true;
    frames(1);
    EXPECT_EQ(sky->fogColor(), platformFog);
    // Still the single write from the first frame: neither Off nor EvaluateOnly adds one.
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(TimeOfDayTest, ActiveIsTheLatestEnabledAndClearsOnDestroy)
{
    EXPECT_EQ(TimeOfDay::active(), sky);
    auto* second = GameObject::create("Sky2")->addComponent<TimeOfDay>();
    EXPECT_EQ(TimeOfDay::active(), second);
    engine::Object::destroyImmediate(&second->gameObject());
    // The first sky still exists, yet active() does not go back to it.
    EXPECT_EQ(TimeOfDay::active(), nullptr);
}

} // namespace

TEST_F(TimeOfDayTest, SunLightFollowsTheHour)
{
    auto* light = GameObject::create("Sun")->addComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    sky->sun = engine::Ref<engine::Light>(light);
    sky->sunIntensity = 1.5f;
    sky->playTime = false;
    struct Case {
        float hour;
        float intensity;
        bool bOn;
        engine::Color ambient;
    };
    // At 6 daylight is 0.5, so the intensity is 1.5 * 0.5 = 0.75. At 20 the sun is about 26
    // degrees below the horizon, past the 6 degrees of twilight, so the light is off.
    const Case cases[] = {
        {12.0f, 1.5f, true, sky->dayAmbientColor},
        {0.0f, 0.0f, false, sky->nightAmbientColor},
        {6.0f, 0.75f, true, engine::Color::lerp(sky->nightAmbientColor, sky->dayAmbientColor, 0.5f)},
        {20.0f, 0.0f, false, sky->nightAmbientColor},
    };
    for (const Case& c : cases) {
        sky->timeline = c.hour;
        // One frame runs updateSun; with playTime off the hour stays as set.
        frames(1);
        EXPECT_NEAR(light->intensity, c.intensity, DIRECTION_TOLERANCE) << c.hour;
        EXPECT_EQ(light->isEnabled(), c.bOn) << c.hour;
        EXPECT_NEAR(engine::RenderSettings::ambientLight.r, c.ambient.r, DIRECTION_TOLERANCE) << c.hour;
        // The light shines from the sun: its forward is the sun's direction turned round.
        const engine::Vector3 forward = light->transform().forward();
        const engine::Vector3 toSun = sky->sunDirection();
        EXPECT_NEAR(forward.x, -toSun.x, DIRECTION_TOLERANCE) << c.hour;
        EXPECT_NEAR(forward.y, -toSun.y, DIRECTION_TOLERANCE) << c.hour;
        EXPECT_NEAR(forward.z, -toSun.z, DIRECTION_TOLERANCE) << c.hour;
    }
    // The sky wrote to the static ambient colour, which would otherwise outlast this test's
    // objects.
    engine::RenderSettings::reset();
}
