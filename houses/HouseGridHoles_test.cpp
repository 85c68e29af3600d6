/*
 * Builds small houses from text plans and checks how holes are paired with rooms, which brush face
 * each portal takes, and how door leaves and grid samples are resolved. The fixture's load turns
 * letters into grid cells, flood indices, rooms and hole brushes on one HouseGrid. The tests then
 * call floodFindDoorsAndWindows, and where needed generatePortalsFromFoundHoles or
 * matchDoorsToHoles, in that order, since the later steps read doorInfos. Rooms and holes are
 * looked up by flood index, so a letter in the plan leads straight to the object under test.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One text block per storey, rows are grid y, columns grid x:
//   a..j  room cell (Empty, flood = letter index, one room per letter)
//   D E   door cells (floods 50, 51), W V window cells (60, 61), S stairs (70)
//   #     wall, _ outside, = forbidden; those carry flood -1 and no room.
class HolesTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.25f; // exact in binary, so hole boxes are exactly square
    // Created anew in SetUp as a component of the "House" object, so the pointer must not be used
    // after the engine reset in TearDown.
    HouseGrid* hg = nullptr;

    void SetUp() override
    {
        engine::Engine::reset();
        hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    }
    void TearDown() override { engine::Engine::reset(); }

    // Replaces the plan, so one test can load several. The size is taken from the first storey and
    // its first row; the other rows and storeys must be at least that large. doorInfos and portals
    // keep their old contents until the house methods rebuild them.
    void load(const std::vector<std::vector<std::string>>& storeys)
    {
        const int h = static_cast<int>(storeys[0].size());
        const int w = static_cast<int>(storeys[0][0].size());
        const int f = static_cast<int>(storeys.size());
        hg->step = STEP;
        hg->hRooms.clear();
        hg->doors.clear();
        hg->windows.clear();
        hg->stairsUps.clear();
        hg->grid = std::make_shared<HGridData>(w, h, f);
        hg->gridFloods = std::make_shared<HGridIntegers>(w, h, f);
        // Cells with the same hole letter grow one box, even when they lie apart: "#S#S#" gives a
        // single stairs brush from x 0.25 to 1.0.
        std::map<int, dBounds> holeBoxes;
        for (int lvl = 0; lvl < f; ++lvl) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const char c = storeys[static_cast<std::size_t>(lvl)][static_cast<std::size_t>(y)]
                                          [static_cast<std::size_t>(x)];
                    GridCellType t = GridCellType::Wall;
                    int flood = -1;
                    if (c >= 'a' && c <= 'j') {
                        t = GridCellType::Empty;
                        // The storey is worked into the number, so b on storey 1 is flood 11. This
                        // holds for five storeys at most: a on a sixth would be 50, the flood of
                        // door D.
                        flood = (c - 'a') + 10 * lvl;
                        room(flood);
                    } else if (c == 'D' || c == 'E') {
                        t = GridCellType::Door;
                        flood = c == 'D' ? 50 : 51;
                    } else if (c == 'W' || c == 'V') {
                        t = GridCellType::Window;
                        flood = c == 'W' ? 60 : 61;
                    } else if (c == 'S') {
                        t = GridCellType::StairsUp;
                        flood = 70;
                    } else if (c == '_') {
                        t = GridCellType::Outside;
                    } else if (c == '=') {
                        t = GridCellType::Forbidden;
                    }
                    hg->grid->set(x, y, lvl, t);
                    hg->gridFloods->set(x, y, lvl, flood);
                    if (flood >= 50) {
                        // Stairs reach the next storey line, so their top face lies at 3.2, while
                        // doors and windows end 2.0 above their floor.
                        const double top = c == 'S' ? 3.2 : 2.0;
                        dBounds& bb = holeBoxes[flood];
                        bb.addPoint(dVec3(x * STEP, lvl * 3.2, y * STEP));
                        bb.addPoint(dVec3((x + 1) * STEP, lvl * 3.2 + top, (y + 1) * STEP));
                    }
                }
            }
        }
        // The map runs in rising flood order, so D comes before E and W before V in the house's
        // lists.
        for (const auto& [flood, bb] : holeBoxes) {
            BrushPtr br = Brush::brushFromBounds(bb);
            br->floodIndex = flood;
            (flood == 70 ? hg->stairsUps : flood >= 60 ? hg->windows : hg->doors).push_back(br);
        }
    }
    // Finds or creates the room for a flood. The unit box is there to carry floodIndex, because
    // findHouseGridRoomForFlood reads it from brushes[0]. roomIndex equals the position in hRooms,
    // which lets the tests index hRooms with roomOf.
    HouseGridRoom& room(int flood)
    {
        if (HouseGridRoom* r = hg->findHouseGridRoomForFlood(flood)) {
            return *r;
        }
        auto r = std::make_shared<HouseGridRoom>();
        r->roomIndex = static_cast<int>(hg->hRooms.size());
        BrushPtr br = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(1, 1, 1)));
        br->floodIndex = flood;
        r->brushes.push_back(br);
        hg->hRooms.push_back(r);
        return *r;
    }
    // The flood must occur in the loaded plan, as the result is dereferenced unchecked. Indices
    // follow the order in which rooms first appear in the scan, not the flood number: flood 11 can
    // be room 1.
    int roomOf(int flood) { return hg->findHouseGridRoomForFlood(flood)->roomIndex; }
    // Usable after floodFindDoorsAndWindows has built doorInfos. The next call of it clears that
    // list, so references taken earlier must not be used afterwards.
    const HouseHoleInfo& hole(int flood) { return *hg->findDoorInfoForFlood(flood); }
    // A portal index of -1 becomes a huge unsigned value, so at() throws instead of reading out of
    // range.
    const HouseGridPortal& portal(int p) { return hg->portals.at(static_cast<std::size_t>(p)); }
    // Checks that the polygon lies in one plane across x and returns that x. An empty polygon
    // fails the check and returns -1, a value that matches no expected face.
    static double allX(const HouseGridPortal& p)
    {
        EXPECT_FALSE(p.bsWindingAsArray.empty());
        for (const engine::Vector3& v : p.bsWindingAsArray) {
            EXPECT_FLOAT_EQ(v.x, p.bsWindingAsArray[0].x);
        }
        return p.bsWindingAsArray.empty() ? -1 : p.bsWindingAsArray[0].x;
    }
};

} // namespace

// c is met first and becomes room A, a becomes room B, and b finds both slots taken.
TEST_F(HolesTest, DoorPairsTheFirstTwoDiagonalRooms)
{
    load({{"a#b",    //
           "#D#",    //
           "c#b"}}); // diagonals of (1, 1) in order: (0, 2) c, (0, 0) a, (2, 0) b, (2, 2) b
    hg->floodFindDoorsAndWindows();
    const HouseHoleInfo& h = hole(50);
    EXPECT_EQ(h.type, HoleType::Door);
    EXPECT_EQ(h.roomA, roomOf(2));
    EXPECT_EQ(h.roomAX, 0);
    EXPECT_EQ(h.roomAY, 2);
    EXPECT_EQ(h.roomB, roomOf(0));
    EXPECT_EQ(h.roomBY, 0);
    EXPECT_FALSE(h.hasRoom(roomOf(1)));
    EXPECT_TRUE(hg->hRooms[static_cast<std::size_t>(roomOf(1))]->holes.empty()) << "a third room is ignored";
}

TEST_F(HolesTest, DoorFacesLookTowardTheOtherRoom)
{
    load({{"aa#bb", //
           "aaDbb", //
           "aaDbb", //
           "aa#bb"}});
    hg->floodFindDoorsAndWindows();
    hg->generatePortalsFromFoundHoles();
    const HouseHoleInfo& h = hole(50);
    ASSERT_TRUE(h.hasTwoRooms());
    // One hole between two rooms gives two portals, one for each room's view.
    ASSERT_EQ(hg->portals.size(), 2u);
    const HouseGridRoom& left = *hg->hRooms[static_cast<std::size_t>(roomOf(0))];
    const HouseGridRoom& right = *hg->hRooms[static_cast<std::size_t>(roomOf(1))];
    ASSERT_EQ(left.portals.size(), 1u);
    // The door spans x 0.5..0.75: the room on the left looks through the face at 0.75.
    EXPECT_NEAR(allX(portal(left.portals[0])), 0.75, 1e-6);
    EXPECT_NEAR(allX(portal(right.portals[0])), 0.5, 1e-6);
    // Which side became room A does not matter here; the slot not held by the left room must hold
    // the right room's portal.
    EXPECT_EQ(h.portalA == left.portals[0] ? h.portalB : h.portalA, right.portals[0]);
    EXPECT_EQ(portal(left.portals[0]).doorInfoIndex, h.holeIndex);
    EXPECT_NEAR(portal(left.portals[0]).bb.maxs.y, 2.0, 1e-6);
}

TEST_F(HolesTest, OutsideHolesUseTheFarStandInAndTheSampleCorrectsIt)
{
    load({{"Waa#bbV", //
           "#aa#bb#"}});
    hg->floodFindDoorsAndWindows();
    hg->generatePortalsFromFoundHoles();
    const HouseHoleInfo& left = hole(60);
    const HouseHoleInfo& right = hole(61);
    EXPECT_EQ(left.roomB, -1);
    EXPECT_EQ(left.portalB, -1);
    EXPECT_EQ(left.roomAX, 1);
    EXPECT_EQ(left.roomBX, -HouseHoleInfo::OUTSIDE_FAR) << "room cell x below 4";
    EXPECT_EQ(left.roomBY, -HouseHoleInfo::OUTSIDE_FAR);
    EXPECT_EQ(right.roomBX, HouseHoleInfo::OUTSIDE_FAR);
    EXPECT_NEAR(allX(portal(left.portalA)), 0.0, 1e-6) << "each room looks out through the outer face";
    EXPECT_NEAR(allX(portal(right.portalA)), 1.75, 1e-6);

    // The room cell at x 1 puts the stand-in on the room's own side; the cell three steps out
    // lies past the grid (Forbidden), so the direction is reversed to the outer face at x 0.75.
    load({{"#aV", //
           "#a#"}});
    hg->floodFindDoorsAndWindows();
    hg->generatePortalsFromFoundHoles();
    EXPECT_EQ(hole(61).roomBX, -HouseHoleInfo::OUTSIDE_FAR);
    EXPECT_NEAR(allX(portal(hole(61).portalA)), 0.75, 1e-6);

    HouseHoleInfo far;
    far.roomAX = 4;
    far.roomAY = 3;
    HouseGrid::fixNullOtherRoomOfs(far);
    EXPECT_EQ(far.roomBX, HouseHoleInfo::OUTSIDE_FAR);
    EXPECT_EQ(far.roomBY, -HouseHoleInfo::OUTSIDE_FAR);
}

// At x 3 the cell itself and its x neighbours have no room; the cell at (3, 1) does, and b lies
// straight above the stairs cell.
TEST_F(HolesTest, StairsPairTheFootWithTheRoomAbove)
{
    load({{"#S#S#", // x 1: no room on its storey among the five cells; x 3: room a below
           "###a#"},
          {"#b#b#", //
           "#####"}});
    hg->floodFindDoorsAndWindows();
    const HouseHoleInfo& h = hole(70);
    EXPECT_EQ(h.type, HoleType::Stairs);
    EXPECT_EQ(h.roomA, roomOf(0));
    EXPECT_EQ(h.roomAX, 3) << "the cell at x 1 paired nothing; the later one did";
    EXPECT_EQ(h.roomB, roomOf(11));
    EXPECT_EQ(h.roomBFloor, 1);

    hg->generatePortalsFromFoundHoles();
    const HouseGridPortal& below = portal(h.portalA);
    const HouseGridPortal& above = portal(h.portalB);
    ASSERT_NE(below.bs, nullptr);
    ASSERT_NE(above.bs, nullptr);
    EXPECT_NEAR(below.bsWindingAsArray[0].y, 3.2, 1e-5) << "the top face";
    EXPECT_EQ(below.bs, h.brush->findFirstSideWithNormal(dVec3(0, -1, 0)));
    // The upper room must get a side object of its own, or reversing it would change the lower
    // room's portal too.
    EXPECT_NE(above.bs, below.bs);
    ASSERT_EQ(above.bsWindingAsArray.size(), below.bsWindingAsArray.size());
    EXPECT_LT(above.bs->plane.normal.dotProduct(below.bs->plane.normal), -0.99) << "the same face reversed";

    // No room above: nothing is paired.
    load({{"aS"}, {"##"}});
    hg->floodFindDoorsAndWindows();
    // Room a was found at the foot, yet it is not recorded, because both rooms are set together or
    // not at all.
    EXPECT_EQ(hole(70).roomA, -1);
}

TEST_F(HolesTest, HolesWithoutRoomOrFace)
{
    load({{"#D#", //
           "#__"}});
    hg->floodFindDoorsAndWindows();
    hg->generatePortalsFromFoundHoles();
    EXPECT_EQ(hole(50).roomA, -1);
    EXPECT_EQ(hole(50).roomB, -1);
    EXPECT_TRUE(hg->portals.empty());

    // A brush with no side facing along x: the portal stays, without a polygon.
    load({{"a#b", //
           "aDb"}});
    // After a quarter of a right angle the upright sides face diagonally, so a lookup along x or z
    // finds none. Both portals must still exist, since the rooms already hold their indices.
    hg->doors[0]->rotateAroundBBoxCenter(0, 45, 0);
    hg->floodFindDoorsAndWindows();
    hg->generatePortalsFromFoundHoles();
    ASSERT_EQ(hg->portals.size(), 2u);
    for (const HouseGridPortal& p : hg->portals) {
        EXPECT_EQ(p.bs, nullptr);
        EXPECT_TRUE(p.bsWindingAsArray.empty());
    }
}

// sampleGridType reads just the grids and step, so no hole search is needed first. The second
// storey is all wall, which makes a wrong storey show up as Wall instead of Empty.
TEST_F(HolesTest, SampleGridTypeRoundsHalvesToEven)
{
    load({{"#a_=D", "#####"}, {"#####", "#####"}});
    struct Case {
        dVec3 p;
        GridCellType want;
    };
    const std::vector<Case> cases = {
        {{0.375, 0, 0}, GridCellType::Outside}, // 1.5 -> 2
        {{0.625, 0, 0}, GridCellType::Outside}, // 2.5 -> 2
        {{0.875, 0, 0}, GridCellType::Door},    // 3.5 -> 4
        {{0.125, 0, 0}, GridCellType::Wall},    // 0.5 -> 0
        {{0.25, 0, 0}, GridCellType::Empty},
        {{0.25, 2.94, 0}, GridCellType::Empty}, // below the storey line less 0.25
        {{0.25, 2.96, 0}, GridCellType::Wall},  // storey 1
        {{-0.25, 0, 0}, GridCellType::Forbidden},
        {{0.25, 0, 0.125}, GridCellType::Empty},     // z 0.5 -> row 0
        {{0.25, 0, 0.375}, GridCellType::Forbidden}, // z 1.5 -> row 2, past the grid
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hg->sampleGridType(c.p), c.want) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

TEST_F(HolesTest, DoorLeavesAreNumberedAndMatched)
{
    // With no leaves in the house the matching leaves the hole's doorIndex at its initial -1.
    load({{"aDb"}});
    hg->floodFindDoorsAndWindows();
    hg->matchDoorsToHoles();
    EXPECT_EQ(hole(50).doorIndex, -1) << "no Door components";

    // The leaves hang below an intermediate object, so the search has to go deeper than direct
    // children.
    engine::GameObject* lod = engine::GameObject::create("lod", &hg->transform());
    Door* other = engine::GameObject::create("d0", &lod->transform())->addComponent<Door>();
    // No hole has flood 99, but the leaf still takes number 0, which is why the matching leaf gets
    // 1.
    other->floodIndex = 99;
    Door* leaf = engine::GameObject::create("d1", &lod->transform())->addComponent<Door>();
    leaf->floodIndex = 50;
    hg->matchDoorsToHoles();
    EXPECT_EQ(other->doorIndex, 0);
    EXPECT_EQ(leaf->doorIndex, 1);
    EXPECT_EQ(hole(50).doorIndex, 1);
}
