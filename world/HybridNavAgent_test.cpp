// The hybrid agent beside a two-storey building on a flat navigation mesh: walking the mesh to the
// building's entry and the graph up to a floor, classifying destinations, starting on the graph,
// leaving it for another group or the mesh, and getting back onto the mesh after a fall.
// (Here rather than beside the agent: it walks the building system's pieces and search.)
#include "creatures/HybridNavAgent.h"
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "world/BuildNavTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Seconds of simulated time per engine step. With 3000 steps at most, a walk that never arrives
// gives up after 60 simulated seconds.
constexpr float FRAME = 0.02f;
constexpr int MAX_FRAMES = 3000;

// Shared scene for the agent tests: flat ground with a mesh, a two-storey building joined by
// stairs, one separate ground floor and one floor out of reach. Tests name the pieces through the
// fields, so moving a piece in SetUp changes the expected routes.
class HybridNavAgentTest : public buildnavtest::BuildNavScene {
protected:
    void SetUp() override
    {
        BuildNavScene::SetUp();
        engine::GameObject* ground = engine::GameObject::create("Ground");
        ground->transform().setPosition(Vector3(0, -0.5f, 0));
        // The box is one unit thick and its centre lies at -0.5, so its top is at y = 0 and it
        // covers -20 to 20 in x and z.
        ground->addComponent<engine::BoxCollider>()->setSize(Vector3(40, 1, 40));
        engine::NavMeshBuildSettings settings;
        settings.layerMask = 1; // the ground alone: pieces stand on the graph
        // A fatal failure here ends SetUp and keeps the test body from running, so no test walks
        // without a mesh. The mesh is built before the pieces are placed.
        ASSERT_TRUE(engine::NavMesh::build(settings));
        // Stairs up to the storey at y = 2 from the bottom tile (0, 0, 4), the storey three floors
        // long; its only entry node is the stairs' bottom.
        stairs = stairsAt(0, 0, 3, 0);
        // Filled from the stairs outwards: z = 1 becomes storey[0], z = 0 storey[1] and z = -1
        // storey[2], the far end. The tests rely on this order when they spell out a route.
        for (int z = 1; z >= -1; --z) {
            storey.push_back(floorAt(0, 2, z));
        }
        lone = floorAt(6, 0, 0);      // a group of its own on the ground
        floating = floorAt(-6, 4, 0); // a group no one can step onto
        engine::Engine::step(FRAME);
    }

    // Builds a bare walker at p. The hybrid agent is added last, when the capsule and the mesh
    // agent it works with are already on the object. The capsule's centre sits one unit up, so p
    // is where the feet go.
    HybridNavAgent* walkerAt(const Vector3& p)
    {
        engine::GameObject* go = engine::GameObject::create("Walker");
        go->transform().setPosition(p);
        auto* capsule = go->addComponent<engine::CapsuleCollider>();
        capsule->setCenter(Vector3(0, 1, 0));
        go->setLayer(engine::LayerMask::nameToLayer("Ignore Raycast"));
        auto* nma = go->addComponent<engine::NavMeshAgent>();
        // At 1000 units per second squared, one 0.02 s frame can change the speed by 20 units per
        // second, so speeding up takes next to no part of a walk.
        nma->acceleration = 1000.0f;
        nma->autoBraking = false;
        return go->addComponent<HybridNavAgent>();
    }

    /// Gives the destination every frame, as the behaviours do, until arrival or maxFrames.
    int walk(HybridNavAgent& ag, const Vector3& to, float stop, int maxFrames = MAX_FRAMES)
    {
        // The result is below maxFrames exactly when the agent arrived, since both breaks leave
        // before the increment; a timeout returns maxFrames itself. An agent that is there at once
        // gives 0 without a step.
        int frame = 0;
        for (; frame < maxFrames; ++frame) {
            ag.SetDestination(to, stop);
            if (ag.bReachedFinalTarget) {
                break;
            }
            engine::Engine::step(FRAME);
            // Called after the step and before the arrival check, so a recorder also sees the
            // frame in which the agent arrives.
            onFrame(ag);
            if (ag.bReachedFinalTarget) {
                break;
            }
        }
        return frame;
    }
    // Hook for fixtures that watch a walk; the base watches nothing.
    virtual void onFrame(HybridNavAgent& ag) { (void)ag; }

    static Vector3 above(const Buildable* b, float h) { return b->navPoint->getWorldPos() + Vector3(0, h, 0); }
    // Height of the mesh near p, searched within 2 units. The check is an EXPECT because ASSERT
    // macros return without a value and so need a void function.
    static float meshHeightAt(const Vector3& p)
    {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::samplePosition(p, hit, 2.0f, engine::NavMesh::AllAreas));
        return hit.position.y;
    }

    Buildable* stairs = nullptr;
    std::vector<Buildable*> storey;
    Buildable* lone = nullptr;
    Buildable* floating = nullptr;
};

// Each row asks isOverBuildable about a point without walking there. For a point on the graph the
// call also fills tgNode, tgGroup and tgBuild, which is why those are read right after it. The
// stairs row expects the lower node, not navPointUpper.
TEST_F(HybridNavAgentTest, DestinationsAreTheMeshTheGraphOrNoGround)
{
    HybridNavAgent* ag = walkerAt(Vector3(5, 0, -5));
    engine::Engine::step(FRAME);
    struct Case {
        const char* what;
        Vector3 at;
        NavType expected;
        NavPoint* node;
    };
    const std::vector<Case> cases{
        {"open ground", Vector3(5, 1.5f, 5), NavType::Classic, nullptr},
        {"on a floor", above(storey[2], 0.4f), NavType::Nodes, storey[2]->navPoint.get()},
        {"2.5 above a floor", storey[2]->transform().position() + Vector3(0, 2.5f, 0), NavType::InAir, nullptr},
        {"on the stairs", stairs->transform().position() + Vector3(0, 2.0f, -0.5f), NavType::Nodes,
         stairs->navPoint.get()},
        {"high in the air", Vector3(5, 6, 5), NavType::InAir, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ag->isOverBuildable(c.at), c.expected);
        if (c.node != nullptr) {
            EXPECT_EQ(ag->tgNode.get(), c.node);
            EXPECT_EQ(ag->tgGroup, c.node->group);
            EXPECT_NE(ag->tgBuild.get(), nullptr);
        }
    }
    // No ground: only the flag changes.
    ag->SetDestination(Vector3(5, 0, 5), 0.5f);
    // This is the point the table classes as InAir. The valid destination given just before
    // supplies known values, so the checks can tell that targetNav and tgPos still hold the
    // earlier request.
    ag->SetDestination(storey[2]->transform().position() + Vector3(0, 2.5f, 0), 0.5f);
    EXPECT_TRUE(ag->bPathNotFound);
    EXPECT_TRUE(ag->hasPathProblems());
    EXPECT_EQ(ag->targetNav, NavType::Classic);
    EXPECT_EQ(ag->tgPos, Vector3(5, 0, 5));

    // The straight line between these points passes under the storey, which does not cut the mesh
    // because the pieces are no part of it. In the next check x = 35 lies 15 units past the
    // ground's edge.
    EXPECT_TRUE(ReachabilityUtil::isEntirelyReachable(Vector3(5, 0, -5), Vector3(-5, 0, 5)));
    EXPECT_FALSE(ReachabilityUtil::isEntirelyReachable(Vector3(5, 0, -5), Vector3(35, 0, 5))); // off the mesh
}

// Notes what the agent does on the graph during walk(). Nothing is cleared between two walks of
// one test, so visited runs on across them.
class WalkRecorder : public HybridNavAgentTest {
protected:
    void onFrame(HybridNavAgent& ag) override
    {
        if (ag.curNav == NavType::Nodes) {
            // The value -99 on all axes stands for "not switched yet", so only the first frame on
            // the graph is kept, with the position after that step.
            if (switchedAt == Vector3(-99, -99, -99)) {
                switchedAt = ag.transform().position();
            }
            EXPECT_GE(ag.curTargetInPath, lastIndex); // a repeated destination does not restart the walk
            lastIndex = ag.curTargetInPath;
            // The agent stays at a node for many frames; only a change of node adds an entry. A
            // node returned to later would appear again.
            if (visited.empty() || visited.back() != ag.curNode.get()) {
                visited.push_back(ag.curNode.get());
            }
        } else {
            // Off the graph the index starts over, so a later stretch on another group may begin
            // at 0 without failing the check above.
            lastIndex = 0;
        }
    }

    Vector3 switchedAt{-99, -99, -99};
    int lastIndex = 0;
    std::vector<NavPoint*> visited;
};

TEST_F(WalkRecorder, FromTheMeshTheAgentWalksToTheFarEntryNodeAndUpTheGraphToTheFloor)
{
    // The target is overhead, yet the agent has to go round to the stairs: closeness to a floor
    // from below is no way onto the graph.
    HybridNavAgent* ag = walkerAt(Vector3(0, 0, -4)); // right under the storey's far end
    ag->snapToNavmeshOrNavnodes();
    EXPECT_EQ(ag->curNav, NavType::Classic);
    const int frames = walk(*ag, above(storey[2], 0.3f), 0.5f);
    ASSERT_TRUE(ag->bReachedFinalTarget) << frames;
    EXPECT_EQ(ag->curNav, NavType::Nodes);
    // The two modes exclude each other: on the graph the mesh agent is switched off, and back on
    // the mesh it is enabled again, as the next test checks.
    EXPECT_FALSE(ag->nma->isEnabled());
    EXPECT_FALSE(ag->engineNavigationEnabledInternal);
    // Stepped onto the graph at the stairs' bottom, the only entry.
    EXPECT_LT(Vector3::distance(switchedAt, stairs->navPoint->getWorldPos()), HybridNavAgent::ENTRY_SWITCH_DISTANCE);
    // The stairs count twice, with a lower and an upper node, so four pieces give five nodes. The
    // comparison is exact: a skipped, extra or swapped node fails.
    const std::vector<NavPoint*> expected{stairs->navPoint.get(), stairs->navPointUpper.get(),
                                          storey[0]->navPoint.get(), storey[1]->navPoint.get(),
                                          storey[2]->navPoint.get()};
    EXPECT_EQ(visited, expected);
    EXPECT_LT(Vector3::distance(ag->transform().position(), above(storey[2], 0.3f)), 0.5f);
    EXPECT_FALSE(ag->hasPathProblems());
}

TEST_F(WalkRecorder, FromTheGraphTheAgentLeavesForAnotherGroupAndForTheMesh)
{
    // Slightly off the node, 0.2 to the side and 0.1 up, so the snap has to find the nearest node
    // rather than be handed its exact position.
    HybridNavAgent* ag = walkerAt(storey[2]->navPoint->getWorldPos() + Vector3(0.2f, 0.1f, 0));
    ag->snapToNavmeshOrNavnodes();
    ASSERT_EQ(ag->curNav, NavType::Nodes);
    EXPECT_EQ(ag->curNode.get(), storey[2]->navPoint.get());
    EXPECT_FALSE(ag->nma->isEnabled());

    // Another group: no path on this one, so out by the stairs, over the mesh and onto the lone floor.
    engine::LogCapture log;
    const int frames = walk(*ag, above(lone, 0.3f), 0.5f);
    ASSERT_TRUE(ag->bReachedFinalTarget) << frames;
    // The log line shows that the agent took the fallback for a target its own graph cannot reach,
    // instead of arriving some other way.
    EXPECT_TRUE(log.contains("No path found, so exiting current graph."));
    EXPECT_EQ(ag->curNav, NavType::Nodes);
    EXPECT_EQ(ag->curNode.get(), lone->navPoint.get());
    EXPECT_EQ(visited.front(), storey[2]->navPoint.get());
    // Having passed the stairs' lower node shows that it left by the entry node and did not drop
    // off the storey's edge.
    EXPECT_NE(std::find(visited.begin(), visited.end(), stairs->navPoint.get()), visited.end());

    // The mesh: the lone floor is its own entry.
    const Vector3 out(3, 0, -6);
    ASSERT_TRUE(walk(*ag, out, 0.5f) < MAX_FRAMES);
    EXPECT_EQ(ag->curNav, NavType::Classic);
    EXPECT_TRUE(ag->nma->isEnabled());
    // Allows 0.1 beyond the stopping distance of 0.5 given to walk().
    EXPECT_LT(Vector3::distance(ag->transform().position(), out), 0.6f);
}

TEST_F(HybridNavAgentTest, AtTheStartTheNearerOfMeshAndGraphWins)
{
    struct Case {
        const char* what;
        Vector3 at;
        NavType expected;
    };
    const std::vector<Case> cases{
        {"near the mesh", Vector3(3, 0.8f, 3), NavType::Classic},
        {"on the storey", storey[1]->navPoint->getWorldPos(), NavType::Nodes},
        {"beyond the mesh's reach", storey[1]->navPoint->getWorldPos() + Vector3(0, 4, 0), NavType::Nodes},
        {"nearer the mesh than the nodes", Vector3(3, 1.5f, 8), NavType::Classic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HybridNavAgent* ag = walkerAt(c.at);
        ag->snapToNavmeshOrNavnodes();
        EXPECT_EQ(ag->curNav, c.expected);
        if (c.expected == NavType::Nodes) {
            // Every graph row in the table is placed around storey[1], so the node is fixed here.
            // A row near another piece would need its own expected node.
            EXPECT_EQ(ag->curNode.get(), storey[1]->navPoint.get());
            EXPECT_FALSE(ag->nma->isEnabled());
        } else {
            // Choosing the mesh also moves the agent down to it: the rows start at heights 0.8 and
            // 1.5 and must end below 0.3.
            EXPECT_LT(ag->transform().position().y, 0.3f);
        }
        // Removes this row's walker before the next one is made.
        engine::Object::destroy(&ag->gameObject());
    }
}

TEST_F(HybridNavAgentTest, AfterAFallTheAgentReturnsToTheMeshOnlyWhenItIsCloserThanHalfAMetre)
{
    // One height on each side of the half-metre limit: 0.4 must return to the mesh, 0.6 must stay
    // in graph mode.
    for (const float height : {0.4f, 0.6f}) {
        SCOPED_TRACE(height);
        HybridNavAgent* ag = walkerAt(storey[1]->navPoint->getWorldPos());
        ag->snapToNavmeshOrNavnodes();
        ASSERT_EQ(ag->curNav, NavType::Nodes);
        const Vector3 fallen(4, 0, 4);
        // The height is added to the sampled mesh height rather than to 0, so the tested gap is
        // right even if the mesh does not lie exactly on the ground. No step runs between this
        // move and the snap, so the gap stays as set.
        ag->transform().setPosition(fallen + Vector3(0, meshHeightAt(fallen) + height, 0));
        engine::LogCapture log;
        ag->snapFromPointsToNavmeshIfCloseEnough();
        EXPECT_TRUE(log.contains("Snap dist: "));
        EXPECT_EQ(ag->curNav, height < 0.5f ? NavType::Classic : NavType::Nodes);
        EXPECT_EQ(ag->nma->isEnabled(), height < 0.5f);
        engine::Object::destroy(&ag->gameObject());
    }
}

TEST_F(HybridNavAgentTest, AGroupWithoutAnEntryNodeKeepsTheAgentWhereItIsWithAPathProblem)
{
    HybridNavAgent* ag = walkerAt(Vector3(-3, 0, 3));
    ag->snapToNavmeshOrNavnodes();
    // Read after the snap, which may itself move the agent, so the later distance measures only
    // what the walk did.
    const Vector3 start = ag->transform().position();
    // Fifty frames are one simulated second. The result is ignored because arrival is not
    // expected.
    walk(*ag, above(floating, 0.3f), 0.5f, 50);
    EXPECT_TRUE(ag->hasPathProblems());
    EXPECT_FALSE(ag->bReachedFinalTarget);
    EXPECT_LT(Vector3::distance(ag->transform().position(), start), 0.05f);
    // A reachable destination puts it on its way again.
    ASSERT_TRUE(walk(*ag, Vector3(-3, 0, -3), 0.5f) < MAX_FRAMES);
    EXPECT_FALSE(ag->hasPathProblems());

    // Started on that group, it cannot leave it, and it stays put there too.
    HybridNavAgent* stuck = walkerAt(floating->navPoint->getWorldPos());
    stuck->snapToNavmeshOrNavnodes();
    ASSERT_EQ(stuck->curNav, NavType::Nodes);
    // The target is on the mesh this time, but the floating floor offers no node to leave by, so
    // the agent has to stay in graph mode.
    walk(*stuck, Vector3(-3, 0, -3), 0.5f, 50);
    EXPECT_TRUE(stuck->hasPathProblems());
    EXPECT_EQ(stuck->curNav, NavType::Nodes);
    EXPECT_EQ(stuck->transform().position(), floating->navPoint->getWorldPos());
}

} // namespace

namespace {

/// A terrain with its navigation mesh, and a wooden stairs piece up to a landing and a floor.
struct StairsScene {
    Buildable* stairs = nullptr;
    Buildable* landing = nullptr;
    Buildable* floor = nullptr;
};

// Returns void because the ASSERT macros need it. A fatal failure leaves only this function, so
// callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. The reset at the start clears
// what an earlier test left, even one that ended before its own reset.
void buildStairsScene(StairsScene& scene)
{
    engine::Engine::reset();
    engine::Resources::registerContentScenes();
    engine::SceneManager::loadScene("BuildSystem");
    // Steps of zero length run frames without advancing time; they come before
    // BuildSystem::instance is read.
    engine::Engine::step(0.0f);
    engine::Engine::step(0.0f);
    BuildSystem* bs = BuildSystem::instance.get();
    ASSERT_NE(bs, nullptr);
    auto data = std::make_shared<engine::TerrainData>();
    // With 33 samples along 64 units, samples lie 2 units apart. No heights are set here.
    data->setHeightmapResolution(33);
    data->setSize(Vector3(64, 10, 64));
    engine::GameObject* ground = engine::GameObject::create("Terrain");
    // A terrain extends from its corner, so -32 centres the 64-unit square on the origin.
    ground->transform().setPosition(Vector3(-32, 0, -32));
    ground->addComponent<engine::Terrain>()->terrainData = data;
    ground->addComponent<engine::TerrainCollider>();
    engine::Engine::step(FRAME);
    engine::NavMeshBuildSettings settings;
    settings.layerMask = 1; // the map's mesh: the terrain, not the player's pieces
    ASSERT_TRUE(engine::NavMesh::build(settings));

    scene.stairs = bs->spawnBuildableAt(0, 0, 3, 0, BuildableVisuals::Stairs2x1_WoodenTrunks);
    scene.landing = bs->spawnBuildableAt(0, 2, 1, 0, BuildableVisuals::Floor_WoodTrunks);
    scene.floor = bs->spawnBuildableAt(0, 2, 0, 0, BuildableVisuals::Floor_WoodTrunks);
    ASSERT_TRUE(scene.stairs != nullptr && scene.landing != nullptr && scene.floor != nullptr);
    // The stairs' lower node must be marked as a way in from the mesh, or no walk from the terrain
    // could get onto the graph.
    EXPECT_TRUE(scene.stairs->navPoint->bIsNavmeshTransitionable);
}

/// Sends the agent onto the floor; the graph nodes it passed, in order, once it got there.
std::vector<NavPoint*> walkOntoTheFloor(HybridNavAgent& ag, const StairsScene& scene,
                                        const std::function<void()>& eachFrame = {})
{
    const Vector3 onFloor = scene.floor->navPoint->getWorldPos() + Vector3(0, 0.5f, 0);
    std::vector<NavPoint*> visited;
    bool bReached = false;
    for (int frame = 0; frame < MAX_FRAMES && !bReached; ++frame) {
        // The target is given anew before each step, as in the fixture's walk(). The stopping
        // distance of 0.6 is a little more than the 0.5 the target lies above the floor's node.
        ag.SetDestination(onFloor, 0.6f);
        engine::Engine::step(FRAME);
        if (eachFrame) {
            eachFrame();
        }
        bReached = ag.bReachedFinalTarget;
        // Also runs in the frame of arrival, because bReached is tested only at the top of the
        // loop; the last node is therefore recorded.
        if (ag.curNav == NavType::Nodes && (visited.empty() || visited.back() != ag.curNode.get())) {
            visited.push_back(ag.curNode.get());
        }
    }
    // Does not stop the function, so after a timeout the caller still gets the nodes passed so far
    // and its comparison shows how far the agent came.
    EXPECT_TRUE(bReached);
    return visited;
}

// The route in walking order. It must match what walkOntoTheFloor collects, where repeats in a row
// are already dropped.
std::vector<NavPoint*> expectedNodes(const StairsScene& scene)
{
    return {scene.stairs->navPoint.get(), scene.stairs->navPointUpper.get(), scene.landing->navPoint.get(),
            scene.floor->navPoint.get()};
}

TEST(HybridNavAgentSceneTest, ACapsuleCharacterWalksFromTheTerrainUpTheStairsOntoAFloor)
{
    StairsScene scene;
    ASSERT_NO_FATAL_FAILURE(buildStairsScene(scene));
    engine::GameObject* character = engine::GameObject::create("Character");
    character->transform().setPosition(Vector3(6, 0, 10));
    character->addComponent<engine::CapsuleCollider>()->setCenter(Vector3(0, 1, 0));
    character->setLayer(engine::LayerMask::nameToLayer("Ignore Raycast"));
    // Left at its default settings, unlike the fixture's walkers with their high acceleration and
    // no automatic braking.
    character->addComponent<engine::NavMeshAgent>();
    auto* ag = character->addComponent<HybridNavAgent>();
    ag->snapToNavmeshOrNavnodes();
    ASSERT_EQ(ag->curNav, NavType::Classic);

    EXPECT_EQ(walkOntoTheFloor(*ag, scene), expectedNodes(scene));
    // The floor is at height 2, so 1.9 shows the character really climbed, with a little room for
    // where its feet settle.
    EXPECT_GT(ag->transform().position().y, 1.9f);
    engine::Engine::reset();
}

TEST(HybridNavAgentSceneTest, AHumanoidWalksFromTheTerrainUpTheStairsOntoAFloor)
{
    StairsScene scene;
    ASSERT_NO_FATAL_FAILURE(buildStairsScene(scene));
    const engine::GameObject* humanoid = engine::Resources::loadTemplate("templates/Humanoid_Bogmaw");
    ASSERT_NE(humanoid, nullptr);
    // The template carries its agent: the body finds it when the copy wakes.
    engine::GameObject* character =
        engine::Object::instantiate(humanoid, Vector3(6, 0, 10), engine::Quaternion::identity());
    ASSERT_NE(character, nullptr);
    // Activated before the components are looked up, since the body's link to the agent, checked
    // below, is made on waking.
    character->setActive(true);
    auto* ag = character->getComponent<HybridNavAgent>();
    auto* body = character->getComponent<SurThirdPersonControl>();
    ASSERT_NE(ag, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->nma.get(), ag);
    ag->snapToNavmeshOrNavnodes();
    ASSERT_EQ(ag->curNav, NavType::Classic);

    // Keeps the highest value over the walk. A single reading at the end could catch the body
    // after it has slowed down at the target.
    float mostForward = 0.0f;
    const std::vector<NavPoint*> visited =
        walkOntoTheFloor(*ag, scene, [&] { mostForward = std::max(mostForward, body->getForwardAmount()); });
    EXPECT_EQ(visited, expectedNodes(scene));
    EXPECT_GT(character->transform().position().y, 1.9f);
    // The body walked with the agent: it read the agent's velocity into its forward amount.
    EXPECT_GT(mostForward, 0.5f);
    engine::Engine::reset();
}

} // namespace
