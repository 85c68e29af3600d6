/*
 * Checks polygon construction, clipping, splitting, merging and corner queries on small shapes
 * whose results can be worked out by hand, backed by seeded random planes. Signed distance is
 * normal · p - dist, so a positive value means the front, which is the part a chop keeps. For
 * successive corners a, b, c, (c - a) × (b - a) points along the winding's plane normal. Logged
 * errors count as behaviour and are read through a LogCapture that must be alive during the call.
 * dWinding::nTexCoords is static, so the merge checks on it depend on the order of the calls.
 */
#include "geometry/kernel/dWinding.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double K = 4.0 * dWinding::MAX_WORLD_COORD;

// An axis-aligned rectangle in z = 0, counter-clockwise seen from +z (plane normal -z).
dWinding rect(double x0, double y0, double x1, double y1)
{
    return dWinding(dVec3(x0, y0, 0), dVec3(x1, y0, 0), dVec3(x1, y1, 0), dVec3(x0, y1, 0));
}

// Sums the cross products of the fan around corner 0 and halves the length: the unit square gives
// two vectors of length 1, so 2 * 0.5 = 1. This holds for flat polygons, where the vectors share
// one line.
double area(const dWinding& w)
{
    dVec3 sum;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty winding; with
    // fewer than three corners the loop is skipped and the area is 0.
    for (std::size_t i = 1; i + 1 < w.p.size(); ++i) {
        sum = sum + (w.p[i] - w.p[0]).crossProduct(w.p[i + 1] - w.p[0]);
    }
    return sum.len() * 0.5;
}

dVec3 unitVector(std::mt19937& rng)
{
    // Three independent normal draws have no preferred direction once normalized, whereas draws
    // from a cube would favour its diagonals.
    std::normal_distribution<double> g;
    dVec3 v(g(rng), g(rng), g(rng));
    v.normalize();
    return v;
}

// Every point on the plane, and every corner turning the same way about the plane's normal.
void expectConvexOnPlane(const dWinding& w, const dPlane& plane, double eps)
{
    const std::size_t n = w.p.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(plane.distanceTo(w.p[i]), 0.0, eps);
        const dVec3& a = w.p[i];
        // The modulo wraps the last two corners round to the start, so the closing corners are
        // checked too.
        const dVec3& b = w.p[(i + 1) % n];
        const dVec3& c = w.p[(i + 2) % n];
        // For rect(0, 0, 1, 1) at i = 0 the product is (1, 1, 0) × (1, 0, 0) = (0, 0, -1), which
        // along the normal -z gives +1. Collinear corners give 0 and pass; eps absorbs rounding.
        EXPECT_GE((c - a).crossProduct(b - a).dotProduct(plane.normal), -eps) << "concave at " << i;
    }
}

} // namespace

TEST(dWinding, BaseWindingForPlaneLaysOutTheDocumentedSquare)
{
    const dWinding w = dWinding::baseWindingForPlane(dPlane(dVec3(0, 0, 1), 0));
    ASSERT_EQ(w.p.size(), 4u);
    // The corner order matters as much as the positions: it runs clockwise seen from +z, which is
    // what makes the normal +z. Starting at (K, K, 0), c - a = (-2K, -2K, 0) and b - a = (0, -2K,
    // 0), whose cross product has z = 4K².
    EXPECT_EQ(w.p[0], dVec3(K, K, 0));
    EXPECT_EQ(w.p[1], dVec3(K, -K, 0));
    EXPECT_EQ(w.p[2], dVec3(-K, -K, 0));
    EXPECT_EQ(w.p[3], dVec3(-K, K, 0));
    EXPECT_TRUE(w.isHuge());
}

TEST(dWinding, BaseWindingKeepsItsPlaneForEveryDominantAxis)
{
    const double h = std::sqrt(0.5);
    const dPlane planes[] = {
        {{1, 0, 0}, 3},     {{0, 1, 0}, -2}, {{0, 0, 1}, 1}, {{0, 0, -1}, 4}, {{h, h, 0}, 1}, // x/y tie: x wins
        {{0, h, h}, 0},                                                                       // y/z tie: y wins
        {{0.6, 0, 0.8}, 5},
    };
    for (const dPlane& pl : planes) {
        SCOPED_TRACE(pl.normal.toString());
        const dWinding w = dWinding::baseWindingForPlane(pl);
        // The plane is worked out again from the corners, so a wrong corner order would show up as
        // a flipped normal and a wrong offset as a different dist.
        const dPlane back = w.getPlane();
        EXPECT_NEAR(back.normal.distance(pl.normal), 0.0, 1e-12);
        EXPECT_NEAR(back.dist, pl.dist, 1e-9);
        EXPECT_NEAR(w.getCenter().distance(pl.getCenterPoint()), 0.0, 1e-9);
    }
}

TEST(dWinding, BaseWindingOfAShortNormalCollapsesAndLogs)
{
    engine::LogCapture capture;
    // The normal has length about 0.87 and no component large enough to count as dominant. The
    // winding still has four corners, but all of them sit at normal * dist = (0.5, 0.5, 0.5) * 2 =
    // (1, 1, 1).
    const dWinding w = dWinding::baseWindingForPlane(dPlane(dVec3(0.5, 0.5, 0.5), 2));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "BaseWindingForPlaneAccu: no dominant axis found"));
    ASSERT_EQ(w.p.size(), 4u);
    for (const dVec3& q : w.p) {
        EXPECT_EQ(q, dVec3(1, 1, 1));
    }
}

TEST(dWinding, ChopKeepsTheFrontPart)
{
    const dWinding square = rect(0, 0, 2, 2);
    struct Case {
        const char* name;
        dPlane plane;
        std::size_t points; // 0: emptied
        bool unchanged;
    };
    // Distances decide each row. For x = 1 the corners give -1, 1, 1, -1, so two corners stay and
    // two crossings are added: four points again, but a different winding. The diagonal has (0, 0)
    // and (2, 2) at distance 0 and only (0, 2) in front, which leaves a triangle without new
    // points. Corners merely on the plane do not cause a cut, yet a winding lying wholly in the
    // plane is emptied.
    const Case cases[] = {
        {"all in front", {{1, 0, 0}, -1}, 4, true},
        {"all behind", {{1, 0, 0}, 3}, 0, false},
        {"all on the plane", {{0, 0, 1}, 0}, 0, false},
        {"touching edge, rest in front", {{1, 0, 0}, 0}, 4, true},
        {"through two corners", {{-std::sqrt(0.5), std::sqrt(0.5), 0}, 0}, 3, false},
        {"through the middle", {{1, 0, 0}, 1}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dWinding w = square;
        w.chopWindingInPlace(c.plane, 0.01);
        EXPECT_EQ(w.p.size(), c.points);
        EXPECT_EQ(w == square, c.unchanged);
        for (const dVec3& q : w.p) {
            // Corners within epsilon of the plane count as on it and are kept, so they may lie up
            // to 0.01 behind.
            EXPECT_GE(c.plane.distanceTo(q), -0.01);
        }
    }
}

TEST(dWinding, ChopOfTheGroundBaseWindingKeepsPositiveX)
{
    dWinding w = dWinding::baseWindingForPlane(dPlane(dVec3(0, 1, 0), 0));
    w.chopWindingInPlace(dPlane(dVec3(1, 0, 0), 0), 0.01);
    ASSERT_EQ(w.p.size(), 4u);
    int onPlane = 0;
    for (const dVec3& q : w.p) {
        // No tolerance here: the edges run between -K and K, and the crossing must land on exactly
        // 0 in spite of those huge coordinates.
        EXPECT_GE(q.x, 0.0);
        onPlane += q.x == 0.0 ? 1 : 0;
    }
    EXPECT_EQ(onPlane, 2);
}

TEST(dWinding, CrossingsOnAxisPlanesTakeThePlaneCoordinateExactly)
{
    // Interpolating from 0.1 to 0.9 would give 0.30000000000000004.
    const dWinding w(dVec3(0.1, 0, 0), dVec3(0.9, 0.3, 0), dVec3(0.9, 0.3, 1), dVec3(0.1, 0, 1));
    dWinding below = w;
    // The normal (-1, 0, 0) with dist -0.3 has x < 0.3 in front, so the two chops keep opposite
    // sides of the same plane. Both must yield the identical x, otherwise neighbouring pieces
    // would not meet.
    below.chopWindingInPlace(dPlane(dVec3(-1, 0, 0), -0.3), 0.001);
    dWinding above = w;
    above.chopWindingInPlace(dPlane(dVec3(1, 0, 0), 0.3), 0.001);
    for (const dWinding* part : {&below, &above}) {
        ASSERT_EQ(part->p.size(), 4u);
        int exact = 0;
        for (const dVec3& q : part->p) {
            exact += q.x == 0.3 ? 1 : 0;
        }
        EXPECT_EQ(exact, 2);
    }
    // Only x is taken from the plane; y is still interpolated. The crossing lies (0.3 - 0.1) /
    // (0.9 - 0.1) = 0.25 along the edge, so y = 0.25 * 0.3 = 0.075.
    EXPECT_NEAR(below.p[1].y, 0.075, 1e-15);
}

TEST(dWinding, ChopsCutABaseWindingDownToACubeFace)
{
    dWinding w = dWinding::baseWindingForPlane(dPlane(dVec3(0, 1, 0), 1));
    const dPlane cube[] = {{{1, 0, 0}, -1}, {{-1, 0, 0}, -1}, {{0, 0, 1}, -1}, {{0, 0, -1}, -1}};
    for (const dPlane& side : cube) {
        // Until the fourth cut at least one direction still reaches out to the base winding's
        // corners, so the winding stays huge. After it, x and z both span -1 to 1 and the area is
        // 2 * 2 = 4.
        EXPECT_TRUE(w.isHuge());
        w.chopWindingInPlace(side, 0.01);
    }
    EXPECT_FALSE(w.isHuge());
    EXPECT_EQ(w.p.size(), 4u);
    EXPECT_NEAR(area(w), 4.0, 1e-9);
}

TEST(dWinding, RandomChopsStayConvexOnThePlane)
{
    // The fixed seed lets a failing trial be run again with the same standard library.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> offset(1.0, 5.0);
    int kept = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const dPlane face(unitVector(rng), offset(rng) - 3.0);
        dWinding w = dWinding::baseWindingForPlane(face);
        std::vector<dPlane> cuts;
        for (int k = 0; k < 8; ++k) {
            cuts.emplace_back(unitVector(rng), -offset(rng)); // the origin stays in front of each
            w.chopWindingInPlace(cuts.back(), 0.01);
        }
        // A face lies up to 2 from the origin while a cut may pass at distance 1, so losing the
        // whole face is a valid outcome.
        if (w.isEmpty()) {
            continue;
        }
        ++kept;
        SCOPED_TRACE(trial);
        expectConvexOnPlane(w, face, 1e-6);
        for (const dPlane& cut : cuts) {
            for (const dVec3& q : w.p) {
                EXPECT_GE(cut.distanceTo(q), -0.01);
            }
        }
    }
    // Without a minimum count the loop could pass by skipping every trial.
    EXPECT_GT(kept, 100) << "most faces should survive the cuts";
}

TEST(dWinding, SplitsKeepTheWholeAreaOnTheRightSides)
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    for (int trial = 0; trial < 200; ++trial) {
        const dWinding w = rect(-1, -1, 1, 1);
        const dPlane pl(unitVector(rng), coord(rng));
        const dWinding::SplitResult split = w.splitWinding(pl, 0.001);
        // The area and side checks need each other: the total alone would accept swapped parts,
        // and the sides alone would accept a part with a missing corner. A plane that misses the
        // square leaves one part unset, and the other must then carry the full area of 4.
        double total = 0.0;
        if (split.front) {
            total += area(*split.front);
            for (const dVec3& q : split.front->p) {
                EXPECT_GE(pl.distanceTo(q), -0.001);
            }
        }
        if (split.back) {
            total += area(*split.back);
            for (const dVec3& q : split.back->p) {
                EXPECT_LE(pl.distanceTo(q), 0.001);
            }
        }
        EXPECT_NEAR(total, 4.0, 1e-9) << "trial " << trial;
    }
}

TEST(dWinding, SplitOfWholeWindingsCopiesToOneSide)
{
    const dWinding w = rect(0, 0, 1, 1);
    // A winding lying in the plane goes to the back, unlike in a chop, where it vanishes. Callers
    // therefore get it once, not twice or not at all.
    const dWinding::SplitResult inPlane = w.splitWinding(dPlane(dVec3(0, 0, 1), 0), 0.001);
    EXPECT_FALSE(inPlane.front);
    ASSERT_TRUE(inPlane.back);
    EXPECT_EQ(*inPlane.back, w);

    const dWinding::SplitResult inFront = w.splitWinding(dPlane(dVec3(0, 0, 1), -1), 0.001);
    EXPECT_FALSE(inFront.back);
    ASSERT_TRUE(inFront.front);
    EXPECT_EQ(*inFront.front, w);

    // A corner on the plane goes to both parts.
    const dWinding::SplitResult diagonal = w.splitWinding(dPlane(dVec3(1, 1, 0), 1), 0.001);
    // With x + y - 1 the corners give -1, 0, 1, 0. The two zeros are shared, so each part has its
    // own corner plus both of them: three points. The normal is not unit length, which only scales
    // the distances.
    ASSERT_TRUE(diagonal.front && diagonal.back);
    EXPECT_EQ(diagonal.front->p.size(), 3u);
    EXPECT_EQ(diagonal.back->p.size(), 3u);
}

TEST(dWinding, SplitHandlesMoreCornersThanTheScratchStartsWith)
{
    std::vector<dVec3> circle;
    for (int i = 0; i < 1000; ++i) {
        // Negative angles walk clockwise seen from +z, so the circle's normal is +z.
        const double a = -2.0 * std::numbers::pi * i / 1000;
        circle.emplace_back(std::cos(a), std::sin(a), 0.0);
    }
    const dWinding w(circle);
    const dWinding::SplitResult split = w.splitWinding(dPlane(dVec3(1, 0, 0), 0.2), 1e-9);
    ASSERT_TRUE(split.front && split.back);
    // No corner falls on x = 0.2, so the 1000 corners are divided between the parts, and the two
    // crossings appear in both: 1000 + 2 * 2 = 1004.
    EXPECT_EQ(split.front->p.size() + split.back->p.size(), 1004u);
    dWinding chopped = w;
    chopped.chopWindingInPlace(dPlane(dVec3(1, 0, 0), 0.2), 1e-9);
    // Chopping and splitting must agree on the front part, including where its corner list starts.
    EXPECT_EQ(chopped, *split.front);
}

TEST(dWinding, OnPlaneSideClassification)
{
    const dWinding w = rect(0, 0, 1, 1);
    struct Case {
        dPlane plane;
        int side;
    };
    // Zero distances are neutral: the first row gives 0, 1, 2, 1 and counts as front, the second
    // 0, -1, -1, 0 as back. In the third every corner is at -0.0005, within the 0.001 epsilon.
    const Case cases[] = {
        {{{1, 1, 0}, 0}, dWinding::SIDE_FRONT}, // touches at one corner
        {{{-1, 0, 0}, 0}, dWinding::SIDE_BACK},
        {{{0, 0, 1}, 0.0005}, dWinding::SIDE_ON},
        {{{1, 0, 0}, 0.5}, dWinding::SIDE_CROSS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w.onPlaneSide(c.plane, 0.001), c.side) << c.plane.normal.toString();
    }
    // With no corner on either side, an empty winding counts as on the plane.
    EXPECT_EQ(dWinding().onPlaneSide(dPlane(dVec3(1, 0, 0), 0), 0.001), dWinding::SIDE_ON);
}

TEST(dWinding, MergesAlongASharedEdgeOnlyWhenConvex)
{
    const dWinding left = rect(0, 0, 1, 1);
    const dPlane pl = left.getPlane();

    const std::optional<dWinding> joined = left.tryToMergeWith(rect(1, 0, 2, 1), pl);
    ASSERT_TRUE(joined);
    // The result starts at the left square's corner after the shared edge. Both shared corners,
    // (1, 0) and (1, 1), would lie on straight lines and are dropped: 4 + 4 - 2 duplicates - 2
    // collinear = 4.
    EXPECT_EQ(joined->p, (std::vector<dVec3>{{0, 1, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}}));

    EXPECT_FALSE(left.tryToMergeWith(rect(1, 1, 2, 2), pl)) << "corner only";

    // The triangle's far corner dips below the square's bottom line: concave at (1, 0).
    const dWinding dip(std::vector<dVec3>{{1, 0, 0}, {2, -1, 0}, {1, 1, 0}});
    EXPECT_FALSE(left.tryToMergeWith(dip, pl));
    // A triangle whose corner stays above that line keeps both shared corners.
    const dWinding roof(std::vector<dVec3>{{1, 0, 0}, {2, 0.5, 0}, {1, 1, 0}});
    const std::optional<dWinding> house = left.tryToMergeWith(roof, pl);
    ASSERT_TRUE(house);
    // Here the outline bends at both shared corners, so they stay: 4 + 3 - 2 duplicates = 5.
    EXPECT_EQ(house->p.size(), 5u);
}

TEST(dWinding, MergeCarriesTextureCoordinatesOfThePointsTaken)
{
    const dWinding left = rect(0, 0, 1, 1);
    const dWinding right = rect(1, 0, 2, 1);
    const std::vector<engine::Vector2> tl = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The right square's values are ten times larger, so each entry of the result shows which
    // winding it came from.
    const std::vector<engine::Vector2> tr = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    ASSERT_TRUE(left.tryToMergeWith(right, left.getPlane(), tl, tr));
    ASSERT_TRUE(dWinding::nTexCoords);
    EXPECT_EQ(*dWinding::nTexCoords, (std::vector<engine::Vector2>{{0, 1}, {0, 0}, {20, 0}, {20, 10}}));

    // A failed merge leaves them; a merge without coordinates clears them.
    EXPECT_FALSE(left.tryToMergeWith(rect(5, 5, 6, 6), left.getPlane(), tl, tr));
    EXPECT_TRUE(dWinding::nTexCoords);
    ASSERT_TRUE(left.tryToMergeWith(right, left.getPlane()));
    EXPECT_FALSE(dWinding::nTexCoords);

    engine::LogCapture capture;
    const std::vector<engine::Vector2> shortList = {{0, 0}};
    // One coordinate for four corners does not stop the merge; it only yields no coordinates and
    // logs one error.
    ASSERT_TRUE(left.tryToMergeWith(right, left.getPlane(), shortList, tr));
    EXPECT_FALSE(dWinding::nTexCoords);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(dWinding, GetPlaneSkipsCollinearTriplesAndLogsWhenNoneIsLeft)
{
    const dWinding w(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(2, 0, 0), dVec3(2, 0, 2));
    // Corners 0, 1, 2 lie on one line, so the normal comes from 1, 2, 3: (1, 0, 2) × (1, 0, 0) =
    // (0, 2, 0), normalized to +y.
    EXPECT_EQ(w.getPlane().normal, dVec3(0, 1, 0));

    engine::LogCapture capture;
    const dWinding line(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(2, 0, 0), dVec3(3, 0, 0));
    EXPECT_EQ(line.getPlane(), dPlane::zero);
    EXPECT_EQ(dWinding().getPlane(), dPlane::zero);
    // One error for the straight line and one for the empty winding, however many triples were
    // tried.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.contains("failed to make plane for winding"));
}

TEST(dWinding, RemoveDoublesComparesWithTheCurrentSuccessor)
{
    dWinding w(std::vector<dVec3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_EQ(w.removeDoubles(1e-6), 1);
    EXPECT_EQ(w.p.size(), 4u);
    dWinding lone(std::vector<dVec3>{{5, 5, 5}});
    // The only corner is its own successor, at distance 0, so it is removed as well.
    EXPECT_EQ(lone.removeDoubles(1e-6), 1);
    EXPECT_TRUE(lone.isEmpty());
    dWinding cluster(std::vector<dVec3>{{0, 0, 0}, {0.0001, 0, 0}, {0, 0.0001, 0}});
    // The corners are 1e-4 or more apart, yet 1e-6 removes them: squared, the distances are 1e-8
    // and 2e-8, so the limit behaves as one on squared distance. The last corner left is then its
    // own double.
    EXPECT_EQ(cluster.removeDoubles(1e-6), 3);
}

TEST(dWinding, QueriesOnPointsAndEdges)
{
    const dWinding far = rect(100, 100, 101, 101);
    const engine::Bounds box = far.calcBounds();
    EXPECT_EQ(box.min(), engine::Vector3(0, 0, 0)) << "the frame's origin is always inside";
    EXPECT_EQ(box.max(), engine::Vector3(101, 101, 0));

    EXPECT_FALSE(rect(0, 0, 1, 1).hasColinearVertex());
    EXPECT_TRUE(dWinding(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(2, 0, 0), dVec3(1, 1, 0)).hasColinearVertex());

    const std::optional<dVec3> common = far.findFirstCommonVertex(rect(101.0005, 101, 102, 102), 0.001);
    ASSERT_TRUE(common);
    // The match returned is the other winding's corner, not this winding's (101, 101, 0).
    EXPECT_EQ(*common, dVec3(101.0005, 101, 0));
    EXPECT_FALSE(far.findFirstCommonVertex(rect(101.001, 101, 102, 102), 0.001)) << "strictly below epsilon";

    // Horizontal winding: from corner (0, 0, 0) its edges run to +x (next) and +z (previous).
    const dWinding floor(dVec3(0, 0, 0), dVec3(2, 0, 0), dVec3(2, 0, 2), dVec3(0, 0, 2));
    // The height of 5 does not prevent the match, so the corner is looked up by x and z alone.
    EXPECT_EQ(floor.findVertexAndMove({0.01, 5, 0.01}, {1, 0, 0}), dVec3(2, 0, 0));
    EXPECT_EQ(floor.findVertexAndMove({0, 0, 0}, {0, 0, 1}), dVec3(0, 0, 2));
    EXPECT_FALSE(floor.findVertexAndMove({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(floor.findVertexAndMove({0.1, 0, 0}, {1, 0, 0})) << "too far from every corner";
}

TEST(dWinding, InPlaceChanges)
{
    dWinding w = rect(0, 0, 1, 1);
    // The given point is 0.005 off the corner and still selects it. The offset is added to the
    // corner itself, so z becomes 3 and not 3.005.
    const dVec3 toMove[] = {{1, 1, 0.005}};
    w.moveVertices(toMove, {0, 0, 3});
    EXPECT_EQ(w.p[2], dVec3(1, 1, 3));
    EXPECT_EQ(w.p[1], dVec3(1, 0, 0));

    w = rect(0, 0, 1, 1);
    w.rotateAround({0, 0, 90}, {5, 0, 0});
    // The quarter turn about z takes (1, 0, 0) to (0, 1, 0), and adding (5, 0, 0) gives (5, 1, 0).
    EXPECT_NEAR(w.p[1].distance({5, 1, 0}), 0.0, 1e-12) << "rotated about the origin, then offset";

    w = rect(0, 0, 1, 1);
    w.reverse();
    EXPECT_NEAR(w.getPlane().normal.z, 1.0, 1e-12);

    engine::LogCapture capture;
    EXPECT_TRUE(dWinding(-3).isEmpty());
    EXPECT_EQ(dWinding(3).p, std::vector<dVec3>(3));
    // Only the negative count logs; a count of 3 quietly gives three default points.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(dWinding, MeshIsATwoSidedFan)
{
    const WindingMesh mesh = rect(0, 0, 1, 1).getMesh();
    EXPECT_EQ(mesh.name, "BrushMesh");
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.normals, std::vector<engine::Vector3>(4, engine::Vector3(0, 0, -1)));
    // Each fan triangle is followed by its reverse, 0 1 2 then 2 1 0, so both sides are drawn from
    // the same four vertices. The normals are shared too and follow the plane normal.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 2, 3, 3, 2, 0}));
    EXPECT_TRUE(dWinding().getMesh().vertices.empty());
}
