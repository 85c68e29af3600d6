/*
 * Checks triangulations by measurement instead of by exact indices: the number of triangles, the
 * sign of each one's area and the sum of the areas against the outline's known area. A second test
 * feeds outlines that are too short or flat, which must give an empty list.
 */
#include "geometry/kernel/IndexedTriangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::Vector2;

// Half the cross product of the edges a to b and a to c, positive when the corners run
// counter-clockwise: (0, 0), (1, 0), (0, 1) gives 0.5.
float signedArea(const std::vector<Vector2>& p, int a, int b, int c)
{
    return 0.5f * ((p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x));
}

std::vector<Vector2> reversed(std::vector<Vector2> p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

} // namespace

TEST(IndexedTriangulator, ClipsEveryOutlineIntoTrianglesOfOneFacingCoveringIt)
{
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}; // concave at (1, 1)
    const struct {
        const char* name;
        std::vector<Vector2> points;
        std::size_t triangles;
        float area;
    } cases[] = {
        {"square", square, 2, 1.0f},
        {"clockwise square", reversed(square), 2, 1.0f},
        {"L shape", ell, 4, 3.0f},
        {"clockwise L shape", reversed(ell), 4, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> idx = IndexedTriangulator(c.points).Triangulate();
        // An outline of n corners clips into n - 2 triangles, so the L's six corners give four. A
        // wrong count ends the test before the loop reads indices in threes.
        ASSERT_EQ(idx.size(), 3 * c.triangles);
        float total = 0.0f;
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const float a = signedArea(c.points, idx[t], idx[t + 1], idx[t + 2]);
            EXPECT_LT(a, 0.0f) << "every triangle faces the same way";
            // Each area is negative, so subtracting builds a positive total.
            total -= a;
        }
        EXPECT_NEAR(total, c.area, 1e-6f) << "no overlap, no gap";
    }
}

TEST(IndexedTriangulator, DegenerateOutlinesGiveWhatCouldBeClipped)
{
    EXPECT_TRUE(IndexedTriangulator(std::vector<Vector2>{{0, 0}, {1, 0}}).Triangulate().empty());
    EXPECT_TRUE(IndexedTriangulator(std::vector<Vector2>{}).Triangulate().empty());
    // Every corner of a straight line is a flat ear with long edges: the attempts run out.
    EXPECT_TRUE(IndexedTriangulator(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}).Triangulate().empty());
    EXPECT_GT(IndexedTriangulator(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}}).Area(), 0.0f);
}
