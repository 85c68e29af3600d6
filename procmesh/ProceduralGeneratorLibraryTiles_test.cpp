/*
 * Checks single tiles and whole boards by building them in a live engine and inspecting the
 * resulting objects, meshes and components. Objects are found again by name among all those in the
 * engine, so the engine is reset around each test and between the blocks of a test that builds
 * several boards. The fence is judged by the extremes of its mesh vertices, the tiles by their
 * positions. One test also steps the engine and casts rays, to show that the colliders really take
 * part in physics.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

// Makes the protected tile builders callable from the tests; it adds no behaviour.
class TileLib : public Lib {
public:
    using Lib::CreateTile;
    using Lib::CreateTileObject;
};

// The reset before each test gives the name searches an empty scene, and the one after it leaves
// nothing behind for other tests.
class TileTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Gives an empty list when nothing matches. Callers that need an object use at(0), which
    // throws in that case instead of reading past the end.
    static std::vector<engine::GameObject*> named(const std::string& name)
    {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
            if (g->name() == name) {
                out.push_back(g);
            }
        }
        return out;
    }

    /// X and Z extremes of the fence's foot.
    static std::array<float, 4> fenceBox()
    {
        const auto walls = named(Lib::WALLS_OBJECT_NAME);
        EXPECT_EQ(walls.size(), 1u);
        // Ordered as least X, greatest X, least Z, greatest Z. The start values are far beyond any
        // board here, so the first vertex replaces all four.
        std::array<float, 4> box{1e9f, -1e9f, 1e9f, -1e9f};
        for (const Vector3& p : walls.at(0)->getComponent<engine::MeshFilter>()->sharedMesh()->vertices()) {
            box = {std::min(box[0], p.x), std::max(box[1], p.x), std::min(box[2], p.z), std::max(box[3], p.z)};
        }
        return box;
    }
};

} // namespace

TEST_F(TileTest, TileIsAnOutwardBoxLyingFlat)
{
    TileLib lib;
    const auto mesh = lib.CreateTile(2, 0.5f);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "ScriptedTileMesh");
    // Six faces with four corners each give 24 vertices, and two triangles of three indices each
    // give 36.
    ASSERT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->triangles().size(), 36u);
    for (const Vector3& p : mesh->vertices()) {
        // Halves of 2 and 0.5 are exact in binary, so exact comparison is sound. The thickness
        // must end up along Y.
        EXPECT_EQ(std::abs(p.y), 0.25f);
        EXPECT_EQ(std::abs(p.x), 1.0f);
        EXPECT_EQ(std::abs(p.z), 1.0f);
    }
    // Every face looks away from the centre.
    const std::vector<int> tris = mesh->triangles();
    const auto& v = mesh->vertices();
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const Vector3& a = v[static_cast<std::size_t>(tris[t])];
        const Vector3 n =
            Vector3::cross(v[static_cast<std::size_t>(tris[t + 1])] - a, v[static_cast<std::size_t>(tris[t + 2])] - a);
        // The box is centred on the origin, so corner a itself points outward from the centre, and
        // a positive dot product means that the face does too.
        EXPECT_GT(Vector3::dot(n, a), 0.0f) << "triangle " << t / 3;
    }
    EXPECT_TRUE(lib.points.empty()) << "the conversion empties the builder";
}

TEST_F(TileTest, TileObjectCarriesAConvexColliderAndAGreenOwnMaterial)
{
    TileLib lib;
    engine::GameObject* tile = lib.CreateTileObject(2, 0.5f);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name(), "SingleTile");
    EXPECT_EQ(tile->layer(), 8);
    auto* collider = tile->getComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->convex());
    // Compares pointers: both components must hold one mesh, not two equal ones.
    EXPECT_EQ(collider->sharedMesh(), tile->getComponent<engine::MeshFilter>()->sharedMesh());
    auto* renderer = tile->getComponent<engine::MeshRenderer>();
    // The default material must belong to this renderer alone, whereas the material passed in
    // below must come back as the same object.
    EXPECT_TRUE(renderer->hasInstancedMaterials());
    EXPECT_EQ(renderer->sharedMaterial()->color(), engine::Color::green());
    EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);

    auto mat = std::make_shared<engine::Material>();
    engine::GameObject* withMat = lib.CreateTileObject(1, 1, mat);
    ASSERT_NE(withMat, nullptr);
    EXPECT_EQ(withMat->getComponent<engine::MeshRenderer>()->sharedMaterial(), mat);

    engine::LogCapture capture;
    // The NaN must be caught by validation: no tile is returned and the error is logged.
    EXPECT_EQ(lib.CreateTileObject(std::numeric_limits<float>::quiet_NaN(), 1), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "INVALID FLOATS"));
}

TEST_F(TileTest, BoardLaysItsKinematicTilesInsideTheFence)
{
    Lib lib;
    // Size 4 and margin 1 give a pitch of 5, hence hx = 3 * 5 / 2 = 7.5 and hz = 1 * 5 / 2 = 2.5.
    lib.CreateTilesBoard(3, 1, 4, 1, 0.5f, false, nullptr);
    const auto tiles = named("SingleTile");
    ASSERT_EQ(tiles.size(), 8u) << "4 x 2 tiles";
    std::vector<std::pair<float, float>> at;
    for (engine::GameObject* t : tiles) {
        auto* body = t->getComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        at.emplace_back(t->transform().position().x, t->transform().position().z);
    }
    // Sorted so that the comparison does not depend on the order in which the engine lists its
    // objects.
    std::sort(at.begin(), at.end());
    const std::vector<std::pair<float, float>> grid{{-7.5f, -2.5f}, {-7.5f, 2.5f}, {-2.5f, -2.5f}, {-2.5f, 2.5f},
                                                    {2.5f, -2.5f},  {2.5f, 2.5f},  {7.5f, -2.5f},  {7.5f, 2.5f}};
    EXPECT_EQ(at, grid) << "a pitch of size + margin, centred on the origin";
    const std::array<float, 4> box = fenceBox();
    EXPECT_EQ(box, (std::array<float, 4>{-9.5f, 9.5f, -4.5f, 4.5f})) << "hx 7.5, hz 2.5, e 2";
    // With debug drawing off, the fence has a mesh but nothing to draw it.
    EXPECT_EQ(named(Lib::WALLS_OBJECT_NAME)[0]->getComponent<engine::MeshRenderer>(), nullptr);

    // The tiles collide: a ray from above hits the one under it.
    engine::Physics::syncTransforms();
    engine::Engine::step(0.02f);
    // The ray runs from y = 5 down to y = -5, well past the tile's top at 0.25.
    EXPECT_TRUE(engine::Physics::raycast(Vector3(-7.5f, 5, -2.5f), Vector3(0, -1, 0), 10.0f));
    // Tiles of size 4 centred at -7.5 and -2.5 end at -5.5 and begin at -4.5, so x = -5 falls in
    // the gap between them.
    EXPECT_FALSE(engine::Physics::raycast(Vector3(-5.0f, 5, -2.5f), Vector3(0, -1, 0), 10.0f)) << "the margin";
}

TEST_F(TileTest, BoardEdgeCases)
{
    {
        Lib lib;
        lib.CreateTilesBoard(0, 0, 4, 1, 0.5f, false, nullptr);
        EXPECT_EQ(named("SingleTile").size(), 1u);
        // With both counts zero the single tile sits at the origin, and the fence is just its
        // outline, half a tile each way.
        EXPECT_EQ(fenceBox(), (std::array<float, 4>{-2, 2, -2, 2}));
    }
    // Without this reset the searches below would also find the first board's tile and fence.
    engine::Engine::reset();
    {
        Lib lib;
        lib.CreateTilesBoard(-2, 3, 4, 1, 0.5f, true, nullptr);
        EXPECT_TRUE(named("SingleTile").empty());
        auto* renderer = named(Lib::WALLS_OBJECT_NAME).at(0)->getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << "debug walls are drawn";
        EXPECT_EQ(renderer->sharedMaterial()->color(), engine::Color::red());
        // The count -2 makes hx = -5, and adding e = 2 puts the corners at x = -3 and x = 3. Along
        // Z, 3 * 5 / 2 + 2 gives 9.5.
        EXPECT_EQ(fenceBox(), (std::array<float, 4>{-3, 3, -9.5f, 9.5f}));
    }
    engine::Engine::reset();
    {
        engine::LogCapture capture;
        Lib lib;
        // Only the thickness is NaN. The fence is computed from size, margin and counts, so its
        // corners stay finite.
        lib.CreateTilesBoard(2, 2, 4, 1, std::numeric_limits<float>::quiet_NaN(), false, nullptr);
        EXPECT_TRUE(named("SingleTile").empty());
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "makes no tile"));
        EXPECT_EQ(named(Lib::WALLS_OBJECT_NAME).size(), 1u) << "the fence is still built";
    }
}
