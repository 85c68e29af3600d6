// A rotation as a unit quaternion (x, y, z, w). Rotations compose right to left: (a * b) * v
// rotates v by b, then by a. Euler angles are in degrees and apply Z first, then X, then Y
// (about fixed world axes), so euler(x, y, z) = euler(0, y, 0) * euler(x, 0, 0) * euler(0, 0, z).
// Equality is exact; approximatelyEqual compares the rotations with a tolerance.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// normalize(), angleAxis(), lookRotation(): lengths below this count as zero.
    static constexpr float NORMALIZE_EPSILON = 1e-6f;
    /// slerp(): above this |dot| the two are so close that a normalised lerp is used instead.
    static constexpr float SLERP_LINEAR_DOT = 0.9995f;
    /// fromToRotation(): a cosine within this of -1 counts as opposite vectors.
    static constexpr float OPPOSITE_EPSILON = 1e-6f;
    /// approximatelyEqual(): default tolerance on the angle between the rotations. [Units: degrees]
    static constexpr float COMPARE_EPSILON_DEGREES = 1e-3f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation from Euler angles, Z then X then Y. [Units: degrees]
    static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles (Z then X then Y) giving this rotation, each in [0, 360). Within about 0.06
    /// degrees of x = +-90 (gimbal lock) z is 0 and y carries the whole turn about the vertical.
    /// [Units: degrees]
    Vector3 eulerAngles() const;
    /// Rotation of `degrees` about `axis` (normalised here); a zero axis gives identity.
    static Quaternion angleAxis(float degrees, const Vector3& axis);
    /// The angle [0, 360] and unit axis of this rotation; identity gives 0 about (1, 0, 0).
    void toAngleAxis(float& degrees, Vector3& axis) const;
    /// Rotation whose forward (z) is `forward` and whose up (y) is as close to `up` as it can be.
    /// A zero forward gives identity; an up parallel to forward gives the shortest turn from z.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// Rotation of an orthonormal basis given as its x, y and z axes (the columns of its matrix).
    static Quaternion fromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);

    /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// `from` turned towards `to` by at most maxDegreesDelta; lands exactly on `to`.
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Shortest rotation taking direction `from` onto direction `to`. Opposite vectors turn 180
    /// degrees about an axis perpendicular to `from`; a zero vector gives identity.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    /// The inverse rotation (conjugate over squared length); a zero quaternion gives identity.
    static Quaternion inverse(const Quaternion& q);
    /// Angle between two rotations, in [0, 180]. [Units: degrees]
    static float angle(const Quaternion& a, const Quaternion& b);
    static constexpr float dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// q scaled to unit length; shorter than NORMALIZE_EPSILON gives identity.
    static Quaternion normalize(const Quaternion& q);
    Quaternion normalized() const { return normalize(*this); }
    /// True when a and b rotate alike within eps degrees (q and -q are the same rotation).
    static bool approximatelyEqual(const Quaternion& a, const Quaternion& b, float eps = COMPARE_EPSILON_DEGREES);

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
    /// Component 0..3 (x, y, z, w); any other index logs an error and reads 0.
    float operator[](int i) const;
    float& operator[](int i);
};

/// Composition: the result rotates by b, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// v rotated by q (q assumed unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v)
{
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::cross(axis, v);
    return v + q.w * t + Vector3::cross(axis, t);
}

/// Exact comparison.
constexpr bool operator==(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b)
{
    return !(a == b);
}

} // namespace engine
