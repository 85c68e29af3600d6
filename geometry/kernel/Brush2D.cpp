/*
 * Builds convex polygons and cuts them along a line. The corner points are the source of truth:
 * calcPlanes derives the side lines from them, and creating, cloning or moving a polygon ends with
 * that call. splitBrush reads only the points, so its pieces can be split again before they have
 * side lines. Code that needs the lines of a cut piece must call calcPlanes first.
 */
#include "geometry/kernel/Brush2D.h"

#include "engine/core/Log.h"
#include "geometry/kernel/NumberText.h"
#include "geometry/kernel/dWinding.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double DEGREES_TO_RADIANS = std::numbers::pi / 180.0;
constexpr double FULL_TURN_DEGREES = 360.0;

int sideOf(double d, double epsilon)
{
    // The band includes its limits: with epsilon 0.1, a distance of exactly 0.1 is still on the
    // line.
    return d > epsilon ? dWinding::SIDE_FRONT : d < -epsilon ? dWinding::SIDE_BACK : dWinding::SIDE_ON;
}

// On an axis line the crossing takes the line's coordinate exactly.
dVec2 crossingPoint(const dVec2& p, const dVec2& q, double dp, double dq, const dPlane2D& pl)
{
    dVec2 mid;
    for (int k = 0; k < 2; ++k) {
        if (pl.normal[k] == 1.0) {
            mid.set(k, pl.dist);
        } else if (pl.normal[k] == -1.0) {
            // A normal of -1 flips the sign: normal (-1, 0) with dist -3 is the line x = 3.
            mid.set(k, -pl.dist);
        } else {
            // Linear interpolation by signed distance: dp = 2 and dq = -6 give 2 / 8, a quarter of
            // the way from p to q. The two distances must have opposite signs, which also keeps
            // the divisor from being zero.
            mid.set(k, p[k] + dp / (dp - dq) * (q[k] - p[k]));
        }
    }
    return mid;
}

} // namespace

Brush2D Brush2D::createPolygon(int sides, double radius)
{
    Brush2D brush;
    if (sides < MIN_POLYGON_SIDES) {
        engine::Log::error("Brush2D::createPolygon: a polygon needs three sides, got " + std::to_string(sides));
        return brush;
    }
    for (int i = 0; i < sides; ++i) {
        // Sine for x and cosine for y make the corners run clockwise from the top: four sides with
        // radius 1 give about (0, 1), (1, 0), (0, -1), (-1, 0).
        const double a = FULL_TURN_DEGREES / sides * i * DEGREES_TO_RADIANS;
        brush.points.emplace_back(std::sin(a) * radius, std::cos(a) * radius);
    }
    brush.calcPlanes();
    return brush;
}

void Brush2D::calcPlanes()
{
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (sides.size() <= i) {
            sides.emplace_back();
        }
        const dVec2& a = points[i];
        const dVec2& b = points[(i + 1) % n];
        const dPlane2D plane = dPlane2D::fromTwoPoints(a, b);
        sides[i].plane = plane;
        for (const dVec2& q : {a, b}) {
            const double d = plane.distanceTo(q);
            // Both ends of an edge should lie on its own line. A miss is only logged; the computed
            // plane stays in use.
            if (std::abs(d) > PLANE_CHECK_EPSILON) {
                engine::Log::error("Brush2D::calcPlanes: plane calculation went wrong? D " + numberText(d));
            }
        }
    }
}

void Brush2D::translate(const dVec2& delta)
{
    for (dVec2& q : points) {
        q = q + delta;
    }
    calcPlanes();
}

Brush2D Brush2D::cloneBrush() const
{
    Brush2D copy;
    copy.points = points;
    copy.calcPlanes();
    return copy;
}

Brush2D::SplitResult Brush2D::splitBrush(const dPlane2D& pl, double epsilon) const
{
    const std::size_t n = points.size();
    std::vector<double> dists(n);
    std::vector<int> sideOfPoint(n);
    bool anyFront = false;
    bool anyBack = false;
    for (std::size_t i = 0; i < n; ++i) {
        dists[i] = pl.distanceTo(points[i]);
        sideOfPoint[i] = sideOf(dists[i], epsilon);
        anyFront = anyFront || sideOfPoint[i] == dWinding::SIDE_FRONT;
        anyBack = anyBack || sideOfPoint[i] == dWinding::SIDE_BACK;
    }
    SplitResult result;
    // Also taken by a brush without points, which comes back as an empty back part.
    if (!anyFront) {
        result.back = cloneBrush();
        return result;
    }
    if (!anyBack) {
        result.front = cloneBrush();
        return result;
    }
    Brush2D& front = result.front.emplace();
    Brush2D& back = result.back.emplace();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const int s = sideOfPoint[i];
        // A corner on the line belongs to both pieces and is itself the cut point, so its edges
        // add no crossing.
        if (s == dWinding::SIDE_ON) {
            front.points.push_back(points[i]);
            back.points.push_back(points[i]);
            continue;
        }
        (s == dWinding::SIDE_FRONT ? front : back).points.push_back(points[i]);
        const int sNext = sideOfPoint[next];
        // Only an edge running from front to back or the reverse is cut. For the square (-1, 1),
        // (1, 1), (1, -1), (-1, -1) and the line x = 0, the crossings (0, 1) and (0, -1) go to
        // both pieces in walking order, which keeps each one clockwise.
        if (sNext != dWinding::SIDE_ON && sNext != s) {
            const dVec2 mid = crossingPoint(points[i], points[next], dists[i], dists[next], pl);
            front.points.push_back(mid);
            back.points.push_back(mid);
        }
    }
    return result;
}
