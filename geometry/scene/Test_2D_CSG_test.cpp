/*
 * Tests the cutting functions and the mode handling by direct calls, with no camera or input.
 * Results are judged mainly by summed area, so the checks hold however the outside is divided into
 * pieces. Where the number of pieces matters, only a lower bound is asked for.
 */
#include "geometry/scene/Test_2D_CSG.h"

#include "geometry/kernel/Brush2DTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double NEAR = 1e-12;

using brush2dtest::areaOf;
using brush2dtest::box;

} // namespace

TEST(Test_2D_CSG, SubtractKeepsTheOutside)
{
    const Brush2D wall = box(0, 0, 4, 2);
    struct Case {
        const char* name;
        Brush2D cutter;
        double area; // left of the wall
        std::size_t minPieces;
    };
    // The wall's area is 4 * 2 = 8. The hole and the corner bite each overlap it by 1 * 1, which
    // leaves 7. All four side lines of the hole run through the wall, but only two of the bite's
    // do, hence at least 4 and 2 pieces.
    const Case cases[] = {
        {"hole in the middle", box(1, 0.5, 2, 1.5), 7.0, 4},
        {"bite from a corner", box(3, -1, 5, 1), 7.0, 2},
        {"whole wall", box(-1, -1, 5, 3), 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Brush2D> pieces = Test_2D_CSG::subtractBrush(wall, c.cutter);
        double total = 0.0;
        for (const Brush2D& p : pieces) {
            total += areaOf(p);
            for (const dVec2& q : p.points) {
                // A point is strictly inside when it is more than 0.001, the split tolerance,
                // behind every side. Points on the cutter's outline are allowed, as the pieces
                // share that edge.
                bool strictlyInside = true;
                for (const BrushSide2D& s : c.cutter.sides) {
                    strictlyInside = strictlyInside && s.plane.distanceTo(q) < -0.001;
                }
                EXPECT_FALSE(strictlyInside) << q.toString();
            }
        }
        EXPECT_NEAR(total, c.area, 1e-9);
        EXPECT_GE(pieces.size(), c.minPieces);
        // A lower bound of 0 proves nothing, and pieces without area would pass the sum, so the
        // covered wall is checked for an empty list.
        if (c.area == 0.0) {
            EXPECT_TRUE(pieces.empty());
        }
    }
}

TEST(Test_2D_CSG, CutterThatMissesReturnsTheOriginalUntouched)
{
    Brush2D wall = box(0, 0, 1, 1);
    wall.sides.push_back(BrushSide2D{dPlane2D(dVec2(0, 1), 42)}); // a stale side: no copy would keep it
    const std::vector<Brush2D> pieces = Test_2D_CSG::subtractBrush(wall, box(5, 5, 6, 6));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].points, wall.points);
    // The box's four sides plus the stale one.
    EXPECT_EQ(pieces[0].sides.size(), 5u);

    const std::vector<Brush2D> walls = {box(0, 0, 1, 1), box(2, 0, 3, 1)};
    // The first cutter takes x from 0.5 to 1 off the first wall and from 2 to 2.5 off the second,
    // leaving 0.5 + 0.5 = 1. The second cutter misses everything and must change nothing.
    const std::vector<Brush2D> cutters = {box(0.5, -1, 2.5, 2), box(10, 10, 11, 11)};
    const std::vector<Brush2D> left = Test_2D_CSG::cutBrushListFromBrushList(walls, cutters);
    double total = 0.0;
    for (const Brush2D& b : left) {
        total += areaOf(b);
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_EQ(walls.size(), 2u);
}

TEST(Test_2D_CSG, ModesWrapAndApplyTheCreatingBrush)
{
    struct Case {
        Test2DCSGMode from;
        int d;
        Test2DCSGMode to;
    };
    // The steps of 5 overshoot both ends: 1 + 5 = 6 goes to 0, and 1 - 5 = -4 goes to 2.
    const Case cases[] = {
        {Test2DCSGMode::AddBrush, 1, Test2DCSGMode::CutFromWorld},
        {Test2DCSGMode::CutAndAdd, 1, Test2DCSGMode::AddBrush},
        {Test2DCSGMode::AddBrush, -1, Test2DCSGMode::CutAndAdd},
        {Test2DCSGMode::CutFromWorld, 5, Test2DCSGMode::AddBrush},
        {Test2DCSGMode::CutFromWorld, -5, Test2DCSGMode::CutAndAdd},
    };
    for (const Case& c : cases) {
        Test_2D_CSG scene;
        scene.mode = c.from;
        scene.changeMode(c.d);
        EXPECT_EQ(scene.mode, c.to);
    }

    Test_2D_CSG scene;
    scene.brushes = {box(-3, -3, 3, 3)};
    scene.mouseDragStart = {-1, 0, 0};
    scene.mouseDragCur = {1, 0, 0};
    scene.mode = Test2DCSGMode::CutAndAdd;
    scene.updateCreatingBrush();
    ASSERT_TRUE(scene.creatingBrush);
    EXPECT_NEAR(areaOf(*scene.creatingBrush), 2.0, NEAR) << "square of radius 1";
    scene.onCreatingBrushFinished();
    EXPECT_FALSE(scene.creatingBrush);
    double total = 0.0;
    for (const Brush2D& b : scene.brushes) {
        total += areaOf(b);
    }
    // The 6 by 6 box has area 36; the cut leaves 34 and the added square brings back 2.
    EXPECT_NEAR(total, 36.0, 1e-9) << "the hole is filled again by the added brush";
    // The added brush goes to the end of the list, behind the pieces of the cut.
    EXPECT_EQ(scene.brushes.back().points.size(), 4u);
}
