// Subtraction of two-dimensional brushes, and the developer scene that cuts brushes out of each
// other with the mouse: the same split-and-keep-the-outside scheme the 3-D brushes follow.
// Dragging with the first button sizes a polygon between the drag ends; releasing adds it, cuts
// it from the brushes or both, by mode. Q/W change the side count, A/S the mode.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "geometry/kernel/Brush2D.h"
#include "geometry/scene/ScreenLabels.h"

#include <cstdint>
#include <optional>
#include <vector>

enum class Test2DCSGMode : std::int32_t { AddBrush = 0, CutFromWorld = 1, CutAndAdd = 2, ModeTypes = 3 };

class Test_2D_CSG : public engine::Component {
public:
    /// Side tolerance of the splits in subtractBrush.
    static constexpr double SUBTRACT_EPSILON = 0.001;
    /// How long each frame's drawing stays. [Units: s]
    static constexpr float DRAW_TIME = 0.1f;
    /// The side count never goes below this: a polygon of fewer sides is empty, and an empty
    /// cutter (no side lines) would take away every brush.
    static constexpr std::int32_t MIN_SIDE_COUNT = Brush2D::MIN_POLYGON_SIDES;
    static constexpr const char* MODE_NAMES[] = {"AddBrush", "CutFromWorld", "CutAndAdd"};

    std::int32_t wantedSideCount = 4;
    std::optional<Brush2D> creatingBrush;
    engine::Vector3 mouseDragStart;
    engine::Vector3 mouseDragCur;
    std::vector<Brush2D> brushes;
    Test2DCSGMode mode = Test2DCSGMode::AddBrush;
    /// The two label lines (side count, mode).
    ScreenLabels labels;

    Test_2D_CSG() = default;
    Test_2D_CSG(const Test_2D_CSG& other) = default;
    ~Test_2D_CSG() override;
    /// A copy shows its labels on its own copied label objects.
    void remapReferences(const engine::CloneMap& map) override { labels.remap(map); }

    /// Keys, the mouse drag, the drawing and the labels of one frame.
    void Update() override;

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
    /// The name of mode.
    static const char* modeName(Test2DCSGMode mode);

private:
    void readKeys();
    void readMouse();
    void draw();
};
