/*
 * Exercises the quaternion operations mainly through what a rotation does to known vectors, so the
 * tests hold whichever of q and -q an operation returns. Results that pass through trigonometry or
 * square roots are compared with near, sameRotation or a numeric tolerance. EXPECT_EQ is kept for
 * results that must match component by component, such as the identity fallbacks for zero input.
 * Tables list inputs beside hand-worked answers, and the failure message prints the row's input to
 * tell the rows apart.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTesting.h"

namespace engine {
namespace {

using testing_support::near;
using testing_support::sameRotation;

TEST(Quaternion, EulerTurnsTheBasisVectors)
{
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 output;
    };
    // The single-axis rows fix the sign of each turn and the mixed rows fix the order. In the last
    // row Z takes right to up, then X takes up to forward; with X first, right would not move and
    // Z would leave it at up.
    const Case cases[] = {
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{-90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::up()},
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{0.0f, 180.0f, 0.0f}, Vector3::forward(), Vector3::back()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        // Z, then X, then Y: X taking right nowhere, Y then taking right to back.
        {{90.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
        {{90.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{0.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::up()},
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.input, c.output)) << "euler " << c.euler;
    }
}

TEST(Quaternion, EulerComposesZThenXThenY)
{
    // The product reads right to left, so the Z turn of -40 acts first and the Y turn of 70 last.
    // Three different non-zero angles make a swapped order show up as a different rotation.
    const Quaternion composed = Quaternion::euler(0.0f, 70.0f, 0.0f) * Quaternion::euler(25.0f, 0.0f, 0.0f) *
                                Quaternion::euler(0.0f, 0.0f, -40.0f);
    EXPECT_TRUE(sameRotation(Quaternion::euler(25.0f, 70.0f, -40.0f), composed));
}

TEST(Quaternion, EulerAnglesRoundTripIntoRange)
{
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Negative angles come back with 360 added, so -10 reads 350, and 370 wraps down to 10. The
    // -0.0001 row sits at the seam, where the answer must stay just below 360. In the pole rows 30
    // and 20 merge into 30 - 20 = 10 and 30 + 20 = 50.
    const Case cases[] = {
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{0.0f, 370.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        {{0.0f, -0.0001f, 0.0f}, {0.0f, 359.9999f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // Gimbal lock: z folds into y (y - z at +90, y + z at -90).
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vector3 angles = Quaternion::euler(c.in).eulerAngles();
        EXPECT_TRUE(near(angles, c.out, 2e-3f)) << "euler " << c.in << " read back " << angles;
    }
}

TEST(Quaternion, EulerAnglesRebuildTheRotationEverywhere)
{
    // Steps of 22.5 and 45 are exact in binary, so the loops land precisely on the poles at -90
    // and 90 and include both end values.
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        // An offset of 0.01 degrees gives 89.99 and 90.01, inside the narrow band where z reads 0,
        // so the pole handling is also tried slightly off the exact pole.
        for (const float nearPole : {0.0f, 0.01f, -0.01f}) {
            for (float y = -180.0f; y <= 180.0f; y += 45.0f) {
                const Quaternion q = Quaternion::euler(x + nearPole, y, 33.0f);
                const Vector3 angles = q.eulerAngles();
                // The range is half open: a result that rounds up to exactly 360 fails here.
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(angles[i], 0.0f);
                    ASSERT_LT(angles[i], 360.0f);
                }
                // The rebuilt rotation is compared instead of the angles, because different
                // triples can mean the same turn: (180, 0, 0) equals (0, 180, 180). The 0.05
                // tolerance leaves room for the small tilt lost when an angle near the pole is
                // read as the pole.
                ASSERT_TRUE(sameRotation(Quaternion::euler(angles), q, 0.05f)) << x + nearPole << " " << y;
            }
        }
    }
}

TEST(Quaternion, AngleAxisBothWays)
{
    EXPECT_TRUE(near(Quaternion::angleAxis(90.0f, Vector3::up()) * Vector3::forward(), Vector3::right()));
    // An axis three units long must give the same turn as the unit axis.
    EXPECT_TRUE(near(Quaternion::angleAxis(90.0f, Vector3::up() * 3.0f) * Vector3::forward(), Vector3::right()));
    EXPECT_EQ(Quaternion::angleAxis(90.0f, Vector3::zero()), Quaternion::identity());

    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::angleAxis(120.0f, Vector3(1.0f, 1.0f, 0.0f)).toAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 120.0f, 1e-3f);
    EXPECT_TRUE(near(axis, Vector3(1.0f, 1.0f, 0.0f).normalized()));
    // Both outputs still hold 120 and the diagonal axis from the call above, so this also shows
    // that identity overwrites them.
    Quaternion::identity().toAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
}

TEST(Quaternion, LookRotation)
{
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity()));
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::up()},          {Vector3::back(), Vector3::up()},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3::up()}, {Vector3::forward(), Vector3::right()},
        {Vector3::down() * 4.0f, Vector3::up()}, // up parallel to forward
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        // The row with up parallel to forward has no sideways direction to build a basis from, so
        // NaN is ruled out before the directions are compared.
        ASSERT_TRUE(q.isFinite());
        EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        // The result's up can only come as close to the requested up as forward allows, so the
        // test asks for no more than the same half space. For the downward row the two are
        // perpendicular and the dot is 0, hence the small negative margin.
        const Vector3 upSeen = q * Vector3::up();
        EXPECT_GE(Vector3::dot(upSeen, c.up.normalized()), -1e-5f) << "up flipped for " << c.forward;
    }
    // Right is already perpendicular to forward, so here the requested up must be reached in full.
    EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right()));
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, SlerpAndLerp)
{
    const Quaternion quarter = Quaternion::angleAxis(90.0f, Vector3::up());
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), quarter, 0.5f),
                             Quaternion::angleAxis(45.0f, Vector3::up())));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), quarter, 0.25f),
                             Quaternion::angleAxis(22.5f, Vector3::up())));
    // A t of 7 clamps to 1 and stops at the quarter turn, while the unclamped call below carries
    // on past it to 2 * 90 = 180 degrees.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), quarter, 7.0f), quarter));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(Quaternion::identity(), quarter, 2.0f),
                             Quaternion::angleAxis(180.0f, Vector3::up())));
    // Only the midpoint is compared with the spherical answer: by symmetry a normalised lerp also
    // passes through 45 degrees there, but it drifts from slerp at values such as 0.25.
    EXPECT_TRUE(sameRotation(Quaternion::lerp(Quaternion::identity(), quarter, 0.5f),
                             Quaternion::angleAxis(45.0f, Vector3::up())));
    // The shorter arc: 270 one way is 90 the other.
    const Quaternion longWay = Quaternion::angleAxis(270.0f, Vector3::up());
    // Half of the short arc is -45 degrees; following the long arc would give 135.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), longWay, 0.5f),
                             Quaternion::angleAxis(-45.0f, Vector3::up())));
    // Two rotations 0.01 degrees apart have a dot of almost 1, above SLERP_LINEAR_DOT, so this
    // takes the normalised lerp path.
    const Quaternion tiny = Quaternion::angleAxis(0.01f, Vector3::right());
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), tiny, 0.5f),
                             Quaternion::angleAxis(0.005f, Vector3::right()), 1e-4f));
}

TEST(Quaternion, FromToRotation)
{
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // The three opposite pairs have a zero cross product, so a perpendicular axis has to be
    // chosen. They lie along different axes because one fixed helper axis would itself be parallel
    // to one of them.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), Vector3::forward() * 3.0f},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
        {Vector3::forward(), Vector3::back()},
        {Vector3::right(), Vector3::left()},
        {Vector3::up() * 2.0f, Vector3::down()},
        {Vector3::forward(), Vector3::forward()},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        ASSERT_TRUE(q.isFinite()) << c.from << " -> " << c.to;
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        // Reaching the target direction is not enough, since an added twist about it would pass
        // the check above. Matching the angle between the vectors shows that the turn is the
        // shortest one.
        EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), Vector3::angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, RotateTowardsInverseAndAngle)
{
    const Quaternion target = Quaternion::angleAxis(90.0f, Vector3::up());
    const Quaternion step = Quaternion::rotateTowards(Quaternion::identity(), target, 30.0f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), step), 30.0f, 1e-3f);
    // 30 and 60 add up to the full 90, so the step lies on the arc to the target.
    EXPECT_NEAR(Quaternion::angle(step, target), 60.0f, 1e-3f);
    // A limit of 100 exceeds the 90 that remain, and the exact comparison demands the target
    // itself, not a rounded neighbour.
    EXPECT_EQ(Quaternion::rotateTowards(Quaternion::identity(), target, 100.0f), target);

    const Quaternion q = Quaternion::euler(10.0f, 200.0f, -35.0f);
    const Vector3 v{1.0f, -2.0f, 0.5f};
    EXPECT_TRUE(sameRotation(q * Quaternion::inverse(q), Quaternion::identity()));
    EXPECT_TRUE(near(Quaternion::inverse(q) * (q * v), v));
    EXPECT_EQ(Quaternion::inverse(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::identity());

    EXPECT_NEAR(
        Quaternion::angle(Quaternion::angleAxis(30.0f, Vector3::up()), Quaternion::angleAxis(100.0f, Vector3::up())),
        70.0f, 1e-3f);
    // The raw dot of q and -q is -1, so the angle must disregard its sign.
    EXPECT_NEAR(Quaternion::angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
    // The cosine of the half angle, 0.005 degrees, differs from 1 by about 4e-9 and rounds to 1 in
    // a float. An arc cosine of that float dot would report 0 and fail.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::angleAxis(0.01f, Vector3::right())), 0.01f,
                1e-4f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::angleAxis(180.0f, Vector3::right())), 180.0f,
                1e-3f);
}

TEST(Quaternion, CompositionAppliesRightFirstAndComparesExactly)
{
    const Quaternion yaw = Quaternion::euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::euler(90.0f, 0.0f, 0.0f);
    EXPECT_TRUE(near((yaw * pitch) * Vector3::right(), yaw * (pitch * Vector3::right())));
    // Pitch leaves right alone and yaw takes it to back. In the reverse product below, yaw gives
    // back first and pitch then lifts it to up.
    EXPECT_TRUE(near((yaw * pitch) * Vector3::right(), Vector3::back()));
    EXPECT_TRUE(near((pitch * yaw) * Vector3::right(), Vector3::up()));
    EXPECT_EQ(Quaternion::identity(), Quaternion());
    // A turn of about 0.01 degrees must still compare unequal, which holds the operators to exact
    // comparison.
    EXPECT_NE(Quaternion::normalize(Quaternion(0.0f, 0.0f, 1e-4f, 1.0f)), Quaternion::identity());
    EXPECT_EQ(Quaternion::normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::identity());
}

} // namespace
} // namespace engine
