// A terrain collider: a height grid whose corner sits at the object's origin, spanning
// size.x by size.z, heights in [0, 1] scaled by size.y. Fed either with plain HeightfieldData or
// with a TerrainData it follows: height and size changes of that data reach the world at the next
// sync (before each fixed step, or Physics::syncTransforms).
#pragma once

#include "engine/physics/Collider.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class TerrainData;

class TerrainCollider : public Collider {
public:
    /// The grid in use: the one set, or the one last taken from the terrain data.
    const std::shared_ptr<const HeightfieldData>& terrainData() const { return heights; }
    /// Takes a fixed grid; forgets any terrain data followed before. [opt] null: no shape.
    void setTerrainData(std::shared_ptr<const HeightfieldData> data);
    /// Follows `data`: its heights now, and their later changes. [opt] null: no shape.
    void setTerrainData(std::shared_ptr<TerrainData> data);
    /// Clears the shape (either kind of data).
    void setTerrainData(std::nullptr_t);
    /// The terrain data followed, or null.
    const std::shared_ptr<TerrainData>& terrainSource() const { return source; }
    PhysicsShape shape() const override;

    /// Without data of its own, takes the terrainData of a Terrain on the same object.
    void Awake() override;
    void OnEnable() override;

private:
    friend class PhysicsSystem;

    /// Rebuilds the grid when the followed data changed since it was taken; true when it did.
    bool updateFromSource();

    std::shared_ptr<const HeightfieldData> heights;
    std::shared_ptr<TerrainData> source;
    std::uint64_t takenVersion = 0;
    Vector3 takenSize;
};

} // namespace engine
