#include "common/BoundsExt.h"

#include "engine/core/Random.h"

engine::Ray BoundsExt::GetRandomDownRay(const engine::Bounds& b)
{
    const engine::Vector3 low = b.min();
    const engine::Vector3 high = b.max();
    // Drawn as two statements: the order of draws is part of what a seeded run reproduces.
    const float x = engine::Random::range(low.x, high.x);
    const float z = engine::Random::range(low.z, high.z);
    return {{x, RAY_START_HEIGHT, z}, {0.0f, -1.0f, 0.0f}};
}
