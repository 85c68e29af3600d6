/*
 * Pins down the edge behaviour of the scalar helpers: rounding ties, saturation, wrapping,
 * tolerances and bad indices. Most tests compare single calls with worked values, using EXPECT_EQ
 * where the result must be exact and EXPECT_FLOAT_EQ where rounding is allowed. The smoothDamp
 * tests instead run a simulation, feeding each value and velocity into the next frame, and check a
 * rule on each step. The last test captures the log to see the error message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Mathf, RoundsHalfToEven)
{
    struct Case {
        float in;
        float out;
    };
    // 0.49999997 is the largest float below 0.5; adding 0.5 and taking the floor would give 1,
    // because the sum itself rounds up to 1.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},        {2.5f, 2.0f}, {-0.5f, -0.0f}, {-1.5f, -2.0f},
                          {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {3.7f, 4.0f}, {-3.7f, -4.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::round(c.in), c.out) << c.in;
        // -0.0 equals 0.0, so the sign of zero needs its own check.
        EXPECT_EQ(std::signbit(Mathf::round(c.in)), std::signbit(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::roundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::roundToInt(3.5f), 4);
}

TEST(Mathf, IntConversionsAreTotal)
{
    EXPECT_EQ(Mathf::floorToInt(-0.5f), -1);
    // The ceiling is -0.0, which becomes plain 0 as an int.
    EXPECT_EQ(Mathf::ceilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::roundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::floorToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::ceilToInt(-Mathf::Infinity), std::numeric_limits<int>::min());
}

TEST(Mathf, RepeatAndPingPong)
{
    struct Case {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // At t = 3 with length 3 the two differ: repeat has started again at 0 while pingPong is at
    // its peak of 3. The zero and negative lengths must give 0 from both.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
        {-0.0f, 3.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f, 0.0f},  {5.0f, -2.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
        EXPECT_FLOAT_EQ(Mathf::pingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
    }
    // A tiny negative would round up to the length itself; repeat stays below it.
    EXPECT_LT(Mathf::repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(Mathf, AnglesWrapTheShortWay)
{
    struct Case {
        float current;
        float target;
        float delta;
    };
    // 180 and -180 are the same half turn, and both must come out as +180, the closed end of the
    // range.
    const Case cases[] = {{0.0f, 190.0f, -170.0f}, {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
                          {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {720.0f, 0.0f, 0.0f},
                          {-30.0f, 30.0f, 60.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::deltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The remaining 20 degrees fit in the step, so the result is the target as passed, 10, and not
    // the equivalent 370.
    EXPECT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The result keeps counting from 350: 350 + 20 * 0.5 = 360, and t = 2 is clamped to 1, giving
    // 370.
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
}

TEST(Mathf, InterpolationHelpers)
{
    EXPECT_FLOAT_EQ(Mathf::lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::inverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::inverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    EXPECT_EQ(Mathf::moveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::moveTowards(1.0f, -2.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The eased t is 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-3.0f), -1.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude)
{
    EXPECT_TRUE(Mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::approximately(1.0f, 1.00001f));
    // At 1e6 the tolerance is about 1, so a gap of 0.5 passes, while near 1 it is about 1e-6 and a
    // gap of 1e-5 fails.
    EXPECT_TRUE(Mathf::approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::approximately(0.0f, 0.0f));
    // The relative tolerance here is only 1e-36, far below the gap of 1e-30.
    EXPECT_FALSE(Mathf::approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot)
{
    constexpr float dt = 1.0f / 60.0f;
    // Rising and falling targets exercise both directions of the overshoot test; comparing
    // magnitudes lets the same assertions serve both, as the motion starts at 0.
    for (const float target : {10.0f, -10.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        // 300 frames are 5 seconds, many times the 0.3 second smoothing time, so the value must
        // have settled.
        for (int frame = 0; frame < 300; ++frame) {
            const float next = Mathf::smoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, dt);
            ASSERT_GE(std::fabs(next), std::fabs(value)) << "moved back at frame " << frame;
            ASSERT_LE(std::fabs(next), std::fabs(target)) << "overshot at frame " << frame;
            value = next;
        }
        EXPECT_NEAR(value, target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampHonoursSpeedCapAndZeroStep)
{
    constexpr float dt = 0.1f;
    constexpr float maxSpeed = 2.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        const float next = Mathf::smoothDamp(value, 100.0f, velocity, 0.5f, maxSpeed, dt);
        // The cap allows 2 * 0.1 = 0.2 per step, with 0.1% slack for rounding. Twenty steps cover
        // about 4 units at most, so the target at 100 stays far away and the cap applies
        // throughout.
        EXPECT_LE(next - value, maxSpeed * dt * 1.001f);
        value = next;
    }
    float unchangedVelocity = 3.0f;
    EXPECT_EQ(Mathf::smoothDamp(1.0f, 5.0f, unchangedVelocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    // A zero step must leave the velocity alone as well as the position, so a paused frame does
    // not lose the motion.
    EXPECT_EQ(unchangedVelocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleGoesAcrossZero)
{
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::smoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // Going the long way round would drop below 350 at once. The angle climbs past 360 towards
        // 370 instead, which is why the final check uses deltaAngle.
        ASSERT_GE(angle, 350.0f);
    }
    EXPECT_NEAR(Mathf::deltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

TEST(Mathf, PowersOfTwo)
{
    EXPECT_TRUE(Mathf::isPowerOfTwo(64));
    EXPECT_FALSE(Mathf::isPowerOfTwo(0));
    EXPECT_EQ(Mathf::nextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::nextPowerOfTwo(64), 64);
    // 90 is 26 from 64 and 38 from 128; 100 is 36 from 64 and 28 from 128.
    EXPECT_EQ(Mathf::closestPowerOfTwo(90), 64);
    EXPECT_EQ(Mathf::closestPowerOfTwo(100), 128);
    EXPECT_EQ(Mathf::nextPowerOfTwo(-3), 0);
}

TEST(Mathf, BadComponentIndexLogsAndReadsZero)
{
    // Created before the bad accesses so that it is in place when they log.
    LogCapture capture;
    Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Vector3::operator[]: index 3 out of range"));
    // The write must land outside the vector, leaving all three components as they were.
    v[-1] = 7.0f;
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f));
}

} // namespace
} // namespace engine
