/*
 * Keeps a character's capsule settings and carries out its moves. Setters check their values
 * before storing them, and those that alter the capsule's form also call `shapeChanged()`.
 * `move()` takes the capsule centre from the transform, lets a `CharacterMotor` find the new
 * position, and writes the difference back to the transform. Listeners are told last, once
 * position, flags and velocity are already up to date.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// NaN and infinity fail along with negatives; zero passes where `allowZero` is set. Callers keep
// the old value on false.
bool acceptLength(float value, bool allowZero, const char* where)
{
    if (std::isfinite(value) && (value > 0.0f || (allowZero && value == 0.0f)))
        return true;
    Log::error(std::string("CharacterController::") + where + ": bad value " + std::to_string(value));
    return false;
}

} // namespace

void CharacterController::setCenter(const Vector3& c)
{
    capsuleCenter = c;
    shapeChanged();
}

void CharacterController::setHeight(float h)
{
    if (!acceptLength(h, false, "setHeight"))
        return;
    settings.height = h;
    shapeChanged();
}

void CharacterController::setRadius(float r)
{
    if (!acceptLength(r, false, "setRadius"))
        return;
    settings.radius = r;
    shapeChanged();
}

// Like the step, skin and minimum distance setters, this skips `shapeChanged()`: the value is read
// afresh by each `move()` and does not affect the shape. A non-finite angle is ignored without a
// log entry.
void CharacterController::setSlopeLimit(float degrees)
{
    if (!std::isfinite(degrees))
        return;
    settings.slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::setStepOffset(float offset)
{
    if (acceptLength(offset, true, "setStepOffset"))
        settings.stepOffset = offset;
}

void CharacterController::setSkinWidth(float width)
{
    if (acceptLength(width, true, "setSkinWidth"))
        settings.skinWidth = width;
}

void CharacterController::setMinMoveDistance(float distance)
{
    if (acceptLength(distance, true, "setMinMoveDistance"))
        settings.minMoveDistance = distance;
}

PhysicsShape CharacterController::shape() const
{
    PhysicsShape s;
    s.type = ShapeType::Capsule;
    s.centre = capsuleCenter;
    s.radius = settings.radius;
    s.height = settings.height;
    s.direction = 1;
    return s;
}

// Scales the capsule's dimensions alone; step offset and skin width stay in world metres. Scale
// (2, 1.5, 1) turns radius 0.5 and height 2 into radius 1 and height 3.
MotorSettings CharacterController::scaledSettings() const
{
    const Vector3 scale = transform().lossyScale();
    MotorSettings s = settings;
    s.radius = settings.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    s.height = settings.height * std::fabs(scale.y);
    s.layerMask = PhysicsSystem::get().world().layers().maskFor(gameObject().layer());
    return s;
}

// The centre is scaled but not rotated, in keeping with a capsule that stays upright.
Vector3 CharacterController::capsuleCentreInWorld() const
{
    return transform().position() + Vector3::scale(capsuleCenter, transform().lossyScale());
}

CollisionFlags CharacterController::move(const Vector3& motion)
{
    PhysicsSystem& system = PhysicsSystem::get();
    if (!isActiveAndEnabled() || !ownObject())
        return CollisionFlags::None;
    system.syncTransforms();
    const Vector3 start = capsuleCentreInWorld();
    std::vector<MotorHit> hits;
    const CharacterMotor motor(system.world(), ownObject());
    const MotorResult result = motor.move(start, motion, scaledSettings(), bGrounded, hits);
    // A skipped move leaves the stored flags, grounded state and velocity as the previous move set
    // them.
    if (!result.moved)
        return CollisionFlags::None;
    flags = result.flags;
    bGrounded = hasFlag(flags, CollisionFlags::Below);
    // Measured from the centre before overlap recovery, so a push out of a wall counts in the step
    // and in the velocity. A step of 0.1 m over 0.02 s reads as 5 m/s.
    const Vector3 step = result.position - start;
    transform().setPosition(transform().position() + step);
    system.syncTransforms();
    const float dt = Time::deltaTime();
    lastVelocity = dt > 0.0f ? step * (1.0f / dt) : Vector3::zero();

    // A listener may destroy this controller or a collider that a later hit refers to, so both are
    // checked again before each hit is reported.
    Ref<Component> self(this);
    for (const MotorHit& h : hits) {
        auto* other = static_cast<Collider*>(h.hit.user);
        if (!self || !system.isLive(other))
            continue;
        const ControllerColliderHit hit{this, other, h.hit.point, h.hit.normal, h.moveDirection, h.moveLength};
        for (std::size_t i = 0; i < gameObject().componentCount(); ++i) {
            Ref<Component> c(gameObject().componentAt(i));
            if (Component* listener = c.get())
                listener->OnControllerColliderHit(hit);
        }
    }
    return flags;
}

} // namespace engine
