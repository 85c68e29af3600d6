// A terrain object: places its TerrainData in the world (data position = the object's position,
// no rotation or scale) and links to the neighbouring tiles. Enabled terrains are listed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
class TerrainData;

class Terrain : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;
    std::shared_ptr<Material> materialTemplate;
    bool drawHeightmap = true;
    bool drawTreesAndFoliage = true;
    float detailObjectDistance = 80.0f; ///< [Units: m]
    float detailObjectDensity = 1.0f;
    float treeDistance = 5000.0f;    ///< [Units: m]
    float basemapDistance = 1000.0f; ///< [Units: m]
    float heightmapPixelError = 5.0f;

    /// The data's minimum corner in the world.
    Vector3 getPosition() const;
    /// Ground height under the world point's x and z, in metres above the terrain's y; 0 without
    /// data. Points off the terrain read the nearest edge.
    float sampleHeight(const Vector3& worldPosition) const;
    /// Normalised (0..1) data coordinates of a world point's x and z, unclamped; (0, 0) without data.
    Vector2 toNormalized(const Vector3& worldPosition) const;
    /// The world box the data covers; a zero box at the position without data.
    Bounds worldBounds() const;

    /// Neighbouring tiles; null for none. Not symmetric: each tile sets its own.
    void setNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    Terrain* leftNeighbor() const { return left.get(); }
    Terrain* topNeighbor() const { return top.get(); }
    Terrain* rightNeighbor() const { return right.get(); }
    Terrain* bottomNeighbor() const { return bottom.get(); }

    /// Enabled terrains active in the hierarchy, in enabling order.
    static std::vector<Terrain*> activeTerrains();
    /// The first of activeTerrains, or null.
    static Terrain* activeTerrain();

    void OnEnable() override;
    void OnDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    Ref<Terrain> left;
    Ref<Terrain> top;
    Ref<Terrain> right;
    Ref<Terrain> bottom;
};

} // namespace engine
