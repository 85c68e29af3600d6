// World bounds of a box placed by a transform.
#pragma once

#include "engine/math/Bounds.h"

namespace engine {
class Transform;
}

class TransformExt {
public:
    /// The axis-aligned world box enclosing localBounds placed by t (position, rotation and scale
    /// of the whole parent chain). A null t is logged and gives localBounds unchanged.
    static engine::Bounds TransformBounds(const engine::Transform* t, const engine::Bounds& localBounds);
};
