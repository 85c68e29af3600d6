// Developer scene for the 2-D line: a random line is shown; dragging with the first button
// draws the drag segment and a star where it crosses the line. R, C, V, B and N each draw a new
// line (C/V and B/N also change the side count and radius, which nothing here draws).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "geometry/kernel/dPlane2D.h"

#include <cstdint>

class Test_2D_Plane : public engine::Component {
public:
    /// How long each frame's drawing stays. [Units: s]
    static constexpr float DRAW_TIME = 0.1f;
    /// The shown stretch of the line. [Units: world units]
    static constexpr double LINE_SPAN = 100.0;
    /// The star at a crossing: spokes of this half-length every STAR_ANGLE_STEP radians over a
    /// half turn.
    static constexpr double STAR_RADIUS = 0.25;
    static constexpr double STAR_ANGLE_STEP = 0.1;
    static constexpr double RADIUS_STEP = 0.5;
    static constexpr int MIN_START_SIDES = 3;
    static constexpr int MAX_START_SIDES = 6;
    /// A reset's line runs from (-LINE_END_X, k) to (LINE_END_X, 0), k a whole number in
    /// MIN_LINE_K..MAX_LINE_K, both included.
    static constexpr double LINE_END_X = 10.0;
    static constexpr int MIN_LINE_K = -10;
    static constexpr int MAX_LINE_K = 9;

    std::int32_t sides = 4;
    double radius = 1.0;
    dPlane2D plane;
    engine::Vector3 mouseDragStart;
    engine::Vector3 mouseDragCur;

    Test_2D_Plane() = default;
    Test_2D_Plane(const Test_2D_Plane& other) = default;
    ~Test_2D_Plane() override;

    /// The perpendicular self-test, a random side count, then a reset.
    void Start() override;
    /// Keys, the mouse drag and the line of one frame.
    void Update() override;

    /// A new random line.
    void resetScene();
    /// The star of spokes around p.
    static void drawStar(const dVec2& p, const engine::Color& c, float time);

private:
    void readKeys();
    void readMouse();
};
