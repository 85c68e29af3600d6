/*
 * Builds, combines, inverts and takes apart 4x4 transforms. trs() starts from rotate(), scales its
 * columns and writes the position, and lookAt() goes through trs(). The way back is rotation(),
 * which reads lossyScale(), has unitAxes() divide it out of the columns and hands the axes to
 * Quaternion::fromBasis(). Bad projection arguments are logged and give identity, while a singular
 * inverse() gives zero without a log entry. Of the members here, only setColumn(), setRow() and
 * the non-const operator() can change an existing matrix.
 */
#include "engine/math/Matrix4x4.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// rotation(): columns shorter than this carry no direction.
constexpr float DEGENERATE_AXIS_LENGTH = 1e-6f;

bool validIndex(int index)
{
    return index >= 0 && index < 4;
}

void logBadIndex(const char* where, int index)
{
    Log::error(std::string(where) + ": index " + std::to_string(index) + " out of range 0..3");
}

// The upper 3x3 columns, scale divided out; a zero column is rebuilt from the other two.
void unitAxes(const Matrix4x4& matrix, const Vector3& scale, Vector3 axes[3])
{
    // The division uses the signed scale. For a mirrored matrix lossyScale() has a negative x, so
    // column 0 is turned round and the axes form the right-handed basis that a rotation needs.
    for (int col = 0; col < 3; ++col) {
        const Vector3 column = matrix.getColumn(col).xyz();
        axes[col] = std::fabs(scale[col]) > DEGENERATE_AXIS_LENGTH ? column / scale[col] : Vector3::zero();
    }
    // This needs its own pass, because a rebuilt axis uses both neighbours after their scale is
    // gone. The cyclic order keeps the basis right-handed: a lost x is y cross z, a lost y is z
    // cross x. With two columns lost the cross product is zero, which rotation() tests for.
    for (int col = 0; col < 3; ++col) {
        if (axes[col] == Vector3::zero()) {
            axes[col] = Vector3::cross(axes[(col + 1) % 3], axes[(col + 2) % 3]).normalized();
        }
    }
}

} // namespace

Matrix4x4 Matrix4x4::trs(const Vector3& pos, const Quaternion& rot, const Vector3& scaleValue)
{
    Matrix4x4 result = rotate(rot);
    // Scaling the columns of R gives R * S, so the scale acts along the local axes before the
    // rotation. Scaling rows would give S * R, which shears a rotated object when the scale is
    // uneven.
    for (int row = 0; row < 3; ++row) {
        result.m[0 * 4 + row] *= scaleValue.x;
        result.m[1 * 4 + row] *= scaleValue.y;
        result.m[2 * 4 + row] *= scaleValue.z;
    }
    result.m[12] = pos.x;
    result.m[13] = pos.y;
    result.m[14] = pos.z;
    return result;
}

Matrix4x4 Matrix4x4::translate(const Vector3& v)
{
    Matrix4x4 result = identity();
    result.m[12] = v.x;
    result.m[13] = v.y;
    result.m[14] = v.z;
    return result;
}

Matrix4x4 Matrix4x4::rotate(const Quaternion& rot)
{
    // A quaternion that is not unit length would otherwise leak scale into the matrix. One too
    // short to normalise comes back as identity.
    const Quaternion q = Quaternion::normalize(rot);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each inner brace is a column, so it holds the image of one axis. For 90 degrees about z, zz
    // = wz = 0.5 and column 0 is (0, 1, 0): x turns into y.
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::scale(const Vector3& v)
{
    return {{v.x, 0.0f, 0.0f, 0.0f}, {0.0f, v.y, 0.0f, 0.0f}, {0.0f, 0.0f, v.z, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    // The conditions are phrased to hold for good input, so a NaN fails them and takes the error
    // path. Only the gap between near and far is tested, not their order.
    const bool bValid = fovDegrees > 0.0f && fovDegrees < 180.0f && aspect > PROJECTION_EPSILON &&
                        std::isfinite(aspect) && std::isfinite(zNear) && std::isfinite(zFar) &&
                        std::fabs(zFar - zNear) > PROJECTION_EPSILON;
    if (!bValid) {
        Log::error("Matrix4x4::perspective: needs 0 < fov < 180, aspect > 0 and near != far (fov " +
                   std::to_string(fovDegrees) + ", aspect " + std::to_string(aspect) + ", near " +
                   std::to_string(zNear) + ", far " + std::to_string(zFar) + ")");
        return identity();
    }
    // Cotangent of half the vertical angle: 90 degrees gives 1, and narrower views give more.
    const float focal = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // These two terms put z / w at -1 on near and +1 on far. With near 0.5 and far 100 they are
    // about 1.01005 and -1.00503: z = 0.5 gives -0.5 / 0.5 = -1, and z = 100 gives 100 / 100 = 1.
    result(2, 2) = (zFar + zNear) / depth;
    result(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view-space z into clip w, which makes the later divide shrink distant points. Element
    // (3, 3) must stay 0 as default-constructed.
    result(3, 2) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    // Negating the whole test sends NaN extents to the error path too; testing for <= would let
    // them through.
    if (!(std::fabs(width) > PROJECTION_EPSILON && std::fabs(height) > PROJECTION_EPSILON &&
          std::fabs(depth) > PROJECTION_EPSILON)) {
        Log::error("Matrix4x4::ortho: left/right, bottom/top and near/far must each differ");
        return identity();
    }
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / width;
    result(1, 1) = 2.0f / height;
    result(2, 2) = 2.0f / depth;
    // The offsets move the centre of the box to 0. For near 1 and far 11, z is scaled by 0.2 and
    // shifted by -1.2, so 1 maps to -1 and 11 to +1.
    result(0, 3) = -(right + left) / width;
    result(1, 3) = -(top + bottom) / height;
    result(2, 3) = -(zFar + zNear) / depth;
    return result;
}

Matrix4x4 Matrix4x4::lookAt(const Vector3& from, const Vector3& to, const Vector3& up)
{
    // Unit scale keeps this a pure rotation and move. If from equals to, lookRotation() gets no
    // direction and gives identity, leaving only the translation.
    return trs(from, Quaternion::lookRotation(to - from, up), Vector3::one());
}

// Cofactor expansion in double: the 2x2 minors of the lower two rows are shared by all the
// cofactors of the upper rows and vice versa.
Matrix4x4 Matrix4x4::inverse() const
{
    // Widening to double limits the rounding loss when the large products below nearly cancel.
    double a[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = m[i];
    }
    double inv[16];
    // inv becomes the adjugate in the same column-major layout: its element (row, col) is the
    // signed cofactor of element (col, row) of a. The transposition is therefore already done, and
    // inv[4] belongs to a[1].
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expansion along column 0 of a, reusing row 0 of the adjugate.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The comparison with zero is exact because a small determinant is not a singular matrix: a
    // uniform scale of 1e-4 has a determinant near 1e-12 and still inverts. The second test
    // catches NaN and infinite input.
    if (det == 0.0 || !std::isfinite(det)) {
        return zero();
    }
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) {
        result.m[i] = static_cast<float>(inv[i] / det);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result.m[row * 4 + col] = m[col * 4 + row];
        }
    }
    return result;
}

// Laplace expansion along column 0 with shared 2x2 minors of columns 2 and 3.
float Matrix4x4::determinant() const
{
    const double a[16] = {m[0], m[1], m[2],  m[3],  m[4],  m[5],  m[6],  m[7],
                          m[8], m[9], m[10], m[11], m[12], m[13], m[14], m[15]};
    // minor(r0, r1) of columns 2 and 3
    auto minor = [&a](int r0, int r1) { return a[8 + r0] * a[12 + r1] - a[8 + r1] * a[12 + r0]; };
    // Each c is the 3x3 determinant left after removing column 0 and one row. The alternating
    // cofactor signs are applied in the final sum, not here.
    const double c0 = a[5] * minor(2, 3) - a[6] * minor(1, 3) + a[7] * minor(1, 2);
    const double c1 = a[4] * minor(2, 3) - a[6] * minor(0, 3) + a[7] * minor(0, 2);
    const double c2 = a[4] * minor(1, 3) - a[5] * minor(0, 3) + a[7] * minor(0, 1);
    const double c3 = a[4] * minor(1, 2) - a[5] * minor(0, 2) + a[6] * minor(0, 1);
    return static_cast<float>(a[0] * c0 - a[1] * c1 + a[2] * c2 - a[3] * c3);
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& v) const
{
    const Vector4 p = *this * Vector4(v, 1.0f);
    // Under a perspective() matrix w is the view-space depth, so this is a point level with the
    // camera. For affine matrices w is 1 and the divide changes nothing.
    if (p.w == 0.0f) {
        return p.xyz();
    }
    return p.xyz() / p.w;
}

Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]};
}

Vector3 Matrix4x4::multiplyVector(const Vector3& v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector4 Matrix4x4::getColumn(int index) const
{
    if (!validIndex(index)) {
        logBadIndex("Matrix4x4::getColumn", index);
        return Vector4::zero();
    }
    const std::size_t c = static_cast<std::size_t>(index) * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

Vector4 Matrix4x4::getRow(int index) const
{
    if (!validIndex(index)) {
        logBadIndex("Matrix4x4::getRow", index);
        return Vector4::zero();
    }
    // A row is spread through the column-major storage in steps of four.
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::setColumn(int index, const Vector4& column)
{
    if (!validIndex(index)) {
        logBadIndex("Matrix4x4::setColumn", index);
        return;
    }
    for (int row = 0; row < 4; ++row) {
        m[index * 4 + row] = column[row];
    }
}

void Matrix4x4::setRow(int index, const Vector4& row)
{
    if (!validIndex(index)) {
        logBadIndex("Matrix4x4::setRow", index);
        return;
    }
    for (int col = 0; col < 4; ++col) {
        m[col * 4 + index] = row[col];
    }
}

float Matrix4x4::operator()(int row, int col) const
{
    if (!validIndex(row) || !validIndex(col)) {
        // Reports the row if it is bad, otherwise the column: (0, 9) logs 9 and (7, 9) logs 7.
        return Mathf::badIndex("Matrix4x4::operator()", validIndex(row) ? col : row);
    }
    return m[col * 4 + row];
}

float& Matrix4x4::operator()(int row, int col)
{
    if (!validIndex(row) || !validIndex(col)) {
        // The reference returned here lies outside m, so assigning through a bad index leaves the
        // matrix as it was.
        return Mathf::badIndex("Matrix4x4::operator()", validIndex(row) ? col : row);
    }
    return m[col * 4 + row];
}

Quaternion Matrix4x4::rotation() const
{
    Vector3 axes[3];
    unitAxes(*this, lossyScale(), axes);
    // One zero column has been rebuilt by now. A zero axis here means too little is left to define
    // a rotation.
    if (axes[0] == Vector3::zero() || axes[1] == Vector3::zero() || axes[2] == Vector3::zero()) {
        return Quaternion::identity();
    }
    return Quaternion::fromBasis(axes[0], axes[1], axes[2]);
}

Vector3 Matrix4x4::lossyScale() const
{
    const Vector3 x = getColumn(0).xyz();
    const Vector3 y = getColumn(1).xyz();
    const Vector3 z = getColumn(2).xyz();
    // A negative triple product means the columns are left-handed. Lengths cannot tell which axis
    // was flipped, so x takes the sign: a scale of (1, -2, 1) reads back as (-1, 2, 1), and
    // rotation() makes up the difference with a half turn about local z.
    const float mirror = Vector3::dot(Vector3::cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    return {mirror * x.magnitude(), y.magnitude(), z.magnitude()};
}

bool Matrix4x4::isIdentity() const
{
    // Exact, so a product that differs from identity by rounding alone gives false;
    // approximatelyEqual() covers that case.
    return *this == identity();
}

bool Matrix4x4::isFinite() const
{
    for (float value : m) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

bool Matrix4x4::approximatelyEqual(const Matrix4x4& a, const Matrix4x4& b, float eps)
{
    for (int i = 0; i < 16; ++i) {
        // Written as not <= so that a NaN difference counts as unequal. Two equal infinities also
        // fail, since their difference is NaN.
        if (!(std::fabs(a.m[i] - b.m[i]) <= eps)) {
            return false;
        }
    }
    return true;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (std::size_t col = 0; col < 4; ++col) {
        for (std::size_t row = 0; row < 4; ++row) {
            // Column col of the result is a applied to column col of b. Results go to a separate
            // matrix, so m = m * n never reads a half-written operand.
            result.m[col * 4 + row] = a.m[row] * b.m[col * 4] + a.m[4 + row] * b.m[col * 4 + 1] +
                                      a.m[8 + row] * b.m[col * 4 + 2] + a.m[12 + row] * b.m[col * 4 + 3];
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v)
{
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int i = 0; i < 16; ++i) {
        // Float comparison rules apply: -0 equals 0, and a matrix holding a NaN is not equal even
        // to itself.
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

} // namespace engine
