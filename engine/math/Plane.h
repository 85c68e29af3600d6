// A plane as a unit normal and a distance: the points p with dot(normal, p) + distance = 0.
// The positive side is the one the normal points to.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    /// Unit length (zero only when built from degenerate input).
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    /// raycast(): rays closer to parallel than this (|cos| of ray and normal) miss.
    static constexpr float PARALLEL_EPSILON = 1e-6f;

    constexpr Plane() = default;
    /// Through point, facing inNormal (normalised here).
    Plane(const Vector3& inNormal, const Vector3& point) { setNormalAndPosition(inNormal, point); }
    /// From a normal (normalised here) and the distance term d.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    /// Through three points; the normal is normalize(cross(b - a, c - a)) (zero if collinear).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { set3Points(a, b, c); }

    void setNormalAndPosition(const Vector3& inNormal, const Vector3& point);
    void set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    /// Signed distance from the plane: positive on the normal's side. [Units: m]
    float getDistanceToPoint(const Vector3& point) const { return Vector3::dot(normal, point) + distance; }
    /// True on the positive side (strictly).
    bool getSide(const Vector3& point) const { return getDistanceToPoint(point) > 0.0f; }
    /// True when both points are on the same side (points on the plane count as negative).
    bool sameSide(const Vector3& a, const Vector3& b) const { return getSide(a) == getSide(b); }
    /// Intersects the ray with the plane. `enter` gets the signed distance along the ray to the
    /// plane (negative when the plane is behind; 0 when parallel). Returns true only for a hit in
    /// front of the origin.
    bool raycast(const Ray& ray, float& enter) const;
    /// The point of the plane nearest to point.
    Vector3 closestPointOnPlane(const Vector3& point) const { return point - normal * getDistanceToPoint(point); }
    /// Turns the plane to face the other way, in place.
    void flip()
    {
        normal = -normal;
        distance = -distance;
    }
    /// This plane facing the other way.
    Plane flipped() const { return Plane(-normal, -distance); }
};

} // namespace engine
