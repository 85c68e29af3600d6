// A mesh collider: triangles in local space. Concave meshes are for static and kinematic use (hits
// report their triangle); `convex` uses the hull, which a dynamic body always does.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const PhysicsMeshData>& mesh() const { return meshData; }
    /// [opt] Null leaves the collider without a shape (logged when it enters the world).
    void setMesh(std::shared_ptr<const PhysicsMeshData> mesh);
    bool convex() const { return bConvex; }
    void setConvex(bool convex);
    PhysicsShape shape() const override;

private:
    std::shared_ptr<const PhysicsMeshData> meshData;
    bool bConvex = false;
};

} // namespace engine
