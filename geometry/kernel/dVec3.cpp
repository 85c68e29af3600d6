/*
 * Implements the measuring, projecting and rotating operations of dVec3. Apart from set and
 * normalize, the methods leave the vector alone and return a result. getPerpendicularXZ builds on
 * getPerpendicular, which in turn uses getProjected, so a change to the projection reaches both.
 */
#include "geometry/kernel/dVec3.h"

#include "geometry/kernel/NumberText.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double DEGREES_TO_RADIANS = std::numbers::pi / 180.0;

// Turns the pair (first, second) right-handedly by angleDegrees; a zero angle leaves it as is.
void rotatePair(double& first, double& second, double angleDegrees)
{
    if (angleDegrees == 0.0) {
        return;
    }
    const double a = angleDegrees * DEGREES_TO_RADIANS;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both results are computed before either is stored, because g still needs the old first.
    const double f = c * first - s * second;
    const double g = s * first + c * second;
    first = f;
    second = g;
}

} // namespace

void dVec3::set(int i, double v)
{
    if (i == 0) {
        x = v;
    } else if (i == 1) {
        y = v;
    } else if (i == 2) {
        z = v;
    }
}

double dVec3::len() const
{
    return std::sqrt(lenSq());
}

double dVec3::distance(const dVec3& other) const
{
    return (*this - other).len();
}

double dVec3::distanceSq(const dVec3& pos) const
{
    return (*this - pos).lenSq();
}

double dVec3::distanceXZSq(const dVec3& pos) const
{
    // Height is ignored: (0, 0, 0) and (3, 100, 4) give 25.
    const double dx = x - pos.x;
    const double dz = z - pos.z;
    return dx * dx + dz * dz;
}

void dVec3::normalize()
{
    const double l = len();
    if (l < NORMALIZE_EPSILON) {
        return;
    }
    x /= l;
    y /= l;
    z /= l;
}

dVec3 dVec3::setYTo0AndGetNormalized() const
{
    // A vertical vector becomes zero here, and normalize leaves it zero.
    dVec3 flat(x, 0.0, z);
    flat.normalize();
    return flat;
}

bool dVec3::compare(const dVec3& b, double epsilon) const
{
    // The tolerance applies per axis, not to the distance: with epsilon 1, (0, 0, 0) matches (1,
    // 1, 1).
    return std::abs(x - b.x) <= epsilon && std::abs(y - b.y) <= epsilon && std::abs(z - b.z) <= epsilon;
}

int dVec3::getLargestAxis() const
{
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    const double az = std::abs(z);
    // Y wins only when strictly greater, and a tie between x and z goes to z, so (2, 2, 2) gives
    // 2.
    if (ax > az) {
        return ay > ax ? 1 : 0;
    }
    return ay > az ? 1 : 2;
}

int dVec3::getSmallestAxis() const
{
    const double ax = std::abs(x);
    const double ay = std::abs(y);
    const double az = std::abs(z);
    if (ax < az) {
        return ay < ax ? 1 : 0;
    }
    return ay < az ? 1 : 2;
}

int dVec3::getLargestAxisExceptY() const
{
    return std::abs(x) > std::abs(z) ? 0 : 2;
}

bool dVec3::hasCoordLargenThan(double f) const
{
    return std::abs(x) > f || std::abs(y) > f || std::abs(z) > f;
}

dVec3 dVec3::getProjected(const dVec3& it, const dVec3& normal)
{
    const double nn = normal.dotProduct(normal);
    if (nn == 0.0) {
        return it;
    }
    // Dividing by nn lets normal have any length: (3, 4, 0) with normal (0, 2, 0) gives (3, 0, 0).
    return it - normal * (it.dotProduct(normal) / nn);
}

dVec3 dVec3::getPerpendicular() const
{
    // The axis least aligned with this vector; among components below 1 the earlier axis wins a tie.
    int axis = 0;
    // Components of 1 or more are never picked. If all three are that large, x stays, and it
    // cannot be parallel to this vector because y and z are nonzero.
    double bound = 1.0;
    for (int i = 0; i < 3; ++i) {
        const double a = std::abs((*this)[i]);
        if (a < bound) {
            bound = a;
            axis = i;
        }
    }
    dVec3 unit;
    unit.set(axis, 1.0);
    // For a zero vector the projection returns unit unchanged, so the result is (1, 0, 0).
    dVec3 p = getProjected(unit, *this);
    p.normalize();
    return p;
}

dVec3 dVec3::getPerpendicularXZ() const
{
    const dVec3 p = getPerpendicular();
    if (std::abs(p.y) < PERPENDICULAR_XZ_EPSILON) {
        return p;
    }
    // A second perpendicular, at right angles to p. For (1, 0, 0), p is (0, 1, 0) and c is (0, 0,
    // 1), which is horizontal.
    const dVec3 c = crossProduct(p);
    if (std::abs(c.y) < PERPENDICULAR_XZ_EPSILON) {
        return c;
    }
    const dVec3& flatter = std::abs(c.y) < std::abs(p.y) ? c : p;
    // Dropping y makes the result horizontal, at the price of an exact right angle.
    return flatter.setYTo0AndGetNormalized();
}

dVec3 dVec3::rotate(const dVec3& rot) const
{
    dVec3 v = *this;
    // The turns apply in the order x, y, z, each to the result of the one before. With rot (90,
    // 90, 0), (0, 1, 0) goes to (0, 0, 1) and then (1, 0, 0), up to rounding.
    rotatePair(v.y, v.z, rot.x);
    rotatePair(v.z, v.x, rot.y);
    rotatePair(v.x, v.y, rot.z);
    return v;
}

dVec3 dVec3::rotateAround(const dVec3& point, const dVec3& rot) const
{
    // This vector is an offset from point, not a position: (1, 0, 0) around (10, 0, 0) by 90
    // degrees about z gives about (10, 1, 0).
    return point + rotate(rot);
}

dVec3 dVec3::lerp(const dVec3& a, const dVec3& b, double fr)
{
    // fr is not clamped, so values outside 0..1 extrapolate.
    return a + (b - a) * fr;
}

dVec3 dVec3::polar(double radius, double theta, double phi)
{
    // theta turns within the xy plane and phi lifts towards z, both in radians; at phi = 0 the z
    // component is 0.
    return {std::cos(theta) * radius * std::cos(phi), std::sin(theta) * radius * std::cos(phi), std::sin(phi) * radius};
}

dVec3 dVec3::pointCenter(std::span<const dVec3> corners)
{
    if (corners.empty()) {
        return zero;
    }
    dVec3 sum = zero;
    for (const dVec3& c : corners) {
        sum = sum + c;
    }
    return sum / static_cast<double>(corners.size());
}

std::string dVec3::toString() const
{
    return numberText(x) + " " + numberText(y) + " " + numberText(z);
}
