/*
 * Checks tangent recalculation on small meshes whose answer can be worked out by hand. A quad
 * builder turns a uv mapping and one normal into a mesh, and a table of mappings gives the
 * expected direction and sign. A second test feeds triangles without a usable uv direction, then a
 * mesh lacking normals and uvs, where an error is logged and the old tangents must stay.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/MathTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

using testing_support::near;

constexpr float TOLERANCE = 1e-5f;

// A unit quad in the x-y plane, two triangles facing -z, with every normal `normal`.
Mesh quad(const std::function<Vector2(const Vector3&)>& uvOf, const Vector3& normal)
{
    Mesh mesh("quad");
    const std::vector<Vector3> corners{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)};
    mesh.setVertices(corners);
    mesh.setTriangles({0, 2, 1, 0, 3, 2});
    mesh.setNormals(std::vector<Vector3>(4, normal));
    std::vector<Vector2> uv;
    for (const Vector3& p : corners) {
        uv.push_back(uvOf(p));
    }
    mesh.setUv(uv);
    return mesh;
}

// The tangent's xyz is the direction of growing u made perpendicular to the normal; w is the sign
// of cross(n, t) against growing v. In the first case cross((0, 0, -1), (1, 0, 0)) is (0, -1, 0),
// opposite to v along y, hence -1.
TEST(MeshTangents, QuadTangentFollowsUAndHandednessFollowsV)
{
    const Vector3 back(0, 0, -1);
    struct Case {
        const char* label;
        std::function<Vector2(const Vector3&)> uvOf;
        Vector3 normal;
        Vector4 tangent;
    };
    // Scaling changes the u direction's length, which normalising removes, and the shift cancels
    // in uv differences. In the tilted case, x minus its part along the normal is (0.64, 0, 0.48),
    // of length 0.8, hence (0.8, 0, 0.6).
    const Case cases[] = {
        {"u along x, v along y", [](const Vector3& p) { return Vector2(p.x, p.y); }, back, Vector4(1, 0, 0, -1)},
        {"scaled and shifted", [](const Vector3& p) { return Vector2(2 * p.x + 5, 3 * p.y); }, back,
         Vector4(1, 0, 0, -1)},
        {"u mirrored", [](const Vector3& p) { return Vector2(1 - p.x, p.y); }, back, Vector4(-1, 0, 0, 1)},
        {"u along y, v along x", [](const Vector3& p) { return Vector2(p.y, p.x); }, back, Vector4(0, 1, 0, 1)},
        // A tilted normal: the tangent loses its part along the normal and stays unit length.
        {"tilted normal", [](const Vector3& p) { return Vector2(p.x, p.y); }, Vector3(0.6f, 0, -0.8f),
         Vector4(0.8f, 0, 0.6f, -1)},
    };
    for (const Case& c : cases) {
        Mesh mesh = quad(c.uvOf, c.normal);
        mesh.recalculateTangents();
        ASSERT_EQ(mesh.tangents().size(), 4u) << c.label;
        for (std::size_t v = 0; v < 4; ++v) {
            EXPECT_TRUE(near(mesh.tangents()[v], c.tangent, TOLERANCE)) << c.label << " vertex " << v;
        }
    }
}

TEST(MeshTangents, DegenerateInputGivesUnitPerpendicularTangents)
{
    Mesh mesh("degenerate");
    // 0-2: a good triangle; 3-5: all one uv; 6-8: all one position; 9: in no triangle, zero normal.
    mesh.setVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 2), Vector3(1, 0, 2),
                      Vector3(0, 1, 2), Vector3(3, 3, 3), Vector3(3, 3, 3), Vector3(3, 3, 3), Vector3(9, 9, 9)});
    // The last triangle links corner 2 of the good triangle to two points that share a uv. Both
    // its uv edges are (-0.5, 0.5), so its uv area is zero and it must add nothing to corner 2.
    mesh.setTriangles({0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4});
    std::vector<Vector3> normals(10, Vector3(0, 0, -1));
    normals[6] = Vector3(1, 0, 0); // along the fallback's first choice of axis
    normals[9] = Vector3::zero();
    mesh.setNormals(normals);
    mesh.setUv({Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(0, 0)});
    mesh.recalculateTangents();
    ASSERT_EQ(mesh.tangents().size(), 10u);
    for (std::size_t v = 0; v < 10; ++v) {
        const Vector4& t = mesh.tangents()[v];
        ASSERT_TRUE(t.isFinite()) << v;
        EXPECT_NEAR(t.xyz().magnitude(), 1.0f, TOLERANCE) << v;
        EXPECT_NEAR(Vector3::dot(t.xyz(), normals[v]), 0.0f, TOLERANCE) << v;
        EXPECT_TRUE(t.w == 1.0f || t.w == -1.0f) << v;
    }
    // The good triangle still decides the frame of its corners, shared or not.
    EXPECT_TRUE(near(mesh.tangents()[0], Vector4(1, 0, 0, -1), TOLERANCE));
    EXPECT_TRUE(near(mesh.tangents()[2], Vector4(1, 0, 0, -1), TOLERANCE));
    // Vertex 5 has no uv direction, so it takes the fallback, whose w is 1.
    EXPECT_EQ(mesh.tangents()[5].w, 1.0f);

    LogCapture capture;
    Mesh bare("bare");
    bare.setVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    bare.setTriangles({0, 1, 2});
    // Recognisable tangents set beforehand show whether the early return leaves the stream alone.
    bare.setTangents(std::vector<Vector4>(3, Vector4(0, 0, 1, 1)));
    bare.recalculateTangents();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Mesh::recalculateTangents: mesh 'bare' needs normals and uvs"));
    EXPECT_EQ(bare.tangents()[0], Vector4(0, 0, 1, 1));
}

} // namespace
} // namespace engine
