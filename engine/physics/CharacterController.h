// A walking capsule, upright whatever its transform's rotation, moved only by move(). It slides
// along walls, climbs steps up to stepOffset (from the ground or in the air), refuses slopes steeper
// than slopeLimit and slides down them, and never pushes bodies. A move first takes it out of
// anything it was placed inside, to skinWidth from it. Rigid bodies and triggers see it as a
// kinematic capsule.
#pragma once

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    Vector3 center() const { return capsuleCenter; }
    void setCenter(const Vector3& c);
    float height() const { return settings.height; }
    void setHeight(float h); ///< [Units: m] [Limit: > 0]
    float radius() const { return settings.radius; }
    void setRadius(float r); ///< [Units: m] [Limit: > 0]
    float slopeLimit() const { return settings.slopeLimit; }
    void setSlopeLimit(float degrees); ///< [Limit: 0..180]
    float stepOffset() const { return settings.stepOffset; }
    void setStepOffset(float offset); ///< [Units: m] [Limit: >= 0]
    float skinWidth() const { return settings.skinWidth; }
    void setSkinWidth(float width); ///< [Units: m] [Limit: >= 0]
    float minMoveDistance() const { return settings.minMoveDistance; }
    void setMinMoveDistance(float distance); ///< [Units: m] [Limit: >= 0]

    /// Moves by `motion` [Units: m] and reports what the capsule touched; OnControllerColliderHit
    /// goes to this object's components for each surface. A move shorter than minMoveDistance, or
    /// on a disabled controller, does nothing and returns None.
    CollisionFlags move(const Vector3& motion);
    /// Touching ground during the last move.
    bool isGrounded() const { return bGrounded; }
    CollisionFlags collisionFlags() const { return flags; }
    /// The last move's displacement over that frame's delta time [Units: m/s].
    Vector3 velocity() const { return lastVelocity; }

    PhysicsShape shape() const override;

private:
    MotorSettings scaledSettings() const;
    Vector3 capsuleCentreInWorld() const;

    Vector3 capsuleCenter;
    MotorSettings settings{0.5f, 2.0f, 45.0f, 0.3f, 0.08f, 0.001f, 0xFFFFFFFFu};
    CollisionFlags flags = CollisionFlags::None;
    bool bGrounded = false;
    Vector3 lastVelocity;
};

} // namespace engine
