/*
 * Passes queries and global settings to the world held by PhysicsSystem and turns its answers into
 * collider-based results. Each query packs its layer mask and trigger choice into a filter. Single
 * hits then go through fill, list results are converted from a vector of world hits, and the span
 * forms let the world offer hits to a sink that writes straight into the caller's buffer.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/HitSink.h"
#include "engine/physics/PhysicsSystem.h"

#include <cmath>

namespace engine {
namespace {

QueryFilter filterFor(int layerMask, QueryTriggerInteraction triggers)
{
    QueryFilter f;
    // The cast keeps the bit pattern, so a mask of -1 becomes 0xFFFFFFFF and selects all 32
    // layers.
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    f.triggers = triggers;
    return f;
}

bool fill(const std::optional<WorldHit>& found, RaycastHit& hit)
{
    // On a miss the caller's hit is left untouched, so it may still hold an earlier result; only
    // the return value tells.
    if (!found)
        return false;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.triangleIndex = found->triangleIndex;
    // The world carries the user as an untyped pointer. This cast holds only if what was
    // registered there was a Collider pointer, not the address of some other type.
    hit.collider = static_cast<Collider*>(found->user);
    return true;
}

// Gives read access only; the setters below go to PhysicsSystem for a world they can change.
const PhysicsWorld& world()
{
    return PhysicsSystem::get().world();
}

std::vector<Collider*> collidersOf(const std::vector<WorldHit>& hits)
{
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (const WorldHit& h : hits)
        out.push_back(static_cast<Collider*>(h.user));
    return out;
}

struct RaycastHitTraits {
    static RaycastHit make(const WorldHit& h)
    {
        RaycastHit hit;
        // A plain WorldHit converts to a filled optional, so this call cannot fail and its result
        // can be dropped.
        fill(h, hit);
        return hit;
    }
    // The sink compares this with the world's user pointer to keep one entry per collider, so it
    // must be the same address that fill stored.
    static const void* user(const RaycastHit& h) { return h.collider; }
    static float distance(const RaycastHit& h) { return h.distance; }
};

struct ColliderTraits {
    static Collider* make(const WorldHit& h) { return static_cast<Collider*>(h.user); }
    static const void* user(const Collider* c) { return c; }
    // Overlaps have no distance. The sink is built with bNearest false for them and then never
    // compares distances, so the constant has no effect on what is kept.
    static float distance(const Collider*) { return 0.0f; }
};

/// A span form on top of the world's sink form: rejected input writes nothing.
template <class T, class Traits, class Query>
QueryResult intoSpan(std::span<T> out, bool bNearest, Query&& query)
{
    // The sink lives only for this call and writes through the caller's span, which must stay
    // valid until the query returns.
    SpanHitSink<T, Traits> sink(out, bNearest);
    if (!query(sink))
        return {QueryStatus::InvalidInput, 0};
    return sink.finish();
}

} // namespace

Vector3 Physics::gravity()
{
    return world().gravity();
}
void Physics::setGravity(const Vector3& g)
{
    PhysicsSystem::get().world().setGravity(g);
}
bool Physics::queriesHitTriggers()
{
    return world().queriesHitTriggers;
}
void Physics::setQueriesHitTriggers(bool hit)
{
    PhysicsSystem::get().world().queriesHitTriggers = hit;
}
void Physics::ignoreLayerCollision(int a, int b, bool ignore)
{
    PhysicsSystem::get().world().layers().setIgnore(a, b, ignore);
}
bool Physics::getIgnoreLayerCollision(int a, int b)
{
    // The matrix reports false for an out-of-range layer, so such a pair counts as ignored here.
    return !world().layers().collides(a, b);
}
void Physics::syncTransforms()
{
    PhysicsSystem::get().syncTransforms();
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers)
{
    return fill(world().raycast(origin, direction, maxDistance, filterFor(layerMask, triggers)), hit);
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return world().raycast(origin, direction, maxDistance, filterFor(layerMask, triggers)).has_value();
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers)
{
    std::vector<WorldHit> found;
    world().raycastAll(origin, direction, maxDistance, filterFor(layerMask, triggers), found);
    // Sized up front so that each world hit fills the element with the same index, keeping the
    // world's order.
    std::vector<RaycastHit> out(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        fill(found[i], out[i]);
    return out;
}

QueryResult Physics::raycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // True asks for the nearest hits. With room for two and different colliders offered at 5, 3
    // and 1, the hit at 1 replaces the one at 5; the buffer ends as 1, 3 with a count of 2 and
    // BufferTooSmall.
    return intoSpan<RaycastHit, RaycastHitTraits>(hits, true, [&](HitSink& sink) {
        return world().raycastAll(origin, direction, maxDistance, filterFor(layerMask, triggers), sink);
    });
}

bool Physics::linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers)
{
    const Vector3 d = end - start;
    const float length = d.magnitude();
    // Coinciding points give no direction to cast along, so this counts as a miss and hit stays
    // unchanged.
    if (length <= 0.0f)
        return false;
    // The segment's length becomes the maximum distance: from (0,0,0) to (0,0,10) the ray is
    // limited to 10, so nothing past the end point is reported.
    return raycast(start, d, hit, length, layerMask, triggers);
}

bool Physics::linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers)
{
    RaycastHit unused;
    return linecast(start, end, unused, layerMask, triggers);
}

bool Physics::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return fill(world().sphereCast(origin, radius, direction, maxDistance, filterFor(layerMask, triggers)), hit);
}

bool Physics::boxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return fill(
        world().boxCast(center, halfExtents, direction, orientation, maxDistance, filterFor(layerMask, triggers)), hit);
}

bool Physics::capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    return fill(world().capsuleCast(point1, point2, radius, direction, maxDistance, filterFor(layerMask, triggers)),
                hit);
}

std::vector<Collider*> Physics::overlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    std::vector<WorldHit> found;
    world().overlapSphere(position, radius, filterFor(layerMask, triggers), found);
    return collidersOf(found);
}

std::vector<Collider*> Physics::overlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers)
{
    std::vector<WorldHit> found;
    world().overlapBox(center, halfExtents, orientation, filterFor(layerMask, triggers), found);
    return collidersOf(found);
}

QueryResult Physics::overlapSphere(const Vector3& position, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers)
{
    // False keeps colliders in the order found. Once the span is full, a further collider is not
    // stored and only turns the status into BufferTooSmall; an empty span therefore still reveals
    // whether anything overlaps.
    return intoSpan<Collider*, ColliderTraits>(results, false, [&](HitSink& sink) {
        return world().overlapSphere(position, radius, filterFor(layerMask, triggers), sink);
    });
}

QueryResult Physics::overlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, int layerMask, QueryTriggerInteraction triggers)
{
    // Same sink rules as the sphere form: a collider offered more than once takes one slot, and
    // the count in the result says how many leading elements were written.
    return intoSpan<Collider*, ColliderTraits>(results, false, [&](HitSink& sink) {
        return world().overlapBox(center, halfExtents, orientation, filterFor(layerMask, triggers), sink);
    });
}

bool Physics::checkSphere(const Vector3& position, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    // Only a yes or no is needed, so no hits are collected or converted.
    return world().checkSphere(position, radius, filterFor(layerMask, triggers));
}

} // namespace engine
