/*
 * Checks the terrain queries and painters against small grass terrains whose numbers can be worked
 * out by hand. Most of these terrains have eight texels over 80 m with column 0 painted as sand,
 * so a position or normalised coordinate maps to a known layer. The tests build scenes through
 * grass_test, call the static functions of TerrainHelpers and TerrainInspectorTools, and compare
 * layers, boxes, weights and detail cells. Terrains, the random state and the scratch sums are
 * shared by the whole process, so the fixture resets the engine around each test.
 */
#include "terrain/TerrainHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "terrain/EditorTerrainTextures.h"
#include "terrain/GrassTestScene.h"
#include "terrain/TerrainInspectorTools.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Engine;
using engine::Vector3;

namespace {

// Active terrains and the water level are found through global state, so a terrain left by one
// test would change the bounds and ray hits of the next.
class TerrainHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
};

TEST_F(TerrainHelpersTest, MainLayerTakesTheFirstStrictMaximum)
{
    // A later weight must be strictly greater to win: in {0.2, 0.4, 0.4} index 1 beats 0 and index
    // 2 only ties, so the answer is 1. An empty list gives 0, which callers must not use as an
    // index without checking for layers.
    const struct {
        std::vector<float> weights;
        int expected;
    } cases[] = {
        {{0.5f, 0.5f}, 0}, {{0.2f, 0.4f, 0.4f}, 1}, {{0.0f, 0.0f, 0.0f}, 0}, {{}, 0}, {{0.1f, 0.0f, 0.9f}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerrainHelpers::mainLayerOf(c.weights), c.expected);
    }
}

TEST_F(TerrainHelpersTest, TexelUnderAPointIsClampedAtBothEnds)
{
    // 80 m wide, 8 texels: 10 m per texel; column 0 is sand (layer 1), the rest grass (layer 0).
    engine::Terrain* t = grass_test::makeGrassTerrain(Vector3(-40.0f, 0.0f, -40.0f), 80.0f);
    // Placed on the terrain's own object, because the member GetMainTexture looks for the terrain
    // only there.
    auto* tools = t->gameObject().addComponent<TerrainInspectorTools>();
    const struct {
        Vector3 p;
        int expected;
    } cases[] = {
        {Vector3(-35.0f, 0.0f, 0.0f), 1}, // over the sand column
        {Vector3(-25.0f, 0.0f, 0.0f), 0},
        {Vector3(40.0f, 0.0f, 40.0f), 0},     // exactly on the far edges: the last texel
        {Vector3(-500.0f, 0.0f, -500.0f), 1}, // left of and below the terrain: the first texel
        {Vector3(500.0f, 0.0f, 0.0f), 0},
    };
    // The three entry points end in the same clamped lookup and must agree for each point; the mix
    // has two entries because the terrain has two layers.
    for (const auto& c : cases) {
        EXPECT_EQ(TerrainHelpers::GetMainTexture(c.p, *t), c.expected) << c.p.x;
        EXPECT_EQ(TerrainInspectorTools::GetMainTexture(*t, c.p), c.expected) << c.p.x;
        EXPECT_EQ(tools->GetMainTexture(c.p), c.expected) << c.p.x;
        EXPECT_EQ(TerrainHelpers::GetTextureMix(c.p, *t).size(), 2u);
    }
    EXPECT_EQ(TerrainInspectorTools::GetMainTextureTex(*t, Vector3(-35.0f, 0.0f, 0.0f))->name, "splat_sand");
    // An object without a terrain answers -1, which stays distinct from the valid layer 0.
    auto* bare = engine::GameObject::create("Bare")->addComponent<TerrainInspectorTools>();
    EXPECT_EQ(bare->GetMainTexture(Vector3()), -1);

    // With the layers gone the main index falls back to 0, but there is no entry 0 to read, so the
    // texture query has to answer null.
    t->terrainData->setTerrainLayers({});
    EXPECT_EQ(TerrainInspectorTools::GetMainTextureTex(*t, Vector3()), nullptr);
    EXPECT_EQ(TerrainHelpers::GetMainTexture(Vector3(), *t), 0);
}

TEST_F(TerrainHelpersTest, BoundsAndRandomGroundPoints)
{
    EXPECT_EQ(TerrainHelpers::GetWholeTerrainBounds(), engine::Bounds());
    // Starts away from zero so that the check below proves the failed search overwrote it.
    Vector3 v(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(TerrainHelpers::GetRandomPosOnTerrain(v, false)); // nothing to hit
    EXPECT_EQ(v, Vector3(0.0f, 0.0f, 0.0f));

    grass_test::makeGrassTerrain(Vector3(0.0f, 2.0f, 0.0f), 50.0f);
    grass_test::makeGrassTerrain(Vector3(100.0f, -3.0f, 20.0f), 50.0f);
    const engine::Bounds b = TerrainHelpers::GetWholeTerrainBounds();
    // The low corner mixes both terrains: x and z come from the first, y = -3 from the second. The
    // high corner is 100 + 50 and 20 + 50 across, and its y of 12 is the first terrain's 2 plus a
    // data height of 10.
    EXPECT_EQ(b.min(), Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_EQ(b.max(), Vector3(150.0f, 12.0f, 70.0f));

    // The water is off (its level far below): every hit counts.
    engine::Random::initState(7);
    ASSERT_TRUE(TerrainHelpers::GetRandomPosOnTerrain(v, true));
    const Vector3 first = v;
    // The terrains cover x 0 to 50 and 100 to 150, so x alone tells which flat ground was hit and
    // which height to expect.
    EXPECT_NEAR(first.y, first.x < 100.0f ? 2.0f : -3.0f, 1e-3f);

    // The same ray with the water exactly at its hit: kept. Just above it: refused.
    auto* water = engine::GameObject::create("Water")->addComponent<WaterManager>();
    water->transform().setPosition(Vector3(0.0f, first.y, 0.0f));
    // The same seed replays the same draws, so the first accepted ray is again the one that gave
    // first.
    engine::Random::initState(7);
    ASSERT_TRUE(TerrainHelpers::GetRandomPosOnTerrain(v, true));
    EXPECT_EQ(v, first);
    water->transform().setPosition(Vector3(0.0f, first.y + 0.5f, 0.0f));
    engine::Random::initState(7);
    // Both outcomes are valid. If first lay at -3, the water is at -2.5 and a later ray may land
    // on the ground at 2; if it lay at 2, nothing rises above 2.5 and the search ends with false
    // and the zero vector.
    if (TerrainHelpers::GetRandomPosOnTerrain(v, true)) {
        EXPECT_GE(v.y, first.y + 0.5f);
    } else {
        EXPECT_EQ(v, Vector3(0.0f, 0.0f, 0.0f));
    }
}

TEST_F(TerrainHelpersTest, BestTextureSumsOnlyTheLayersThatExist)
{
    engine::Terrain* t = grass_test::makeGrassTerrain(Vector3(), 80.0f); // two layers
    // Stale values on purpose: the call must clear its scratch, including entries 2 and 3, for
    // which this terrain has no layer.
    TerrainHelpers::sums.fill(9.0f);
    EXPECT_EQ(TerrainHelpers::findBestTexture(*t, 0.0f, 0.5f), 1); // the sand column, counted 4 times
    // At fx = 0 the surrounding texels all clamp to column 0, so sand collects 1.0 four times.
    EXPECT_EQ(TerrainHelpers::sums[1], 4.0f);
    EXPECT_EQ(TerrainHelpers::sums[2], 0.0f);
    EXPECT_EQ(TerrainHelpers::findBestTexture(*t, 0.1f, 0.5f), 0); // sand and grass twice each: the first wins
    EXPECT_EQ(TerrainHelpers::findBestTexture(*t, 1.0f, 1.0f), 0); // clamped at the far edge

    TerrainHelpers::removeAllGrass();
    EXPECT_TRUE(t->terrainData->detailPrototypes().empty());
}

} // namespace

namespace {

TEST_F(TerrainHelpersTest, EditorPaintersBlurInPlaceAndNeedTheirTextures)
{
    engine::Terrain* t = grass_test::makeGrassTerrain(Vector3(), 80.0f); // column 0 is sand
    TerrainHelpers::testTerrainTexturesBlur(*t);
    const engine::SplatGrid blurred = t->terrainData->getAlphamaps(0, 0, 8, 8);
    EXPECT_NEAR(blurred.at(0, 0, 1), 2.0f / 3.0f, 1e-5f);          // itself, the texel below, the grass beside
    EXPECT_NEAR(blurred.at(0, 1, 1), (2.0f / 3.0f) / 4.0f, 1e-5f); // in place: its blurred neighbour

    engine::Terrain* u = grass_test::makeGrassTerrain(Vector3(200.0f, 0.0f, 0.0f), 80.0f);
    TerrainHelpers::testTerrainTexturesBlurRadius(*u, 1.0f); // radius 1: only the texel, twice
    EXPECT_EQ(u->terrainData->getAlphamaps(0, 0, 1, 1).at(0, 0, 1), 1.0f);

    // No EditorTerrainTextures exists in the scene yet, so the painter must log and leave the
    // terrain without a prototype.
    engine::LogCapture capture;
    TerrainHelpers::addGrassDetailsOnGrassSurface(*t);
    EXPECT_TRUE(capture.contains("addGrassDetailsOnGrassSurface: Failed, no EditorTerrainTextures found!"));
    EXPECT_TRUE(t->terrainData->detailPrototypes().empty());

    engine::GameObject::create("Textures")->addComponent<EditorTerrainTextures>()->detail_defaultGrass =
        grass_test::namedTexture("detail_defaultGrass");
    // Uses u because its splat map is still sharp after the radius 1 blur; on t the weights beside
    // the sand were mixed and fall below the 0.99 that details need.
    TerrainHelpers::addGrassDetailsOnGrassSurface(*u);
    ASSERT_EQ(u->terrainData->detailPrototypes().size(), 1u);
    const engine::Grid2<int> d = u->terrainData->getDetailLayer(0, 0, 8, 8, 0);
    EXPECT_EQ(d.at(0, 0), 0); // sand
    EXPECT_EQ(d.at(0, 1), 1);
}

} // namespace
