/*
 * Walks windings, sides, brushes and BSP nodes and turns their edges or faces into debug objects.
 * The brush overloads call the side overloads, which skip sides without a winding and pass the
 * rest to the winding overloads, where the lines are made. Edge lines expire through DebugLines,
 * while the face objects of showGeometry get no lifetime here.
 */
#include "geometry/scene/GeometryDebugDraw.h"

#include "engine/core/Log.h"
#include "geometry/scene/BrushObjects.h"
#include "geometry/scene/DebugLines.h"

void GeometryDebugDraw::debugDrawEdges(const dWinding& w, const engine::Color& c, float time)
{
    const std::size_t n = w.p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the loop: with four points, i = 3 joins p[3] to p[0]. An empty winding
        // never enters the loop, so there is no division by zero.
        DebugLines::drawLine(w.p[i], w.p[(i + 1) % n], c, time);
    }
}

void GeometryDebugDraw::debugDrawEdges(const BrushSide& side, const engine::Color& c, float time)
{
    if (side.winding) {
        debugDrawEdges(*side.winding, c, time);
    }
}

void GeometryDebugDraw::debugDrawEdges(const Brush& brush, const engine::Color& c, float time)
{
    for (const BrushSidePtr& side : brush.sides) {
        debugDrawEdges(*side, c, time);
    }
}

void GeometryDebugDraw::debugDrawEdges(const BrushSide& side, const engine::Matrix4x4& localToWorld,
                                       const engine::Color& c, float time)
{
    if (side.winding) {
        // With a matrix the side is drawn as all pairs of corners rather than as an outline: 12
        // lines for a square instead of 4.
        drawFilledTransformed(*side.winding, localToWorld, c, time);
    }
}

void GeometryDebugDraw::drawFilledTransformed(const dWinding& w, const engine::Matrix4x4& localToWorld,
                                              const engine::Color& col, float time)
{
    const std::vector<engine::Vector3> points = w.getPointsAsVector3();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // n points give n * (n - 1) lines, 6 for a triangle. Each segment is drawn in both
        // directions, and the diagonals cross the interior.
        for (std::size_t j = 0; j < points.size(); ++j) {
            if (i != j) {
                DebugLines::drawLine(localToWorld.multiplyPoint(points[i]), localToWorld.multiplyPoint(points[j]), col,
                                     time);
            }
        }
    }
}

void GeometryDebugDraw::drawGizmoLines(const dWinding& w)
{
    const std::size_t n = w.p.size();
    for (std::size_t i = 0; i < n; ++i) {
        DebugLines::drawGizmoLine(w.p[i], w.p[(i + 1) % n], GIZMO_COLOR);
    }
}

void GeometryDebugDraw::drawWindingsGizmos(const BrushSide& side)
{
    if (side.winding) {
        drawGizmoLines(*side.winding);
    }
}

void GeometryDebugDraw::drawWindingsGizmos(const Brush& brush)
{
    for (const BrushSidePtr& side : brush.sides) {
        drawWindingsGizmos(*side);
    }
}

void GeometryDebugDraw::debugDrawVertsLineXZ(const Brush2D& brush, const engine::Color& col, float time)
{
    const std::size_t n = brush.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const dVec2& a = brush.points[i];
        const dVec2& b = brush.points[(i + 1) % n];
        DebugLines::drawLine(dVec3(a.x, a.y, 0.0), dVec3(b.x, b.y, 0.0), col, time);
    }
}

void GeometryDebugDraw::showGeometry(const dBSPSimple& bsp)
{
    for (const auto& node : bsp.nodes) {
        // One solid brush is enough to hide all the faces of the node.
        if (!node->solidBrushes.empty()) {
            continue;
        }
        for (const BrushSidePtr& face : node->geometry) {
            if (!face->winding) {
                continue;
            }
            // The message is only a notice; the face is still shown.
            if (face->winding->hasColinearVertex()) {
                engine::Log::info(COLINEAR_VERTEX_LINE);
            }
            // Each face gets its own new material and, through the shared builder, a collider.
            BrushObjects::getGameObject(*face->winding, engine::Color::red());
        }
    }
}
