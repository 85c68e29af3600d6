/*
 * Builds planes from points and classifies them by their normal. Both the constructors and
 * fromArray rely on fromThreePoints, which writes into the plane even when it fails. The facing
 * and compare tests read normal as it stands, so their thresholds assume unit length.
 */
#include "geometry/kernel/dPlane.h"

#include "engine/core/Log.h"

#include <cmath>
#include <string>

dPlane::dPlane(const dVec3& a, const dVec3& b, const dVec3& c)
{
    fromThreePoints(a, b, c);
}

dPlane::dPlane(std::span<const dVec3> p)
{
    if (p.size() < 3) {
        engine::Log::error("dPlane::dPlane: needs three points, got " + std::to_string(p.size()));
        return;
    }
    fromThreePoints(p[0], p[1], p[2]);
}

bool dPlane::fromThreePoints(const dVec3& a, const dVec3& b, const dVec3& c)
{
    // The length is twice the triangle's area, so tiny triangles fail as well as collinear points.
    // Swapping b and c flips the normal.
    normal = (c - a).crossProduct(b - a);
    const double l = normal.len();
    if (l < FROM_POINTS_EPSILON) {
        return false;
    }
    normal = normal / l;
    // Has to follow the normalisation, or dist would be scaled by l.
    dist = normal.dotProduct(a);
    return true;
}

bool dPlane::fromArray(std::span<const dVec3> ar)
{
    if (ar.size() < 3) {
        engine::Log::error("dPlane::fromArray: needs three points, got " + std::to_string(ar.size()));
        return false;
    }
    if (fromThreePoints(ar[0], ar[1], ar[2])) {
        return true;
    }
    for (std::size_t i = 1; i < ar.size(); ++i) {
        for (std::size_t j = i + 1; j < ar.size(); ++j) {
            if (fromThreePoints(ar[0], ar[i], ar[j])) {
                return true;
            }
        }
    }
    // Here normal holds the cross product of the last triple tried, and dist is unchanged.
    return false;
}

void dPlane::swapPlane()
{
    normal = -normal;
    dist = -dist;
}

bool dPlane::isWallPlane() const
{
    return std::abs(normal.y) < WALL_NORMAL_Y_EPSILON;
}

bool dPlane::isDownFacing() const
{
    // For a unit normal, 0.9 means within about 25.8 degrees of up.
    return normal.dotProduct(dVec3::up) > FACING_DOT;
}

bool dPlane::isUpFacing() const
{
    return normal.dotProduct(dVec3::down) > FACING_DOT;
}

bool dPlane::isZero() const
{
    return normal.lenSq() < ZERO_NORMAL_LEN_SQ;
}

bool dPlane::comparePlaneTo(const dPlane& o) const
{
    // A plane and its reverse do not match: unit normals that oppose lie 2 apart.
    if (std::abs(dist - o.dist) > COMPARE_DIST_EPSILON) {
        return false;
    }
    return normal.distance(o.normal) <= COMPARE_NORMAL_EPSILON;
}
