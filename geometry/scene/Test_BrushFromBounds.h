// Developer scene for box brushes and splitting: a box and a plane are shown; T picks a new
// random plane, Y splits every brush by it (keeping both pieces), R starts over.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dPlane.h"

class Test_BrushFromBounds : public engine::Component {
public:
    /// The box edges stay this long. [Units: s]
    static constexpr float EDGE_DRAW_TIME = 100.0f;
    /// randomizePlane: the plane through (0, 10, 0), (r1, 0, 0), (0, r2, r3), r1 uniform in
    /// 0..PLANE_X_MAX and r2, r3 in PLANE_YZ_MIN..0.
    static constexpr float PLANE_X_MAX = 5.0f;
    static constexpr float PLANE_YZ_MIN = -4.0f;

    MaterialRef mat;
    MaterialRef redMatTrans;
    dPlane randomPlane;
    BrushList brushes;

    Test_BrushFromBounds() = default;
    Test_BrushFromBounds(const Test_BrushFromBounds& other) = default;
    ~Test_BrushFromBounds() override;

    void Start() override;
    /// R: resetScene, T: randomizePlane, Y: cutBrush.
    void Update() override;

    /// Clears the shown objects and brushes; one box (edges drawn red) and the first plane.
    void resetScene();
    /// A new random plane, shown.
    void randomizePlane();
    /// Every brush split by randomPlane (no material), both pieces kept where present; shown.
    void cutBrush();
};
