// The physics world as game code sees it: settings, the layer collision matrix, and queries.
// Queries see colliders where the last fixed step (or syncTransforms) left them, as the step
// does; a character controller syncs before it moves.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/QueryResult.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int ALL_LAYERS = -1;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    /// What "no limit" means for a query distance [Units: m].
    static constexpr float INFINITE_DISTANCE = Mathf::Infinity;

    static Vector3 gravity();
    static void setGravity(const Vector3& g); ///< default (0, -9.81, 0)
    /// Whether queries asked to UseGlobal report triggers (default true).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    /// Stops (ignore = true) or restarts collisions between two layers [Limit: 0..31], logged otherwise.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    /// Pushes moved transforms (and terrain colliders' changed heights) into the world now.
    static void syncTransforms();
    /// Gives every new primitive (Primitive::create) its matching collider: a box for the cube, a
    /// sphere, a capsule for the capsule and the cylinder, a mesh collider of the plane's and the
    /// quad's mesh. Runs by itself before main whenever physics code is linked in; a program that
    /// makes primitives before it uses any physics (so the linker may leave physics out) calls it
    /// first. Calling it again changes nothing; it replaces any other registered collider maker.
    static void installRenderHooks();

    /// The nearest hit along a ray. `direction` need not be unit length; zero is logged, no hit.
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first, each once.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = DEFAULT_RAYCAST_LAYERS,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into a caller-owned buffer, without allocating: the nearest hits.size() colliders,
    /// nearest first; status BufferTooSmall when more lie on the ray, InvalidInput (nothing
    /// written) for a zero direction or a non-finite origin.
    static QueryResult raycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                                  float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit on the segment from start to end.
    static bool linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool linecast(const Vector3& start, const Vector3& end, int layerMask = DEFAULT_RAYCAST_LAYERS,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere swept along the ray; `hit.distance` is how far its centre travelled.
    static bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = INFINITE_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// An oriented box of half extents swept along `direction`.
    static bool boxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::identity(), float maxDistance = INFINITE_DISTANCE,
                        int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A capsule between the sphere centres point1 and point2, swept along `direction`.
    static bool capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                            RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                            int layerMask = DEFAULT_RAYCAST_LAYERS,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, each once.
    static std::vector<Collider*> overlapSphere(const Vector3& position, float radius, int layerMask = ALL_LAYERS,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> overlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = ALL_LAYERS,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into a caller-owned buffer, without allocating: the first results.size() colliders
    /// found; status BufferTooSmall when more overlap, InvalidInput (nothing written) for a
    /// negative radius or a non-finite position.
    static QueryResult overlapSphere(const Vector3& position, float radius, std::span<Collider*> results,
                                     int layerMask = ALL_LAYERS,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static QueryResult overlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::identity(), int layerMask = ALL_LAYERS,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider overlaps the sphere.
    static bool checkSphere(const Vector3& position, float radius, int layerMask = DEFAULT_RAYCAST_LAYERS,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
