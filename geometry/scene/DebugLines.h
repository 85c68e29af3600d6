// Debug lines as scene objects: headless there is no screen to draw on, so each line is a game
// object with a two-point LineRenderer that lives for the requested time. Tests and tools find
// them by name and read their points and colour.
#pragma once

#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {
class LineRenderer;
}

class DebugLines {
public:
    /// Name of a timed debug line object.
    static constexpr const char* LINE_NAME = "DebugLine";
    /// Name of an overlay (gizmo) line object: it lasts to the end of the frame that drew it.
    static constexpr const char* GIZMO_NAME = "GizmoLine";
    /// Width of every line. [Units: m]
    static constexpr float LINE_WIDTH = 0.02f;

    /// A world-space line from `from` to `to`, destroyed once `duration` seconds of scaled time
    /// have passed (at the end of this frame for 0 or less).
    static engine::LineRenderer* drawLine(const engine::Vector3& from, const engine::Vector3& to,
                                          const engine::Color& color, float duration);
    /// An overlay line, destroyed at the end of this frame.
    static engine::LineRenderer* drawGizmoLine(const engine::Vector3& from, const engine::Vector3& to,
                                               const engine::Color& color);
    /// Line objects of that name not yet destroyed, in creation order.
    /// [Allocates; for inspection]
    static std::vector<engine::LineRenderer*> liveLines(std::string_view name = LINE_NAME);
    /// The live lines of that name drawn in `color`.
    static std::vector<engine::LineRenderer*> liveLines(const engine::Color& color, std::string_view name = LINE_NAME);
};
