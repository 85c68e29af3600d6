// A capsule collider: `height` is the total length (caps included) along `direction`
// (0 x, 1 y, 2 z), `radius` the caps' radius, around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return capsuleCenter; }
    void setCenter(const Vector3& c);
    float radius() const { return capsuleRadius; }
    void setRadius(float r);
    float height() const { return capsuleHeight; }
    void setHeight(float h);
    int direction() const { return capsuleDirection; }
    /// [Limit: 0..2] Out of range: logged, unchanged.
    void setDirection(int axis);
    PhysicsShape shape() const override;

private:
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int capsuleDirection = 1;
};

} // namespace engine
