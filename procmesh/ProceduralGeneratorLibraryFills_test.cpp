/*
 * Checks polygon fills, edge walls, the convexity test and the texture projections by building
 * small shapes and reading the builder's public points, ids and uvs directly. Winding is judged by
 * the sign of a face normal computed from the stored indices, so a swapped build must give the
 * opposite sign to a plain one. Most expectations use the unit square, whose corners and edge
 * lengths are easy to follow by hand. Rejected submesh numbers are checked both for their log
 * entries and for leaving the coordinates untouched.
 */
#include "engine/core/Log.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

const std::vector<Vector2> unitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Cross product of two edges of triangle t, taken in index order. It is not normalised, since the
// tests use only its sign or the sign of a dot product. t must be a triangle that exists in ids.
Vector3 faceOf(const Lib& lib, std::size_t t)
{
    const Vector3& a = lib.points[static_cast<std::size_t>(lib.ids[t * 3])];
    const Vector3& b = lib.points[static_cast<std::size_t>(lib.ids[t * 3 + 1])];
    const Vector3& c = lib.points[static_cast<std::size_t>(lib.ids[t * 3 + 2])];
    return Vector3::cross(b - a, c - a);
}

} // namespace

TEST(ProcGenLibFills, FanFills)
{
    Lib lib;
    lib.addPolyZ(unitSquare, 3, false);
    EXPECT_EQ(lib.points, (std::vector<Vector3>{{0, 0, 3}, {1, 0, 3}, {1, 1, 3}, {0, 0, 3}, {1, 1, 3}, {0, 1, 3}}));
    EXPECT_GT(faceOf(lib, 0).z, 0.0f);

    Lib swapped;
    swapped.addPolyZ(unitSquare, 3, true);
    // The first fan triangle is (0, 0), (1, 0), (1, 1); swapped, its last corner is stored first.
    EXPECT_EQ(swapped.points[0], Vector3(1, 1, 3)) << "corners handed over reversed";
    EXPECT_EQ(swapped.uvs[0], Vector2(0, 0)) << "default coordinates follow the new order";
    EXPECT_LT(faceOf(swapped, 0).z, 0.0f);

    Lib few;
    few.addPolyZ(std::vector<Vector2>{{0, 0}, {1, 0}}, 0, false);
    few.addPolyListZ({unitSquare, {{5, 5}}, unitSquare}, 1, false);
    // Two squares of two triangles each, with three indices per triangle. The two-point outline
    // and the one-point hull contribute nothing.
    EXPECT_EQ(few.ids.size(), 2u * 2u * 3u);

    Lib y;
    const std::vector<Vector3> outline{{0, 9, 0}, {0, -9, 1}, {1, 4, 1}};
    y.addPolyY(outline, 2, false);
    // The input heights 9, -9 and 4 must all be replaced by 2.
    EXPECT_EQ(y.points, (std::vector<Vector3>{{0, 2, 0}, {0, 2, 1}, {1, 2, 1}}));
    EXPECT_GT(faceOf(y, 0).y, 0.0f);
}

TEST(ProcGenLibFills, EdgeWallsRunTheirCoordinatesRoundTheOutline)
{
    Lib lib;
    lib.addPolyZ_OnlyEdges(unitSquare, 0, 2, false);
    ASSERT_EQ(lib.points.size(), 16u);
    // Each side of the square has length 1 and advances U by 0.15, so each quad starts at the
    // value where the previous one ended.
    const float expected[][2] = {{0.0f, 0.15f}, {0.15f, 0.3f}, {0.3f, 0.45f}, {0.45f, 0.6f}};
    for (std::size_t q = 0; q < 4; ++q) {
        EXPECT_FLOAT_EQ(lib.uvs[q * 4].x, expected[q][0]) << "quad " << q;
        EXPECT_FLOAT_EQ(lib.uvs[q * 4 + 1].x, expected[q][1]) << "quad " << q;
        EXPECT_EQ(lib.uvs[q * 4].y, 0.0f);
        EXPECT_EQ(lib.uvs[q * 4 + 2].y, 1.0f);
        EXPECT_EQ(lib.points[q * 4 + 2].z, 2.0f);
    }
    // Point 12 is the first corner of the fourth quad, which leads from (0, 1) back to (0, 0).
    EXPECT_EQ(lib.points[12], Vector3(0, 1, 0)) << "the closing edge is included";

    Lib swapped;
    swapped.addPolyZ_OnlyEdges(unitSquare, 0, 2, true);
    for (std::size_t i = 0; i < 16; ++i) {
        // Reversed corners, each coordinate still on its position.
        const std::size_t q = i / 4 * 4;
        // Mirrors the index within its group of four: i = 5 lies in the quad starting at 4 and
        // must match point 4 + 3 - 1 = 6.
        EXPECT_EQ(swapped.points[i], lib.points[q + 3 - i % 4]);
        EXPECT_EQ(swapped.uvs[i], lib.uvs[q + 3 - i % 4]);
    }
    EXPECT_LT(Vector3::dot(faceOf(swapped, 0), faceOf(lib, 0)), 0.0f);

    Lib one;
    one.addPolyZ_OnlyEdges(std::vector<Vector2>{{2, 2}}, 0, 1, false);
    EXPECT_EQ(one.points.size(), 4u) << "one point: one quad of zero width";
    one.addPolyListZ_OnlyEdges({{}, unitSquare}, 0, 1, false);
    // The 4 points already there plus 16 for the square; the empty hull adds none.
    EXPECT_EQ(one.points.size(), 20u);
}

TEST(ProcGenLibFills, ConvexityAndCrossProduct)
{
    // Swapping the outer two points flips the sign, and three points on one line give zero.
    EXPECT_EQ(Lib::CrossProductLength(1, 0, 0, 0, 0, 1), 1.0f);
    EXPECT_EQ(Lib::CrossProductLength(0, 1, 0, 0, 1, 0), -1.0f);
    EXPECT_EQ(Lib::CrossProductLength(1, 1, 2, 2, 3, 3), 0.0f);

    const struct {
        std::vector<Vector3> poly;
        bool bConvex;
    } cases[] = {
        {{}, true},
        {{{0, 0, 0}}, true},
        {{{0, 0, 0}, {1, 0, 0}}, true},
        {{{0, 0, 0}, {0, 5, 1}, {1, 0, 1}, {1, 0, 0}}, true},                          // Y is ignored
        {{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, true},                          // the other way round
        {{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1}}, true}, // straight runs, repeats
        {{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}}, false},   // an L
    };
    for (const auto& c : cases) {
        // The number of points in the message identifies the case that failed.
        EXPECT_EQ(Lib::isPolyYConvex(c.poly), c.bConvex) << c.poly.size() << " points";
    }
}

TEST(ProcGenLibFills, TileMappings)
{
    Lib lib;
    lib.addVertex(Vector3(4, 2, 7), Vector2(9, 9));
    lib.addVertex(Vector3(1, 1, 1), Vector2(9, 9));
    lib.calcAllTexCoordsXY(0.5f);
    EXPECT_EQ(lib.uvs[0], Vector2(2, 1));
    EXPECT_EQ(lib.uvs[1], Vector2(0.5f, 0.5f));

    // The triangle goes into submesh 1 and uses vertex 0 alone, so vertex 1 shows whether the
    // projection stays within the submesh.
    lib.curSubmesh = 1;
    lib.addTri(0, 0, 0);
    lib.calcSubmeshTexCoordsXZ(1, 0.5f);
    EXPECT_EQ(lib.uvs[0], Vector2(2, 3.5f));
    EXPECT_EQ(lib.uvs[1], Vector2(0.5f, 0.5f)) << "a point the submesh does not use is left alone";
    lib.calcSubmeshTexCoordsXY(1, 1);
    EXPECT_EQ(lib.uvs[0], Vector2(4, 2));

    // Submeshes 0 and 1 exist here, so -1 and 2 are the nearest numbers outside the range on
    // either side.
    for (const int sm : {-1, 2}) {
        engine::LogCapture capture;
        const std::vector<Vector2> before = lib.uvs;
        lib.calcSubmeshTexCoordsXZ(sm, 1);
        lib.calcSubmeshTexCoordsXY(sm, 1);
        EXPECT_EQ(lib.uvs, before);
        // One error from each of the two calls.
        EXPECT_EQ(capture.count(engine::LogLevel::Error), 2) << sm;
    }
}
