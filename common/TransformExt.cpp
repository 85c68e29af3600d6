#include "common/TransformExt.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

engine::Bounds TransformExt::TransformBounds(const engine::Transform* t, const engine::Bounds& localBounds)
{
    if (t == nullptr) {
        engine::Log::error("TransformExt::TransformBounds: null transform");
        return localBounds;
    }
    // Each local half-axis, carried into the world without translation; the box's world half-size on
    // an axis is the sum of their absolute components on it.
    const engine::Vector3& e = localBounds.extents;
    const engine::Vector3 ax = t->transformVector({e.x, 0.0f, 0.0f});
    const engine::Vector3 ay = t->transformVector({0.0f, e.y, 0.0f});
    const engine::Vector3 az = t->transformVector({0.0f, 0.0f, e.z});
    engine::Bounds world;
    world.center = t->transformPoint(localBounds.center);
    world.extents = {std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                     std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
    return world;
}
