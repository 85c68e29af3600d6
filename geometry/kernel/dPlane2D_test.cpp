/*
 * Checks line construction, both kinds of crossing and the piece returned by getLineOnPlane,
 * including what it logs. Most cases use the x axis as the line, so the expected values can be
 * read off the coordinates.
 */
#include "geometry/kernel/dPlane2D.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(dPlane2D, FromTwoPointsNormalPointsLeft)
{
    const dPlane2D pl = dPlane2D::fromTwoPoints({0, 0}, {1, 0});
    EXPECT_EQ(pl.normal, dVec2(0, 1));
    EXPECT_EQ(pl.dist, 0);
    const dPlane2D up = dPlane2D::fromTwoPoints({2, 0}, {2, 5});
    EXPECT_EQ(up.normal, dVec2(-1, 0));
    // The normal (-1, 0) dotted with (2, 0) gives -2.
    EXPECT_EQ(up.dist, -2);
}

TEST(dPlane2D, SegmentCrossingsStrictlyBetweenTheEnds)
{
    const dPlane2D pl = dPlane2D::fromTwoPoints({0, 0}, {1, 0}); // the x axis
    struct Case {
        dVec2 from, to;
        bool hits;
        dVec2 hit;
    };
    // In the first row den is 4 and t is 1/4, so the hit is (1, 0).
    const Case cases[] = {
        {{1, -1}, {1, 3}, true, {1, 0}},
        {{1, 0}, {1, 3}, false, {}}, // an end on the line
        {{1, 1}, {1, 3}, false, {}}, // both ends in front
        {{0, 1}, {5, 1}, false, {}}, // parallel
    };
    for (const Case& c : cases) {
        const std::optional<dVec2> hit = pl.intersectLineSegment(c.from, c.to);
        // Must be an ASSERT: it stops the test before an empty optional is dereferenced below.
        ASSERT_EQ(hit.has_value(), c.hits) << c.from.toString() << " -> " << c.to.toString();
        if (c.hits) {
            EXPECT_EQ(*hit, c.hit);
        }
    }
    EXPECT_EQ(pl.intersectLineInfinite({1, 1}, {1, 3}), dVec2(1, 0)) << "the infinite line reaches back";
}

TEST(dPlane2D, LineOnPlaneSpansAlongTheLine)
{
    engine::LogCapture capture;
    const dPlane2D pl(dVec2(0, 1), 2);
    const dPlane2D::LineSegment line = pl.getLineOnPlane(100);
    EXPECT_EQ(line.a, dVec2(50, 2));
    EXPECT_EQ(line.b, dVec2(-50, 2));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    // The ends are (10, 2) and (-10, 2), each at signed distance 2 * 2 - 1 = 3, so each logs one
    // error.
    dPlane2D(dVec2(0, 2), 1).getLineOnPlane(10); // not unit: both ends lie off the line
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
}
