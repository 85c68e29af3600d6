// The brush subtraction scene (known to scene files as "Test_SimpleCSG"): a box and a long box
// cutter; A/S/D turn the cutter by 45 degrees about X/Y/Z, Y cuts it out of the brushes, R
// starts over. The subtraction itself is Test_SimpleCSG's, which the game uses at run time.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Test_SimpleCSG.h"

class Test_SimpleCSGScene : public engine::Component, public Test_SimpleCSG {
public:
    static constexpr const char* TYPE_NAME = "Test_SimpleCSG";
    static constexpr double ROTATE_STEP = 45.0; ///< [Units: degrees]

    MaterialRef matRedTrans;
    MaterialRef matBlue;
    BrushList brushes;
    BrushPtr cutter;

    Test_SimpleCSGScene() = default;
    Test_SimpleCSGScene(const Test_SimpleCSGScene& other) = default;
    ~Test_SimpleCSGScene() override;

    void Start() override;
    /// R: reset; A, S, D: turn the cutter; Y: cut. Each logs its command.
    void Update() override;

    /// Clears the shown objects; the box (-5, -5, -5)-(5, 5, 5) and the cutter (-2, -2, -2)-(8, 2, 2).
    void resetScene();
    /// Shows the cutter and every brush again.
    void rebuildDebugMeshes();
    /// brushes = cutBrushFromList(brushes, cutter), then rebuildDebugMeshes.
    void cutBrush();

private:
    void rotateCutter(const dVec3& angles);
};
