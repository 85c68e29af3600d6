/*
 * Pins down the winding, the failure state and the limits of dPlane. Failures matter as much as
 * successes here, because fromThreePoints leaves a partly changed plane behind. The limit tests
 * use values on the threshold itself to tell strict compares from inclusive ones.
 */
#include "geometry/kernel/dPlane.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(dPlane, FromThreePointsUsesCMinusACrossBMinusA)
{
    struct Case {
        dVec3 a, b, c;
        dVec3 normal;
        double dist;
    };
    // The first two rows swap b and c, which reverses the normal. The last two move the plane off
    // the origin along its normal, so dist becomes 2 and 3.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}, 0},
        {{0, 2, 0}, {1, 2, 0}, {0, 2, 1}, {0, 1, 0}, 2},
        {{0, 0, 3}, {0, 1, 3}, {1, 0, 3}, {0, 0, 1}, 3},
    };
    for (const Case& c : cases) {
        dPlane pl;
        EXPECT_TRUE(pl.fromThreePoints(c.a, c.b, c.c));
        EXPECT_EQ(pl.normal, c.normal);
        EXPECT_EQ(pl.dist, c.dist);
        EXPECT_EQ(pl.distanceTo(c.a), 0.0);
    }
}

TEST(dPlane, CollinearPointsFailAndKeepTheOldDist)
{
    // A dist of 7 makes it visible that the failed call leaves it alone.
    dPlane pl(dVec3(0, 1, 0), 7.0);
    EXPECT_FALSE(pl.fromThreePoints({0, 0, 0}, {1, 0, 0}, {2, 0, 0}));
    EXPECT_EQ(pl.normal, dVec3::zero);
    EXPECT_EQ(pl.dist, 7.0);
    EXPECT_TRUE(pl.isZero());
    // Below 1e-5 the unnormalised cross product stays in the normal.
    EXPECT_FALSE(pl.fromThreePoints({0, 0, 0}, {1e-3, 0, 0}, {0, 0, 1e-3}));
    EXPECT_NEAR(pl.normal.y, 1e-6, 1e-18);
}

TEST(dPlane, FromArraySearchesFurtherTriples)
{
    // The first three points are collinear, so the search has to go on to a triple with the last
    // one.
    const std::vector<dVec3> ar = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}};
    dPlane pl;
    EXPECT_TRUE(pl.fromArray(ar));
    EXPECT_EQ(pl.normal, dVec3(0, 1, 0)); // (ar[0], ar[1], ar[3])

    const std::vector<dVec3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_FALSE(pl.fromArray(line));

    engine::LogCapture capture;
    const std::vector<dVec3> two = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(pl.fromArray(two));
    EXPECT_EQ(dPlane(std::span<const dVec3>(two)), dPlane::zero);
    // One error comes from fromArray and one from the span constructor.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}

TEST(dPlane, ComparePlaneToLimitsAreInclusive)
{
    const dPlane a(dVec3(0, 1, 0), 0.0);
    EXPECT_TRUE(a.comparePlaneTo(dPlane(dVec3(0, 1, 0), 0.01)));
    EXPECT_FALSE(a.comparePlaneTo(dPlane(dVec3(0, 1, 0), 0.0101)));
    // The normals differ by 0.01 in x alone, so their distance is exactly the limit.
    EXPECT_TRUE(a.comparePlaneTo(dPlane(dVec3(0.01, 1, 0), 0.0)));
    EXPECT_FALSE(a.comparePlaneTo(dPlane(dVec3(0.011, 1, 0), 0.0)));
    // comparePlaneTo would accept this difference of 0.001; operator== does not.
    EXPECT_FALSE(a == dPlane(dVec3(0, 1, 0), 0.001));
}

TEST(dPlane, FacingAndWallTests)
{
    struct Case {
        dVec3 normal;
        bool wall, down, up;
    };
    // The fourth row has a y of exactly 1e-4, which the strict wall test refuses.
    const Case cases[] = {
        {{1, 0, 0}, true, false, false},         {{0, 1, 0}, false, true, false},      {{0, -1, 0}, false, false, true},
        {{0.9, 0.0001, 0}, false, false, false}, {{0, 0.9, 0.1}, false, false, false}, // exactly 0.9 is not above
    };
    for (const Case& c : cases) {
        const dPlane pl(c.normal, 0);
        EXPECT_EQ(pl.isWallPlane(), c.wall) << c.normal.toString();
        EXPECT_EQ(pl.isDownFacing(), c.down) << c.normal.toString();
        EXPECT_EQ(pl.isUpFacing(), c.up) << c.normal.toString();
    }
    dPlane pl(dVec3(0, 0, 1), 2);
    pl.swapPlane();
    EXPECT_EQ(pl, dPlane(dVec3(0, 0, -1), -2));
    // Both signs flipped, so normal * dist is still the same point.
    EXPECT_EQ(pl.getCenterPoint(), dVec3(0, 0, 2));
}
