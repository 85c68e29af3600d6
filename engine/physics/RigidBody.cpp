/*
 * Holds a body's settings and passes them on to its object in the physics world while it has one.
 * Settings are stored here first, so changes made while `object` is null are kept; velocities,
 * forces and sleep belong to the world object, and without it those calls do nothing or return
 * zero or false. OnEnable and OnDisable report to PhysicsSystem, and attach and detach edit the
 * collider list and then rebuild the world object's parts from it. Moves go to the transform first
 * and then to the world.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Copies just the settings and the kinematic flag. The world object, parts and sync counters start
// at their defaults, so a copy does not share the original's simulated object.
RigidBody::RigidBody(const RigidBody& other) : Component(other), settings(other.settings), bKinematic(other.bKinematic)
{}

void RigidBody::apply()
{
    if (object)
        PhysicsSystem::get().world().setBodySettings(*object, settings);
}

void RigidBody::setMass(float mass)
{
    // NaN makes every ordered comparison false, so `mass <= 0.0f` alone would let it through;
    // isfinite stops it, and infinity too.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::error("RigidBody::setMass: mass must be positive, got " + std::to_string(mass));
        return;
    }
    settings.mass = mass;
    apply();
}

void RigidBody::setDrag(float drag)
{
    // Bad drag is corrected, not refused: -2 becomes 0, NaN or infinity becomes 0, and 0.5 stays.
    settings.drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    apply();
}

void RigidBody::setAngularDrag(float drag)
{
    settings.angularDrag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    apply();
}

void RigidBody::setUseGravity(bool use)
{
    settings.useGravity = use;
    apply();
}

void RigidBody::setIsKinematic(bool kinematic)
{
    if (bKinematic == kinematic)
        return;
    bKinematic = kinematic;
    // The kinematic flag is not part of `settings`, so apply() would not carry it; the world is
    // told through setKind.
    if (object)
        PhysicsSystem::get().world().setKind(*object, kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic);
}

void RigidBody::setConstraints(RigidBodyConstraints constraints)
{
    settings.constraints = constraints;
    apply();
}

CollisionDetectionMode RigidBody::collisionDetectionMode() const
{
    return settings.continuous ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete;
}

void RigidBody::setCollisionDetectionMode(CollisionDetectionMode mode)
{
    settings.continuous = mode == CollisionDetectionMode::Continuous;
    apply();
}

Vector3 RigidBody::velocity() const
{
    return object ? object->velocity() : Vector3::zero();
}
void RigidBody::setVelocity(const Vector3& v)
{
    if (object)
        object->setVelocity(v);
}
Vector3 RigidBody::angularVelocity() const
{
    return object ? object->angularVelocity() : Vector3::zero();
}
void RigidBody::setAngularVelocity(const Vector3& w)
{
    if (object)
        object->setAngularVelocity(w);
}
Vector3 RigidBody::getPointVelocity(const Vector3& p) const
{
    return object ? object->pointVelocity(p) : Vector3::zero();
}
Vector3 RigidBody::worldCenterOfMass() const
{
    return object ? object->centerOfMass() : transform().position();
}

void RigidBody::addForce(const Vector3& force, ForceMode mode)
{
    if (object)
        object->addForce(force, mode);
}
void RigidBody::addRelativeForce(const Vector3& force, ForceMode mode)
{
    // The force is given in the body's own axes and turned into world axes here: after a half turn
    // about y, (0, 0, 1) is applied as (0, 0, -1).
    if (object)
        object->addForce(object->rotation() * force, mode);
}
void RigidBody::addTorque(const Vector3& torque, ForceMode mode)
{
    if (object)
        object->addTorque(torque, mode);
}
void RigidBody::addRelativeTorque(const Vector3& torque, ForceMode mode)
{
    if (object)
        object->addRelativeTorque(torque, mode);
}
void RigidBody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (object)
        object->addForceAtPosition(force, position, mode);
}

bool RigidBody::isSleeping() const
{
    return object && object->isSleeping();
}
void RigidBody::sleep()
{
    if (object)
        object->sleep();
}
void RigidBody::wakeUp()
{
    if (object)
        object->wakeUp();
}

Vector3 RigidBody::position() const
{
    return object ? object->position() : transform().position();
}
Quaternion RigidBody::rotation() const
{
    return object ? object->rotation() : transform().rotation();
}

void RigidBody::movePosition(const Vector3& position)
{
    transform().setPosition(position);
    if (!object)
        return;
    PhysicsSystem::get().world().setPose(*object, position, transform().rotation());
    // Read after setPosition, so the noted version includes this move, which the world already has
    // from setPose.
    syncedVersion = transform().changeVersion();
}

void RigidBody::moveRotation(const Quaternion& rotation)
{
    transform().setRotation(rotation);
    if (!object)
        return;
    PhysicsSystem::get().world().setPose(*object, transform().position(), rotation);
    syncedVersion = transform().changeVersion();
}

void RigidBody::OnEnable()
{
    PhysicsSystem::get().bodyEntered(*this);
}

void RigidBody::OnDisable()
{
    PhysicsSystem::get().bodyLeft(*this);
}

void RigidBody::rebuild()
{
    // While out of the world, attach and detach still change `parts`; there is just no object to
    // hand them to.
    if (!object)
        return;
    PhysicsSystem& system = PhysicsSystem::get();
    std::vector<PhysicsPart> built;
    // The whole part list is made again and replaces the old one, so any change to one collider
    // goes through the same path.
    for (Collider* c : parts)
        built.push_back(system.partFor(*c, &transform()));
    system.world().setParts(*object, std::move(built));
}

void RigidBody::attach(Collider& collider)
{
    // Attaching a collider twice leaves one entry, but the rebuild below still runs and picks up
    // its current shape.
    if (std::find(parts.begin(), parts.end(), &collider) == parts.end())
        parts.push_back(&collider);
    rebuild();
}

void RigidBody::detach(Collider& collider)
{
    parts.erase(std::remove(parts.begin(), parts.end(), &collider), parts.end());
    rebuild();
}

} // namespace engine
