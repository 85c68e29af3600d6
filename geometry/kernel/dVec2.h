// A double-precision 2-vector: the point type of the kernel's two-dimensional lines and brushes.
#pragma once

#include "engine/math/Bounds.h"

#include <span>
#include <string>

struct dVec2 {
    /// A vector shorter than this is never normalised: it is left unchanged.
    static constexpr double NORMALIZE_EPSILON = 1e-9;
    /// testPerpendiculars: |dot| with the perpendicular above this is a failure.
    static constexpr double PERPENDICULAR_TEST_EPSILON = 0.001;

    static const dVec2 zero;
    static const dVec2 up;
    static const dVec2 down;

    double x = 0.0;
    double y = 0.0;

    constexpr dVec2() = default;
    constexpr dVec2(double _x, double _y) : x(_x), y(_y) {}
    constexpr dVec2(const engine::Vector2& v) : x(v.x), y(v.y) {}
    /// Takes x and y of a float 3-vector.
    constexpr dVec2(const engine::Vector3& v) : x(v.x), y(v.y) {}
    /// Each component rounded to float.
    constexpr operator engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    /// Component 0 x, 1 y; any other index reads 0.
    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : 0.0; }
    /// Writes component i; any other index is ignored.
    void set(int i, double v);

    constexpr double dotProduct(const dVec2& b) const { return x * b.x + y * b.y; }
    constexpr double lenSq() const { return x * x + y * y; }
    double len() const;
    double distance(const dVec2& o) const;
    double distanceSq(const dVec2& pos) const;
    /// In place; left unchanged when shorter than NORMALIZE_EPSILON.
    void normalize();
    /// (y, -x): a quarter turn clockwise.
    constexpr dVec2 getPerpendicular() const { return {y, -x}; }
    /// 1 when |y| > |x|, else 0.
    int getLargestAxis() const;
    /// (x, y, 0) in single precision.
    engine::Vector3 toVector3XY() const;

    /// (cos a * radius, sin a * radius). [Units: rad]
    static dVec2 polar(double angleRadians, double radius);
    /// The mean of the points; zero for an empty list.
    static dVec2 pointCenter(std::span<const dVec2> corners);
    /// Self-test of getPerpendicular over 0..720 degrees in half-degree steps; logs each failure.
    static void testPerpendiculars();

    /// "x y", each in the shortest general form of a double.
    std::string toString() const;

    friend constexpr bool operator==(const dVec2&, const dVec2&) = default;
};

inline constexpr dVec2 dVec2::zero{0.0, 0.0};
inline constexpr dVec2 dVec2::up{0.0, 1.0};
inline constexpr dVec2 dVec2::down{0.0, -1.0};

constexpr dVec2 operator+(const dVec2& a, const dVec2& b)
{
    return {a.x + b.x, a.y + b.y};
}
constexpr dVec2 operator-(const dVec2& a, const dVec2& b)
{
    return {a.x - b.x, a.y - b.y};
}
constexpr dVec2 operator-(const dVec2& b)
{
    return {-b.x, -b.y};
}
constexpr dVec2 operator*(const dVec2& left, double right)
{
    return {left.x * right, left.y * right};
}
constexpr dVec2 operator*(double left, const dVec2& right)
{
    return right * left;
}
/// Plain division; no zero check.
constexpr dVec2 operator/(const dVec2& left, double right)
{
    return {left.x / right, left.y / right};
}
