/*
 * Checks the wall marks by what they leave behind: quads in colData, coloured debug lines and,
 * after a build, game objects found by name. Scene objects are global, so the fixture resets the
 * engine around each test, and the box test resets it again between its two passes. Facing is
 * judged from the cross product of triangle edges, which ties the expected results to the corner
 * order that markInvisibleWar uses.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/scene/DebugLines.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

class ProcGenLibWallsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // The result keeps the order of allGameObjects; the test that builds twice relies on it when
    // it takes index 1 for the object built last.
    static std::vector<engine::GameObject*> wallObjects()
    {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
            if (g->name() == Lib::WALLS_OBJECT_NAME) {
                out.push_back(g);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(ProcGenLibWallsTest, AMarkAddsOneTallQuadAndADebugLine)
{
    Lib lib;
    lib.markInvisibleWar(Vector3(0, 0, 0), Vector3(4, 0, 0), 0);
    // With a half height of 10 the corners run along the top from a to b, then back along the
    // bottom.
    EXPECT_EQ(lib.colData.points, (std::vector<Vector3>{{0, 10, 0}, {4, 10, 0}, {4, -10, 0}, {0, -10, 0}}));
    EXPECT_EQ(lib.colData.ids.size(), 6u);
    EXPECT_TRUE(lib.points.empty()) << "nothing in the main builder";
    // (4, 0, 0) x (4, -20, 0) = (0, 0, -80), so the sign of z tells which side the wall faces.
    const Vector3 facing =
        Vector3::cross(lib.colData.points[1] - lib.colData.points[0], lib.colData.points[2] - lib.colData.points[0]);
    EXPECT_LT(facing.z, 0.0f) << "a segment along +x gives a wall facing -z";

    const auto red = DebugLines::liveLines(engine::Color::red());
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0]->getPosition(0), Vector3(0, 2, 0));
    EXPECT_EQ(red[0]->getPosition(1), Vector3(4, 2, 0));
    lib.markInvisibleWar(Vector3(0, 0, 0), Vector3(0, 0, 1), 1);
    EXPECT_EQ(DebugLines::liveLines(engine::Color::blue()).size(), 1u);

    // The flag may do no more than exchange the end points: a flagged mark from x = 1 to 5 equals
    // a plain one from 5 to 1.
    Lib flagged;
    Lib reversed;
    flagged.markInvisibleWar(true, Vector3(1, 2, 3), Vector3(5, 2, 3), 0);
    reversed.markInvisibleWar(Vector3(5, 2, 3), Vector3(1, 2, 3), 0);
    EXPECT_EQ(flagged.colData.points, reversed.colData.points);
    EXPECT_EQ(flagged.colData.ids, reversed.colData.ids);
}

TEST_F(ProcGenLibWallsTest, MarksOfSeveralRunsMakeOneObject)
{
    Lib lib;
    lib.markInvisibleWar(Vector3(0, 0, 0), Vector3(4, 0, 0), 0);
    lib.points.push_back(Vector3::one()); // a generator clears only the main builder between runs
    lib.clearMeshData();
    lib.markInvisibleWar(Vector3(4, 0, 0), Vector3(4, 0, 4), 1);
    lib.buildInvisibleWalls(false);
    ASSERT_EQ(wallObjects().size(), 1u);
    const engine::GameObject& walls = *wallObjects()[0];
    EXPECT_EQ(walls.layer(), Lib::INVISIBLE_WALLS_LAYER);
    EXPECT_EQ(walls.getComponent<engine::MeshRenderer>(), nullptr) << "collider only";
    const auto& mesh = walls.getComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, Lib::WALLS_MESH_NAME);
    // Two marks of two triangles each: the first mark outlived clearMeshData, which leaves colData
    // alone.
    EXPECT_EQ(mesh->triangleCount(), 4);
    EXPECT_EQ(walls.getComponent<engine::MeshCollider>()->sharedMesh(), mesh);
    EXPECT_TRUE(lib.colData.points.empty());

    // The build above emptied colData, so this one has nothing to convert; it still makes an
    // object, whose mesh has no triangles.
    lib.buildInvisibleWalls(true);
    ASSERT_EQ(wallObjects().size(), 2u);
    const engine::GameObject& second = *wallObjects()[1];
    EXPECT_EQ(second.getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(), 0);
    ASSERT_NE(second.getComponent<engine::MeshRenderer>(), nullptr) << "drawn for debugging";
    EXPECT_EQ(second.getComponent<engine::MeshRenderer>()->sharedMaterial()->color(), engine::Color::red());
}

TEST_F(ProcGenLibWallsTest, BoxFenceHeightsAndFacing)
{
    for (const bool bSwap : {false, true}) {
        // Without this reset the second pass would also find the first pass's object, and the
        // count of one would fail.
        engine::Engine::reset();
        Lib lib;
        engine::Bounds box;
        box.setMinMax(Vector3(-5, 0, -3), Vector3(5, 8, 3));
        lib.spawnInvisibleWallsAround(box, bSwap, false);
        ASSERT_EQ(wallObjects().size(), 1u);
        const auto& mesh = wallObjects()[0]->getComponent<engine::MeshFilter>()->sharedMesh();
        ASSERT_EQ(mesh->triangleCount(), 8);
        // Walls reach 10 up and down from the centre height 4, so they span -6 to 14 although the
        // box spans 0 to 8.
        EXPECT_EQ(mesh->bounds().min().y, -6.0f);
        EXPECT_EQ(mesh->bounds().max().y, 14.0f);
        for (const auto* line : DebugLines::liveLines()) {
            EXPECT_EQ(line->getPosition(0).y, 6.0f) << "corners at the centre's height 4, lines 2 above";
        }
        const std::vector<int> tris = mesh->triangles();
        for (std::size_t t = 0; t < tris.size() / 3; ++t) {
            const auto& v = mesh->vertices();
            const Vector3 a = v[static_cast<std::size_t>(tris[t * 3])];
            const Vector3 n = Vector3::cross(v[static_cast<std::size_t>(tris[t * 3 + 1])] - a,
                                             v[static_cast<std::size_t>(tris[t * 3 + 2])] - a);
            // The box is centred on the vertical axis through the origin, so this vector points
            // from a corner into it. For the first wall, unswapped, up x (0, 0, 6) = (6, 0, 0) at
            // x = -5, which faces inward.
            const Vector3 inward = Vector3(-a.x, 0, -a.z);
            EXPECT_EQ(Vector3::dot(n, inward) > 0.0f, !bSwap) << "triangle " << t;
        }
    }
}
