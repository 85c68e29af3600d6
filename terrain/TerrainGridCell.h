// One square tile of the tiled terrain world. SetupCell borrows a terrain from the pool, fills its
// heightmap from the world's height field, paints its splat map (grass, sand, ground and rock) from
// the slope, the height above the water and the world's surface field, and moves it into place.
// In the world's initial-load mode the heights and the splat map are made at once inside
// SetupCell; in streaming mode the routine "SetupCellInternal" spreads them over frames, at most
// ten heightmap rows or two splat rows per frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Terrain;
class TerrainData;
} // namespace engine

class TerrainPoolObject;

class TerrainGridCell : public engine::Component {
public:
    static constexpr int HEIGHT_ROWS_PER_FRAME = 10;  // streaming: a wait before every 10th row
    static constexpr int SPLAT_ROWS_PER_FRAME = 2;    // streaming: a wait before every even splat row
    static constexpr float ROCK_START = 0.25f;        // slope share (steepness / 90) where rock begins
    static constexpr float ROCK_FULL = 0.5f;          // and where it is complete
    static constexpr float TREE_SINK_SHARE = 0.2f;    // a tree sinks by this share of its height
    static constexpr float TREE_SINK_DEFAULT = 1.75f; // a template without renderer sinks this far [Units: m]
    static constexpr float GENTLE_SLOPE_UP = 0.9f;    // normal . up from which trees stand (about 25.8 degrees)

    int x = 0;                             ///< tile index along world x, set by the world before SetupCell
    int z = 0;                             ///< tile index along world z
    float oX = 0.0f, oY = 0.0f, oZ = 0.0f; ///< world position of the terrain's base corner [Units: m]
    bool bNeeded = false;                  ///< set by the world while the tile is in range
    engine::Ref<engine::GameObject> childTerrainObject;
    engine::Ref<engine::Terrain> childTerrain;
    std::shared_ptr<engine::TerrainData> terrainData;
    std::shared_ptr<TerrainPoolObject> tpo;                     ///< the pool entry the tile holds
    std::vector<engine::Ref<engine::GameObject>> pooledObjects; ///< trees and stones spawned on the tile

    /// Starts the routine "SetupCellInternal".
    void SetupCell();
    /// Gives back the spawned objects and the pooled terrain (it stays where it is) and stops the
    /// generation.
    void prepareToRemove();
    /// Links the terrain to the terrains of the tiles left (x - 1), top (z + 1), right (x + 1) and
    /// bottom (z - 1); nothing without a terrain.
    void UpdateNeightbours();

    /// Terrain height above the base at the nearest heightmap sample; x and z from the base corner.
    /// [Units: m]
    float getLocalHeightAt(float x, float z) const;
    float getAbsoluteHeightAt(float x, float z) const;
    engine::Vector3 getPosAt(float x, float z) const;

    /// A random tree template at the ground point, sunk a little, turned at random about y; the
    /// scale has no effect. Nothing without tree templates.
    void addRandomTreeAt(float x, float z, float scale);
    /// addRandomTreeAt only where the ground is gentle (isGentleSlope).
    void addRandomTreeAt_stepTest(float x, float z, float scale, float ms);
    /// A random stone template at the ground point, at a random rotation, scaled to size.
    void addStoneAt(float x, float z, float size);

    /// 0 when f < fs; 1 when f > fe; else (f - fs) / (fe - fs).
    static float mappedFracLinear(float f, float fs, float fe);
    /// True when the unit normal's up component is at least GENTLE_SLOPE_UP.
    static bool isGentleSlope(const engine::Vector3& normal);

    /// What one splat texel is painted from.
    struct TexelGround {
        float steepness = 0.0f;   ///< [Units: degrees]
        float worldHeight = 0.0f; ///< [Units: m]
        bool bRiver = false;
        float grassShare = 0.0f; ///< the surface field in 0..1
        float sandStart = 0.0f;  ///< world height where sand blending starts [Units: m]
        float sandEnd = 0.0f;    ///< world height below which there is only sand [Units: m]
    };
    /// The normalised weights of the layers Grass, Sand, Ground and Rock.
    static std::array<float, 4> splatWeights(const TexelGround& g);

private:
    engine::Routine SetupCellInternal();
    void detachPoolTerrain();
};
