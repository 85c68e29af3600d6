// Character movement: out of any overlap first, then three passes: up by the step offset (and any
// upward motion), across with sliding, then down by what was lifted (and any downward motion). A
// step that lands on ground steeper than the slope limit is undone and the move is redone without
// lifting, which is what keeps the capsule off steep slopes while it still climbs low steps.
#include "engine/physics/CharacterMotor.h"

#include "engine/physics/BulletBridge.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const btVector3 UP(0, 1, 0);

btVector3 horizontal(const btVector3& v)
{
    return btVector3(v.x(), 0, v.z());
}

} // namespace

struct CharacterMotor::Attempt {
    btVector3 position;
    CollisionFlags flags = CollisionFlags::None;
    bool steepLanding = false;
    std::optional<btVector3> landing; ///< where the capsule came to stand
    btVector3 direction;              ///< the requested displacement, normalised
    std::vector<MotorHit> hits;

    void touch(const WorldHit& hit, float moved, CollisionFlags flag)
    {
        flags = flags | flag;
        hits.push_back(MotorHit{hit, fromBt(direction), moved});
    }
};

MotorResult CharacterMotor::move(const Vector3& position, const Vector3& displacement, const MotorSettings& s,
                                 bool wasGrounded, std::vector<MotorHit>& hits) const
{
    const btVector3 d = toBt(displacement);
    if (!std::isfinite(d.length2()) || d.length() < std::max(s.minMoveDistance, MIN_PASS_LENGTH))
        return MotorResult{position, CollisionFlags::None, false};
    const Vector3 start = recover(position, s);
    const bool walking = horizontal(d).length() > MIN_PASS_LENGTH;
    const float lift = walking ? std::max(0.0f, s.stepOffset) : 0.0f;
    const bool snap = wasGrounded && d.y() <= 0;
    Attempt result = attempt(start, displacement, s, lift, snap);
    // The round bottom can also settle on an edge higher than the step offset: no step either.
    const float ground = start.y - s.height * 0.5f - s.skinWidth;
    const bool tooHigh = result.landing && result.landing->y() - ground > lift + STEP_TOLERANCE;
    if (lift > 0 && (result.steepLanding || tooHigh))
        result = attempt(start, displacement, s, 0.0f, snap);
    hits.insert(hits.end(), result.hits.begin(), result.hits.end());
    return MotorResult{fromBt(result.position), result.flags, true};
}

Vector3 CharacterMotor::recover(const Vector3& position, const MotorSettings& s) const
{
    QueryFilter filter;
    filter.layerMask = s.layerMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignore = self;
    btVector3 p = toBt(position);
    for (int pass = 0; pass < MAX_RECOVERY_PASSES; ++pass) {
        const std::optional<WorldPenetration> overlap =
            world.capsulePenetration(s.radius, s.height, fromBt(p), PENETRATION_TOLERANCE, filter);
        if (!overlap)
            break;
        // Out to a skin's gap, where the sweeps that follow start clear of it.
        p += toBt(overlap->normal) * (overlap->depth + std::max(0.0f, s.skinWidth));
    }
    return fromBt(p);
}

CharacterMotor::Attempt CharacterMotor::attempt(const Vector3& start, const Vector3& displacement,
                                                const MotorSettings& s, float lift, bool snap) const
{
    const btVector3 d = toBt(displacement);
    Attempt a;
    a.position = toBt(start);
    a.direction = d.normalized();
    const float up = std::max(0.0f, d.y());
    float lifted = 0;
    if (lift + up > 0) {
        const float risen = rise(a, lift + up, up > 0, s);
        lifted = std::min(risen, lift);
    }
    slide(a, fromBt(horizontal(d)), s);
    descend(a, lifted + std::max(0.0f, -d.y()), snap ? std::max(0.0f, s.stepOffset) : 0.0f, s);
    return a;
}

float CharacterMotor::rise(Attempt& a, float distance, bool vertical, const MotorSettings& s) const
{
    const Cast cast = castAlong(a.position, UP, distance, s);
    a.position += UP * cast.travel;
    // A ceiling that only cuts the step lift is not a hit from above.
    if (cast.hit && vertical)
        a.touch(*cast.hit, cast.travel, CollisionFlags::Above);
    return cast.travel;
}

void CharacterMotor::slide(Attempt& a, const Vector3& motion, const MotorSettings& s) const
{
    const btVector3 wanted = toBt(motion);
    btVector3 remaining = wanted;
    for (int pass = 0; pass < MAX_SLIDE_PASSES && remaining.length() > MIN_PASS_LENGTH; ++pass) {
        const btVector3 direction = remaining.normalized();
        const Cast cast = castAlong(a.position, direction, remaining.length(), s);
        a.position += direction * cast.travel;
        if (!cast.hit)
            return;
        const std::optional<WorldHit>& hit = cast.hit;
        const float moved = cast.travel;
        a.touch(*hit, moved, CollisionFlags::Sides);
        remaining -= direction * moved;
        // Walls are met flat: only their horizontal normal turns the motion, so nothing is climbed here.
        btVector3 wall = horizontal(toBt(hit->normal));
        if (wall.length() <= MIN_PASS_LENGTH)
            return;
        wall.normalize();
        remaining -= wall * remaining.dot(wall);
        if (remaining.dot(wanted) <= 0)
            return;
    }
}

void CharacterMotor::descend(Attempt& a, float distance, float snap, const MotorSettings& s) const
{
    const float cosLimit = std::cos(std::clamp(s.slopeLimit, 0.0f, 90.0f) * SIMD_RADS_PER_DEG);
    if (snap > 0) {
        const Cast cast = castAlong(a.position, -UP, distance + snap, s);
        if (cast.hit && toBt(surfaceNormal(*cast.hit, fromBt(a.position), s)).y() >= cosLimit) {
            a.position -= UP * cast.travel;
            a.touch(*cast.hit, cast.travel, CollisionFlags::Below);
            a.landing = toBt(cast.hit->point);
            return;
        }
    }
    btVector3 remaining = -UP * distance;
    for (int pass = 0; pass < MAX_SLIDE_PASSES && remaining.length() > MIN_PASS_LENGTH; ++pass) {
        const btVector3 direction = remaining.normalized();
        const Cast cast = castAlong(a.position, direction, remaining.length(), s);
        a.position += direction * cast.travel;
        if (!cast.hit)
            return;
        const std::optional<WorldHit>& hit = cast.hit;
        const float moved = cast.travel;
        remaining -= direction * moved;
        if (toBt(surfaceNormal(*hit, fromBt(a.position), s)).y() >= cosLimit) {
            a.touch(*hit, moved, CollisionFlags::Below);
            a.landing = toBt(hit->point);
            return;
        }
        // Too steep to stand on: slide down along it.
        a.touch(*hit, moved, CollisionFlags::Sides);
        if (pass == 0)
            a.steepLanding = true;
        const btVector3 normal = toBt(hit->normal);
        remaining -= normal * remaining.dot(normal);
    }
}

CharacterMotor::Cast CharacterMotor::castAlong(const btVector3& from, const btVector3& direction, float length,
                                               const MotorSettings& s) const
{
    // Look one skin further than the move, so a surface the move would just touch still counts.
    const btVector3 reach = from + direction * (length + s.skinWidth);
    Cast cast;
    cast.hit = sweep(fromBt(from), fromBt(reach), s);
    cast.travel = cast.hit ? std::clamp(cast.hit->distance - s.skinWidth, 0.0f, length) : length;
    return cast;
}

std::optional<WorldHit> CharacterMotor::sweep(const Vector3& from, const Vector3& to, const MotorSettings& s) const
{
    QueryFilter filter;
    filter.layerMask = s.layerMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignore = self;
    return world.sweepCapsule(s.radius, s.height, from, to, filter);
}

Vector3 CharacterMotor::surfaceNormal(const WorldHit& hit, const Vector3& capsuleCentre, const MotorSettings& s) const
{
    const btVector3 point = toBt(hit.point);
    btVector3 outward = horizontal(point - toBt(capsuleCentre));
    if (outward.length() > MIN_PASS_LENGTH)
        outward.normalize();
    else
        outward.setZero();
    const btVector3 origin = point + outward * PROBE_INSET + UP * PROBE_HEIGHT;
    QueryFilter filter;
    filter.layerMask = s.layerMask;
    filter.triggers = QueryTriggerInteraction::Ignore;
    filter.ignore = self;
    const std::optional<WorldHit> probe =
        world.raycast(fromBt(origin), Vector3{0.0f, -1.0f, 0.0f}, 2.0f * PROBE_HEIGHT, filter);
    return probe ? probe->normal : hit.normal;
}

} // namespace engine
