/*
 * Builds houses from small grids painted as rows of text and checks what a build leaves on the
 * HouseGrid component: rectangles, brushes, rooms, materials, meshes and the physics set-up. The
 * fixture resets the engine around a test and makes a new house object, so scene objects such as
 * material sources or room markers have to be created inside the test that wants them. Data runs
 * from the painted rows through createHouse() to the fields being compared, and anything the build
 * should find in the scene must exist before that call. The corner cutting test works on one lone
 * brush and needs neither fixture nor scene.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/kernel/dWinding.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridPresets.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"
#include "houses/HouseMaterials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using brushtesting::totalVolume;

// Two calls with the same name still give two different materials, so comparisons of the
// references tell them apart by object and not by name.
MaterialRef named(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

// A copy of a node group's place, size and kind, measured in cells. x and y are the low corner, so
// {0, 9, 10, 1} is a strip ten cells long in row 9.
struct Rect {
    int x, y, w, h;
    GridCellType kind;
};

class HouseBuildTest : public ::testing::Test {
protected:
    // Not owned here: the component belongs to the "House" object that SetUp() makes after the
    // engine reset.
    HouseGrid* hg = nullptr;

    void SetUp() override
    {
        engine::Engine::reset();
        hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    }
    void TearDown() override { engine::Engine::reset(); }

    // The outer list holds storeys from the ground up. Within a storey the row number is y and the
    // character's position is x, so the fourth row's third character is cell (2, 3).
    void build(const std::vector<std::vector<std::string>>& storeys)
    {
        hg->grid = houseGridFromRows(storeys);
        hg->createHouse();
    }

    // Keeps the order of nodeGroups, because expectRects() compares index by index and the order
    // of decomposition is part of what is tested.
    std::vector<Rect> rects() const
    {
        std::vector<Rect> out;
        for (const NodeGroup& g : hg->nodeGroups) {
            out.push_back({g.x, g.y, g.w, g.h, g.kind});
        }
        return out;
    }

    // Looks at direct children and returns the first match. A null parent gives null, so a level
    // of detail that was not built shows up as a failed expectation instead of a crash.
    engine::GameObject* childNamed(const engine::Transform* t, const std::string& name) const
    {
        if (t == nullptr) {
            return nullptr;
        }
        for (int i = 0; i < t->childCount(); ++i) {
            if (t->getChild(i)->gameObject().name() == name) {
                return &t->getChild(i)->gameObject();
            }
        }
        return nullptr;
    }
};

// The size check comes first because the loop indexes both lists by want.size(). ASSERT_EQ leaves
// just this helper on a mismatch; the calling test goes on.
void expectRects(const std::vector<Rect>& got, const std::vector<Rect>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i));
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_EQ(got[i].w, want[i].w);
        EXPECT_EQ(got[i].h, want[i].h);
        EXPECT_EQ(got[i].kind, want[i].kind);
    }
}

TEST_F(HouseBuildTest, DefaultGridGivesOneRoomBoxFourWallsAndTheFootprint)
{
    hg->allocGridIfNeeded();
    // A copy by value: comparing through the grid pointer after the build would compare the cells
    // with themselves.
    const HGridData painted = *hg->grid;
    hg->createHouse();

    // The room comes first with 64 cells. The two rows of ten take the corner cells, so the side
    // walls are left with eight cells each. The last entry is the footprint over the whole 10 by
    // 10 grid.
    expectRects(rects(), {{1, 1, 8, 8, GridCellType::Empty},
                          {0, 0, 10, 1, GridCellType::Wall},
                          {0, 9, 10, 1, GridCellType::Wall},
                          {0, 1, 1, 8, GridCellType::Wall},
                          {9, 1, 1, 8, GridCellType::Wall},
                          {0, 0, 10, 10, GridCellType::SpecialNotOutside}});
    ASSERT_EQ(hg->rooms.size(), 1u);
    const dBounds bb = hg->rooms[0]->getBounds();
    // Eight cells of 0.2 make 1.6. In height the room takes 2.8 of the 3.2 storey, which leaves
    // 0.4 solid.
    EXPECT_NEAR(bb.maxs.x - bb.mins.x, 1.6, 1e-6);
    EXPECT_NEAR(bb.maxs.z - bb.mins.z, 1.6, 1e-6);
    EXPECT_NEAR(bb.maxs.y - bb.mins.y, 2.8, 1e-6);
    ASSERT_EQ(hg->hRooms.size(), 1u);
    EXPECT_EQ(hg->nonOutsides.size(), 1u);
    EXPECT_EQ(hg->grid->data, painted.data) << "a build never changes the painted cells";

    // No materials known: the block reaches the foundation depth and there is no foundation brush.
    EXPECT_EQ(hg->foundationBrush, nullptr);
    EXPECT_NEAR(hg->mainBrush->getBounds().mins.y, -hg->foundationHeight, 1e-6);
    const double block = 2.0 * 2.0 * (3.2 + hg->foundationHeight);
    // The LOD1 brushes are the plain block, ten cells or 2.0 on each side, without the room cut
    // out. The full walls are the same block less the room's 1.6 by 1.6 by 2.8.
    EXPECT_NEAR(totalVolume(hg->lod1walls), block, 1e-6);
    EXPECT_NEAR(totalVolume(hg->walls), block - 1.6 * 1.6 * 2.8, 1e-6);
}

TEST_F(HouseBuildTest, DecompositionTakesTheLargestRectangleFirstInScanOrder)
{
    // Equal areas: (1, 1) comes before (1, 4) in x-outer, y-inner order. The L splits along its
    // first row's run.
    build({{"#######", //
            "#..#..#", //
            "#..#..#", //
            "#######", //
            "#...###", //
            "#.#####", //
            "#######"}});
    // Just the empty rectangles are compared, so this test does not depend on how the walls are
    // split.
    std::vector<Rect> empties;
    for (const Rect& r : rects()) {
        if (r.kind == GridCellType::Empty) {
            empties.push_back(r);
        }
    }
    // Both 2 by 2 rooms cover four cells, so the one with the smaller x goes first. The L follows
    // with its run of three cells and then the single cell left below it.
    expectRects(empties, {{1, 1, 2, 2, GridCellType::Empty},
                          {4, 1, 2, 2, GridCellType::Empty},
                          {1, 4, 3, 1, GridCellType::Empty},
                          {1, 5, 1, 1, GridCellType::Empty}});
    EXPECT_EQ(hg->hRooms.size(), 3u);
    // The L's two boxes share one flood and so one room.
    EXPECT_EQ(hg->hRooms[2]->brushes.size(), 2u);
}

// Floor 0 has a door and plain outside around it; floor 1 has a window, low walls on three sides
// and a high wall along the last row. One build so covers the different lower ends a box can have.
TEST_F(HouseBuildTest, BoxHeightsFollowTheCellKind)
{
    build({{"_____", //
            "_#D#_", //
            "_#.#_", //
            "_###_", //
            "_____"},
           {"LLLLL", //
            "L###L", //
            "L#.#L", //
            "L#W#L", //
            "HHHHH"}});
    // Lowest and highest y of a brush, in house space.
    const auto span = [](const BrushPtr& b) {
        const dBounds bb = b->getBounds();
        return std::pair{bb.mins.y, bb.maxs.y};
    };
    ASSERT_FALSE(hg->doors.empty());
    EXPECT_NEAR(span(hg->doors[0]).second, 2.0, 1e-9);
    ASSERT_EQ(hg->windows.size(), 1u);
    // The window is on floor 1, so its offsets count from 3.2 and not from the ground.
    EXPECT_NEAR(span(hg->windows[0]).first, 3.2 + hg->defaultWindowYDown, 1e-6);
    EXPECT_NEAR(span(hg->windows[0]).second, 3.2 + hg->defaultWindowYUp, 1e-6);
    // The flags prove that the loop met the three cases; without them a build that made no such
    // boxes would pass.
    bool bSawFloor0 = false;
    bool bSawLow = false;
    bool bSawHigh = false;
    for (const BrushPtr& o : hg->outsides) {
        const auto [lo, hi] = span(o);
        // Boxes reach up to the top of their own storey: 3.2 on floor 0 and 6.4 on floor 1. What
        // differs between the kinds is where they begin.
        EXPECT_NEAR(hi, 3.2 * (o->floorIndex + 1), 1e-9);
        if (o->nodeGroup->kind == GridCellType::Outside) {
            EXPECT_NEAR(lo, o->floorIndex == 0 ? -10.0 : 3.2, 1e-9);
            bSawFloor0 = bSawFloor0 || o->floorIndex == 0;
        } else if (o->nodeGroup->kind == GridCellType::LowWall) {
            // The cut starts at the wall's height above the storey floor, so the part below it
            // stays standing as the low wall.
            EXPECT_NEAR(lo, 3.2 + hg->lowWallHeight, 1e-6);
            bSawLow = true;
        } else {
            EXPECT_NEAR(lo, 3.2 + hg->highWallHeight, 1e-6);
            bSawHigh = true;
        }
    }
    EXPECT_TRUE(bSawFloor0 && bSawLow && bSawHigh);
    // The rooms reach the outside through the grid edge on no floor: both are rooms.
    EXPECT_EQ(hg->hRooms.size(), 2u);
}

// The third row is open at x = 4, the last column, so the flood of this space runs off the grid.
// The boxes are still cut out of the walls, but they get no room and keep room index -1.
TEST_F(HouseBuildTest, RoomsReachingTheGridEdgeAreCutButJoinNoRoom)
{
    build({{"#####", //
            "#...#", //
            "#....", //
            "#####"}});
    EXPECT_FALSE(hg->rooms.empty());
    EXPECT_TRUE(hg->hRooms.empty());
    for (const BrushPtr& b : hg->rooms) {
        EXPECT_EQ(b->roomIndex, -1);
    }
}

// The stairs at (2, 3) and (3, 3) touch the room in row 2 and the open cell (4, 3). Cells that
// link the two have to count as room space, or the room would end at the stairs.
TEST_F(HouseBuildTest, StairsBetweenRoomAndOutsideBecomeRoomSpace)
{
    build({{"______", //
            "_####_", //
            "_#..#_", //
            "_#SS__", //
            "_####_", //
            "______"},
           {"______", //
            "_####_", //
            "_#..#_", //
            "_#..#_", //
            "_####_", //
            "______"}});
    // The replaced cells are read from the separate grid that the build makes; hg->grid keeps the
    // painted stairs.
    const HGridData& r = *hg->gridWithStairsReplaced;
    EXPECT_EQ(r(2, 3, 0), GridCellType::Empty);
    EXPECT_EQ(r(3, 3, 0), GridCellType::Empty);
    // Two neighbouring stair cells form one box, hence one brush.
    ASSERT_EQ(hg->stairsUps.size(), 1u);
    // The stairwell's flood is the room's it joined.
    EXPECT_EQ(hg->stairsUps[0]->floodIndex, hg->gridFloods->get(2, 2, 0));
}

TEST_F(HouseBuildTest, FoundationBrushOnlyWhenItsMaterialDiffers)
{
    auto* t = engine::GameObject::create(TestHouseMaterials::OBJECT_NAME)->addComponent<TestHouseMaterials>();
    // Just the wall material is set, so the foundation has nothing of its own to use in the first
    // build.
    t->bricks1 = named("bricks1");
    hg->allocGridIfNeeded();
    hg->createHouse();
    EXPECT_EQ(hg->foundationBrush, nullptr) << "foundation falls back to the wall material";

    // The override sits on the house object itself, and the same house is then built again with it
    // in place.
    auto* over = hg->gameObject().addComponent<HouseMatsOverride>();
    over->mat_foundation = named("slab");
    hg->createHouse();
    ASSERT_NE(hg->foundationBrush, nullptr);
    // With a foundation brush the main block stops at ground level and the new brush takes over
    // the part below; with none, the block reached down there itself.
    EXPECT_NEAR(hg->mainBrush->getBounds().mins.y, 0.0, 1e-9);
    EXPECT_NEAR(hg->foundationBrush->getBounds().mins.y, -hg->foundationHeight, 1e-6);
    for (const BrushSidePtr& s : hg->foundationBrush->sides) {
        EXPECT_EQ(s->material, over->mat_foundation);
    }
}

TEST(HouseCutCorners, BevelsKeepStraightPartsOfTheOpening)
{
    // 1.0 wide along x, 1.7 high, 0.2 thick along z.
    BrushPtr b = Brush::brushFromBounds(dVec3(0.0, 0.7, 0.0), dVec3(1.0, 2.4, 0.2));
    HouseGrid::cutCorners(*b);
    // The faces are told apart by their normals. A bevel at 45 degrees has components of about
    // 0.71, so it passes neither 0.99 test and does not disturb the two lengths.
    double topLen = 0.0;
    double sideLen = 0.0;
    for (const BrushSidePtr& s : b->sides) {
        ASSERT_TRUE(s->winding.has_value());
        dBounds wb;
        for (const dVec3& p : s->winding->p) {
            wb.addPoint(p);
        }
        if (std::abs(s->plane.normal.y) > 0.99) {
            topLen = wb.maxs.x - wb.mins.x;
        } else if (std::abs(s->plane.normal.x) > 0.99) {
            sideLen = wb.maxs.y - wb.mins.y;
        }
    }
    // Six box faces and four bevels. Each bevel takes 0.4 from both edges it meets, so 1.0 leaves
    // 0.2 along the top and 1.7 leaves 0.9 along the side.
    EXPECT_EQ(b->sides.size(), 10u);
    EXPECT_NEAR(topLen, 0.2, 1e-9);
    EXPECT_NEAR(sideLen, 0.9, 1e-9);
    EXPECT_NEAR(totalVolume({b}), (1.0 * 1.7 - 4 * 0.5 * 0.4 * 0.4) * 0.2, 1e-9);
}

TEST_F(HouseBuildTest, RoomMaterialsSeedFromTheRoomAndSkipBoxesOfNoRoom)
{
    auto* defs = engine::GameObject::create(RoomTypeDefs::OBJECT_NAME)->addComponent<RoomTypeDefs>();
    auto def = std::make_shared<RoomTypeDef>();
    def->type = RoomType::LivingRoom;
    def->wallMats = {named("w0"), named("w1")};
    defs->typedefs = {def};
    hg->grid = houseGridFromRows({{"########", //
                                   "#..#....", //
                                   "#..#####", //
                                   "########"}});
    // With cells of 0.2, x = 0.3 lies in cell 1 and x = 1.3 in cell 6, both in row 1. Each of the
    // two spaces therefore holds one marker.
    for (const engine::Vector3 p : {engine::Vector3(0.3f, 1.0f, 0.3f), engine::Vector3(1.3f, 1.0f, 0.3f)}) {
        engine::GameObject* m = engine::GameObject::create("Marker", &hg->transform());
        m->transform().setLocalPosition(p);
        m->addComponent<RoomDef>()->type = RoomType::LivingRoom;
    }
    hg->createHouse();
    ASSERT_EQ(hg->hRooms.size(), 1u);
    ASSERT_EQ(hg->rooms.size(), 2u);
    // Both boxes cover four cells, 2 by 2 and 4 by 1, so the smaller x comes first and index 0 is
    // the closed room.
    const BrushPtr& inner = hg->rooms[0];
    const BrushPtr& edge = hg->rooms[1];
    EXPECT_EQ(inner->roomIndex, 0);
    EXPECT_EQ(edge->roomIndex, -1);
    // The marker was found, so the missing wall materials below come from the missing room and not
    // from a missing definition.
    ASSERT_NE(edge->roomDef, nullptr);
    for (const BrushSidePtr& s : inner->getWallSides()) {
        EXPECT_EQ(s->material, def->wallMats[0]);
    }
    for (const BrushSidePtr& s : edge->getWallSides()) {
        EXPECT_NE(s->material, def->wallMats[0]);
        EXPECT_NE(s->material, def->wallMats[1]);
    }
}

// Two rooms share the door at (4, 4), and the lower one has a window at (8, 6). That gives one
// opening with two rooms and one with a single room.
TEST_F(HouseBuildTest, FinishingMakesMeshesLodAndTheDoorAnchor)
{
    build({{"__________", //
            "_########_", //
            "_#......#_", //
            "_#......#_", //
            "_###D####_", //
            "_#......#_", //
            "_#......W_", //
            "_########_", //
            "__________"}});
    ASSERT_EQ(hg->hRooms.size(), 2u);
    EXPECT_NE(childNamed(hg->lod0Transform.get(), HouseGrid::MAIN_HOUSE_NAME), nullptr);
    EXPECT_NE(childNamed(hg->lod1Transform.get(), HouseGrid::MAIN_HOUSE_LOD1_NAME), nullptr);
    const engine::LODGroup* lg = hg->gameObject().getComponent<engine::LODGroup>();
    ASSERT_NE(lg, nullptr);
    ASSERT_EQ(lg->lodCount(), 3);
    EXPECT_FLOAT_EQ(lg->getLODs()[0].screenRelativeTransitionHeight, 0.25f);
    EXPECT_FLOAT_EQ(lg->getLODs()[1].screenRelativeTransitionHeight, 0.15f);
    EXPECT_FLOAT_EQ(lg->getLODs()[2].screenRelativeTransitionHeight, 0.01f);
    // The last level draws the simple mesh, so an empty list here would make the house vanish at a
    // distance.
    EXPECT_FALSE(lg->getLODs()[2].renderers.empty());
    const engine::RigidBody* rb = hg->gameObject().getComponent<engine::RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(hg->gameObject().isStatic());
    // The door joins both rooms; the window leads outside.
    EXPECT_EQ(hg->doorInfos.size(), 2u);
    EXPECT_EQ(hg->outsidePortals.size(), 1u);
    for (const auto& hr : hg->hRooms) {
        EXPECT_EQ(hr->corners.size(), 4u);
        // Four corners go by descending angle around their mean.
        double last = 10.0;
        dVec3 mean(0, 0, 0);
        for (const dVec3& c : hr->corners) {
            mean = mean + c;
        }
        mean = mean / static_cast<double>(hr->corners.size());
        for (const dVec3& c : hr->corners) {
            // x goes before z, as in the sort of calcRoomTexCoords(); swapping them would measure
            // the angle the other way round.
            const double a = std::atan2(c.x - mean.x, c.z - mean.z);
            EXPECT_LT(a, last);
            last = a;
        }
    }

    // A second build replaces the first: one set of generated children.
    hg->createHouse();
    int lodParents = 0;
    for (int i = 0; i < hg->transform().childCount(); ++i) {
        lodParents += hg->transform().getChild(i)->gameObject().name() == "House_LOD0" ? 1 : 0;
    }
    EXPECT_EQ(lodParents, 1);
}

} // namespace

TEST_F(HouseBuildTest, InspectorBuildAndClearCommandsByName)
{
    // The editor reaches the two commands by name; a small 4 x 4 house with a single room.
    hg->grid = houseGridFromRows({{"####", "#..#", "#..#", "####"}});
    // The marker is a child the build did not make, so clearing must leave it in place.
    engine::GameObject::create("Marker")->addComponent<RoomDef>()->transform().setParent(&hg->transform(), false);
    // Type and method names are plain strings here, so renaming either one breaks the lookup at
    // run time and not at compile time.
    const engine::TypeInfo* type = engine::TypeRegistry::find("HouseGrid");
    ASSERT_NE(type, nullptr);
    const engine::MethodInfo* full = type->findMethod("TestFullBuild");
    const engine::MethodInfo* clear = type->findMethod("TestClearBuild");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(clear, nullptr);

    full->call(type->cast(*hg));
    EXPECT_TRUE(hg->isInstantiated());
    EXPECT_EQ(hg->hRooms.size(), 1u);
    EXPECT_FALSE(hg->walls.empty());

    clear->call(type->cast(*hg));
    EXPECT_FALSE(hg->isInstantiated()) << "only the marker children are left";
    // One child remains, the marker; the generated children are gone.
    EXPECT_EQ(hg->transform().childCount(), 1);

    full->call(type->cast(*hg));
    EXPECT_TRUE(hg->isInstantiated()) << "a cleared house builds again";
    EXPECT_EQ(hg->hRooms.size(), 1u);
}
