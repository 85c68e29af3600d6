/*
 * Checks the static NavMesh queries and builds against a small scene whose dimensions are known: a
 * floor, a crate across the origin and a tower whose top is cut off from the floor. Most tests
 * build the scene, build the mesh from it and then compare query results with distances read off
 * that layout. Tolerances of about 0.3 m allow for a mesh that only approximates the geometry.
 * Links must exist before the build, while geometry added later goes through updateSources and is
 * worked in by Engine::step.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavTestScene.h"
#include "engine/nav/OffMeshLink.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine {
namespace {

using namespace nav_test;

// The mesh is reached through static calls, so the engine is reset before and after a test to keep
// one test's mesh out of the next.
struct NavMeshTest : ::testing::Test {
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    // Looking at the corners is enough: between two corners the path is straight, so its largest
    // |z| lies at one of them. An empty path gives 0.
    static float furthestFromAxis(const NavMeshPath& path)
    {
        float z = 0.0f;
        for (const Vector3& c : path.corners) {
            z = std::max(z, std::fabs(c.z));
        }
        return z;
    }
};

TEST_F(NavMeshTest, PathGoesRoundTheCrate)
{
    buildScene();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight path has two corners, so a third proves that it bends.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -6.0f, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 6.0f, 0.3f);
    // Round the crate's end (z = ±4) with the agent's radius to spare, and on the floor.
    EXPECT_GT(furthestFromAxis(path), 4.3f);
    for (const Vector3& c : path.corners) {
        EXPECT_NEAR(c.y, 0.0f, 0.3f);
    }
    // The same query gives the same corners.
    NavMeshPath again;
    NavMesh::calculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, again);
    EXPECT_EQ(again.corners, path.corners);
}

TEST_F(NavMeshTest, TargetCutOffFromTheFloorGivesAPartialPath)
{
    buildScene();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshHit top;
    // Shows first that the tower top has mesh of its own, so the partial path below comes from the
    // missing connection and not from a missing target.
    ASSERT_TRUE(NavMesh::samplePosition(Vector3(6, 4.2f, -6), top, 1.0f, NavMesh::AllAreas));
    EXPECT_NEAR(top.position.y, 4.0f, 0.3f);

    NavMeshPath path;
    // A partial path still returns true; only the status tells it from a complete one.
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 6), Vector3(6, 4, -6), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It ends on the floor, at the tower's foot.
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.3f);
    EXPECT_LT(Vector3::distance(path.corners.back(), Vector3(6, 0, -6)), 3.0f);
}

TEST_F(NavMeshTest, SamplingFindsTheNearestPointWithinTheRadiusOnly)
{
    buildScene();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    // The first two rows share a source 1.5 m above the floor and differ only in radius, 2 against
    // 1, so they pin the limit from both sides. The two crate rows do the same for a sideways
    // search, with 0.5 and 3 around an edge 1.5 m away.
    const struct {
        Vector3 source;
        float radius;
        bool bHit;
    } cases[] = {
        {{3, 1.5f, 3}, 2.0f, true},                              // straight below, 1.5 down
        {{3, 1.5f, 3}, 1.0f, false},                             // too far below
        {{0, 0, 0}, 0.5f, false},                                // under the crate: the floor's edge is 1.5 away
        {{0, 0, 0}, 3.0f, true},     {{50, 0, 50}, 5.0f, false}, // off the map
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::samplePosition(c.source, hit, c.radius, NavMesh::AllAreas), c.bHit) << c.source.x;
        // The flag in the result must agree with the return value, on a miss as well.
        EXPECT_EQ(hit.hit, c.bHit);
        if (c.bHit) {
            EXPECT_LE(hit.distance, c.radius);
            EXPECT_NEAR(hit.distance, Vector3::distance(c.source, hit.position), 1e-4f);
            // The mask is a bit, not an index: 1 is the bit of area 0.
            EXPECT_EQ(hit.mask, 1);
        }
    }
    NavMeshHit below;
    NavMesh::samplePosition(Vector3(3, 1.5f, 3), below, 2.0f, NavMesh::AllAreas);
    // With floor straight below, the nearest point keeps the source's x and z.
    EXPECT_NEAR(below.position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(below.position.z, 3.0f, 1e-3f);
    NavMeshHit edge;
    NavMesh::samplePosition(Vector3(0, 0, 0), edge, 3.0f, NavMesh::AllAreas);
    // Either side of the crate is equally near, so only the size of x is checked.
    EXPECT_NEAR(std::fabs(edge.position.x), 1.5f, 0.3f);
}

TEST_F(NavMeshTest, RaycastStopsAtTheMeshEdge)
{
    buildScene();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshHit hit;
    // True means the ray was blocked. Starting at x = -6 and stopping at the mesh edge near -1.5
    // gives the distance of 4.5 expected below.
    EXPECT_TRUE(NavMesh::raycast(Vector3(-6, 0, 0), Vector3(6, 0, 0), hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -1.5f, 0.3f);
    EXPECT_NEAR(hit.distance, 4.5f, 0.3f);
    EXPECT_NEAR(std::fabs(hit.normal.x), 1.0f, 0.1f);
    // At z = 6 the ray passes the crate's end. The same hit object is reused, so the query must
    // also clear the flag left by the blocked ray.
    EXPECT_FALSE(NavMesh::raycast(Vector3(-6, 0, 6), Vector3(6, 0, 6), hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, BufferFormReportsWhatDoesNotFit)
{
    buildScene();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    std::array<Vector3, 16> corners{};
    // The large buffer gives the reference corners; at least three are needed for the two-element
    // buffer to be too small.
    const PathResult full = NavMesh::findCorners(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, corners);
    EXPECT_EQ(full.status, PathStatus::Complete);
    ASSERT_GE(full.count, 3);
    std::array<Vector3, 2> small{};
    const PathResult cut = NavMesh::findCorners(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, small);
    EXPECT_EQ(cut.status, PathStatus::BufferTooSmall);
    // The count is the number of corners written, not the number the path needs, and those written
    // are the start of the full path.
    EXPECT_EQ(cut.count, 2);
    EXPECT_EQ(small[1], corners[1]);
}

TEST_F(NavMeshTest, BadInputIsRefusedWithoutAChange)
{
    LogCapture log;
    NavMeshPath path;
    NavMeshHit hit;
    // Before any build.
    EXPECT_FALSE(NavMesh::calculatePath(Vector3::zero(), Vector3::one(), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::samplePosition(Vector3::zero(), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::build(testSettings())); // an empty scene
    EXPECT_TRUE(log.contains("no geometry"));

    buildScene();
    NavMeshBuildSettings bad = testSettings();
    bad.agentRadius = -1.0f;
    EXPECT_FALSE(NavMesh::build(bad));
    // Refused settings must not leave a mesh behind, even with geometry now present.
    EXPECT_FALSE(NavMesh::isBuilt());
    ASSERT_TRUE(NavMesh::build(testSettings()));
    const float nan = std::nanf("");
    EXPECT_FALSE(NavMesh::calculatePath(Vector3(nan, 0, 0), Vector3::one(), NavMesh::AllAreas, path));
    // The values are finite here, but the start lies off the map, so there is no mesh to begin
    // from.
    EXPECT_FALSE(NavMesh::calculatePath(Vector3(-60, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    // A NaN radius compares false with everything, so it has to be refused explicitly or by a test
    // written to fail on it.
    EXPECT_FALSE(NavMesh::samplePosition(Vector3::zero(), hit, nan, NavMesh::AllAreas));
    // An area mask without the walkable bit finds nothing.
    EXPECT_FALSE(NavMesh::samplePosition(Vector3(3, 0, 3), hit, 1.0f, 1 << NavMesh::JUMP_AREA));
    const std::array<Vector3, 3> v{Vector3::zero(), Vector3::one(), Vector3::right()};
    // Index 7 points past the three vertices, so the triangle list must be rejected before it
    // replaces anything.
    const std::array<int, 3> i{0, 1, 7};
    EXPECT_FALSE(NavMesh::buildFromTriangles(testSettings(), v, i));
    EXPECT_TRUE(NavMesh::isBuilt()); // the old mesh stays
}

TEST_F(NavMeshTest, OffMeshLinkJoinsTheTowerTop)
{
    buildScene();
    GameObject* from = GameObject::create("LinkStart");
    from->transform().setPosition(Vector3(3.2f, 0, -6));
    GameObject* onto = GameObject::create("LinkEnd");
    onto->transform().setPosition(Vector3(5.0f, 4, -6));
    auto* link = from->addComponent<OffMeshLink>();
    link->startTransform = &from->transform();
    link->endTransform = &onto->transform();
    // Built after the link has both its ends, so that the link is part of the mesh.
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 6), Vector3(6, 4, -6), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.corners.back().y, 4.0f, 0.3f);
    // Without the jump area the link is not taken.
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 6), Vector3(6, 4, -6), 1, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshTest, NewGeometryRebuildsItsTilesOnePerFrame)
{
    buildScene(false);
    // Small tiles make the wall touch several of them, which the one-per-frame check needs.
    ASSERT_TRUE(NavMesh::build(testSettings(8.0f))); // 3 x 3 tiles over the floor
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u); // straight across

    GameObject* wall = solid("Wall", Vector3(0, 1, 0), Vector3(1, 2, 14));
    // The box covers z from -7 to 7; being longer than one 8 m tile, it must queue at least two.
    NavMesh::updateSources(Bounds(wall->transform().position(), Vector3(1, 2, 14)));
    const int queued = NavMesh::pendingTileCount();
    ASSERT_GE(queued, 2);
    const std::uint64_t version = NavMesh::version();
    Engine::step(0.02f);
    // One step takes exactly one tile off the queue, and the version rises so that holders of
    // older paths can tell the mesh changed.
    EXPECT_EQ(NavMesh::pendingTileCount(), queued - 1);
    EXPECT_GT(NavMesh::version(), version);
    // After the first step queued - 1 tiles remain, so this loop has one frame to spare.
    for (int frame = 0; frame < queued; ++frame) {
        Engine::step(0.02f);
    }
    EXPECT_EQ(NavMesh::pendingTileCount(), 0);
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The wall ends at z = 7, so a corner beyond 7.3 shows that the path goes round it with
    // clearance.
    EXPECT_GT(furthestFromAxis(path), 7.3f);
}

} // namespace
} // namespace engine
