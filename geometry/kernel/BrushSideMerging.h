// Coplanar face merging behind Brush::mergeBrushSides. Both forms make the same merges in the same
// order: always the first mergeable pair (a earlier in the list, b later), b folded into a.
#pragma once

#include "geometry/kernel/BrushSide.h"

#include <cstddef>

namespace brush_merging {

/// Rescans the whole list after every merge: the plain form, kept for lists that hold one side
/// twice. Returns the number of merges, at most `cap`.
std::size_t mergeByRescanning(BrushSideList& sides, std::size_t cap);

/// The same merges without rescanning: coplanar pairs are found once, and a pair that failed is
/// tried again only when one of its sides has changed since.
std::size_t mergeIndexed(BrushSideList& sides, std::size_t cap);

} // namespace brush_merging
