// Random rays over a box, for finding a ground point inside it.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

class BoundsExt {
public:
    /// Height the rays start from, above any ground the game has. [Units: m]
    static constexpr float RAY_START_HEIGHT = 10000.0f;

    /// A ray straight down (0, -1, 0) from (x, RAY_START_HEIGHT, z), x uniform in [b.min.x, b.max.x]
    /// and then z uniform in [b.min.z, b.max.z], both ends included (the engine's shared random).
    static engine::Ray GetRandomDownRay(const engine::Bounds& b);
};
