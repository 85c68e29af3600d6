/*
 * Exercises the regular polygon builder and the line split of 2-D brushes against values worked
 * out by hand. The split tests use small outlines, so it is known in advance which halves exist
 * and which corners they hold. Each test builds its own brushes, and the tests share only a
 * tolerance and two helpers.
 */
#include "geometry/kernel/Brush2D.h"

#include "engine/core/Log.h"
#include "geometry/kernel/Brush2DTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double NEAR = 1e-12;

using brush2dtest::areaOf;
using brush2dtest::box;

} // namespace

TEST(Brush2D, CreatePolygonRunsClockwiseWithOutwardNormals)
{
    const Brush2D square = Brush2D::createPolygon(4, 1);
    const dVec2 expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    ASSERT_EQ(square.points.size(), 4u);
    ASSERT_EQ(square.sides.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(square.points[i].x, expected[i].x, NEAR);
        EXPECT_NEAR(square.points[i].y, expected[i].y, NEAR);
        // The origin is inside the square, so a negative distance puts it behind the side and the
        // normal points away from it.
        EXPECT_LT(square.sides[i].plane.distanceTo(dVec2::zero), 0.0) << "normal " << i << " points inward";
    }
    // Two corners enclose no area, so the result has no points and one error is logged.
    engine::LogCapture capture;
    EXPECT_TRUE(Brush2D::createPolygon(2, 1).points.empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(Brush2D, SplitSendsWholeBrushesToOneSide)
{
    const Brush2D square = box(0, 0, 1, 1);
    struct Case {
        const char* name;
        dPlane2D line;
        bool front, back;
    };
    // A point's distance here is x minus the second number. With 2 the box spans -2 to -1 and is
    // behind; with 1 it spans -1 to 0, and merely touching the line makes no front half.
    const Case cases[] = {
        {"in front", dPlane2D(dVec2(1, 0), -1), true, false},
        {"behind", dPlane2D(dVec2(1, 0), 2), false, true},
        {"touching, rest behind", dPlane2D(dVec2(1, 0), 1), false, true},
        {"crossing", dPlane2D(dVec2(1, 0), 0.5), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Brush2D::SplitResult split = square.splitBrush(c.line, 0.001);
        EXPECT_EQ(split.front.has_value(), c.front);
        EXPECT_EQ(split.back.has_value(), c.back);
        if (c.front != c.back) {
            const Brush2D& whole = c.front ? *split.front : *split.back;
            EXPECT_EQ(whole.points, square.points);
            EXPECT_EQ(whole.sides.size(), 4u) << "a whole copy has its sides";
        } else {
            EXPECT_TRUE(split.front->sides.empty()) << "split pieces hold points only";
            EXPECT_NEAR(areaOf(*split.front) + areaOf(*split.back), 1.0, NEAR);
        }
    }

    Brush2D flat;
    flat.points = {{0, 0}, {1, 0}, {2, 0}};
    const Brush2D::SplitResult onLine = flat.splitBrush(dPlane2D(dVec2(0, 1), 0), 0.001);
    EXPECT_FALSE(onLine.front);
    EXPECT_TRUE(onLine.back) << "all on the line goes behind";
}

TEST(Brush2D, SplitThroughOppositeCornersGivesTwoTriangles)
{
    const Brush2D square = box(0, 0, 1, 1);
    const dPlane2D diagonal = dPlane2D::fromTwoPoints({0, 0}, {1, 1});
    const Brush2D::SplitResult split = square.splitBrush(diagonal, 0.001);
    ASSERT_TRUE(split.front && split.back);
    for (const Brush2D* half : {&*split.front, &*split.back}) {
        // Three points per half mean that a corner on the line goes into both halves once, with no
        // crossing point added beside it.
        ASSERT_EQ(half->points.size(), 3u);
        EXPECT_NE(std::find(half->points.begin(), half->points.end(), dVec2(0, 0)), half->points.end());
        EXPECT_NE(std::find(half->points.begin(), half->points.end(), dVec2(1, 1)), half->points.end());
    }
}

TEST(Brush2D, AxisLineCrossingsAreExact)
{
    Brush2D slanted;
    slanted.points = {{0.1, 0}, {0.1, 1}, {0.9, 1.3}, {0.9, 0.3}};
    const Brush2D::SplitResult split = slanted.splitBrush(dPlane2D(dVec2(1, 0), 0.3), 0.001);
    ASSERT_TRUE(split.front && split.back);
    // Compared with == on purpose: 0.1 + 0.25 * 0.8 may miss 0.3 by a rounding error, and NEAR
    // would hide that.
    int exact = 0;
    for (const dVec2& q : split.back->points) {
        exact += q.x == 0.3 ? 1 : 0;
    }
    EXPECT_EQ(exact, 2);
}
