/*
 * Pins down the numeric contract of the vector type, one group of operations per test. Results
 * that must come out bit for bit, such as untouched inputs, small whole numbers and float
 * rounding, use exact equality. Results that pass through trigonometry or division go through
 * expectNear or EXPECT_NEAR with a tolerance. The tests share no state, so they can run in any
 * order.
 */
#include "geometry/kernel/dVec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double NEAR = 1e-12;

// The EXPECT macros do not stop the test, so one bad vector reports each component that is off.
void expectNear(const dVec3& a, const dVec3& b, double eps = NEAR)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(dVec3, AxisChoicesFollowTheirTieRules)
{
    struct Case {
        dVec3 v;
        int largest;
        int smallest;
        int largestExceptY;
    };
    const Case cases[] = {
        {{1, 5, 1}, 1, 2, 2},                                                  // x/z tie goes to z
        {{2, 1, 1}, 0, 2, 0},    {{1, 0.5, 2}, 2, 1, 2}, {{1, 1, 1}, 2, 2, 2}, // y never wins a tie
        {{-3, 3, 1}, 0, 2, 0}, // absolute values; y equal to x is not larger
        {{1, 1, 3}, 2, 0, 2},  // y equal to x is not smaller
        {{-1, 0, 0.5}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // All rows share the same assertion lines, so the trace text is what tells which vector
        // failed.
        SCOPED_TRACE(c.v.toString());
        EXPECT_EQ(c.v.getLargestAxis(), c.largest);
        EXPECT_EQ(c.v.getSmallestAxis(), c.smallest);
        EXPECT_EQ(c.v.getLargestAxisExceptY(), c.largestExceptY);
    }
}

TEST(dVec3, PerpendicularsOfAxesAndOfArbitraryVectors)
{
    expectNear(dVec3(0, 0, 1).getPerpendicular(), {1, 0, 0});
    expectNear(dVec3(1, 0, 0).getPerpendicular(), {0, 1, 0});
    expectNear(dVec3(0, 1, 0).getPerpendicularXZ(), {1, 0, 0});

    // Non-unit vectors too: the projection must divide by normal · normal once.
    std::mt19937 rng(7);
    // The fixed seed repeats the same generator output on each run, so a failure can be
    // reproduced.
    std::uniform_real_distribution<double> coord(-20.0, 20.0);
    for (int i = 0; i < 200; ++i) {
        const dVec3 v(coord(rng), coord(rng), coord(rng));
        const dVec3 p = v.getPerpendicular();
        // Dividing by the length of v turns the dot product into a cosine, so the tolerance does
        // not depend on how long v is.
        EXPECT_NEAR(p.dotProduct(v) / v.len(), 0.0, 1e-9);
        EXPECT_NEAR(p.len(), 1.0, 1e-9);
        const dVec3 flat(v.x, 0.0, v.z);
        const dVec3 q = flat.getPerpendicularXZ();
        EXPECT_NEAR(q.y, 0.0, 1e-9);
        EXPECT_NEAR(q.dotProduct(flat) / flat.len(), 0.0, 1e-9);
    }
}

TEST(dVec3, ProjectionOntoAZeroNormalKeepsTheVector)
{
    const dVec3 it(1, 2, 3);
    EXPECT_EQ(dVec3::getProjected(it, dVec3::zero), it);
    // With normal (0,0,2) the dot products are 6 and 4, so 1.5 normals are removed and z becomes 3
    // - 3 = 0.
    expectNear(dVec3::getProjected(it, {0, 0, 2}), {1, 2, 0});
}

TEST(dVec3, RotationsAreRightHandedAboutFixedAxes)
{
    expectNear(dVec3(1, 0, 0).rotate({0, 90, 0}), {0, 0, -1});
    expectNear(dVec3(0, 1, 0).rotate({90, 0, 0}), {0, 0, 1});
    expectNear(dVec3(1, 0, 0).rotate({0, 0, 90}), {0, 1, 0});
    // x first, then y: (0,1,0) -x90-> (0,0,1) -y90-> (1,0,0)
    expectNear(dVec3(0, 1, 0).rotate({90, 90, 0}), {1, 0, 0});
    // A zero rotation isolates the offset: 5 + 1 = 6 in x, where moving by -point first would give
    // (1,1,1).
    EXPECT_EQ(dVec3(1, 1, 1).rotateAround({5, 0, 0}, {0, 0, 0}), dVec3(6, 1, 1));
}

TEST(dVec3, ShortVectorsAreNeverNormalised)
{
    dVec3 tiny(1e-10, 0, 0);
    tiny.normalize();
    EXPECT_EQ(tiny, dVec3(1e-10, 0, 0));
    dVec3 v(3, 0, 4);
    v.normalize();
    expectNear(v, {0.6, 0, 0.8});
    // y is dropped before the length is measured, so the 5 does not rescue a remainder of 1e-10.
    EXPECT_EQ(dVec3(0, 5, 1e-10).setYTo0AndGetNormalized(), dVec3(0, 0, 1e-10));
    expectNear(dVec3(3, 5, 4).setYTo0AndGetNormalized(), {0.6, 0, 0.8});
}

TEST(dVec3, IndexerOutOfRangeReadsZeroAndIgnoresWrites)
{
    dVec3 v(1, 2, 3);
    EXPECT_EQ(v[2], 3);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[-1], 0);
    v.set(3, 9);
    v.set(-1, 9);
    v.set(1, 7);
    EXPECT_EQ(v, dVec3(1, 7, 3));
}

TEST(dVec3, HelpersAndTextForm)
{
    EXPECT_EQ(dVec3(1, 2.5, -3).toString(), "1 2.5 -3");
    EXPECT_EQ(dVec3::pointCenter({}), dVec3::zero);
    const dVec3 corners[] = {{0, 0, 0}, {2, 4, 6}};
    EXPECT_EQ(dVec3::pointCenter(corners), dVec3(1, 2, 3));
    EXPECT_TRUE(dVec3(0, -2, 0).hasCoordLargenThan(1.5));
    // Values equal to the limit do not count, whatever their sign.
    EXPECT_FALSE(dVec3(1.5, -1.5, 1.5).hasCoordLargenThan(1.5));
    // The y difference of 5 is ignored: 1 * 1 + 2 * 2 = 5.
    EXPECT_EQ(dVec3(1, 5, 3).distanceXZSq({0, 0, 1}), 5);
    EXPECT_EQ(dVec3(1, 0, 0).crossProduct({0, 1, 0}), dVec3(0, 0, 1));
    expectNear(dVec3::polar(2, std::numbers::pi / 2, 0), {0, 2, 0});
    const engine::Vector3 rounded = dVec3(0.1, 0.2, 0.3);
    EXPECT_EQ(rounded, engine::Vector3(0.1f, 0.2f, 0.3f));
    // 0.1f differs from the double 0.1, so the expected value is the widened float.
    EXPECT_EQ(dVec3(engine::Vector3(0.1f, 0, 0)).x, static_cast<double>(0.1f));
}
