// A collider gives its object a shape in the physics world. On its own it is static (or a trigger);
// under a RigidBody (on the same object or a parent) it becomes part of that body. It follows its
// transform, scale included, before each fixed step, and leaves the world while disabled or inactive.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

#include <cstdint>

namespace engine {

class PhysicsObject;
class PhysicsSystem;
class RigidBody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;

    /// A trigger reports overlaps instead of colliding.
    bool isTrigger() const { return bTrigger; }
    void setIsTrigger(bool trigger);

    /// The world bounds of the shape; empty (zero size at the object) while out of the world.
    Bounds bounds() const;
    const PhysicsMaterial& material() const { return surface; }
    void setMaterial(const PhysicsMaterial& material);

    /// The body this collider is part of or moves with, or null.
    RigidBody* attachedRigidbody() const { return body; }

    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the collider's local space, unscaled. [internal]
    virtual PhysicsShape shape() const = 0;

protected:
    /// Subclasses call this when a size changes.
    void shapeChanged();
    /// The collider's own world object, null while it is a body's part or out of the world.
    PhysicsObject* ownObject() const { return standalone; }

private:
    friend class PhysicsSystem;
    friend class RigidBody;

    bool bTrigger = false;
    PhysicsMaterial surface;
    RigidBody* body = nullptr;
    PhysicsObject* standalone = nullptr; ///< own world object when not a body's part
    std::uint64_t syncedVersion = 0;
    Vector3 syncedScale;
    std::uint64_t syncOrder = 0; ///< when it entered the physics system's list
};

} // namespace engine
