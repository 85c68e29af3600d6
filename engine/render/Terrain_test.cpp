/*
 * Checks a terrain component placed in the world: heights sampled at world positions, world
 * bounds, the list of active terrains and the neighbour links. The fixture gives every terrain the
 * same ramp and resets the engine after each test, because the active list is reached through
 * static calls and is shared.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TerrainData.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TerrainTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::reset(); }

    Terrain* makeTerrain(const char* name, const Vector3& position)
    {
        GameObject* object = GameObject::create(name);
        object->transform().setPosition(position);
        auto* terrain = object->addComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>();
        terrain->terrainData->setHeightmapResolution(3);
        terrain->terrainData->setSize(Vector3(100, 10, 100));
        Grid2<float> ramp(3, 3);
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                ramp.at(row, column) = 0.5f * static_cast<float>(column); // 0, 5, 10 m along x
            }
        }
        terrain->terrainData->setHeights(0, 0, ramp);
        return terrain;
    }
};

TEST_F(TerrainTest, SampleHeightIsRelativeToTheTerrainsPlace)
{
    Terrain* terrain = makeTerrain("t", Vector3(-50, 20, 100));
    // World x = -25 is 25 m in from the terrain's edge at -50, a quarter of its width, where the
    // ramp is 2.5 m high. The query's own y plays no part, and the terrain's y of 20 is not added.
    EXPECT_NEAR(terrain->sampleHeight(Vector3(-25, 999, 150)), 2.5f, 1e-4f);
    EXPECT_NEAR(terrain->sampleHeight(Vector3(500, 0, 150)), 10.0f, 1e-4f); // beyond the edge
    const Bounds box = terrain->worldBounds();
    EXPECT_EQ(box.min(), Vector3(-50, 20, 100));
    // Position plus size: -50 + 100, 20 + 10, 100 + 100.
    EXPECT_EQ(box.max(), Vector3(50, 30, 200));
}

TEST_F(TerrainTest, ActiveTerrainsFollowEnablingAndNeighboursReadNullAfterDestroy)
{
    Terrain* a = makeTerrain("a", Vector3::zero());
    Terrain* b = makeTerrain("b", Vector3(100, 0, 0));
    EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{a, b}));
    a->setNeighbors(nullptr, nullptr, b, nullptr);
    EXPECT_EQ(a->rightNeighbor(), b);

    a->gameObject().setActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), b);
    a->gameObject().setActive(true);
    // Enabling again puts a terrain at the end of the list, not back in its former place.
    EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{b, a}));

    Object::destroyImmediate(&b->gameObject());
    EXPECT_EQ(Terrain::activeTerrains(), (std::vector<Terrain*>{a}));
    // The link must read as null, not as a pointer to the destroyed terrain.
    EXPECT_EQ(a->rightNeighbor(), nullptr);
}

} // namespace
} // namespace engine
