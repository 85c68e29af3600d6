// A rigid body puts its object under simulation. Every non-trigger collider on the object and its
// children (down to another body) becomes one of its parts; triggers there move with it. The body
// follows its transform when moved by code (kinematic bodies move only so) and writes its pose back
// to the transform after each step.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsSystem;

enum class CollisionDetectionMode { Discrete, Continuous };

class RigidBody : public Component {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);
    RigidBody& operator=(const RigidBody&) = delete;

    float mass() const { return settings.mass; }
    /// [Units: kg] [Limit: > 0] Otherwise logged, unchanged.
    void setMass(float mass);
    float drag() const { return settings.drag; }
    void setDrag(float drag); ///< [Limit: >= 0]
    float angularDrag() const { return settings.angularDrag; }
    void setAngularDrag(float drag); ///< [Limit: >= 0]
    bool useGravity() const { return settings.useGravity; }
    void setUseGravity(bool use);
    bool isKinematic() const { return bKinematic; }
    void setIsKinematic(bool kinematic);
    RigidBodyConstraints constraints() const { return settings.constraints; }
    void setConstraints(RigidBodyConstraints constraints);
    CollisionDetectionMode collisionDetectionMode() const;
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    /// World velocity [Units: m/s]; zero while out of the world.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const; ///< [Units: rad/s]
    void setAngularVelocity(const Vector3& w);
    Vector3 getPointVelocity(const Vector3& worldPoint) const;
    Vector3 worldCenterOfMass() const;

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    /// The body's pose in the world (its transform's, between steps).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Moves the body and its transform now.
    void movePosition(const Vector3& position);
    void moveRotation(const Quaternion& rotation);

    /// The colliders that make up the body. [internal]
    const std::vector<Collider*>& colliders() const { return parts; }
    PhysicsObject* physicsObject() const { return object; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void apply();
    void rebuild();
    void attach(Collider& collider);
    void detach(Collider& collider);

    BodySettings settings;
    bool bKinematic = false;
    PhysicsObject* object = nullptr;
    std::vector<Collider*> parts;
    std::uint64_t syncedVersion = 0;
    std::uint64_t syncOrder = 0; ///< when it entered the physics system's list
};

} // namespace engine
