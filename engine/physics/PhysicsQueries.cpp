// Ray, shape-cast and overlap queries of the physics world.
#include "engine/physics/BulletBridge.h"

#include "engine/core/Log.h"
#include "engine/physics/HitSink.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Rays and casts longer than this are cut to it, where single precision still resolves centimetres [Units: m].
constexpr float MAX_QUERY_DISTANCE = 1.0e5f;
/// Casts ignore surfaces they leave or slide along: the hit normal must oppose the motion by this much.
constexpr float MIN_APPROACH = 1e-4f;
/// Directions shorter than this are rejected.
constexpr float MIN_DIRECTION_LENGTH = 1e-8f;

// The result can be null, as for the temporary probes of the overlap queries, which carry no user
// pointer.
PhysicsObject* objectOf(const btCollisionObject* o)
{
    return static_cast<PhysicsObject*>(o->getUserPointer());
}

/// What a query lets through: the layer mask per part, triggers, the ignored object.
struct QueryGate {
    // Zero lets nothing through until gateFor fills it in.
    std::uint32_t mask = 0;
    bool triggers = true;
    const PhysicsObject* ignore = nullptr;

    // The coarse test, run before any shape is examined. It passes an object if any bit of its
    // part mask matches, so each hit must still go through part().
    bool object(const btCollisionObject* o) const
    {
        const PhysicsObject* p = objectOf(o);
        // Objects marked removed are refused even if Bullet still offers them.
        if (!p || p->removed || p == ignore)
            return false;
        if (p->isTrigger() && !triggers)
            return false;
        return (p->partMask & mask) != 0;
    }
    // The fine test for one hit: an object that passed thanks to a part on layer 3 must not report
    // a hit on its part on layer 0.
    bool part(const PhysicsObject& p, int index) const
    {
        // An object without parts is judged by its own layer.
        const int layer = p.parts().empty() ? p.layer() : p.parts()[index].layer;
        // The range check comes first because shifting by a negative or too large layer is
        // undefined.
        return LayerCollisionMatrix::validLayer(layer) && ((mask >> layer) & 1u);
    }
};

// Collide and Ignore override the world's setting; only UseGlobal reads it, at the time of the
// query.
QueryGate gateFor(const PhysicsWorld& world, const QueryFilter& f)
{
    QueryGate gate;
    gate.mask = f.layerMask;
    gate.ignore = f.ignore;
    gate.triggers = f.triggers == QueryTriggerInteraction::Collide ||
                    (f.triggers == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
    return gate;
}

// Bullet uses this one field for a compound's child index as well as for a mesh's triangle index;
// partOf and triangleOf tell the two apart.
int childOf(const btCollisionWorld::LocalShapeInfo* info)
{
    return info ? info->m_triangleIndex : -1;
}

int partOf(const PhysicsObject& p, int child)
{
    // The index names a part only when there are several; with a single part it may be a triangle
    // number instead.
    return partIndexOf(p, p.parts().size() > 1, child);
}

/// The triangle of a single concave mesh part, -1 otherwise.
int triangleOf(const PhysicsObject& p, const btCollisionWorld::LocalShapeInfo* info)
{
    if (!info || p.parts().size() != 1)
        return -1;
    const PhysicsShape& s = p.parts().front().shape;
    // The index is passed on as a triangle only for a non-convex mesh on an object that is not
    // dynamic.
    const bool concave = s.type == ShapeType::Mesh && !s.convex && p.kind() != ObjectKind::Dynamic;
    return concave ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit. Bullet shortens the ray to each one, so a later accepted hit is
// never farther, and part and triangle are overwritten along with it.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryGate gate;
    int part = 0;
    int triangle = -1;

    ClosestRay(const btVector3& from, const btVector3& to, const QueryGate& g)
        : ClosestRayResultCallback(from, to), gate(g)
    {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return gate.object(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        const PhysicsObject& p = *objectOf(r.m_collisionObject);
        const int index = partOf(p, childOf(r.m_localShapeInfo));
        // Returning the unchanged fraction drops the hit without shortening the ray, so a collider
        // behind the refused part can still be found.
        if (!gate.part(p, index))
            return m_closestHitFraction;
        part = index;
        triangle = triangleOf(p, r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

/// The list forms' sink: appended after what the list held, one per part user (for rays the
/// nearest hit of each).
class VectorSink final : public HitSink {
public:
    // Remembers where this query's entries begin, as an index because growing the vector
    // invalidates iterators.
    VectorSink(std::vector<WorldHit>& out, bool bNearest) : out(out), first(out.size()), bNearest(bNearest) {}

    void offer(const WorldHit& hit) override
    {
        // Searches only this query's entries, so hits the caller already had are neither merged
        // nor replaced.
        auto same = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                 [&](const WorldHit& h) { return h.user == hit.user; });
        if (same == out.end())
            out.push_back(hit);
        else if (bNearest && hit.distance < same->distance)
            *same = hit;
    }
    int appended() const { return static_cast<int>(out.size() - first); }

    std::vector<WorldHit>& out;
    const std::size_t first;

private:
    bool bNearest = false;
};

/// Every hit, offered to the sink.
struct AllRays : btCollisionWorld::RayResultCallback {
    QueryGate gate;
    btVector3 from;
    btVector3 to;
    float length = 0;
    HitSink& sink;

    AllRays(const btVector3& f, const btVector3& t, float len, const QueryGate& g, HitSink& s)
        : gate(g), from(f), to(t), length(len), sink(s)
    {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return gate.object(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    // Returns the fraction unchanged even for an accepted hit, so the ray keeps its full length
    // and farther colliders are still reported. Hits arrive in no promised order; sorting is left
    // to the sink or its caller.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        PhysicsObject* p = objectOf(r.m_collisionObject);
        const int index = partOf(*p, childOf(r.m_localShapeInfo));
        if (!gate.part(*p, index))
            return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        // A normal in the object's local space needs only the rotation, not the position, to
        // become a world direction.
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        WorldHit hit;
        hit.point = fromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = fromBt(normal.normalized());
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 20 m ray is 5 m.
        hit.distance = r.m_hitFraction * length;
        hit.user = p->partUser(index);
        hit.object = p;
        hit.triangleIndex = triangleOf(*p, r.m_localShapeInfo);
        sink.offer(hit);
        return m_closestHitFraction;
    }
};

// Works like ClosestRay for a moving shape, with one more test that refuses surfaces the shape is
// not moving into.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryGate gate;
    btVector3 direction;
    int part = 0;
    int triangle = -1;

    // The two ends must differ, or there is no direction to normalise; sweep() returns early for a
    // zero distance.
    ClosestSweep(const btVector3& from, const btVector3& to, const QueryGate& g)
        : ClosestConvexResultCallback(from, to), gate(g), direction((to - from).normalized())
    {}
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return gate.object(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        const PhysicsObject& p = *objectOf(r.m_hitCollisionObject);
        const int index = partOf(p, childOf(r.m_localShapeInfo));
        if (!gate.part(p, index))
            return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Head-on contact gives -1 and sliding along a surface gives 0. Without this test, a
        // capsule standing on a floor and moving sideways could be stopped at once by the floor
        // itself.
        if (normal.dot(direction) > -MIN_APPROACH)
            return m_closestHitFraction;
        part = index;
        triangle = triangleOf(p, r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Collects contacts between a temporary probe, self, and the world. One object may report many
// contact points; merging them per user is the sink's work.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryGate gate;
    const btCollisionObject* self = nullptr;
    HitSink* sink = nullptr;
    bool any = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != self && gate.object(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Exactly touching, at zero, counts as overlap.
        if (cp.getDistance() > 0)
            return 0;
        // Bullet may pass the pair in either order, so the part index and the contact point must
        // both be taken from the side that is not the probe.
        const bool otherIsFirst = w0->getCollisionObject() != self;
        const btCollisionObjectWrapper* other = otherIsFirst ? w0 : w1;
        PhysicsObject* p = objectOf(other->getCollisionObject());
        if (!p)
            return 0;
        const int index = partOf(*p, otherIsFirst ? index0 : index1);
        if (!gate.part(*p, index))
            return 0;
        any = true;
        // checkSphere needs only the yes or no answer and passes no sink.
        if (!sink)
            return 0;
        // Distance and normal keep their defaults, as an overlap has no travel to measure.
        WorldHit hit;
        hit.point = fromBt(otherIsFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
        hit.user = p->partUser(index);
        hit.object = p;
        sink->offer(hit);
        return 0;
    }
};

/// The deepest contact of a probe, and the direction that takes the probe out of it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    QueryGate gate;
    const btCollisionObject* self = nullptr;
    // Contacts must be deeper than this to count; one of exactly this depth is refused.
    float minDepth = 0.0f;
    std::optional<WorldPenetration> deepest;

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != self && gate.object(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // Bullet gives penetration as a negative distance, so -0.03 becomes a depth of 0.03.
        const float depth = -cp.getDistance();
        // Written as a negated comparison so that a NaN depth is refused too. Among equal depths
        // the first contact stays.
        if (!(depth > minDepth) || (deepest && depth <= deepest->depth))
            return 0;
        const bool otherIsFirst = w0->getCollisionObject() != self;
        PhysicsObject* p = objectOf((otherIsFirst ? w0 : w1)->getCollisionObject());
        if (!p)
            return 0;
        const int index = partOf(*p, otherIsFirst ? index0 : index1);
        if (!gate.part(*p, index))
            return 0;
        // The normal points from the second object towards the first.
        const btVector3 out = otherIsFirst ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        // A zero or non-finite normal cannot be normalised into a push direction, so the contact
        // is skipped and a shallower one may still win.
        if (out.length2() <= MIN_DIRECTION_LENGTH || !std::isfinite(out.length2()))
            return 0;
        WorldPenetration pen;
        pen.normal = fromBt(out.normalized());
        pen.depth = depth;
        pen.user = p->partUser(index);
        pen.object = p;
        deepest = pen;
        return 0;
    }
};

// Checking the squared length catches NaN, infinity and components so large that their squares
// overflow. The name in `where` goes into the log message.
bool validDirection(const Vector3& d, const char* where)
{
    const float lengthSquared = d.x * d.x + d.y * d.y + d.z * d.z;
    if (std::isfinite(lengthSquared) && lengthSquared > MIN_DIRECTION_LENGTH)
        return true;
    Log::error(std::string("PhysicsWorld::") + where + ": direction is zero or not finite");
    return false;
}

// Logs nothing, unlike validDirection. The queries test points first, so a bad origin is rejected
// silently.
bool validPoint(const Vector3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// NaN needs its own test because std::clamp would hand it back. Negative distances become 0 and
// infinity becomes MAX_QUERY_DISTANCE.
float clampDistance(float d)
{
    return std::isnan(d) ? 0.0f : std::clamp(d, 0.0f, MAX_QUERY_DISTANCE);
}

// The common end of all the shape casts. `direction` must be of unit length, since the hit
// distance is worked out as a fraction of `distance`.
std::optional<WorldHit> sweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                              const btVector3& direction, float distance, const QueryGate& gate)
{
    // A cast that goes nowhere reports nothing, even if the shape already overlaps something.
    if (distance <= 0.0f)
        return std::nullopt;
    // Copying the start pose keeps its rotation, so the shape moves without turning.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + direction * distance);
    ClosestSweep cb(from.getOrigin(), to.getOrigin(), gate);
    world.convexSweepTest(&shape, from, to, cb);
    if (!cb.hasHit())
        return std::nullopt;
    WorldHit hit;
    PhysicsObject* p = objectOf(cb.m_hitCollisionObject);
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    // How far the shape's centre moved before contact: a fraction of 0.25 over 8 m is 2 m.
    hit.distance = cb.m_closestHitFraction * distance;
    hit.user = p->partUser(cb.part);
    hit.object = p;
    hit.triangleIndex = cb.triangle;
    return hit;
}

/// Offers every part user overlapping the shape to the sink [opt]; true when there is any.
bool overlap(const btCollisionWorld& world, const btCollisionShape& shape, const btTransform& pose,
             const QueryGate& gate, HitSink* sink)
{
    // Lives only for this call and is never added to the world, so it cannot affect the simulation
    // or other queries.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector cb;
    cb.gate = gate;
    cb.self = &probe;
    cb.sink = sink;
    // contactTest is not a const method in Bullet, hence the cast in these const queries.
    const_cast<btCollisionWorld&>(world).contactTest(&probe, cb);
    return cb.any;
}

/// A span form on top of a sink form: rejected input writes nothing.
template <class Query>
QueryResult intoSpan(std::span<WorldHit> out, bool bNearest, Query&& query)
{
    SpanHitSink<WorldHit, WorldHitTraits> sink(out, bNearest);
    // The query returns false before it has offered anything, which keeps the caller's buffer
    // untouched.
    if (!query(sink))
        return {QueryStatus::InvalidInput, 0};
    return sink.finish();
}

// Bullet's capsule stands along y, so this turns y onto the wanted unit axis.
btQuaternion capsuleRotation(const btVector3& axis)
{
    const btVector3 up(0, 1, 0);
    // For nearly opposite directions the shortest arc has no definite axis, so a half turn about x
    // is used; a capsule looks the same either way up.
    if (axis.dot(up) < -0.9999f)
        return btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    return shortestArcQuat(up, axis);
}

} // namespace

std::optional<WorldHit> PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              const QueryFilter& filter) const
{
    if (!validPoint(origin) || !validDirection(direction, "raycast"))
        return std::nullopt;
    const float length = clampDistance(maxDistance);
    const btVector3 from = toBt(origin);
    // Normalising first makes maxDistance a length in metres: direction (0, 0, 2) with a limit of
    // 10 ends 10 m away, not 20.
    const btVector3 to = from + toBt(direction).normalized() * length;
    ClosestRay cb(from, to, gateFor(*this, filter));
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit())
        return std::nullopt;
    WorldHit hit;
    PhysicsObject* p = objectOf(cb.m_collisionObject);
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * length;
    hit.user = p->partUser(cb.part);
    hit.object = p;
    hit.triangleIndex = cb.triangle;
    return hit;
}

// Appends to `out` and returns how many entries were added. Rejected input adds none and returns
// 0, the same as a ray that meets nothing.
int PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             const QueryFilter& filter, std::vector<WorldHit>& out) const
{
    VectorSink sink(out, true);
    raycastAll(origin, direction, maxDistance, filter, sink);
    // Sorts only the new entries; the ones the caller already had keep their places. Hits at equal
    // distance stay in the order they were found.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(sink.first), out.end(),
                     [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
    return sink.appended();
}

QueryResult PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter, std::span<WorldHit> out) const
{
    return intoSpan(out, true, [&](HitSink& sink) { return raycastAll(origin, direction, maxDistance, filter, sink); });
}

// Does the work for the other two overloads. False means rejected input; a ray that hits nothing
// still returns true.
bool PhysicsWorld::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              const QueryFilter& filter, HitSink& sink) const
{
    if (!validPoint(origin) || !validDirection(direction, "raycastAll"))
        return false;
    const float length = clampDistance(maxDistance);
    const btVector3 from = toBt(origin);
    const btVector3 to = from + toBt(direction).normalized() * length;
    AllRays cb(from, to, length, gateFor(*this, filter), sink);
    impl->world.rayTest(from, to, cb);
    return true;
}

std::optional<WorldHit> PhysicsWorld::sphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance, const QueryFilter& filter) const
{
    // The negated comparison refuses a NaN radius as well as zero and negative ones.
    if (!validPoint(origin) || !validDirection(direction, "sphereCast") || !(radius > 0.0f))
        return std::nullopt;
    btSphereShape shape(radius);
    return sweep(impl->world, shape, btTransform(btQuaternion::getIdentity(), toBt(origin)),
                 toBt(direction).normalized(), clampDistance(maxDistance), gateFor(*this, filter));
}

std::optional<WorldHit> PhysicsWorld::boxCast(const Vector3& centre, const Vector3& halfExtents,
                                              const Vector3& direction, const Quaternion& orientation,
                                              float maxDistance, const QueryFilter& filter) const
{
    if (!validPoint(centre) || !validDirection(direction, "boxCast"))
        return std::nullopt;
    // Negative half extents count as their positive size.
    btVector3 half = toBt(halfExtents).absolute();
    btBoxShape shape(half);
    // Bullet takes the margin off the half extents to get its inner box. Capping it at the
    // thinnest one, say 0.01 for a thin plate, keeps that inner box from turning negative.
    shape.setMargin(std::min(static_cast<btScalar>(CONVEX_DISTANCE_MARGIN), half[half.minAxis()]));
    return sweep(impl->world, shape, btTransform(toBt(orientation).normalized(), toBt(centre)),
                 toBt(direction).normalized(), clampDistance(maxDistance), gateFor(*this, filter));
}

std::optional<WorldHit> PhysicsWorld::capsuleCast(const Vector3& p1, const Vector3& p2, float radius,
                                                  const Vector3& direction, float maxDistance,
                                                  const QueryFilter& filter) const
{
    if (!validPoint(p1) || !validPoint(p2) || !validDirection(direction, "capsuleCast") || !(radius > 0.0f))
        return std::nullopt;
    // Bullet measures a capsule's height between its sphere centres, so the length of this axis is
    // used as it is. Points (0, 1, 0) and (0, 3, 0) give height 2 and a centre at y = 2.
    const btVector3 axis = toBt(p2) - toBt(p1);
    const btScalar length = axis.length();
    btCapsuleShape shape(radius, length);
    // If the two points coincide, the capsule is a sphere and needs no rotation, and the division
    // by zero is avoided.
    const btQuaternion rotation =
        length > MIN_DIRECTION_LENGTH ? capsuleRotation(axis / length) : btQuaternion::getIdentity();
    const btTransform from(rotation, (toBt(p1) + toBt(p2)) * 0.5f);
    return sweep(impl->world, shape, from, toBt(direction).normalized(), clampDistance(maxDistance),
                 gateFor(*this, filter));
}

// Sweeps an upright capsule between two positions of its centre, so direction and distance both
// come from the two points rather than from a clamped limit.
std::optional<WorldHit> PhysicsWorld::sweepCapsule(float radius, float height, const Vector3& from, const Vector3& to,
                                                   const QueryFilter& filter) const
{
    const btVector3 motion = toBt(to) - toBt(from);
    const btScalar distance = motion.length();
    // Too short a motion gives no usable direction, so it counts as no hit.
    if (distance <= MIN_DIRECTION_LENGTH || !(radius > 0.0f))
        return std::nullopt;
    // Here height is the full height including the caps: height 2 and radius 0.5 leave 1 between
    // the sphere centres. A height below two radii gives a sphere.
    btCapsuleShape shape(radius, std::max(0.0f, height - 2.0f * radius));
    return sweep(impl->world, shape, btTransform(btQuaternion::getIdentity(), toBt(from)), motion / distance, distance,
                 gateFor(*this, filter));
}

// Appends one entry per part user, in the order found, and returns how many were added; rejected
// input adds none.
int PhysicsWorld::overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter,
                                std::vector<WorldHit>& out) const
{
    VectorSink sink(out, false);
    overlapSphere(centre, radius, filter, sink);
    return sink.appended();
}

QueryResult PhysicsWorld::overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter,
                                        std::span<WorldHit> out) const
{
    return intoSpan(out, false, [&](HitSink& sink) { return overlapSphere(centre, radius, filter, sink); });
}

// The list and span forms both end here. A zero radius is accepted, unlike in sphereCast, and
// tests a single point; NaN and negative radii are refused.
bool PhysicsWorld::overlapSphere(const Vector3& centre, float radius, const QueryFilter& filter, HitSink& sink) const
{
    if (!validPoint(centre) || !(radius >= 0.0f))
        return false;
    btSphereShape shape(radius);
    overlap(impl->world, shape, btTransform(btQuaternion::getIdentity(), toBt(centre)), gateFor(*this, filter), &sink);
    return true;
}

int PhysicsWorld::overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                             const QueryFilter& filter, std::vector<WorldHit>& out) const
{
    VectorSink sink(out, false);
    overlapBox(centre, halfExtents, orientation, filter, sink);
    return sink.appended();
}

QueryResult PhysicsWorld::overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                                     const QueryFilter& filter, std::span<WorldHit> out) const
{
    return intoSpan(out, false,
                    [&](HitSink& sink) { return overlapBox(centre, halfExtents, orientation, filter, sink); });
}

// Checks only the centre for finite values. As in boxCast, negative half extents count as
// positive.
bool PhysicsWorld::overlapBox(const Vector3& centre, const Vector3& halfExtents, const Quaternion& orientation,
                              const QueryFilter& filter, HitSink& sink) const
{
    if (!validPoint(centre))
        return false;
    btVector3 half = toBt(halfExtents).absolute();
    btBoxShape shape(half);
    // The margin is capped for the same reason as in boxCast, so a thin box keeps its inner shape
    // valid.
    shape.setMargin(std::min(static_cast<btScalar>(CONVEX_DISTANCE_MARGIN), half[half.minAxis()]));
    overlap(impl->world, shape, btTransform(toBt(orientation).normalized(), toBt(centre)), gateFor(*this, filter),
            &sink);
    return true;
}

int PhysicsWorld::overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                                 std::vector<WorldHit>& out) const
{
    VectorSink sink(out, false);
    overlapCapsule(radius, height, centre, filter, sink);
    return sink.appended();
}

QueryResult PhysicsWorld::overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                                         std::span<WorldHit> out) const
{
    return intoSpan(out, false, [&](HitSink& sink) { return overlapCapsule(radius, height, centre, filter, sink); });
}

// The capsule stands upright around its centre, and its height includes both caps, as in
// sweepCapsule.
bool PhysicsWorld::overlapCapsule(float radius, float height, const Vector3& centre, const QueryFilter& filter,
                                  HitSink& sink) const
{
    if (!validPoint(centre) || !(radius > 0.0f))
        return false;
    btCapsuleShape shape(radius, std::max(0.0f, height - 2.0f * radius));
    overlap(impl->world, shape, btTransform(btQuaternion::getIdentity(), toBt(centre)), gateFor(*this, filter), &sink);
    return true;
}

// Builds no hit list. Rejected input returns false, so the caller cannot tell it from an empty
// place.
bool PhysicsWorld::checkSphere(const Vector3& centre, float radius, const QueryFilter& filter) const
{
    if (!validPoint(centre) || !(radius >= 0.0f))
        return false;
    btSphereShape shape(radius);
    return overlap(impl->world, shape, btTransform(btQuaternion::getIdentity(), toBt(centre)), gateFor(*this, filter),
                   nullptr);
}

// Reports the single deepest contact, not a combined push, so a capsule in a corner may still
// overlap another surface after moving out by this one.
std::optional<WorldPenetration> PhysicsWorld::capsulePenetration(float radius, float height, const Vector3& centre,
                                                                 float minDepth, const QueryFilter& filter) const
{
    if (!validPoint(centre) || !(radius > 0.0f) || !std::isfinite(height) || !std::isfinite(minDepth))
        return std::nullopt;
    btCapsuleShape shape(radius, std::max(0.0f, height - 2.0f * radius));
    btCollisionObject probe;
    // The shape and the probe are locals used only until contactTest returns.
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    DeepestContact cb;
    cb.gate = gateFor(*this, filter);
    cb.self = &probe;
    // A negative minimum counts as zero, so surfaces that merely touch or lie slightly apart are
    // not reported.
    cb.minDepth = std::max(0.0f, minDepth);
    impl->world.contactTest(&probe, cb);
    // Empty when no accepted contact is deeper than the minimum.
    return cb.deepest;
}

} // namespace engine
