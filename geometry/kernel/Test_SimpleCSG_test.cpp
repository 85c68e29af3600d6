/*
 * Exercises brush subtraction on axis-aligned boxes whose remaining volume can be worked out by
 * hand, plus one turned cutter checked by adding pieces and overlap. Results are judged by volume,
 * piece count, closed shape, face material, logged errors and, where nothing should be cut, by
 * pointer identity with the input brush. The last two tests cover the list forms, including those
 * of Test_CSGRoomSimple, which must agree with cutting one cutter at a time.
 */
#include "geometry/kernel/Test_SimpleCSG.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"

#include <gtest/gtest.h>

using namespace brushtesting;

namespace {

constexpr double VOLUME_EPSILON = 1e-6;

BrushPtr box(const dVec3& a, const dVec3& b)
{
    return Brush::brushFromBounds(a, b);
}

// Stand-in materials: the kernel only compares material objects, never reads them.
MaterialRef fakeMaterial(int tag)
{
    // A tag, never dereferenced. NOLINTNEXTLINE(performance-no-int-to-ptr)
    return MaterialRef(reinterpret_cast<engine::Material*>(tag), [](engine::Material*) {});
}

// Volume alone would not show an open or degenerate piece, so each must be valid with its edges
// shared. An empty list passes, which is why callers also check the count or the volume.
void expectClosedPieces(const BrushList& pieces)
{
    for (const BrushPtr& p : pieces) {
        EXPECT_TRUE(p->isValidBrush());
        EXPECT_TRUE(everyEdgeShared(p->sides));
    }
}

} // namespace

TEST(Test_SimpleCSG, SubtractionByVolumeAndPieceCount)
{
    struct Case {
        const char* name;
        BrushPtr cutter;
        std::size_t pieces;
        double volume;
    };
    // A cutter side yields a piece only where it cuts the wall. The second cutter's x = 8 side
    // lies beyond the wall's x = 5, so five pieces remain and the removed part is 4 x 4 x 7 = 112.
    // The corner box overlaps from 3 to 5 on each axis, removing 8, and only its three low sides
    // cut.
    const std::vector<Case> cases = {
        {"box in the middle", box({-2, -2, -2}, {2, 2, 2}), 6, 1000.0 - 64.0},
        {"box through one face", box({-2, -2, -2}, {8, 2, 2}), 5, 1000.0 - 4 * 4 * 7},
        {"corner box", box({3, 3, 3}, {8, 8, 8}), 3, 1000.0 - 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BrushPtr wall = box({-5, -5, -5}, {5, 5, 5});
        const BrushList pieces = Test_SimpleCSG::subtractBrush(wall, c.cutter);
        EXPECT_EQ(pieces.size(), c.pieces);
        EXPECT_NEAR(totalVolume(pieces), c.volume, VOLUME_EPSILON);
        expectClosedPieces(pieces);
        EXPECT_NEAR(brushVolume(*wall), 1000.0, VOLUME_EPSILON) << "the input is unchanged";
    }

    // A turned cutter: the pieces and the overlap (the wall clipped by every cutter plane) add up.
    const BrushPtr wall = box({-5, -5, -5}, {5, 5, 5});
    const BrushPtr turned = box({-2, -2, -2}, {8, 2, 2});
    turned->rotateAround(dVec3(0, 45, 0), dVec3::zero);
    const BrushList pieces = Test_SimpleCSG::subtractBrush(wall, turned);
    // Built on a clone because adding the cutter's planes would otherwise alter the wall being
    // measured. Windings have to be rebuilt after the planes are added, before the volume is
    // taken.
    const BrushPtr overlap = wall->cloneBrush();
    for (const BrushSidePtr& s : turned->sides) {
        overlap->addSide(s->plane);
    }
    overlap->createBrushWindings();
    overlap->removeEmptyFaces();
    // Without this bound, a cutter that missed the wall would still satisfy the sum below, with
    // 1000 in the pieces and 0 in the overlap.
    EXPECT_GT(brushVolume(*overlap), 10.0);
    EXPECT_NEAR(totalVolume(pieces) + brushVolume(*overlap), 1000.0, VOLUME_EPSILON);
    expectClosedPieces(pieces);
}

TEST(Test_SimpleCSG, NonOverlappingAndEnclosingCutters)
{
    const BrushPtr wall = box({0, 0, 0}, {1, 1, 1});
    // Well apart, sharing the face x = 1, and separated by a gap of only 0.005.
    for (const BrushPtr& far : {box({5, 5, 5}, {6, 6, 6}), box({1, 0, 0}, {2, 1, 1}), box({1.005, 0, 0}, {2, 1, 1})}) {
        const BrushList kept = Test_SimpleCSG::subtractBrush(wall, far);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], wall) << "a cutter that does not overlap returns the input brush itself";
    }
    EXPECT_TRUE(Test_SimpleCSG::subtractBrush(wall, box({-1, -1, -1}, {2, 2, 2})).empty());
}

TEST(Test_SimpleCSG, NewFacesTakeTheCutterMaterialUnlessTheBrushKeepsItsOwn)
{
    const MaterialRef wallMat = fakeMaterial(1);
    const MaterialRef cutMat = fakeMaterial(2);
    const BrushPtr cutter = box({-2, -2, -2}, {8, 2, 2});
    cutter->setAllSidesMaterial(cutMat);
    for (const bool keepOwn : {false, true}) {
        const BrushPtr wall = box({-5, -5, -5}, {5, 5, 5});
        wall->setAllSidesMaterial(wallMat);
        wall->bNeverCopyMaterialFromCutter = keepOwn;
        int cutFaces = 0;
        for (const BrushPtr& piece : Test_SimpleCSG::subtractBrush(wall, cutter)) {
            for (const BrushSidePtr& s : piece->sides) {
                // Recognises cut faces by distance: the cutter's planes lie at 2 or 8 from the
                // origin and the wall's at 5, and the one at 8 is outside the wall. Changing
                // either box means changing this test.
                const bool onCutter = std::abs(std::abs(s->plane.dist) - 2.0) < 1e-9;
                if (onCutter) {
                    ++cutFaces;
                    EXPECT_EQ(s->material, keepOwn ? wallMat : cutMat);
                } else {
                    EXPECT_EQ(s->material, wallMat);
                }
            }
        }
        // Keeps the loop from passing when no cut face was found at all.
        EXPECT_GT(cutFaces, 0);
    }
}

TEST(Test_SimpleCSG, CuttersThatAreNoSolidAreRefused)
{
    const BrushPtr wall = box({0, 0, 0}, {1, 1, 1});
    auto threeSides = std::make_shared<Brush>();
    threeSides->addSide(dPlane({1, 0, 0}, 0.5));
    threeSides->addSide(dPlane({0, 1, 0}, 0.5));
    threeSides->addSide(dPlane({0, 0, 1}, 0.5));
    for (const BrushPtr& bad : {BrushPtr(), std::make_shared<Brush>(), threeSides}) {
        engine::LogCapture capture;
        const BrushList kept = Test_SimpleCSG::subtractBrush(wall, bad);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], wall) << "an open cutter would otherwise delete the wall";
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Test_SimpleCSG::subtractBrush:"));
    }
    engine::LogCapture capture;
    EXPECT_TRUE(Test_SimpleCSG::subtractBrush(nullptr, wall).empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(Test_SimpleCSG, ListFormsConcatenateInOrder)
{
    const BrushPtr a = box({0, 0, 0}, {1, 1, 1});
    const BrushPtr b = box({10, 0, 0}, {11, 1, 1});
    const BrushPtr cutter = box({0.5, -1, -1}, {2, 2, 2});
    const BrushList cut = Test_SimpleCSG::cutBrushFromList({a, b}, cutter);
    // Only the cutter's x = 0.5 side passes through a, leaving one piece of volume 0.5. The cutter
    // ends at x = 2, so b, starting at x = 10, comes back as the same pointer.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(brushVolume(*cut[0]), 0.5, VOLUME_EPSILON);
    EXPECT_EQ(cut[1], b);

    const BrushList walls = {a, b};
    EXPECT_EQ(Test_CSGRoomSimple::cutBrushListFromBrushList(walls, {}), walls);
    const BrushList twice =
        Test_CSGRoomSimple::cutBrushListFromBrushList(walls, {cutter, box({10.5, -1, -1}, {12, 2, 2})});
    // The second cutter halves b at x = 10.5, so 0.5 + 0.5 remains.
    EXPECT_NEAR(totalVolume(twice), 1.0, VOLUME_EPSILON);
}

TEST(Test_SimpleCSG, ListByListCuttingEqualsCuttingTheListCutterByCutter)
{
    Test_CSGRoomSimple room;
    room.resetScene();
    const BrushList cutters = room.makeCutters();
    BrushList folded = {room.brush};
    for (const BrushPtr& c : cutters) {
        folded = Test_SimpleCSG::cutBrushFromList(folded, c);
    }
    const BrushList walls = Test_CSGRoomSimple::cutBrushListFromBrushList({room.brush}, cutters);
    ASSERT_EQ(walls.size(), folded.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
        // Cut pieces are new objects in each run, so bounds are compared instead of pointers.
        // Comparing by index also requires both ways to give the pieces in the same order.
        EXPECT_EQ(walls[i]->getBounds(), folded[i]->getBounds()) << i;
    }
}
