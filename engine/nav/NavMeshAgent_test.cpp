/*
 * Walks agents through the real engine loop and checks when, where and how they stop. The walking
 * tests build the scene and the mesh, place an agent with agentAt, set a destination, then call
 * Engine::step with the fixed FRAME until reached() holds or a frame limit runs out. The order
 * matters: setDestination is refused while the agent has no mesh, and the path is found only
 * inside a later step. The last test covers that refusal, warping and standing still on request.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavTestScene.h"
#include "engine/nav/OffMeshLink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using namespace nav_test;

// A fixed step makes the distance covered per frame known, so arrival can be predicted to the
// frame.
constexpr float FRAME = 0.02f;

// Engine state is shared by the whole process, so it is reset on both sides of a test and no
// object or mesh carries over.
struct NavMeshAgentTest : ::testing::Test {
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    static NavMeshAgent* agentAt(Vector3 position)
    {
        GameObject* g = GameObject::create("Walker");
        g->transform().setPosition(position);
        auto* a = g->addComponent<NavMeshAgent>();
        // With FRAME this gives 4 x 0.02 = 0.08 m a frame, less than the smallest stopping
        // distance used here (0.1), so an agent cannot step right over its stopping zone.
        a->speed = 4.0f;
        a->acceleration = 1000.0f; // full speed in one frame, so the arrival frame is exact
        a->autoBraking = false;
        a->stoppingDistance = 0.5f;
        return a;
    }

    /// The rule the game uses for "arrived".
    static bool reached(const NavMeshAgent& a)
    {
        // An agent with no path counts as arrived, because its remaining distance is 0 when none
        // was asked for. With a path, being near enough is not sufficient: the velocity must have
        // dropped to zero too, which happens one frame after the stopping distance is entered.
        return a.isOnNavMesh() && !a.pathPending() && a.remainingDistance() <= a.stoppingDistance &&
               (!a.hasPath() || a.velocity() == Vector3::zero());
    }
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationWithinTheStoppingDistanceOnTheExpectedFrame)
{
    buildScene(false);
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshAgent* a = agentAt(Vector3(-8, 0, 2));
    ASSERT_TRUE(a->setDestination(Vector3(8, 0, 2)));
    EXPECT_TRUE(a->pathPending());
    NavMeshPath planned;
    // Computed without following it, so the expected length comes from the corners on the mesh and
    // not from the raw points passed in.
    ASSERT_TRUE(a->calculatePath(Vector3(8, 0, 2), planned));
    ASSERT_EQ(planned.corners.size(), 2u);
    const float length = Vector3::distance(planned.corners[0], planned.corners[1]);
    // The path is found and followed from the first frame; each frame covers speed x FRAME, and
    // the frame that starts inside the stopping distance brings the velocity to zero.
    const int moving = static_cast<int>(std::ceil((length - a->stoppingDistance) / (a->speed * FRAME)));
    // For a length of 16 m: (16 - 0.5) / 0.08 = 193.75, so 194 moving frames, and frame 195 is the
    // one that stops.
    const int expected = moving + 1;
    int frame = 0;
    while (!reached(*a) && frame < 1000) {
        Engine::step(FRAME);
        ++frame;
        // A single agent is far below the per-frame request limit, so the first step must already
        // find the path.
        EXPECT_FALSE(a->pathPending());
    }
    EXPECT_EQ(frame, expected);
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    const float left = Vector3::distance(a->transform().position(), planned.corners[1]);
    EXPECT_LE(left, a->stoppingDistance);
    // The last moving frame starts outside the stopping distance and covers 0.08 m, so the agent
    // rests between 0.42 and 0.5 m from the end.
    EXPECT_GT(left, a->stoppingDistance - a->speed * FRAME);
    // Facing the way it walked.
    EXPECT_GT(Vector3::dot(a->transform().forward(), Vector3::right()), 0.99f);
    // Standing still afterwards.
    const Vector3 still = a->transform().position();
    Engine::step(FRAME);
    EXPECT_EQ(a->transform().position(), still);
}

TEST_F(NavMeshAgentTest, CarvedObstacleReroutesAWalkingAgent)
{
    buildScene(false);
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshAgent* a = agentAt(Vector3(-8, 0, 0));
    a->stoppingDistance = 0.1f;
    ASSERT_TRUE(a->setDestination(Vector3(8, 0, 0)));
    // Ten frames cover about 0.8 m, so the agent is near x = -7.2 when the wall appears, well
    // short of it.
    for (int frame = 0; frame < 10; ++frame) {
        Engine::step(FRAME);
    }
    EXPECT_EQ(a->path().corners.size(), 2u); // straight ahead so far

    // A wall is built across the way: it carves the mesh, and the agent goes round it.
    GameObject* wall = GameObject::create("BuiltWall");
    wall->transform().setPosition(Vector3(0, 1, 0));
    auto* obstacle = wall->addComponent<NavMeshObstacle>();
    obstacle->size = Vector3(1, 2, 10);
    // Set after the component was added, so the change has to be noticed by the navigation pass
    // during the following steps.
    obstacle->carving = true;
    float widest = 0.0f;
    int frame = 0;
    while (!reached(*a) && frame < 2000) {
        Engine::step(FRAME);
        ++frame;
        const Vector3 p = a->transform().position();
        // The box is the wall's own footprint, 1 m by 10 m about the origin, without the agent's
        // radius.
        EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 5.0f) << "inside the wall at frame " << frame;
        widest = std::max(widest, std::fabs(p.z));
    }
    EXPECT_LT(frame, 2000);
    EXPECT_GT(widest, 5.0f);
    EXPECT_LT(Vector3::distance(a->transform().position(), Vector3(8, 0, 0)), 0.2f);

    // Taking the wall away opens the way again.
    Object::destroy(wall);
    // The steps give the engine time to drop the wall and rebuild the mesh before it is queried.
    Engine::step(FRAME);
    Engine::step(FRAME);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(Vector3(8, 0, 0), Vector3(-8, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshAgentTest, CrossesAnOffMeshLink)
{
    buildScene(false);
    GameObject* from = GameObject::create("LinkStart");
    from->transform().setPosition(Vector3(3.2f, 0, -6));
    GameObject* onto = GameObject::create("LinkEnd");
    onto->transform().setPosition(Vector3(5.0f, 4, -6));
    auto* link = from->addComponent<OffMeshLink>();
    link->startTransform = &from->transform();
    link->endTransform = &onto->transform();
    ASSERT_TRUE(NavMesh::build(testSettings()));
    NavMeshAgent* a = agentAt(Vector3(-6, 0, -6));
    a->stoppingDistance = 0.1f;
    ASSERT_TRUE(a->setDestination(Vector3(6, 4, -6)));
    bool bSawLink = false;
    for (int frame = 0; frame < 600 && !reached(*a); ++frame) {
        Engine::step(FRAME);
        // Latched, because the crossing is over before the loop ends.
        bSawLink = bSawLink || a->isOnOffMeshLink();
    }
    EXPECT_TRUE(bSawLink);
    EXPECT_TRUE(reached(*a));
    EXPECT_NEAR(a->transform().position().y, 4.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, OffTheMeshItRefusesAndWarpFindsTheMesh)
{
    LogCapture log;
    NavMeshAgent* a = agentAt(Vector3(0, 0, 0));
    EXPECT_FALSE(a->setDestination(Vector3(5, 0, 0))); // no mesh yet
    EXPECT_TRUE(log.contains("is not on a navigation mesh"));
    EXPECT_FALSE(a->isOnNavMesh());
    // A navigation pass without any mesh must leave the agent usable for the warp below.
    Engine::step(FRAME);

    buildScene(false);
    ASSERT_TRUE(NavMesh::build(testSettings()));
    EXPECT_FALSE(a->warp(Vector3(60, 0, 0)));
    EXPECT_EQ(a->transform().position(), Vector3::zero());
    EXPECT_TRUE(a->warp(Vector3(2, 0.5f, 3)));
    EXPECT_TRUE(a->isOnNavMesh());
    // The warp was asked for at y = 0.5 but lands on the floor.
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.3f);
    EXPECT_FALSE(a->setDestination(Vector3(std::nanf(""), 0, 0)));
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
    EXPECT_TRUE(reached(*a)); // no path asked for
    // Stopped, it keeps its path but does not move.
    ASSERT_TRUE(a->setDestination(Vector3(-5, 0, 3)));
    // Set while the request still waits: the path must be found even though the agent stands
    // still.
    a->isStopped = true;
    const Vector3 before = a->transform().position();
    Engine::step(FRAME);
    Engine::step(FRAME);
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->transform().position(), before);
}

} // namespace
} // namespace engine
