// Developer scene for splitting two-dimensional brushes with the mouse: a regular polygon is
// shown; dragging with the first button draws a line, and releasing splits every brush by the
// line through the drag ends. R resets, C/V add or remove a side, B/N grow or shrink the radius.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "geometry/kernel/Brush2D.h"

#include <cstdint>
#include <vector>

class Test_2D_Brush : public engine::Component {
public:
    /// Side tolerance of the mouse split.
    static constexpr double SPLIT_EPSILON = 0.001;
    /// How long each frame's drawing stays. [Units: s]
    static constexpr float DRAW_TIME = 0.1f;
    /// B/N change the radius by this much.
    static constexpr double RADIUS_STEP = 0.5;
    /// The start picks a side count in MIN_START_SIDES..MAX_START_SIDES, both included.
    static constexpr int MIN_START_SIDES = 3;
    static constexpr int MAX_START_SIDES = 6;

    std::int32_t sides = 4;
    double radius = 1.0;
    std::vector<Brush2D> brushes;
    engine::Vector3 mouseDragStart;
    engine::Vector3 mouseDragCur;

    Test_2D_Brush() = default;
    Test_2D_Brush(const Test_2D_Brush& other) = default;
    ~Test_2D_Brush() override;

    /// The perpendicular self-test, a random side count, then a reset.
    void Start() override;
    /// Drawing, keys and the mouse drag of one frame.
    void Update() override;

    /// brushes = [createPolygon(sides, radius)].
    void resetScene();
    /// Every brush split by the line through the drag ends (taken as (x, y)); the front and then
    /// the back piece of each, where present, make the new list.
    void splitByDrag();

private:
    void readKeys();
    void readMouse();
};
