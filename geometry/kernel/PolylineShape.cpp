/*
 * Implements the queries and edits on a polyline's point list. The area queries, the offsetting
 * and the convexity test wrap from the last point to the first, while determineAxes compares only
 * consecutive points in the list. Its choice of two axes drives both isConvex and the convex
 * partition, so those two work in the same plane. Edits change nodes in place, and the ones that
 * need existing points leave the list as it is when there are too few.
 */
#include "geometry/kernel/PolylineShape.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BayazitDecomposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

void PolylineShape::setPoints(std::span<const dVec3> mapPoly)
{
    Points points;
    points.reserve(mapPoly.size());
    for (const dVec3& p : mapPoly) {
        points.push_back(static_cast<engine::Vector3>(p));
    }
    nodes = std::move(points);
}

bool PolylineShape::localContainsPointXZ(const engine::Vector3& point) const
{
    if (nodes.empty()) {
        engine::Log::error("Polyline::localContainsPointXZ: the outline has no points");
        return false;
    }
    // Crossings of the ray towards +x; the strict comparisons decide points on the outline.
    bool inside = false;
    // Starting from the last point makes the first pass test the closing edge.
    engine::Vector3 prev = nodes.back();
    for (const engine::Vector3& cur : nodes) {
        // The z test is true only when the edge's ends lie on different sides of the point's z, so
        // prev.z - cur.z can't be zero in the division after it. For the point (1, 1) in a square
        // from 0 to 4, only the edge at x = 4 counts (-3 < 0), one crossing, so it is inside.
        if ((point.z < prev.z) != (point.z < cur.z) &&
            point.x - cur.x < (point.z - cur.z) * (prev.x - cur.x) / (prev.z - cur.z)) {
            inside = !inside;
        }
        prev = cur;
    }
    return inside;
}

engine::Vector3 PolylineShape::calcLocalCenter() const
{
    if (nodes.empty()) {
        return engine::Vector3::zero();
    }
    engine::Vector3 sum;
    for (const engine::Vector3& p : nodes) {
        sum += p;
    }
    return sum / static_cast<float>(nodes.size());
}

engine::Bounds PolylineShape::calcLocalBounds() const
{
    if (nodes.empty()) {
        return {};
    }
    // Seeded with the first point, so the origin is not drawn into the box when the path lies away
    // from it.
    engine::Bounds bb(nodes.front(), engine::Vector3::zero());
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        bb.encapsulate(nodes[i]);
    }
    return bb;
}

PolylineShape::Points PolylineShape::generateInnerLine(float ofs) const
{
    const std::size_t n = nodes.size();
    Points normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3 e = (nodes[(i + 1) % n] - nodes[i]).normalized();
        // Up × edge: an edge along +x gets the normal -z.
        normals[i] = {e.z, 0.0f, -e.x};
    }
    Points result(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Corner i joins edge i and the edge before it; adding n keeps the unsigned index from
        // wrapping below zero at i = 0. The sum is normalized, so the point moves by exactly ofs
        // and at a right angle each edge shifts by only about 0.707 ofs.
        const engine::Vector3 corner = (normals[i] + normals[(i + n - 1) % n]).normalized();
        result[i] = nodes[i] - corner * ofs;
    }
    return result;
}

void PolylineShape::determineAxes(int& axis0, int& axis1) const
{
    std::array<int, 3> varies{0, 0, 0};
    // Written as i + 1 < size because size - 1 would wrap to a huge value on an empty list.
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            if (std::abs(nodes[i + 1][k] - nodes[i][k]) > AXIS_VARIES_EPSILON) {
                ++varies[static_cast<std::size_t>(k)];
            }
        }
    }
    // x is preferred, then y. When all three coordinates vary the result is (0, 1) and z is
    // dropped; when nothing varies it is (1, 2).
    if (varies[0] > 0) {
        axis0 = 0;
        axis1 = varies[1] > 0 ? 1 : 2;
    } else {
        axis0 = 1;
        axis1 = 2;
    }
}

float PolylineShape::CrossProductLength(float Ax, float Ay, float Bx, float By, float Cx, float Cy)
{
    return (Ax - Bx) * (Cy - By) - (Ay - By) * (Cx - Bx);
}

bool PolylineShape::isConvex() const
{
    int axis0 = 0;
    int axis1 = 0;
    determineAxes(axis0, axis1);
    const std::size_t n = nodes.size();
    bool bNegative = false;
    bool bPositive = false;
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& a = nodes[i];
        const engine::Vector3& b = nodes[(i + 1) % n];
        const engine::Vector3& c = nodes[(i + 2) % n];
        const float cross = CrossProductLength(a[axis0], a[axis1], b[axis0], b[axis1], c[axis0], c[axis1]);
        bNegative = bNegative || cross < 0.0f;
        bPositive = bPositive || cross > 0.0f;
        // One left and one right turn settle it, so the remaining corners needn't be looked at.
        if (bNegative && bPositive) {
            return false;
        }
    }
    return true;
}

std::vector<PolylineShape::Points> PolylineShape::toConvexPolysLocalSpace() const
{
    int axis0 = 0;
    int axis1 = 0;
    determineAxes(axis0, axis1);
    // The partition works in the plane of the two axes kept.
    const int skipped = axis1 == 1 ? 2 : axis1 == 2 && axis0 == 0 ? 1 : 0;
    return BayazitDecomposer::ConvexPartition2DSkipAxis(nodes, skipped);
}

void PolylineShape::OnSetAllYToZero()
{
    engine::Log::info("Polyline::OnSetAllYToZero: OnSetAllYToZero");
    for (engine::Vector3& p : nodes) {
        p.y = 0.0f;
    }
}

void PolylineShape::OnRemoveLastPoint()
{
    if (!nodes.empty()) {
        nodes.pop_back();
    }
}

void PolylineShape::OnRemoveFirstPoint()
{
    if (!nodes.empty()) {
        nodes.erase(nodes.begin());
    }
}

void PolylineShape::AddToStart()
{
    engine::Log::info("Polyline::AddToStart: AddToStart");
    if (nodes.size() < MIN_NODES_TO_EDIT) {
        engine::Log::warning("Polyline::AddToStart: Can't add, must have at least 2 nodes!");
        return;
    }
    // A copy, since the insertion moves the elements. With points at x = -3 and 3 the new first
    // point is -3 - 6 / 2 = -6.
    const engine::Vector3 p0 = nodes[0];
    nodes.insert(nodes.begin(), p0 - (nodes[1] - p0) / 2.0f);
}

void PolylineShape::AddToEnd()
{
    engine::Log::info("Polyline::AddToEnd: AddToEnd");
    if (nodes.size() < MIN_NODES_TO_EDIT) {
        engine::Log::warning("Polyline::AddToEnd: Can't add, must have at least 2 nodes!");
        return;
    }
    const engine::Vector3 last = nodes.back();
    nodes.push_back(last + (last - nodes[nodes.size() - 2]) / 2.0f);
}

void PolylineShape::Reverse()
{
    std::reverse(nodes.begin(), nodes.end());
}

float PolylineShape::snapToGrid(float f, float v)
{
    if (v == 0.0f || !std::isfinite(v)) {
        // A zero grid would turn the value into NaN and write it into the points.
        engine::Log::error("Polyline::snapToGrid: grid size must be non-zero and finite, got " + std::to_string(v));
        return f;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(f / v) * v;
}

engine::Vector3 PolylineShape::snapToGrid(const engine::Vector3& p, float v)
{
    // Each coordinate is checked on its own, so an unusable grid logs three errors and returns p
    // unchanged.
    return {snapToGrid(p.x, v), snapToGrid(p.y, v), snapToGrid(p.z, v)};
}
