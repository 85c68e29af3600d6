// A query hit: where, which collider, its object and body.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;  ///< along the query from its origin [Units: m]
    int triangleIndex = -1; ///< on concave mesh colliders, else -1
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
    RigidBody* rigidbody() const; ///< the collider's body, or null
};

} // namespace engine
