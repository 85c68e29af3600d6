// A 4x4 float matrix acting on column vectors: p' = M * p, and (A * B) * p applies B first.
// Storage is column-major, m[col * 4 + row]; element (row, col) is operator()(row, col).
// The translation sits in column 3. A default-constructed matrix is all zeros.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    /// perspective() / ortho(): extents closer than this are degenerate.
    static constexpr float PROJECTION_EPSILON = 1e-6f;
    /// approximatelyEqual(): default tolerance per element.
    static constexpr float COMPARE_EPSILON = 1e-5f;

    constexpr Matrix4x4() = default;
    /// From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}
    {}

    static constexpr Matrix4x4 identity()
    {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    static constexpr Matrix4x4 zero() { return {}; }

    /// Translate * rotate * scale: scales first, then rotates, then moves to pos.
    static Matrix4x4 trs(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 translate(const Vector3& v);
    static Matrix4x4 rotate(const Quaternion& q);
    static Matrix4x4 scale(const Vector3& v);
    /// Projection from left-handed view space (x right, y up, looking along +z) to clip space:
    /// x, y and z / w in [-1, 1], z / w = -1 at near and +1 at far.
    /// @param fovDegrees  vertical field of view. [Units: degrees] [Limit: (0, 180)]
    /// @param aspect      width / height. [Limit: > 0]
    /// @param zNear, zFar distances of the clip planes. [Units: m] [Limit: zNear != zFar]
    /// Bad arguments log an error and give identity.
    static Matrix4x4 perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection of the view-space box onto [-1, 1]^3 (near -> -1, far -> +1).
    /// Degenerate extents log an error and give identity.
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Local-to-world of an object at `from` whose forward looks at `to` (up as in lookRotation);
    /// its inverse is the view matrix of a camera there.
    static Matrix4x4 lookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up());

    /// General inverse; a singular matrix gives zero. This is unchanged.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    /// M * (v, 1) with the divide by w; w = 0 gives the undivided xyz.
    Vector3 multiplyPoint(const Vector3& v) const;
    /// M * (v, 1) using the upper 3x4 only (no projection, no divide): for affine matrices.
    Vector3 multiplyPoint3x4(const Vector3& v) const;
    /// M * (v, 0): rotation and scale, no translation.
    Vector3 multiplyVector(const Vector3& v) const;

    /// Column / row 0..3; a bad index logs an error and gives (or changes) nothing.
    Vector4 getColumn(int index) const;
    Vector4 getRow(int index) const;
    void setColumn(int index, const Vector4& column);
    void setRow(int index, const Vector4& row);
    /// Element at (row, col), each 0..3; a bad index logs an error and reads 0.
    float operator()(int row, int col) const;
    float& operator()(int row, int col);

    /// Rotation of the upper 3x3 with the scale divided out (see lossyScale).
    Quaternion rotation() const;
    /// Lengths of the first three columns; x is negative when the 3x3 mirrors (determinant < 0),
    /// so trs(translation, rotation(), lossyScale()) rebuilds a TRS matrix.
    Vector3 lossyScale() const;
    /// Column 3 as a point.
    Vector3 translation() const { return {m[12], m[13], m[14]}; }
    /// Exactly the identity.
    bool isIdentity() const;
    bool isFinite() const;
    /// True when every element of a and b differs by at most eps.
    static bool approximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = COMPARE_EPSILON);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
/// Exact comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b)
{
    return !(a == b);
}

} // namespace engine
