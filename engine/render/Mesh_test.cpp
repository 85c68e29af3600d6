/*
 * Exercises mesh editing: normal recalculation with and without a smoothing angle, vertex
 * splitting and compaction, bounds, submeshes and refusal of bad input. Small builders make a
 * cube, a folded pair of quads and a random height field. Expected values come from geometry that
 * can be worked out by hand or, for the height field, from a slow search over corner pairs that
 * applies the smoothing rule directly. Vertex numbers are compared there as well as normals, so
 * the order in which copies are made is tested too.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

float dot3(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float length3(const Vector3& a)
{
    return std::sqrt(dot3(a, a));
}

// A cube of 8 shared corners, 12 outward triangles: every vertex is shared by three faces at 90°.
Mesh sharedCornerCube()
{
    Mesh mesh("cube");
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the sign of x, y and z: corner 5 is (0.5, -0.5, 0.5).
        corners.push_back(Vector3{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    mesh.setVertices(corners);
    // Quads listed so that (b - a) x (c - a) points outward.
    const int quads[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    std::vector<int> indices;
    for (const auto& q : quads) {
        // Each quad is fanned from its first corner into six indices, so the first 18 indices
        // cover the faces +x, -x and +y.
        indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    EXPECT_TRUE(mesh.setTriangles(indices));
    return mesh;
}

// Two unit quads sharing the edge x = 0, the second folded down by `foldDegrees` about that edge.
Mesh foldedPair(float foldDegrees)
{
    const float a = foldDegrees * std::numbers::pi_v<float> / 180.0f;
    Mesh mesh("fold");
    // Vertices 1 and 4, and 2 and 7, coincide but have separate indices, so smoothing across the
    // edge must go by position. At 90 degrees the second quad hangs straight down and faces +x.
    mesh.setVertices({Vector3{-1, 0, 0}, Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{-1, 0, 1}, Vector3{0, 0, 0},
                      Vector3{std::cos(a), -std::sin(a), 0}, Vector3{std::cos(a), -std::sin(a), 1}, Vector3{0, 0, 1}});
    mesh.setTriangles({0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5});
    return mesh;
}

TEST(Mesh, SmoothingAngleSplitsCubeCornersIntoFaceNormals)
{
    Mesh mesh = sharedCornerCube();
    mesh.recalculateNormals(Mesh::DEFAULT_SMOOTHING_ANGLE);

    // Three faces meet at every corner at 90 degrees, so splitting needs three normals there: 8
    // kept vertices plus 16 copies.
    ASSERT_EQ(mesh.vertexCount(), 24);
    ASSERT_EQ(mesh.normals().size(), 24u);
    EXPECT_EQ(mesh.triangleCount(), 12);
    const std::vector<int> indices = mesh.triangles();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vector3& p0 = mesh.vertices()[static_cast<std::size_t>(indices[t])];
        const Vector3& p1 = mesh.vertices()[static_cast<std::size_t>(indices[t + 1])];
        const Vector3& p2 = mesh.vertices()[static_cast<std::size_t>(indices[t + 2])];
        // The face's outward axis is the one coordinate its three corners share.
        const Vector3 axis{p0.x == p1.x && p1.x == p2.x ? p0.x * 2 : 0.0f,
                           p0.y == p1.y && p1.y == p2.y ? p0.y * 2 : 0.0f,
                           p0.z == p1.z && p1.z == p2.z ? p0.z * 2 : 0.0f};
        // Corners lie at 0.5 or -0.5, so doubling the shared coordinate gives exactly 1 or -1.
        // Another length would mean the triangle is not in one cube face.
        ASSERT_EQ(length3(axis), 1.0f);
        for (std::size_t c = 0; c < 3; ++c) {
            const Vector3& n = mesh.normals()[static_cast<std::size_t>(indices[t + c])];
            EXPECT_NEAR(dot3(n, axis), 1.0f, 1e-5f);
        }
    }
}

TEST(Mesh, SmoothingAngleKeepsSphereSmoothAcrossSeams)
{
    std::shared_ptr<Mesh> sphere = PrimitiveMesh::build(PrimitiveType::Sphere);
    Mesh mesh = *sphere;
    mesh.setNormals({});
    const int before = mesh.vertexCount();
    mesh.recalculateNormals(Mesh::DEFAULT_SMOOTHING_ANGLE);

    EXPECT_EQ(mesh.vertexCount(), before);
    for (std::size_t v = 0; v < mesh.vertices().size(); ++v) {
        const Vector3& p = mesh.vertices()[v];
        // Dividing by the radius makes this the cosine between the normal and the direction away
        // from the origin; 0.99 allows about 8 degrees.
        EXPECT_GT(dot3(mesh.normals()[v], p) / length3(p), 0.99f) << "vertex " << v;
    }
}

TEST(Mesh, FoldAgainstSmoothingAngle)
{
    struct Case {
        float fold;
        float threshold;
        bool bShared;
    };
    const Case cases[] = {{30.0f, 60.0f, true}, {90.0f, 60.0f, false}, {59.0f, 60.0f, true}, {61.0f, 60.0f, false}};
    for (const Case& c : cases) {
        Mesh mesh = foldedPair(c.fold);
        mesh.recalculateNormals(c.threshold);
        const Vector3& left = mesh.normals()[1];  // edge vertex of the flat quad
        const Vector3& right = mesh.normals()[4]; // same position, folded quad
        EXPECT_EQ(dot3(left, right) > 0.9999f, c.bShared) << "fold " << c.fold;
        if (c.bShared) {
            // Strictly between the two face normals (0, 1, 0) and (sin f, cos f, 0).
            const float f = c.fold * std::numbers::pi_v<float> / 180.0f;
            EXPECT_GT(left.x, 0.0f);
            // Two folded triangles but one flat one touch this position, so at 30 degrees the
            // area-weighted sum is (0, 1) + 2 * (0.5, 0.866) = (1, 2.732) in x and y. Normalised,
            // y is about 0.94, above cos 30 = 0.866.
            EXPECT_GT(left.y, std::cos(f));
            EXPECT_NEAR(length3(left), 1.0f, 1e-5f);
        }
        // The corners of any one vertex lie in a single flat quad and agree on a normal, so
        // neither outcome needs a copy.
        EXPECT_EQ(mesh.vertexCount(), 8);
    }
}

// A bumpy height field of n x n quads whose middle column is split (two vertices at each of its
// positions), with one degenerate triangle: smooth groups, sharp ones and seams together.
Mesh bumpyField(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> height(0.0f, 0.6f);
    std::vector<Vector3> pos;
    const auto at = [n](int x, int z) { return z * (n + 1) + x; };
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            pos.push_back(Vector3{static_cast<float>(x), height(rng), static_cast<float>(z)});
        }
    }
    // Seam copies start after the grid: for n = 6 the grid is 0 to 48 and the seam 49 to 55.
    // Copying finished positions keeps both sides exactly equal, which the test's position
    // comparison needs.
    const int split = static_cast<int>(pos.size());
    for (int z = 0; z <= n; ++z) {
        pos.push_back(pos[static_cast<std::size_t>(at(n / 2, z))]);
    }
    std::vector<int> tris;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const auto v = [&](int dx, int dz) {
                // Quads starting at the middle column take their left edge from the seam copies,
                // while quads to its left keep the grid vertices. For n = 6 the copies are used at
                // x = 3 with dx = 0.
                return x + dx == n / 2 && x >= n / 2 ? split + z + dz : at(x + dx, z + dz);
            };
            tris.insert(tris.end(), {v(0, 0), v(0, 1), v(1, 1), v(0, 0), v(1, 1), v(1, 0)});
        }
    }
    tris.insert(tris.end(), {at(1, 1), at(1, 1), at(2, 2)});
    Mesh mesh("field");
    mesh.setVertices(pos);
    mesh.setTriangles(tris);
    return mesh;
}

TEST(Mesh, SmoothingMatchesTheFaceByFaceRule)
{
    // Each corner's normal is the area-weighted sum of the faces at its position within the angle
    // of its own face; corners of a vertex with the same normal share it, the others get copies.
    for (const float angle : {0.0f, 25.0f, 60.0f, 120.0f, 180.0f}) {
        for (const unsigned seed : {1U, 2U, 3U}) {
            const Mesh source = bumpyField(6, seed);
            Mesh mesh = source;
            mesh.recalculateNormals(angle);
            const std::vector<Vector3>& pos = source.vertices();
            const std::vector<int> corners = source.triangles();
            const std::vector<int> got = mesh.triangles();
            ASSERT_EQ(got.size(), corners.size());
            // The small slack keeps faces at the limit in the group despite rounding, such as
            // coplanar faces at angle 0, whose cosine may come out just under 1.
            const float cosLimit = std::cos(angle * std::numbers::pi_v<float> / 180.0f) - 1e-6f;
            std::vector<Vector3> weighted;
            for (std::size_t c = 0; c < corners.size(); c += 3) {
                const Vector3& a = pos[static_cast<std::size_t>(corners[c])];
                // Left unnormalised: the cross product's length is twice the triangle's area, so a
                // plain sum weights the faces by area.
                weighted.push_back(Vector3::cross(pos[static_cast<std::size_t>(corners[c + 1])] - a,
                                                  pos[static_cast<std::size_t>(corners[c + 2])] - a));
            }
            const auto unitOf = [&](std::size_t f) {
                const float l = length3(weighted[f]);
                return l > 0.0f ? weighted[f] * (1.0f / l) : Vector3{0.0f, 0.0f, 0.0f};
            };
            // For each source vertex, the output indices handed out so far with the normal stored
            // for each, in order of creation.
            std::vector<std::vector<std::pair<int, Vector3>>> copies(pos.size());
            int next = source.vertexCount();
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const std::size_t own = c / 3;
                Vector3 sum{0.0f, 0.0f, 0.0f};
                for (std::size_t d = 0; d < corners.size(); ++d) {
                    const Vector3& p = pos[static_cast<std::size_t>(corners[d])];
                    const Vector3& q = pos[static_cast<std::size_t>(corners[c])];
                    // A corner whose own face has no direction takes in every face at its
                    // position, since there is no angle to compare. To other corners such a face
                    // adds nothing, as its weight is zero.
                    const bool bSmooth =
                        d / 3 == own || length3(unitOf(own)) == 0.0f || dot3(unitOf(own), unitOf(d / 3)) >= cosLimit;
                    if (p.x == q.x && p.y == q.y && p.z == q.z && bSmooth) {
                        sum = sum + weighted[d / 3];
                    }
                }
                const float l = length3(sum);
                const Vector3 n = l > 0.0f ? sum * (1.0f / l) : Vector3{0.0f, 0.0f, 0.0f};
                auto& list = copies[static_cast<std::size_t>(corners[c])];
                int index = -1;
                // A corner that joins an existing copy gets the normal stored there, which can
                // differ slightly from its own, so the checks below compare against the stored
                // one.
                Vector3 stored = n;
                for (const auto& [copy, normal] : list) {
                    if (l == 0.0f || dot3(normal, n) >= Mesh::NORMAL_SAME_DOT) {
                        index = copy;
                        stored = normal;
                        break;
                    }
                }
                if (index < 0) {
                    // The first normal of a vertex keeps the source index and later ones are
                    // numbered from the end, so the numbers depend on visiting corners in index
                    // order.
                    index = list.empty() ? corners[c] : next++;
                    list.emplace_back(index, n);
                }
                const std::string where =
                    "angle " + std::to_string(angle) + " seed " + std::to_string(seed) + " corner " + std::to_string(c);
                ASSERT_EQ(got[c], index) << where;
                const Vector3& gotNormal = mesh.normals()[static_cast<std::size_t>(got[c])];
                EXPECT_NEAR(gotNormal.x, stored.x, 1e-5f) << where;
                EXPECT_NEAR(gotNormal.y, stored.y, 1e-5f) << where;
                EXPECT_NEAR(gotNormal.z, stored.z, 1e-5f) << where;
            }
            EXPECT_EQ(mesh.vertexCount(), next);
        }
    }
}

TEST(Mesh, PlainRecalculationAveragesPerIndexOnly)
{
    Mesh mesh = foldedPair(90.0f);
    mesh.recalculateNormals();
    // Without an angle, vertices at one position are not merged: vertex 1 keeps the flat quad's +y
    // and vertex 4 the folded quad's +x.
    EXPECT_NEAR(mesh.normals()[1].y, 1.0f, 1e-6f);
    EXPECT_NEAR(mesh.normals()[4].x, 1.0f, 1e-6f);
}

TEST(Mesh, SplitCopiesEveryStreamAndKeepsSubmeshes)
{
    Mesh mesh = sharedCornerCube();
    std::vector<int> all = mesh.triangles();
    mesh.setSubMeshCount(2);
    mesh.setTriangles(std::vector<int>(all.begin(), all.begin() + 18), 0);
    mesh.setTriangles(std::vector<int>(all.begin() + 18, all.end()), 1);
    std::vector<Vector2> uvs(8);
    for (int i = 0; i < 8; ++i) {
        // The uv's x stores the source index, so a copy can be traced back after the split.
        uvs[static_cast<std::size_t>(i)] = Vector2{static_cast<float>(i), 0.0f};
    }
    mesh.setUv(uvs);
    mesh.recalculateNormals(10.0f);

    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.getIndexCount(0), 18);
    EXPECT_EQ(mesh.getIndexCount(1), 18);
    ASSERT_EQ(mesh.uv().size(), static_cast<std::size_t>(mesh.vertexCount()));
    // A copy keeps its source's position and uv, so each uv still names a corner of its position.
    for (std::size_t v = 0; v < mesh.uv().size(); ++v) {
        const int corner = static_cast<int>(mesh.uv()[v].x);
        const Vector3& expected = mesh.vertices()[static_cast<std::size_t>(corner)];
        EXPECT_EQ(mesh.vertices()[v].x, expected.x);
        EXPECT_EQ(mesh.vertices()[v].z, expected.z);
    }
}

TEST(Mesh, CompactingKeepsTheUsedVerticesInTheOrderOfFirstUse)
{
    // Six vertices, each stream tagged with the vertex's old index; 0 and 4 are used by no triangle.
    Mesh mesh("level");
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        positions.push_back(Vector3{f, f * f, 0.0f});
        uvs.push_back(Vector2{f, 0.0f});
        colors.push_back(Color{f, 0.0f, 0.0f, 1.0f});
    }
    mesh.setVertices(positions);
    mesh.setUv(uvs);
    mesh.setColors(colors);
    mesh.setSubMeshCount(2);
    // Numbering runs on across submeshes: 5, 2, 3 become 0, 1, 2, then 1 becomes 3, so the second
    // list turns from 3, 1, 5 into 2, 3, 0.
    mesh.setTriangles({5, 2, 3}, 0);
    mesh.setTriangles({3, 1, 5}, 1);
    mesh.recalculateBounds();

    EXPECT_EQ(mesh.compactVertices(), 2);
    ASSERT_EQ(mesh.vertexCount(), 4);
    EXPECT_EQ(mesh.getTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.getTriangles(1), (std::vector<int>{2, 3, 0}));
    const int oldIndex[] = {5, 2, 3, 1};
    for (int v = 0; v < 4; ++v) {
        const auto f = static_cast<float>(oldIndex[v]);
        EXPECT_EQ(mesh.vertices()[static_cast<std::size_t>(v)], (Vector3{f, f * f, 0.0f}));
        EXPECT_EQ(mesh.uv()[static_cast<std::size_t>(v)].x, f);
        EXPECT_EQ(mesh.colors()[static_cast<std::size_t>(v)].r, f);
    }
    EXPECT_TRUE(mesh.normals().empty()) << "a stream the mesh lacks stays empty";
    // Vertex 4 lies inside the box of the others, so losing vertex 0 is what moves the minimum to
    // vertex 1. The test does not recalculate bounds after compacting, so the box must already be
    // up to date.
    EXPECT_EQ(mesh.bounds().min(), (Vector3{1.0f, 1.0f, 0.0f})) << "vertex 0 is gone";
    EXPECT_EQ(mesh.compactVertices(), 0);
}

TEST(Mesh, DegenerateTriangleGetsNeighbourNormalNotNaN)
{
    Mesh mesh("sliver");
    mesh.setVertices({Vector3{0, 0, 0}, Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{1, 0, 0}});
    // Vertices 2 and 3 coincide, so the second triangle has no area. Vertex 3 belongs to it alone
    // and must get the first triangle's +y normal through the shared position.
    mesh.setTriangles({0, 1, 2, 2, 3, 0});
    mesh.recalculateNormals(60.0f);
    for (const Vector3& n : mesh.normals()) {
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
    }
    EXPECT_NEAR(mesh.normals()[3].y, 1.0f, 1e-6f);
}

TEST(Mesh, BoundsCoverEveryVertex)
{
    Mesh mesh("b");
    mesh.recalculateBounds();
    EXPECT_EQ(mesh.bounds().center.x, 0.0f);
    mesh.setVertices({Vector3{-1, 2, 3}, Vector3{3, -2, 5}, Vector3{1, 0, 4}});
    mesh.recalculateBounds();
    // Along x the vertices run from -1 to 3, giving centre 1 and extent 2: extents are half sizes.
    EXPECT_FLOAT_EQ(mesh.bounds().center.x, 1.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().center.y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().center.z, 4.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().extents.x, 2.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().extents.y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().extents.z, 1.0f);
}

TEST(Mesh, RefusesIndicesAndStreamsThatBreakTheMesh)
{
    LogCapture capture;
    Mesh mesh("m");
    mesh.setVertices({Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}});
    ASSERT_TRUE(mesh.setTriangles({0, 2, 1}));

    EXPECT_FALSE(mesh.setTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.setTriangles({0, 1}));
    EXPECT_FALSE(mesh.setTriangles({0, 1, -1}));
    EXPECT_FALSE(mesh.setTriangles({0, 1, 2}, 1));
    // A single vertex would leave the stored triangle pointing at missing indices 1 and 2, so this
    // shrink must be refused.
    EXPECT_FALSE(mesh.setVertices({Vector3{0, 0, 0}}));
    EXPECT_FALSE(mesh.setNormals({Vector3{0, 1, 0}}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_TRUE(mesh.getTriangles(5).empty());
    // Six refused setters and the read of a submesh that does not exist account for the seven
    // errors.
    EXPECT_EQ(capture.count(LogLevel::Error), 7);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Mesh::setTriangles: mesh 'm' index 3"));
}

TEST(Mesh, SubmeshCountGrowsWithEmptyLists)
{
    Mesh mesh("s");
    mesh.setVertices({Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}});
    mesh.setSubMeshCount(3);
    ASSERT_TRUE(mesh.setTriangles({0, 2, 1}, 2));
    EXPECT_EQ(mesh.getIndexCount(0), 0);
    EXPECT_EQ(mesh.getIndexCount(1), 0);
    EXPECT_EQ(mesh.triangleCount(), 1);
    // Shrinking drops the lists past the new count, here the one in slot 2 that held the sole
    // triangle.
    mesh.setSubMeshCount(1);
    EXPECT_EQ(mesh.triangleCount(), 0);
}

} // namespace
} // namespace engine
