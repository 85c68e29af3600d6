// Run-time queries over the heightmap terrains of the loaded scenes: the splat layer under a point,
// the box of all terrains, a random ground point, and the removal of the terrains' detail grass; and
// a few editor painters of splat maps and detail layers.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <span>
#include <vector>

namespace engine {
class Terrain;
struct SplatGrid;
} // namespace engine

class TerrainHelpers {
public:
    static constexpr int RANDOM_POS_TRIES = 100;         // rays of GetRandomPosOnTerrain
    static constexpr float RANDOM_RAY_LENGTH = 10000.0f; // [Units: m]
    static constexpr int RANDOM_RAY_LAYERS = 1;          // the default layer only
    static constexpr int SUM_LAYERS = 4;                 // layers findBestTexture compares
    static constexpr int RANDOM_DETAIL_DENSITIES = 10;   // addTotallyRandomTestGrass draws 0..9
    static constexpr float GRASS_DETAIL_WEIGHT = 0.99f;  // layer-0 weight above which details grow
    static constexpr int GRASS_DETAIL_PER_PATCH = 16;
    static constexpr float DEBUG_LINE_SECONDS = 100.0f; // [Units: s]
    static constexpr float WATER_LINE_HEIGHT = 5.0f;    // [Units: m]
    static constexpr float SLOPE_LINE_HEIGHT = 10.0f;   // [Units: m]

    /// Scratch of findBestTexture; not safe for concurrent callers.
    static inline std::array<float, SUM_LAYERS> sums{};

    /// The weight of each splat layer at the texel under p (one entry per layer). Texel indices
    /// are clamped into the map at both ends, so a point off the terrain reads its nearest edge.
    static std::vector<float> GetTextureMix(const engine::Vector3& p, const engine::Terrain& t);
    /// Index of the heaviest layer under p; the first of equal maxima; 0 when all are 0.
    static int GetMainTexture(const engine::Vector3& p, const engine::Terrain& t);
    /// The first strictly heaviest weight's index, 0 for none or all zero.
    static int mainLayerOf(std::span<const float> weights);
    /// t's data box moved by its world position.
    static engine::Bounds getTerrainAbsBounds(const engine::Terrain& t);
    /// The box of all active terrains; the all-zero box without any.
    static engine::Bounds GetWholeTerrainBounds();
    /// Up to RANDOM_POS_TRIES random downward rays over the terrains on the default layer. With
    /// bMustBeAboveWater a hit below the water level is refused (one at the level is kept).
    /// Returns false with v = (0, 0, 0) when nothing was found.
    static bool GetRandomPosOnTerrain(engine::Vector3& v, bool bMustBeAboveWater);
    /// Drops t's detail prototypes (its own detail grass); generated grass is untouched.
    static void removeAllGrass(engine::Terrain& t);
    static void removeAllGrass();

    // --- editor painters ---------------------------------------------------------------------------
    /// Splat layers grass, sand, grass, rock from the scene's EditorTerrainTextures.
    static void setupSplatTexturesFromEditorTerrainTextures(engine::Terrain& t);
    static void setupSplatTexturesFromEditorTerrainTextures();
    /// Adds the layer's weight at (x, y) to sum and 1 to count when (x, y) lies inside the map.
    static void tryGetValue(const engine::SplatGrid& map, int x, int y, int layer, float& sum, int& count);
    /// Each weight of the first 4 layers becomes the mean of itself and its edge neighbours, in place.
    static void testTerrainTexturesBlur(engine::Terrain& t);
    /// 1 above end, 0 below start, linear between.
    static float myGetFrac(float val, float start, float end);
    /// The least interpolated height at normalised (fj, fi) and at the four points margin away.
    static float sampleMinHeight(const engine::Terrain& t, float fj, float fi, float margin);
    /// Layer 0 above the water, layer 1 below it, layers 2 and 3 cleared.
    static void testWaterEdgesPainting(engine::Terrain& t, float margin);
    /// Logs the heightmap and splat sizes of every active terrain.
    static void printTerrainStatss();
    /// One billboard detail prototype (detail_defaultGrass) and a random density 0..9 in every cell
    /// of detail layer 0.
    static void addTotallyRandomTestGrass(engine::Terrain& t);
    static void addTotallyRandomTestGrass();
    /// Per heightmap sample (first index x): whether its world height is below 0; draws a 5 m
    /// debug line at each sample for 100 s, blue below 0, green otherwise.
    static std::vector<std::vector<bool>> getIsUnderWaterMatrix(const engine::Terrain& t);
    static void testWaterEdgeDetection(const engine::Terrain& t) { (void)getIsUnderWaterMatrix(t); }
    /// As testTerrainTexturesBlur over the disc of radius texels (the texel itself counted twice).
    static void testTerrainTexturesBlurRadius(engine::Terrain& t, float radius);
    /// Layers 0 and 3 shared out by slope between startDeg and endDeg, layer 1 kept; needs 4 layers.
    static void testRocksAndGrassPainting(engine::Terrain& t, float startDeg, float endDeg);
    /// One detail prototype grown where layer 0 weighs above 0.99, at the splat map's resolution.
    static void addGrassDetailsOnGrassSurface(engine::Terrain& t);
    /// The layer with the largest weight summed over the four texels around normalised (fx, fy),
    /// among the first 4 layers that exist; first maximum wins, 0 when all are 0.
    static int findBestTexture(const engine::Terrain& t, float fx, float fy);
};
