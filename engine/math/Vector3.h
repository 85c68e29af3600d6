// A 3D vector of floats: positions, directions, velocities, scales, Euler angles.
// Left-handed: x right, y up, z forward. Equality is exact; approximatelyEqual has a tolerance.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// normalize(): vectors shorter than this become zero. [Units: length]
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
    /// approximatelyEqual(): default tolerance on the distance. [Units: length]
    static constexpr float COMPARE_EPSILON = 1e-5f;
    /// angle(): below this product of squared lengths the angle reads 0.
    static constexpr float ANGLE_EPSILON_SQR = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    /// (v.x, v.y, zValue).
    constexpr explicit Vector3(const Vector2& v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector3 negativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    /// (x, y), dropping z.
    constexpr Vector2 xy() const { return {x, y}; }

    /// Component 0..2; any other index logs an error and reads 0.
    float operator[](int i) const;
    float& operator[](int i);

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector along this one; zero when shorter than NORMALIZE_EPSILON. This is unchanged.
    Vector3 normalized() const;
    /// Normalises in place, with the same rule as normalized().
    void normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    constexpr Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed frame cross(up, forward) = right.
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vector3& a, const Vector3& b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// current moved towards target by at most maxDistanceDelta; lands exactly on target.
    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// current turned towards target's direction by at most maxRadiansDelta, its length moved
    /// towards target's by at most maxMagnitudeDelta. A (nearly) zero current or target: moveTowards
    /// by maxMagnitudeDelta instead. [Units: radians, m]
    static Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    /// From a to b along the arc: the direction turns by t of the angle between them while the
    /// length goes linearly; t clamped to [0, 1]. Either (nearly) zero: lerp.
    static Vector3 slerp(const Vector3& a, const Vector3& b, float t);
    /// Unsigned angle between the two, in [0, 180]; 0 if either is (nearly) zero. [Units: degrees]
    static float angle(const Vector3& from, const Vector3& to);
    /// angle() signed by the turn about `axis` (positive: clockwise looking along axis). [Units: degrees]
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// v projected onto the line along onNormal; zero for a zero onNormal.
    static Vector3 project(const Vector3& v, const Vector3& onNormal);
    /// v with its component along planeNormal removed; v itself for a zero planeNormal.
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// v mirrored about the plane with unit normal inNormal.
    static Vector3 reflect(const Vector3& v, const Vector3& inNormal);
    /// Component-wise product.
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 min(const Vector3& a, const Vector3& b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 max(const Vector3& a, const Vector3& b)
    {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    /// v shortened to maxLength if longer; otherwise unchanged.
    static Vector3 clampMagnitude(const Vector3& v, float maxLength);
    /// Mathf::smoothDamp per component, with the speed cap on the vector's length; never
    /// overshoots target.
    static Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// True when the distance between a and b is at most eps.
    static bool approximatelyEqual(const Vector3& a, const Vector3& b, float eps = COMPARE_EPSILON);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v)
{
    return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator+(const Vector3& v)
{
    return v;
}
constexpr Vector3 operator*(const Vector3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& v)
{
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(const Vector3& v, float s)
{
    return {v.x / s, v.y / s, v.z / s};
}
/// Exact comparison.
constexpr bool operator==(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b)
{
    return !(a == b);
}

inline float Vector3::operator[](int i) const
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return Mathf::badIndex("Vector3::operator[]", i);
    }
}

inline float& Vector3::operator[](int i)
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return Mathf::badIndex("Vector3::operator[]", i);
    }
}

inline Vector3 Vector3::normalized() const
{
    const float length = magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : zero();
}

inline float Vector3::distance(const Vector3& a, const Vector3& b)
{
    return (a - b).magnitude();
}

inline Vector3 Vector3::lerp(const Vector3& a, const Vector3& b, float t)
{
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

inline Vector3 Vector3::lerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

inline float Vector3::angle(const Vector3& from, const Vector3& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < ANGLE_EPSILON_SQR) {
        return 0.0f;
    }
    return std::acos(Mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

namespace vector3_detail {
/// Unit a turned by `radians` in the plane of unit a and unit b, towards b; a vector square to a
/// when the two are opposite.
inline Vector3 turnTowards(const Vector3& a, const Vector3& b, float radians)
{
    Vector3 side = b - a * Vector3::dot(a, b);
    if (side.sqrMagnitude() < Vector3::ANGLE_EPSILON_SQR) {
        side = Vector3::cross(a, std::fabs(a.y) < 0.9f ? Vector3::up() : Vector3::right());
    }
    return a * std::cos(radians) + side.normalized() * std::sin(radians);
}
} // namespace vector3_detail

inline Vector3 Vector3::rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                      float maxMagnitudeDelta)
{
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength * targetLength < ANGLE_EPSILON_SQR) {
        return moveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float between = std::acos(Mathf::clamp(dot(from, to), -1.0f, 1.0f));
    const float length = Mathf::moveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (between <= maxRadiansDelta) {
        return to * length;
    }
    return vector3_detail::turnTowards(from, to, maxRadiansDelta) * length;
}

inline Vector3 Vector3::slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Mathf::clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    if (lengthA * lengthB < ANGLE_EPSILON_SQR) {
        return lerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float between = std::acos(Mathf::clamp(dot(from, to), -1.0f, 1.0f));
    return vector3_detail::turnTowards(from, to, between * t) * (lengthA + (lengthB - lengthA) * t);
}

inline float Vector3::signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    return angle(from, to) * Mathf::sign(dot(axis, cross(from, to)));
}

inline Vector3 Vector3::project(const Vector3& v, const Vector3& onNormal)
{
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero();
    }
    return onNormal * (dot(v, onNormal) / sqrLength);
}

inline Vector3 Vector3::projectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    const float sqrLength = planeNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return v;
    }
    return v - planeNormal * (dot(v, planeNormal) / sqrLength);
}

inline Vector3 Vector3::reflect(const Vector3& v, const Vector3& inNormal)
{
    return v - 2.0f * dot(v, inNormal) * inNormal;
}

inline Vector3 Vector3::clampMagnitude(const Vector3& v, float maxLength)
{
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

inline bool Vector3::approximatelyEqual(const Vector3& a, const Vector3& b, float eps)
{
    return (a - b).sqrMagnitude() <= eps * eps;
}

} // namespace engine
