#include "houses/HouseGridRoom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "geometry/kernel/dBSPSimple.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

namespace {

using engine::LogCapture;
using engine::LogLevel;

/// A vertical wall piece on the plane through (x0, z0) and (x1, z1), from y = 0 to 2.
BrushSidePtr wall(double x0, double z0, double x1, double z1)
{
    return std::make_shared<BrushSide>(
        dWinding(dVec3(x0, 0, z0), dVec3(x1, 0, z1), dVec3(x1, 2, z1), dVec3(x0, 2, z0)));
}

/// A horizontal face at height y over (0..1)²; `up` chooses the way its normal points.
BrushSidePtr flat(double y, bool normalUp)
{
    dWinding w(dVec3(0, y, 0), dVec3(1, y, 0), dVec3(1, y, 1), dVec3(0, y, 1));
    if (normalUp != (w.getPlane().normal.y > 0)) {
        w.reverse();
    }
    return std::make_shared<BrushSide>(w);
}

/// A straight wall along x at z = 0 from x = 0 to n, in n pieces.
BrushSideList straightWall(int n)
{
    BrushSideList pieces;
    for (int i = 0; i < n; ++i) {
        pieces.push_back(wall(i, 0, i + 1, 0));
    }
    return pieces;
}

class HouseGridRoomTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(HouseGridRoomTest, FaceBspFillsTheRoomsOfAHouseAndTheRoomsSortTheirSurfaces)
{
    // Two rooms side by side in a hollow shell: each gets the faces of the walls around it, and
    // the room faces point back at their own room record.
    const BrushList shell = {Brush::brushFromBounds(dVec3(-3, -2, -2), dVec3(3, -1, 2)),
                             Brush::brushFromBounds(dVec3(-3, 1, -2), dVec3(3, 2, 2)),
                             Brush::brushFromBounds(dVec3(-3, -1, -2), dVec3(-2, 1, 2)),
                             Brush::brushFromBounds(dVec3(2, -1, -2), dVec3(3, 1, 2)),
                             Brush::brushFromBounds(dVec3(-2, -1, -2), dVec3(2, 1, -1)),
                             Brush::brushFromBounds(dVec3(-2, -1, 1), dVec3(2, 1, 2))};
    const auto tree = dBSPSimple::buildBSP(shell, true);
    HouseGridRoom west;
    HouseGridRoom east;
    west.brushes = {Brush::brushFromBounds(dVec3(-2, -1, -1), dVec3(0, 1, 1))};
    east.brushes = {Brush::brushFromBounds(dVec3(0, -1, -1), dVec3(2, 1, 1))};
    const std::vector<HouseGridRoom*> rooms = {&west, &east};
    tree->filterRooms(rooms);
    ASSERT_FALSE(west.geometry.empty());
    ASSERT_FALSE(east.geometry.empty());
    for (const BrushSidePtr& s : west.brushes[0]->sides) {
        EXPECT_EQ(s->roomRef, &west);
    }
    for (const BrushSidePtr& s : east.brushes[0]->sides) {
        EXPECT_EQ(s->roomRef, &east);
    }

    LogCapture capture;
    west.detectWallsFloorAndCeiling();
    ASSERT_FALSE(west.gFloor.empty());
    ASSERT_FALSE(west.gCeiling.empty());
    ASSERT_FALSE(west.gWalls.empty());
    for (const BrushSidePtr& f : west.gFloor) {
        EXPECT_NEAR(f->winding->getCenter().y, -1.0, 1e-9) << "the top of the floor slab";
        EXPECT_LT(f->plane.normal.y, 0.0) << "its normal points into the slab";
    }
    for (const BrushSidePtr& c : west.gCeiling) {
        EXPECT_NEAR(c->winding->getCenter().y, 1.0, 1e-9);
    }
    EXPECT_EQ(west.gWalls.size() + west.gFloor.size() + west.gCeiling.size(), west.geometry.size());
    // The open cavity's four corners (both rooms share its leaf), then where the room box's own
    // side towards the east room meets the shell; each once, at y = 0.
    const std::vector<dVec3> expected = {{-2, 0, -1}, {-2, 0, 1}, {2, 0, -1}, {2, 0, 1}, {0, 0, -1}, {0, 0, 1}};
    EXPECT_EQ(west.corners, expected);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Room 0 Found 6 corners!"));
    EXPECT_TRUE(capture.contains(LogLevel::Info, "[R0] Corner 5 of 6 0 0 1"));

    const MaterialRef floorMat = std::make_shared<engine::Material>();
    west.setDownFacingSidesMat(floorMat);
    for (const BrushSidePtr& s : west.geometry) {
        EXPECT_EQ(s->material == floorMat, s->plane.isUpFacing()) << "only the floors";
    }
}

TEST_F(HouseGridRoomTest, CornersNeedTwoPlanesAndMergeWithinAThirdOfAMetre)
{
    HouseGridRoom room;
    // One wall plane in two pieces sharing an edge: a seam, no corner.
    room.detectCornersForList({wall(0, 0, 1, 0), wall(1, 0, 2, 0)});
    EXPECT_TRUE(room.corners.empty());
    // Two planes meeting at (1, z = 0).
    room.detectCornersForList({wall(0, 0, 1, 0), wall(1, 0, 1, 1)});
    ASSERT_EQ(room.corners.size(), 1u);
    EXPECT_EQ(room.corners[0], dVec3(1, 0, 0));

    room.registerCorner(dVec3(1.3, 5, 0.05)); // 0.0925 m² away in XZ: the same corner
    room.registerCorner(dVec3(1, -2, 0.316)); // 0.0999 m²
    EXPECT_EQ(room.corners.size(), 1u);
    EXPECT_EQ(room.corners[0], dVec3(1, 0, 0)) << "the first registered is kept";
    room.registerCorner(dVec3(1.32, 7, 0)); // 0.1024 m²: a corner of its own
    ASSERT_EQ(room.corners.size(), 2u);
    EXPECT_EQ(room.corners[1], dVec3(1.32, 0, 0)) << "corners lie at y = 0";
}

TEST_F(HouseGridRoomTest, RoomsWithoutWallsOrMarkersAndSidesWithoutWindings)
{
    LogCapture capture;
    HouseGridRoom bare;
    bare.roomIndex = 7;
    bare.detectWallsFloorAndCeiling();
    EXPECT_TRUE(bare.corners.empty());
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Room 7 Found 0 corners!"));
    EXPECT_EQ(bare.getFirstRoomType(), RoomType::Default);
    EXPECT_EQ(bare.getFirstRoomDef(), nullptr);

    // A sloped face goes to none of the lists; a side without winding is logged and skipped.
    HouseGridRoom room;
    const BrushSidePtr slope =
        std::make_shared<BrushSide>(dWinding(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(1, 1, 1), dVec3(0, 1, 1)));
    const BrushSidePtr floor = flat(0, false);
    const BrushSidePtr ceiling = flat(2, true);
    const BrushSidePtr unbuilt = std::make_shared<BrushSide>(dPlane(dVec3(0, 0, 1), 0));
    room.geometry = {slope, floor, wall(0, 0, 1, 0), ceiling, unbuilt};
    room.detectWallsFloorAndCeiling();
    EXPECT_EQ(room.gFloor, BrushSideList{floor});
    EXPECT_EQ(room.gCeiling, BrushSideList{ceiling});
    EXPECT_EQ(room.gWalls.size(), 2u) << "the unbuilt side is vertical too";
    EXPECT_TRUE(capture.contains(LogLevel::Info, "detectCornersForList: Side 1 has null winding."));

    const MaterialRef paint = std::make_shared<engine::Material>();
    room.setUpFacingSidesMat(paint);
    EXPECT_EQ(ceiling->material, paint) << "up-facing names the normal: the ceiling";
    EXPECT_EQ(floor->material, nullptr);

    engine::GameObject* marker = engine::GameObject::create("Marker");
    marker->addComponent<RoomDef>()->type = RoomType::Kitchen;
    room.roomDefs.emplace_back(marker->getComponent<RoomDef>());
    EXPECT_EQ(room.getFirstRoomType(), RoomType::Kitchen);

    room.registerHole(3);
    room.registerHole(1);
    room.registerHole(3);
    EXPECT_EQ(room.holes, (std::vector<std::int32_t>{3, 1}));

    room.brushes = {Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(1, 2, 3))};
    dBounds bb(dVec3(5, 5, 5));
    room.addBrushWindingPointsToBounds(bb);
    EXPECT_EQ(bb.mins, dVec3(0, 0, 0));
    EXPECT_EQ(bb.maxs, dVec3(5, 5, 5));
}

TEST_F(HouseGridRoomTest, StraightWallWalkGivesUpAfterAHundredMoves)
{
    HouseGridRoom room;
    room.gWalls = straightWall(3);
    EXPECT_TRUE(room.isConnectedByStraightWall(dVec3(0, 0, 0), dVec3(3, 0, 0)));
    EXPECT_TRUE(room.isConnectedByStraightWall(dVec3(3, 0, 0), dVec3(0, 0, 0))) << "either way along it";
    EXPECT_FALSE(room.isConnectedByStraightWall(dVec3(0, 0, 0), dVec3(3, 0, 1))) << "not along the wall";
    EXPECT_FALSE(room.isConnectedByStraightWall(dVec3(0.5, 0, 0), dVec3(3, 0, 0))) << "not from a vertex";
    const std::optional<dVec3> step = room.findVertexAndMove(dVec3(1, 0, 0), dVec3(1, 0, 0));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->x, 2.0);
    EXPECT_FALSE(room.findVertexAndMove(dVec3(1, 0, 0), dVec3(0, 0, 1)));

    room.gWalls = straightWall(HouseGridRoom::STRAIGHT_WALL_MAX_MOVES);
    EXPECT_TRUE(room.isConnectedByStraightWall(dVec3(0, 0, 0), dVec3(100, 0, 0)));
    room.gWalls = straightWall(HouseGridRoom::STRAIGHT_WALL_MAX_MOVES + 1);
    EXPECT_FALSE(room.isConnectedByStraightWall(dVec3(0, 0, 0), dVec3(101, 0, 0)));
}
