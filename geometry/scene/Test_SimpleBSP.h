// Developer scene for the face BSP: keys 1 to 8 build one of eight arrangements of boxes (a
// slab with walls, pillars, crossing and randomly turned boxes) and show the boxes and the
// visible faces of their BSP.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

class Test_SimpleBSP : public engine::Component {
public:
    static constexpr int FIRST_EXAMPLE = 1;
    static constexpr int LAST_EXAMPLE = 8;
    static constexpr int START_EXAMPLE = 3;
    /// Random turns are uniform in -MAX_RANDOM_ANGLE..MAX_RANDOM_ANGLE per axis. [Units: degrees]
    static constexpr float MAX_RANDOM_ANGLE = 360.0f;

    MaterialRef matBlue;
    BrushList brushes;

    Test_SimpleBSP() = default;
    Test_SimpleBSP(const Test_SimpleBSP& other) = default;
    ~Test_SimpleBSP() override;

    void Start() override;
    /// Keys 1 to 8: setupExample of that number.
    void Update() override;

    /// Clears brushes; for 1..8 adds that example's boxes, clears the shown objects, shows every
    /// brush and a "SidesObject" of their BSP. Other numbers only clear the brushes.
    void setupExample(int i);
    /// Removes "DebugBrush", "DebugPlane", "DebugWinding" and "SidesObject", then shows every brush.
    void rebuildDebugMeshes();
    /// A random value uniform in -f..f; nothing calls it.
    static float myRandSpan(float f);

private:
    void addExampleBoxes(int i);
    /// count randomly sized and turned boxes; with bFirstLong the first reaches far along z.
    void addRandomBoxes(int count, bool bFirstLong);
    static BrushPtr randomlyTurned(BrushPtr b);
};
