// A terrain collider: a height grid whose corner sits at the object's origin, spanning
// size.x by size.z, heights in [0, 1] scaled by size.y.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class TerrainCollider : public Collider {
public:
    const std::shared_ptr<const HeightfieldData>& terrainData() const { return heights; }
    void setTerrainData(std::shared_ptr<const HeightfieldData> data);
    PhysicsShape shape() const override;

private:
    std::shared_ptr<const HeightfieldData> heights;
};

} // namespace engine
