/*
 * Checks, through real raycasts, that render objects end up with colliders matching what they
 * show: primitives, a mesh filter's mesh and a terrain. The tests build objects, push their poses
 * into the physics world with syncTransforms and compare hit distances, triangle indices or
 * heights with values worked out by hand. The fixture resets the engine around every test, so no
 * object of one test can stand in the way of another's rays.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitive.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <vector>

namespace engine {
namespace {

// Tolerance, in world units, for distances and heights. It is far smaller than the gaps the tests
// must tell apart, such as a sphere's 4.6 against a cube's 4.5.
constexpr float NEAR = 0.01f;
constexpr float FRAME = 0.02f;
const Vector3 DOWN{0, -1, 0};

struct PhysicsRender : ::testing::Test {
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
};

// One row of the primitive table: the exact collider class expected, then a ray and the distance
// at which it must hit.
struct PrimitiveCase {
    PrimitiveType type;
    std::type_index collider;
    Vector3 origin;
    Vector3 direction;
    float distance;
};

// The off-centre rays tell shapes apart. At x = 0.3 a sphere of radius 0.5 reaches sqrt(0.25 -
// 0.09) = 0.4 towards the ray, so the hit comes at 5 - 0.4 = 4.6. At x = 0.4 the capsule standing
// in for the cylinder has its cap at 0.5 + sqrt(0.25 - 0.16) = 0.8, so the ray from y = 10 travels
// 9.2, where a flat top would give 9.
TEST_F(PhysicsRender, PrimitivesGetTheColliderOfTheirShapeWithoutAnyCall)
{
    // Each primitive sits at (0, 0, 5); the rays measure the size that matters for its shape.
    const std::vector<PrimitiveCase> cases = {
        {PrimitiveType::Cube, typeid(BoxCollider), {0, 0, 0}, {0, 0, 1}, 4.5f},
        {PrimitiveType::Sphere, typeid(SphereCollider), {0.3f, 0, 0}, {0, 0, 1}, 5.0f - 0.4f},
        {PrimitiveType::Capsule, typeid(CapsuleCollider), {0, 10, 5}, DOWN, 9.0f},
        {PrimitiveType::Cylinder, typeid(CapsuleCollider), {0.4f, 10, 5}, DOWN, 10.0f - 0.8f}, // rounded cap
        {PrimitiveType::Plane, typeid(MeshCollider), {4, 10, 9}, DOWN, 10.0f},
        {PrimitiveType::Quad, typeid(MeshCollider), {0.4f, -0.4f, 0}, {0, 0, 1}, 5.0f},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* object = Primitive::create(c.type);
        object->transform().setPosition({0, 0, 5});
        const std::vector<Collider*> colliders = object->getComponents<Collider>();
        ASSERT_EQ(colliders.size(), 1u);
        // typeid gives the dynamic class only through a reference to the object; applied to the
        // pointer it would give Collider* for every row.
        const engine::Collider& first = *colliders.front();
        EXPECT_EQ(std::type_index(typeid(first)), c.collider);
        // The position was set after the collider had been added, so the new pose must reach the
        // world before the ray is cast.
        Physics::syncTransforms();
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(c.origin, c.direction, hit, 100));
        EXPECT_EQ(hit.gameObject(), object);
        EXPECT_NEAR(hit.distance, c.distance, NEAR);
        // Removes this primitive, as the next one is placed at the same spot.
        Engine::reset();
    }
}

TEST_F(PhysicsRender, InstallingTheHooksAgainKeepsOneCollider)
{
    // With the maker cleared first, the cube's collider can only come from the explicit installs.
    // The second install replaces the maker instead of adding to it, hence one collider, not two.
    Primitive::setColliderMaker(nullptr);
    Physics::installRenderHooks();
    Physics::installRenderHooks();
    GameObject* cube = Primitive::create(PrimitiveType::Cube);
    EXPECT_EQ(cube->getComponents<Collider>().size(), 1u);
    EXPECT_NE(cube->getComponent<BoxCollider>(), nullptr);
}

TEST_F(PhysicsRender, MeshColliderTakesTheFiltersMeshAndCountsTrianglesAcrossSubmeshes)
{
    // Submesh 0 is a lone triangle near x = 100 and submesh 1 a quad at z = 5. Counted across
    // both, the lone triangle is 0 and the quad's are 1 and 2.
    auto mesh = std::make_shared<Mesh>("two parts");
    ASSERT_TRUE(
        mesh->setVertices({{100, 0, 0}, {101, 0, 0}, {100, 1, 0}, {-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}}));
    mesh->setSubMeshCount(2);
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(mesh->setTriangles({3, 4, 5, 3, 5, 6}, 1));

    GameObject* object = GameObject::create("wall");
    // The filter gets its mesh before the collider is added, so the collider can find it there
    // without a setSharedMesh call.
    object->addComponent<MeshFilter>()->setSharedMesh(mesh);
    auto* collider = object->addComponent<MeshCollider>();
    EXPECT_EQ(collider->sharedMesh(), mesh);
    Physics::syncTransforms();

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0.5f, -0.5f, 0}, {0, 0, 1}, hit, 100)); // the quad's second triangle
    EXPECT_EQ(hit.triangleIndex, 2);
    EXPECT_NEAR(hit.distance, 5.0f, NEAR);
    ASSERT_TRUE(Physics::raycast({100.2f, 0.2f, -1}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.triangleIndex, 0);

    LogCapture capture;
    collider->setSharedMesh(nullptr);
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::raycast({0.5f, -0.5f, 0}, {0, 0, 1}, 100));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "mesh collider without valid triangles"));
}

TEST_F(PhysicsRender, TerrainColliderFollowsItsTerrainsHeightsAndSize)
{
    // 9 samples make 8 cells, so over 40 by 80 a cell is 5 wide and 10 deep. The ramp runs from
    // 0.1 to 0.9 and thus stays within the 0 to 1 height range.
    constexpr int RESOLUTION = 9;
    auto data = std::make_shared<TerrainData>();
    data->setHeightmapResolution(RESOLUTION);
    data->setSize({40, 20, 80});
    // Different slopes along x and z, so swapped axes show; a plane reads the same bilinearly
    // and on the collider's triangles.
    Grid2<float> ramp(RESOLUTION, RESOLUTION);
    for (int z = 0; z < RESOLUTION; ++z)
        for (int x = 0; x < RESOLUTION; ++x)
            ramp.at(z, x) = 0.1f + 0.6f * x / (RESOLUTION - 1) + 0.2f * z / (RESOLUTION - 1);
    ASSERT_TRUE(data->setHeights(0, 0, ramp));

    GameObject* object = GameObject::create("ground");
    object->transform().setPosition({10, 0, -5});
    auto* terrain = object->addComponent<Terrain>();
    terrain->terrainData = data;
    auto* collider = object->addComponent<TerrainCollider>();
    EXPECT_EQ(collider->terrainSource(), data);
    Physics::syncTransforms();

    // A miss gives -1, which is below any height of this terrain, so it fails the comparison
    // instead of passing as ground.
    auto groundAt = [](float x, float z) {
        RaycastHit hit;
        return Physics::raycast({x, 100, z}, DOWN, hit, 200) ? hit.point.y : -1.0f;
    };
    for (const Vector3& p : {Vector3{13, 0, 1}, Vector3{45, 0, 60}, Vector3{27.5f, 0, 33}}) {
        EXPECT_NEAR(groundAt(p.x, p.z), terrain->sampleHeight(p), NEAR) << p.x << ", " << p.z;
    }

    // Neither change below touches the collider itself. Flat heights of 0.75 give 0.75 * 20 = 15,
    // and doubling the height scale to 40 gives 30.
    ASSERT_TRUE(data->setHeights(0, 0, Grid2<float>(RESOLUTION, RESOLUTION, 0.75f)));
    Engine::step(FRAME);
    EXPECT_NEAR(groundAt(30, 30), 15.0f, NEAR);

    data->setSize({40, 40, 80});
    Physics::syncTransforms();
    EXPECT_NEAR(groundAt(30, 30), 30.0f, NEAR);
}

} // namespace
} // namespace engine
