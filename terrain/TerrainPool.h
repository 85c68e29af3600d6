// The pool of tile terrains of the tiled terrain world: terrain objects with their data are made
// once and reused by later tiles, never destroyed while the world runs; only a regeneration
// destroys the pool, so a changed patch size or height range reaches every new terrain.
#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Terrain;
class TerrainData;
} // namespace engine

/// One pooled terrain: a scene object "TerrainData" with a terrain and a terrain collider.
class TerrainPoolObject {
public:
    engine::Ref<engine::GameObject> childTerrainObject;
    std::shared_ptr<engine::TerrainData> terrainData;
    engine::Ref<engine::Terrain> _terrain2; ///< its terrain (a leading capital after "_" is reserved in C++)
    bool isFree = true;

    /// Makes the object and its data from the world's current settings: the resolution the data
    /// takes, less one, goes back into TerrainManager::heightmapResolution. Without a world
    /// instance: logged, nothing made.
    void prepareTerrainData();
};

class TerrainPool {
public:
    static constexpr int DETAIL_RESOLUTION = 128;
    static constexpr int DETAIL_RESOLUTION_PER_PATCH = 16;
    static constexpr float PARK_HEIGHT = -10000.0f; // free terrains wait far below the world [Units: m]

    /// Every pooled terrain, in creation order. Reset with the engine.
    static inline std::vector<std::shared_ptr<TerrainPoolObject>> objs;

    /// The first free entry (the caller marks it busy), or a new one. Null (logged) when a new one
    /// cannot be made.
    static std::shared_ptr<TerrainPoolObject> AllocTerrain();
    /// Deactivates every pooled object, parks it at PARK_HEIGHT and marks it free.
    static void MarkAllPoolPatchesAsFree();
    /// Destroys every pooled object and empties the pool.
    static void RemoveAll();
};
