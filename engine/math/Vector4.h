// A 4D vector of floats: homogeneous points (w = 1) and directions (w = 0), matrix columns.
// Equality is exact; approximatelyEqual compares with a tolerance.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Length, dot product and distance treat w like the other three components. The point (0, 0, 0, 1)
// therefore has magnitude 1, while the difference of two points with w = 1 has w = 0, so their
// distance equals the 3D one.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// normalize(): vectors shorter than this become zero.
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
    /// approximatelyEqual(): default tolerance on the distance.
    static constexpr float COMPARE_EPSILON = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {}
    /// (v.x, v.y, v.z, wValue): w = 1 for a point, 0 for a direction.
    constexpr explicit Vector4(const Vector3& v, float wValue = 0.0f) : x(v.x), y(v.y), z(v.z), w(wValue) {}
    /// (v.x, v.y, 0, 0).
    constexpr explicit Vector4(const Vector2& v) : x(v.x), y(v.y) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// (x, y, z), dropping w (no divide).
    constexpr Vector3 xyz() const { return {x, y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }

    /// Component 0..3; any other index logs an error and reads 0.
    float operator[](int i) const;
    // For a valid index the reference is to the component itself, so assigning through it changes
    // this vector.
    float& operator[](int i);

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector along this one; zero when shorter than NORMALIZE_EPSILON. This is unchanged.
    Vector4 normalized() const;
    void normalize() { *this = normalized(); }
    // One infinite or NaN component is enough to make this false.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

    constexpr Vector4& operator+=(const Vector4& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // The divisor is not checked here or in operator/; normalized(), moveTowards() and project()
    // each rule out a zero divisor before they divide.
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float distance(const Vector4& a, const Vector4& b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector4 lerp(const Vector4& a, const Vector4& b, float t);
    static Vector4 lerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    /// v projected onto the line along onNormal; zero for a zero onNormal.
    static Vector4 project(const Vector4& v, const Vector4& onNormal);
    static constexpr Vector4 scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Chosen per component, so the result may equal neither input: (1, 5, 0, 0) and (2, 3, 0, 0)
    // give (1, 3, 0, 0).
    static Vector4 min(const Vector4& a, const Vector4& b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
    }
    static Vector4 max(const Vector4& a, const Vector4& b)
    {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
    }
    static bool approximatelyEqual(const Vector4& a, const Vector4& b, float eps = COMPARE_EPSILON);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v)
{
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator+(const Vector4& v)
{
    return v;
}
constexpr Vector4 operator*(const Vector4& v, float s)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator/(const Vector4& v, float s)
{
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
/// Exact comparison.
constexpr bool operator==(const Vector4& a, const Vector4& b)
{
    // Float rules apply: 0 equals -0, and a vector holding a NaN is unequal even to itself.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b)
{
    return !(a == b);
}

inline float Vector4::operator[](int i) const
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        return Mathf::badIndex("Vector4::operator[]", i);
    }
}

inline float& Vector4::operator[](int i)
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        return Mathf::badIndex("Vector4::operator[]", i);
    }
}

inline Vector4 Vector4::normalized() const
{
    const float length = magnitude();
    // The strict > also sends a length equal to the epsilon, or a NaN length, to zero(). Example:
    // (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
    return length > NORMALIZE_EPSILON ? *this / length : zero();
}

inline float Vector4::distance(const Vector4& a, const Vector4& b)
{
    return (a - b).magnitude();
}

inline Vector4 Vector4::lerp(const Vector4& a, const Vector4& b, float t)
{
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

inline Vector4 Vector4::lerpUnclamped(const Vector4& a, const Vector4& b, float t)
{
    // Values of t outside [0, 1] extrapolate: from zero to (4, 0, 0, 2), t = 1.5 gives (6, 0, 0,
    // 3). At t = 1 the sum a + (b - a) may differ from b by rounding, whereas moveTowards()
    // returns target itself on arrival.
    return a + (b - a) * t;
}

inline Vector4 Vector4::moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
{
    const Vector4 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // loses the sign: with a distance of 5 and a delta of -5, 25 <= 25 would wrongly count as
    // arrival. A negative delta instead falls through and moves away from target.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // Dividing by the distance gives a unit direction, which is then scaled to the step. From zero
    // to (0, 0, 3, 4) with a delta of 2.5, 25 exceeds 6.25 and the result is (0, 0, 1.5, 2).
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

inline Vector4 Vector4::project(const Vector4& v, const Vector4& onNormal)
{
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) {
        return zero();
    }
    // Dividing by the squared length cancels the length of onNormal both in the dot product and in
    // the final scaling, so it need not be a unit vector. For v = (2, 3, 4, 1) and onNormal = (0,
    // 7, 0, 0), 21 / 49 * 7 gives (0, 3, 0, 0).
    return onNormal * (dot(v, onNormal) / sqrLength);
}

inline bool Vector4::approximatelyEqual(const Vector4& a, const Vector4& b, float eps)
{
    // Comparing squares avoids the root and keeps the limit inclusive. The sign of eps has no
    // effect, and a NaN difference compares false.
    return (a - b).sqrMagnitude() <= eps * eps;
}

} // namespace engine
