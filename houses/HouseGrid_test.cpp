/*
 * Checks the house's cell grid from its storage up to the editing commands, text form, loading,
 * copying and scene drawing. The grid classes are tested alone first; the other tests put a house
 * in a freshly reset engine, with a kind in each cell computed from its coordinates. A command is
 * then run and the new grid is compared with the old one or with that formula, so a cell that
 * moved wrongly is noticed. Start-up work such as joining the list of houses happens on the first
 * engine step, so tests that depend on it must step before they look.
 */
#include "houses/HouseGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/ContentReader.h"
#include "engine/math/MathTesting.h"
#include "engine/services/Clipboard.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/DebugLines.h"
#include "geometry/scene/Polyline.h"
#include "houses/Frustum2.h"
#include "houses/HouseGridTextFixture.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;
using G = GridCellType;

class HouseGridTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static void step() { engine::Engine::step(0.02f); }

    /// A house with a grid of w × h × floors whose cell (x, y, f) is coded(x, y, f).
    static HouseGrid* house(int w, int h, int floors = 1)
    {
        auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
        // The grid is set before any engine step, so start-up finds one and has no need to make
        // its default.
        hg->grid = std::make_shared<HGridData>(w, h, floors);
        for (int f = 0; f < floors; ++f) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    hg->grid->set(x, y, f, coded(x, y, f));
                }
            }
        }
        return hg;
    }

    /// A kind per cell that tells the cells apart in small grids.
    static G coded(int x, int y, int f) { return static_cast<G>((x + 3 * y + 5 * f) % 11); }

    static engine::GameObject* child(HouseGrid* hg, const char* name)
    {
        return engine::GameObject::create(name, &hg->transform());
    }
};

} // namespace

TEST(HGridDataTest, LayoutReadsOutsideAndRefusedWrites)
{
    HGridData g(3, 2, 2);
    EXPECT_EQ(g.data.size(), 12u);
    EXPECT_EQ(g.get(0, 0, 0), G::Outside) << "a new grid is all Outside";
    ASSERT_TRUE(g.set(2, 1, 1, G::Door));
    // For cell (2, 1, 1) this is 2 + 3 * 3 = 11, the last of the 12 cells.
    EXPECT_EQ(g.data[2 + 3 * (1 + 1 * 2)], G::Door) << "index x + w (y + floor h)";
    EXPECT_EQ(g.GetLength(0), 3);
    EXPECT_EQ(g.GetLength(1), 2);
    EXPECT_EQ(g.GetLength(7), 2);

    LogCapture capture;
    const HGridData before = g;
    // Each axis has to be checked by itself. Cell (3, 0, 0) would have index 3, which is inside
    // the array but belongs to cell (0, 1, 0), and (0, 2, 0) would land on the upper floor at
    // index 6.
    for (const auto& [x, y, f] :
         std::vector<std::array<int, 3>>{{-1, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 0, 2}, {0, -1, 0}}) {
        EXPECT_EQ(g.get(x, y, f), G::Forbidden) << x << " " << y << " " << f;
        EXPECT_FALSE(g.set(x, y, f, G::Wall));
    }
    // Five refused writes log five errors, so the reads outside the grid have logged none.
    EXPECT_EQ(capture.count(LogLevel::Error), 5);
    EXPECT_TRUE(capture.contains("HGridData::set: cell (3, 0, 0) is outside the grid of 3 x 2 x 2"));
    EXPECT_EQ(g.data, before.data) << "refused writes change nothing";

    HGridIntegers ints(3, 2, 1);
    ints.set(1, 1, 0, 7);
    EXPECT_EQ(ints.get(1, 1, 0), 7);
    EXPECT_EQ(ints.get(3, 0, 0), -1);
    EXPECT_FALSE(ints.set(0, 0, 1, 4));
    EXPECT_EQ(HGridIntegers().get(0, 0, 0), -1) << "no data";

    // A loaded grid whose data array is short: reads stay inside it, writes are refused.
    HGridData shortData;
    shortData.w = 4;
    shortData.h = 4;
    shortData.data.assign(3, G::Wall);
    EXPECT_FALSE(shortData.check("test"));
    // Cell (3, 3, 0) is inside 4 x 4, but its index 3 + 4 * 3 = 15 is past the three cells held.
    // Cell (2, 0, 0) has index 2, the last one present.
    EXPECT_EQ(shortData.get(3, 3, 0), G::Forbidden);
    EXPECT_FALSE(shortData.set(3, 3, 0, G::Empty));
    EXPECT_EQ(shortData.get(2, 0, 0), G::Wall);
}

TEST(HGridDataTest, AStoredFloorCountOfZeroReadsAsOneAndReadsChangeNothing)
{
    HGridData old;
    old.w = 2;
    old.h = 2;
    old.floors = 0;
    // Four cells are exactly one floor of 2 x 2, so the data fits a floor count read as 1.
    old.data.assign(4, G::Empty);
    EXPECT_EQ(old.getFloors(), 1);
    EXPECT_EQ(old.GetLength(2), 1);
    EXPECT_EQ(old.get(1, 1, 0), G::Empty);
    EXPECT_EQ(old.get(1, 1, 1), G::Forbidden);
    EXPECT_EQ(old.floors, 0) << "reads leave the stored count";
    old.normalizeFloors();
    EXPECT_EQ(old.floors, 1);
    EXPECT_EQ(HGridData(2, 2, 0).floors, 1) << "made grids are normalised";

    LogCapture capture;
    // The cell count would be -3 * 2 * 1 = -6, which is no array size, so the width becomes 0 and
    // no cells are made.
    const HGridData negative(-3, 2, 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "negative size"));
    EXPECT_EQ(negative.w, 0);
    EXPECT_TRUE(negative.data.empty());
}

TEST(HGridDataTest, RegionOperations)
{
    HGridData g(4, 3, 2);
    // The group covers x 1 to 2 and y 1 to 2 on floor 1 only, hence four cells there and none on
    // floor 0.
    g.fill(NodeGroup{.floor = 1, .x = 1, .y = 1, .w = 2, .h = 2, .kind = G::Empty}, G::Empty);
    EXPECT_EQ(g.countFloor(G::Empty, 1), 4);
    EXPECT_EQ(g.countFloor(G::Empty, 0), 0);
    g.replace(G::Empty, G::Wall);
    EXPECT_EQ(g.countFloor(G::Wall, 1), 4);
    // The first argument is the new kind and the second the one to keep. Floor 0 has no walls, so
    // all 4 * 3 = 12 cells become doors, while the four walls on floor 1 stay.
    g.setEverythingExcept(G::Door, G::Wall);
    EXPECT_EQ(g.countFloor(G::Door, 0), 12);
    EXPECT_EQ(g.countFloor(G::Wall, 1), 4);

    // The ring around a rectangle, without its corners; the grid's edge reads Forbidden.
    HGridData ring(4, 4, 1);
    // A new grid is all Outside, so it is first turned to walls; otherwise the rectangle would be
    // connected from the start.
    ring.setEverythingExcept(G::Wall, G::Forbidden);
    const NodeGroup corner{.x = 0, .y = 0, .w = 2, .h = 2};
    EXPECT_FALSE(ring.isConnectedToOutside(corner));
    // The rectangle covers cells 0 to 1 on both axes. Cell (2, 2) touches it only at a corner,
    // while (2, 1), set next, shares an edge.
    ring.set(2, 2, 0, G::Outside);
    EXPECT_FALSE(ring.isConnectedToOutside(corner)) << "diagonal corner cells do not count";
    ring.set(2, 1, 0, G::Outside);
    EXPECT_TRUE(ring.isConnectedToOutside(corner));
    const NodeGroup g2{.x = 1, .y = 1, .w = 2, .h = 2};
    EXPECT_EQ(g2.getArea(), 4);
    EXPECT_EQ(g2.endX(), 3);

    HGridIntegers floods(3, 3, 2);
    floods.set(1, 1, 1, 5);
    // The centre cell of the top floor is not on a border, so only the edges in x and y count, not
    // the lowest or highest floor.
    EXPECT_FALSE(floods.isOnAnyBorder(5));
    floods.set(1, 2, 1, 6);
    EXPECT_TRUE(floods.isOnAnyBorder(6));
    // Value 6 is rewritten as 5, so flood 5 now includes the edge cell (1, 2, 1) and reaches the
    // border.
    floods.replaceValue(6, 5);
    EXPECT_TRUE(floods.isOnAnyBorder(5));
}

TEST_F(HouseGridTest, StartMakesTheWalledGridJoinsTheHousesAndRelinksDoors)
{
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    HouseHoleInfo hole;
    // The record sits at position 1 of the list but holds door index 2. Leaf A has index 1, so
    // linking by list position would pick the wrong leaf.
    hole.doorIndex = 2;
    hg->doorInfos = {HouseHoleInfo(), hole};
    engine::GameObject* leafA = child(hg, "Leaf");
    leafA->addComponent<Door>()->doorIndex = 1;
    engine::GameObject* leafB = child(hg, "Leaf");
    leafB->addComponent<Door>()->doorIndex = 2;
    // Adding the component is not enough to join the list; that happens on the first step.
    EXPECT_TRUE(HouseGrid::allHouseGrids.empty());
    step();

    ASSERT_NE(hg->grid, nullptr);
    EXPECT_EQ(hg->grid->w, 10);
    EXPECT_EQ(hg->grid->h, 10);
    EXPECT_EQ(hg->getTotalFloors(), 1);
    EXPECT_EQ(hg->grid->get(0, 5, 0), G::Wall);
    EXPECT_EQ(hg->grid->get(9, 9, 0), G::Wall);
    EXPECT_EQ(hg->grid->get(1, 1, 0), G::Empty);
    // The outer ring of 10 x 10 takes 36 cells, which leaves 8 * 8 = 64 empty.
    EXPECT_EQ(hg->grid->countFloor(G::Empty, 0), 64);
    EXPECT_EQ(HouseGrid::allHouseGrids, std::vector<HouseGrid*>{hg});
    EXPECT_EQ(hg->doorInfos[1].doorRef.get(), leafB->getComponent<Door>());
    EXPECT_EQ(hg->doorInfos[0].doorRef, nullptr) << "no door index: untouched";

    engine::GameObject::destroyImmediate(&hg->gameObject());
    EXPECT_TRUE(HouseGrid::allHouseGrids.empty());
}

TEST_F(HouseGridTest, InstantiatedWhenAChildIsNoMarker)
{
    HouseGrid* hg = house(2, 2);
    child(hg, "Room")->addComponent<RoomDef>();
    child(hg, "Stairs")->addComponent<StairsDef>();
    child(hg, "Cutter")->addComponent<CutMeFromParent>();
    child(hg, "Outline")->addComponent<Polyline>();
    // The four children so far each carry a marker component and are input to a build. One child
    // without such a component is enough for the house to count as built.
    EXPECT_FALSE(hg->isInstantiated());
    child(hg, "House_LOD0");
    EXPECT_TRUE(hg->isInstantiated());
}

TEST_F(HouseGridTest, PaintingAndViewingFloors)
{
    HouseGrid* hg = house(3, 3, 2);
    hg->currentFloor = 1;
    hg->toggle(0, 0, G::Window);
    EXPECT_EQ(hg->grid->get(0, 0, 1), G::Window);
    // The cell is set to Empty first, so that the flip below has a known start and must give Wall.
    hg->grid->set(1, 0, 1, G::Empty);
    hg->toggle(1, 0, G::Forbidden); // not a paintable kind: flips
    EXPECT_EQ(hg->grid->get(1, 0, 1), G::Wall);
    hg->toggle(1, 0);
    EXPECT_EQ(hg->grid->get(1, 0, 1), G::Empty);
    hg->toggle(0, 0);
    EXPECT_EQ(hg->grid->get(0, 0, 1), G::Empty) << "anything but Empty becomes Empty";
    LogCapture capture;
    hg->toggle(5, 5, G::Wall);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "outside the grid")) << "refused, not written";

    hg->viewFloor(7);
    EXPECT_EQ(hg->currentFloor, 1) << "clamped to the top floor";
    hg->viewFloor(-3);
    EXPECT_EQ(hg->currentFloor, -3) << "only clamped upward";

    auto* bare = engine::GameObject::create("Bare")->addComponent<HouseGrid>();
    // Without a grid the call returns and does not create one.
    bare->toggle(0, 0);
    EXPECT_EQ(bare->grid, nullptr);
}

TEST_F(HouseGridTest, ExtendAndShrinkKeepCellsWhereTheyWere)
{
    struct Case {
        const char* command;
        void (HouseGrid::*run)();
        int w, h, dx, dy;
        Vector3 moved;
    };
    // dx and dy say how far old cells shift inside the new grid, and moved how far the house
    // shifts in the world. Adding 5 columns on the left moves cells by +5 and the house by -1,
    // which is 0.2 per cell, so each cell stays where it was. Shrinking 3 columns by 5 stops at a
    // width of 1.
    const std::vector<Case> cases = {
        {"Extend_Rightx5", &HouseGrid::Extend_Rightx5, 8, 2, 0, 0, {}},
        {"Extend_Rightx10", &HouseGrid::Extend_Rightx10, 13, 2, 0, 0, {}},
        {"Extend_Leftx5", &HouseGrid::Extend_Leftx5, 8, 2, 5, 0, {-1.0f, 0, 0}},
        {"Extend_Leftx10", &HouseGrid::Extend_Leftx10, 13, 2, 10, 0, {-2.0f, 0, 0}},
        {"Extend_Upx5", &HouseGrid::Extend_Upx5, 3, 7, 0, 0, {}},
        {"Extend_Upx10", &HouseGrid::Extend_Upx10, 3, 12, 0, 0, {}},
        {"Extend_Downx5", &HouseGrid::Extend_Downx5, 3, 7, 0, 5, {0, 0, -1.0f}},
        {"Extend_Downx10", &HouseGrid::Extend_Downx10, 3, 12, 0, 10, {0, 0, -2.0f}},
        {"Shrink_Rightx5", &HouseGrid::Shrink_Rightx5, 1, 2, 0, 0, {}},
    };
    for (const Case& c : cases) {
        engine::Engine::reset();
        HouseGrid* hg = house(3, 2, 2);
        hg->transform().setRotation(engine::Quaternion::euler(0, 90, 0)); // moves stay on world axes
        // The shared pointer keeps the old grid alive after the command replaces it, so its cells
        // can still be compared.
        const std::shared_ptr<HGridData> old = hg->grid;
        LogCapture capture;
        (hg->*c.run)();
        EXPECT_TRUE(capture.contains(LogLevel::Info, c.command)) << c.command;
        ASSERT_NE(hg->grid, old) << c.command << " replaces the grid";
        EXPECT_EQ(hg->grid->w, c.w) << c.command;
        EXPECT_EQ(hg->grid->h, c.h) << c.command;
        EXPECT_EQ(hg->grid->getFloors(), 2) << c.command;
        for (int f = 0; f < 2; ++f) {
            for (int y = 0; y < hg->grid->h; ++y) {
                for (int x = 0; x < hg->grid->w; ++x) {
                    // For Extend_Leftx5 the new cell (5, 0) comes from old (0, 0), while (4, 0)
                    // maps to x = -1 and must be Outside.
                    const bool fromOld = old->isInGrid(x - c.dx, y - c.dy, f);
                    EXPECT_EQ(hg->grid->get(x, y, f), fromOld ? old->get(x - c.dx, y - c.dy, f) : G::Outside)
                        << c.command << " at " << x << " " << y << " " << f;
                }
            }
        }
        EXPECT_TRUE(engine::testing_support::near(hg->transform().position(), c.moved)) << c.command;
    }
}

TEST_F(HouseGridTest, FloorsAreAddedCopiedAndRemovedButNeverTheLast)
{
    HouseGrid* hg = house(2, 3);
    hg->AddNextFloor_CopyLast();
    ASSERT_EQ(hg->getTotalFloors(), 2);
    EXPECT_EQ(hg->currentFloor, 1);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(hg->grid->get(x, y, 1), hg->grid->get(x, y, 0)) << "two equal floors";
        }
    }
    hg->AddNextFloor_Empty();
    ASSERT_EQ(hg->getTotalFloors(), 3);
    EXPECT_EQ(hg->grid->countFloor(G::Outside, 2), 6) << "a top floor of Outside cells";
    EXPECT_EQ(hg->currentFloor, 2);

    hg->RemoveLastFloor();
    hg->RemoveLastFloor();
    EXPECT_EQ(hg->getTotalFloors(), 1);
    EXPECT_EQ(hg->currentFloor, 2) << "left above the top floor";
    EXPECT_EQ(hg->grid->get(1, 2, 0), coded(1, 2, 0));
    LogCapture capture;
    // Comparing the pointer afterwards shows that the refused removal did not even replace the
    // grid with an equal one.
    const std::shared_ptr<HGridData> last = hg->grid;
    hg->RemoveLastFloor();
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Can't remove, house has only one floor"));
    EXPECT_EQ(hg->grid, last);
}

TEST_F(HouseGridTest, MirrorsAndSwap)
{
    HouseGrid* hg = house(3, 5, 2);
    const HGridData old = *hg->grid;
    hg->SwapXY();
    ASSERT_EQ(hg->grid->w, 5);
    ASSERT_EQ(hg->grid->h, 3);
    hg->MirrorX();
    hg->MirrorY();
    for (int f = 0; f < 2; ++f) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 3; ++x) {
                // The swap takes (x, y) to (y, x) in a 5 x 3 grid, then the mirrors give 4 - y and
                // 2 - x. Old cell (2, 1) goes to (1, 2), then (3, 2), and ends at (3, 0).
                EXPECT_EQ(hg->grid->get(4 - y, 2 - x, f), old.get(x, y, f));
            }
        }
    }

    LogCapture capture;
    auto* bare = engine::GameObject::create("Bare")->addComponent<HouseGrid>();
    bare->Extend_Leftx5();
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "HouseGrid::extendLeft: Bare has no grid"));
    // Extending to the left normally moves the house by -1 in x. Without a grid it must stay put,
    // as there are no cells to hold in place.
    EXPECT_EQ(bare->transform().position(), Vector3(0, 0, 0));
    bare->ResetAll();
    // ResetAll works without an earlier grid and makes the walled 10 x 10 one, whose ring has 4 *
    // 10 - 4 = 36 cells.
    EXPECT_EQ(bare->grid->countFloor(G::Wall, 0), 36);
}

TEST_F(HouseGridTest, TextFormOfATwoCellGrid)
{
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    // The cells are left as created, all Outside, so the two 5s in the text are the number of that
    // kind.
    hg->grid = std::make_shared<HGridData>(2, 1, 1);
    HouseGrid::HouseGridWriteText text;
    hg->writeToStream(text);
    EXPECT_EQ(text.s, "// levels\n1\n// sizeX\n2\n// sizeY\n1\n// data\n// floor 0\n5\n5\n// rooms\n// roomCount\n0");
}

TEST_F(HouseGridTest, TextFormReadsBackWithItsRooms)
{
    // Width and height differ, so text that swapped x and y would not read back correctly.
    HouseGrid* hg = house(3, 4, 2);
    hg->transform().setPosition({100, 0, 0});
    engine::GameObject* kitchen = child(hg, "Kitchen");
    kitchen->addComponent<RoomDef>()->type = RoomType::Kitchen;
    // These fractions are exact in binary, and so is 100.25 after adding the house's position. The
    // comparison below can therefore ask for equality instead of a tolerance.
    kitchen->transform().setLocalPosition({0.25f, 3.5f, -1.125f});
    child(hg, "Living")->addComponent<RoomDef>()->type = RoomType::LivingRoom;

    hg->copyToClipboard();
    house_testing::HouseGridTextReader reader(engine::Clipboard::text());
    const std::optional<house_testing::HouseGridText> t = reader.read();
    ASSERT_TRUE(t) << reader.error << "\n" << engine::Clipboard::text();
    EXPECT_EQ(t->floors, 2);
    EXPECT_EQ(t->w, 3);
    EXPECT_EQ(t->h, 4);
    for (int f = 0; f < 2; ++f) {
        for (int x = 0; x < 3; ++x) {
            for (int y = 0; y < 4; ++y) {
                EXPECT_EQ(t->cells[f][x][y], static_cast<int>(coded(x, y, f)));
            }
        }
    }
    ASSERT_EQ(t->rooms.size(), 2u);
    EXPECT_EQ(t->rooms[0].type, static_cast<int>(RoomType::Kitchen));
    EXPECT_EQ(t->rooms[0].position, Vector3(100.25f, 3.5f, -1.125f)) << "world position, exact";
    EXPECT_EQ(t->rooms[1].type, static_cast<int>(RoomType::LivingRoom));
    EXPECT_EQ(engine::Clipboard::text().back(), '0') << "no final line break";

    // The test reader is checked too: it must refuse a size that is not a number and name the line
    // it is on, here the fourth.
    house_testing::HouseGridTextReader broken("// levels\n1\n// sizeX\nx");
    EXPECT_FALSE(broken.read());
    EXPECT_EQ(broken.error, "line 4: expected one number after sizeX");
}

TEST_F(HouseGridTest, LoadedGridsAreNormalisedAndValidatedOnce)
{
    const char* scene = R"({"kind": "scene", "objects": [{"name": "Old", "components": [
        {"type": "HouseGrid", "fields": {"step": 0.25, "grid": {"type": "HGridData", "fields": {
            "w": 2, "h": 1, "floors": 0, "data": ["Wall", "Door"]}}}}]}]})";
    ASSERT_TRUE(engine::ContentReader::buildScene(scene, "scenes/Old.json"));
    auto* hg = engine::GameObject::find("Old")->getComponent<HouseGrid>();
    ASSERT_NE(hg->grid, nullptr);
    EXPECT_EQ(hg->grid->floors, 1) << "normalised when loaded";
    EXPECT_EQ(hg->grid->get(1, 0, 0), G::Door);
    EXPECT_EQ(hg->step, 0.25f);

    LogCapture capture;
    const char* bad = R"({"kind": "scene", "objects": [{"name": "Bad", "components": [
        {"type": "HouseGrid", "fields": {"grid": {"type": "HGridData", "fields": {"w": 5, "h": 5, "data": ["Wall"]}}}}]}]})";
    ASSERT_TRUE(engine::ContentReader::buildScene(bad, "scenes/Bad.json"));
    // The 5 x 5 x 1 grid needs 25 cells and holds one. Loading reports this but keeps the data,
    // and cells past the end read as Forbidden.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "HouseGrid::Awake: Bad: the grid of 5 x 5 x 1 holds 1 cells"));
    auto* badGrid = engine::GameObject::find("Bad")->getComponent<HouseGrid>();
    EXPECT_EQ(badGrid->grid->get(4, 4, 0), G::Forbidden);
    EXPECT_EQ(badGrid->grid->data.size(), 1u) << "nothing of the stored data is dropped";

    // Unlike short data, a width of zero makes validation replace the grid with a new 20 x 20 one
    // of Outside cells, 400 in all.
    badGrid->grid->w = 0;
    badGrid->onValidate();
    EXPECT_EQ(badGrid->grid->w, 20);
    EXPECT_EQ(badGrid->grid->countFloor(G::Outside, 0), 400);
}

TEST_F(HouseGridTest, CopiesOwnTheirGridsAndHaveSeenNothing)
{
    HouseGrid* hg = house(2, 2);
    Frustum2 frustum;
    Frustum2* seen = &frustum;
    HouseHoleInfo hole;
    hole.lastFrustum = seen;
    hole.visFlood = 4;
    hg->doorInfos.push_back(hole);
    EXPECT_EQ(hg->doorInfos[0].lastFrustum, nullptr) << "a copied record drops the pool's frustum";
    // The pointer is set again on the stored record, since push_back made a copy and dropped it.
    // Otherwise the instantiated house would have nothing to lose and its null check would prove
    // nothing.
    hg->doorInfos[0].lastFrustum = seen;

    engine::GameObject* copy = engine::Object::instantiate(&hg->gameObject());
    auto* other = copy->getComponent<HouseGrid>();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->grid, hg->grid);
    // The edit goes to the copy only; if both houses shared one grid, the original's cell would
    // become a door as well.
    other->toggle(0, 0, G::Door);
    EXPECT_NE(hg->grid->get(0, 0, 0), G::Door);
    EXPECT_EQ(other->doorInfos[0].visFlood, 4);
    EXPECT_EQ(other->doorInfos[0].lastFrustum, nullptr);
}

TEST_F(HouseGridTest, SceneViewDrawsTheCellsOfTheCurrentFloorUntilBuilt)
{
    HouseGrid* hg = house(2, 1);
    hg->grid->set(0, 0, 0, G::Wall);
    hg->grid->set(1, 0, 0, G::Outside);
    hg->drawGizmos();
    EXPECT_EQ(DebugLines::liveLines(engine::Color::black(), DebugLines::GIZMO_NAME).size(), 12u) << "one wire cube";
    // A 2 x 1 floor has three grid lines across its width and two across its depth. The 12 black
    // lines above are the edges of one cube, for the wall; the Outside cell has none.
    EXPECT_EQ(DebugLines::liveLines(engine::Color::yellow(), DebugLines::GIZMO_NAME).size(), 3u + 2u);
    engine::Color c;
    EXPECT_FALSE(HouseGrid::gizmoCellColor(G::Outside, c));
    ASSERT_TRUE(HouseGrid::gizmoCellColor(G::SpecialNotOutside, c));
    EXPECT_EQ(c, engine::Color::red());
    ASSERT_TRUE(HouseGrid::gizmoCellColor(G::LowWall, c));
    EXPECT_EQ(c, engine::Color(1.0f, 0.7f, 0.7f, 1.0f));

    // The step clears the lines of the first draw, so the empty list below speaks for the second
    // draw alone.
    step();
    child(hg, "House_LOD0");
    hg->drawGizmos();
    EXPECT_TRUE(DebugLines::liveLines(DebugLines::GIZMO_NAME).empty()) << "a built house draws no grid";
}
