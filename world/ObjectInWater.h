// Marks an object with a rigid body that floats on the water: the objects-in-water manager gives it
// drag and lift while it is below the surface. Without a rigid body it removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
}

class ObjectInWater : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rb;

    /// Takes the object's rigid body and joins the manager; none: the component destroys itself.
    void initObjectInWater();
    void OnDestroy() override;
};
