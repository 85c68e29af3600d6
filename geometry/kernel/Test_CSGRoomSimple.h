// The simple room: a box of walls with the room, two passages and a row of windows subtracted.
// It is the kernel's reference scene and the run-time home of list-by-list subtraction.
#pragma once

#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dBSPSimple.h"

#include <memory>

class Test_CSGRoomSimple {
public:
    /// Outer height of the wall box and height of the room cut out of it. [Units: world units]
    static constexpr float WALL_HEIGHT = 3.0f;
    static constexpr float ROOM_HEIGHT = 2.6f;
    /// The room is this much narrower than the walls on x and z (twice the wall thickness).
    static constexpr float ROOM_INSET = 0.4f;

    BrushPtr brush;
    bool bAddWindows = true;
    float sizeX = 5.0f; ///< [Units: world units]
    float sizeZ = 10.0f;
    MaterialRef testMat;
    MaterialRef testMat2;
    MaterialRef matWood;
    MaterialRef matPlaster;
    MaterialRef matConcrete;
    BrushList walls;

    /// For each cutter in order, walls = cutBrushFromList(walls, cutter); the input list itself
    /// when there is no cutter.
    static BrushList cutBrushListFromBrushList(const BrushList& walls, const BrushList& cutters);

    /// floor((sizeZ / 2 + 3) / 2) in single precision, when bAddWindows; else 0.
    int windowCount() const;
    /// z of window i's centre: 1 - sizeZ / 2 + 2 i. [Units: world units]
    float windowZ(int i) const;
    /// The room, the -x passage, the windows and the +x passage, in that order.
    BrushList makeCutters() const;
    /// brush = the wall box with its materials; walls = brush minus the cutters.
    void resetScene();
    /// The face BSP of walls, always splitting faces.
    std::unique_ptr<dBSPSimple> buildBSP() const;
};
