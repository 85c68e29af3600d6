#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "houses/HouseGrid.h"
#include "houses/SimpleEdgesMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Poly = std::vector<dVec3>;

/// How far a square corner's outermost profile point lies out on each axis.
const double CORNER_OUT = 0.15 / std::sqrt(2.0);

class HouseOutlinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
        hg->grid = std::make_shared<HGridData>(20, 20, 1);
    }
    void TearDown() override { engine::Engine::reset(); }

    static BrushPtr box(double x0, double z0, double x1, double z1, double y0 = 0, double y1 = 3.2)
    {
        return Brush::brushFromBounds(dBounds(dVec3(x0, y0, z0), dVec3(x1, y1, z1)));
    }

    /// The bounds of all outline brushes.
    dBounds outlineBounds() const
    {
        dBounds bb;
        for (const BrushPtr& b : hg->outlineBrushes) {
            bb.addPoint(b->getBounds().mins);
            bb.addPoint(b->getBounds().maxs);
        }
        return bb;
    }

    HouseGrid* hg = nullptr;
};

} // namespace

TEST_F(HouseOutlinesTest, OrientationAndSideTests)
{
    const Poly ccw = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    EXPECT_DOUBLE_EQ(HouseGrid::calculateOrderSum(ccw), 2.0);
    EXPECT_DOUBLE_EQ(HouseGrid::calculateOrderSum(Poly(ccw.rbegin(), ccw.rend())), -2.0);
    EXPECT_EQ(HouseGrid::calculateOrderSum(Poly{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}), 0.0);

    // No walls: every probe is outside, the counts tie, nothing is reversed.
    EXPECT_FALSE(hg->determineOutlineSide(ccw));
    // A solid block: the probes on the block's side are inside it.
    hg->walls = {box(0, 0, 1, 1, -1, 1)};
    const bool reverseCw = hg->determineOutlineSide({ccw.rbegin(), ccw.rend()});
    EXPECT_NE(hg->determineOutlineSide(ccw), reverseCw);

    LogCapture capture;
    hg->determineOutlineSide({{0, 0, 0}, {0, 0.5, 1}, {1, 0, 1}, {1, 0, 0}});
    EXPECT_EQ(capture.count(LogLevel::Error), 2) << "each sloping edge is reported and taken as level";
    EXPECT_TRUE(capture.contains(LogLevel::Error, "determineOutlineSide: outline not fully on Y plane?"));
}

TEST_F(HouseOutlinesTest, EdgesBetweenOpenFragmentsAreOutsideThoseOnAWallAreNot)
{
    hg->walls = {box(0, 0, 4, 4)};
    SimpleEdgesMap m;
    m.addEdge({-2, 3.1, -1}, {-2, 3.1, 5}); // in open space
    m.addEdge({0, 3.1, -1}, {0, 3.1, 5});   // along the block's face
    const dVec3 ofs(0, -0.1, 0);
    EXPECT_TRUE(hg->isEdgeOutside(*m.edges[0], ofs));
    EXPECT_FALSE(hg->isEdgeOutside(*m.edges[1], ofs));
    hg->outsides = {box(-1, -1, 1, 5)};
    EXPECT_TRUE(hg->isEdgeOutside(*m.edges[1], ofs)) << "outsides count as outside, walls or not";
}

TEST_F(HouseOutlinesTest, ABlockGetsOneClosedRingOutsideItsWalls)
{
    hg->walls = {box(0, 0, 4, 3)};
    LogCapture capture;
    hg->processFloorOutlines();
    EXPECT_TRUE(capture.contains("[House]: poly outline has 4 points for floor 1"));
    ASSERT_EQ(hg->outlineBrushes.size(), 4u);
    const dBounds bb = outlineBounds();
    // The profile runs outward, its corners moved along the bisector without mitre.
    EXPECT_NEAR(bb.mins.x, -CORNER_OUT, 1e-5);
    EXPECT_NEAR(bb.maxs.x, 4 + CORNER_OUT, 1e-5);
    EXPECT_NEAR(bb.mins.z, -CORNER_OUT, 1e-5);
    EXPECT_NEAR(bb.maxs.z, 3 + CORNER_OUT, 1e-5);
    EXPECT_NEAR(bb.maxs.y, 3.3, 1e-5) << "3.2 + 0.1";
    EXPECT_NEAR(bb.mins.y, 3.0, 1e-5);
    for (const BrushPtr& b : hg->outlineBrushes) {
        EXPECT_GE(b->sides.size(), 4u);
        EXPECT_FALSE(Brush::isInsideAnyOf(hg->walls, b->getBounds().getCenter(), 0)) << "no segment in the wall";
    }

    // A grid of no floors is one storey; a second storey adds a second ring.
    hg->outlineBrushes.clear();
    hg->grid->floors = 0;
    hg->processFloorOutlines();
    EXPECT_EQ(hg->outlineBrushes.size(), 4u);
    hg->outlineBrushes.clear();
    hg->grid->floors = 2;
    hg->walls = {box(0, 0, 4, 3, 0, 6.4)};
    hg->processFloorOutlines();
    ASSERT_EQ(hg->outlineBrushes.size(), 8u);
    EXPECT_NEAR(outlineBounds().maxs.y, 6.5, 1e-5);
}

TEST_F(HouseOutlinesTest, AStaircaseOpeningGetsItsOwnRingUnlessItsSegmentsRunIntoTheExit)
{
    // A 6 x 6 block with a 2 x 2 shaft through it, as four wall boxes.
    hg->walls = {box(0, 0, 6, 2), box(0, 4, 6, 6), box(0, 2, 2, 4), box(4, 2, 6, 4)};
    hg->stairsUps = {box(2, 2, 4, 4)};
    hg->processFloorOutlines();
    EXPECT_EQ(hg->outlineBrushes.size(), 8u) << "outer ring and the shaft's ring";

    hg->outlineBrushes.clear();
    hg->stairExits = {dBounds(dVec3(2, 2.5, 2), dVec3(4, 4, 4))};
    hg->processFloorOutlines();
    EXPECT_EQ(hg->outlineBrushes.size(), 4u) << "the shaft's segments fall in the exit";
    const dBounds bb = outlineBounds();
    EXPECT_NEAR(bb.mins.x, -CORNER_OUT, 1e-5);
    EXPECT_NEAR(bb.maxs.x, 6 + CORNER_OUT, 1e-5);
}
