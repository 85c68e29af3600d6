/*
 * Builds small terrains in code, runs the editor commands and helper components on them, and
 * compares heights, layers, positions and log lines with values worked out by hand. Heights are
 * indexed by row and then column, with rows running along z and columns along x. The fixture
 * resets the engine around each test, so no object pointer may be carried from one test into
 * another. Components that look for their children on waking are put on a parent that stays
 * inactive until those children are complete.
 */
#include "terrain/TerrainTools.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/Texture2D.h"
#include "terrain/ParticleStream.h"
#include "terrain/TerrainGridCell.h"
#include "terrain/TerrainStitcher.h"
#include "terrain/TerrainTool_ChildrenSplatTextureSetter.h"
#include "terrain/WavingAnimationScript.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Engine;
using engine::GameObject;
using engine::Grid2;
using engine::Vector3;

namespace {

// Resetting on both sides matters because some calls, such as setAllTerrainsPixelError, are not
// tied to one object: a terrain left by another test would be changed and logged along with this
// test's own.
class TerrainToolsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }

    /// A terrain object whose heightmap holds `fill` everywhere, or a ramp when fill is negative.
    static engine::Terrain* makeTerrain(const char* name, int resolution, float fill,
                                        engine::Transform* parent = nullptr)
    {
        GameObject* object = GameObject::create(name, parent);
        auto* terrain = object->addComponent<engine::Terrain>();
        terrain->terrainData = std::make_shared<engine::TerrainData>();
        engine::TerrainData& data = *terrain->terrainData;
        data.setHeightmapResolution(resolution);
        // The side is read back instead of reusing the argument, because the terrain data may
        // settle on another resolution than the one asked for. The grid must match the side
        // actually taken.
        const int n = data.heightmapResolution();
        Grid2<float> h(n, n);
        for (int row = 0; row < n; ++row) {
            for (int column = 0; column < n; ++column) {
                // The ramp gives each sample its own value below 1, so a copy that lands one
                // sample off shows up. With n = 129, sample (5, 7) holds (5 * 129 + 7) / 16641 =
                // 652 / 16641, and the last one 16640 / 16641.
                h.at(row, column) = fill >= 0.0f ? fill : static_cast<float>(row * n + column) / (n * n);
            }
        }
        data.setHeights(0, 0, h);
        return terrain;
    }
};

TEST_F(TerrainToolsTest, BorderZeroingUsesItsMargins)
{
    engine::Terrain* terrain = makeTerrain("T", 129, 0.5f);
    auto* tools = terrain->gameObject().addComponent<TerrainTools>();
    tools->BorderHTo0_Margin3();
    const engine::TerrainData& data = *terrain->terrainData;
    // On a side of 129 a margin of 3 covers indices 0 to 2 and 126 to 128. The two lists hold the
    // ends of those bands and their first untouched neighbours, 3 and 125, so a margin one sample
    // too wide or too narrow fails.
    for (int i : {0, 2, 126, 128}) {
        EXPECT_EQ(data.getHeight(i, 64), 0.0f) << i;
        EXPECT_EQ(data.getHeight(64, i), 0.0f) << i;
    }
    for (int i : {3, 64, 125}) {
        EXPECT_GT(data.getHeight(i, 64), 0.0f) << i;
    }
    // Margin 2 zeroes one sample, as margin 1 does.
    engine::Terrain* other = makeTerrain("U", 9, 0.5f);
    other->gameObject().addComponent<TerrainTools>()->BorderHTo0_Margin2();
    EXPECT_EQ(other->terrainData->getHeight(0, 4), 0.0f);
    EXPECT_GT(other->terrainData->getHeight(1, 4), 0.0f);
}

TEST_F(TerrainToolsTest, MissingTerrainOrDataIsLogged)
{
    // The capture has to exist before the commands run, since it is what the expectations search
    // for their error lines.
    engine::LogCapture log;
    GameObject* bare = GameObject::create("Bare");
    bare->addComponent<TerrainTools>()->allocDownStep(10.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Object has no terrain!"));
    GameObject* empty = GameObject::create("Empty");
    // This terrain component gets no terrain data, which leads to the second message. The bare
    // object above has no terrain component at all and stops one check earlier.
    empty->addComponent<engine::Terrain>();
    empty->addComponent<TerrainTools>()->Extend2X();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Object has no terrain data!"));
}

TEST_F(TerrainToolsTest, AllocDownStepKeepsTheGroundAndMakesRoomBelow)
{
    engine::Terrain* terrain = makeTerrain("T", 5, 0.0f);
    // The height range S = 100 and the step d = 10 give the expected samples: 1 becomes (100 + 10)
    // / 110 = 1, 0.5 becomes (50 + 10) / 110, and 0 becomes 10 / 110. A full-height sample
    // therefore stays at 1 and nothing leaves the range 0 to 1.
    terrain->terrainData->setSize(Vector3(50.0f, 100.0f, 50.0f));
    Grid2<float> h(5, 5, 0.0f);
    h.at(0, 0) = 1.0f;
    h.at(1, 1) = 0.5f;
    terrain->terrainData->setHeights(0, 0, h);
    terrain->transform().setPosition(Vector3(0.0f, 5.0f, 0.0f));
    terrain->gameObject().addComponent<TerrainTools>()->AllocDownStep10Units();
    const Grid2<float> after = terrain->terrainData->getHeights(0, 0, 5, 5);
    EXPECT_FLOAT_EQ(after.at(0, 0), 1.0f);
    EXPECT_NEAR(after.at(2, 2), 10.0f / 110.0f, 1e-6f); // 0.0909
    EXPECT_NEAR(after.at(1, 1), 60.0f / 110.0f, 1e-6f);
    // The object moves down by the step itself, 5 - 10 = -5, and keeps its x and z.
    EXPECT_EQ(terrain->transform().position(), Vector3(0.0f, -5.0f, 0.0f));
    EXPECT_EQ(terrain->terrainData->size().y, 100.0f);
}

TEST_F(TerrainToolsTest, ExtendDoublesTheMapsAndCopiesToTheCornerOrTheCentre)
{
    engine::Terrain* terrain = makeTerrain("T", 129, -1.0f);
    terrain->terrainData->setSize(Vector3(400.0f, 50.0f, 200.0f));
    // The heights are copied out before the command, because it replaces the map they are compared
    // with.
    const Grid2<float> before = terrain->terrainData->getHeights(0, 0, 129, 129);
    terrain->gameObject().addComponent<TerrainTools>()->Extend2X_Centered();
    const engine::TerrainData& data = *terrain->terrainData;
    // This one is an assertion because the code below reads a 257 by 257 block, which makes sense
    // only if the resolution really doubled: 2 * 128 + 1 = 257.
    ASSERT_EQ(data.heightmapResolution(), 257);
    EXPECT_EQ(data.alphamapResolution(), 32);
    const Grid2<float> after = data.getHeights(0, 0, 257, 257);
    // The centred offset is 257 / 2 - 129 / 2 = 128 - 64 = 64 in integer halves, so source indices
    // 0 to 128 land on 64 to 192. The pair (5, 7) is uneven on purpose of the check: swapped rows
    // and columns would give another ramp value.
    EXPECT_EQ(after.at(64, 64), before.at(0, 0));
    EXPECT_EQ(after.at(192, 192), before.at(128, 128));
    EXPECT_EQ(after.at(64 + 5, 64 + 7), before.at(5, 7));
    // Index 10 lies before the offset of 64, in the new rim that no source sample reaches.
    EXPECT_EQ(after.at(10, 10), 0.0f);
    // The expected shift is a quarter of the size set above on each ground axis, 400 / 4 = 100 and
    // 200 / 4 = 50. The unequal sides tell x and z apart.
    EXPECT_EQ(terrain->transform().position(), Vector3(-100.0f, 0.0f, -50.0f));

    engine::Terrain* corner = makeTerrain("C", 9, -1.0f);
    const Grid2<float> small = corner->terrainData->getHeights(0, 0, 9, 9);
    corner->gameObject().addComponent<TerrainTools>()->Extend2X();
    const Grid2<float> grown = corner->terrainData->getHeights(0, 0, 17, 17);
    // A corner copy keeps indices as they are, so row 8, the last of the small map, is still row 8
    // of the 17 by 17 map. Everything past index 8 is new ground at 0, and the object does not
    // move.
    EXPECT_EQ(grown.at(8, 3), small.at(8, 3));
    EXPECT_EQ(grown.at(16, 16), 0.0f);
    EXPECT_EQ(corner->transform().position(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(TerrainToolsTest, CopiesKeepToATargetSmallerThanAsked)
{
    // The engine clamps the doubled resolution at its limit: only samples that land inside count.
    Grid2<float> source(6, 6, 1.0f);
    Grid2<float> target(4, 4, 0.0f);
    // Source rows and columns 4 and 5 have no place in a side of 4 and are dropped; the other 16
    // samples fill the target completely.
    TerrainTools::copyInto(source, target, false);
    EXPECT_EQ(target.values, std::vector<float>(16, 1.0f));
    Grid2<float> centred(4, 4, 0.0f);
    source.at(1, 1) = 7.0f; // lands at 4 / 2 + 1 - 3 = 0
    // The offset is 4 / 2 - 6 / 2 = -1, so source index 0 would land at -1 and index 5 at 4. Both
    // fall outside, and a copy without bounds checks on both ends would write past the grid.
    TerrainTools::copyInto(source, centred, true);
    EXPECT_EQ(centred.at(0, 0), 7.0f);
    engine::SplatGrid weights(6, 6, 2);
    weights.at(5, 5, 1) = 0.5f;
    // The target has one weight layer more than the source, so the copy must also cope with
    // differing layer counts.
    engine::SplatGrid smaller(5, 5, 3);
    TerrainTools::copyInto(weights, smaller, true); // 5 / 2 + 5 - 3 = 4
    EXPECT_EQ(smaller.at(4, 4, 1), 0.5f);
}

TEST_F(TerrainToolsTest, ClearGrassAndTextureScaleReachEveryChildTerrain)
{
    GameObject* parent = GameObject::create("Parent");
    engine::Terrain* a = makeTerrain("A", 5, 0.0f, &parent->transform());
    engine::Terrain* b = makeTerrain("B", 5, 0.0f, &parent->transform());
    for (engine::Terrain* t : {a, b}) {
        // The detail resolution and two prototypes come first, so that an 8 by 8 grid written to
        // layer index 1 matches the data it goes into.
        t->terrainData->setDetailResolution(8, 8);
        t->terrainData->setDetailPrototypes({engine::DetailPrototype{}, engine::DetailPrototype{}});
        t->terrainData->setDetailLayer(0, 0, 1, Grid2<int>(8, 8, 3));
        engine::TerrainLayer layer;
        layer.tileSize = engine::Vector2(15.0f, 10.0f);
        t->terrainData->setTerrainLayers({layer});
    }
    // The parent has no terrain of its own. The commands must find both terrains through its
    // children.
    auto* tools = parent->addComponent<TerrainTools>();
    tools->ClearGrass();
    tools->ScaleTerrainTextures05X();
    for (engine::Terrain* t : {a, b}) {
        EXPECT_EQ(t->terrainData->getDetailLayer(0, 0, 8, 8, 1).values, std::vector<int>(64, 0));
        // Both tile sides are halved, 15 to 7.5 and 10 to 5; starting from unequal sides shows
        // that each is scaled from its own value.
        EXPECT_EQ(t->terrainData->terrainLayers()[0].tileSize, engine::Vector2(7.5f, 5.0f));
    }
}

TEST_F(TerrainToolsTest, StitcherLinksTilesAndTakesOverTheRightAndBottomEdges)
{
    GameObject* parent = GameObject::create("Tiles");
    parent->setActive(false); // wakes once its tiles stand, as a loaded scene does
    const auto tile = [&](int x, int z, float fill) {
        engine::Terrain* t = makeTerrain("T", 5, fill, &parent->transform());
        auto* cell = t->gameObject().addComponent<TerrainGridCell>();
        cell->x = x;
        cell->z = z;
        // The cell's fields are filled while the parent is still inactive, so they are complete
        // when the stitcher reads them on waking.
        cell->childTerrain = t;
        return cell;
    };
    TerrainGridCell* left = tile(0, 0, 0.2f);
    TerrainGridCell* right = tile(1, 0, 0.7f);
    auto* stitcher = parent->addComponent<TerrainStitcher>();
    parent->setActive(true);
    // Waking alone links the neighbours, in both directions. The heights stay apart until the
    // stitch is asked for, which the check of the edge sample (2, 4) confirms.
    EXPECT_EQ(left->childTerrain->rightNeighbor(), right->childTerrain.get());
    EXPECT_EQ(right->childTerrain->leftNeighbor(), left->childTerrain.get());
    EXPECT_FLOAT_EQ(left->childTerrain->terrainData->getHeights(0, 0, 5, 5).at(2, 4), 0.2f); // linked, not copied

    stitcher->StichAllTerrainDatas_Simple();
    // Two tiles give four entries: two gathered on waking and the same two again by this call.
    // Code that walks cells must therefore accept duplicates, as the findCell checks below do.
    EXPECT_EQ(stitcher->cells.size(), 4u); // appended again, not replaced
    const Grid2<float> l = left->childTerrain->terrainData->getHeights(0, 0, 5, 5);
    const Grid2<float> r = right->childTerrain->terrainData->getHeights(0, 0, 5, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(l.at(i, 4), r.at(i, 0)); // the +x edge of (0, 0) meets (1, 0)
        EXPECT_FLOAT_EQ(r.at(i, 4), 0.7f);       // (1, 0) has no right neighbour
        EXPECT_FLOAT_EQ(r.at(0, i), 0.7f);       // no bottom neighbours: the -z edges stay
    }
    // The loop stops before column 4, because the corner sample (0, 4) also belongs to the right
    // edge, which was just taken over from the neighbour.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(l.at(0, i), 0.2f);
    }
    EXPECT_EQ(stitcher->findCell(1, 0), right);
    EXPECT_EQ(stitcher->findCell(2, 0), nullptr);
    // No expectation follows: the step passes if the call returns normally with a null first
    // argument.
    stitcher->UpdateNeightbours(nullptr, true);
}

TEST_F(TerrainToolsTest, PixelErrorAndBaseMapDistanceOfEveryTerrain)
{
    engine::LogCapture log;
    engine::Terrain* a = makeTerrain("A", 5, 0.0f);
    engine::Terrain* b = makeTerrain("B", 5, 0.0f);
    // The order matters: the set fixes 4 whatever the terrain held, and the add then gives 4 + 1.5
    // = 5.5. These values are exact in binary, so plain equality is enough.
    TerrainStitcher::setAllTerrainsPixelError(4.0f);
    TerrainStitcher::addAllTerrainsPixelError(1.5f);
    TerrainStitcher::setAllTerrainsBaseMapDist(300.0f);
    for (engine::Terrain* t : {a, b}) {
        EXPECT_EQ(t->heightmapPixelError, 5.5f);
        EXPECT_EQ(t->basemapDistance, 300.0f);
    }
    EXPECT_TRUE(log.contains("Now pixel error for terrain A is 5.5"));
}

TEST_F(TerrainToolsTest, ApplyTextureChangesTerrainsWithEnoughLayers)
{
    GameObject* parent = GameObject::create("Parent");
    engine::Terrain* four = makeTerrain("Four", 5, 0.0f, &parent->transform());
    engine::Terrain* two = makeTerrain("Two", 5, 0.0f, &parent->transform());
    // Index 3 needs at least four layers. The terrain with two is skipped without an error, which
    // is why the result text counts one change.
    four->terrainData->setTerrainLayers(std::vector<engine::TerrainLayer>(4));
    two->terrainData->setTerrainLayers(std::vector<engine::TerrainLayer>(2));
    auto* setter = parent->addComponent<TerrainTool_ChildrenSplatTextureSetter>();
    setter->splatIndex = 3;
    setter->tex = std::make_shared<engine::Texture2D>(2, 2);
    setter->applyTexture();
    EXPECT_EQ(setter->resultText, "Changed 1 textures.");
    EXPECT_EQ(four->terrainData->terrainLayers()[3].diffuseTexture, setter->tex);

    engine::LogCapture log;
    setter->splatIndex = -1;
    // The text still holds the message of the first run. Clearing it shows that the negative index
    // is refused before a new result is written.
    setter->resultText.clear();
    setter->applyTexture();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "negative"));
    EXPECT_EQ(setter->resultText, "");
}

TEST_F(TerrainToolsTest, ParticleStreamCyclesThroughItsPool)
{
    GameObject* streamObject = GameObject::create("Stream");
    // The stream stays asleep until its child effect exists. The test never assigns
    // particlePrefab, so on waking the stream has to pick up the child by itself.
    streamObject->setActive(false);
    GameObject* effect = GameObject::create("Spark", &streamObject->transform());
    effect->addComponent<engine::ParticleSystem>();
    auto* stream = streamObject->addComponent<ParticleStream>();
    streamObject->setActive(true);
    EXPECT_EQ(stream->particlePrefab, effect);
    for (const auto& p : stream->particlePool) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->isPlaying());
    }
    // The index advances before it is used and wraps after 4, so a pool of five starts at slot 1
    // and reaches slot 0 on the fifth call. The sixth call takes slot 1 again while it is already
    // playing, and moves it to the new position.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int i = 0; i < 6; ++i) {
        const Vector3 at(static_cast<float>(i), 0.0f, 0.0f);
        stream->StreamParticleAt(at, engine::Quaternion::identity());
        EXPECT_EQ(stream->lastUsedPooledParticle, expected[i]);
        const auto& used = stream->particlePool[static_cast<std::size_t>(expected[i])];
        EXPECT_TRUE(used->isPlaying());
        EXPECT_EQ(used->transform().position(), at);
    }
}

TEST_F(TerrainToolsTest, WavingAnimationDriftsTheWaveVector)
{
    GameObject* object = GameObject::create("Grass");
    auto* renderer = object->addComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    // The wave vector is set before the script is added, so the script starts from known values: x
    // can be seen to rise from 1 and y to fall from 1, with w = 2 scaling the drift.
    material->setVector(WavingAnimationScript::WAVE_PROPERTY, engine::Vector4(1.0f, 1.0f, 0.0f, 2.0f));
    renderer->setSharedMaterial(material);
    object->addComponent<WavingAnimationScript>();
    for (int i = 0; i < 20; ++i) {
        Engine::step(0.1f);
    }
    // The vector is read through the renderer's material() and not through the shared material set
    // above, because that is where the change is expected to appear.
    const engine::Vector4 wave = renderer->material()->getVector(WavingAnimationScript::WAVE_PROPERTY);
    EXPECT_GT(wave.x, 1.0f);
    EXPECT_LT(wave.y, 1.0f);
    // Upper bound of the drift over 20 frames of 0.1 s with w = 2: 20 * 2 * 0.1 * 0.1 = 0.4, plus
    // a little room for float rounding.
    EXPECT_LE(wave.x - 1.0f, 20 * 2.0f * 0.1f * 0.1f + 1e-5f);
    EXPECT_EQ(wave.w, 2.0f);
}

} // namespace
