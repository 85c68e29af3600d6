/*
 * Checks the geometry behind frustum culling: planes, bounding boxes, cutting a polygon by one
 * plane, building and narrowing a frustum, and the pool that hands frusta out. A Frustum2 holds
 * both a polygon (points, numPoints) and side planes through the eye, so the clip tests fill in a
 * polygon alone, while the culling tests start from one shared view. That view is 1 unit to each
 * side at z = 10, hence 0.5 at z = 5, and most expected values follow from this ratio. Refused
 * input is checked through the captured log as well as through the state left behind.
 */
#include "houses/Frustum2.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTesting.h"
#include "geometry/kernel/dWinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using engine::testing_support::near;
using Points = std::vector<Vector3>;

/// The unit square in the z = 0 plane, counter-clockwise seen from +z.
const Points UNIT_SQUARE = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

/// Eye at the origin looking along +z through the square (-1..1)² at z = 10, corners in the
/// camera's order (bottom-left, top-left, top-right, bottom-right), so the planes face inward.
Frustum2 viewFrustum()
{
    Frustum2 f;
    const Points corners = {{-1, -1, 10}, {-1, 1, 10}, {1, 1, 10}, {1, -1, 10}};
    f.setupFor4Points({0, 0, 0}, corners);
    return f;
}

// Fills in the polygon alone and leaves the planes unset, so the result suits clipByPlane but not
// isInside or canSeeBounds. p must not exceed the points buffer, as nothing here checks its size.
Frustum2 polygon(const Points& p)
{
    Frustum2 f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        f.points[i] = p[i];
    }
    f.numPoints = static_cast<int>(p.size());
    return f;
}

Points kept(const Frustum2& f)
{
    // Slots from numPoints on are not part of the polygon, so they must stay out of comparisons.
    return Points(f.points.begin(), f.points.begin() + f.numPoints);
}

// A point q has signed distance n·q + d, positive in front. The plane x = 0.5 facing +x is
// therefore n = (1, 0, 0), d = -0.5.
fPlane plane(Vector3 n, float d)
{
    return fPlane{n, d};
}

/// A regular polygon of n points around (0, 0, z), radius r.
Points circle(int n, float r, float z)
{
    // Point 0 falls on (r, 0, z), because cos 0 is 1; the 65-point case below relies on that
    // corner being the farthest along +x.
    Points p;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        p.emplace_back(r * std::cos(a), r * std::sin(a), z);
    }
    return p;
}

class Frustum2Test : public ::testing::Test {
protected:
    // Resetting on both sides keeps engine state from passing between tests, whichever order they
    // run in. The moving-planes test creates a GameObject and does not destroy it itself.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST(fPlaneTest, ThreePointsAndNormalAndPosition)
{
    fPlane p;
    p.Set3Points({0, 2, 0}, {0, 2, 1}, {1, 2, 0}); // (b - a) × (c - a) = z × x = +y
    EXPECT_TRUE(near(p.normal, Vector3(0, 1, 0)));
    // d = -(n·a) = -(1 · 2) = -2, so the point at y = 3 below comes out 3 - 2 = 1 in front.
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 3, 5}), 1.0f);

    // The distance takes the normal as given, before normalising.
    p.SetNormalAndPosition({0, 2, 0}, {0, 3, 0});
    EXPECT_TRUE(near(p.normal, Vector3(0, 1, 0)));
    // -(2 · 3) = -6 comes from the raw normal of length 2; a unit normal would give -3.
    EXPECT_FLOAT_EQ(p.distance, -6.0f);
}

TEST(fBoundsTest, ResetGrowQueriesAndExtents)
{
    fBounds b;
    // The reset box is inside out, mins above maxs, so the first point added replaces both
    // corners. Without the reset, the old extents would stay in the result.
    b.resetBounds();
    EXPECT_EQ(b.mins, Vector3(99999, 999999, 99999)) << "one digit more in the middle, as stored";
    EXPECT_EQ(b.maxs, -b.mins);
    b.addPoints(UNIT_SQUARE);
    EXPECT_EQ(b, fBounds(Vector3(0, 0, 0), Vector3(1, 1, 0)));
    // One thin axis is enough: the sizes are 1, 1 and 0.
    EXPECT_TRUE(b.hasBoundsSizeSmallerThan(0.001f)) << "flat in z";
    EXPECT_TRUE(b.isInside({1, 1, 0})) << "faces count";
    EXPECT_FALSE(b.isInside({1, 1, 0.01f}));
    EXPECT_TRUE(b.intersect(fBounds(Vector3(1, 0, 0), Vector3(2, 1, 0)))) << "touching counts";
    EXPECT_FALSE(b.intersect(fBounds(Vector3(1.01f, 0, 0), Vector3(2, 1, 0))));

    fBounds square(Vector3(0, 0, 0), Vector3(2, 1, 2));
    // The amount goes on both ends of the axis, so z grows from 2 to 4 around an unchanged centre.
    // The y extent of 1 is smaller still, but takes no part in the choice.
    square.extendSmallerDimensionsXZ(1); // equal extents: z grows
    EXPECT_EQ(square.getSizes(), Vector3(2, 1, 4));
    square.extendAxis(3, 5);
    EXPECT_EQ(square.getSizes(), Vector3(2, 1, 4)) << "no such axis";
    // Half a unit on each of the six faces adds 1 to every size and leaves the centre where it
    // was.
    square.expand(0.5f);
    EXPECT_EQ(square.getSizes(), Vector3(3, 2, 5));
    EXPECT_EQ(square.getCenter(), Vector3(1, 0.5f, 1));
    EXPECT_EQ(fBounds(square.toEngineBounds()), square);
}

TEST(Frustum2ClipTest, ClipsByOnePlane)
{
    // Makes (s, -s, 0) a unit normal, so distances are true lengths. The corners of the square
    // then measure 0, 0.707, 0 and -0.707, and the last one alone is dropped.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        fPlane pl;
        Points expected;
    };
    // Expected points are listed in output order: the walk starts at corner 0, and a crossing
    // takes the place where its edge is met. For x >= 0.5, edge 0-1 yields (0.5, 0), corners 1 and
    // 2 stay, and edge 2-3 yields (0.5, 1).
    const std::vector<Case> cases = {
        {"wholly in front: unchanged", plane({1, 0, 0}, 1), UNIT_SQUARE},
        {"wholly behind: empty", plane({1, 0, 0}, -2), {}},
        {"within the epsilon behind counts as on: kept", plane({1, 0, 0}, -0.0004f), UNIT_SQUARE},
        {"on-plane corners stay, no crossing added", plane({s, -s, 0}, 0), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"axis plane x >= 0.5: crossings exactly on it",
         plane({1, 0, 0}, -0.5f),
         {{0.5f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 1, 0}}},
        {"axis plane x <= 0.3: crossings exactly on it",
         plane({-1, 0, 0}, 0.3f),
         {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 1, 0}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        // clipByPlane rewrites the polygon in place, so each case needs a fresh square.
        Frustum2 f = polygon(UNIT_SQUARE);
        f.clipPlane = c.pl;
        f.clipByPlane();
        EXPECT_EQ(kept(f), c.expected) << c.what;
    }
}

TEST(Frustum2ClipTest, AnAxisPlaneCrossingLiesExactlyOnItOnALongEdge)
{
    // Floats near 1000 are about 0.00006 apart, so interpolating from x = -1000 would seldom land
    // on 0.05 exactly. The exact comparison below holds when the coordinate is taken from the
    // plane itself.
    const Points sliver = {{-1000.0f, 0, 0}, {0.1f, 0, 0}, {0.1f, 1, 0}, {-1000.0f, 1, 0}};
    Frustum2 f = polygon(sliver);
    f.clipPlane = plane({1, 0, 0}, -0.05f);
    f.clipByPlane();
    ASSERT_EQ(f.numPoints, 4);
    EXPECT_EQ(f.points[0].x, 0.05f);
    EXPECT_EQ(f.points[3].x, 0.05f);
}

TEST_F(Frustum2Test, ViewFrustumSeesOnlyWhatIsNotWhollyBehindAPlane)
{
    const Frustum2 f = viewFrustum();
    ASSERT_EQ(f.numPoints, 4);
    // The invariant: plane i through points i + 1, i and the eye.
    for (int i = 0; i < f.numPoints; ++i) {
        EXPECT_NEAR(f.planes[i].GetDistanceToPoint(f.points[i]), 0.0f, 1e-5f);
        EXPECT_NEAR(f.planes[i].GetDistanceToPoint(f.points[(i + 1) % 4]), 0.0f, 1e-5f);
        EXPECT_NEAR(f.planes[i].GetDistanceToPoint(f.eye), 0.0f, 1e-5f);
    }
    // At z = 5 the view ends at x = 0.5, so x = 0 is inside and x = 3 is not.
    EXPECT_TRUE(f.isInside({0, 0, 5}));
    EXPECT_FALSE(f.isInside({3, 0, 5}));

    const auto box = [](Vector3 c, float half) {
        return fBounds(c - Vector3(half, half, half), c + Vector3(half, half, half));
    };
    // A box is rejected when it lies wholly behind one plane. The straddling box spans x from -0.5
    // to 1.5 and is kept, while the one spanning 3 to 5 is past the right plane at all its depths,
    // where the limit is at most 0.6.
    EXPECT_TRUE(f.canSeeBounds(box({0, 0, 5}, 0.1f))) << "inside";
    EXPECT_TRUE(f.canSeeBounds(box({0.5f, 0, 5}, 1.0f))) << "straddles the right plane";
    EXPECT_FALSE(f.canSeeBounds(box({4, 0, 5}, 1.0f))) << "wholly right of it";
    EXPECT_FALSE(f.canSeeBounds(box({4, 0, 5}, 1.0f).toEngineBounds())) << "the engine box alike";
    EXPECT_TRUE(f.canSeeBounds(box({0, 0, 100}, 1.0f))) << "there is no far plane";

    // Plane 2 runs through points 2 and 3, the two corners at x = 1, which makes it the right
    // side. Another corner order in viewFrustum would change this index.
    const fPlane right = f.planes[2];
    EXPECT_EQ(Frustum2::boxOnPlaneSide(box({0, 0, 5}, 0.1f), right), Frustum2::SIDE_FRONT);
    EXPECT_EQ(Frustum2::boxOnPlaneSide(box({4, 0, 5}, 1.0f), right), Frustum2::SIDE_BACK);
    EXPECT_EQ(Frustum2::boxOnPlaneSide(box({0.5f, 0, 5}, 1.0f), right), Frustum2::SIDE_CROSS);
    fBounds insideOut;
    insideOut.resetBounds();
    // In an inside-out box the maxs corner (x = -99999) is behind the plane and the mins corner (x
    // = 99999) in front, a pairing no proper box can give.
    EXPECT_EQ(Frustum2::boxOnPlaneSide(insideOut, plane({1, 0, 0}, 0)), Frustum2::SIDE_ERROR);
    const engine::Plane enginePlane(Vector3(1, 0, 0), 0.0f);
    EXPECT_EQ(Frustum2::boxOnPlaneSide(box({4, 0, 5}, 1.0f), enginePlane), Frustum2::SIDE_FRONT);
    EXPECT_EQ(Frustum2::boxOnPlaneSide(box({-4, 0, 5}, 1.0f).toEngineBounds(), enginePlane), Frustum2::SIDE_BACK);

    // One vertex on the view axis is enough for the first winding; those of the second all have x
    // and y of 8 or more.
    EXPECT_TRUE(f.canSee(dWinding(std::vector<dVec3>{{9, 9, 5}, {0, 0, 5}, {9, 0, 5}})));
    EXPECT_FALSE(f.canSee(dWinding(std::vector<dVec3>{{9, 9, 5}, {8, 9, 5}, {9, 8, 5}})));
}

TEST_F(Frustum2Test, PortalNarrowsTheFrustumAndKeepsTheInvariant)
{
    const Frustum2 outer = viewFrustum();
    // A portal at z = 5 reaching past the right side of the view: the part outside is cut off.
    const Points portal = {{0, -0.25f, 5}, {0, 0.25f, 5}, {2, 0.25f, 5}, {2, -0.25f, 5}};
    Frustum2 f;
    // The portal spans x from 0 to 2 and the view stops at 0.5, so two corners move in to x = 0.5
    // and the count stays 4. Its corners follow the same order as those of viewFrustum, which
    // turns the new planes inward.
    f.setupClipped(outer, portal, false);
    ASSERT_EQ(f.numPoints, 4);
    fBounds seen(f.points[0]);
    seen.addPoints(kept(f));
    EXPECT_FLOAT_EQ(seen.maxs.x, 0.5f) << "the view is 0.5 wide at z = 5";
    for (int i = 0; i < f.numPoints; ++i) {
        EXPECT_NEAR(f.planes[i].GetDistanceToPoint(f.points[(i + 1) % f.numPoints]), 0.0f, 1e-5f);
    }
    // At z = 8 the narrowed view covers x from 0 to 0.8. The point at -0.2 is still within the
    // outer view, so its rejection proves that the portal's own left edge became a plane.
    EXPECT_TRUE(f.isInside({0.2f, 0, 8}));
    EXPECT_FALSE(f.isInside({-0.2f, 0, 8})) << "left of the portal";

    Frustum2 reversed;
    reversed.setupClipped(outer, portal, true);
    EXPECT_FALSE(reversed.isInside({0.2f, 0, 8})) << "reversed order turns the planes outward";

    Frustum2 missed;
    missed.setupClipped(outer, Points{{5, 0, 5}, {5, 1, 5}, {6, 1, 5}, {6, 0, 5}}, false);
    EXPECT_EQ(missed.numPoints, 0) << "a portal outside the view: nothing seen";
}

TEST_F(Frustum2Test, PolygonsPastTheBufferAreRefusedAndTheFrustumOnlyGrows)
{
    LogCapture capture;
    const Frustum2 outer = viewFrustum();
    Frustum2 f;
    // The radius of 0.2 fits well inside the 0.5 view, so it is the point count that gets this
    // portal refused, not its position.
    f.setupClipped(outer, circle(70, 0.2f, 5), false);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Frustum2::setupClipped: a portal of 70 points"));
    ASSERT_EQ(f.numPoints, outer.numPoints) << "the outer frustum, which sees at least what the portal shows";
    for (int i = 0; i < f.numPoints; ++i) {
        EXPECT_EQ(f.planes[i], outer.planes[i]);
    }

    // A 64-gon cut at one corner would need 65 points: that plane is left unapplied.
    capture.clear();
    Frustum2 full = polygon(circle(Frustum2::MAX_POINTS, 1.0f, 5));
    // The neighbours of that point are at cos(2π/64) = 0.9952, in front of x = 0.998. Losing one
    // corner and gaining two crossings makes 64 - 1 + 2 = 65.
    full.clipPlane = plane({-1, 0, 0}, 0.998f); // only the point at x = 1 is behind
    full.clipByPlane();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Frustum2::clipByPlane: the clip would keep 65 points"));
    EXPECT_EQ(full.numPoints, Frustum2::MAX_POINTS);
    EXPECT_EQ(kept(full), circle(Frustum2::MAX_POINTS, 1.0f, 5));

    capture.clear();
    Frustum2 fewer;
    fewer.setupFor4Points({0, 0, 0}, Points{{1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Frustum2::setupFor4Points: needs 4 points, got 2"));
    EXPECT_EQ(fewer.numPoints, 0);
}

TEST_F(Frustum2Test, MovingPlanesKeepsWhatTheyEnclose)
{
    engine::GameObject* house = engine::GameObject::create("House");
    house->transform().setPosition({10, 0, 0});
    house->transform().setRotation(engine::Quaternion::euler(0, 90, 0));
    Frustum2 f = viewFrustum();
    // Inside the view before the move, as 0.3 and 0.2 are both below the 0.5 limit at z = 5.
    const Vector3 local(0.3f, 0.2f, 5);
    const Vector3 world = house->transform().transformPoint(local);

    LogCapture capture;
    f.transformFrustum(house->transform());
    EXPECT_TRUE(f.isInside(world));
    EXPECT_FALSE(f.isInside(local));
    // After the move the planes meet at the house's position while eye still holds the old one, so
    // the two must not be combined until the inverse has been applied.
    EXPECT_EQ(f.eye, Vector3(0, 0, 0)) << "the eye is not moved";
    f.inverseTransformFrustum(house->transform());
    EXPECT_TRUE(f.isInside(local));
    EXPECT_FALSE(capture.contains("Bad point"));

    // A plane of twice unit normal is reported, and moved all the same.
    f.planes[0].normal = f.planes[0].normal * 2.0f;
    f.planes[0].distance = 3.0f;
    f.transformFrustum(house->transform());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Bad point"));
    EXPECT_NEAR(f.planes[0].normal.magnitude(), 1.0f, 1e-5f);
}

TEST(FrustumAllocatorTest, PoolGrowsByThirtyTwoAndHandsOutFromTheStartAfterAReset)
{
    FrustumAllocator pool;
    ASSERT_EQ(pool.frs.size(), 8u);
    std::vector<Frustum2*> first;
    first.reserve(8);
    for (int i = 0; i < 7; ++i) {
        first.push_back(pool.ALLOC_NEXT_FR());
    }
    // Seven requests leave the pool at 8; the next one brings it to 8 + 32 = 40.
    EXPECT_EQ(pool.frs.size(), 8u);
    first.push_back(pool.ALLOC_NEXT_FR());
    EXPECT_EQ(pool.frs.size(), 40u) << "the eighth request grows the pool";
    first.back()->numPoints = 3;

    pool.RESET_ALLOCATOR();
    for (Frustum2* expected : first) {
        // Seven of these pointers were taken before the pool grew, so this also proves that growth
        // does not move frusta already handed out.
        EXPECT_EQ(pool.ALLOC_NEXT_FR(), expected) << "the same frusta, in order";
    }
    // A frustum from the pool can carry its last user's state, so it has to be set up before it is
    // read.
    EXPECT_EQ(first.back()->numPoints, 3) << "reused as they are";
}
