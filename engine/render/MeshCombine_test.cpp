/*
 * Checks Mesh::combineMeshes on built cubes and small hand-made triangles. The first test follows
 * geometry through three different matrices and compares normals, tangents and bounds with values
 * worked out separately. The second looks at how indices are laid out when submeshes are merged or
 * kept apart. The third covers dropped streams, skinning data, a mesh that is its own input, and
 * refused calls. Many expectations rest on the cube having 24 vertices and 36 indices, so instance
 * i of a row of cubes starts at vertex 24 × i.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/MathTesting.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using testing_support::near;

constexpr float TOLERANCE = 1e-4f;

// Works on a copy of the built cube, so the tangents are added to the copy alone.
Mesh cubeWithTangents()
{
    Mesh cube = *PrimitiveMesh::build(PrimitiveType::Cube);
    cube.recalculateTangents();
    return cube;
}

// The cube's 12 triangles as two submeshes: the first four faces, then the last two.
Mesh splitCube()
{
    Mesh cube = *PrimitiveMesh::build(PrimitiveType::Cube);
    // Copied out before the split, because writing submesh 0 below replaces the list these indices
    // come from.
    const std::vector<int> all = cube.triangles();
    // Has to come before the setTriangles calls, since submesh 1 is refused until it exists.
    cube.setSubMeshCount(2);
    // 24 indices are 8 triangles, or four faces of two; the remaining 12 indices are the other two
    // faces.
    cube.setTriangles(std::vector<int>(all.begin(), all.begin() + 24), 0);
    cube.setTriangles(std::vector<int>(all.begin() + 24, all.end()), 1);
    return cube;
}

TEST(MeshCombine, TwoCubesUnderMatricesKeepShapeFacingAndFrames)
{
    const Mesh cube = cubeWithTangents();
    // Moved; rotated then stretched (normals must not simply follow the stretch); mirrored.
    const Matrix4x4 moved = Matrix4x4::translate(Vector3(10, 0, 0));
    // The right-hand matrix acts first, so the cube is turned and then stretched along x. The
    // other order would stretch it along its own axes and leave its face normals unchanged.
    const Matrix4x4 stretched =
        Matrix4x4::scale(Vector3(2, 1, 1)) * Matrix4x4::rotate(Quaternion::angleAxis(45.0f, Vector3::forward()));
    // The cube first moves down to y = -10.5 to -9.5, then x is negated, which makes the
    // determinant negative.
    const Matrix4x4 mirrored = Matrix4x4::scale(Vector3(-1, 1, 1)) * Matrix4x4::translate(Vector3(0, -10, 0));
    const CombineInstance parts[] = {{&cube, 0, moved}, {&cube, 0, stretched}, {&cube, 0, mirrored}};
    Mesh combined("combined");
    ASSERT_TRUE(combined.combineMeshes(parts));

    EXPECT_EQ(combined.name, "combined");
    EXPECT_EQ(combined.vertexCount(), 72);
    EXPECT_EQ(combined.subMeshCount(), 1);
    EXPECT_EQ(combined.triangleCount(), 36);
    EXPECT_EQ(combined.uv().size(), 72u);
    const float diagonal = std::sqrt(2.0f); // the 45° cube reaches ±0.707, stretched to ±1.414 in x
    // Each side comes from a different part: the stretched cube sets the lowest x, the mirrored
    // one the lowest y. Below, the moved cube sets the highest x and the stretched one the highest
    // y.
    EXPECT_TRUE(near(combined.bounds().min(), Vector3(-diagonal, -10.5f, -0.5f), TOLERANCE));
    EXPECT_TRUE(near(combined.bounds().max(), Vector3(10.5f, std::sqrt(0.5f), 0.5f), TOLERANCE));

    // Every face is flat with one normal per corner, so each corner's normal must be the normal
    // of its transformed triangle, and the triangle must face that way.
    const std::vector<Vector3>& p = combined.vertices();
    const std::vector<int> corners = combined.triangles();
    for (std::size_t t = 0; t < corners.size(); t += 3) {
        const Vector3& a = p[static_cast<std::size_t>(corners[t])];
        // The facing is recomputed from the corner order, so a mirrored input whose winding was
        // not swapped would give the opposite direction here.
        const Vector3 face = Vector3::cross(p[static_cast<std::size_t>(corners[t + 1])] - a,
                                            p[static_cast<std::size_t>(corners[t + 2])] - a)
                                 .normalized();
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t v = static_cast<std::size_t>(corners[t + k]);
            // A flipped triangle would give a dot product near -1, and a normal that merely
            // followed the stretch would also fall short of 1.
            EXPECT_GT(Vector3::dot(combined.normals()[v], face), 1.0f - TOLERANCE) << "triangle " << t / 3;
            const Vector4& tangent = combined.tangents()[v];
            EXPECT_NEAR(tangent.xyz().magnitude(), 1.0f, TOLERANCE);
            EXPECT_NEAR(Vector3::dot(tangent.xyz(), face), 0.0f, TOLERANCE) << "triangle " << t / 3;
        }
    }
    // The +x face of the stretched cube: rotated to 45°, then the stretch tilts its normal towards y.
    int plusX = -1;
    // Finds the first vertex whose normal is exactly +x. A miss sets the index back to -1 and the
    // loop goes on; a hit ends it.
    for (int v = 0; v < cube.vertexCount() && plusX < 0; ++v) {
        plusX = cube.normals()[static_cast<std::size_t>(v)] == Vector3::right() ? v : -1;
    }
    ASSERT_GE(plusX, 0);
    const Vector3 rotated = Quaternion::angleAxis(45.0f, Vector3::forward()) * Vector3::right();
    // Halving x is the inverse transpose of the stretch: (0.707, 0.707, 0) becomes (0.354, 0.707,
    // 0), about (0.447, 0.894, 0) once normalised.
    const Vector3 expected = Vector3(rotated.x * 0.5f, rotated.y, rotated.z).normalized();
    EXPECT_TRUE(near(combined.normals()[static_cast<std::size_t>(24 + plusX)], expected, TOLERANCE));
    // The mirror flips handedness; the plain move keeps it.
    for (int v = 0; v < cube.vertexCount(); ++v) {
        const float w = cube.tangents()[static_cast<std::size_t>(v)].w;
        EXPECT_EQ(combined.tangents()[static_cast<std::size_t>(v)].w, w);
        // The mirrored cube is the third instance, so its copy of vertex v sits at 48 + v.
        EXPECT_EQ(combined.tangents()[static_cast<std::size_t>(48 + v)].w, -w);
    }
}

TEST(MeshCombine, SubmeshLayoutMergedOrOnePerInstance)
{
    const Mesh split = splitCube();
    const Mesh cube = *PrimitiveMesh::build(PrimitiveType::Cube);
    const CombineInstance parts[] = {{&split, 1, Matrix4x4::identity()},
                                     {&cube, 0, Matrix4x4::translate(Vector3(0, 3, 0))}};

    Mesh merged;
    ASSERT_TRUE(merged.combineMeshes(parts, true));
    EXPECT_EQ(merged.vertexCount(), 48); // every vertex of each input, used or not
    EXPECT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.getIndexCount(0), 12 + 36);

    Mesh separate;
    ASSERT_TRUE(separate.combineMeshes(parts, false));
    ASSERT_EQ(separate.subMeshCount(), 2);
    // The first instance has base 0, so its indices come through unchanged.
    EXPECT_EQ(separate.getTriangles(0), split.getTriangles(1));
    const std::vector<int>& second = separate.getTriangles(1);
    ASSERT_EQ(second.size(), 36u);
    for (std::size_t i = 0; i < second.size(); ++i) {
        // The offset is 24 although the first instance brings just 12 indices, because the base
        // counts copied vertices, used or not.
        EXPECT_EQ(second[i], cube.getTriangles(0)[i] + 24);
    }
    EXPECT_TRUE(near(separate.vertices()[24], cube.vertices()[0] + Vector3(0, 3, 0)));

    // Without matrices the transforms are ignored.
    Mesh unmoved;
    ASSERT_TRUE(unmoved.combineMeshes(parts, true, false));
    EXPECT_EQ(unmoved.vertices()[24], cube.vertices()[0]);
}

TEST(MeshCombine, StreamsSkinSelfInputAndRefusals)
{
    Mesh plain("plain"); // positions only
    plain.setVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    plain.setTriangles({0, 1, 2});
    const Mesh cube = *PrimitiveMesh::build(PrimitiveType::Cube);
    Mesh mixed;
    const CombineInstance mix[] = {{&cube, 0, Matrix4x4::identity()}, {&plain, 0, Matrix4x4::identity()}};
    ASSERT_TRUE(mixed.combineMeshes(mix));
    // 24 cube vertices plus 3 from the plain triangle, which has no normals or uvs and so removes
    // both from the result.
    EXPECT_EQ(mixed.vertexCount(), 27);
    EXPECT_TRUE(mixed.normals().empty());
    EXPECT_TRUE(mixed.uv().empty());

    // Skinned inputs: bindposes stack up, bone indices follow, moved vertices still skin the same.
    Mesh skinned("skinned");
    skinned.setVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    skinned.setTriangles({0, 1, 2});
    BoneWeight weight;
    // Full weight on bone 1, not bone 0, so a missing shift or a wrong one shows up in the index.
    weight.boneIndex = {1, 0, 0, 0};
    weight.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    skinned.setBoneWeights({weight, weight, weight});
    const Matrix4x4 bind = Matrix4x4::translate(Vector3(0, -1, 0));
    skinned.setBindposes({Matrix4x4::identity(), bind});
    const Matrix4x4 move = Matrix4x4::translate(Vector3(5, 0, 0));
    const CombineInstance twice[] = {{&skinned, 0, Matrix4x4::identity()}, {&skinned, 0, move}};
    Mesh rig;
    ASSERT_TRUE(rig.combineMeshes(twice));
    ASSERT_EQ(rig.bindposes().size(), 4u);
    EXPECT_EQ(rig.boneWeights()[0].boneIndex[0], 1);
    // Vertex 3 is the first of the second copy, and its bone 1 follows the two bones of the first
    // copy: 1 + 2 = 3.
    EXPECT_EQ(rig.boneWeights()[3].boneIndex[0], 3);
    const Vector3 original = bind.multiplyPoint3x4(skinned.vertices()[1]);
    // Vertex 4 is vertex 1 moved to (6, 0, 0). The adjusted bindpose takes it back to (1, 0, 0)
    // and then to (1, -1, 0), the same as the unmoved vertex under `bind`.
    EXPECT_TRUE(near(rig.bindposes()[3].multiplyPoint3x4(rig.vertices()[4]), original));

    // A mesh may be one of its own inputs.
    const CombineInstance self[] = {{&skinned, 0, Matrix4x4::identity()}, {&skinned, 0, move}};
    ASSERT_TRUE(skinned.combineMeshes(self));
    EXPECT_EQ(skinned.vertexCount(), 6);
    EXPECT_EQ(skinned.triangles(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    LogCapture capture;
    Matrix4x4 broken = Matrix4x4::identity();
    broken.m[12] = std::nanf("");
    // One row per reason to refuse: no mesh, submesh 1 of a cube that has one submesh, and a
    // transform holding NaN.
    const CombineInstance bad[][1] = {
        {{nullptr, 0, Matrix4x4::identity()}}, {{&cube, 1, Matrix4x4::identity()}}, {{&cube, 0, broken}}};
    for (const auto& input : bad) {
        EXPECT_FALSE(mixed.combineMeshes(input));
    }
    // Still the size from the first combine, so the refused calls left the target alone.
    EXPECT_EQ(mixed.vertexCount(), 27);
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Mesh::combineMeshes: "));
    // Without matrices a broken transform is never read.
    EXPECT_TRUE(mixed.combineMeshes(bad[2], true, false));
}

} // namespace
} // namespace engine
