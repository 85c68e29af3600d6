// A double-precision 3-vector: the point and direction type of the whole geometry kernel.
#pragma once

#include "engine/math/Bounds.h"

#include <span>
#include <string>

struct dVec3 {
    /// A vector shorter than this is never normalised: it is left unchanged. [Units: world units]
    static constexpr double NORMALIZE_EPSILON = 1e-9;
    /// |y| below which a perpendicular candidate counts as horizontal in getPerpendicularXZ.
    static constexpr double PERPENDICULAR_XZ_EPSILON = 1e-5;

    static const dVec3 zero;
    static const dVec3 up;
    static const dVec3 down;
    static const dVec3 const001;
    static const dVec3 const100;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr dVec3() = default;
    constexpr dVec3(double _x, double _y, double _z) : x(_x), y(_y), z(_z) {}
    /// Widens an engine float vector exactly.
    constexpr dVec3(const engine::Vector3& uv) : x(uv.x), y(uv.y), z(uv.z) {}
    /// Each component rounded to float.
    constexpr operator engine::Vector3() const
    {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    /// Component 0 x, 1 y, 2 z; any other index reads 0.
    constexpr double operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : 0.0; }
    /// Writes component i; any other index is ignored.
    void set(int i, double v);

    constexpr double dotProduct(const dVec3& b) const { return x * b.x + y * b.y + z * b.z; }
    /// this × b.
    constexpr dVec3 crossProduct(const dVec3& b) const
    {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    constexpr double lenSq() const { return x * x + y * y + z * z; }
    double len() const;
    constexpr double lenXZSq() const { return x * x + z * z; }
    double distance(const dVec3& other) const;
    double distanceSq(const dVec3& pos) const;
    /// Squared distance in x and z; y ignored.
    double distanceXZSq(const dVec3& pos) const;

    /// Divides by the length in place; a vector shorter than NORMALIZE_EPSILON is left unchanged.
    void normalize();
    /// (x, 0, z) normalised; (x, 0, z) itself when shorter than NORMALIZE_EPSILON.
    dVec3 setYTo0AndGetNormalized() const;
    /// Exact per-component compare lives in operator==; this one allows epsilon per component.
    bool compare(const dVec3& b, double epsilon) const;

    /// Largest absolute component; x/z ties go to z, y wins only when strictly larger.
    int getLargestAxis() const;
    /// Smallest absolute component; x/z ties go to z, y wins only when strictly smaller.
    int getSmallestAxis() const;
    /// 0 when |x| > |z|, else 2.
    int getLargestAxisExceptY() const;
    /// True when some |component| is strictly greater than f.
    bool hasCoordLargenThan(double f) const;

    /// `it` minus its component along `normal`; `it` unchanged for a zero normal.
    static dVec3 getProjected(const dVec3& it, const dVec3& normal);
    /// A unit vector orthogonal to this one (left unnormalised when shorter than NORMALIZE_EPSILON).
    dVec3 getPerpendicular() const;
    /// A perpendicular lying in the horizontal plane where possible.
    dVec3 getPerpendicularXZ() const;
    /// Rotated by Euler angles in degrees about the fixed axes x, then y, then z. This is unchanged.
    dVec3 rotate(const dVec3& rot) const;
    /// point + rotate(rot): this is an offset from point; it is not first moved by -point.
    dVec3 rotateAround(const dVec3& point, const dVec3& rot) const;

    /// a + (b - a) * fr; fr not clamped.
    static dVec3 lerp(const dVec3& a, const dVec3& b, double fr);
    /// (cos theta * radius * cos phi, sin theta * radius * cos phi, sin phi * radius). [Units: rad]
    static dVec3 polar(double radius, double theta, double phi);
    /// The mean of the points; zero for an empty list.
    static dVec3 pointCenter(std::span<const dVec3> corners);

    /// "x y z", each in the shortest general form of a double.
    std::string toString() const;

    friend constexpr bool operator==(const dVec3&, const dVec3&) = default;
};

inline constexpr dVec3 dVec3::zero{0.0, 0.0, 0.0};
inline constexpr dVec3 dVec3::up{0.0, 1.0, 0.0};
inline constexpr dVec3 dVec3::down{0.0, -1.0, 0.0};
inline constexpr dVec3 dVec3::const001{0.0, 0.0, 1.0};
inline constexpr dVec3 dVec3::const100{1.0, 0.0, 0.0};

constexpr dVec3 operator+(const dVec3& a, const dVec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr dVec3 operator-(const dVec3& a, const dVec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr dVec3 operator-(const dVec3& b)
{
    return {-b.x, -b.y, -b.z};
}
constexpr dVec3 operator*(const dVec3& left, double right)
{
    return {left.x * right, left.y * right, left.z * right};
}
constexpr dVec3 operator*(double left, const dVec3& right)
{
    return right * left;
}
/// Plain division; no zero check.
constexpr dVec3 operator/(const dVec3& left, double right)
{
    return {left.x / right, left.y / right, left.z / right};
}
