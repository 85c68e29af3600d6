/*
 * Keeps a collider's settings and its presence in the physics system in step: enabling enters it,
 * disabling takes it out, and a setter stores its value before reporting the change. Bounds are
 * read from whichever world object currently holds the shape. The hit and contact structs at the
 * end reach objects and bodies through their collider pointer and give null without one.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// The body, world object and sync state keep their defaults, so a copy never shares the original's
// world object.
Collider::Collider(const Collider& other) : Component(other), bTrigger(other.bTrigger), surface(other.surface) {}

void Collider::setIsTrigger(bool trigger)
{
    if (bTrigger == trigger)
        return;
    bTrigger = trigger;
    shapeChanged();
}

void Collider::setMaterial(const PhysicsMaterial& material)
{
    surface = material;
    shapeChanged();
}

void Collider::shapeChanged()
{
    // While inactive the new value is only stored.
    if (isActiveAndEnabled())
        PhysicsSystem::get().colliderChanged(*this);
}

Bounds Collider::bounds() const
{
    if (standalone)
        return standalone->partBounds(0);
    if (body && body->physicsObject()) {
        // A collider's index in the body's list doubles as its part index in the physics object,
        // so both must keep the same order.
        const auto& list = body->colliders();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == this)
                return body->physicsObject()->partBounds(static_cast<int>(i));
    }
    return Bounds(transform().position(), Vector3::zero());
}

void Collider::OnEnable()
{
    PhysicsSystem::get().colliderEntered(*this);
}

void Collider::OnDisable()
{
    PhysicsSystem::get().colliderLeft(*this);
}

GameObject* RaycastHit::gameObject() const
{
    return collider ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const
{
    return collider ? &collider->transform() : nullptr;
}
RigidBody* RaycastHit::rigidbody() const
{
    return collider ? collider->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const
{
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const
{
    return collider ? &collider->transform() : nullptr;
}

GameObject* ControllerColliderHit::gameObject() const
{
    return collider ? &collider->gameObject() : nullptr;
}
RigidBody* ControllerColliderHit::rigidbody() const
{
    return collider ? collider->attachedRigidbody() : nullptr;
}

} // namespace engine
