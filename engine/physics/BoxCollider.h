// A box collider: `size` is the full extent along each local axis, around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return boxCenter; }
    void setCenter(const Vector3& c);
    Vector3 size() const { return boxSize; }
    /// [Limit: each >= 0] Negative sizes are taken as their magnitude.
    void setSize(const Vector3& s);
    PhysicsShape shape() const override;

private:
    Vector3 boxCenter;
    Vector3 boxSize = Vector3::one();
};

} // namespace engine
