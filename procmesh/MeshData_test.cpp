/*
 * Exercises the mesh builder by filling it through its public calls and comparing its raw lists,
 * or the engine mesh converted from them, with values worked out by hand. Facing is judged
 * geometrically: faceOf crosses two edges of a triangle, so a wrong corner order shows up as a
 * flipped sign. Where a log message is expected, a LogCapture is opened before the call that logs
 * it.
 */
#include "procmesh/MeshData.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vector2;
using engine::Vector3;

/// Face direction of triangle t of a list: (b - a) x (c - a).
Vector3 faceOf(const std::vector<Vector3>& p, const std::vector<int>& ids, std::size_t t)
{
    const Vector3& a = p[static_cast<std::size_t>(ids[t * 3])];
    const Vector3& b = p[static_cast<std::size_t>(ids[t * 3 + 1])];
    const Vector3& c = p[static_cast<std::size_t>(ids[t * 3 + 2])];
    return Vector3::cross(b - a, c - a);
}

// Grows points and uvs together, since the builder expects one coordinate per point. No triangle
// is added.
void addPoints(MeshData& md, int count)
{
    for (int i = 0; i < count; ++i) {
        md.points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        md.uvs.emplace_back(0.0f, 0.0f);
    }
}

// Corners of a unit square in the z = 0 plane, ordered so that (A, B, C) and (C, D, A) both face
// -z.
const Vector3 A(0, 0, 0), B(0, 1, 0), C(1, 1, 0), D(1, 0, 0);
const Vector2 ta(0.1f, 0.2f), tb(0.3f, 0.4f), tc(0.5f, 0.6f), td(0.7f, 0.8f);

} // namespace

// Conversion accepts a builder without points and returns a real mesh, unlike GenerateObject,
// whose validation refuses the same state.
TEST(MeshData, EmptyBuilderConvertsToAnEmptyNamedMesh)
{
    MeshData md;
    const auto mesh = md.generateEngineMesh("Nothing");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "Nothing");
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->triangleCount(), 0);
    EXPECT_TRUE(md.points.empty());
    EXPECT_TRUE(md.mats.empty());
    EXPECT_EQ(md.curSubmesh, -1);
}

TEST(MeshData, ConversionLimitIs65000PointsAndARefusalKeepsTheBuilder)
{
    MeshData ok;
    addPoints(ok, MeshData::MAX_VERTICES);
    ok.addTri(0, 1, 2);
    // Set after the triangle was added, so mats stays empty; the value is here to show that
    // conversion resets it to -1.
    ok.curSubmesh = 3;
    const auto mesh = ok.generateEngineMesh("Big");
    ASSERT_NE(mesh, nullptr);
    // At least, not exactly: the check leaves room for smoothing to split a point into several
    // vertices.
    EXPECT_GE(mesh->vertexCount(), MeshData::MAX_VERTICES);
    EXPECT_TRUE(ok.points.empty() && ok.uvs.empty() && ok.ids.empty());
    EXPECT_EQ(ok.curSubmesh, -1);

    MeshData tooBig;
    addPoints(tooBig, MeshData::MAX_VERTICES + 1);
    // Set before addTri this time, so the triangle also lands in mats[0] and the refusal can be
    // seen to keep that list too.
    tooBig.curSubmesh = 0;
    tooBig.addTri(0, 1, 2);
    engine::LogCapture capture;
    EXPECT_EQ(tooBig.generateEngineMesh("Big"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "TOO MANY VERTICES. MAXIMUM IS 65000. THERE ARE 65001"));
    EXPECT_EQ(tooBig.points.size(), 65001u);
    EXPECT_EQ(tooBig.uvs.size(), 65001u);
    EXPECT_EQ(tooBig.ids.size(), 3u);
    EXPECT_EQ(tooBig.mats.size(), 1u);
    EXPECT_EQ(tooBig.curSubmesh, 0);
}

TEST(MeshData, SubmeshTwoOnAFreshBuilderMakesThreeLists)
{
    MeshData md;
    md.curSubmesh = 2;
    // Recording into list 2 grows mats to three lists. The empty lists 0 and 1 still become
    // submeshes, so list and submesh numbers agree.
    md.addTriangle(A, B, C);
    ASSERT_EQ(md.mats.size(), 3u);
    EXPECT_TRUE(md.mats[0].empty());
    EXPECT_TRUE(md.mats[1].empty());
    EXPECT_EQ(md.mats[2], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(md.ids, (std::vector<int>{0, 1, 2}));

    const auto mesh = md.generateEngineMesh("Three");
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->getTriangles(0).empty());
    EXPECT_TRUE(mesh->getTriangles(1).empty());
    EXPECT_EQ(mesh->getTriangles(2).size(), 3u);
}

TEST(MeshData, UndrawnTrianglesStillShapeTheNormals)
{
    // A flat floor (no submesh) and a ramp at 30 degrees (submesh 0) meeting along x = 1: both
    // must be in ids, only the ramp drawn, and the ramp's vertices on the crease lean towards the
    // floor because the normals saw both.
    const float rise = std::tan(30.0f * 3.14159265f / 180.0f);
    MeshData md;
    md.addQuad(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0));
    md.curSubmesh = 0;
    // Its normal is proportional to (-rise, 1, 0), with y = cos 30 = 0.866 once normalised. The
    // quad brings its own four points, so along x = 1 floor and ramp share positions but no
    // indices; the 30 degree crease is within the 60 degree smoothing angle.
    md.addQuad(Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(2, rise, 1), Vector3(2, rise, 0));
    EXPECT_EQ(md.ids.size(), 12u);
    ASSERT_EQ(md.mats.size(), 1u);
    EXPECT_EQ(md.mats[0].size(), 6u);

    const auto mesh = md.generateEngineMesh("Ramp");
    ASSERT_EQ(mesh->subMeshCount(), 1);
    const std::vector<int>& drawn = mesh->getTriangles(0);
    ASSERT_EQ(drawn.size(), 6u);
    const Vector3 rampNormal = faceOf(mesh->vertices(), drawn, 0).normalized();
    for (const int v : drawn) {
        const Vector3& p = mesh->vertices()[static_cast<std::size_t>(v)];
        const Vector3& n = mesh->normals()[static_cast<std::size_t>(v)];
        // Ramp vertices sit at x = 1 or x = 2, so 1.5 separates the crease from the far edge. An
        // even blend of both normals would have y = cos 15 = 0.966, well above the 0.876 asked
        // for.
        if (p.x < 1.5f) {
            EXPECT_GT(n.y, rampNormal.y + 0.01f) << "crease vertex kept the ramp's own normal";
        } else {
            EXPECT_NEAR(Vector3::dot(n, rampNormal), 1.0f, 1e-5f);
        }
    }
}

TEST(MeshData, DegenerateTrianglesAreRefusedQuadsAreNot)
{
    MeshData md;
    engine::LogCapture capture;
    md.addTriangle(Vector3(1, 2.5f, -3), Vector3(1, 2.5f, -3), Vector3(4, 0, 0));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning,
                                 "ProcGenLib::addTriangle: degenerate triangle! Points (1.0, 2.5, -3.0), "
                                 "(1.0, 2.5, -3.0), (4.0, 0.0, 0.0)! Skipping..."));
    md.addTriangle(A, Vector3(0.02f, 0, 0), B); // squared edge 0.0004
    EXPECT_TRUE(md.points.empty() && md.uvs.empty() && md.ids.empty());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so neither NaN edge counts as below the limit, and the
    // remaining edge from A to B has length 1.
    md.addTriangle(A, Vector3(nan, 0, 0), B);
    EXPECT_EQ(md.points.size(), 3u) << "a NaN edge does not refuse";

    // Repeating A gives the first triangle no area, yet all corners and both triangles are added:
    // 3 + 4 = 7 points, 3 + 6 = 9 indices.
    md.addQuad(A, A, C, D);
    EXPECT_EQ(md.points.size(), 7u);
    EXPECT_EQ(md.ids.size(), 9u);
}

TEST(MeshData, QuadFormsGiveTheirPointsTrianglesAndCoordinates)
{
    struct Case {
        const char* name;
        void (*add)(MeshData&);
        std::vector<Vector3> points;
        std::vector<Vector2> uvs;
    } cases[] = {
        {"plain", [](MeshData& m) { m.addQuad(A, B, C, D); }, {A, B, C, D}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"scaled", [](MeshData& m) { m.addQuad(A, B, C, D, 2, 3); }, {A, B, C, D}, {{0, 0}, {0, 3}, {2, 3}, {2, 0}}},
        {"coords", [](MeshData& m) { m.addQuad(A, B, C, D, ta, tb, tc, td); }, {A, B, C, D}, {ta, tb, tc, td}},
        {"flag true", [](MeshData& m) { m.addQuad(true, A, B, C, D); }, {D, C, B, A}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"flag false",
         [](MeshData& m) { m.addQuad(false, A, B, C, D); },
         {A, B, C, D},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"flag coords",
         [](MeshData& m) { m.addQuad(true, A, B, C, D, ta, tb, tc, td); },
         {D, C, B, A},
         {td, tc, tb, ta}},
        {"inv", [](MeshData& m) { m.addQuadInv(A, B, C, D); }, {D, C, B, A}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"inv scaled",
         [](MeshData& m) { m.addQuadInv(A, B, C, D, 2, 3); },
         {D, C, B, A},
         {{0, 0}, {0, 3}, {2, 3}, {2, 0}}},
        {"inv coords", [](MeshData& m) { m.addQuadInv(A, B, C, D, ta, tb, tc, td); }, {D, C, B, A}, {td, tc, tb, ta}},
    };
    for (const Case& c : cases) {
        MeshData md;
        // Also shows that a quad numbers its corners from the size of points, 0 here, and not from
        // what ids holds.
        md.addTri(9, 9, 9); // indices only: no point
        c.add(md);
        EXPECT_EQ(md.points, c.points) << c.name;
        EXPECT_EQ(md.uvs, c.uvs) << c.name;
        EXPECT_EQ(md.ids, (std::vector<int>{9, 9, 9, 0, 1, 2, 2, 3, 0})) << c.name;
    }

    MeshData tri;
    tri.addTriangle(true, A, B, C);
    EXPECT_EQ(tri.points, (std::vector<Vector3>{C, B, A}));
    // The corners are reversed but the coordinates are not, so C now gets (0, 0).
    EXPECT_EQ(tri.uvs, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}}));
    tri.addTriangleInv(A, B, C);
    tri.addTriangle(false, A, B, C);
    EXPECT_EQ(tri.points, (std::vector<Vector3>{C, B, A, C, B, A, A, B, C}));
}

TEST(MeshData, AxisAlignedShapesFaceOutward)
{
    MeshData box;
    box.addRect3D(1, 2, 3, 4, 5);
    ASSERT_EQ(box.points.size(), 24u);
    // Middle of the box, which spans x 1 to 4, y 0 to 5 and z 2 to 6.
    const Vector3 centre(2.5f, 2.5f, 4.0f);
    for (std::size_t t = 0; t < box.ids.size() / 3; ++t) {
        const Vector3 n = faceOf(box.points, box.ids, t);
        const Vector3 onFace = box.points[static_cast<std::size_t>(box.ids[t * 3])];
        EXPECT_GT(Vector3::dot(n, onFace - centre), 0.0f) << "triangle " << t;
    }

    MeshData shapes;
    shapes.addQuadPlaneY(0, 0, 2, 3, 7);
    EXPECT_EQ(faceOf(shapes.points, shapes.ids, 0).normalized(), Vector3::up());
    EXPECT_EQ(shapes.points[0], Vector3(0, 7, 3));

    shapes.clearMeshData();
    shapes.addQuadYHeight(0, 0, 2, 0, 3); // normal h * (z2 - z, 0, -(x2 - x)) = (0, 0, -6)
    EXPECT_EQ(faceOf(shapes.points, shapes.ids, 0).normalized(), Vector3(0, 0, -1));
    EXPECT_EQ(faceOf(shapes.points, shapes.ids, 1).normalized(), Vector3(0, 0, -1));

    shapes.clearMeshData();
    shapes.addQuadYHeight_twoSided(0, 0, 2, 0, 3);
    ASSERT_EQ(shapes.points.size(), 8u);
    // Triangles 0 and 1 are the front wall, so 2 is the first of the copy, whose points begin at
    // index 4 on the segment's second end.
    EXPECT_EQ(faceOf(shapes.points, shapes.ids, 2).normalized(), Vector3(0, 0, 1));
    EXPECT_EQ(shapes.points[4], Vector3(2, 0, 0));
}

TEST(MeshData, WholeBuilderOperations)
{
    MeshData md;
    md.curSubmesh = 1;
    md.addQuad(A, B, C, D);
    md.curSubmesh = -1;
    md.addTriangle(Vector3(0, 0, 5), Vector3(0, 1, 5), Vector3(1, 1, 5));
    const std::vector<int> ids = md.ids;
    const auto mats = md.mats;

    md.swapIndices();
    // The first triangle goes from (0, 1, 2) to (2, 1, 0); the middle index stays.
    EXPECT_EQ(md.ids[0], ids[2]);
    EXPECT_EQ(md.ids[2], ids[0]);
    EXPECT_EQ(md.mats, mats);
    md.swapIndices();
    EXPECT_EQ(md.ids, ids);

    md.swapYZ();
    EXPECT_EQ(md.points[4], Vector3(0, 5, 0));
    EXPECT_EQ(md.uvs[4], Vector2(0, 0));

    md.curSubmesh = 1;
    md.clearMeshData();
    EXPECT_TRUE(md.points.empty() && md.uvs.empty() && md.ids.empty() && md.mats.empty());
    // curSubmesh outlived the clear, so this triangle goes to list 1 and mats grows to two lists
    // again, with indices counted from 0.
    md.addTriangle(A, B, C);
    ASSERT_EQ(md.mats.size(), 2u);
    EXPECT_EQ(md.mats[1], (std::vector<int>{0, 1, 2}));
}

TEST(MeshData, SwappedIdsDoNotReachTheSubmeshes)
{
    // Submesh lists keep the windings as added: swapIndices flips only ids, which the mesh uses
    // for nothing but the normals once there are submeshes.
    MeshData md;
    md.curSubmesh = 0;
    md.addQuad(A, B, C, D);
    md.swapIndices();
    const auto mesh = md.generateEngineMesh("Kept");
    const std::vector<int>& tris = mesh->getTriangles(0);
    ASSERT_EQ(tris.size(), 6u);
    // The reversed ids would face +z, so a negative z shows that the drawn list kept its order.
    EXPECT_LT(faceOf(mesh->vertices(), tris, 0).z, 0.0f); // (b - a) x (c - a) of A, B, C is -z
}
