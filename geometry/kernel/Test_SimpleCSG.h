// Brush subtraction: what is left of a brush outside a convex cutter, as convex pieces.
#pragma once

#include "geometry/kernel/Brush.h"

class Test_SimpleCSG {
public:
    /// The parts of original outside cutter: one piece per cutter side at most, each new, whose new
    /// faces lie on the cutter's planes with that side's material (or original's first side material
    /// with bNeverCopyMaterialFromCutter). A cutter that does not overlap gives [original] itself.
    /// Refused with a logged error: a null brush or cutter (empty result for a null original,
    /// [original] for a null cutter) and a cutter of fewer than Brush::MIN_VALID_SIDES sides,
    /// which is no closed solid ([original]). Neither input changes.
    static BrushList subtractBrush(const BrushPtr& original, const BrushPtr& cutter);
    /// Concatenation, in order, of subtractBrush(b, cutter) over brushes.
    static BrushList cutBrushFromList(const BrushList& brushes, const BrushPtr& cutter);
};
