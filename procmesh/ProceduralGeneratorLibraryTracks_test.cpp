/*
 * Checks the step recorder on its own first, then the quads built between its records, and finally
 * the complete four-lane track as an object in the engine. Recorder tests compare recorded points
 * and heights with values worked out by hand. Meshing tests rely on the order in which the quads
 * are added to tell road from walls. The random scripts are made repeatable by seeding the
 * generator, which must happen again before each build that is to be compared.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/MathTesting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "procmesh/ProceduralGeneratorLibrary.h"
#include "procmesh/SingleTrack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;
using Track = Lib::SingleTrack;

// Opens the protected meshing methods to the tests and changes nothing else.
class TrackLib : public Lib {
public:
    using Lib::CreateMeshTrack_TestMulti;
    using Lib::CreateMeshTrack_TestSingle;
    using Lib::generateTrack;
};

// Each test starts and ends with a reset engine, so an object found by name comes from the test
// that looks for it.
class TrackTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

// Reading edge A is enough, because saveStep gives both edges the same height.
std::vector<float> heights(const Track& t)
{
    std::vector<float> out;
    for (const Vector3& v : t.verticesA) {
        out.push_back(v.y);
    }
    return out;
}

} // namespace

TEST_F(TrackTest, StepsRecordBothEdgesAtTheCurrentHeight)
{
    Track t(Vector3(5, 3, 2), 40);
    t.addStraight(0);
    // The base height of 3 does not appear: records take curH, which is still 0.
    EXPECT_EQ(t.verticesA, (std::vector<Vector3>{{5, 0, -18}, {15, 0, -18}}));
    EXPECT_EQ(t.verticesB, (std::vector<Vector3>{{5, 0, 22}, {15, 0, 22}}));
    // Two records at x = 5 and 15 leave the recorder waiting at the next position, 25.
    EXPECT_EQ(t.atA, Vector3(25, 0, -18));
    EXPECT_EQ(t.getStepSize(), 10.0f);

    const Track def;
    EXPECT_EQ(def.atA, Vector3(0, 0, -10));
    EXPECT_EQ(def.atB, Vector3(0, 0, 10));
    EXPECT_EQ(def.stepVec, Vector3(1, 0, 0));

    Track jaw;
    jaw.addJaw(2, 0);
    EXPECT_EQ(heights(jaw), (std::vector<float>{0, 2, 2, 0}));
    Track longJaw;
    longJaw.addJaw(1, 3);
    // Four records of the plain shape plus three extra in the middle.
    EXPECT_EQ(longJaw.verticesA.size(), 7u);
    Track straight;
    straight.addStraight(-4);
    EXPECT_EQ(straight.verticesA.size(), 2u) << "negative extra steps add none";
    Track stairs;
    stairs.addMultiUp(3, 0.5f);
    EXPECT_EQ(heights(stairs), (std::vector<float>{0, 0.5f, 1.0f}));
    EXPECT_EQ(stairs.curH, 1.5f);

    Track unchanged;
    unchanged.addJaw(1, 2, 3, 4);
    EXPECT_TRUE(unchanged.verticesA.empty());
    EXPECT_EQ(unchanged.atA, Vector3(0, 0, -10));
}

TEST_F(TrackTest, ChangeZTurnsBothEdgesAlike)
{
    Track t;
    t.addChangeZ(1, 10);
    // Ten rounds with two records each.
    EXPECT_EQ(t.verticesA.size(), 20u);
    // The first round normalises (1, 0, 0.1); later rounds add 0.1 to the normalised z.
    const Vector3 first = Vector3(1, 0, 0.1f).normalized();
    // Records 0 and 1 both belong to the first round, so their difference is one step in the first
    // bent direction; records 2 and 3 do the same for the second round.
    EXPECT_TRUE(engine::testing_support::near(t.verticesA[1] - t.verticesA[0], first * 10.0f, 1e-4f));
    const Vector3 second = (first + Vector3(0, 0, 0.1f)).normalized();
    EXPECT_TRUE(engine::testing_support::near(t.verticesA[3] - t.verticesA[2], second * 10.0f, 1e-4f));
    for (std::size_t i = 0; i < t.verticesA.size(); ++i) {
        // Both edges advance by the same vector, so the offset between them never turns with the
        // track.
        EXPECT_TRUE(engine::testing_support::near(t.verticesB[i] - t.verticesA[i], Vector3(0, 0, 20), 1e-4f))
            << "the span stays along Z";
    }
    Track none;
    none.addChangeZ(1, 0);
    EXPECT_TRUE(none.verticesA.empty());
}

TEST_F(TrackTest, MeshingGivesARoadAndWallsDownToMinusFifty)
{
    TrackLib lib;
    Track t;
    // Two records at heights 0 and 3, hence a single segment.
    t.addUp(3);
    lib.generateTrack(t);
    ASSERT_EQ(lib.points.size(), 12u) << "one road quad and two walls";
    // The road rises from 0 to 3 over one step and faces up.
    const Vector3 n = Vector3::cross(lib.points[1] - lib.points[0], lib.points[2] - lib.points[0]);
    EXPECT_GT(n.y, 0.0f);
    float lowest = 0.0f;
    float highest = 0.0f;
    for (const Vector3& p : lib.points) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_EQ(lowest, Lib::TRACK_WALL_BOTTOM);
    EXPECT_EQ(highest, 3.0f);
    const Vector3 wallA = Vector3::cross(lib.points[5] - lib.points[4], lib.points[6] - lib.points[4]);
    const Vector3 wallB = Vector3::cross(lib.points[9] - lib.points[8], lib.points[10] - lib.points[8]);
    EXPECT_LT(wallA.z, 0.0f);
    EXPECT_GT(wallB.z, 0.0f);

    TrackLib few;
    Track one;
    one.saveStep();
    few.generateTrack(one);
    // One record has no predecessor to form a segment with.
    EXPECT_TRUE(few.points.empty());
    Track broken;
    broken.addStraight(3);
    broken.verticesB.resize(2);
    few.generateTrack(broken);
    // Edge A keeps five records but B only two, so one segment of 12 points remains.
    EXPECT_EQ(few.points.size(), 12u) << "only the records both edges have";
}

TEST_F(TrackTest, FourLaneTestCoversItsLanesAndStaysUnderTheLimit)
{
    engine::Random::initState(11);
    Lib lib;
    lib.CreateTestTrack(Vector3(0, 0, 0));
    engine::GameObject* track = nullptr;
    for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
        // Keeps a match through the rest of the loop, and stays null if there is none.
        track = g->name() == "TrackTest" ? g : track;
    }
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->layer(), 8);
    EXPECT_EQ(track->getComponent<engine::MeshRenderer>()->sharedMaterial()->color(), engine::Color::green());
    const auto& mesh = track->getComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "TrackMesh");
    float minZ = 1e9f;
    float maxZ = -1e9f;
    for (const Vector3& p : mesh->vertices()) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // The first lane is centred on z = 0 and the last on z = 120, each reaching 20 to either side.
    // Exact values are possible because this script never bends the track.
    EXPECT_EQ(minZ, -20.0f);
    EXPECT_EQ(maxZ, 140.0f);

    // Worst case, every pick a straight of ten: 1212 records a lane, 12 points a segment.
    EXPECT_LT(4 * 1211 * 12, MeshData::MAX_VERTICES);
    // The first build used up random draws, so the same seed must be set again to repeat its
    // sequence.
    engine::Random::initState(11);
    TrackLib again;
    const auto same = again.CreateMeshTrack_TestMulti(Vector3(0, 0, 0));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->vertices(), mesh->vertices()) << "a seed gives one track";
    const auto single = again.CreateMeshTrack_TestSingle(Vector3(0, 0, 0));
    ASSERT_NE(single, nullptr);
    // The fixed opening of the script alone records 84 steps, which makes 83 segments of 12
    // points, so the bound holds whatever the random pieces are.
    EXPECT_GT(single->vertexCount(), 12 * 60);
}
