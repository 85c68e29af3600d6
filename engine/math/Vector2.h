// A 2D vector of floats: screen positions, touch deltas, texture coordinates, sizes.
// x right, y up. Equality is exact; approximatelyEqual compares with a tolerance.
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// normalize(): vectors shorter than this become zero. [Units: length]
    static constexpr float NORMALIZE_EPSILON = 1e-5f;
    /// approximatelyEqual(): default tolerance on the distance. [Units: length]
    static constexpr float COMPARE_EPSILON = 1e-5f;
    /// angle(): below this product of squared lengths the angle reads 0.
    static constexpr float ANGLE_EPSILON_SQR = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    /// Component 0 (x) or 1 (y); any other index logs an error and reads 0.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : Mathf::badIndex("Vector2::operator[]", i)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : Mathf::badIndex("Vector2::operator[]", i)); }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector along this one; zero when shorter than NORMALIZE_EPSILON. This is unchanged.
    Vector2 normalized() const;
    /// Normalises in place, with the same rule as normalized().
    void normalize() { *this = normalized(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }

    constexpr Vector2& operator+=(const Vector2& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    static float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b);
    /// a + (b - a) * t with t clamped to [0, 1].
    static Vector2 lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t);
    /// current moved towards target by at most maxDistanceDelta; lands exactly on target.
    static Vector2 moveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Unsigned angle between the two, in [0, 180]; 0 if either is (nearly) zero. [Units: degrees]
    static float angle(const Vector2& from, const Vector2& to);
    /// As angle(), positive when `to` is counter-clockwise from `from`. [Units: degrees]
    static float signedAngle(const Vector2& from, const Vector2& to);
    /// Component-wise product.
    static constexpr Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 min(const Vector2& a, const Vector2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 max(const Vector2& a, const Vector2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    /// v shortened to maxLength if longer; otherwise unchanged.
    static Vector2 clampMagnitude(const Vector2& v, float maxLength);
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    /// v mirrored about the line with unit normal `normal`.
    static Vector2 reflect(const Vector2& v, const Vector2& normal);
    /// Mathf::smoothDamp per component, with the speed cap on the vector's length.
    static Vector2 smoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// True when the distance between a and b is at most eps.
    static bool approximatelyEqual(const Vector2& a, const Vector2& b, float eps = COMPARE_EPSILON);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v)
{
    return {-v.x, -v.y};
}
constexpr Vector2 operator+(const Vector2& v)
{
    return v;
}
constexpr Vector2 operator*(const Vector2& v, float s)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(const Vector2& v, float s)
{
    return {v.x / s, v.y / s};
}
/// Exact comparison.
constexpr bool operator==(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b)
{
    return !(a == b);
}

inline Vector2 Vector2::normalized() const
{
    const float length = magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : zero();
}

inline float Vector2::distance(const Vector2& a, const Vector2& b)
{
    return (a - b).magnitude();
}

inline Vector2 Vector2::lerp(const Vector2& a, const Vector2& b, float t)
{
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

inline Vector2 Vector2::lerpUnclamped(const Vector2& a, const Vector2& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

inline Vector2 Vector2::moveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

inline float Vector2::angle(const Vector2& from, const Vector2& to)
{
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < ANGLE_EPSILON_SQR) {
        return 0.0f;
    }
    return std::acos(Mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

inline float Vector2::signedAngle(const Vector2& from, const Vector2& to)
{
    const float crossZ = from.x * to.y - from.y * to.x;
    return angle(from, to) * Mathf::sign(crossZ);
}

inline Vector2 Vector2::clampMagnitude(const Vector2& v, float maxLength)
{
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) {
        return v;
    }
    return v / std::sqrt(sqrLength) * maxLength;
}

inline Vector2 Vector2::reflect(const Vector2& v, const Vector2& normal)
{
    return v - 2.0f * dot(v, normal) * normal;
}

inline bool Vector2::approximatelyEqual(const Vector2& a, const Vector2& b, float eps)
{
    return (a - b).sqrMagnitude() <= eps * eps;
}

} // namespace engine
