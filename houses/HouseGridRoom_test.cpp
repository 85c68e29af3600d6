#include "houses/HouseGridRoom.h"

#include "geometry/kernel/dBSPSimple.h"

#include <gtest/gtest.h>

TEST(HouseGridRoom, FaceBspFillsTheRoomsOfAHouse)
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
    EXPECT_FALSE(west.geometry.empty());
    EXPECT_FALSE(east.geometry.empty());
    for (const BrushSidePtr& s : west.brushes[0]->sides) {
        EXPECT_EQ(s->roomRef, &west);
    }
    for (const BrushSidePtr& s : east.brushes[0]->sides) {
        EXPECT_EQ(s->roomRef, &east);
    }
}
