#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// eulerAngles(): cos x below this is treated as gimbal lock (x = +-90), where z and y turn
// about the same axis and only their sum is defined. At the limit the y and z read from the
// matrix are still good to about 0.01 degrees.
constexpr double GIMBAL_COS_LIMIT = 1e-3;
// lookRotation()/fromToRotation(): squared lengths below this count as zero vectors.
constexpr float ZERO_SQR_LENGTH = 1e-12f;
constexpr double PI_DOUBLE = 3.14159265358979323846;

// Angle wrapped into [0, 360); guards the float rounding of a tiny negative up to 360.
float wrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

Quaternion scaled(const Quaternion& q, float s)
{
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion added(const Quaternion& a, const Quaternion& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

Quaternion conjugate(const Quaternion& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

// A unit axis perpendicular to the unit vector v.
Vector3 anyPerpendicular(const Vector3& v)
{
    Vector3 axis = Vector3::cross(Vector3::right(), v);
    if (axis.sqrMagnitude() < Quaternion::NORMALIZE_EPSILON) {
        axis = Vector3::cross(Vector3::up(), v);
    }
    return axis.normalized();
}

} // namespace

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees)
{
    const float halfX = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfY = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float halfZ = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(halfX), 0.0f, 0.0f, std::cos(halfX)};
    const Quaternion qy{0.0f, std::sin(halfY), 0.0f, std::cos(halfY)};
    const Quaternion qz{0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ)};
    return qy * qx * qz;
}

// For R = Ry * Rx * Rz the matrix holds: R12 = -sin x, (R10, R11) = cos x (sin z, cos z) and
// (R02, R22) = cos x (sin y, cos y). Near gimbal lock z is taken as 0, where R00 = cos y and
// R20 = -sin y hold for any x.
Vector3 Quaternion::eulerAngles() const
{
    const Quaternion q = normalize(*this);
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double xAngle = std::atan2(-r12, cosX);
    double yAngle = 0.0;
    double zAngle = 0.0;
    if (cosX > GIMBAL_COS_LIMIT) {
        yAngle = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        zAngle = std::atan2(r10, r11);
    } else {
        yAngle = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    }
    constexpr double rad2Deg = 180.0 / PI_DOUBLE;
    return {wrapDegrees(xAngle * rad2Deg), wrapDegrees(yAngle * rad2Deg), wrapDegrees(zAngle * rad2Deg)};
}

Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis)
{
    const float length = axis.magnitude();
    if (length < NORMALIZE_EPSILON) {
        return identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 unit = axis / length * std::sin(half);
    return {unit.x, unit.y, unit.z, std::cos(half)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const
{
    const Quaternion q = normalize(*this);
    const float w = Mathf::clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
    if (sinHalf < NORMALIZE_EPSILON) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3(q.x, q.y, q.z) / sinHalf;
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up)
{
    const Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const Vector3 side = Vector3::cross(up, zAxis);
    if (side.sqrMagnitude() < ZERO_SQR_LENGTH) {
        return fromToRotation(Vector3::forward(), zAxis);
    }
    const Vector3 xAxis = side.normalized();
    return fromBasis(xAxis, Vector3::cross(zAxis, xAxis), zAxis);
}

// Shepperd's method: take the largest of w, x, y, z from the diagonal for a stable square root.
Quaternion Quaternion::fromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis)
{
    const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalize(q);
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    float cosTheta = dot(a, b);
    Quaternion end = b;
    if (cosTheta < 0.0f) {
        cosTheta = -cosTheta;
        end = scaled(b, -1.0f);
    }
    if (cosTheta > SLERP_LINEAR_DOT) {
        return normalize(added(a, scaled(added(end, scaled(a, -1.0f)), t)));
    }
    const float theta = std::acos(cosTheta);
    // cosTheta <= SLERP_LINEAR_DOT here, so the root is well away from zero.
    const float sinTheta = std::sqrt(1.0f - cosTheta * cosTheta);
    const float weightA = std::sin((1.0f - t) * theta) / sinTheta;
    const float weightB = std::sin(t * theta) / sinTheta;
    return normalize(added(scaled(a, weightA), scaled(end, weightB)));
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    const Quaternion end = dot(a, b) < 0.0f ? scaled(b, -1.0f) : b;
    return normalize(added(scaled(a, 1.0f - t), scaled(end, t)));
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float degrees = angle(from, to);
    if (degrees == 0.0f || degrees <= maxDegreesDelta) {
        return to;
    }
    return slerpUnclamped(from, to, maxDegreesDelta / degrees);
}

// Half-vector construction: (cross(f, t), 1 + dot(f, t)) normalised is the rotation by the angle
// between f and t, exact without trigonometry.
Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float cosAngle = Vector3::dot(f, t);
    if (cosAngle < -1.0f + OPPOSITE_EPSILON) {
        const Vector3 axis = anyPerpendicular(f);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 axis = Vector3::cross(f, t);
    return normalize({axis.x, axis.y, axis.z, 1.0f + cosAngle});
}

Quaternion Quaternion::inverse(const Quaternion& q)
{
    const float lengthSqr = q.sqrMagnitude();
    if (lengthSqr < NORMALIZE_EPSILON * NORMALIZE_EPSILON) {
        return identity();
    }
    return scaled(conjugate(q), 1.0f / lengthSqr);
}

// From the relative rotation conj(a) * b: its half angle is atan2(|xyz|, |w|), which keeps
// precision for small angles (acos of a dot near 1 does not) and ignores the lengths of a and b.
float Quaternion::angle(const Quaternion& a, const Quaternion& b)
{
    const Quaternion relative = conjugate(a) * b;
    const float sinHalf = Vector3(relative.x, relative.y, relative.z).magnitude();
    return 2.0f * std::atan2(sinHalf, std::fabs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalize(const Quaternion& q)
{
    const float length = std::sqrt(q.sqrMagnitude());
    if (!(length >= NORMALIZE_EPSILON)) {
        return identity();
    }
    return scaled(q, 1.0f / length);
}

bool Quaternion::approximatelyEqual(const Quaternion& a, const Quaternion& b, float eps)
{
    return angle(a, b) <= eps;
}

float Quaternion::operator[](int i) const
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
        return Mathf::badIndex("Quaternion::operator[]", i);
    }
}

float& Quaternion::operator[](int i)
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
        return Mathf::badIndex("Quaternion::operator[]", i);
    }
}

} // namespace engine
