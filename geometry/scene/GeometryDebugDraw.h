// Debug drawing of kernel geometry as line objects (DebugLines) and debug scene objects
// (BrushObjects): winding and brush edges, transformed fills, overlay lines, 2-D brushes and the
// visible faces of a face BSP. For inspection only; nothing in the game reads what it draws.
#pragma once

#include "engine/math/Math.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/Brush2D.h"
#include "geometry/kernel/BrushSide.h"
#include "geometry/kernel/dBSPSimple.h"
#include "geometry/kernel/dWinding.h"

class GeometryDebugDraw {
public:
    static constexpr const char* COLINEAR_VERTEX_LINE = "Col vertex!";

    /// A line for each edge (p[i] to p[i+1], the last to the first), for `time` seconds.
    static void debugDrawEdges(const dWinding& w, const engine::Color& c, float time);
    /// The winding's edges of a side with a winding.
    static void debugDrawEdges(const BrushSide& side, const engine::Color& c, float time);
    /// The edges of every side that has a winding.
    static void debugDrawEdges(const Brush& brush, const engine::Color& c, float time);
    /// A side's drawFilledTransformed, nothing without winding.
    static void debugDrawEdges(const BrushSide& side, const engine::Matrix4x4& localToWorld, const engine::Color& c,
                               float time);
    /// A line between every ordered pair of distinct points, both ends taken to world space.
    static void drawFilledTransformed(const dWinding& w, const engine::Matrix4x4& localToWorld,
                                      const engine::Color& col, float time);
    /// An overlay line for each edge, for this frame.
    static void drawGizmoLines(const dWinding& w);
    static void drawWindingsGizmos(const BrushSide& side);
    static void drawWindingsGizmos(const Brush& brush);
    /// Handles are not drawn: kept so callers that draw them read the same as the others.
    static void drawWindingsHandles(const dWinding&) {}
    static void drawWindingsHandles(const BrushSide&) {}
    static void drawWindingsHandles(const Brush&) {}

    /// Every edge of the 2-D brush, each point (x, y) drawn at (x, y, 0), for `time` seconds.
    static void debugDrawVertsLineXZ(const Brush2D& brush, const engine::Color& col, float time);

    /// For every face of every non-solid node: logs COLINEAR_VERTEX_LINE when its winding has
    /// three nearly collinear neighbours, and makes a red "DebugWinding" object of it.
    static void showGeometry(const dBSPSimple& bsp);

    /// The overlay line colour.
    static constexpr engine::Color GIZMO_COLOR = engine::Color::white();
};
