// A sphere collider of `radius` around `center`; scaled by the largest axis of its transform.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return sphereCenter; }
    void setCenter(const Vector3& c);
    float radius() const { return sphereRadius; }
    /// [Units: m] [Limit: > 0]
    void setRadius(float r);
    PhysicsShape shape() const override;

private:
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};

} // namespace engine
