/*
 * Checks the terrain data container through its public calls: heights, splat weights and detail
 * densities go in as blocks and are read back, and refused blocks are looked for in the captured
 * log. One helper builds a known ramp shared by the slope and height block tests, so their
 * expected numbers follow from its size and samples. Block calls take the column before the row,
 * while the grids they carry are indexed row first.
 */
#include "engine/render/TerrainData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A 5 × 5 heightmap rising along x: samples 0, 0.125, ... 0.5; over 100 m x with a 40 m height range
// the ground climbs 20 m over 100 m.
TerrainData slopeAlongX()
{
    TerrainData data;
    data.setHeightmapResolution(5);
    data.setSize(Vector3{100.0f, 40.0f, 50.0f});
    Grid2<float> heights(5, 5);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            heights.at(row, column) = 0.125f * static_cast<float>(column);
        }
    }
    EXPECT_TRUE(data.setHeights(0, 0, heights));
    return data;
}

TEST(TerrainData, HeightmapResolutionIsAPowerOfTwoPlusOne)
{
    // A request goes to the nearest power of two plus one. 96 less one is 95, nearer 64 than 128,
    // so it gives 65; 97 less one is 96, the exact midpoint, and goes up to 129. The extremes 0
    // and 9000 end at the limits 2 and 4097.
    const int cases[][2] = {{128, 129}, {129, 129}, {258, 257}, {257, 257}, {5, 5},      {3, 3},
                            {1, 2},     {0, 2},     {97, 129},  {96, 65},   {9000, 4097}};
    for (const auto& c : cases) {
        TerrainData data;
        data.setHeightmapResolution(c[0]);
        EXPECT_EQ(data.heightmapResolution(), c[1]) << c[0];
        // The whole map must be readable at the reported size, so the stored grid has to follow
        // the number.
        EXPECT_EQ(data.getHeights(0, 0, c[1], c[1]).rows, c[1]);
    }
}

TEST(TerrainData, InterpolatedHeightAndSteepnessOnAKnownSlope)
{
    const TerrainData data = slopeAlongX();
    struct Case {
        float x, z, height;
    };
    // x and z are fractions of the terrain's size. At x = 0.1 the position is column 0.4, the
    // sample 0.05 and the height 0.05 × 40 = 2 m; x = 1.5 is held at the far edge.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 20.0f}, {0.5f, 0.3f, 10.0f}, {0.1f, 0.9f, 2.0f}, {1.5f, -1.0f, 20.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(data.getInterpolatedHeight(c.x, c.z), c.height, 1e-4f) << c.x << "," << c.z;
    }
    // A gradient of 0.2 is about 11.31 degrees.
    const float expected = std::atan(20.0f / 100.0f) * 180.0f / std::numbers::pi_v<float>;
    EXPECT_NEAR(data.getSteepness(0.5f, 0.5f), expected, 1e-3f);
    EXPECT_NEAR(data.getSteepness(0.0f, 1.0f), expected, 1e-3f); // edges still see the slope
    const Vector3 n = data.getInterpolatedNormal(0.5f, 0.5f);
    EXPECT_LT(n.x, 0.0f); // faces away from the rise
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    // Takes sample indices, not fractions, and returns metres: 0.5 × 40.
    EXPECT_NEAR(data.getHeight(4, 2), 20.0f, 1e-5f);
}

TEST(TerrainData, HeightBlocksReadBackAndRefuseOutsideTheMap)
{
    LogCapture capture;
    TerrainData data = slopeAlongX();
    Grid2<float> block(2, 3, 0.9f);
    block.at(1, 2) = 7.0f; // clamped to 1
    // Covers columns 1 to 3 of rows 2 and 3.
    ASSERT_TRUE(data.setHeights(1, 2, block));
    const Grid2<float> read = data.getHeights(1, 2, 3, 2);
    ASSERT_EQ(read.rows, 2);
    EXPECT_FLOAT_EQ(read.at(0, 0), 0.9f);
    EXPECT_FLOAT_EQ(read.at(1, 2), 1.0f);
    // Row 2, column 0 lies just left of the block and must keep its ramp value.
    EXPECT_FLOAT_EQ(data.getHeights(0, 0, 5, 5).at(2, 0), 0.0f);

    // Three columns from column 3 would reach index 5, past the last index 4. The two reads below
    // start left of the map and run past its top row; each refusal logs one error.
    EXPECT_FALSE(data.setHeights(3, 0, block));
    EXPECT_TRUE(data.getHeights(-1, 0, 2, 2).values.empty());
    EXPECT_TRUE(data.getHeights(0, 4, 1, 2).values.empty());
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

TEST(TerrainData, SplatLayersKeepWeightsAndBlocksCarryEveryLayer)
{
    TerrainData data;
    data.setAlphamapResolution(4);
    data.setTerrainLayers(std::vector<TerrainLayer>(2));
    // Before any painting the first layer holds the full weight.
    EXPECT_FLOAT_EQ(data.getAlphamaps(3, 3, 1, 1).at(0, 0, 0), 1.0f);

    SplatGrid texel(1, 1, 2);
    texel.at(0, 0, 0) = 0.25f;
    texel.at(0, 0, 1) = 0.75f;
    ASSERT_TRUE(data.setAlphamaps(2, 1, texel));
    // Growing from two layers to three must keep the painted weights and start the new layer at 0.
    data.setTerrainLayers(std::vector<TerrainLayer>(3));
    const SplatGrid read = data.getAlphamaps(2, 1, 1, 1);
    ASSERT_EQ(read.layers, 3);
    EXPECT_FLOAT_EQ(read.at(0, 0, 1), 0.75f);
    EXPECT_FLOAT_EQ(read.at(0, 0, 2), 0.0f);

    LogCapture capture;
    EXPECT_FALSE(data.setAlphamaps(0, 0, texel)); // two layers for a three-layer map
    EXPECT_TRUE(capture.contains(LogLevel::Error, "TerrainData::setAlphamaps"));
}

TEST(TerrainData, DetailLayersFollowPrototypes)
{
    TerrainData data;
    data.setDetailResolution(8, 8);
    data.setDetailPrototypes(std::vector<DetailPrototype>(1));
    Grid2<int> densities(1, 2, 5);
    // One row of two cells at (6, 7) ends exactly in the last cell, (7, 7), of the 8 × 8 map.
    ASSERT_TRUE(data.setDetailLayer(6, 7, 0, densities));
    EXPECT_EQ(data.getDetailLayer(7, 7, 1, 1, 0).at(0, 0), 5);

    LogCapture capture;
    // Without prototypes layer 0 no longer exists, so reading it is an error.
    data.setDetailPrototypes({});
    EXPECT_TRUE(data.getDetailLayer(0, 0, 1, 1, 0).values.empty());
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
}

} // namespace
} // namespace engine
