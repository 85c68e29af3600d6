/*
 * Checks the vector types with fixed inputs whose results can be worked out by hand. Tests share
 * no fixture or state, so they can run in any order. All are registered under the Vector3 suite,
 * though several also exercise Vector2 or Vector4. EXPECT_EQ is used where the result should be
 * exact, and near() or an explicit tolerance where rounding can enter.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"

namespace engine {
namespace {

using testing_support::near;

TEST(Vector3, NormalizeDropsTinyVectors)
{
    // A length of 1e-6 lies below NORMALIZE_EPSILON (1e-5), so the exact zero vector is expected
    // rather than a unit vector along x.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_TRUE(near(Vector3(3.0f, 0.0f, 4.0f).normalized(), Vector3(0.6f, 0.0f, 0.8f)));
    Vector3 v{0.0f, -2.0f, 0.0f};
    v.normalize();
    EXPECT_EQ(v, Vector3::down());
    EXPECT_EQ(Vector2(0.0f, 1e-6f).normalized(), Vector2::zero());
}

TEST(Vector3, LeftHandedCrossAndSignedAngles)
{
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::up()), Vector3::left());
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float degrees;
    };
    // Opposite vectors have a zero cross product, so the 180 row relies on Mathf::sign giving 1
    // for 0. In the last row, lengths 5 and 0.1 must not affect the angle; forward cross up is
    // left, which opposes the right axis and makes the result -90.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
        {Vector3::forward(), Vector3(1.0f, 0.0f, 1.0f), Vector3::up(), 45.0f},
        {Vector3::forward(), Vector3::zero(), Vector3::up(), 0.0f},
        {Vector3::forward() * 5.0f, Vector3::up() * 0.1f, Vector3::right(), -90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::signedAngle(c.from, c.to, c.axis), c.degrees, 1e-3f) << c.from << " -> " << c.to;
        EXPECT_NEAR(Vector3::angle(c.from, c.to), std::fabs(c.degrees), 1e-3f);
    }
    EXPECT_NEAR(Vector2::signedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::signedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection)
{
    const Vector3 v{2.0f, 3.0f, 4.0f};
    // The normal is deliberately 7 long: 21 / 49 * 7 still yields the y component 3, which shows
    // that the length cancels.
    EXPECT_TRUE(near(Vector3::project(v, Vector3::up() * 7.0f), Vector3(0.0f, 3.0f, 0.0f)));
    EXPECT_TRUE(near(Vector3::projectOnPlane(v, Vector3::up() * 7.0f), Vector3(2.0f, 0.0f, 4.0f)));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::projectOnPlane(v, Vector3::zero()), v);
    // reflect() does not divide by the normal's length, so a unit normal is passed. Here the dot
    // product is -1, and subtracting -2 * up turns y from -1 to 1.
    EXPECT_TRUE(near(Vector3::reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()), Vector3(1.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(near(Vector2::reflect(Vector2(1.0f, -1.0f), Vector2::up()), Vector2(1.0f, 1.0f)));
}

TEST(Vector3, StepsLandExactlyOnTarget)
{
    const Vector3 target{3.0f, 0.0f, 4.0f};
    // The target is 5 away, so a step of 10 returns target itself and exact equality holds; the
    // 2.5 step below covers half the way.
    EXPECT_EQ(Vector3::moveTowards(Vector3::zero(), target, 10.0f), target);
    EXPECT_TRUE(near(Vector3::moveTowards(Vector3::zero(), target, 2.5f), Vector3(1.5f, 0.0f, 2.0f)));
    EXPECT_EQ(Vector3::lerp(Vector3::zero(), target, 3.0f), target);
    EXPECT_TRUE(near(Vector3::lerpUnclamped(Vector3::zero(), target, 2.0f), target * 2.0f));
    EXPECT_TRUE(near(Vector3::clampMagnitude(target, 1.0f), Vector3(0.6f, 0.0f, 0.8f)));
    EXPECT_EQ(Vector3::clampMagnitude(target, 6.0f), target);
    EXPECT_EQ(Vector2::moveTowards(Vector2::zero(), Vector2::one(), 5.0f), Vector2::one());
}

TEST(Vector3, TurnsAlongTheArc)
{
    // Capped turn keeps the length; a turn within reach lands on the target's direction.
    const Vector3 turned = Vector3::rotateTowards(Vector3::forward(), Vector3::right() * 3.0f, Mathf::PI / 4.0f, 0.0f);
    // The right angle is cut to 45 degrees, and a magnitude delta of 0 keeps length 1 although the
    // target is 3 long.
    EXPECT_TRUE(near(turned, Vector3(1.0f, 0.0f, 1.0f).normalized()));
    EXPECT_TRUE(
        near(Vector3::rotateTowards(Vector3::forward() * 2.0f, Vector3::right(), 3.0f, 0.5f), Vector3::right() * 1.5f));
    // Opposite directions still turn; a zero target leaves the vector alone.
    EXPECT_NEAR(
        Vector3::angle(Vector3::rotateTowards(Vector3::forward(), Vector3::back(), 0.5f, 0.0f), Vector3::forward()),
        0.5f * Mathf::Rad2Deg, 1e-3f);
    // A zero target takes the moveTowards() path, where a step of 0 adds nothing to current.
    EXPECT_EQ(Vector3::rotateTowards(Vector3::forward(), Vector3::zero(), 1.0f, 0.0f), Vector3::forward());
    // Slerp: halfway in angle and in length; t clamped.
    EXPECT_TRUE(near(Vector3::slerp(Vector3::forward(), Vector3::right() * 3.0f, 0.5f),
                     Vector3(1.0f, 0.0f, 1.0f).normalized() * 2.0f));
    EXPECT_TRUE(near(Vector3::slerp(Vector3::forward(), Vector3::up(), 2.0f), Vector3::up()));
    // A zero start has no direction to turn from, so slerp() falls back to a linear blend.
    EXPECT_TRUE(near(Vector3::slerp(Vector3::zero(), Vector3::up(), 0.25f), Vector3::up() * 0.25f));
}

TEST(Vector3, SmoothDampApproachesWithoutPassingTarget)
{
    const Vector3 target{10.0f, -5.0f, 2.0f};
    Vector3 position;
    // Carries the damping state from frame to frame, so the same variable must be passed to each
    // call.
    Vector3 velocity;
    float lastDistance = Vector3::distance(position, target);
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::smoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::distance(position, target);
        ASSERT_LE(distance, lastDistance + 1e-6f) << "frame " << frame;
        // The start is the origin, so target is also the direction of travel: this dot product is
        // negative short of the target and positive beyond it.
        ASSERT_LE(Vector3::dot(position - target, target), 1e-4f) << "passed the target at frame " << frame;
        lastDistance = distance;
    }
    EXPECT_TRUE(near(position, target, 1e-3f));

    Vector2 flat;
    Vector2 flatVelocity;
    for (int frame = 0; frame < 10; ++frame) {
        const Vector2 next = Vector2::smoothDamp(flat, Vector2(100.0f, 0.0f), flatVelocity, 0.5f, 1.0f, 0.1f);
        // The speed cap of 1 over 0.1 seconds allows a step of 0.1; the factor 1.001 leaves room
        // for rounding.
        EXPECT_LE(Vector2::distance(next, flat), 0.1f * 1.001f);
        flat = next;
    }
}

TEST(Vector3, ConversionsAndOperators)
{
    const Vector3 v(Vector2(1.0f, 2.0f), 3.0f);
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(v.xy(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector4(v, 1.0f), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(Vector4(v, 1.0f).xyz(), v);
    EXPECT_EQ(2.0f * v - v / 0.5f, Vector3::zero());
    EXPECT_EQ(-v + v, Vector3::zero());
    EXPECT_EQ(Vector3::scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(2.0f, 0.0f, -3.0f));
    EXPECT_EQ(Vector3::min(v, Vector3::one() * 2.0f), Vector3(1.0f, 2.0f, 2.0f));
    // 3.0000002f is the next float above 3, so exact comparison tells them apart while the default
    // tolerance of 1e-5 accepts them.
    EXPECT_NE(v, Vector3(1.0f, 2.0f, 3.0000002f));
    EXPECT_TRUE(Vector3::approximatelyEqual(v, Vector3(1.0f, 2.0f, 3.0000002f)));
    // 1 + 2 + 3 + 4 reaches 10 only if w takes part in the sum.
    EXPECT_FLOAT_EQ(Vector4::dot(Vector4::one(), Vector4(1.0f, 2.0f, 3.0f, 4.0f)), 10.0f);
}

} // namespace
} // namespace engine
