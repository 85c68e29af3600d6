/*
 * Runs whole small terrain worlds and checks the tiles, pool entries, placed objects and log lines
 * they leave behind. Most tests build a world, step frames until its preparation is done, then
 * change something through the static controls or the camera and step again. Streaming, delayed
 * regeneration and preparation advance with the frames, so a result is read only after enough of
 * them. Manager and pool keep much of their state in static members, which is why the fixture
 * resets the engine around each test. The remaining checks call noise fields, ground queries and
 * static helpers directly.
 */
#include "terrain/TerrainManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Terrain.h"
#include "terrain/TerrainCreator.h"
#include "terrain/TerrainEventsHandler.h"
#include "terrain/TerrainGridCell.h"
#include "terrain/TerrainPool.h"
#include "terrain/TerrainWorldTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;
using namespace terrain_testing;

namespace {

// Gives each test a fresh engine and a fixed random sequence, so ruin, item and ground-point
// searches draw the same numbers whichever tests ran before.
class TerrainManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the seeding, so that the test starts from the seeded state
        // whatever the reset does to the generator.
        Engine::reset();
        engine::Random::initState(7);
    }
    void TearDown() override { Engine::reset(); }

    // Reads the tiles in the order they are stored, so a comparison with its result checks the
    // creation order as well as which tiles exist.
    static std::vector<std::pair<int, int>> tileOrder(const TerrainManager& m)
    {
        std::vector<std::pair<int, int>> order;
        for (const auto& cell : m.ter) {
            order.emplace_back(cell->x, cell->z);
        }
        return order;
    }
    /// A template object kept asleep under an inactive holder, as content templates are.
    static GameObject* makeTemplate(const char* name, const char* tag = nullptr)
    {
        // This reference outlives a single test, while the engine is reset between tests. The null
        // check makes a new holder whenever the previous one is gone.
        static engine::Ref<GameObject> holder;
        if (holder == nullptr) {
            holder = GameObject::create("Templates");
            holder->setActive(false);
        }
        // Being a child of the inactive holder keeps the template asleep without switching it off
        // itself. Tagged templates therefore stay out of the tag searches below, which count
        // placed copies only.
        GameObject* t = GameObject::create(name, &holder->transform());
        if (tag != nullptr) {
            t->setTag(tag);
        }
        return t;
    }
};

// Checks the first streaming pass from the origin. With 512 m of view and 256 m tiles the range is
// 2, and the 5 x 5 block loses its four corners: (2, 1) has a squared distance of 5 and stays, (2,
// 2) has 8 and goes, leaving 21 tiles.
TEST_F(TerrainManagerTest, FirstPassMakesTwentyOneTilesInRingOrderThenPreparesTheWorld)
{
    engine::LogCapture log;
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_GT(stepUntilPrepared(), 0);
    // The centre comes first, then the ring at distance 1, then the ring at distance 2. Within a
    // ring x runs in the outer loop and z in the inner one, both ascending.
    const std::vector<std::pair<int, int>> expected = {{0, 0},  {-1, -1}, {-1, 0},  {-1, 1}, {0, -1}, {0, 1},   {1, -1},
                                                       {1, 0},  {1, 1},   {-2, -1}, {-2, 0}, {-2, 1}, {-1, -2}, {-1, 2},
                                                       {0, -2}, {0, 2},   {1, -2},  {1, 2},  {2, -1}, {2, 0},   {2, 1}};
    EXPECT_EQ(tileOrder(*w.manager), expected);
    EXPECT_EQ(TerrainPool::objs.size(), 21u);
    EXPECT_TRUE(log.contains("Adding new cell at -2 1"));
    // The logged number is one below the preset id: the start preset 5 logs 4.
    EXPECT_TRUE(log.contains("LEVEL 4"));
    // Neighbours are linked both ways through the tiles' terrains.
    TerrainGridCell* centre = w.manager->findCell(0, 0);
    ASSERT_NE(centre, nullptr);
    // Right means one tile further along x, top one tile further along z. Tile (2, 0) lies on the
    // rim of the streamed area, so its right neighbour is null.
    EXPECT_EQ(centre->childTerrain->rightNeighbor(), w.manager->findCell_Ter(1, 0));
    EXPECT_EQ(centre->childTerrain->topNeighbor(), w.manager->findCell_Ter(0, 1));
    EXPECT_EQ(w.manager->findCell(2, 0)->childTerrain->rightNeighbor(), nullptr);
    EXPECT_EQ(centre->gameObject().name(), "Cell_0_0");
    EXPECT_EQ(centre->transform().parent(), &TerrainManager::terrainCellsParent->transform());
    // The heightmap took 17 samples for 16 asked; the shared edge is given back.
    EXPECT_EQ(centre->terrainData->heightmapResolution(), TEST_RESOLUTION + 1);
    EXPECT_EQ(w.manager->heightmapResolution, TEST_RESOLUTION);
    // Generated tiles show the preset's textures.
    EXPECT_EQ(centre->terrainData->terrainLayers()[0].name, "Grass");
    EXPECT_EQ(centre->terrainData->terrainLayers()[3].name, "Rock");
}

// A camera at x = 130 is past the middle of a 256 m tile (130 / 256 = 0.51), so the index rounds
// to 1. At z = -10 it rounds to 0. The centre tile can thus differ from the tile the camera stands
// over, and the water object is moved to the centre tile's corner with its height kept.
TEST_F(TerrainManagerTest, CameraTileAndWaterFollowTheNearestBaseCorner)
{
    World w = makeWorld(Vector3(130.0f, 20.0f, -10.0f));
    ASSERT_GT(stepUntilPrepared(), 0);
    ASSERT_FALSE(w.manager->ter.empty());
    TerrainGridCell* first = w.manager->ter.front().get();
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->z, 0);
    // Tile (1, 0) spans x 256..512 and z 0..256; the camera stands over (0, -1), also in range.
    EXPECT_EQ(first->childTerrain->getPosition(), Vector3(256.0f, -32.0f, 0.0f));
    EXPECT_NE(w.manager->findCell(0, -1), nullptr);
    EXPECT_EQ(w.water->transform().position(), Vector3(256.0f, 0.0f, 0.0f));
}

TEST_F(TerrainManagerTest, OnlyHorizontalMovesOfMoreThanTenMetresStartAPass)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    ASSERT_GT(stepUntilPrepared(), 0);
    stepFrames(4);
    // Capturing starts only after the first pass. The manager's last update position begins
    // millions of metres away, so that pass may count as a far move too and must not be mistaken
    // for one made here.
    engine::LogCapture log;
    w.camera->transform().setPosition(Vector3(0.0f, 500.0f, 10.0f)); // up, and exactly 10 m across
    stepFrames(10);
    EXPECT_FALSE(log.contains("Player moved far"));
    w.camera->transform().setPosition(Vector3(0.0f, 500.0f, 10.5f));
    stepFrames(3);
    EXPECT_TRUE(log.contains("Player moved far, gonnan do update!"));
    EXPECT_EQ(w.manager->ter.size(), 21u);

    // A move of one tile along x: five tiles come (new terrains, made before the far ones go), five go.
    w.camera->transform().setPosition(Vector3(256.0f, 50.0f, 0.0f));
    stepFrames(200);
    EXPECT_EQ(w.manager->findCell(-2, 0), nullptr);
    EXPECT_NE(w.manager->findCell(3, 0), nullptr);
    EXPECT_EQ(w.manager->ter.size(), 21u);
    EXPECT_EQ(TerrainPool::objs.size(), 26u);
    // Back again: the five come from the pool's free terrains.
    log.clear();
    w.camera->transform().setPosition(Vector3(0.0f, 50.0f, 0.0f));
    stepFrames(200);
    EXPECT_NE(w.manager->findCell(-2, 0), nullptr);
    EXPECT_EQ(w.manager->ter.size(), 21u);
    EXPECT_TRUE(log.contains("TerrainPool: reusing existing patch!"));
    EXPECT_FALSE(log.contains("TerrainPool: creating NEW patch!"));
    EXPECT_EQ(TerrainPool::objs.size(), 26u);
}

TEST_F(TerrainManagerTest, PatchSizeAndViewDistanceControls)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    ASSERT_GT(stepUntilPrepared(), 0);
    // Patch size and view distance double together, so the range stays 1024 / 512 = 2 tiles and
    // the count stays 21, with each tile covering twice the width.
    TerrainManager::nextPatchSize();
    EXPECT_EQ(w.manager->PatchSize, 512.0f);
    EXPECT_EQ(w.manager->viewDistance, 1024.0f);
    EXPECT_TRUE(w.manager->ter.empty()); // cleared at once, regenerated after the delay
    ASSERT_GT(stepUntilPrepared(), 0);
    EXPECT_EQ(w.manager->ter.size(), 21u);
    EXPECT_EQ(w.manager->findCell(1, 0)->childTerrain->getPosition().x, 512.0f);

    TerrainManager::prevPatchSize();
    ASSERT_GT(stepUntilPrepared(), 0);
    // The control only stores the new distance, here 512 + 256 = 768 m, or 3 tiles. A pass needs a
    // move of more than 10 m, so the count stays at 21 until the camera is shifted by 11 m.
    TerrainManager::changeViewDist(256.0f); // R = 3 at the next pass
    stepFrames(4);
    EXPECT_EQ(w.manager->ter.size(), 21u);
    w.camera->transform().setPosition(Vector3(11.0f, 50.0f, 0.0f));
    stepFrames(200);
    EXPECT_EQ(w.manager->ter.size(), 37u); // oX^2 + oZ^2 <= 10 within the 7 x 7 block
    EXPECT_NE(w.manager->findCell(3, 1), nullptr);
    EXPECT_EQ(w.manager->findCell(3, 2), nullptr);
}

// Two requests within the regeneration delay must end in a single world. Exactly 21 tiles and 21
// pool entries show that no second set was built beside the first, and the second request keeps
// level 6 instead of stepping on.
TEST_F(TerrainManagerTest, RegenerationRestartsStreamingOnce)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    ASSERT_GT(stepUntilPrepared(), 0);
    TerrainManager::nextLevel(); // preset 6, streaming again after half a second
    stepFrames(5);
    TerrainManager::regenLevel(false); // a second request before the first one started
    EXPECT_EQ(TerrainManager::curLevelIDI, 6);
    EXPECT_TRUE(w.manager->ter.empty());
    EXPECT_TRUE(TerrainPool::objs.empty());
    ASSERT_GT(stepUntilPrepared(), 0);
    EXPECT_EQ(w.manager->ter.size(), 21u);
    EXPECT_EQ(TerrainPool::objs.size(), 21u);
    EXPECT_EQ(TerrainManager::terrainMaxHeight, 32.0f);
    EXPECT_EQ(w.manager->findCell(0, 0)->terrainData->size().y, 32.0f);
}

TEST_F(TerrainManagerTest, PresetsAndTheProceduralPreset)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    TerrainManager& m = *w.manager;
    // Each row holds a preset id and the values expected after its set-up. Ids outside the
    // numbered presets are valid too: 12 and -3 use the id itself as the seed, even when negative.
    const struct {
        int id;
        float size;
        float hill;
        int seed;
        int gems;
    } cases[] = {
        {12, 1.032f, 1.127f, 12, 20}, {0, 0.1f, 1.0f, 0, 10},   {-3, 0.3955f, 0.3865f, -3, 10},
        {4, 0.1f, 5.0f, 542, 10},     {5, 0.57f, 1.85f, 5, 20},
    };
    for (const auto& c : cases) {
        m.setupGeneration(c.id, false);
        EXPECT_NEAR(m.lvl_islandSizeScale, c.size, 1e-3f) << c.id;
        EXPECT_NEAR(m.lvl_modulatorHillScale, c.hill, 1e-3f) << c.id;
        EXPECT_EQ(m.lvl_seed, c.seed) << c.id;
        EXPECT_EQ(TerrainManager::lvl_gemsCount, c.gems) << c.id;
        EXPECT_TRUE(TerrainManager::bLoadWithoutCoroutines);
    }
    // Preset 8 changes the height range and the island mode, which are static. They are checked
    // before and after a custom set-up, since values left over from this preset would otherwise
    // shape the next world.
    m.setupGeneration(8, false);
    EXPECT_EQ(TerrainManager::islandMode, IslandMode::ISLAND_MULTI);
    EXPECT_EQ(TerrainManager::terrainMaxHeight, 64.0f);
    EXPECT_EQ(TerrainManager::terrainYOfs, -16.0f);
    // A custom regeneration keeps the preset's values but not its height range or island mode.
    m.setupGeneration(8, true);
    EXPECT_EQ(TerrainManager::islandMode, IslandMode::ISLAND_SINGLE);
    EXPECT_EQ(TerrainManager::terrainMaxHeight, 128.0f);
    EXPECT_EQ(m.lvl_seed, 543564);
}

TEST_F(TerrainManagerTest, FieldsOfTheStartPreset)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    const TerrainManager& m = *w.manager;
    // The island core is 213.75 m and its coast 570 m along z; along x both divide by sqrt 2.
    EXPECT_EQ(m.SampleHeightAt(0.0f, 571.0f), -32.0f);
    EXPECT_EQ(m.SampleHeightAt(404.0f, 0.0f), -32.0f);
    EXPECT_EQ(m.dropToFloor(Vector3(3.0f, 99.0f, 4.0f)).y, m.SampleHeightAt(3.0f, 4.0f));
    // The surface field is nearly two-valued.
    int extremes = 0;
    // The samples run diagonally out to x = 3663 and z = 1089. More than 80 of the 100 must sit
    // exactly at 1 or -1, which leaves room for some in the narrow transitions.
    for (int i = 0; i < 100; ++i) {
        const double v = m.sNoise->Noise(i * 37.0, 0.0, i * 11.0);
        extremes += (v == 1.0 || v == -1.0) ? 1 : 0;
    }
    EXPECT_GT(extremes, 80);
    // Stepping the seed changes only the extra seed that is added to the level's own, so the
    // preset value stays 5 and the step survives the preset being applied again.
    TerrainManager::nextSeed();
    EXPECT_EQ(m.extraSeed, 1);
    EXPECT_EQ(m.lvl_seed, 5);
}

TEST_F(TerrainManagerTest, WorldPreparationPlacesRuinsBoxesAndGemsOnDryGround)
{
    engine::LogCapture log;
    GameObject* column = makeTemplate("Column");
    GameObject* wall = makeTemplate("Wall");
    GameObject* standAlone = makeTemplate("StandAlone");
    GameObject* box = makeTemplate("ItemBox", "Items");
    GameObject* gem = makeTemplate("Gem", "Items");
    GameObject* handlerObject = GameObject::create("Events");
    handlerObject->addComponent<TerrainEventsHandler>();
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f), [&](TerrainManager& m) {
        m.pfb_ruin_column = {column};
        // The same wall is listed twice on purpose: a repeated entry counts as a further template,
        // and the ruin total below includes both.
        m.pfb_ruin_wall = {wall, wall};
        m.pfb_ruins_standAlones = {standAlone};
        m.pfb_itemBoxes = {box};
        m.pfb_gems = {gem};
    });
    ASSERT_GT(stepUntilPrepared(), 0);
    const std::vector<GameObject*> ruins = GameObject::findGameObjectsWithTag("Ruins");
    const std::vector<GameObject*> items = GameObject::findGameObjectsWithTag("Items");
    // Sixteen columns stand in the circle, one per circle point. The other four match one single
    // ruin for each list entry: one column, one stand-alone and two walls.
    EXPECT_EQ(ruins.size(), 16u + 1u + 1u + 2u);
    // Ten item boxes come from the default count, and twenty gems from preset 5.
    EXPECT_EQ(items.size(), 10u + 20u);
    // The templates carry neither a collider nor the ruin tag, so both are given to the copies
    // when they are placed. Items get no collider.
    for (GameObject* ruin : ruins) {
        EXPECT_NE(ruin->getComponent<engine::Collider>(), nullptr) << ruin->name();
    }
    for (GameObject* item : items) {
        EXPECT_EQ(item->getComponent<engine::Collider>(), nullptr);
        const Vector3 p = item->transform().position();
        EXPECT_GT(p.y, TerrainManager::getWaterLevel() + TerrainManager::PLACE_WATER_MARGIN);
    }
    // Gems accumulate: the old ones stay.
    w.manager->resetGems();
    // The 30 items remain and 20 new gems join them. The removal call then returns all 50, since
    // it only collects by tag and boxes share the tag with gems.
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Items").size(), 50u);
    EXPECT_EQ(w.manager->removeAllGems().size(), 50u);
    // A regeneration clears ruins and items.
    w.manager->setupGeneration(5, false);
    stepFrames(1);
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Ruins").empty());
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Items").empty());
}

TEST_F(TerrainManagerTest, WithoutDryGroundTheWorldIsPreparedEmpty)
{
    engine::LogCapture log;
    GameObject* gem = makeTemplate("Gem", "Items");
    GameObject* column = makeTemplate("Column");
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f), [&](TerrainManager& m) {
        m.pfb_gems = {gem};
        m.pfb_ruin_column = {column};
    });
    // The highest possible ground is 128 - 32 = 96 m, so water at 1000 m leaves no dry spot. Each
    // search must give up after its limited number of tries, and the preparation must still
    // finish.
    w.water->transform().setPosition(Vector3(0.0f, 1000.0f, 0.0f));
    ASSERT_GT(stepUntilPrepared(), 0);
    EXPECT_TRUE(log.contains("RUIN_CreateColumnCircle: failed to find start point"));
    EXPECT_TRUE(log.contains("RUIN_FindSuitableLowestPointRadius: failed to find start point"));
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Items").empty());
    // Starting from a non-zero value shows that the failed search overwrites its output with zero
    // instead of leaving it untouched.
    Vector3 o(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(w.manager->findRandomGroundPoint(o, 0.0f));
    EXPECT_EQ(o, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(w.manager->findOnGroundPositionAroundPoint(Vector3(0, 0, 0), 10.0f, o));
    EXPECT_EQ(w.manager->findNearEdgePosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(log.contains("Spawner failed"));
    EXPECT_TRUE(TerrainManager::isUnderWater(Vector3(0.0f, 999.0f, 0.0f)));
}

TEST_F(TerrainManagerTest, GroundQueriesFindDryLand)
{
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    TerrainManager& m = *w.manager;
    Vector3 o;
    ASSERT_TRUE(m.findRandomGroundPoint(o, 5.0f));
    EXPECT_GT(o.y, 5.0f);
    EXPECT_EQ(o.y, m.SampleHeightAt(o.x, o.z));
    Vector3 around;
    ASSERT_TRUE(m.findOnGroundPositionAroundPoint(o, 3.0f, around));
    // The distance is measured with the heights set to zero, because the radius applies on the
    // horizontal plane while each point takes its own ground height.
    EXPECT_NEAR(Vector3::distance(Vector3(o.x, 0, o.z), Vector3(around.x, 0, around.z)), 3.0f, 1e-3f);
    const Vector3 edge = m.findNearEdgePosition();
    EXPECT_NEAR(edge.y, m.SampleHeightAt(edge.x, edge.z) + 1.0f, 1e-4f);
    EXPECT_GT(edge.y, 2.0f);
    EXPECT_FALSE(m.isRiverPoint(0, 0, 0)); // no river modules
    EXPECT_FLOAT_EQ(TerrainManager::getSandLerpStart(), 10.0f);
    EXPECT_FLOAT_EQ(TerrainManager::getSandLerpEnd(), 5.0f);
}

// Entries are handed out in list order. With b and c both free the next request gets b, and a new
// terrain is made only when no entry is free.
TEST_F(TerrainManagerTest, PoolReusesTheFirstFreeEntry)
{
    makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    engine::LogCapture log;
    auto a = TerrainPool::AllocTerrain();
    // Marking the entry as taken leaves the pool without a free one, so the next request has to
    // create another. Three requests thus give three log lines.
    a->isFree = false;
    auto b = TerrainPool::AllocTerrain();
    b->isFree = false;
    auto c = TerrainPool::AllocTerrain();
    c->isFree = false;
    EXPECT_EQ(log.count(engine::LogLevel::Info), 3);
    b->isFree = true;
    c->isFree = true;
    EXPECT_EQ(TerrainPool::AllocTerrain(), b);
    EXPECT_TRUE(log.contains("TerrainPool: reusing existing patch!"));
    // A new terrain takes its width and depth from the manager's patch size and its height from
    // the current height range.
    EXPECT_EQ(a->terrainData->size(), Vector3(256.0f, 128.0f, 256.0f));
    EXPECT_EQ(a->_terrain2->heightmapPixelError, 10.0f);
    // Freed entries are switched off and moved to the parking height but stay in the pool for
    // reuse. Only the removal that follows empties the list.
    TerrainPool::MarkAllPoolPatchesAsFree();
    EXPECT_TRUE(a->isFree);
    EXPECT_FALSE(a->childTerrainObject->activeSelf());
    EXPECT_EQ(a->childTerrainObject->transform().position().y, TerrainPool::PARK_HEIGHT);
    TerrainPool::RemoveAll();
    EXPECT_TRUE(TerrainPool::objs.empty());
}

// No world is made here, so the manager has no instance. The answers must be fixed ones: a point
// at -100 m is reported as not under water, although the level returned is 0.
TEST_F(TerrainManagerTest, MissingInstanceIsLoggedWithDefinedAnswers)
{
    engine::LogCapture log;
    EXPECT_EQ(TerrainManager::getWaterLevel(), 0.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "getWaterLevel: ERROR: no instance set yet!"));
    EXPECT_FALSE(TerrainManager::isUnderWater(Vector3(0.0f, -100.0f, 0.0f)));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "isUnderWater: ERROR: no instance set yet!"));
    TerrainManager::nextLevel();
    TerrainManager::changePixelError(1.0f);
    EXPECT_EQ(TerrainPool::AllocTerrain(), nullptr);
    // These helpers are pure arithmetic and work without an instance. Indices round to the nearest
    // corner: -10 / 256 gives 0, while -129 / 256 = -0.504 gives -1. A range of a million tiles is
    // cut to 64, and a patch size of zero gives 0 instead of a division.
    EXPECT_EQ(TerrainManager::tileIndexOf(130.0f, 256.0f), 1);
    EXPECT_EQ(TerrainManager::tileIndexOf(-10.0f, 256.0f), 0);
    EXPECT_EQ(TerrainManager::tileIndexOf(-129.0f, 256.0f), -1);
    EXPECT_EQ(TerrainManager::viewRangeInTiles(512.0f, 0.0f), 0);
    EXPECT_EQ(TerrainManager::viewRangeInTiles(1e6f, 1.0f), TerrainManager::MAX_VIEW_RANGE);
    EXPECT_EQ(TerrainManager::viewRangeInTiles(512.0f, 256.0f), 2);
}

TEST_F(TerrainManagerTest, HintsAndRamps)
{
    EXPECT_EQ(TerrainEventsHandler::hints.size(), 11u);
    EXPECT_EQ(TerrainEventsHandler::hints[1], "Did you know that our game world is infinite?");
    for (int i = 0; i < 20; ++i) {
        const std::string hint = TerrainEventsHandler::getRandomHint();
        EXPECT_NE(std::find(TerrainEventsHandler::hints.begin(), TerrainEventsHandler::hints.end(), hint),
                  TerrainEventsHandler::hints.end());
    }
    // Both ramps fall from the full value at the start to 0 at the end and are clamped outside.
    // Halfway, the squared one gives 8 x 0.5 x 0.5 = 2 and the linear one 8 x 0.5 = 4.
    EXPECT_EQ(TerrainManager::RampLerp_Squared(8.0f, 5.0f, 0.0f, 10.0f), 2.0f);
    EXPECT_EQ(TerrainManager::RampLerp_Squared(8.0f, 11.0f, 0.0f, 10.0f), 0.0f);
    EXPECT_EQ(TerrainManager::RampLerp_Squared(8.0f, -1.0f, 0.0f, 10.0f), 8.0f);
    EXPECT_EQ(TerrainCreator::RampLerp_Linear(8.0f, 5.0f, 0.0f, 10.0f), 4.0f);
    EXPECT_EQ(TerrainCreator::RampLerp_Linear(8.0f, 11.0f, 0.0f, 10.0f), 0.0f);
}

} // namespace

TEST_F(TerrainManagerTest, ALevelPicksItsPresetItsRiversAndFollowsTheMainCamera)
{
    engine::LogCapture log;
    // These settings have to be in place before the manager sets itself up, because the start
    // preset and the rivers are used in the first generation. The checks below read the result
    // before any frame is stepped.
    World w = makeWorld(Vector3(0.0f, 50.0f, 0.0f), [](TerrainManager& m) {
        m.cam = {};
        m.bFollowMainCamera = true;
        m.startPreset = 8;
        auto river = std::make_shared<TerrainRiver>();
        river->innerRadius = 10.0f;
        river->outerRadius = 60.0f;
        auto pointRiver = std::make_shared<TerrainRiver>();
        // Start and end now coincide at (0, -1000), so no line runs through them. Such a river is
        // logged and skipped, and the valid one beside it is still carved.
        pointRiver->endZ = pointRiver->startZ;
        m.rivers = {river, pointRiver};
    });
    EXPECT_EQ(TerrainManager::curLevelIDI, 8);
    EXPECT_EQ(TerrainManager::islandMode, IslandMode::ISLAND_MULTI);
    EXPECT_TRUE(log.contains("LEVEL 7"));
    // The river without a direction is refused; the other runs along z through the island.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "TerrainManager: a river needs two distinct end points"));
    log.clear();
    ASSERT_EQ(w.manager->riverMods.size(), 1u);
    // The river follows x = 0, so a point's distance from it is its absolute x. At 50 m it is
    // inside the outer radius of 60 m, at 70 m outside, and at 5 m it lies in the bed, within the
    // inner radius of 10 m.
    EXPECT_TRUE(w.manager->isRiverPoint(50.0f, 0.0f, 300.0f));
    EXPECT_FALSE(w.manager->isRiverPoint(70.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(w.manager->SampleHeightAt(5.0f, 100.0f), TerrainManager::terrainYOfs)
        << "the bed is the lowest ground";

    // No camera set: the world streams around the main camera once there is one.
    stepFrames(20);
    EXPECT_TRUE(w.manager->ter.empty());
    // The tag is what makes this camera the main one. The manager then stores it in its own camera
    // reference and starts to stream, with no new set-up needed.
    w.camera->setTag("MainCamera");
    ASSERT_GT(stepUntilPrepared(), 0);
    EXPECT_EQ(w.manager->cam.get(), w.camera->getComponent<engine::Camera>());
    EXPECT_EQ(w.manager->ter.size(), 21u);
}
