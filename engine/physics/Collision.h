// What contact callbacks receive, and the interface a component implements to receive them.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;          ///< from the other collider towards this one
    float separation = 0.0f; ///< negative when penetrating [Units: m]
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A contact seen from one side: the receiver's view of the other collider.
struct Collision {
    Collider* collider = nullptr;       ///< the other collider
    RigidBody* rigidbody = nullptr;     ///< the other collider's body, or null
    Vector3 relativeVelocity;           ///< the other's velocity minus the receiver's, before the step
    Vector3 impulse;                    ///< total impulse the contact applied to the receiver [Units: N s]
    std::vector<ContactPoint> contacts; ///< empty on exit

    GameObject* gameObject() const; ///< the other collider's object
    Transform* transform() const;
};

/// A surface the character controller touched while moving.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;   ///< the requested displacement, normalised
    float moveLength = 0.0f; ///< how far the controller went in the pass that touched [Units: m]

    GameObject* gameObject() const;
    RigidBody* rigidbody() const;
};

} // namespace engine
