/*
 * Checks both partitions in two ways: small hand-worked outlines have their pieces compared
 * exactly, including piece order and start corner, while seeded random outlines are judged by
 * properties such as convexity, orientation and total area. The helpers work mostly in double
 * precision, so their own rounding stays small beside that of the float results. Signed area ties
 * them together: it is positive for a counter-clockwise piece, so a flipped piece shows up in the
 * sums. Expected messages are read back through a log capture that is alive during the call.
 */
#include "geometry/kernel/BayazitDecomposer.h"
#include "geometry/kernel/dBounds.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using Poly = BayazitDecomposer::Polygon2;
using Pieces = std::vector<Poly>;

// Counter-clockwise, area 3, with its one reflex corner (1, 1) at index 3. Tests below rely on
// these indices, so reordering the points changes their expected values.
const Poly L_SHAPE = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Shoelace sum, negative for a clockwise outline. For L_SHAPE the cross products add up to 6,
// giving 3. An empty piece gives 0, since the loop never reaches the modulo by its size.
double areaOf(const Poly& p)
{
    double a = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vector2& u = p[i];
        const engine::Vector2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    }
    return a * 0.5;
}

// Counter-clockwise with no corner turning right beyond rounding.
bool isConvexCcw(const Poly& p)
{
    // Bounds the doubled area of the triangle a, b, c, not an angle, so its strictness depends on
    // the size of the outline.
    constexpr double TURN_EPSILON = 1e-3;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vector2& a = p[i];
        const engine::Vector2& b = p[(i + 1) % p.size()];
        const engine::Vector2& c = p[(i + 2) % p.size()];
        // For L_SHAPE around (1, 1), a = (2, 1) and c = (1, 2) give -1 * 1 - 0 * -1 = -1, a right
        // turn. Collinear corners give 0 and pass.
        const double turn =
            (static_cast<double>(b.x) - a.x) * (c.y - a.y) - (static_cast<double>(b.y) - a.y) * (c.x - a.x);
        if (turn < -TURN_EPSILON) {
            return false;
        }
    }
    return true;
}

// A star-shaped simple polygon: random radii at increasing angles.
Poly randomStar(std::mt19937& rng, int corners)
{
    std::uniform_real_distribution<float> radius(2.0f, 10.0f);
    Poly p;
    for (int i = 0; i < corners; ++i) {
        // Even angle steps below half a turn keep the origin inside and the edges from crossing,
        // whatever the radii. This needs at least three corners.
        const double a = 2.0 * std::numbers::pi * i / corners;
        const float r = radius(rng);
        p.emplace_back(static_cast<float>(std::cos(a)) * r, static_cast<float>(std::sin(a)) * r);
    }
    return p;
}

// A rectilinear outline like a room's: a bottom edge and columns of random heights, neighbours
// always differing so that no corner is straight.
Poly randomHistogram(std::mt19937& rng, int columns)
{
    std::uniform_int_distribution<int> height(2, 6);
    Poly p = {{0, 0}, {static_cast<float>(columns), 0}};
    for (int c = columns - 1; c >= 0; --c) {
        // Even columns have height 1 and odd ones 2 to 6, which is what keeps neighbours
        // different. Walking from the last column to the first makes the outline
        // counter-clockwise, with 2 + 2 * columns corners.
        const float h = static_cast<float>(c % 2 == 0 ? 1 : height(rng));
        p.emplace_back(static_cast<float>(c + 1), h);
        p.emplace_back(static_cast<float>(c), h);
    }
    return p;
}

double totalArea(const Pieces& pieces)
{
    double total = 0.0;
    for (const Poly& piece : pieces) {
        total += areaOf(piece);
    }
    return total;
}

// Takes the outline in either orientation, hence the absolute area, but the pieces must be
// counter-clockwise.
void expectConvexCover(const Pieces& pieces, const Poly& polygon)
{
    double total = 0.0;
    for (const Poly& piece : pieces) {
        EXPECT_TRUE(isConvexCcw(piece));
        total += areaOf(piece);
    }
    EXPECT_NEAR(total, std::abs(areaOf(polygon)), 1e-3 * std::abs(areaOf(polygon)));
}

// Does not ask for convexity. The outline must be counter-clockwise, because a negative area would
// also make the tolerance negative. An empty last piece fails the strict area check.
void expectExactCover(const Pieces& pieces, const Poly& polygon)
{
    EXPECT_NEAR(totalArea(pieces), areaOf(polygon), 1e-3 * areaOf(polygon));
    for (const Poly& piece : pieces) {
        EXPECT_GT(areaOf(piece), 0.0) << "pieces keep the outline's orientation";
    }
}

} // namespace

TEST(BayazitDecomposer, LShapePiecesInEitherOrder)
{
    const Poly reversed(L_SHAPE.rbegin(), L_SHAPE.rend()); // starts at (0, 2)
    for (const Poly& input : {L_SHAPE, reversed}) {
        // The cut runs along the diagonal from the reflex corner (1, 1) to (0, 0), so both pieces
        // hold these two points and have area 1.5.
        EXPECT_EQ(BayazitDecomposer::ConvexPartition_R(input, 0),
                  (Pieces{{{1, 1}, {1, 2}, {0, 2}, {0, 0}}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}}}));
        // Edge (1, 1) -> (1, 2) extended backwards meets the bottom edge at (1, 0), a new point.
        // The square it closes comes first, the remainder last.
        EXPECT_EQ(BayazitDecomposer::ConvexPartition2(input),
                  (Pieces{{{1, 0}, {2, 0}, {2, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}}));
    }
}

TEST(BayazitDecomposer, SplitterCutsOnlyInsideTheOutline)
{
    // An arch: a convex corner's backward ray leaves the outline and would hit the other leg.
    const Poly arch = {{0, 0}, {1, 0}, {1, 2}, {2, 2}, {2, 0}, {3, 0}, {3, 3}, {0, 3}};
    const Pieces pieces = BayazitDecomposer::ConvexPartition2(arch);
    // The outline has two reflex corners, (1, 2) and (2, 2); two cuts make three pieces.
    EXPECT_EQ(pieces.size(), 3u);
    expectConvexCover(pieces, arch);
    expectExactCover(pieces, arch);
}

TEST(BayazitDecomposer, ConvexAndDegenerateInput)
{
    const Poly square = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}; // (1, 0) lies on a straight edge
    const Pieces expected = {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}};
    EXPECT_EQ(BayazitDecomposer::ConvexPartition_R(square, 0), expected);
    EXPECT_EQ(BayazitDecomposer::ConvexPartition2(square), expected);

    // The squared edge lengths are about 0.0001, 0.0002 and 0.0001, all below
    // CLEAR_MIN_EDGE_LEN_SQ, so cleaning leaves too few points for a piece.
    const Poly tiny = {{0, 0}, {0.01f, 0}, {0, 0.01f}};
    EXPECT_TRUE(BayazitDecomposer::ConvexPartition_R(tiny, 0).empty());
    EXPECT_TRUE(BayazitDecomposer::ConvexPartition_R({{0, 0}, {1, 0}}, 0).empty());

    engine::LogCapture capture;
    EXPECT_TRUE(BayazitDecomposer::ConvexPartition_R(L_SHAPE, 101).empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error,
                                 "BayazitDecomposer::ConvexPartition: depth is 101, suspecting stack overflow!"));
}

TEST(BayazitDecomposer, ThreeDimensionalWrappersDropAndRestoreAnAxis)
{
    BayazitDecomposer::Polygon3 floor;
    for (const engine::Vector2& p : L_SHAPE) {
        floor.emplace_back(p.x, 5.0f, p.y);
    }
    for (const auto& pieces :
         {BayazitDecomposer::ConvexPartition2DSkipAxis(floor, 1), BayazitDecomposer::ConvexPartition2(floor, 1)}) {
        ASSERT_EQ(pieces.size(), 2u);
        for (const engine::Vector3& q : pieces[0]) {
            // The dropped coordinate comes back as 0, not the floor's 5; a caller that needs the
            // height must restore it.
            EXPECT_EQ(q.y, 0.0f);
        }
    }
    EXPECT_EQ(BayazitDecomposer::ConvexPartition2(floor, 1)[0][0], engine::Vector3(1, 0, 0));

    // Axis 3 projects all points onto (0, 0), and cleaning removes them. The recursive partition
    // then returns no piece, while the splitter still returns its remainder, one empty piece.
    EXPECT_TRUE(BayazitDecomposer::ConvexPartition2DSkipAxis(floor, 3).empty());
    const auto splitter = BayazitDecomposer::ConvexPartition2(floor, 3);
    ASSERT_EQ(splitter.size(), 1u);
    EXPECT_TRUE(splitter[0].empty());

    EXPECT_EQ(BayazitDecomposer::ConvertListV2ToV3({{1, 2}}, 0), (BayazitDecomposer::Polygon3{{0, 1, 2}}));
    EXPECT_EQ(BayazitDecomposer::ConvertListV2ToV3({{1, 2}}, 2), (BayazitDecomposer::Polygon3{{1, 2, 0}}));
}

TEST(BayazitDecomposer, IndexHelpersWrap)
{
    const Poly& v = L_SHAPE;
    EXPECT_EQ(BayazitDecomposer::At(-1, v), v[5]);
    // Minus six is a full turn on six corners. A plain % yields zero or negative results for
    // negative operands, so At has to correct for that.
    EXPECT_EQ(BayazitDecomposer::At(-6, v), v[0]);
    EXPECT_EQ(BayazitDecomposer::At(7, v), v[1]);
    // The end index 1 is raised to 7, so corners 4, 5, 6 and 7 are read, wrapping to 4, 5, 0 and
    // 1.
    EXPECT_EQ(BayazitDecomposer::Copy(4, 1, v), (Poly{v[4], v[5], v[0], v[1]}));
    EXPECT_EQ(BayazitDecomposer::PreviousIndex(v, 0), 5);
    EXPECT_EQ(BayazitDecomposer::NextIndex(v, 5), 0);
    EXPECT_TRUE(BayazitDecomposer::Reflex(3, v));
    EXPECT_FALSE(BayazitDecomposer::Reflex(2, v));
}

TEST(BayazitDecomposer, CentreAndBounds)
{
    EXPECT_EQ(BayazitDecomposer::calcCenter({}), engine::Vector3());
    EXPECT_EQ(BayazitDecomposer::calcCenter({{0, 0, 0}, {1, 2, 3}}), engine::Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(BayazitDecomposer::calcPolyBounds({{3, 4, 5}}), engine::Bounds({3, 4, 5}, engine::Vector3::zero()));
    EXPECT_EQ(BayazitDecomposer::calcPolyBounds({{3, 4, 5}, {-1, 6, 5}}), boundsFromMinMax({-1, 4, 5}, {3, 6, 5}));
    EXPECT_EQ(BayazitDecomposer::calcPolyBounds({}), engine::Bounds());
}

TEST(BayazitDecomposer, SegmentAndRayHelpers)
{
    EXPECT_FALSE(BayazitDecomposer::LineIntersect2({0, 0}, {2, 2}, {2, 2}, {3, 0})) << "shared end";
    EXPECT_EQ(BayazitDecomposer::LineIntersect2({0, 0}, {2, 2}, {0, 2}, {2, 0}), engine::Vector2(1, 1));
    // The unbounded lines meet at (1.6, 1.6), inside the second segment but past the end (1, 1) of
    // the first.
    EXPECT_FALSE(BayazitDecomposer::LineIntersect2({0, 0}, {1, 1}, {0, 2}, {2, 1.5f}));
    EXPECT_EQ(BayazitDecomposer::LineIntersect({0, 0}, {1, 0}, {0, 1}, {1, 1}), engine::Vector2()) << "parallel";

    EXPECT_EQ(BayazitDecomposer::RayToLineSegment({1, 1}, {0, -1}, {0, 0}, {2, 0}), engine::Vector2(1, 0));
    EXPECT_FALSE(BayazitDecomposer::RayToLineSegment({1, 1}, {0, 1}, {0, 0}, {2, 0})) << "behind the ray";
    EXPECT_FALSE(BayazitDecomposer::RayToLineSegment({0, 0}, {0, 1}, {1, 0}, {1, 2})) << "both vertical";

    engine::LogCapture capture;
    // Skipping corners 3 and 4 rules out the edges that touch the ray's origin, which would
    // otherwise be candidates at distance zero.
    const std::optional<BayazitDecomposer::RayHit> hit = BayazitDecomposer::RayPolygon(L_SHAPE, {1, 1}, {0, -1}, 3, 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->edgeIndex, 0);
    EXPECT_EQ(hit->point, engine::Vector2(1, 0));
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0);
    // Straight at a corner: the hit sits on an edge's end, which the on-line check refuses.
    BayazitDecomposer::RayPolygon(L_SHAPE, {0.5f, 1}, {1, 0}, -1, -1);
    // At (1, 1), the start of edge 3, the direction a -> p has no length and normalises to zero,
    // so the dot is 0, below ON_LINE_DOT.
    EXPECT_TRUE(capture.contains("RayToLineSEgment bug?"));
}

TEST(BayazitDecomposer, RandomOutlinesAreCoveredByConvexPieces)
{
    // The fixed seed makes a failing trial repeatable with the same standard library. All trials
    // share the generator, so an added draw changes every later outline.
    std::mt19937 rng(2024);
    engine::LogCapture capture;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const Poly star = randomStar(rng, 8 + trial % 24);
        expectConvexCover(BayazitDecomposer::ConvexPartition_R(star, 0), star);
        // The splitter cuts only where a ray reaches an edge the sweep has passed, so a piece may
        // keep a reflex corner; it still covers the outline exactly.
        expectExactCover(BayazitDecomposer::ConvexPartition2(star), star);

        const Poly room = randomHistogram(rng, 2 + trial % 12);
        expectConvexCover(BayazitDecomposer::ConvexPartition_R(room, 0), room);
        expectConvexCover(BayazitDecomposer::ConvexPartition2(room), room);
    }
}

TEST(BayazitDecomposer, SplitterHandlesMoreThan256Corners)
{
    std::mt19937 rng(5);
    engine::LogCapture capture;
    Poly room = randomHistogram(rng, 200);
    // 200 columns give 402 corners, more than INITIAL_VISITED_SIZE, so the shared sweep marks have
    // to grow.
    ASSERT_GT(room.size(), 400u);
    // Bottom edge last: the first ray hit the sweep accepts lies past corner 256.
    std::rotate(room.begin(), room.begin() + 2, room.end());
    const Pieces pieces = BayazitDecomposer::ConvexPartition2(room);
    // For scale, cutting the 100 taller columns off at height 1 would give 101 pieces: 100 towers
    // and the base.
    EXPECT_GT(pieces.size(), 100u);
    expectExactCover(pieces, room);
}
