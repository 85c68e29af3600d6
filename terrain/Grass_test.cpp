/*
 * Exercises grass generation, streaming, cutting and meshing through the running engine, plus the
 * grass surface check and the normal packing on their own. The larger tests build a world with
 * makeWorld, then either register cells by hand and call the generator directly, or step the
 * engine and look at the cells that streaming made. Generation and meshing are spread over frames,
 * so results are read only after stepping. Engine objects and preferences are global, hence the
 * reset around each test. Expected counts such as 49, 37 and 113 follow from the default cell
 * size, step and radii of the generator, so changing those defaults changes the numbers here.
 */
#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "geometry/scene/Polyline.h"
#include "terrain/GrassCell.h"
#include "terrain/GrassGenPlugin.h"
#include "terrain/GrassGeneratorForMeshWorld.h"
#include "terrain/GrassTestScene.h"
#include "terrain/GrassableMesh.h"
#include "terrain/Normal2Bytes.h"
#include "terrain/SkipGrassZoneXZ.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// One update interval of 0.25 s is 12.5 of these frames, so a test must step at least 13 times to
// be sure of a streaming update.
constexpr float DT = 0.02f;
constexpr float TOLERANCE = 1e-4f;
// Bounds the waiting loop at 40 simulated seconds, so a generation that never ends gives a failed
// expectation instead of a hanging run.
constexpr int MAX_FRAMES = 2000;

class GrassTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    // Runs before as well as after each test, so neither objects nor a stored grass preference can
    // leak in from an earlier test or out to a later one.
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
    }

    /// A camera at p and a generator over a flat 128 m grass terrain centred on the origin, whose
    /// sand column lies at x -64..-48.
    GrassGeneratorForMeshWorld* makeWorld(const Vector3& cameraAt, int grassPreference)
    {
        // Stored before the generator exists, because the generator takes its draw setting from
        // the preference when it comes up.
        Settings::setGrass(grassPreference);
        GameObject* cam = GameObject::create("Camera");
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        cam->addComponent<engine::Camera>();
        cam->transform().setPosition(cameraAt);
        camera = cam;
        GameObject* object = GameObject::create("Grass");
        // Kept inactive until the tables below are filled, so that waking finds them and can turn
        // them into grassTypes and uvRects. Activating first would wake the generator with empty
        // tables.
        object->setActive(false);
        grass_test::makeGrassTerrain(Vector3(-64.0f, 0.0f, -64.0f), 128.0f, &object->transform());
        auto* g = object->addComponent<GrassGeneratorForMeshWorld>();
        g->bRealtimeGeneration = true;
        // Two types need two scales and eight corners, four per type: type 0 takes the lower left
        // quarter of the atlas, type 1 the upper right.
        g->grassScales = {1.0f, 0.5f};
        g->uvRectCorners = {Vector2(0.0f, 0.0f), Vector2(0.5f, 0.0f), Vector2(0.5f, 0.5f), Vector2(0.0f, 0.5f),
                            Vector2(0.5f, 0.5f), Vector2(1.0f, 0.5f), Vector2(1.0f, 1.0f), Vector2(0.5f, 1.0f)};
        g->savedChances = {1.0f, 0.5f};
        object->setActive(true);
        // Placement rays hit colliders, so the physics side must know the final transforms before
        // a test samples the ground without stepping first.
        engine::Physics::syncTransforms();
        return g;
    }
    static int generating(const GrassGeneratorForMeshWorld& g)
    {
        int n = 0;
        for (const auto& c : g.cells) {
            n += c->bRuntimeGenerationInProgress ? 1 : 0;
        }
        return n;
    }
    // Waits for both conditions: no cell generating, and at least cellCount cells present.
    // Idleness alone is not enough while streaming, since cells are added in batches and none may
    // be busy between two updates. It returns silently when the frames run out, so callers check
    // the result themselves.
    static void stepUntilIdle(const GrassGeneratorForMeshWorld& g, std::size_t cellCount = 1)
    {
        for (int i = 0; i < MAX_FRAMES && (generating(g) > 0 || g.cells.size() < cellCount); ++i) {
            Engine::step(DT);
        }
    }
    GameObject* camera = nullptr;
};

TEST_F(GrassTest, CellCoordinatesRoundHalvesToEven)
{
    // With the default 32 m cells, 16 / 32 = 0.5 and -16 / 32 = -0.5 both go to cell 0, while 48 /
    // 32 = 1.5 goes to 2 and 80 / 32 = 2.5 also to 2. Even cells thus own both of their borders
    // and odd cells neither.
    GrassGeneratorForMeshWorld* g = GameObject::create("G")->addComponent<GrassGeneratorForMeshWorld>();
    const struct {
        float v;
        int cell;
    } cases[] = {{-16.0f, 0}, {-48.0f, -2}, {16.0f, 0}, {48.0f, 2}, {-16.1f, -1}, {80.0f, 2}, {0.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(g->cellOf(c.v), c.cell) << c.v;
    }
    // The rows match the remainder of x + z divided by 3, with a negative sum giving 0: (5, -1)
    // sums to 4 and waits 1 frame, (-3, 1) sums to -2 and waits none.
    const struct {
        int x, z, frames;
    } stagger[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}, {2, 1, 0}, {-1, 0, 0}, {-3, 1, 0}, {5, -1, 1}};
    for (const auto& s : stagger) {
        EXPECT_EQ(GrassCell::staggerFrames(s.x, s.z), s.frames) << s.x << " " << s.z;
    }
}

TEST_F(GrassTest, OneCellSamplesItsSquareAndBuildsThreeQuadsPerTuft)
{
    GrassGeneratorForMeshWorld* g = makeWorld(Vector3(0.0f, 50.0f, 0.0f), 1);
    g->randomOffsetStepMult = 0.0f; // samples exactly on the 5 m grid
    // Cell (0, 0) spans -16 to 16 on both axes. At 5 m steps the samples fall on -16, -11, -6, -1,
    // 4, 9 and 14, as 19 would be outside, which gives 7 per axis. The sand column ends at -48 and
    // so takes none of them.
    GrassCell* cell = g->registerCell(0, 0);
    cell->startInGameGeneration();
    stepUntilIdle(*g);
    ASSERT_FALSE(cell->bRuntimeGenerationInProgress);
    ASSERT_EQ(cell->grass.size(), 49u); // 7 x 7 samples, all on grass
    // lastX starts as WAKE_CELL, so this value shows that a fresh streaming update has been
    // requested by the time the cell is done.
    EXPECT_EQ(g->lastX, GrassGeneratorForMeshWorld::FORCE_UPDATE_CELL);
    EXPECT_NEAR((cell->grass.front().center - Vector3(-16.0f, 0.0f, -16.0f)).magnitude(), 0.0f, TOLERANCE);

    const engine::Mesh& mesh = *cell->gameObject().getComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.vertexCount(), 49 * GrassCell::TUFT_VERTICES);
    EXPECT_EQ(mesh.getIndexCount(0), 49 * GrassCell::TUFT_INDICES);
    for (const Vector3& n : mesh.normals()) {
        ASSERT_EQ(n, Vector3::up());
    }
    const engine::MeshRenderer* r = cell->myMr.get();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->shadowCastingMode, engine::ShadowCastingMode::Off);

    // The first quad of a tuft: theta 0, dir +x, side +z; s = type scale.
    const GrassDef& t = cell->grass[1];
    // The second tuft is examined, not the first, so that a wrong vertex or index offset shows up;
    // for the first tuft both offsets are 0.
    const float s = g->grassTypes[t.typeIndex].scale;
    const Vector3 c = t.center;
    // For s = 1 the quad has a 1 m bottom edge along z through the centre and a 0.5 m top edge,
    // raised by 0.5 m and shifted 0.25 m along x, so it narrows and leans outwards.
    const Vector3 expected[] = {c + Vector3(0.0f, 0.0f, -0.5f * s), c + Vector3(0.0f, 0.0f, 0.5f * s),
                                c + Vector3(0.25f * s, 0.5f * s, 0.25f * s),
                                c + Vector3(0.25f * s, 0.5f * s, -0.25f * s)};
    const auto first = static_cast<std::size_t>(t.vertexFirst);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR((mesh.vertices()[first + k] - expected[k]).magnitude(), 0.0f, TOLERANCE) << k;
        EXPECT_EQ(mesh.uv()[first + k], g->uvRects[t.typeIndex].uvs[k]);
    }
    const std::vector<int> tris = mesh.getTriangles(0);
    const int k = t.vertexFirst;
    // A tuft has 3 quads of 6 indices, so the second one starts at index 18. Its vertices start at
    // k = 12, giving the triangles 12, 13, 14 and 14, 15, 12.
    EXPECT_EQ(std::vector<int>(tris.begin() + 18, tris.begin() + 24),
              (std::vector<int>{k, k + 1, k + 2, k + 2, k + 3, k}));

    engine::BinaryWriter w;
    cell->WriteGrassTo(w);
    // A 4-byte count, then 13 bytes per tuft: one for the type and twelve for the three floats of
    // the position. The size is 4 + 637 = 641 bytes, and readers depend on this order.
    EXPECT_EQ(w.size(), 4u + 49u * 13u);
    engine::BinaryReader reader(w.data());
    EXPECT_EQ(reader.readInt32(), 49);
    EXPECT_EQ(reader.readByte(), cell->grass[0].typeIndex);
    EXPECT_EQ(reader.readFloat(), -16.0f);
}

TEST_F(GrassTest, PlacementRulesZonesSandWaterAndSlope)
{
    GrassGeneratorForMeshWorld* g = makeWorld(Vector3(0.0f, 50.0f, 0.0f), 1);
    GameObject* zoneObject = GameObject::create("Zone");
    auto* outline = zoneObject->addComponent<Polyline>();
    outline->nodes = {Vector3(-5.0f, 0.0f, -5.0f), Vector3(5.0f, 0.0f, -5.0f), Vector3(5.0f, 0.0f, 5.0f),
                      Vector3(-5.0f, 0.0f, 5.0f)};
    zoneObject->addComponent<SkipGrassZoneXZ>();
    g->startGeneration(); // finds the zone
    GrassCell* cell = g->registerCell(0, 0);

    // Each of these three points fails a different rule. The terrain spans -64 to 64 with 8 splat
    // texels, so a texel is 16 m wide: x = -60 falls in the sand column and x = 300 beyond the
    // ground.
    g->tryToPlaceGrass2(0.0f, 0.0f, *cell);   // inside the zone
    g->tryToPlaceGrass2(-60.0f, 0.0f, *cell); // over sand
    g->tryToPlaceGrass2(300.0f, 0.0f, *cell); // no ground
    EXPECT_TRUE(cell->grass.empty());
    g->tryToPlaceGrass2(40.0f, 40.0f, *cell); // outside the cell's square: still its tuft
    EXPECT_EQ(cell->grass.size(), 1u);

    auto* water = GameObject::create("Water")->addComponent<WaterManager>();
    // The height is measured instead of assumed to be 0, because the last case needs the water
    // level and the sampled point to be exactly equal. The comparison is strict: ground below the
    // level is refused, ground at the level accepted.
    const float ground = g->samplePoint(20.0f, 20.0f).point.y;
    water->transform().setPosition(Vector3(0.0f, ground + 1.0f, 0.0f));
    GameObject::create("Plugin")->addComponent<GrassGenPlugin_Survival>();
    g->tryToPlaceGrass2(20.0f, 20.0f, *cell); // below the water
    EXPECT_EQ(cell->grass.size(), 1u);
    water->transform().setPosition(Vector3(0.0f, ground, 0.0f));
    g->tryToPlaceGrass2(20.0f, 20.0f, *cell); // exactly at the level
    EXPECT_EQ(cell->grass.size(), 2u);
}

TEST_F(GrassTest, StreamingShowsTheCameraDiscAndFollowsTheSetting)
{
    GrassGeneratorForMeshWorld* g = makeWorld(Vector3(-48.0f, 50.0f, 0.0f), 0);
    Engine::step(DT);
    EXPECT_EQ(GrassGeneratorForMeshWorld::settings_drawGrass, 0); // the stored preference
    g->onGameReady();
    // These 30 frames last 0.6 s, longer than two update intervals, so the empty list comes from
    // the setting and not from too short a wait.
    for (int i = 0; i < 30; ++i) {
        Engine::step(DT);
    }
    EXPECT_TRUE(g->cells.empty()); // grass off: nothing shown or generated

    GrassGeneratorForMeshWorld::onGrassDrawSettingChanged(1);
    for (int i = 0; i < static_cast<int>(GrassGeneratorForMeshWorld::UPDATE_INTERVAL / DT) + 1; ++i) {
        Engine::step(DT);
    }
    ASSERT_FALSE(g->cells.empty()); // within 0.25 s
    // The camera at x = -48 is on the border -1.5, which rounds to the even cell -2. The limit is
    // tested before each start, so it passes with 0 to 36 cells busy and lets 37 generations
    // begin.
    EXPECT_EQ(g->lastX, -2);
    // The first update starts generations while busy <= max(36, 3): the 29 visible cells and 8
    // of the cache rings.
    EXPECT_EQ(g->cells.size(), 37u);
    // The camera's own cell is the first to be generated, so grass appears under the viewer before
    // it appears around it.
    EXPECT_EQ(g->cells.front()->gameObject().name(), "Cell_-2_0");
    stepUntilIdle(*g, 113); // the whole cache disc, a few cells per update
    // Another 0.4 s leaves room for one more streaming update after the last generation, so that
    // visibility has settled before it is checked.
    for (int i = 0; i < 20; ++i) {
        Engine::step(DT);
    }
    int shown = 0;
    for (const auto& c : g->cells) {
        // The visible area is a disc around cell (-2, 0), border included: cell (1, 0) gives 9 and
        // is shown, cell (1, 1) gives 10 and is hidden. A radius of 3 holds 29 cells, the cache
        // radius of 6 holds 113.
        const bool bNear = (c->cellX + 2) * (c->cellX + 2) + c->cellZ * c->cellZ <= 9;
        EXPECT_EQ(c->gameObject().activeSelf(), bNear) << c->cellX << " " << c->cellZ;
        shown += bNear ? 1 : 0;
        if (bNear) {
            EXPECT_TRUE(c->myMr->isEnabled());
        }
    }
    EXPECT_EQ(shown, 29);
    EXPECT_EQ(g->cells.size(), 113u);

    GrassGeneratorForMeshWorld::onGrassDrawSettingChanged(0);
    for (int i = 0; i < 20; ++i) {
        Engine::step(DT);
    }
    for (const auto& c : g->cells) {
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
}

TEST_F(GrassTest, CuttingTakesTheNearestTuftWithinSevenTenthsOfAMetre)
{
    GrassGeneratorForMeshWorld* g = makeWorld(Vector3(0.0f, 50.0f, 0.0f), 1);
    GrassCell* a = g->registerCell(0, 0);
    GrassCell* b = g->registerCell(1, 0);
    // The records are placed by hand, so types and distances are known. The first two lie 0.5 m
    // either side of x = 16, in neighbouring cells, which sets up the tie below.
    a->grass.push_back(GrassDef{1, 0, 0, Vector3(15.5f, 0.0f, 0.0f), 0, 0, false});
    b->grass.push_back(GrassDef{0, 0, 0, Vector3(16.5f, 0.0f, 0.0f), 0, 0, false});
    a->grass.push_back(GrassDef{0, 0, 0, Vector3(10.0f, 0.0f, 0.0f), 0, 0, false});
    a->grass.push_back(GrassDef{0, 0, 0, Vector3(0.0f, 0.0f, 0.0f), 0, 0, false});

    int type = 5;
    // The point falls in cell 6, and none of cells 5 to 7 exists. The type passed in as 5 must
    // still be overwritten with -1.
    EXPECT_FALSE(g->cutNearestGrass(Vector3(200.0f, 0.0f, 0.0f), type)); // no cell nearby
    EXPECT_EQ(type, -1);
    // The smallest offset whose squared distance reaches the limit is not cut; the one below it is.
    float x = 0.69f;
    // Walks up one float at a time from 0.69, whose square is about 0.476, to the first value
    // whose square is no longer below the limit. Using the same float arithmetic as the limit
    // avoids guessing how 0.7 rounds.
    while (x * x < GrassGeneratorForMeshWorld::CUT_DIST_SQ) {
        x = std::nextafter(x, 1.0f);
    }
    EXPECT_FALSE(g->cutNearestGrass(Vector3(0.0f, 0.0f, x), type));
    EXPECT_TRUE(g->cutNearestGrass(Vector3(0.0f, 0.0f, std::nextafter(x, 0.0f)), type));
    EXPECT_EQ(type, 0);
    EXPECT_TRUE(g->cutNearestGrass(Vector3(16.0f, 0.0f, 0.0f), type)); // a tie: the earlier cell's tuft
    EXPECT_EQ(type, 1);
    EXPECT_TRUE(g->cutNearestGrass(Vector3(15.6f, 0.0f, 0.0f), type)); // not meshed yet, record kept
    EXPECT_EQ(type, 1);

    float best = 0.25f;
    int index = -1;
    // The tuft at x = 10 has the squared distance 0.25, equal to the best so far, and leaves both
    // outputs alone. This strictness is what lets the earlier cell win a tie when one best value
    // is carried from cell to cell.
    EXPECT_FALSE(a->findNearestGrass(Vector3(10.5f, 0.0f, 0.0f), best, index)); // a tuft at bestDist
    EXPECT_EQ(index, -1);

    // Meshed: cutting collapses the tuft's vertices; cutting again finds it again.
    stepUntilIdle(*g);
    // The hand-made records have no vertices until the mesh is built from them. The steps give the
    // build time to finish, and the assertion guards the mesh access that follows.
    a->RebuildMesh();
    for (int i = 0; i < 3; ++i) {
        Engine::step(DT);
    }
    ASSERT_TRUE(a->bMeshInstantiated);
    EXPECT_TRUE(g->cutNearestGrass(Vector3(10.1f, 0.0f, 0.0f), type));
    const engine::Mesh& mesh = *a->gameObject().getComponent<engine::MeshFilter>()->sharedMesh();
    const GrassDef& cut = a->grass[1];
    // With its vertices on one point a tuft's triangles have no area and draw nothing. The record
    // keeps its centre, which is why the second cut at the same place succeeds again.
    for (int v = cut.vertexFirst; v < cut.vertexFirst + cut.vertexCount; ++v) {
        EXPECT_EQ(mesh.vertices()[static_cast<std::size_t>(v)],
                  mesh.vertices()[static_cast<std::size_t>(cut.vertexFirst)]);
    }
    EXPECT_NE(mesh.vertices()[0], mesh.vertices()[1]); // the other tuft stands
    EXPECT_TRUE(g->cutNearestGrass(Vector3(10.1f, 0.0f, 0.0f), type));
    EXPECT_EQ(type, 0);
}

TEST_F(GrassTest, TypeTablesOfDifferentLengthsStayInRange)
{
    GrassGeneratorForMeshWorld* g = makeWorld(Vector3(0.0f, 50.0f, 0.0f), 1);
    g->savedChances = {1.0f, 1.0f, 1.0f, 1.0f}; // more chances than types and rectangles
    // Were all four equal chances drawn from, half of the results would be out of range, so 200
    // draws would practically never pass by luck.
    for (int i = 0; i < 200; ++i) {
        const int t = g->getRandomAtlasUVIndex();
        ASSERT_TRUE(t == 0 || t == 1) << t;
    }
    g->savedChances.clear();
    EXPECT_EQ(g->getRandomAtlasUVIndex(), 0);

    GrassCell* cell = g->registerCell(0, 0);
    cell->grass.push_back(GrassDef{0, 0, 0, Vector3(), 0, 0, false});
    cell->grass.push_back(GrassDef{7, 0, 0, Vector3(1.0f, 0.0f, 0.0f), 0, 0, false}); // no such type
    cell->grass.push_back(GrassDef{1, 0, 0, Vector3(2.0f, 0.0f, 0.0f), 0, 0, false});
    cell->RebuildMesh();
    for (int i = 0; i < 3; ++i) {
        Engine::step(DT);
    }
    ASSERT_TRUE(cell->bMeshInstantiated);
    // Only the two known types are built, 12 vertices each. The record with type 7 stays in the
    // list with no vertices and takes no room, so the tuft after it starts at 12, not 24.
    EXPECT_EQ(cell->gameObject().getComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 24);
    EXPECT_EQ(cell->grass[1].vertexCount, 0);
    EXPECT_EQ(cell->grass[2].vertexFirst, 12);
}

TEST_F(GrassTest, GrassableMeshTriangles)
{
    GameObject* object = GameObject::create("Rock");
    auto mesh = std::make_shared<engine::Mesh>();
    // A unit square of two triangles, one per submesh. Triangle numbers run on across submeshes,
    // so triangle 1 is the only one of submesh 1. Vertex 3, the one green vertex, belongs to
    // triangle 1 alone.
    mesh->setVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1)});
    mesh->setSubMeshCount(2);
    mesh->setTriangles({0, 1, 2}, 0);
    mesh->setTriangles({0, 2, 3}, 1);
    mesh->setColors({engine::Color(1, 0, 0), engine::Color(1, 0, 0), engine::Color(1, 0, 0), engine::Color(0, 1, 0)});
    object->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* gm = object->addComponent<GrassableMesh>();
    gm->grassMatIndex = 1;
    gm->setupGrassable();
    EXPECT_FALSE(gm->isTriangleGrass(0));
    EXPECT_TRUE(gm->isTriangleGrass(1));
    EXPECT_FALSE(gm->isTriangleGrass(2)); // outside the mesh
    EXPECT_FALSE(gm->isTriangleGrass(-1));
    // The same three corners in another order no longer match, so the lookup depends on vertex
    // order as well as on the vertices.
    gm->meshSubmeshes[1] = {3, 2, 0}; // the triangle is in no submesh: submesh 0 is compared
    gm->grassMatIndex = 0;
    EXPECT_TRUE(gm->isTriangleGrass(1));

    gm->bUseMeshColors = true;
    gm->setupGrassable();
    EXPECT_TRUE(gm->isTriangleGrass(0)); // three red vertices
    // Vertices 0 and 2 are red but 3 is green: one vertex of another colour is enough to refuse
    // the triangle.
    EXPECT_FALSE(gm->isTriangleGrass(1));

    // Without a mesh or any setup the answer is no, unless bAlwaysIsGrass is set, which needs
    // neither.
    auto* bare = GameObject::create("Bare")->addComponent<GrassableMesh>();
    EXPECT_FALSE(bare->isTriangleGrass(0));
    bare->bAlwaysIsGrass = true;
    EXPECT_TRUE(bare->isTriangleGrass(0));
}

TEST_F(GrassTest, TheGeneratorSetsUpItsOwnSurfaceOnceAndAMeshBelowItToo)
{
    // Counts the complaints about one named object. An object without a MeshFilter complains on
    // setup, so the count tells how often it was set up.
    const auto told = [](const engine::LogCapture& log, const std::string& name) {
        return std::count_if(log.lines().begin(), log.lines().end(), [&](const engine::LogCapture::Line& l) {
            return l.text.find("GrassableMesh::setupGrassable: no MeshFilter on " + name + "!") != std::string::npos;
        });
    };
    {
        // Its own object has neither terrain nor mesh: told once, not again for the walk below it.
        engine::LogCapture log;
        // The terrain hangs on a child object here, so the generator's own object has no surface
        // and its setup must complain.
        makeWorld(Vector3(0.0f, 2.0f, 0.0f), 2);
        Engine::step(DT);
        EXPECT_EQ(told(log, "Grass"), 1);
    }
    resetAll();
    {
        // With its terrain on its own object, as the test map has it, nothing is told.
        engine::LogCapture log;
        GameObject* object = GameObject::create("Grass");
        object->setActive(false);
        engine::Terrain* t = grass_test::makeGrassTerrain(Vector3(-64.0f, 0.0f, -64.0f), 128.0f);
        object->transform().setPosition(t->transform().position());
        // The terrain data is shared with the generator's object and outlives the helper object
        // destroyed next, while t itself must not be used after that. The position is copied first
        // so that the ground stays where it was.
        object->addComponent<engine::Terrain>()->terrainData = t->terrainData;
        engine::Object::destroyImmediate(&t->gameObject());
        GameObject* rock = GameObject::create("Rock", &object->transform());
        rock->addComponent<GrassableMesh>();
        auto* g = object->addComponent<GrassGeneratorForMeshWorld>();
        g->bRealtimeGeneration = true;
        object->setActive(true);
        Engine::step(DT);
        EXPECT_EQ(told(log, "Grass"), 0);
        EXPECT_EQ(told(log, "Rock"), 1) << "a surface below the generator is set up once";
        // No GrassableMesh was added to this object by the test, so finding one with its terrain
        // set shows that the generator supplied it.
        EXPECT_NE(object->getComponent<GrassableMesh>()->myTerrain.get(), nullptr);
    }
}

TEST_F(GrassTest, NormalPacking)
{
    // The first byte is the angle from the z axis, the second the longitude around it. The values
    // fit 255 steps per turn, cut to whole numbers: 90 degrees is 63.75 and becomes 63, 180
    // degrees is 127.5 and becomes 127. Exactly straight down has its own code, 128, which is why
    // the last row, slightly off the axis, differs from the second.
    const struct {
        Vector3 n;
        PackedNormal bytes;
    } cases[] = {
        {Vector3(0.0f, 0.0f, 1.0f), {0, 0}},          // straight up the z axis
        {Vector3(0.0f, 0.0f, -1.0f), {128, 0}},       // straight down
        {Vector3(1.0f, 0.0f, 0.0f), {63, 0}},         // 90 degrees
        {Vector3(0.0f, -1.0f, 0.0f), {63, 256 - 63}}, // a negative longitude wraps
        {Vector3(1e-4f, 0.0f, 1.0000001f), {0, 0}},   // not quite unit: clamped, no NaN
        {Vector3(1e-4f, 0.0f, -1.0000001f), {127, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Normal2Bytes::Encode(c.n), c.bytes) << c.n.x << " " << c.n.y << " " << c.n.z;
    }
    const Vector3 up = Normal2Bytes::Decode(0, 0);
    EXPECT_NEAR(up.z, 1.0f, TOLERANCE);
    const Vector3 down = Normal2Bytes::Decode(128, 0);
    EXPECT_NEAR(down.z, -1.0f, TOLERANCE);
    // A quarter turn decodes from 64, though encoding 90 degrees gives 63, so a round trip may be
    // off by about one step, roughly 1.4 degrees.
    const Vector3 side = Normal2Bytes::Decode(64, 64);
    EXPECT_NEAR(side.y, 1.0f, TOLERANCE);
}

} // namespace
