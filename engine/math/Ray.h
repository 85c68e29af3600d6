// A half-line: an origin and a unit direction.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Unit length, or zero when constructed from a (nearly) zero direction.
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    /// The direction is normalised here (Vector3::normalized rules).
    Ray(const Vector3& rayOrigin, const Vector3& rayDirection) : origin(rayOrigin), direction(rayDirection.normalized())
    {}

    /// origin + direction * distance. [Units: m]
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
