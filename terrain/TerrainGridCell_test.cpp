/*
 * Runs a terrain tile through its life in a small test world: set-up, height sampling, splat
 * painting, object spawning, neighbour linking and removal. Each test starts from a reset engine,
 * builds its tiles directly through makeTile and compares them with values worked out by hand or
 * sampled from the world's own noise. Where work is spread over frames, Engine::step moves time on
 * before the results are read.
 */
#include "terrain/TerrainGridCell.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/services/ObjectPool.h"
#include "terrain/IslandShapes.h"
#include "terrain/TerrainPool.h"
#include "terrain/TerrainWorldTesting.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;
using namespace terrain_testing;

namespace {

class TerrainGridCellTest : public ::testing::Test {
protected:
    // The engine is reset before the world is built, so objects left by an earlier test cannot be
    // found by this one, and the fixed seed makes random draws repeat from run to run.
    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(3);
        // The world's routine waits 0.1 s before its first pass; these tests make their own tiles.
        world = makeWorld(Vector3(0.0f, 50.0f, 0.0f));
    }
    void TearDown() override { Engine::reset(); }

    // Builds a tile the way the tests need it: x and z must be set before SetupCell, because the
    // tile's origin follows from them. The tile joins the manager's list only after its own set-up
    // has returned.
    TerrainGridCell* makeTile(int x, int z)
    {
        GameObject* object = GameObject::create("Cell_" + std::to_string(x) + "_" + std::to_string(z));
        TerrainGridCell* cell = object->addComponent<TerrainGridCell>();
        cell->x = x;
        cell->z = z;
        cell->SetupCell();
        world.manager->ter.emplace_back(cell);
        return cell;
    }

    World world;
};

TEST_F(TerrainGridCellTest, HeightsSampleTheFieldEdgesIncluded)
{
    // A tile's origin is its index times 256 m, so (-1, 2) starts at x = -256 and z = 512. The
    // base lies at y = -32.
    TerrainGridCell* tile = makeTile(-1, 2);
    TerrainGridCell* right = makeTile(0, 2);
    EXPECT_EQ(Vector3(tile->oX, tile->oY, tile->oZ), Vector3(-256.0f, -32.0f, 512.0f));
    EXPECT_EQ(tile->childTerrain->getPosition(), Vector3(-256.0f, -32.0f, 512.0f));
    EXPECT_EQ(tile->childTerrainObject->transform().parent(), &tile->transform());
    const engine::TerrainData& data = *tile->terrainData;
    const int N = data.heightmapWidth();
    const engine::Grid2<float> h = data.getHeights(0, 0, N, N);
    // Rebuilds the expected height from the same noise: a value of -0.2 becomes -0.2 * 0.5 + 0.5 =
    // 0.4, and anything outside 0..1 is clamped.
    const auto field = [&](float x, float z) {
        return std::clamp(static_cast<float>(world.manager->hNoise->Noise(x, 0.0, z) * 0.5 + 0.5), 0.0f, 1.0f);
    };
    // The first index runs along z, the second along x; corners at both ends of the tile.
    EXPECT_EQ(h.at(0, 0), field(-256.0f, 512.0f));
    EXPECT_EQ(h.at(0, N - 1), field(0.0f, 512.0f));
    EXPECT_EQ(h.at(N - 1, 0), field(-256.0f, 768.0f));
    // An inner sample off the diagonal, which would fail if the two indices were swapped. The
    // spacing is 256 / (N - 1), so the last sample falls on the tile's far edge.
    EXPECT_EQ(h.at(3, 5), field(-256.0f + 256.0f * 5 / (N - 1), 512.0f + 256.0f * 3 / (N - 1)));
    // Adjacent tiles share their edge samples exactly.
    const engine::Grid2<float> rh = right->terrainData->getHeights(0, 0, N, N);
    // Exact equality matters here: the smallest difference between the last column of one tile and
    // the first column of the next would open a crack in the ground.
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(h.at(i, N - 1), rh.at(i, 0));
    }
    // The nearest sample: x / P * N, z / P * N rounded.
    EXPECT_EQ(tile->getLocalHeightAt(100.0f, 30.0f), data.getHeight(7, 2));
    // The absolute height adds the tile's base of -32 to the local one.
    EXPECT_EQ(tile->getAbsoluteHeightAt(100.0f, 30.0f), data.getHeight(7, 2) - 32.0f);
    // The position adds the tile's origin on each axis: -256 + 100 = -156 and 512 + 30 = 542.
    EXPECT_EQ(tile->getPosAt(100.0f, 30.0f), Vector3(-156.0f, data.getHeight(7, 2) - 32.0f, 542.0f));
}

TEST_F(TerrainGridCellTest, SplatWeightsFollowSlopeHeightAndRiver)
{
    // Sand blends from 15 m (water 0 + 5) to 20 m (+ 10) of world height; o = 0.4 of grass.
    TerrainGridCell::TexelGround g;
    // Sand is full below sandEnd and gone above sandStart. At 7.5 m the fraction is (7.5 - 5) /
    // (10 - 5) = 0.5, so half is sand and the other half splits into 0.2 grass and 0.3 ground.
    g.sandEnd = 5.0f;
    g.sandStart = 10.0f;
    g.grassShare = 0.4f;
    // Rock follows s = steepness / 90 and t = (s - 0.25) * 4, held to 0..1. At 40 degrees s =
    // 0.444 and t = 7/9, which leaves 2/9 for grass and ground; at 50 degrees t would be 1.22 and
    // is cut to 1.
    const struct {
        float steepness;
        float height;
        bool bRiver;
        std::array<float, 4> w; // grass, sand, ground, rock
    } cases[] = {
        {0.0f, 3.0f, false, {0.0f, 1.0f, 0.0f, 0.0f}},                                     // flat, 3 m up: sand
        {0.0f, 7.5f, false, {0.2f, 0.5f, 0.3f, 0.0f}},                                     // k = 0.5
        {0.0f, 12.0f, false, {0.4f, 0.0f, 0.6f, 0.0f}},                                    // land
        {20.0f, 12.0f, false, {0.4f, 0.0f, 0.6f, 0.0f}},                                   // s = 0.222: no rock
        {30.0f, 3.0f, false, {0.0f, 2.0f / 3.0f, 0.0f, 1.0f / 3.0f}},                      // t = 1/3, sand below
        {40.0f, 3.0f, false, {0.4f * 2.0f / 9.0f, 0.0f, 0.6f * 2.0f / 9.0f, 7.0f / 9.0f}}, // t > 0.5: land
        {50.0f, 3.0f, false, {0.0f, 0.0f, 0.0f, 1.0f}}, // beyond 45 degrees: rock only
        {0.0f, 3.0f, true, {0.4f, 0.0f, 0.6f, 0.0f}},   // a river point is land at any height
    };
    for (const auto& c : cases) {
        g.steepness = c.steepness;
        g.worldHeight = c.height;
        g.bRiver = c.bRiver;
        const std::array<float, 4> w = TerrainGridCell::splatWeights(g);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(w[k], c.w[k], 1e-5f) << c.steepness << " deg, " << c.height << " m, layer " << k;
        }
    }
    // In the band with rock the weights sum to 1 + t before they are normalised.
    g.steepness = 30.0f;
    // Halfway up the sand band and at 30 degrees, both blends act at once. With t = 1/3 rock ends
    // up at (1/3) / (4/3) = 0.25, and the other three layers share 0.75.
    g.worldHeight = 7.5f;
    g.bRiver = false;
    const std::array<float, 4> w = TerrainGridCell::splatWeights(g);
    const float t = (30.0f / 90.0f - 0.25f) * 4.0f;
    EXPECT_NEAR(w[3], t / (1.0f + t), 1e-5f);
    EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1.0f, 1e-5f);
    EXPECT_EQ(TerrainGridCell::mappedFracLinear(0.5f, 0.0f, 2.0f), 0.25f);
    // Values outside the range are held at its ends and not extrapolated.
    EXPECT_EQ(TerrainGridCell::mappedFracLinear(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(TerrainGridCell::mappedFracLinear(3.0f, 0.0f, 2.0f), 1.0f);
}

TEST_F(TerrainGridCellTest, GeneratedSplatMapIsNormalisedAndRiversPaintLand)
{
    // Water far above the ground makes every texel sand, except where a river along the z axis
    // (|x| <= 125 m) takes the land rule.
    world.water->transform().setPosition(Vector3(0.0f, 500.0f, 0.0f));
    // The river has to be in the manager's list before the tile is made, so that the tile's
    // painting can take it into account.
    world.manager->riverMods.push_back(std::make_shared<TestRiverPostProcess>(world.manager->hNoise));
    TerrainGridCell* tile = makeTile(0, 0);
    // The painting is not read straight after makeTile: two frames pass first, and the layer name
    // "Sand" then shows that the layers are in place.
    Engine::step(DT);
    Engine::step(DT);
    const engine::TerrainData& data = *tile->terrainData;
    EXPECT_EQ(data.terrainLayers()[1].name, "Sand");
    const engine::SplatGrid A = data.getAlphamaps(0, 0, data.alphamapWidth(), data.alphamapHeight());
    const int ah = data.alphamapHeight();
    for (int c = 0; c < A.rows; ++c) {
        for (int r = 0; r < A.columns; ++r) {
            const float sum = A.at(c, r, 0) + A.at(c, r, 1) + A.at(c, r, 2) + A.at(c, r, 3);
            EXPECT_NEAR(sum, 1.0f, 1e-5f);
            // Columns run along x with both ends included. With 16 texels, column 7 lies at 119.5
            // m and is river, while column 8 lies at 136.5 m and is sand.
            const float px = 256.0f * static_cast<float>(r) / static_cast<float>(ah - 1);
            if (px <= 125.0f) {
                EXPECT_EQ(A.at(c, r, 1), 0.0f) << "river texel " << c << ", " << r;
            } else {
                // Steep ground may give part of its weight to rock, so only sand and rock together
                // must reach 1.
                EXPECT_NEAR(A.at(c, r, 1) + A.at(c, r, 3), 1.0f, 1e-5f) << "sand texel " << c << ", " << r;
            }
        }
    }
    EXPECT_TRUE(world.manager->isRiverPoint(100.0f, 0.0f, 50.0f));
}

TEST_F(TerrainGridCellTest, StreamingSpreadsTheWorkOverFrames)
{
    // Must be switched off before makeTile, since SetupCell already starts the generation.
    TerrainManager::bLoadWithoutCoroutines = false;
    TerrainGridCell* tile = makeTile(1, 1);
    // Heights come only after the waits before rows 0 and 10 and the one after the rows.
    const int N = tile->terrainData->heightmapWidth();
    // All heights are still zero right after makeTile, so nothing was written during the call
    // itself.
    EXPECT_EQ(tile->terrainData->getHeights(0, 0, N, N).values,
              std::vector<float>(static_cast<std::size_t>(N) * N, 0.0f));
    EXPECT_NE(tile->childTerrain->getPosition(), Vector3(256.0f, -32.0f, 256.0f));
    int frames = 0;
    // The name of layer 1 serves as the sign that streaming is done. The cap of 100 frames ends
    // the loop if that never happens, and the frame count below then fails.
    while (tile->terrainData->terrainLayers()[1].name != "Sand" && frames < 100) {
        Engine::step(DT);
        ++frames;
    }
    // 1 + 2 + 1 + 2 frames for the heights, 8 for 16 splat rows, 1 + 1 + 1 more.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(tile->childTerrain->getPosition(), Vector3(256.0f, -32.0f, 256.0f));
}

TEST_F(TerrainGridCellTest, RemovalGivesBackTheTerrainAndSpawnedObjects)
{
    GameObject* holder = GameObject::create("Templates");
    // The templates sit under an inactive holder, so they are not active in the scene themselves.
    holder->setActive(false);
    GameObject* tree = GameObject::create("Tree", &holder->transform());
    tree->addComponent<engine::MeshFilter>()->setSharedMesh(engine::PrimitiveMesh::shared(engine::PrimitiveType::Cube));
    tree->addComponent<engine::MeshRenderer>();
    // A unit cube scaled by 10 gives the template a measurable height of 10 m, which the sinking
    // depth below relies on.
    tree->transform().setLocalScale(Vector3(1.0f, 10.0f, 1.0f));
    GameObject* bareTree = GameObject::create("BareTree", &holder->transform());
    GameObject* rock = GameObject::create("Rock", &holder->transform());
    world.manager->rocksPrefabs = {rock};
    TerrainGridCell* tile = makeTile(0, 0);

    world.manager->treePrefabs = {tree};
    tile->addRandomTreeAt(10.0f, 20.0f, 5.0f);
    // Exactly one entry also shows that set-up had not spawned anything itself.
    ASSERT_EQ(tile->pooledObjects.size(), 1u);
    const Vector3 ground = tile->getPosAt(10.0f, 20.0f);
    EXPECT_NEAR(tile->pooledObjects[0]->transform().position().y, ground.y - 2.0f, 1e-3f); // 0.2 x 10 m
    EXPECT_EQ(tile->pooledObjects[0]->transform().parent(), &tile->transform());
    world.manager->treePrefabs = {bareTree};
    tile->addRandomTreeAt(10.0f, 20.0f, 1.0f);
    // This template has no mesh to measure, so a fixed depth of 1.75 m applies.
    EXPECT_NEAR(tile->pooledObjects[1]->transform().position().y, ground.y - 1.75f, 1e-3f);
    tile->addStoneAt(30.0f, 40.0f, 2.5f);
    ASSERT_EQ(tile->pooledObjects.size(), 3u);
    EXPECT_EQ(tile->pooledObjects[2]->transform().localScale(), Vector3(2.5f, 2.5f, 2.5f));
    // With no tree templates the call must add nothing, so the count stays at 3.
    world.manager->treePrefabs.clear();
    tile->addRandomTreeAt(10.0f, 20.0f, 1.0f);
    EXPECT_EQ(tile->pooledObjects.size(), 3u);

    // Both references are taken before removal, because the tile's own list is emptied by it and
    // the checks below still need the objects.
    const std::shared_ptr<TerrainPoolObject> entry = tile->tpo;
    const engine::Ref<GameObject> stone = tile->pooledObjects[2];
    tile->prepareToRemove();
    EXPECT_TRUE(entry->isFree);
    EXPECT_FALSE(entry->childTerrainObject->activeSelf());
    EXPECT_EQ(entry->childTerrainObject->transform().parent(), nullptr);
    EXPECT_EQ(entry->childTerrainObject->transform().position(), Vector3(0.0f, -32.0f, 0.0f));
    EXPECT_TRUE(tile->pooledObjects.empty());
    // The stone is no longer spawned but still exists, since the next check reads its transform:
    // it went back to the pool and was not destroyed.
    EXPECT_FALSE(engine::ObjectPool::isSpawned(stone.get()));
    EXPECT_EQ(stone->transform().parent(), nullptr);
}

TEST_F(TerrainGridCellTest, TreesStandOnlyOnGentleSlopes)
{
    const float up09 = 0.9f;
    // Completes a unit normal, since 0.9 squared plus 0.436 squared is 1. The limit on the upward
    // part lies between 0.89 and 0.9, a slope of roughly 26 degrees.
    const float side09 = std::sqrt(1.0f - up09 * up09);
    EXPECT_TRUE(TerrainGridCell::isGentleSlope(Vector3(side09, up09, 0.0f)));
    const float side089 = std::sqrt(1.0f - 0.89f * 0.89f);
    EXPECT_FALSE(TerrainGridCell::isGentleSlope(Vector3(0.0f, 0.89f, side089)));
    // On the real ground: a flat sea-bottom tile far out takes every tree.
    GameObject* holder = GameObject::create("Templates");
    holder->setActive(false);
    world.manager->treePrefabs = {GameObject::create("Tree", &holder->transform())};
    TerrainGridCell* sea = makeTile(6, 6);
    sea->addRandomTreeAt_stepTest(100.0f, 100.0f, 1.0f, 0.0f);
    EXPECT_EQ(sea->pooledObjects.size(), 1u);
}

TEST_F(TerrainGridCellTest, NeighboursAreLinkedThroughTheWorld)
{
    // The centre tile is made before its neighbours, so the links are refreshed explicitly once
    // all three exist.
    TerrainGridCell* centre = makeTile(0, 0);
    TerrainGridCell* left = makeTile(-1, 0);
    TerrainGridCell* bottom = makeTile(0, -1);
    centre->UpdateNeightbours();
    EXPECT_EQ(centre->childTerrain->leftNeighbor(), left->childTerrain.get());
    EXPECT_EQ(centre->childTerrain->bottomNeighbor(), bottom->childTerrain.get());
    EXPECT_EQ(centre->childTerrain->rightNeighbor(), nullptr);
    EXPECT_EQ(centre->childTerrain->topNeighbor(), nullptr);
    // A tile without terrain skips the linking.
    GameObject* bare = GameObject::create("Bare");
    // SetupCell was never called on this one, so the test passes if the call returns without
    // touching a terrain.
    bare->addComponent<TerrainGridCell>()->UpdateNeightbours();
}

} // namespace
