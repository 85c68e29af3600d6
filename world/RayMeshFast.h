// The surface under a hit: which material of the hit object's visible meshes lies under a ray or a
// contact, found on the CPU over the meshes' triangles, and the surface kind of a material name.
#pragma once

#include "common/PhysicsMatter.h"

#include <memory>

namespace engine {
class Material;
class MeshRenderer;
class Transform;
struct ContactPoint;
struct Ray;
struct RaycastHit;
struct Vector3;
} // namespace engine

class RayTriFast {
public:
    /// Tolerance of Intersect.
    static inline float Epsilon = 1e-6f;
    /// Tolerance of IntersectRayTriangle: parallel rays and hits nearer than this do not count.
    static constexpr float kEpsilon = 1e-6f;

    /// Distance along the ray to the triangle, either face; NaN when it misses. The direction is
    /// taken as given (distances are in its lengths).
    static float IntersectRayTriangle(const engine::Ray& ray, const engine::Vector3& v0, const engine::Vector3& v1,
                                      const engine::Vector3& v2);
    /// The same test with Epsilon as tolerance.
    static bool Intersect(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
                          const engine::Ray& ray);
};

class RayMeshFast {
public:
    /// The probe ray starts this far in front of the surface and runs back into it. [Units: m]
    static constexpr float PROBE_BACKOFF = 0.5f;
    /// Renderers are narrowed to those touching the first this much of the probe ray [Units: m]
    static constexpr float QUERY_LENGTH = 0.5f;
    /// in a box grown by this on every axis. [Units: m]
    static constexpr float QUERY_GROWTH = 0.1f;
    /// Meshes of statically combined geometry: their triangles carry no per-object material.
    static constexpr const char* COMBINED_MESH_MARK = "Combined Mesh";

    /// The material under a ray hit, on the hit collider's object; null without a collider.
    static std::shared_ptr<engine::Material> getMaterialForRaycastHit(const engine::RaycastHit& rh);
    /// The material under a contact, on the contact's other collider; null without one.
    static std::shared_ptr<engine::Material> getMaterialForContact(const engine::ContactPoint& c);
    /// The surface kind of a material by its lower-cased name; Default for null.
    static PhysicsMatter getPhysicsMatterForMaterial(const engine::Material* mat);
    static PhysicsMatter getPhysicsMatterForRaycastHit(const engine::RaycastHit& rh);
    static PhysicsMatter getPhysicsMatterForContact(const engine::ContactPoint& c);

    /// The material of the nearest triangle under `nr` among the mesh renderers of `tra` and its
    /// children; without a triangle hit, the one material every renderer shares, else null.
    static std::shared_ptr<engine::Material> getMaterialForWorldRay(const engine::Ray& nr,
                                                                    const engine::Transform& tra);
    /// Tests the triangles of one renderer's mesh against `r` (in the renderer's space, distances
    /// in lengths of r.direction); a hit nearer than `bd` updates `bd` and `best`. True when `best`
    /// is set.
    static bool collideRayMeshRenderer(const engine::Ray& r, const engine::MeshRenderer* mr, float& bd,
                                       std::shared_ptr<engine::Material>& best);
    /// True when an ancestor of `t` below `stop` is named as a lower level of detail (…LOD1-3).
    static bool belongsToNon0Lod(const engine::Transform& t, const engine::Transform* stop);
};
