/*
 * Builds small houses in a fresh engine, points a camera at them and checks which rooms and houses
 * the visibility pass leaves seen. The fixture's house() creates, places and starts a HouseGrid,
 * frame() aims the camera and hands its far-plane corners straight to runFrame, and seenRooms()
 * reads the result from the flood stamps. Creation order matters, since of two houses on the same
 * spot the later one is expected to become camHouse. The last test does without the fixture and
 * calls setVisible directly, to check its log lines and the door leaf's rigid body.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridPresets.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGridSettings.h"
#include "houses/HouseMarkers.h"
#include "houses/HouseVisManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A row of `rooms` rooms three cells wide along x, joined by door openings without leaves.
std::vector<std::string> roomRow(int rooms)
{
    // Each room adds four characters, its three cells and the wall to its right, so three rooms
    // give rows 2 + 3 * 4 + 1 = 15 wide. Only the middle one of the seven rows has a D, and the
    // last room gets # there, which closes the chain.
    std::string wall = "_#";
    std::string mid = "_#";
    std::string door = "_#";
    for (int i = 0; i < rooms; ++i) {
        wall += "####";
        mid += "...#";
        door += i + 1 < rooms ? "...D" : "...#";
    }
    wall += "_";
    mid += "_";
    door += "_";
    const std::string out(wall.size(), '_');
    return {out, wall, mid, door, mid, wall, out};
}

class HouseVisTest : public ::testing::Test {
protected:
    HouseVisManager* vm = nullptr;
    engine::Camera* cam = nullptr;

    void SetUp() override
    {
        // Houses left over from an earlier test would still take part in the pass, so the engine
        // is emptied before anything is created.
        engine::Engine::reset();
        vm = engine::GameObject::create("Vis")->addComponent<HouseVisManager>();
        cam = engine::GameObject::create("Cam")->addComponent<engine::Camera>();
    }
    void TearDown() override { engine::Engine::reset(); }

    // With bLeaves the settings component is added before createHouse(), so the door type is
    // already in place when the house is built. The engine step at the end also steps every house
    // made earlier in the same test.
    HouseGrid* house(const std::shared_ptr<HGridData>& g, float step, bool bLeaves, const engine::Vector3& at = {})
    {
        engine::GameObject* go = engine::GameObject::create("House");
        go->transform().setPosition(at);
        if (bLeaves) {
            go->addComponent<HouseGridSettings>()->defaultStyleDoors->baseType = WindowType::FrameExceptDown_Door;
        }
        auto* hg = go->addComponent<HouseGrid>();
        hg->step = step;
        hg->grid = g;
        hg->createHouse();
        engine::Engine::step(0.02f); // Start: joins allHouseGrids
        return hg;
    }

    void frame(const engine::Vector3& from, const engine::Vector3& to)
    {
        // The far-plane corners depend on the camera's pose, so it is moved and turned before they
        // are read.
        cam->transform().setPosition(from);
        cam->transform().lookAt(to);
        const std::array<engine::Vector3, 4> corners = cam->farPlaneCorners();
        vm->runFrame(from, corners);
    }

    static std::vector<int> seenRooms(const HouseGrid& hg)
    {
        std::vector<int> out;
        for (const auto& r : hg.hRooms) {
            // A room counts as seen when its stamp equals the house's latest one, so stamps from
            // earlier frames drop out without being cleared. The indices come out in hRooms order,
            // which the exact list comparisons rely on.
            if (r->visFlood == hg.visFlood) {
                out.push_back(r->roomIndex);
            }
        }
        return out;
    }
};

TEST_F(HouseVisTest, CameraIsInsideOnlyAwayFromTheBorderAndOutsideCells)
{
    HouseGrid* hg = house(houseGridPresetTwoStorey(), 0.5f, false);
    const std::array<engine::Vector3, 4> c{};
    struct Case {
        engine::Vector3 at;
        bool bInside;
    };
    // Ground room spans cells 2..9 x 2..6. Cell (2, 4) has Outside two cells away: still inside.
    for (const Case& k : {Case{{2.0f, 1.5f, 2.0f}, true}, Case{{1.0f, 1.5f, 2.0f}, true},
                          Case{{-3.0f, 1.5f, 2.0f}, false}, Case{{0.5f, 1.5f, 0.5f}, false}}) {
        SCOPED_TRACE(std::to_string(k.at.x) + ", " + std::to_string(k.at.z));
        const bool bRooms = hg->prepareVis(k.at, c);
        // At a step of 0.5 the point (2.0, 2.0) falls in cell (4, 4), and (0.5, 0.5) in cell (1,
        // 1) close to the grid's border. The distance is read only if prepareVis() returned true.
        EXPECT_EQ(bRooms && hg->lastMinDistToBorder > HouseGrid::INSIDE_BORDER_CELLS, k.bInside);
    }
}

TEST_F(HouseVisTest, RoomChainStopsAtTheDepthCap)
{
    HouseGrid* hg = house(houseGridFromRows({roomRow(10)}), 0.5f, false);
    ASSERT_EQ(hg->hRooms.size(), 10u);
    // With cells of 0.5, the coordinate 1.6 is cell 3 on both axes: the middle of the first room
    // and the row with the doors, so the view along x runs through every opening.
    frame({1.6f, 1.0f, 1.6f}, {100.0f, 1.0f, 1.6f});
    EXPECT_EQ(vm->camHouse, hg);
    // The camera samples its own room and the next; each goes at most MAX_VIS_DEPTH further.
    EXPECT_EQ(seenRooms(*hg), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Turned away from the chain, the camera still marks the two rooms it samples, but nothing
    // past them.
    frame({1.6f, 1.0f, 1.6f}, {-100.0f, 1.0f, 1.6f});
    EXPECT_EQ(seenRooms(*hg), (std::vector<int>{0, 1}));

    // Steady state: the pool stops growing after the first frame.
    const std::size_t slots = vm->allocatorCamHouse.frs.size();
    const int used = vm->allocatorCamHouse.usedFrs;
    for (int i = 0; i < 3; ++i) {
        frame({1.6f, 1.0f, 1.6f}, {-100.0f, 1.0f, 1.6f});
    }
    EXPECT_EQ(vm->allocatorCamHouse.frs.size(), slots);
    EXPECT_EQ(vm->allocatorCamHouse.usedFrs, used);
}

TEST_F(HouseVisTest, ClosedDoorLeavesHideTheNextRoom)
{
    HouseGrid* hg = house(houseGridFromRows({roomRow(3)}), 0.5f, true);
    ASSERT_EQ(hg->hRooms.size(), 3u);
    HouseHoleInfo* door = nullptr;
    for (HouseHoleInfo& h : hg->doorInfos) {
        // The door is picked by the rooms it joins, so the test does not depend on the order of
        // doorInfos.
        if (h.hasRoom(1) && h.hasRoom(2)) {
            door = &h;
        }
    }
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->doorRef);
    struct Case {
        float degrees;
        bool bOpen;
    };
    // 358 degrees is a turn of 2 degrees the other way, so it has to count as closed just as 2
    // does, while 4 already counts as open.
    for (const Case& k : {Case{0.0f, false}, Case{2.0f, false}, Case{358.0f, false}, Case{90.0f, true},
                          Case{300.0f, true}, Case{4.0f, true}}) {
        SCOPED_TRACE(k.degrees);
        door->doorRef->transform().setLocalEulerAngles({0.0f, k.degrees, 0.0f});
        EXPECT_EQ(hg->isPortalClosed(*door), !k.bOpen);
    }
    // From the first room, through the leafless-hole first door (its leaf is open) to the third room.
    for (HouseHoleInfo& h : hg->doorInfos) {
        if (h.doorRef) {
            h.doorRef->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        }
    }
    frame({1.6f, 1.0f, 1.6f}, {100.0f, 1.0f, 1.6f});
    EXPECT_EQ(seenRooms(*hg), (std::vector<int>{0, 1, 2}));
    // Only this leaf moves between the two frames, so the loss of room 2 comes from it alone.
    door->doorRef->transform().setLocalEulerAngles({0.0f, 358.0f, 0.0f});
    frame({1.6f, 1.0f, 1.6f}, {100.0f, 1.0f, 1.6f});
    EXPECT_EQ(seenRooms(*hg), (std::vector<int>{0, 1}));
}

TEST_F(HouseVisTest, LaterHouseWinsAndOthersFollowTheOutsideOpenings)
{
    // a and b stand on the same spot, so the camera is inside both and b has to win as the later
    // one. far and side lie 50 units away along -z and +x, which tells the view directions apart.
    HouseGrid* a = house(houseGridPresetTwoStorey(), 0.5f, false);
    HouseGrid* b = house(houseGridPresetTwoStorey(), 0.5f, false);
    HouseGrid* far = house(houseGridPresetTwoStorey(), 0.5f, false, {0.0f, 0.0f, -50.0f});
    HouseGrid* side = house(houseGridPresetTwoStorey(), 0.5f, false, {50.0f, 0.0f, 0.0f});
    EXPECT_TRUE(a->bVisible) << "the cache starts from the active object";
    // Ground room, looking at the blind side wall: no outside opening in view hides every other house.
    frame({2.0f, 1.5f, 2.0f}, {-100.0f, 1.5f, 2.0f});
    EXPECT_EQ(vm->camHouse, b);
    EXPECT_EQ(b->countOutsidePortalsVisible(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(far->gameObject().activeSelf());
    // Looking out through the front windows (row 1, towards -z): the far house lies that way.
    frame({2.75f, 1.5f, 2.0f}, {2.75f, 1.5f, -100.0f});
    EXPECT_GT(b->countOutsidePortalsVisible(), 0);
    // The previous frame hid this house, so the check also proves that a hidden house comes back.
    EXPECT_TRUE(far->gameObject().activeSelf());
    EXPECT_FALSE(side->gameObject().activeSelf()) << "no opening in view looks towards it";
    EXPECT_TRUE(b->gameObject().activeSelf());
}

TEST_F(HouseVisTest, OutsideOfAllHousesLeavesVisDisabledHousesAlone)
{
    vm->visType = VisType::AllHousesButOnlyBounds;
    HouseGrid* on = house(houseGridPresetTwoStorey(), 0.5f, false);
    HouseGrid* off = house(houseGridPresetTwoStorey(), 0.5f, false, {20.0f, 0.0f, 0.0f});
    off->bDisableVis = true;
    off->setVisible(false);
    // Read after the house is switched off, so a pass over it in the next frame would show up as a
    // changed stamp.
    const int offStamp = off->visFlood;
    frame({2.75f, 1.5f, -20.0f}, {2.75f, 1.5f, 100.0f});
    EXPECT_EQ(vm->camHouse, nullptr);
    EXPECT_EQ(off->visFlood, offStamp);
    EXPECT_FALSE(off->gameObject().activeSelf());
    EXPECT_TRUE(on->gameObject().activeSelf());
    // Through the ground-floor front window the first room is seen from outside.
    const std::vector<int> seen = seenRooms(*on);
    // Other rooms may be seen too, so the test looks for room 0 instead of comparing the whole
    // list.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
}

} // namespace

TEST(HouseVisShowTest, AShownHouseLogsItAndItsDoorLeavesRestWhereTheyWereLeft)
{
    engine::Engine::reset();
    engine::GameObject* house = engine::GameObject::create("House");
    auto* hg = house->addComponent<HouseGrid>();
    engine::GameObject* leaf = engine::GameObject::create("Door_FrameExceptDown_Door", &house->transform());
    leaf->addComponent<Door>();
    leaf->addComponent<engine::BoxCollider>();
    auto* body = leaf->addComponent<engine::RigidBody>();
    engine::Engine::step(0.02f);
    // The body must be awake here, or the sleep check at the end would hold even if setVisible()
    // did nothing to it.
    ASSERT_FALSE(body->isSleeping());

    engine::LogCapture log;
    hg->setVisible(false);
    EXPECT_TRUE(log.contains("House House hidden by portal visibility"));
    EXPECT_FALSE(house->activeSelf());
    hg->setVisible(true);
    EXPECT_TRUE(log.contains("House House shown by portal visibility"));
    EXPECT_TRUE(house->activeSelf());
    EXPECT_TRUE(body->isSleeping()) << "back in the world, the leaf rests";
    engine::Engine::reset();
}
