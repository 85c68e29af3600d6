// Marks an object with a rigid body that floats on the water; the buoyancy itself is the water
// manager's. Without a rigid body it removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class ObjectInWater : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;

    /// Takes the object's rigid body; none: the component destroys itself.
    void initObjectInWater();
};
