/*
 * Checks the built-in shapes both as bare meshes from PrimitiveMesh and as game objects made by
 * Primitive. Fresh meshes are tested for size, matching array lengths and triangle winding; shared
 * ones for identity, since objects of one type point at a single mesh.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PrimitiveMesh, ShapesHaveTheirSizeAndFaceOutward)
{
    struct Case {
        PrimitiveType type;
        Vector3 extents;
    };
    // Extents are half sizes: the 10 × 10 plane reaches 5 along x and z, and the capsule of height
    // 2 reaches 1 along y.
    const Case cases[] = {{PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},    {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}},   {PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}}};
    for (const Case& c : cases) {
        const std::shared_ptr<Mesh> mesh = PrimitiveMesh::build(c.type);
        const std::string name(PrimitiveMesh::typeName(c.type));
        EXPECT_EQ(mesh->name, name);
        EXPECT_NEAR(mesh->bounds().extents.x, c.extents.x, 1e-5f) << name;
        EXPECT_NEAR(mesh->bounds().extents.y, c.extents.y, 1e-5f) << name;
        EXPECT_NEAR(mesh->bounds().extents.z, c.extents.z, 1e-5f) << name;
        // Asserted rather than expected, because the loop below indexes the normals by vertex
        // index and would read past a shorter array.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << name;
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size()) << name;
        ASSERT_GT(mesh->triangleCount(), 0) << name;
        const std::vector<int> indices = mesh->triangles();
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const Vector3& a = mesh->vertices()[static_cast<std::size_t>(indices[t])];
            const Vector3& b = mesh->vertices()[static_cast<std::size_t>(indices[t + 1])];
            const Vector3& d = mesh->vertices()[static_cast<std::size_t>(indices[t + 2])];
            const Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z};
            const Vector3 v{d.x - a.x, d.y - a.y, d.z - a.z};
            // Cross product of two edges, its direction set by the index order. A positive dot
            // with the first corner's normal means the two agree; a zero-area triangle gives 0 and
            // fails too.
            const Vector3 face{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
            const Vector3& n = mesh->normals()[static_cast<std::size_t>(indices[t])];
            ASSERT_GT(face.x * n.x + face.y * n.y + face.z * n.z, 0.0f) << name << " triangle " << t / 3;
        }
    }
}

TEST(PrimitiveMesh, SharedMeshIsBuiltOnce)
{
    EXPECT_EQ(PrimitiveMesh::shared(PrimitiveType::Cube), PrimitiveMesh::shared(PrimitiveType::Cube));
    // Six faces of four corners each: faces do not share vertices, so each can have its own
    // normal.
    EXPECT_EQ(PrimitiveMesh::shared(PrimitiveType::Cube)->vertexCount(), 24);
}

TEST(Primitive, ObjectsShareTheShapeAndGetCollidersFromTheRegisteredMaker)
{
    std::vector<PrimitiveType> made;
    Primitive::setColliderMaker([&](GameObject& object, PrimitiveType type) {
        // The mesh filter has to be attached before the maker runs.
        EXPECT_NE(object.getComponent<MeshFilter>(), nullptr);
        made.push_back(type);
    });
    GameObject* sphere = Primitive::create(PrimitiveType::Sphere);
    EXPECT_EQ(sphere->name(), "Sphere");
    EXPECT_EQ(sphere->getComponent<MeshFilter>()->sharedMesh(), PrimitiveMesh::shared(PrimitiveType::Sphere));
    EXPECT_EQ(sphere->getComponent<MeshRenderer>()->sharedMaterial()->name, "Default");
    EXPECT_EQ(made, std::vector<PrimitiveType>{PrimitiveType::Sphere});

    // The lambda holds a reference to the local list, so it has to be unregistered before the test
    // returns.
    Primitive::setColliderMaker(nullptr);
    Primitive::create(PrimitiveType::Cube);
    EXPECT_EQ(made.size(), 1u);
    Engine::reset();
}

} // namespace
} // namespace engine
