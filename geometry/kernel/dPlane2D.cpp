/*
 * Builds two-dimensional lines and intersects them with others. The segment test first finds the
 * crossing with the unbounded line, then checks that the ends lie on opposite sides of it.
 */
#include "geometry/kernel/dPlane2D.h"

#include "engine/core/Log.h"

#include <cmath>

dPlane2D dPlane2D::fromTwoPoints(const dVec2& pa, const dVec2& pb)
{
    // d runs backwards, from pb to pa, so its clockwise turn is the left of pa -> pb. For (2, 0)
    // and (2, 5), d is (0, -1), the normal (-1, 0) and dist -2.
    dVec2 d = pa - pb;
    d.normalize();
    const dVec2 n(d.y, -d.x);
    return {n, n.dotProduct(pa)};
}

std::optional<dVec2> dPlane2D::intersectLineInfinite(const dVec2& from, const dVec2& to) const
{
    const dVec2 e = to - from;
    const double den = e.dotProduct(normal);
    if (std::abs(den) < PARALLEL_EPSILON) {
        return std::nullopt;
    }
    // From (1, 1) to (1, 3) against the x axis, den is 2 and t is -0.5, giving (1, 0), behind
    // from.
    const double t = -(from.dotProduct(normal) - dist) / den;
    return from + e * t;
}

std::optional<dVec2> dPlane2D::intersectLineSegment(const dVec2& from, const dVec2& to) const
{
    const std::optional<dVec2> hit = intersectLineInfinite(from, to);
    if (!hit) {
        return std::nullopt;
    }
    dVec2 toFrom = from - *hit;
    dVec2 toTo = to - *hit;
    toFrom.normalize();
    toTo.normalize();
    // An end on the line leaves a zero direction, so the dot is 0 and the hit is refused.
    if (toFrom.dotProduct(toTo) > SEGMENT_OPPOSITE_DOT) {
        return std::nullopt;
    }
    return hit;
}

dPlane2D::LineSegment dPlane2D::getLineOnPlane(double span) const
{
    // This point lies on the line only when the normal has unit length.
    const dVec2 c = normal * dist;
    const dVec2 t(normal.y, -normal.x);
    const LineSegment line{c + t * (span / 2.0), c - t * (span / 2.0)};
    for (const dVec2& p : {line.a, line.b}) {
        if (distanceTo(p) > ON_LINE_EPSILON) {
            engine::Log::error("dPlane2D::getLineOnPlane: getLineOnPlane error");
        }
    }
    return line;
}
