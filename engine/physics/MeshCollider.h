// A mesh collider: triangles in local space. Concave meshes are for static and kinematic use (hits
// report their triangle); `convex` uses the hull, which a dynamic body always does.
#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const PhysicsMeshData>& mesh() const { return meshData; }
    /// [opt] Null leaves the collider without a shape (logged when it enters the world).
    /// Forgets any render mesh set before.
    void setMesh(std::shared_ptr<const PhysicsMeshData> mesh);
    /// The render mesh the triangles were taken from, or null.
    const std::shared_ptr<Mesh>& sharedMesh() const { return renderMesh; }
    /// Takes the vertices and the triangles of every submesh, in submesh order, so a hit's
    /// triangleIndex counts across the whole mesh. Copied now: later edits of the mesh need
    /// another call. [opt] Null clears the shape as setMesh(nullptr) does.
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return bConvex; }
    void setConvex(bool convex);
    PhysicsShape shape() const override;

    /// Without a mesh of its own, takes the sharedMesh of a MeshFilter on the same object.
    void Awake() override;

private:
    std::shared_ptr<const PhysicsMeshData> meshData;
    std::shared_ptr<Mesh> renderMesh;
    bool bConvex = false;
};

} // namespace engine
