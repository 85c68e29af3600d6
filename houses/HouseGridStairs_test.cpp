/*
 * Builds stairs, ladders and roofs on a bare house and compares the bounds of the resulting
 * brushes or meshes with numbers worked out by hand. The fixture makes a house with a two-storey
 * grid and an LOD0 child, and hands out stairs brushes tied to grid cells. Brush results pile up
 * in the house's public lists, so the table-driven brush tests empty them between cases; mesh
 * results are looked up by name under the LOD0 object. The last test also probes the roof cutters
 * with single points and rays.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "houses/HouseGrid.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;

class HouseStairsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
        hg->grid = std::make_shared<HGridData>(10, 10, 2);
        // Both members point at one grid, so a cell set through grid is also what generateStairs
        // reads, although it prefers gridWithStairsReplaced.
        hg->gridWithStairsReplaced = hg->grid;
        lod0 = engine::GameObject::create("House_LOD0", &hg->transform());
        hg->lod0Transform = &lod0->transform();
    }
    void TearDown() override { engine::Engine::reset(); }

    /// A stairs brush over the box, its rectangle at cell (x, y) of floor.
    BrushPtr stairsBrush(const dBounds& bb, int floor, int x = 1, int y = 1)
    {
        // The brush holds a raw pointer to its group, so groups owns it until the fixture ends.
        // Each group sits in its own allocation, and a growing vector does not move it.
        groups.push_back(std::make_unique<NodeGroup>(NodeGroup{floor, 0, x, y, 1, 1, GridCellType::StairsUp}));
        BrushPtr br = Brush::brushFromBounds(bb);
        br->nodeGroup = groups.back().get();
        br->floorIndex = floor;
        return br;
    }

    static dBounds boundsOf(const BrushList& l)
    {
        dBounds bb;
        for (const BrushPtr& b : l) {
            bb.addPoint(b->getBounds().mins);
            bb.addPoint(b->getBounds().maxs);
        }
        return bb;
    }

    static std::vector<engine::GameObject*> children(engine::GameObject* parent, const std::string& name)
    {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::GameObject::allGameObjects()) {
            if (go->name() == name && go->transform().parent() == &parent->transform()) {
                out.push_back(go);
            }
        }
        return out;
    }

    static dBounds meshBounds(engine::GameObject* go)
    {
        dBounds bb;
        for (const engine::Vector3& v : go->getComponent<engine::MeshFilter>()->sharedMesh()->vertices()) {
            // A value that is not a number could vanish in the min and max of the bounds, so each
            // vertex is tested on its own.
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            bb.addPoint(v);
        }
        return bb;
    }

    HouseGrid* hg = nullptr;
    engine::GameObject* lod0 = nullptr;
    std::vector<std::unique_ptr<NodeGroup>> groups;
};

// For values computed in double. Mesh vertices are floats and are compared with 1e-4 or 1e-5
// instead.
constexpr double EPS = 1e-9;

} // namespace

TEST_F(HouseStairsTest, SimpleFlightStepsFromTheFloorOfItsStoreyTowardsTheMinEnd)
{
    // Box 6 long on X, 1 wide on Z. No StairsDef: foot at max X, top at min X.
    struct Case {
        const char* what;
        double minY;
        double maxY;
        int floor;
        GridCellType cell;
        int steps;
        double footY;
    };
    // Steps are the rise over 0.2, rounded: 3.2 gives 16, and 3.2 + 0.25 = 3.45 gives 17.25, so
    // 17. In the second row min Y 4.0 snaps down to 3.2, which restores the full 3.2 of rise.
    const std::vector<Case> cases = {
        {"storey 0", 0.0, 3.2, 0, GridCellType::StairsUp, 16, 0.0},
        {"min Y off the storey line starts at the floor below", 4.0, 6.4, 1, GridCellType::StairsUp, 16, 3.2},
        {"outside on storey 0 starts foundationHeight lower", 0.5, 3.2, 0, GridCellType::Outside, 17, -0.25},
        {"outside above storey 0 does not", 3.2, 6.4, 1, GridCellType::Outside, 16, 3.2},
    };
    for (const Case& c : cases) {
        // generateStairsList starts a new stairExits but leaves windowBrushes alone, so the
        // previous case's steps have to go first.
        hg->windowBrushes.clear();
        // The brush made below stands at cell (1, 1) by default, the cell set here.
        hg->grid->set(1, 1, c.floor, c.cell);
        hg->generateStairsList({stairsBrush(dBounds(dVec3(0, c.minY, 0), dVec3(6, c.maxY, 1)), c.floor)});
        ASSERT_EQ(hg->windowBrushes.size(), static_cast<std::size_t>(c.steps)) << c.what;
        const double rise = (c.maxY - c.footY) / c.steps;
        const double tread = 4.5 / c.steps;
        // Steps are pushed from the foot up, so front is the lowest and back the highest.
        const dBounds first = hg->windowBrushes.front()->getBounds();
        EXPECT_NEAR(first.maxs.x, 4.5, EPS) << c.what << ": the first riser stands 1.5 in from the foot end";
        EXPECT_NEAR(first.mins.x, 4.5 - tread, EPS) << c.what;
        EXPECT_NEAR(first.mins.y, c.footY, EPS) << c.what;
        EXPECT_NEAR(first.maxs.y, c.footY + rise, EPS) << c.what;
        EXPECT_NEAR(first.mins.z, 0, EPS);
        EXPECT_NEAR(first.maxs.z, 1, EPS) << c.what << ": full width";
        const dBounds last = hg->windowBrushes.back()->getBounds();
        EXPECT_NEAR(last.mins.x, 0, EPS) << c.what << ": the last tread ends at the top edge";
        EXPECT_NEAR(last.maxs.y, c.maxY, EPS) << c.what;
        EXPECT_NEAR(last.mins.y, c.footY, EPS) << c.what << ": solid steps from the foot level";
        EXPECT_TRUE(hg->windowBrushes.front()->bNeverCopyMaterialFromCutter);
        ASSERT_EQ(hg->stairExits.size(), 1u) << c.what << ": a new exit list per pass";
        const dBounds exit = hg->stairExits.front();
        EXPECT_NEAR(exit.mins.x, -0.5, EPS);
        EXPECT_NEAR(exit.maxs.x, 0.5, EPS);
        EXPECT_NEAR(exit.mins.y, c.maxY - 0.75, EPS);
        EXPECT_NEAR(exit.maxs.y, c.maxY + 0.75, EPS);
        EXPECT_NEAR(exit.maxs.z, 1, EPS);
    }
}

// Calls the overload that takes the normal directly, so nothing is snapped and the box's own min Y
// is the foot level.
TEST_F(HouseStairsTest, PostSpaceLengthensTheLastTread)
{
    // As the doorsteps call it: no pre space, 0.1 steps, the last tread 0.5 longer.
    hg->generateStairs(dBounds(dVec3(0, 0, 0), dVec3(2, 0.3, 1)), dVec3(1, 0, 0), 0, StairStyle::SimpleStairs, 0, 0.5,
                       0.1);
    ASSERT_EQ(hg->windowBrushes.size(), 3u);
    // Min x, max x and top y of each step. The foot is at x 2; the run of 2 - 0.5 = 1.5 gives
    // three treads of 0.5, and the last then takes the held-back 0.5 and spans 0 to 1.
    const std::vector<std::array<double, 3>> expected = {{1.5, 2.0, 0.1}, {1.0, 1.5, 0.2}, {0.0, 1.0, 0.3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const dBounds b = hg->windowBrushes[i]->getBounds();
        EXPECT_NEAR(b.mins.x, expected[i][0], EPS) << i;
        EXPECT_NEAR(b.maxs.x, expected[i][1], EPS) << i;
        EXPECT_NEAR(b.maxs.y, expected[i][2], EPS) << i;
        EXPECT_NEAR(b.mins.y, 0, EPS) << i;
    }
}

// The list pass asks for SimpleStairs, so a single slab instead of 17 steps shows that the
// definition wins.
TEST_F(HouseStairsTest, StairsDefPicksStyleAndDirection)
{
    StairsDef* def = engine::GameObject::create("Def")->addComponent<StairsDef>();
    def->style = StairStyle::SimplestPlastform;
    def->bReverseDirection = true;
    // The grid cell is left as created, and the log line shows that it reads as Outside. The
    // StairsUp type in the brush's own group is not consulted.
    BrushPtr br = stairsBrush(dBounds(dVec3(0, 0, 0), dVec3(1, 3.2, 6)), 0);
    br->stairsDef = def;
    LogCapture capture;
    hg->generateStairsList({br});
    EXPECT_TRUE(capture.contains("Stairs def found for brush!"));
    EXPECT_TRUE(capture.contains("GenerateStairs: celltype Outside style SimplestPlastform"));
    ASSERT_EQ(hg->windowBrushes.size(), 1u) << "one slab";
    const dBounds slab = hg->windowBrushes.front()->getBounds();
    // Reversed on the long Z axis: foot at min Z, moved 1.5 in; top at max Z.
    EXPECT_NEAR(slab.mins.z, 1.5, EPS) << "the foot moved 1.5 in from min Z";
    EXPECT_NEAR(slab.maxs.z, 6, EPS);
    EXPECT_NEAR(slab.maxs.y, 3.2, EPS);
    EXPECT_NEAR(slab.mins.y, -0.25, EPS) << "Outside on storey 0";
    ASSERT_EQ(hg->stairExits.size(), 1u);
    EXPECT_NEAR(hg->stairExits[0].mins.z, 5.5, EPS);
}

TEST_F(HouseStairsTest, EachStyleBuildsItsSlabsBeamsAndSteps)
{
    struct Case {
        StairStyle style;
        std::size_t brushes;
        std::vector<std::pair<double, double>> zSpans; ///< of the first brushes
    };
    // The 16 steps come from 3.2 / 0.2 and are added to one or two beams.
    const std::vector<Case> cases = {
        {StairStyle::SimplestPlastform, 1, {{0, 1}}},
        {StairStyle::SingleBeamOnly, 1, {{0.4, 0.6}}},
        {StairStyle::SingleBeamAndSteps, 1 + 16, {{0.4, 0.6}, {0, 1}}},
        {StairStyle::DoubleBeamOnly, 2, {{-0.1, 0.1}, {0.9, 1.1}}},
        {StairStyle::DoubleBeamAndSteps, 2 + 16, {{-0.1, 0.1}, {0.9, 1.1}, {0, 1}}},
        {StairStyle::OnlyHole, 0, {}},
    };
    const dBounds bb(dVec3(0, 0, 0), dVec3(6, 3.2, 1));
    for (const Case& c : cases) {
        hg->windowBrushes.clear();
        hg->stairExits.clear();
        // Called with the box directly: no snapping to a storey, no foundation drop, 1.5 free at
        // the foot.
        hg->generateStairs(bb, c.style, false, 1.5, 0, 0.2);
        const std::string name = house_enum_names::stairStyle()[static_cast<std::size_t>(c.style)];
        ASSERT_EQ(hg->windowBrushes.size(), c.brushes) << name;
        EXPECT_EQ(hg->stairExits.size(), 1u) << name << ": every flight has its exit";
        for (std::size_t i = 0; i < c.zSpans.size(); ++i) {
            const dBounds b = hg->windowBrushes[i]->getBounds();
            EXPECT_NEAR(b.mins.z, c.zSpans[i].first, EPS) << name << " " << i;
            EXPECT_NEAR(b.maxs.z, c.zSpans[i].second, EPS) << name << " " << i;
        }
        // More than two brushes means a style with steps. Beams are pushed first, so the 16 step
        // slabs are the last 16 entries.
        if (c.brushes > 2) {
            // Step slabs: 0.4 long, 0.07 high, centred from the top edge towards the moved foot.
            const BrushPtr& s0 = hg->windowBrushes[c.brushes - 16];
            const BrushPtr& s1 = hg->windowBrushes[c.brushes - 15];
            EXPECT_NEAR(s0->getBounds().getCenter().x, 0, EPS) << name;
            EXPECT_NEAR(s0->getBounds().getCenter().y, 3.2, EPS) << name;
            // One of 16 spacings along the 4.5 between the top edge and the moved foot.
            EXPECT_NEAR(s1->getBounds().getCenter().x, 4.5 / 16, EPS) << name;
            EXPECT_NEAR(s0->getBounds().getSizes().x, 0.4, EPS);
            EXPECT_NEAR(s0->getBounds().getSizes().y, 0.07, EPS);
            EXPECT_FALSE(s0->bNeverCopyMaterialFromCutter) << "step slabs take the cutter's material";
            EXPECT_TRUE(hg->windowBrushes[0]->bNeverCopyMaterialFromCutter);
        }
    }
}

TEST_F(HouseStairsTest, MeshModeMakesOneObjectPerFlightNamedAfterItsStyle)
{
    hg->bUseBrushesForStairs = false;
    const dBounds bb(dVec3(0, 0, 0), dVec3(6, 3.2, 1));
    LogCapture capture;
    for (StairStyle s : {StairStyle::SimplestPlastform, StairStyle::SimpleStairs, StairStyle::SingleBeamOnly,
                         StairStyle::DoubleBeamOnly, StairStyle::OnlyHole}) {
        hg->generateStairs(bb, s, false, 1.5, 0, 0.2);
    }
    for (const char* name : {"SimplestPlastform", "SimpleStairs", "SingleBeamOnly", "DoubleBeamOnly"}) {
        ASSERT_EQ(children(lod0, name).size(), 1u) << name;
    }
    // meshObject returns at the empty point list, before it asks for an object.
    EXPECT_TRUE(children(lod0, "OnlyHole").empty());
    EXPECT_EQ(capture.count(LogLevel::Error), 0) << "an empty OnlyHole mesh is expected, not an error";
    EXPECT_TRUE(hg->windowBrushes.empty());

    const dBounds stairs = meshBounds(children(lod0, "SimpleStairs")[0]);
    EXPECT_NEAR(stairs.mins.x, 0, 1e-5);
    EXPECT_NEAR(stairs.maxs.x, 4.5, 1e-5) << "the profile starts at the moved foot";
    EXPECT_NEAR(stairs.mins.y, 0, 1e-5);
    EXPECT_NEAR(stairs.maxs.y, 3.2, 1e-5);
}

TEST_F(HouseStairsTest, AFlightTooLowForOneStepBuildsNothingAndSaysWhich)
{
    // A rise of 0.05 / 0.2 = 0.25 steps rounds to none.
    const dBounds bb(dVec3(0, 0, 0), dVec3(6, 0.05, 1));
    for (bool brushes : {true, false}) {
        hg->bUseBrushesForStairs = brushes;
        // A fresh capture for each mode, so the expected count of 1 is per call.
        LogCapture capture;
        hg->generateStairs(bb, StairStyle::SimpleStairs, false, 1.5, 0, 0.2);
        EXPECT_TRUE(hg->windowBrushes.empty());
        EXPECT_TRUE(children(lod0, "SimpleStairs").empty());
        EXPECT_EQ(capture.count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, "(0 0 0)-(6 0.05 1)"));
    }
}

TEST_F(HouseStairsTest, LaddersRungsAndPlace)
{
    // Rungs int((h - 0.4) x 4): none below 0.65. Counted by the thin beams' points.
    struct Case {
        double h;
        int rungs;
    };
    // Builds one ladder of height h and returns the number of its rung vertices. The ladder is
    // destroyed before returning, so the next call finds just its own.
    auto rungPoints = [this](double h) {
        hg->generateStairs(dBounds(dVec3(0, 0, 0), dVec3(3, h, 1)), StairStyle::Ladder, false, 1.5, 0, 0.2);
        std::vector<engine::GameObject*> ladders = children(lod0, "ladder");
        EXPECT_EQ(ladders.size(), 1u);
        int between = 0;
        for (const engine::Vector3& v : ladders.at(0)->getComponent<engine::MeshFilter>()->sharedMesh()->vertices()) {
            // Rail points lie at the rails' ends only; all others belong to rungs.
            if (v.y > 0.01f && v.y < static_cast<float>(h) - 0.01f) {
                ++between;
            }
        }
        engine::Object::destroyImmediate(ladders.at(0));
        return between;
    };
    // At 0.65 there is exactly one rung, (0.65 - 0.4) x 4 = 1, so this measures the vertices per
    // rung and the test need not know how a beam is built.
    const int perRung = rungPoints(0.65);
    ASSERT_GT(perRung, 0);
    for (const Case& c : std::vector<Case>{{0.6, 0}, {0.65, 1}, {3.2, 11}}) {
        EXPECT_EQ(rungPoints(c.h), c.rungs * perRung) << c.h;
    }

    // A box long on Z: the ladder still leans 0.05 inside the min X face, rails 0.2 in from Z ends.
    hg->generateStairs(dBounds(dVec3(2, 3.2, 1), dVec3(3, 6.4, 4)), StairStyle::Ladder, false, 1.5, 0, 0.2);
    const dBounds bb = meshBounds(children(lod0, "ladder").at(0));
    // Rails of radius 0.05 round x = 2.05 and z = 1.2 and 3.8.
    EXPECT_NEAR((bb.mins.x + bb.maxs.x) / 2, 2.05, 1e-4);
    EXPECT_NEAR((bb.mins.z + bb.maxs.z) / 2, 2.5, 1e-4);
    // Beyond the rail centres at z 1.2 and 3.8 lies half a rail at each end; the two halves add up
    // to the width seen on X.
    EXPECT_NEAR(bb.maxs.x - bb.mins.x, bb.maxs.z - 3.8 + (1.2 - bb.mins.z), 1e-4) << "one rail width";
    // A four-sided beam of radius 0.05 is between 0.05 x sqrt(2) = 0.071 and 0.1 wide, depending
    // on how its corners are turned.
    EXPECT_LE(bb.maxs.x - bb.mins.x, 0.1 + 1e-4);
    EXPECT_GE(bb.maxs.x - bb.mins.x, 0.07);
    EXPECT_NEAR(bb.mins.y, 3.2, 1e-4);
    EXPECT_NEAR(bb.maxs.y, 6.4, 1e-4);

    hg->bUseBrushesForLadders = true;
    // The earlier ladder has to go first, or the check for no children would find it.
    engine::Object::destroyImmediate(children(lod0, "ladder").at(0));
    hg->generateLadder(dBounds(dVec3(0, 0, 0), dVec3(1, 3, 1)), 0, true);
    EXPECT_TRUE(children(lod0, "ladder").empty()) << "a brush ladder makes no object";
}

TEST_F(HouseStairsTest, PointsInStairsBoundsReachAQuarterAboveTheTop)
{
    BrushPtr br = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(1, 3.2, 2)));
    br->recalcMyBounds();
    hg->stairsUps = {br};
    // The top at 3.2 is raised to 3.45, so 3.4 is in and 3.5 is out.
    EXPECT_TRUE(hg->isPointInsideAnyStairsBounds({0.5f, 3.4f, 1.0f}));
    EXPECT_FALSE(hg->isPointInsideAnyStairsBounds({0.5f, 3.5f, 1.0f}));
    EXPECT_FALSE(hg->isPointInsideAnyStairsBounds({1.5f, 1.0f, 1.0f}));
}

// --- roofs ----------------------------------------------------------------------------------------

namespace {

// The across axis is Z for the rectangle and X for the square; both footprints are 6 wide there,
// so one set of numbers serves both.
struct RoofCase {
    RoofType type;
    int slabs;
    /// Bounds across the ridge axis of each kept slab, in order, and the eave height.
    std::vector<std::pair<double, double>> across;
    double eaveY;
};

/// Down-slope unit vector component of a slope of run w and rise h.
double alongSlope(double run, double rise, double by)
{
    // With by 0.5, run 3 and rise 3.2 the slope is 4.386 long, giving 0.5 x 3 / 4.386 = 0.342.
    return by * run / std::sqrt(run * run + rise * rise);
}

} // namespace

TEST_F(HouseStairsTest, RoofTypesKeepTheirSlopesOverARectangleAndASquare)
{
    // Footprint X 0..10 (ridge axis), Z 0..6, Y 3.2..6.4.
    const double halfOver = alongSlope(3, 3.2, 0.5);
    // The one-slope roofs cover the full width of 6 and their slope is 6.8 long: 0.5 x 6 / 6.8 =
    // 0.441.
    const double fullOver = alongSlope(6, 3.2, 0.5);
    // The high shapes start at 5.8, which leaves 6.4 - 5.8 = 0.6 of rise.
    const double highOver = alongSlope(6, 0.6, 0.5);
    // For ShapeV the slab on the max side comes first, in the order generateRoofBrushes keeps
    // them.
    const std::vector<RoofCase> cases = {
        {RoofType::None, 0, {}, 0},
        {RoofType::ShapeV, 2, {{3, 6 + halfOver}, {-halfOver, 3}}, 3.2},
        {RoofType::ShapeVOnlyRight, 1, {{-halfOver, 3}}, 3.2},
        {RoofType::ShapeVOnlyLeft, 1, {{3, 6 + halfOver}}, 3.2},
        {RoofType::ShapeRight, 1, {{-fullOver, 6}}, 3.2},
        {RoofType::ShapeLeft, 1, {{0, 6 + fullOver}}, 3.2},
        {RoofType::ShapeRightHigh, 1, {{-highOver, 6}}, 5.8},
        {RoofType::ShapeLeftHigh, 1, {{0, 6 + highOver}}, 5.8},
    };
    for (const RoofCase& c : cases) {
        const std::string name = house_enum_names::roofType()[static_cast<std::size_t>(c.type)];
        for (bool square : {false, true}) {
            hg->roofs.clear();
            hg->roofCutters.clear();
            hg->lastFloorRoofType = c.type;
            // The square (6 x 6) takes Z as ridge axis: the same shape turned, X across.
            const dBounds fp =
                square ? dBounds(dVec3(0, 3.2, 0), dVec3(6, 6.4, 6)) : dBounds(dVec3(0, 3.2, 0), dVec3(10, 6.4, 6));
            hg->generateRoofBrushes(Brush::brushFromBounds(fp));
            ASSERT_EQ(hg->roofs.size(), static_cast<std::size_t>(c.slabs)) << name;
            ASSERT_EQ(hg->roofCutters.size(), static_cast<std::size_t>(c.slabs)) << name;
            const int acrossAxis = square ? 0 : 2;
            const int ridgeAxis = square ? 2 : 0;
            for (std::size_t i = 0; i < hg->roofs.size(); ++i) {
                const dBounds s = hg->roofs[i]->getBounds();
                // Recovers the overhang from the expected span: a negative start is the overhang
                // past 0, otherwise it is what goes past 6.
                const double over = c.across[i].first < 0 ? -c.across[i].first : c.across[i].second - 6;
                EXPECT_NEAR(s.mins[acrossAxis], c.across[i].first, 1e-6) << name << " " << square << " " << i;
                EXPECT_NEAR(s.maxs[acrossAxis], c.across[i].second, 1e-6) << name << " " << square << " " << i;
                EXPECT_NEAR(s.mins[ridgeAxis], -0.35, 1e-6) << name << ": gable overhang";
                EXPECT_NEAR(s.maxs[ridgeAxis], (square ? 6 : 10) + 0.35, 1e-6) << name;
                EXPECT_NEAR(s.maxs.y, 6.4 + 0.2, 1e-6) << name << ": ridge plus the slab";
                const double slopeRise = 6.4 - c.eaveY;
                const double run = (c.type == RoofType::ShapeV || c.type == RoofType::ShapeVOnlyLeft ||
                                    c.type == RoofType::ShapeVOnlyRight)
                                       ? 3
                                       : 6;
                // The overhang follows the slope, so the eave drops with the pitch: 0.342 x 3.2 /
                // 3 = 0.365 below 3.2 for ShapeV.
                EXPECT_NEAR(s.mins.y, c.eaveY - over * slopeRise / run, 1e-6) << name << ": eave below its height";
                const dBounds cut = hg->roofCutters[i]->getBounds();
                EXPECT_NEAR(cut.maxs.y, 6.4 + 10, 1e-6) << name;
                EXPECT_NEAR(cut.mins.y, c.eaveY, 1e-6) << name << ": the cutter follows the unextended slope";
            }
        }
    }
}

TEST_F(HouseStairsTest, RoofCuttersTrimTheWallUnderTheSlopesAndTakeRaycasts)
{
    // generateRoof turns 0 floors into 1, so the top storey is the one with floorIndex 0.
    hg->grid = std::make_shared<HGridData>(10, 10, 0);
    BrushPtr lower = Brush::brushFromBounds(dBounds(dVec3(0, 0, 0), dVec3(10, 3.2, 6)));
    BrushPtr top = Brush::brushFromBounds(dBounds(dVec3(0, 3.2, 0), dVec3(10, 6.4, 6)));
    // 1 + 1 is not the floor count of 1, so this brush gets no roof; top matches through its
    // default floorIndex.
    lower->floorIndex = 1;
    hg->nonOutsides = {lower, top};
    hg->lastFloorRoofType = RoofType::ShapeV;
    hg->generateRoof();
    EXPECT_EQ(hg->grid->floors, 1) << "a grid of no floors is read as one";
    ASSERT_EQ(hg->roofCutters.size(), 2u) << "only the top storey's footprint";

    // A gable wall reaching above the ridge keeps only the triangle under the slopes.
    const BrushPtr wall = Brush::brushFromBounds(dBounds(dVec3(4, 3.2, 0), dVec3(4.2, 8, 6)));
    // A point survives when it is in the wall and in no cutter, which gives the outcome of cutting
    // without doing the cut.
    auto inWall = [&](const dVec3& p) { return wall->isInside(p, 0) && !Brush::isInsideAnyOf(hg->roofCutters, p, 0); };
    EXPECT_TRUE(inWall({4.1, 4.0, 3.0}));
    EXPECT_TRUE(inWall({4.1, 6.3, 3.0})) << "under the ridge";
    // At z 0.3 the slope is 3.2 + 3.2 x 0.3 / 3 = 3.52 high, so 3.4 is below it and 4.0 above.
    EXPECT_TRUE(inWall({4.1, 3.4, 0.3})) << "under the slope near the eave";
    EXPECT_FALSE(inWall({4.1, 4.0, 0.3})) << "above the slope near the eave";
    EXPECT_FALSE(inWall({4.1, 4.0, 5.7}));
    EXPECT_FALSE(inWall({4.1, 7.5, 2.9})) << "above the ridge";

    dRaycastHit r;
    r.from = {5, 20, 1};
    r.to = {5, 0, 1};
    EXPECT_TRUE(hg->raycastRoofCutters(r));
    EXPECT_LT(r.fraction, 1.0);
    // x 50 is far past the roof's end at 10.35, and a miss leaves fraction at 1.
    dRaycastHit miss;
    miss.from = {50, 20, 1};
    miss.to = {50, 0, 1};
    EXPECT_FALSE(hg->raycastRoofCutters(miss));
    EXPECT_EQ(miss.fraction, 1.0);
}
