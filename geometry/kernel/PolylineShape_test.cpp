/*
 * Pins down the point-list operations on small outlines whose results can be worked out by hand.
 * Most tests build a shape through shapeOf, call one or more operations and compare points, flags
 * or areas; tables of cases run the same checks over both windings, boundary points and degenerate
 * lists. Refusals are observed through a LogCapture, created before the call whose message is
 * expected. The partition test compares areas and centres, so it doesn't depend on how the outline
 * is split.
 */
#include "geometry/kernel/PolylineShape.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BayazitDecomposer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using Points = PolylineShape::Points;

// Replaces the two points a new shape starts with, so an empty list really gives a shape without
// points.
PolylineShape shapeOf(Points points)
{
    PolylineShape s;
    s.nodes = std::move(points);
    return s;
}

// Area 16, listed counter-clockwise when x is drawn to the right and z upwards.
const Points SQUARE{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
// An L: the notch is the square (2..4, 2..4).
const Points L_SHAPE{{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {2, 0, 2}, {2, 0, 4}, {0, 0, 4}};

Points reversed(Points p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Area in the XZ plane by the shoelace sum, with y ignored. The absolute value makes it the same
// for both windings, so the areas of pieces can be added whichever way each one runs.
float shoelaceXZ(const Points& p)
{
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector3& u = p[i];
        const Vector3& v = p[(i + 1) % p.size()];
        a += u.x * v.z - v.x * u.z;
    }
    return std::abs(a) / 2.0f;
}

} // namespace

TEST(PolylineShape, ContainsPointXZFollowsTheEvenOddRuleOnEitherWinding)
{
    struct Case {
        Points outline;
        Vector3 point;
        bool bInside;
    };
    // The boundary cases matter for outlines that share an edge: a point on it belongs to the one
    // whose low side it is, not to both. At a corner both rules must hold, so of the square's four
    // corners only (0, 0) is inside.
    const Case cases[] = {
        {SQUARE, {1, 7, 1}, true}, // y ignored
        {SQUARE, {5, 0, 1}, false},
        {reversed(SQUARE), {1, 7, 1}, true},
        {reversed(SQUARE), {5, 0, 1}, false},
        {L_SHAPE, {3, 0, 1}, true},  // one arm
        {L_SHAPE, {1, 0, 3}, true},  // the other arm
        {L_SHAPE, {3, 0, 3}, false}, // the notch
        {reversed(L_SHAPE), {3, 0, 3}, false},
        // On the outline the strict comparisons decide: low-x and low-z edges in, high ones out.
        {SQUARE, {0, 0, 2}, true},
        {SQUARE, {2, 0, 0}, true},
        {SQUARE, {4, 0, 2}, false},
        {SQUARE, {2, 0, 4}, false},
        {SQUARE, {0, 0, 0}, true},
        {SQUARE, {4, 0, 0}, false},
        {SQUARE, {4, 0, 4}, false},
        {SQUARE, {0, 0, 4}, false},
        {L_SHAPE, {2, 0, 3}, false}, // the notch's low-x edge is the arm's high-x edge
        {L_SHAPE, {3, 0, 2}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapeOf(c.outline).localContainsPointXZ(c.point), c.bInside)
            << c.point.x << " " << c.point.z << " of " << c.outline.size() << " points";
    }
}

TEST(PolylineShape, ContainsPointWithoutPointsIsALoggedRefusal)
{
    engine::LogCapture capture;
    EXPECT_FALSE(shapeOf({}).localContainsPointXZ({0, 0, 0}));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Polyline::localContainsPointXZ: the outline has no points"));
}

TEST(PolylineShape, ConvexityAndAxes)
{
    struct Case {
        Points outline;
        bool bConvex;
        int axis0;
        int axis1;
    };
    // Covers each axis pair determineAxes can give. The steps of 0.01 and 0.0005 in y lie on
    // either side of AXIS_VARIES_EPSILON, 0.001: the first selects y as the second axis, the
    // second leaves z in its place.
    const Case cases[] = {
        {SQUARE, true, 0, 2},
        {L_SHAPE, false, 0, 2},
        {{{-3, 0, 0}, {3, 0, 0}}, true, 0, 2},
        {{}, true, 1, 2},
        {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true, 0, 2},            // collinear
        {{{5, 0, 0}, {5, 2, 0}, {5, 2, 2}, {5, 0, 2}}, true, 1, 2}, // the plane x = 5
        {{{0, 0, 0}, {2, 0, 0}, {2, 0.01f, 2}}, true, 0, 1},        // any step in y
        {{{0, 0, 0}, {2, 0.0005f, 0}, {2, 0, 2}}, true, 0, 2},      // below the tolerance
    };
    for (const Case& c : cases) {
        const PolylineShape s = shapeOf(c.outline);
        // Neither value is a valid axis, so an output that determineAxes left unwritten would show
        // up in the comparison.
        int a0 = -1;
        int a1 = -1;
        s.determineAxes(a0, a1);
        EXPECT_EQ(s.isConvex(), c.bConvex) << c.outline.size() << " points";
        EXPECT_EQ(a0, c.axis0) << c.outline.size() << " points";
        EXPECT_EQ(a1, c.axis1) << c.outline.size() << " points";
    }
}

TEST(PolylineShape, InnerLineMovesAgainstTheEdgeNormalsAlongTheBisector)
{
    const PolylineShape unit = shapeOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    const Points inner = unit.generateInnerLine(0.1f);
    ASSERT_EQ(inner.size(), 4u);
    // The normals meeting at (0, 0) are -z and -x; their bisector has components of -0.7071, and
    // moving against it by 0.1 gives 0.0707 on both axes.
    EXPECT_NEAR(inner[0].x, 0.0707f, 1e-4f);
    EXPECT_NEAR(inner[0].z, 0.0707f, 1e-4f);
    EXPECT_NEAR(inner[2].x, 0.9293f, 1e-4f);
    EXPECT_NEAR(inner[2].z, 0.9293f, 1e-4f);
    // Compared exactly: an offset of zero must not disturb the points by rounding.
    EXPECT_EQ(unit.generateInnerLine(0.0f), unit.nodes);
    const Points outer = unit.generateInnerLine(-0.1f);
    EXPECT_NEAR(outer[0].x, -0.0707f, 1e-4f);
    // The low-x edge now lies at -0.0707, so x = -0.05, outside the unit square, falls inside the
    // grown outline.
    EXPECT_TRUE(shapeOf(outer).localContainsPointXZ({-0.05f, 0, 0.5f})); // edges moved by 0.1 sin 45°
    // Doubled points have no edge direction: no NaN, the point stays where the other edge puts it.
    const Points doubled = shapeOf({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}).generateInnerLine(0.1f);
    for (const Vector3& p : doubled) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    }
}

TEST(PolylineShape, AddingPointsContinuesTheEndSegments)
{
    // A new shape runs from x = -3 to 3, a segment of 6, so each end grows by 3. AddToEnd still
    // measures the original last segment, as the point added at the start doesn't touch it.
    PolylineShape s;
    s.AddToStart();
    s.AddToEnd();
    EXPECT_EQ(s.nodes, (Points{{-6, 0, 0}, {-3, 0, 0}, {3, 0, 0}, {6, 0, 0}}));

    // Created after the successful additions, so the count of two warnings comes from the
    // single-point shape alone, one for each call.
    engine::LogCapture capture;
    PolylineShape single = shapeOf({{1, 2, 3}});
    single.AddToStart();
    single.AddToEnd();
    EXPECT_EQ(single.nodes.size(), 1u);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Can't add, must have at least 2 nodes!"));
    // The info line is logged before the point count is checked, so it appears for a refused call
    // too.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "AddToStart"));
}

TEST(PolylineShape, EditingActionsOnPoints)
{
    PolylineShape s = shapeOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    s.Reverse();
    EXPECT_EQ(s.nodes.front(), Vector3(7, 8, 9));
    s.OnSetAllYToZero();
    EXPECT_EQ(s.nodes[1], Vector3(4, 0, 6));
    s.OnRemoveFirstPoint();
    s.OnRemoveLastPoint();
    // After the reversal the points are 7, 4, 1 on x; removing the first and the last leaves the
    // middle one, with its y already zeroed.
    EXPECT_EQ(s.nodes, (Points{{4, 0, 6}}));
    s.OnRemoveLastPoint();
    s.OnRemoveLastPoint(); // nothing left: nothing happens
    s.OnRemoveFirstPoint();
    EXPECT_TRUE(s.nodes.empty());
    EXPECT_EQ(s.getLastPointIndex(), -1);
    EXPECT_FALSE(s.isValidIndex(0));
}

TEST(PolylineShape, SnapRoundsHalvesToEven)
{
    struct Case {
        float f, v, snapped;
    };
    // Halves go to the even neighbour, 2.5 to 2 but 3.5 to 4. On a grid of 0.5, 1.2 is 2.4 steps
    // and becomes 2 steps, 1.0, while 1.3 is 2.6 steps and becomes 3, 1.5.
    const Case cases[] = {{2.5f, 1, 2},       {3.5f, 1, 4},       {-2.5f, 1, -2},
                          {1.2f, 0.5f, 1.0f}, {1.3f, 0.5f, 1.5f}, {7, -2, 8}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PolylineShape::snapToGrid(c.f, c.v), c.snapped) << c.f << " on " << c.v;
    }
    engine::LogCapture capture;
    EXPECT_EQ(PolylineShape::snapToGrid(2.5f, 0.0f), 2.5f);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Polyline::snapToGrid"));
}

TEST(PolylineShape, CentresAndBounds)
{
    const PolylineShape s = shapeOf({{0, 1, 0}, {4, 3, 0}, {4, 2, 6}});
    // The centre is the mean of the points, not the middle of the box: x is (0 + 4 + 4) / 3, where
    // the box would give 2.
    EXPECT_EQ(s.getLocalCenter(), Vector3(8.0f / 3.0f, 2, 2));
    EXPECT_EQ(s.getLocalBounds().min(), Vector3(0, 1, 0));
    EXPECT_EQ(s.getLocalBounds().max(), Vector3(4, 3, 6));
    const PolylineShape none = shapeOf({});
    EXPECT_EQ(none.calcLocalCenter(), Vector3::zero());
    EXPECT_EQ(none.calcLocalBounds().center, Vector3::zero());
    EXPECT_EQ(none.calcLocalBounds().extents, Vector3::zero());
}

TEST(PolylineShape, ConvexPiecesCoverTheOutline)
{
    for (const Points& outline : {L_SHAPE, reversed(L_SHAPE)}) {
        const std::vector<Points> pieces = shapeOf(outline).toConvexPolysLocalSpace();
        // Only a lower bound, since a concave outline can't stay in one convex piece; the exact
        // number is left to the decomposer.
        ASSERT_GE(pieces.size(), 2u);
        float area = 0.0f;
        for (const Points& piece : pieces) {
            const PolylineShape p = shapeOf(piece);
            EXPECT_TRUE(p.isConvex());
            area += shoelaceXZ(piece);
            const Vector3 c = p.calcLocalCenter();
            EXPECT_EQ(c.y, 0.0f);
            // The mean of a convex piece's corners lies within that piece, so a centre outside the
            // outline would mean a piece reaching into the notch or beyond.
            EXPECT_TRUE(shapeOf(outline).localContainsPointXZ(c));
        }
        // The 4 by 4 square less its 2 by 2 notch: 16 - 4 = 12. A gap between pieces would lower
        // the sum and an overlap would raise it.
        EXPECT_NEAR(area, 12.0f, 1e-4f);
    }
    // The outline in the plane x = 5 is partitioned in (y, z), and x comes back as 0.
    const Points wall{{5, 0, 0}, {5, 4, 0}, {5, 4, 2}, {5, 2, 2}, {5, 2, 4}, {5, 0, 4}};
    const std::vector<Points> pieces = shapeOf(wall).toConvexPolysLocalSpace();
    ASSERT_GE(pieces.size(), 2u);
    for (const Points& piece : pieces) {
        for (const Vector3& p : piece) {
            EXPECT_EQ(p.x, 0.0f);
        }
    }
}

TEST(PolylineShape, SetPointsRoundsToFloat)
{
    PolylineShape s;
    const std::vector<dVec3> pts{{0.1, 2, 3}, {1, 1, 1}};
    s.setPoints(pts);
    // 0.1 as a double and 0.1f are different values, so the exact comparison holds only if the
    // coordinate was rounded to float. The two default points must be gone as well.
    EXPECT_EQ(s.nodes, (Points{{0.1f, 2, 3}, {1, 1, 1}}));
    EXPECT_EQ(s.clonePoints(), s.nodes);
}
