// Subtraction of two-dimensional brushes, and the state of the developer scene that cuts brushes
// out of each other: the same split-and-keep-the-outside scheme the 3-D brushes follow.
#pragma once

#include "geometry/Brush2D.h"
#include "engine/math/Bounds.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class Test2DCSGMode : std::int32_t { AddBrush = 0, CutFromWorld = 1, CutAndAdd = 2, ModeTypes = 3 };

class Test_2D_CSG {
public:
    /// Side tolerance of the splits in subtractBrush.
    static constexpr double SUBTRACT_EPSILON = 0.001;

    std::int32_t wantedSideCount = 4;
    std::optional<Brush2D> creatingBrush;
    engine::Vector3 mouseDragStart;
    engine::Vector3 mouseDragCur;
    std::vector<Brush2D> brushes;
    Test2DCSGMode mode = Test2DCSGMode::AddBrush;

    /// The parts of original outside cutter, split along the cutter's side lines (pieces hold
    /// points only); [original] itself, untouched, when the cutter does not reach it.
    static std::vector<Brush2D> subtractBrush(const Brush2D& original, const Brush2D& cutter);
    /// subtractBrush(b, cutter) of each brush, concatenated in order.
    static std::vector<Brush2D> cutBrushFromList(const std::vector<Brush2D>& brushes, const Brush2D& cutter);
    /// cutBrushFromList for each cutter in turn. The inputs are unchanged.
    static std::vector<Brush2D> cutBrushListFromBrushList(const std::vector<Brush2D>& walls,
                                                          const std::vector<Brush2D>& cutters);

    /// mode + d, wrapped into 0..2: below 0 gives 2, 3 or more gives 0.
    void changeMode(int d);
    /// The creating brush: a polygon of wantedSideCount sides, radius half the drag length, centred
    /// on the drag's midpoint (drag points taken as (x, y)).
    void updateCreatingBrush();
    /// Applies the creating brush by mode (add, cut from brushes, or cut and add), then clears it.
    void onCreatingBrushFinished();
};
