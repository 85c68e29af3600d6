// Subtraction of a convex cutter from a convex piece (a brush or a single face). The piece is split
// by each cutter side in turn: what lies behind a side is outside the cutter and kept, what lies in
// front goes on to the next side, and what is in front of every side lies inside the cutter and is
// dropped. Brushes and faces share this loop; each brings its own split.
#pragma once

#include "engine/core/Log.h"
#include "geometry/kernel/Brush.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace convex_subtraction {

/// Cutters of fewer sides than a closed solid are not volumes: false, logged as from `caller`.
inline bool isUsableCutter(const Brush& cutter, std::string_view caller)
{
    if (static_cast<int>(cutter.sides.size()) >= Brush::MIN_VALID_SIDES) {
        return true;
    }
    engine::Log::error(std::string(caller) + ": cutter has " + std::to_string(cutter.sides.size()) +
                       " sides, a solid needs " + std::to_string(Brush::MIN_VALID_SIDES) + "; nothing cut");
    return false;
}

/// The pieces of original outside the cutter, in the order the cutter sides cut them off; [original]
/// itself when no part of it lies inside the cutter. split(piece, side) returns a record with
/// `front` (inside that side) and `back` pointers, either null. original is not changed.
template <class Ptr, class Split>
std::vector<Ptr> subtract(const Ptr& original, const BrushSideList& cutterSides, Split&& split)
{
    std::vector<Ptr> result;
    std::vector<Ptr> inside{original};
    for (const BrushSidePtr& s : cutterSides) {
        std::vector<Ptr> next;
        for (const Ptr& piece : inside) {
            auto parts = split(*piece, *s);
            if (parts.back) {
                result.push_back(std::move(parts.back));
            }
            if (parts.front) {
                next.push_back(std::move(parts.front));
            }
        }
        inside = std::move(next);
    }
    if (inside.empty()) {
        return {original};
    }
    return result;
}

} // namespace convex_subtraction
