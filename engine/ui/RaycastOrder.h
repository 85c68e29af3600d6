// Which of several UI elements under one screen point is on top.
#pragma once

#include <span>

namespace engine {

/// Everything that decides an element's place in the stacking order.
struct RaycastRank {
    bool bOverlay = true;  ///< screen-space overlay canvases draw over every world-space canvas
    int sortingOrder = 0;  ///< the canvas's sorting order; higher draws later
    float distance = 0.0f; ///< world-space canvases: distance along the pointer ray [Units: world units]
    int canvasIndex = 0;   ///< among canvases that tie on the above, later (higher) draws later
    int depth = 0;         ///< depth-first index inside the canvas; later children draw over earlier
};

class RaycastOrder {
public:
    /// True when `a` is drawn over `b`.
    static bool above(const RaycastRank& a, const RaycastRank& b);
};

} // namespace engine
