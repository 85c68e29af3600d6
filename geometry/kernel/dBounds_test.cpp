/*
 * Checks dBounds through its corners, mostly with exact compares, since the inputs are small
 * numbers that doubles hold exactly. The extension test runs as one sequence on a single box, so
 * each expectation depends on the calls before it.
 */
#include "geometry/kernel/dBounds.h"

#include <gtest/gtest.h>

TEST(dBounds, ResetBoundsCollapseOntoTheFirstPoint)
{
    // Starts from a real point so that the reset has something to overwrite.
    dBounds b(dVec3(5, 5, 5));
    b.resetBounds();
    EXPECT_EQ(b.mins, dVec3(99999, 999999, 99999));
    EXPECT_EQ(b.maxs, dVec3(-99999, -999999, -99999));
    b.addPoint({1, 2, 3});
    EXPECT_EQ(b.mins, dVec3(1, 2, 3));
    EXPECT_EQ(b.maxs, dVec3(1, 2, 3));
    EXPECT_EQ(b.getSizes(), dVec3::zero);
    dBounds reset;
    reset.addPoint({1, 2, 3});
    EXPECT_EQ(reset, b) << "a default box is the reset box";
}

TEST(dBounds, CornersByBitsAndOutOfRange)
{
    const dBounds b(dVec3(-1, -2, -3), dVec3(1, 2, 3));
    EXPECT_EQ(b.getCorner(0), dVec3(-1, -2, -3));
    // 5 is binary 101: x and z come from maxs, y from mins.
    EXPECT_EQ(b.getCorner(5), dVec3(1, -2, 3));
    EXPECT_EQ(b.getCorner(6), dVec3(-1, 2, 3));
    EXPECT_EQ(b.getCorner(7), dVec3(1, 2, 3));
    EXPECT_EQ(b.getCorner(8), dVec3::zero);
    EXPECT_EQ(b.getCorner(-1), dVec3::zero);
}

TEST(dBounds, BordersCountAsInside)
{
    const dBounds b(dVec3(0, 0, 0), dVec3(1, 1, 1));
    EXPECT_TRUE(b.isInside({1, 0, 0.5}));
    EXPECT_FALSE(b.isInside({1.0000001, 0, 0.5}));
    // The boxes share just the corner (1, 1, 1); in the next line z leaves a gap from 1 to 1.5.
    EXPECT_TRUE(b.intersect(dBounds(dVec3(1, 1, 1), dVec3(2, 2, 2))));
    EXPECT_FALSE(b.intersect(dBounds(dVec3(1, 1, 1.5), dVec3(2, 2, 2))));
}

TEST(dBounds, ExtendsAndSizeQueries)
{
    dBounds b(dVec3(0, 0, 0), dVec3(2, 4, 2));
    b.extendSmallerDimensionsXZ(1); // equal x and z: z grows
    EXPECT_EQ(b.mins, dVec3(0, 0, -1));
    EXPECT_EQ(b.maxs, dVec3(2, 4, 3));
    b.extendSmallerDimensionsXZ(1); // now x is smaller
    EXPECT_EQ(b.mins.x, -1);
    // Neither axis exists, so the sizes stay 4, 4, 4.
    b.extendAxis(3, 100);
    b.extendAxis(-1, 100);
    EXPECT_EQ(b.getSizes(), dVec3(4, 4, 4));
    b.extendMaxY(0.5f);
    EXPECT_EQ(b.maxs.y, 4.5);
    EXPECT_TRUE(b.hasBoundsSizeSmallerThan(4.01));
    // The sizes are now 4, 4.5, 4, and 4 is not strictly below 4.
    EXPECT_FALSE(b.hasBoundsSizeSmallerThan(4));
    EXPECT_EQ(b.getLargestAxis(), 1);
    EXPECT_EQ(b.getCenter(), dVec3(1, 2.25, 1));
    const engine::Bounds engineBox = dBounds(dVec3(0.1, 0, 0)).toEngineBounds();
    EXPECT_EQ(engineBox.min().x, 0.1f);
}
