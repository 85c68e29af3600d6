/*
 * Builds window and door frames in a scene with one house and checks what comes out. The fixture
 * starts from a reset engine, a test sets up the house's mode, plugin, rooms or cutters, and
 * frame() passes one hole to createWindowFrame. Results are then read from the house's lists
 * (windowBrushes, stairExits), from scene objects looked up by name, from the plugin's callbacks
 * or from captured log lines. Since windowBrushes and the scene gather output over several calls,
 * tests clear or destroy earlier output where a later count depends on it. The last test covers
 * the choice of a hole style instead and builds no frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using WT = WindowType;
using FT = WindowFillType;

// Plugin that notes the house's callbacks. Its totals run for a whole test, so a count covers
// every frame built since the recorder was attached.
struct Recorder : HouseGrid_Plugin {
    std::vector<Door*> doors;
    int glass = 0;
    void onDoorCreated(HouseGrid& /*hg*/, engine::GameObject& /*go*/, Door& d) override { doors.push_back(&d); }
    void onGlassBrushCreated(HouseGrid& /*hg*/, engine::GameObject& /*go*/, const BrushPtr& /*br*/) override
    {
        ++glass;
    }
};

class HouseWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // named() searches the whole scene, so an object left from an earlier test would upset the
        // counts; the reset has to come before the house is created.
        engine::Engine::reset();
        hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
        lod0 = engine::GameObject::create("House_LOD0", &hg->transform());
        // Panes and door leaves are expected under this transform, while mesh-mode frames hang on
        // the house itself. Neither object is moved, so local positions compare directly with hole
        // coordinates.
        hg->lod0Transform = &lod0->transform();
    }
    void TearDown() override { engine::Engine::reset(); }

    /// A hole 1.2 long on X in a wall 0.2 thick across Z (wall plane z = 0.1).
    static BrushPtr windowHole() { return Brush::brushFromBounds(dBounds(dVec3(0, 0.7, 0), dVec3(1.2, 2.4, 0.2))); }
    // A hole 1 long on X and 2 high from y = 0, in the same 0.2 thick wall. Floor 0 also brings
    // doorsteps, which land in windowBrushes beside the frame; pass 1 to get the frame alone.
    static BrushPtr doorHole(int floorIndex = 0)
    {
        BrushPtr br = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(1, 2, 0.2)));
        br->floorIndex = floorIndex;
        // The door test looks for this 7 again in the leaf's Door and in the log.
        br->floodIndex = 7;
        return br;
    }

    // The defaults give a bare frame: no bars, no glass and no added depth.
    void frame(const BrushPtr& br, WT type, FT fill = FT::None, bool glass = false, double extend = 0)
    {
        hg->createWindowFrame(br, type, fill, glass, extend, 0);
    }

    // Exact name match over the whole scene; an empty result is how tests show that nothing was
    // made.
    std::vector<engine::GameObject*> named(const std::string& name) const
    {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
            if (go->name() == name) {
                out.push_back(go);
            }
        }
        return out;
    }

    // Bounds in the mesh's own coordinates, without the object's transform. The object must have a
    // MeshFilter with a mesh.
    static dBounds meshBounds(const engine::GameObject* go)
    {
        dBounds bb;
        for (const engine::Vector3& v : go->getComponent<engine::MeshFilter>()->sharedMesh()->vertices()) {
            bb.addPoint(v);
        }
        return bb;
    }

    /// The window brushes before the last n (the steps come before the frame).
    BrushList allButLast(std::size_t n) const
    {
        // n must not exceed the number of window brushes, or the end would lie before the
        // beginning.
        return {hg->windowBrushes.begin(), hg->windowBrushes.end() - static_cast<std::ptrdiff_t>(n)};
    }

    HouseGrid* hg = nullptr;
    engine::GameObject* lod0 = nullptr;
};

// Slack for testing whether a brush starts at a wall face, where rounding may put it just below
// 0.2.
constexpr double EPS = 1e-9;

// Uses EXPECT, so one run reports all the axes that are off; k = 0, 1, 2 is x, y, z in the
// message.
void expectBounds(const dBounds& b, const dVec3& lo, const dVec3& hi, const std::string& what)
{
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.mins[k], lo[k], 1e-6) << what << " min " << k;
        EXPECT_NEAR(b.maxs[k], hi[k], 1e-6) << what << " max " << k;
    }
}

} // namespace

TEST_F(HouseWindowsTest, FrameSidesPerTypeAsBrushes)
{
    struct Case {
        WT type;
        std::size_t brushes;
        // Lowest y of the posts: the hole's own bottom at 0.7 when there is a bottom band, else
        // 0.1 below it.
        double outerBottom;
    };
    for (const Case& c : std::vector<Case>{
             {WT::SimplestFrame, 4, 0.7}, {WT::FrameExceptDown, 3, 0.6}, {WT::FrameExceptDownAndWindowsil, 4, 0.6}}) {
        const std::string name = house_enum_names::windowType()[static_cast<std::size_t>(c.type)];
        hg->windowBrushes.clear();
        frame(windowHole(), c.type);
        // Stops the test here on a wrong count, because the fixed indices below would otherwise
        // read past the end.
        ASSERT_EQ(hg->windowBrushes.size(), c.brushes) << name;
        // Top, long-max post, (bottom,) long-min post; 0.07 deep about the wall plane.
        expectBounds(hg->windowBrushes[0]->getBounds(), {0, 2.33, 0.065}, {1.2, 2.4, 0.135}, name + " top");
        // Bounds show just the lowest point of the post; a slanted foot is invisible here and is
        // checked on the mesh vertices in the next test.
        expectBounds(hg->windowBrushes[1]->getBounds(), {1.13, c.outerBottom, 0.065}, {1.2, 2.4, 0.135},
                     name + " post");
        if (c.type == WT::SimplestFrame) {
            expectBounds(hg->windowBrushes[2]->getBounds(), {0, 0.7, 0.065}, {1.2, 0.77, 0.135}, name + " bottom");
        }
        // The sill is 0.35 deep about the wall plane, z -0.075..0.275, so it stands 0.075 out of
        // both wall faces.
        if (c.type == WT::FrameExceptDownAndWindowsil) {
            expectBounds(hg->windowBrushes[3]->getBounds(), {0, 0.7, 0.1 - 0.175}, {1.2, 0.75, 0.1 + 0.175},
                         name + " sill");
        }
        for (const BrushPtr& b : hg->windowBrushes) {
            EXPECT_TRUE(b->bWindowPart && b->sides[0]->bWindowPart && b->bNeverCopyMaterialFromCutter) << name;
        }
        EXPECT_TRUE(named(name).empty()) << name << ": no frame object in brush mode";
    }

    // Equal extents on X and Z take Z as the long axis: the top band runs along Z.
    hg->windowBrushes.clear();
    // The band is 0.07 wide about the middle of X: 0.5 - 0.035 = 0.465 to 0.535, over the full
    // 0..1 of Z.
    frame(Brush::brushFromBounds(dBounds(dVec3(0, 0.7, 0), dVec3(1, 2.4, 1))), WT::SimplestFrame);
    ASSERT_EQ(hg->windowBrushes.size(), 4u);
    expectBounds(hg->windowBrushes[0]->getBounds(), {0.465, 2.33, 0}, {0.535, 2.4, 1}, "square hole top");
}

TEST_F(HouseWindowsTest, MeshModeMakesFrameAndBarObjectsAndPostsReachBelowTheHole)
{
    hg->windowGenMode = WindowGenMode::Mesh;
    frame(windowHole(), WT::FrameExceptDown, FT::Cross_Half);
    EXPECT_TRUE(hg->windowBrushes.empty());
    const std::vector<engine::GameObject*> frames = named("FrameExceptDown");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->transform().parent(), &hg->transform());
    // The post's inner edge ends 0.03 below the hole, its outer edge 0.1 below.
    float innerLow = 10;
    float outerLow = 10;
    for (const engine::Vector3& v : frames[0]->getComponent<engine::MeshFilter>()->sharedMesh()->vertices()) {
        if (std::abs(v.x - 1.13f) < 1e-4f) {
            innerLow = std::min(innerLow, v.y);
        }
        if (std::abs(v.x - 1.2f) < 1e-4f) {
            outerLow = std::min(outerLow, v.y);
        }
    }
    EXPECT_NEAR(innerLow, 0.67, 1e-5);
    EXPECT_NEAR(outerLow, 0.6, 1e-5);

    ASSERT_EQ(named("Cross_Half").size(), 1u);
    // This adds a second FrameExceptDown object too, so from here on only the bar objects are
    // looked up by name.
    frame(windowHole(), WT::FrameExceptDown, FT::Cross_UpperHalf);
    ASSERT_EQ(named("Cross_UpperHalf").size(), 1u);
    EXPECT_EQ(named("Cross_Half")[0]->getComponent<engine::MeshFilter>()->sharedMesh()->vertices(),
              named("Cross_UpperHalf")[0]->getComponent<engine::MeshFilter>()->sharedMesh()->vertices())
        << "the two crosses differ only in name";
}

TEST_F(HouseWindowsTest, BarsAndGlassPanes)
{
    auto* rec = hg->gameObject().addComponent<Recorder>();
    hg->plugin = rec;
    frame(windowHole(), WT::FrameExceptDown, FT::None, true);
    EXPECT_TRUE(named("GlassBrush").empty()) << "glass needs bars";
    EXPECT_EQ(hg->windowBrushes.size(), 3u);

    // Inner rectangle x 0.07..1.13, y 0.67..2.33: the cross meets at (0.6, 1.5).
    hg->windowBrushes.clear();
    frame(windowHole(), WT::FrameExceptDown, FT::Cross_Half, true);
    ASSERT_EQ(hg->windowBrushes.size(), 3u + 2u);
    // Bars run 0.05 past the inner rectangle at both ends: y 0.67 - 0.05 = 0.62 to 2.33 + 0.05 =
    // 2.38. The vertical bar is 0.05 thick, the horizontal one 0.045.
    expectBounds(hg->windowBrushes[3]->getBounds(), {0.6 - 0.025, 0.62, 0.1 - 0.025}, {0.6 + 0.025, 2.38, 0.1 + 0.025},
                 "vertical bar");
    expectBounds(hg->windowBrushes[4]->getBounds(), {0.02, 1.5 - 0.0225, 0.1 - 0.0225},
                 {1.18, 1.5 + 0.0225, 0.1 + 0.0225}, "horizontal bar");
    const std::vector<engine::GameObject*> panes = named("GlassBrush");
    ASSERT_EQ(panes.size(), 4u);
    // The counter was not reset after the frame without bars, so 4 also shows that it sent no
    // glass callback.
    EXPECT_EQ(rec->glass, 4);
    for (const engine::GameObject* p : panes) {
        EXPECT_EQ(p->transform().parent(), &lod0->transform());
        const dBounds m = meshBounds(p);
        EXPECT_NEAR(m.getSizes().z, 0.01, 1e-6);
        EXPECT_NEAR(m.getSizes().x, 0.53, 1e-5) << "from the crossing to a corner";
        EXPECT_NEAR(m.getCenter().x, 0, 1e-5) << "mesh centred on the object";
        const engine::Vector3 at = p->transform().localPosition();
        // Pane centres lie half a pane from the crossing: 0.53 / 2 = 0.265, giving x 0.335 or
        // 0.865.
        EXPECT_NEAR(std::abs(at.x - 0.6f), 0.265, 1e-5);
        EXPECT_NEAR(at.z, 0.1, 1e-6);
    }

    // A pane reaching into a CutMeFromParent cutter is left out; the others stay.
    for (engine::GameObject* p : panes) {
        // Destroyed at once, since the first four panes would otherwise still be found and make
        // the next count 7.
        engine::Object::destroyImmediate(p);
    }
    // Covers x up to 0.1 and y from 2, so it meets just the upper pane on the low-X side (x
    // 0.07..0.6, y 1.5..2.33).
    hg->cutterBrushes = {Brush::brushFromBounds(dBounds(dVec3(-1, 2, -1), dVec3(0.1, 3, 1)))};
    frame(windowHole(), WT::FrameExceptDown, FT::Cross_Half, true);
    EXPECT_EQ(named("GlassBrush").size(), 3u);

    // The upper line: the horizontal bar raised by 0.2 x (inner height + 0.1), no vertical bar.
    hg->windowBrushes.clear();
    frame(windowHole(), WT::FrameExceptDown, FT::OnlyHorizontalLine_Upper);
    ASSERT_EQ(hg->windowBrushes.size(), 4u);
    // The inner height is 2.33 - 0.67 = 1.66, so the bar's centre is at 1.5 + 0.2 x 1.76 = 1.852.
    EXPECT_NEAR(hg->windowBrushes[3]->getBounds().getCenter().y, 1.5 + 0.2 * (1.66 + 0.1), 1e-6);
}

TEST_F(HouseWindowsTest, DoorLeafHingesOnTheLongMaxPost)
{
    auto* rec = hg->gameObject().addComponent<Recorder>();
    hg->plugin = rec;
    struct Case {
        WT type;
        float limit;
    };
    for (const Case& c : std::vector<Case>{{WT::FrameExceptDown_Door, 110}, {WT::FrameExceptDown_Large_Door, 89}}) {
        const std::string name = "Door_" + house_enum_names::windowType()[static_cast<std::size_t>(c.type)];
        // A fresh capture per case, so the first door's log line can't satisfy the check for the
        // second.
        LogCapture capture;
        frame(doorHole(), c.type);
        const std::vector<engine::GameObject*> leaves = named(name);
        ASSERT_EQ(leaves.size(), 1u) << name;
        engine::GameObject* leaf = leaves[0];
        EXPECT_EQ(leaf->transform().parent(), &lod0->transform());
        // The hinge is the middle of the inner long-max post: x 0.93, y -0.03..1.93.
        const engine::Vector3 pivot = leaf->transform().localPosition();
        EXPECT_NEAR(pivot.x, 0.93, 1e-6);
        EXPECT_NEAR(pivot.y, 0.95, 1e-6);
        EXPECT_NEAR(pivot.z, 0.1, 1e-6);
        // The mesh is relative to the hinge: the leaf spans the inner width 0.93 - 0.07 = 0.86
        // towards negative X, and half of its 1.96 height lies either side of the pivot.
        expectBounds(meshBounds(leaf), {-0.86, -0.98, -0.025}, {0, 0.98, 0.025}, name + " leaf");
        const Door* door = leaf->getComponent<Door>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->floodIndex, 7);
        EXPECT_TRUE(capture.contains("Door flood index: 7"));
        const auto* box = leaf->getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->size().x, 0.86f, 1e-5);
        EXPECT_NEAR(box->size().y, 1.96f, 1e-5);
        EXPECT_NE(leaf->getComponent<engine::RigidBody>(), nullptr);
        const auto* hinge = leaf->getComponent<engine::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->axis(), engine::Vector3::up());
        // The leaf's origin already sits on the hinge line, so a zero anchor makes it turn about
        // its edge and not its middle.
        EXPECT_EQ(hinge->anchor(), engine::Vector3::zero());
        EXPECT_TRUE(hinge->useSpring());
        EXPECT_EQ(hinge->spring().spring, 0.5f);
        EXPECT_EQ(hinge->spring().damper, 1.0f);
        EXPECT_TRUE(hinge->useLimits());
        EXPECT_EQ(hinge->limits().high, c.limit) << name;
        EXPECT_EQ(hinge->limits().low, -c.limit) << name;
    }
    ASSERT_EQ(rec->doors.size(), 2u) << "the plugin hears of each door once";

    // The large door's frame runs through the wall and past it.
    hg->windowBrushes.clear();
    // Floor 1 gets no doorsteps, which leaves exactly the three frame brushes. Their depth of 0.3
    // equals the 0.2 wall plus the 0.1 passed as extend.
    frame(doorHole(1), WT::FrameExceptDown_Large_Door, FT::None, false, 0.1);
    ASSERT_EQ(hg->windowBrushes.size(), 3u);
    EXPECT_NEAR(hg->windowBrushes[0]->getBounds().getSizes().z, 0.3, 1e-9);
}

TEST_F(HouseWindowsTest, DoorstepsOnEachOutsideSideOfGroundFloorDoors)
{
    struct Case {
        const char* what;
        bool roomBehind;
        int floorIndex;
        std::size_t flights;
    };
    for (const Case& c : std::vector<Case>{
             {"outside on both sides", false, 0, 2}, {"a room behind", true, 0, 1}, {"upper floor", false, 1, 0}}) {
        hg->stairExits.clear();
        hg->windowBrushes.clear();
        hg->rooms.clear();
        if (c.roomBehind) {
            // The room ends at z = 0, the wall's low-Z face, so that side is indoors and the
            // flight at z >= 0.2 remains. That is why the same bounds fit both cases with steps.
            hg->rooms = {Brush::brushFromBounds(dBounds(dVec3(-2, 0, -3), dVec3(3, 2.8, 0)))};
        }
        frame(doorHole(c.floorIndex), WT::FrameExceptDown_Door);
        EXPECT_EQ(hg->stairExits.size(), c.flights) << c.what;
        if (c.flights == 0) {
            continue;
        }
        // Steps: 0.3 wider than the hole, from the sill 0.35 (foundation + 0.1) down and out.
        dBounds steps;
        // Drops the three frame brushes at the end, then keeps the flight on the high-Z side; a
        // flight on the other side would stretch the bounds through the wall.
        for (const BrushPtr& b : allButLast(3)) {
            if (b->getBounds().mins.z >= 0.2 - EPS) {
                steps.addPoint(b->getBounds().mins);
                steps.addPoint(b->getBounds().maxs);
            }
        }
        expectBounds(steps, {-0.15, -0.35, 0.2}, {1.15, 0, 0.55}, c.what);
    }
}

TEST_F(HouseWindowsTest, HolesUnderARoofCutterAreSkippedWhole)
{
    // Overlaps just the upper high-X part of both holes (x from 0.5, y from 1.5), yet frame, leaf,
    // steps and glass must all be missing.
    hg->roofCutters = {Brush::brushFromBounds(dBounds(dVec3(0.5, 1.5, -1), dVec3(5, 5, 1)))};
    frame(doorHole(), WT::FrameExceptDown_Door);
    frame(windowHole(), WT::SimplestFrame, FT::Cross_Half, true);
    EXPECT_TRUE(hg->windowBrushes.empty());
    EXPECT_TRUE(hg->stairExits.empty());
    EXPECT_TRUE(named("Door_FrameExceptDown_Door").empty());
    EXPECT_TRUE(named("GlassBrush").empty());
}

TEST_F(HouseWindowsTest, HoleStylesFallBackToTheDefaultsWithAWarning)
{
    {
        LogCapture capture;
        EXPECT_EQ(hg->holeStyle(true).baseType, WT::FrameExceptDown);
        EXPECT_EQ(hg->holeStyle(false), HouseGridHoleSettings{});
        EXPECT_EQ(capture.count(LogLevel::Warning), 2);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "doors get no leaf"));
    }
    auto* set = hg->gameObject().addComponent<HouseGridSettings>();
    // Only the door style is filled in, so only the door lookup is repeated; it must now return
    // this style without a warning.
    set->defaultStyleDoors = std::make_shared<HouseGridHoleSettings>();
    set->defaultStyleDoors->baseType = WT::FrameExceptDown_Door;
    LogCapture capture;
    EXPECT_EQ(hg->holeStyle(true).baseType, WT::FrameExceptDown_Door);
    EXPECT_EQ(capture.count(LogLevel::Warning), 0);
}
