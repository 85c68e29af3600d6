// An axis-aligned box as a centre and half-extents. Extents are expected non-negative;
// contains and intersects include the faces.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    /// Half the size along each axis. [Limit: >= 0]
    Vector3 extents;

    constexpr Bounds() = default;
    /// From a centre and a full size.
    constexpr Bounds(const Vector3& boundsCenter, const Vector3& size) : center(boundsCenter), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void setSize(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void setMin(const Vector3& value) { setMinMax(value, max()); }
    void setMax(const Vector3& value) { setMinMax(min(), value); }
    /// The box from lo to hi (expects lo <= hi per axis).
    void setMinMax(const Vector3& lo, const Vector3& hi);
    /// Grows to include the point.
    void encapsulate(const Vector3& point);
    /// Grows to include the other box.
    void encapsulate(const Bounds& other);
    /// Grows the size by amount on every axis (extents by half of it).
    void expand(float amount);
    void expand(const Vector3& amount);
    /// True when the point is inside or on the faces.
    bool contains(const Vector3& point) const;
    /// True when the boxes overlap or touch.
    bool intersects(const Bounds& other) const;
    /// True when the ray meets the box; `distance` [opt] gets the entry distance along the ray
    /// (0 when the origin is inside). A zero-direction ray hits only when its origin is inside.
    bool intersectRay(const Ray& ray, float* distance = nullptr) const;
    /// The point of the box nearest to point (point itself when inside).
    Vector3 closestPoint(const Vector3& point) const;
    /// Squared distance from the box to point; 0 inside.
    float sqrDistance(const Vector3& point) const;
};

/// Exact comparison.
constexpr bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b)
{
    return !(a == b);
}

} // namespace engine
