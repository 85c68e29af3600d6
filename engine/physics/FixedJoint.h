// A fixed joint holds the body where it was joined, relative to the connected body or the world.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
protected:
    void describe(JointDesc& d) const override { d.type = JointType::Fixed; }
};

} // namespace engine
