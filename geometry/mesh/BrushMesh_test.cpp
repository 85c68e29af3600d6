/*
 * Builds meshes from loose triangles and from a whole box brush, then checks grouping by material,
 * vertex and index layout, orientation and texture coordinates. The triangles come from a helper
 * that shifts them along x, and materials are compared by handle, so each named material is
 * created once per test and reused. The box covers the path through Brush, the others call the
 * conversion on a side list directly.
 */
#include "geometry/mesh/BrushMesh.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

MaterialRef namedMaterial(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// The corner order gives the plane normal (1, 0, 0) × (0, 0, 1) = (0, -1, 0), so in the mesh the
// triangle faces +y.
BrushSidePtr triangle(const MaterialRef& mat, double x = 0.0)
{
    return std::make_shared<BrushSide>(dWinding(std::vector<dVec3>{{x, 0, 0}, {x, 0, 1}, {x + 1, 0, 0}}), mat);
}

} // namespace

TEST(BrushMesh, EmptyListGivesTheEmptyNamedMeshAndLeavesMaterials)
{
    BrushSideList none;
    // Filled beforehand, because an empty vector could not show whether the call left it alone.
    std::vector<MaterialRef> mats = {namedMaterial("kept")};
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(none, mats);
    EXPECT_EQ(mesh.name, "BrushMesh");
    EXPECT_EQ(mesh.vertexCount(), 0);
    ASSERT_EQ(mats.size(), 1u);
    EXPECT_EQ(mats[0]->name, "kept");
}

TEST(BrushMesh, OneSubmeshPerMaterialRunSortedByName)
{
    const MaterialRef a = namedMaterial("A");
    const MaterialRef b = namedMaterial("B");
    // The order B, A, B forces a sort: A's triangle comes first with vertices 0 to 2, and the two
    // B triangles then share one submesh with 3 to 8. Vertices are not shared between faces, hence
    // 9.
    BrushSideList sides = {triangle(b, 0), triangle(a, 2), triangle(b, 4)};
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(sides, mats);
    EXPECT_EQ(mats, (std::vector<MaterialRef>{a, b}));
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_EQ(mesh.getTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.getTriangles(1), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(sides[0]->material, a) << "the list is sorted in place";
    EXPECT_EQ(mesh.vertexCount(), 9);
}

TEST(BrushMesh, AMaterialRunWithoutTrianglesStillNamesItsMaterial)
{
    const MaterialRef a = namedMaterial("A");
    const MaterialRef z = namedMaterial("Z");
    // The second side is made from a plane only and has no winding. "Z" sorts last, so its run
    // ends the loop with an empty index list: the material is already recorded, but no submesh
    // follows.
    BrushSideList sides = {triangle(a), std::make_shared<BrushSide>(dPlane({0, 1, 0}, 0), z)};
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(sides, mats);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mats.size(), 2u) << "one entry more than submeshes when the last run is empty";
}

TEST(BrushMesh, BoxFacesLookOutwardWithPlanarCoordinates)
{
    const BrushPtr box = Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(2, 3.2, 2));
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::getMesh(*box, mats);
    // Six faces with four corners each give 24 vertices, and two fan triangles per face give 12.
    // The brush has no materials, so all faces form one run with a null entry.
    ASSERT_EQ(mesh.vertexCount(), 24);
    EXPECT_EQ(mesh.triangleCount(), 12);
    EXPECT_EQ(mats, std::vector<MaterialRef>{nullptr});
    const engine::Vector3 centre(1, 1.6f, 1);
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        const engine::Vector3 n = mesh.normals()[static_cast<std::size_t>(v)];
        // Seen from the centre, each corner lies on the outer side of its face: on the top face, y
        // = 3.2, the product is 3.2 - 1.6 = 1.6. A normal pointing into the box would make it
        // negative.
        EXPECT_GT(engine::Vector3::dot(n, mesh.vertices()[static_cast<std::size_t>(v)] - centre), 0.0f) << v;
    }
    // Triangles face where the normals point: (b - a) × (c - a) along n, in the engine's frame.
    const std::vector<int>& tri = mesh.getTriangles(0);
    const auto& vs = mesh.vertices();
    // The index order is checked apart from the normals, since either could be flipped alone.
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const engine::Vector3 a = vs[static_cast<std::size_t>(tri[t])];
        const engine::Vector3 cross = engine::Vector3::cross(vs[static_cast<std::size_t>(tri[t + 1])] - a,
                                                             vs[static_cast<std::size_t>(tri[t + 2])] - a);
        EXPECT_GT(engine::Vector3::dot(cross, mesh.normals()[static_cast<std::size_t>(tri[t])]), 0.0f) << t;
    }
}

TEST(BrushMesh, ExternalCoordinatesWinAndMissingOnesAreZero)
{
    BrushSideList sides = {triangle(nullptr)};
    // One coordinate for three corners: the list is not empty, so nothing is computed and the
    // other two corners are filled with zeros.
    sides[0]->externalTexCoords = std::vector<engine::Vector2>{{7, 8}};
    std::vector<MaterialRef> mats;
    const engine::Mesh mesh = BrushMesh::convertBrushSidesToMesh(sides, mats);
    EXPECT_EQ(mesh.uv(), (std::vector<engine::Vector2>{{7, 8}, {0, 0}, {0, 0}}));

    BrushSideList degenerate = {std::make_shared<BrushSide>(dPlane({0, 1, 0}, 0))};
    // A winding that exists but has only two points reaches the size check, unlike a missing
    // winding, which is skipped without a message.
    degenerate[0]->winding = dWinding(std::vector<dVec3>{{0, 0, 0}, {1, 0, 0}});
    engine::LogCapture capture;
    EXPECT_EQ(BrushMesh::convertBrushSidesToMesh(degenerate, mats).vertexCount(), 0);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "skipping a face of 2 points"));
}
