/*
 * Stores and edits three square maps of a terrain, each with its own resolution: heights, splat
 * weights and detail densities. Block reads and writes share one pattern: check the block with
 * blockInside, then copy element by element, so a refused write changes nothing. Height queries
 * build on each other: steepness on the normal, the normal on interpolated heights, and those on
 * clamped samples. Changing a resolution resets its map, while changing layers or prototypes keeps
 * what carries over by index. Height edits also advance a version counter that observers can
 * compare.
 */
#include "engine/render/TerrainData.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979323846f;

// Non-finite input becomes 0, infinity included. std::clamp alone would let NaN through, and
// getInterpolatedHeight converts its scaled result to int, which is undefined for NaN.
float clamp01(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

std::string blockText(int x, int y, int width, int height)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") size " + std::to_string(width) + " x " +
           std::to_string(height);
}

} // namespace

// The initialisers read heightResolution and alphaResolution, so those fields must stay declared
// ahead of heights and alphas in the class. No layers exist yet, so alphas starts without any
// weights.
TerrainData::TerrainData()
    : heights(heightResolution, heightResolution, 0.0f), alphas(alphaResolution, alphaResolution, 0)
{}

void TerrainData::setHeightmapResolution(int resolution)
{
    // The power of two nearest to resolution - 1 (the upper one on a tie), plus one.
    const int cells = std::clamp(resolution, MIN_HEIGHTMAP_RESOLUTION, MAX_HEIGHTMAP_RESOLUTION) - 1;
    // Ends with lower as the largest power of two not above cells. A request of 200 gives 199
    // cells, lower 128 and upper 256; 199 is 71 from lower and 57 from upper, so the resolution
    // becomes 257.
    int lower = 1;
    while (lower * 2 <= cells) {
        lower *= 2;
    }
    const int upper = lower * 2;
    heightResolution = (cells - lower < upper - cells ? lower : upper) + 1;
    heightResolution = std::min(heightResolution, MAX_HEIGHTMAP_RESOLUTION);
    // Replaces the samples even when the resolution comes out unchanged, so heights have to be
    // written after this call, not before.
    heights = Grid2<float>(heightResolution, heightResolution, 0.0f);
    ++heightVersion;
}

void TerrainData::setSize(const Vector3& value)
{
    // Positive sides keep the divisions by size in getInterpolatedNormal and Terrain::toNormalized
    // defined. A refused value leaves the old size in place.
    const bool valid = value.x > 0.0f && value.y > 0.0f && value.z > 0.0f && std::isfinite(value.x) &&
                       std::isfinite(value.y) && std::isfinite(value.z);
    if (!valid) {
        Log::error("TerrainData::setSize: every side must be positive and finite");
        return;
    }
    terrainSize = value;
}

Bounds TerrainData::bounds() const
{
    const Vector3 center{terrainSize.x * 0.5f, terrainSize.y * 0.5f, terrainSize.z * 0.5f};
    return Bounds(center, terrainSize);
}

bool TerrainData::blockInside(int x, int y, int width, int height, int limit, const char* caller) const
{
    // Comparing x with limit - width avoids the overflow that x + width could cause; width is
    // known to be non-negative by then. With limit 33, x 30 takes width 3 but not 4. An empty
    // block at x = limit passes.
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x <= limit - width && y <= limit - height;
    if (!inside) {
        Log::error(std::string("TerrainData::") + caller + ": block " + blockText(x, y, width, height) +
                   " is outside the " + std::to_string(limit) + " x " + std::to_string(limit) + " map");
    }
    return inside;
}

float TerrainData::getHeight(int x, int z) const
{
    if (x < 0 || z < 0 || x >= heightResolution || z >= heightResolution) {
        return 0.0f;
    }
    return heights.at(z, x) * terrainSize.y;
}

Grid2<float> TerrainData::getHeights(int xBase, int yBase, int width, int height) const
{
    if (!blockInside(xBase, yBase, width, height, heightResolution, "getHeights")) {
        return {};
    }
    Grid2<float> block(height, width);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            block.at(row, column) = heights.at(yBase + row, xBase + column);
        }
    }
    return block;
}

bool TerrainData::setHeights(int xBase, int yBase, const Grid2<float>& block)
{
    // Grid2::at does no bounds check, so values must match rows and columns before any element is
    // read.
    if (block.values.size() != static_cast<std::size_t>(block.rows) * block.columns) {
        Log::error("TerrainData::setHeights: block holds the wrong number of samples");
        return false;
    }
    if (!blockInside(xBase, yBase, block.columns, block.rows, heightResolution, "setHeights")) {
        return false;
    }
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            heights.at(yBase + row, xBase + column) = clamp01(block.at(row, column));
        }
    }
    ++heightVersion;
    return true;
}

float TerrainData::sampleClamped(int x, int z) const
{
    const int cx = std::clamp(x, 0, heightResolution - 1);
    const int cz = std::clamp(z, 0, heightResolution - 1);
    return heights.at(cz, cx);
}

// Blends along x on the two rows around the point, then along z between them. At resolution 33, x
// 0.51 gives gx 16.32: column 16, with weight 0.32 towards column 17.
float TerrainData::getInterpolatedHeight(float x, float z) const
{
    const float last = static_cast<float>(heightResolution - 1);
    const float gx = clamp01(x) * last;
    const float gz = clamp01(z) * last;
    const int x0 = static_cast<int>(std::floor(gx));
    const int z0 = static_cast<int>(std::floor(gz));
    const float tx = gx - static_cast<float>(x0);
    const float tz = gz - static_cast<float>(z0);
    // At x or z 1 the next sample would lie one past the end; sampleClamped repeats the last one,
    // whose weight is 0 there.
    const float near = sampleClamped(x0, z0) + (sampleClamped(x0 + 1, z0) - sampleClamped(x0, z0)) * tx;
    const float far = sampleClamped(x0, z0 + 1) + (sampleClamped(x0 + 1, z0 + 1) - sampleClamped(x0, z0 + 1)) * tx;
    return (near + (far - near) * tz) * terrainSize.y;
}

Vector3 TerrainData::getInterpolatedNormal(float x, float z) const
{
    // Central differences one sample apart, clamped at the edges so the border still has a slope.
    const float last = static_cast<float>(heightResolution - 1);
    const float step = 1.0f / last;
    // At x 0 the span shrinks from two steps to one, and the divisor below uses the actual x1 -
    // x0, so the slope stays in metres per metre. The span is never zero, because the resolution
    // is at least 2.
    const float x0 = std::max(0.0f, clamp01(x) - step);
    const float x1 = std::min(1.0f, clamp01(x) + step);
    const float z0 = std::max(0.0f, clamp01(z) - step);
    const float z1 = std::min(1.0f, clamp01(z) + step);
    const float cz = clamp01(z);
    const float cx = clamp01(x);
    const float dhdx = (getInterpolatedHeight(x1, cz) - getInterpolatedHeight(x0, cz)) / ((x1 - x0) * terrainSize.x);
    const float dhdz = (getInterpolatedHeight(cx, z1) - getInterpolatedHeight(cx, z0)) / ((z1 - z0) * terrainSize.z);
    // The normal before scaling is (-dhdx, 1, -dhdz), so it points upwards. A slope of 1 along x
    // alone gives length 1.414 and y 0.707, which getSteepness turns into 45 degrees.
    const float length = std::sqrt(dhdx * dhdx + 1.0f + dhdz * dhdz);
    return Vector3{-dhdx / length, 1.0f / length, -dhdz / length};
}

float TerrainData::getSteepness(float x, float z) const
{
    const Vector3 n = getInterpolatedNormal(x, z);
    return std::acos(std::clamp(n.y, -1.0f, 1.0f)) * RADIANS_TO_DEGREES;
}

void TerrainData::setAlphamapResolution(int resolution)
{
    alphaResolution = std::clamp(resolution, 1, MAX_ALPHAMAP_RESOLUTION);
    const int layerCount = alphamapLayers();
    alphas = SplatGrid(alphaResolution, alphaResolution, layerCount);
    // Without layers the grid holds no values, so writing layer 0 would run past its end.
    if (layerCount > 0) {
        for (int row = 0; row < alphaResolution; ++row) {
            for (int column = 0; column < alphaResolution; ++column) {
                alphas.at(row, column, 0) = 1.0f;
            }
        }
    }
}

void TerrainData::setTerrainLayers(std::vector<TerrainLayer> value)
{
    if (value.size() > static_cast<std::size_t>(MAX_LAYERS)) {
        Log::error("TerrainData::setTerrainLayers: " + std::to_string(value.size()) + " layers, at most " +
                   std::to_string(MAX_LAYERS));
        return;
    }
    // Must be read before the move below, since alphamapLayers counts layers.
    const int oldCount = alphamapLayers();
    const int newCount = static_cast<int>(value.size());
    layers = std::move(value);
    SplatGrid next(alphaResolution, alphaResolution, newCount);
    for (int row = 0; row < alphaResolution; ++row) {
        for (int column = 0; column < alphaResolution; ++column) {
            for (int layer = 0; layer < newCount; ++layer) {
                const bool fresh = oldCount == 0;
                // From 2 layers to 3, a texel keeps its first two weights and gets 0 for the
                // third; from none to 3 it gets 1, 0, 0. Dropping layers cuts the trailing weights
                // without rescaling the others.
                next.at(row, column, layer) =
                    layer < oldCount ? alphas.at(row, column, layer) : (fresh && layer == 0 ? 1.0f : 0.0f);
            }
        }
    }
    alphas = std::move(next);
}

SplatGrid TerrainData::getAlphamaps(int x, int y, int width, int height) const
{
    if (!blockInside(x, y, width, height, alphaResolution, "getAlphamaps")) {
        return {};
    }
    SplatGrid block(height, width, alphamapLayers());
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            for (int layer = 0; layer < block.layers; ++layer) {
                block.at(row, column, layer) = alphas.at(y + row, x + column, layer);
            }
        }
    }
    return block;
}

bool TerrainData::setAlphamaps(int x, int y, const SplatGrid& map)
{
    if (map.layers != alphamapLayers() ||
        map.values.size() != static_cast<std::size_t>(map.rows) * map.columns * map.layers) {
        Log::error("TerrainData::setAlphamaps: map has " + std::to_string(map.layers) + " layers, terrain has " +
                   std::to_string(alphamapLayers()));
        return false;
    }
    if (!blockInside(x, y, map.columns, map.rows, alphaResolution, "setAlphamaps")) {
        return false;
    }
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            for (int layer = 0; layer < map.layers; ++layer) {
                // Stored as given: unlike heights, weights are neither clamped nor normalised
                // here.
                alphas.at(y + row, x + column, layer) = map.at(row, column, layer);
            }
        }
    }
    return true;
}

void TerrainData::setDetailResolution(int resolution, int resolutionPerPatch)
{
    detailRes = std::clamp(resolution, 0, MAX_DETAIL_RESOLUTION);
    detailPerPatch = std::max(1, resolutionPerPatch);
    // Every layer must match detailRes, because the block checks compare against it alone.
    for (auto& layer : detailLayers) {
        layer = Grid2<int>(detailRes, detailRes, 0);
    }
}

void TerrainData::setDetailPrototypes(std::vector<DetailPrototype> value)
{
    details = std::move(value);
    // Matches layers to prototypes by index: leading ones keep their densities, added ones start
    // at 0, and surplus ones are dropped from the end.
    detailLayers.resize(details.size(), Grid2<int>(detailRes, detailRes, 0));
}

Grid2<int> TerrainData::getDetailLayer(int xBase, int yBase, int width, int height, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(detailLayers.size())) {
        Log::error("TerrainData::getDetailLayer: no detail layer " + std::to_string(layer));
        return {};
    }
    if (!blockInside(xBase, yBase, width, height, detailRes, "getDetailLayer")) {
        return {};
    }
    Grid2<int> block(height, width, 0);
    const Grid2<int>& source = detailLayers[static_cast<std::size_t>(layer)];
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            block.at(row, column) = source.at(yBase + row, xBase + column);
        }
    }
    return block;
}

bool TerrainData::setDetailLayer(int xBase, int yBase, int layer, const Grid2<int>& densities)
{
    if (layer < 0 || layer >= static_cast<int>(detailLayers.size())) {
        Log::error("TerrainData::setDetailLayer: no detail layer " + std::to_string(layer));
        return false;
    }
    if (densities.values.size() != static_cast<std::size_t>(densities.rows) * densities.columns ||
        !blockInside(xBase, yBase, densities.columns, densities.rows, detailRes, "setDetailLayer")) {
        return false;
    }
    Grid2<int>& target = detailLayers[static_cast<std::size_t>(layer)];
    for (int row = 0; row < densities.rows; ++row) {
        for (int column = 0; column < densities.columns; ++column) {
            target.at(yBase + row, xBase + column) = densities.at(row, column);
        }
    }
    return true;
}

} // namespace engine
