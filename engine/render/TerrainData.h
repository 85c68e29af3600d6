// Terrain data: a square heightmap of normalised samples, splat weights, detail densities and trees.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
class GameObject;

/// A rows × columns block of values, row-major; row runs along z, column along x (world axes).
template <typename T>
struct Grid2 {
    int rows = 0;
    int columns = 0;
    std::vector<T> values;

    Grid2() = default;
    Grid2(int rowCount, int columnCount, T fill = T{})
        : rows(rowCount), columns(columnCount),
          values(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount), fill)
    {}
    T& at(int row, int column) { return values[static_cast<std::size_t>(row) * columns + column]; }
    const T& at(int row, int column) const { return values[static_cast<std::size_t>(row) * columns + column]; }
};

/// A rows × columns × layers block of splat weights; one weight per layer at each texel.
struct SplatGrid {
    int rows = 0;
    int columns = 0;
    int layers = 0;
    std::vector<float> values;

    SplatGrid() = default;
    SplatGrid(int rowCount, int columnCount, int layerCount)
        : rows(rowCount), columns(columnCount), layers(layerCount),
          values(static_cast<std::size_t>(rowCount) * columnCount * layerCount, 0.0f)
    {}
    float& at(int row, int column, int layer)
    {
        return values[(static_cast<std::size_t>(row) * columns + column) * layers + layer];
    }
    float at(int row, int column, int layer) const
    {
        return values[(static_cast<std::size_t>(row) * columns + column) * layers + layer];
    }
};

/// One ground texture of the splat map.
struct TerrainLayer {
    std::string name;
    std::shared_ptr<Texture2D> diffuseTexture;
    Vector2 tileSize{15.0f, 15.0f};
};

/// One kind of detail (grass billboard or detail mesh).
struct DetailPrototype {
    std::shared_ptr<Texture2D> prototypeTexture;
    GameObject* prototype = nullptr; ///< [opt] a detail mesh template; not owned
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    bool bBillboard = true;
};

/// A painted tree: position normalised to the terrain (0..1 on each axis).
struct TreeInstance {
    Vector3 position{0.0f, 0.0f, 0.0f};
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f; ///< [Units: radians] about y
    int prototypeIndex = 0;
};

struct TreePrototype {
    GameObject* prefab = nullptr; ///< not owned
};

/// Heights are normalised samples 0..1; world height = terrain y + sample × size.y.
/// Block accessors take a base (x = column, y = row) and a block size; any part outside the map is
/// refused with one error line and an empty result.
class TerrainData {
public:
    static constexpr int MIN_HEIGHTMAP_RESOLUTION = 2;
    static constexpr int MAX_HEIGHTMAP_RESOLUTION = 4097;
    static constexpr int MAX_ALPHAMAP_RESOLUTION = 4096;
    static constexpr int MAX_DETAIL_RESOLUTION = 4048;
    static constexpr int MAX_LAYERS = 32;

    TerrainData();

    std::string name;

    // --- heights --------------------------------------------------------------------------------
    int heightmapResolution() const { return heightResolution; }
    /// Resizes the heightmap (all samples 0). A heightmap has 2^n + 1 samples per side, so tiles
    /// split evenly and share their edges: the resolution taken is the one of that form nearest to
    /// the request (128 gives 129, 258 gives 257), within MIN..MAX_HEIGHTMAP_RESOLUTION.
    void setHeightmapResolution(int resolution);
    int heightmapWidth() const { return heightResolution; }
    int heightmapHeight() const { return heightResolution; }
    /// World extent: x width, y height range, z length. [Units: m] [Limit: each > 0]
    const Vector3& size() const { return terrainSize; }
    void setSize(const Vector3& value);
    /// Local box: from (0, 0, 0) to size.
    Bounds bounds() const;

    /// Sample at (x, z) in metres above the terrain's y; 0 outside the map.
    float getHeight(int x, int z) const;
    /// Normalised samples of a block. [Limit: inside the map]
    Grid2<float> getHeights(int xBase, int yBase, int width, int height) const;
    /// Writes `heights` with its first sample at (xBase, yBase); values are clamped to 0..1.
    bool setHeights(int xBase, int yBase, const Grid2<float>& heights);
    /// Bilinear height at normalised (x, z), clamped to 0..1. [Units: m above the terrain's y]
    float getInterpolatedHeight(float x, float z) const;
    /// Unit surface normal at normalised (x, z), from the slopes of the interpolated height.
    Vector3 getInterpolatedNormal(float x, float z) const;
    /// Angle between the surface normal and up at normalised (x, z). [Units: degrees, 0..90]
    float getSteepness(float x, float z) const;

    /// Every normalised sample, row-major by z (heights[z × resolution + x]): the layout a
    /// heightfield collider takes as it is.
    const std::vector<float>& heightSamples() const { return heights.values; }
    /// Grows by one with every change of the heights or their resolution, so a collider can poll.
    std::uint64_t heightsVersion() const { return heightVersion; }

    // --- splat map ------------------------------------------------------------------------------
    int alphamapResolution() const { return alphaResolution; }
    int alphamapWidth() const { return alphaResolution; }
    int alphamapHeight() const { return alphaResolution; }
    /// Resizes the splat map; layer 0 gets weight 1 everywhere. [Limit: 1..MAX_ALPHAMAP_RESOLUTION]
    void setAlphamapResolution(int resolution);
    int alphamapLayers() const { return static_cast<int>(layers.size()); }
    const std::vector<TerrainLayer>& terrainLayers() const { return layers; }
    /// Sets the layers; the weights are kept per texel for layers that remain, new layers start at 0
    /// (layer 0 at 1 when there were none). [Limit: at most MAX_LAYERS]
    void setTerrainLayers(std::vector<TerrainLayer> value);
    SplatGrid getAlphamaps(int x, int y, int width, int height) const;
    /// `map.layers` must equal alphamapLayers().
    bool setAlphamaps(int x, int y, const SplatGrid& map);

    // --- details --------------------------------------------------------------------------------
    int detailResolution() const { return detailRes; }
    int detailResolutionPerPatch() const { return detailPerPatch; }
    int detailWidth() const { return detailRes; }
    int detailHeight() const { return detailRes; }
    /// Resizes every detail layer (densities 0). [Limit: 0..MAX_DETAIL_RESOLUTION; perPatch >= 1]
    void setDetailResolution(int resolution, int resolutionPerPatch);
    const std::vector<DetailPrototype>& detailPrototypes() const { return details; }
    /// One density layer per prototype; an empty list removes every detail layer.
    void setDetailPrototypes(std::vector<DetailPrototype> value);
    Grid2<int> getDetailLayer(int xBase, int yBase, int width, int height, int layer) const;
    bool setDetailLayer(int xBase, int yBase, int layer, const Grid2<int>& densities);

    // --- trees ----------------------------------------------------------------------------------
    std::vector<TreeInstance> treeInstances;
    std::vector<TreePrototype> treePrototypes;

private:
    bool blockInside(int x, int y, int width, int height, int limit, const char* caller) const;
    float sampleClamped(int x, int z) const;

    int heightResolution = 33;
    Vector3 terrainSize{1000.0f, 600.0f, 1000.0f};
    Grid2<float> heights;
    std::uint64_t heightVersion = 0;
    int alphaResolution = 16;
    std::vector<TerrainLayer> layers;
    SplatGrid alphas;
    int detailRes = 0;
    int detailPerPatch = 8;
    std::vector<DetailPrototype> details;
    std::vector<Grid2<int>> detailLayers;
};

} // namespace engine
