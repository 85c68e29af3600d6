/*
 * Exercises building, querying, casting against, splitting, moving and cloning convex brushes.
 * Solids are mostly compared by enclosed volume, shared edges and bounds, so the checks hold
 * whatever vertex order a builder produces. Side planes carry inward normals throughout, which
 * decides the signs of the expected distances and which half of a split is the front. Each test
 * makes its own brushes, because several calls change the brush in place.
 */
#include "geometry/kernel/Brush.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BrushTesting.h"

#include <gtest/gtest.h>

#include <array>

using namespace brushtesting;

namespace {

// Absolute tolerance, meant for volumes of small brushes near the origin.
constexpr double VOLUME_EPSILON = 1e-9;

BrushPtr unitBox()
{
    return Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(1, 1, 1));
}

} // namespace

TEST(Brush, BoxHasSixClosedSidesInAxisOrderWhicheverCornerComesFirst)
{
    const BrushPtr box = Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(1, 2, 3));
    const BrushPtr swapped = Brush::brushFromBounds(dVec3(1, 2, 3), dVec3(0, 0, 0));
    // The distance is the inward normal times a point on the side: the side at y = 2 has normal
    // (0, -1, 0) and so distance -2. Sides 0 to 2 lie at the minimum corner, 3 to 5 at the
    // maximum.
    const std::array<dPlane, 6> expected = {dPlane({1, 0, 0}, 0),   dPlane({0, 1, 0}, 0),   dPlane({0, 0, 1}, 0),
                                            dPlane({-1, 0, 0}, -1), dPlane({0, -1, 0}, -2), dPlane({0, 0, -1}, -3)};
    ASSERT_EQ(box->sides.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(box->sides[i]->plane, expected[i]) << i;
        EXPECT_EQ(swapped->sides[i]->plane, expected[i]) << i;
        ASSERT_TRUE(box->sides[i]->winding);
        EXPECT_EQ(box->sides[i]->winding->p.size(), 4u);
    }
    EXPECT_TRUE(everyEdgeShared(box->sides));
    EXPECT_NEAR(brushVolume(*box), 6.0, VOLUME_EPSILON);
    EXPECT_TRUE(box->isValidBrush());
}

// A zero extent is reported but not refused: all six sides are still created, and it is
// isValidBrush that rejects the result. Callers that need a solid have to ask.
TEST(Brush, FlatBoxWarnsForItsAxisAndIsBuiltAnyway)
{
    engine::LogCapture capture;
    const BrushPtr flat = Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(1, 0, 1));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "brushFromBounds: size.y is almost zero!"));
    EXPECT_FALSE(capture.contains(engine::LogLevel::Warning, "size.x"));
    EXPECT_EQ(flat->sides.size(), 6u);
    EXPECT_FALSE(flat->isValidBrush());
}

TEST(Brush, BuildersGiveClosedSolidsOfTheExpectedShape)
{
    struct Case {
        const char* name;
        BrushPtr brush;
        std::size_t sides;
        double volume; // negative: not checked
    };
    // The pyramid fills a third of its 2 by 5 by 2 bounds, 20 / 3. The spheres have n * n sides
    // for n = 4 and 8, and their volumes are only bracketed further down.
    const std::vector<Case> cases = {
        {"pyramid", Brush::brushPyramidFromBounds(dVec3(-1, -1, -1), dVec3(1, 4, 1)), 8, 2.0 * 5.0 * 2.0 / 3.0},
        {"sphere 4", Brush::createBrushSphere(1.0, 4), 16, -1.0},
        {"sphere 8", Brush::createBrushSphere(2.0, 8), 64, -1.0},
        {"sizes", Brush::brushFromSizes(2, 4, 6), 6, 48.0},
        {"float box", Brush::brushFromBounds(boundsFromMinMax({-1, -1, -1}, {1, 1, 1})), 6, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.brush->sides.size(), c.sides);
        EXPECT_TRUE(c.brush->isValidBrush());
        EXPECT_TRUE(everyEdgeShared(c.brush->sides));
        if (c.volume >= 0.0) {
            EXPECT_NEAR(brushVolume(*c.brush), c.volume, 1e-9);
        }
    }
    // Zero subdivisions give an empty brush, not a null pointer, so the result can be
    // dereferenced.
    EXPECT_TRUE(Brush::createBrushSphere(1.0, 0)->sides.empty());
    // A sphere of radius r lies inside its circumscribed ball and holds most of it.
    const double sphere = brushVolume(*Brush::createBrushSphere(2.0, 8));
    // The full ball of radius 2 holds about 33.5, so the faceted one must fall between about 20.1
    // and 33.5.
    EXPECT_LT(sphere, 4.0 / 3.0 * 3.14159265 * 8.0);
    EXPECT_GT(sphere, 0.6 * 4.0 / 3.0 * 3.14159265 * 8.0);
}

TEST(Brush, PathExtrusionIsTheSameSolidForEitherWinding)
{
    const std::vector<engine::Vector3> ccw = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    // The same square walked backwards; the builder has to end up with inward normals for both
    // directions.
    const std::vector<engine::Vector3> cw(ccw.rbegin(), ccw.rend());
    for (const auto* path : {&ccw, &cw}) {
        const BrushPtr b = Brush::fromPathConvex(*path, 3.0f, 0.0f);
        // Four path edges plus two caps make six sides, and 2 * 1 * 3 gives the volume of 6.
        ASSERT_EQ(b->sides.size(), 6u);
        EXPECT_TRUE(everyEdgeShared(b->sides));
        EXPECT_NEAR(brushVolume(*b), 6.0, VOLUME_EPSILON);
        EXPECT_EQ(b->getBounds(), dBounds(dVec3(0, 0, 0), dVec3(2, 3, 1)))
            << "extruded along y, the axis no edge moves on";
    }
    engine::LogCapture capture;
    // Two points span no area, so the result is an empty brush and exactly one logged error.
    EXPECT_TRUE(Brush::fromPathConvex(std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}}, 1, 0)->sides.empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(Brush, HullOfPointsAndPlanesOfEitherFacing)
{
    std::vector<dVec3> corners;
    for (int ci = 0; ci < 8; ++ci) {
        corners.push_back(dBounds(dVec3(0, 0, 0), dVec3(1, 2, 1)).getCorner(ci));
    }
    // The centre of the box lies behind no face of the hull, so the count must stay at six.
    corners.push_back(dVec3(0.5, 1, 0.5)); // an inner point adds no plane
    const BrushPtr hull = Brush::fromPoints(corners);
    EXPECT_EQ(hull->sides.size(), 6u);
    EXPECT_NEAR(brushVolume(*hull), 2.0, VOLUME_EPSILON);

    std::vector<dPlane> outward;
    const BrushPtr cube = unitBox();
    for (const BrushSidePtr& s : cube->sides) {
        // Every inward plane is flipped, so fromPlanes receives a cube described entirely from
        // outside and must recognise that.
        outward.push_back(s->plane.getInversed());
    }
    const BrushPtr fromOut = Brush::fromPlanes(outward);
    EXPECT_EQ(fromOut->sides[0]->plane, dPlane({1, 0, 0}, 0)) << "outward planes are turned inward";
    EXPECT_NEAR(brushVolume(*fromOut), 1.0, VOLUME_EPSILON);
}

TEST(Brush, SolidBetweenTwoFramesLogsItsWindingCount)
{
    const std::vector<dVec3> a = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<dVec3> b = {{0, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}};
    engine::LogCapture capture;
    const BrushPtr brush = Brush::fromTwoFrames(a, b);
    // One winding for each of the four frame edges and one for each frame itself.
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Brush from two frames has 6 windings!"));
    EXPECT_NEAR(brushVolume(*brush), 2.0, VOLUME_EPSILON);
    // A frame of four points against one of two gives an empty brush.
    EXPECT_TRUE(Brush::fromTwoFrames(a, std::vector<dVec3>(2))->sides.empty());
}

TEST(Brush, InsideTestsAreStrictAndAnEmptyBrushHoldsEverything)
{
    const BrushPtr box = unitBox();
    struct Case {
        dVec3 p;
        double margin;
        bool inside;
    };
    // The centre is 0.5 from each face it is nearest to, so margin 0.5 fails the strict comparison
    // and 0.49 passes. A negative margin enlarges the box: (2, 0.5, 0.5) is at -1 from the side at
    // x = 1, which is still above -2.
    const std::vector<Case> cases = {
        {{0.5, 0.5, 0.5}, 0.0, true},  {{1.0, 0.5, 0.5}, 0.0, false}, {{0.5, 0.5, 0.5}, 0.5, false},
        {{0.5, 0.5, 0.5}, 0.49, true}, {{2, 0.5, 0.5}, -2.0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box->isInside(c.p, c.margin), c.inside) << c.p.toString() << " margin " << c.margin;
    }
    // With no sides there is no plane that could exclude the point. Code that treats a brush as a
    // volume must therefore handle the empty one separately.
    EXPECT_TRUE(Brush().isInside(dVec3(1e6, 0, 0), 0.0));
    // The matching box comes second, so the search has to go on past a brush that does not contain
    // the point.
    const BrushList list = {Brush::brushFromBounds(dVec3(5, 5, 5), dVec3(6, 6, 6)), box};
    EXPECT_TRUE(Brush::listContainsPoint(&list, dVec3(0.5, 0.5, 0.5)));
    EXPECT_FALSE(Brush::listContainsPoint(nullptr, dVec3(0.5, 0.5, 0.5)));
    // One corner, (0.5, 0.5, 0.5), lies within the unit box, and one is enough.
    EXPECT_TRUE(Brush::listContainsAnyBBCorner(&list, dBounds(dVec3(0.5, 0.5, 0.5), dVec3(3, 3, 3))));
    EXPECT_FALSE(Brush::listContainsAnyBBCorner(&list, dBounds(dVec3(2, 2, 2), dVec3(3, 3, 3))));
}

// The last two values of a cast are the sphere radius and the best fraction so far, which the call
// may lower.
TEST(Brush, SweptSphereCast)
{
    const BrushPtr box = unitBox();
    dRaycastHit inside{dVec3(0.5, 0.5, 0.5), dVec3(5, 0.5, 0.5), 0.0, 1.0};
    EXPECT_TRUE(box->internalCast(inside));
    // A cast that starts inside the brush counts as a hit at once, with fraction 0.
    EXPECT_EQ(inside.fraction, 0.0);

    dRaycastHit miss{dVec3(2, 0.5, 0.5), dVec3(3, 0.5, 0.5), 0.0, 0.7};
    EXPECT_FALSE(box->internalCast(miss));
    // A miss must leave the stored fraction alone, so one record can be carried over many brushes.
    EXPECT_EQ(miss.fraction, 0.7);

    dRaycastHit hit{dVec3(-1, 0.5, 0.5), dVec3(1, 0.5, 0.5), 0.25, 1.0};
    EXPECT_TRUE(box->internalCast(hit));
    // The centre travels 2 units from x = -1 and stops at -0.25, after 0.75: 0.75 / 2 = 0.375.
    EXPECT_NEAR(hit.fraction, 0.375, 1e-5) << "the sphere touches at x = -0.25";
    dRaycastHit nearer = hit;
    nearer.fraction = 0.1;
    // The brush is still reported as hit although the stored 0.1 is nearer than 0.375, so the
    // return value alone does not say that the fraction changed.
    EXPECT_TRUE(box->internalCast(nearer));
    EXPECT_EQ(nearer.fraction, 0.1) << "only a smaller fraction replaces the stored one";
}

TEST(Brush, SplitKeepsValidPiecesOnly)
{
    const BrushPtr box = Brush::brushFromSizes(2, 2, 2);
    const auto mat = std::shared_ptr<engine::Material>();
    // The front half lies where the normal points, x from 0.5 to 1: 0.5 * 2 * 2 = 2. The back half
    // takes the remaining 1.5 * 4 = 6.
    const BrushSplit halves = box->splitBrush(dPlane({1, 0, 0}, 0.5), mat);
    ASSERT_TRUE(halves.front && halves.back);
    EXPECT_NEAR(brushVolume(*halves.front), 2.0, VOLUME_EPSILON);
    EXPECT_NEAR(brushVolume(*halves.back), 6.0, VOLUME_EPSILON);
    EXPECT_TRUE(everyEdgeShared(halves.front->sides));
    EXPECT_EQ(box->sides.size(), 6u) << "the split brush is unchanged";

    // Nothing lies behind a side's own plane, so only a front piece exists. It is a new brush, not
    // the one that was split.
    const BrushSplit ownFace = box->splitBrush(box->sides[0]->plane, mat);
    ASSERT_TRUE(ownFace.front);
    EXPECT_FALSE(ownFace.back);
    EXPECT_NE(ownFace.front, box);
    EXPECT_NEAR(brushVolume(*ownFace.front), 8.0, VOLUME_EPSILON);

    // The front slab would be only 0.005 thick, from x = 0.995 to 1.
    const BrushSplit sliver = box->splitBrush(dPlane({1, 0, 0}, 0.995), mat);
    EXPECT_FALSE(sliver.front) << "a slab thinner than the clipping tolerance is dropped";
    ASSERT_TRUE(sliver.back);
}

TEST(Brush, CutSidesSkipDuplicatePlanes)
{
    Brush b;
    b.addSide(dPlane({1, 0, 0}, 1.0));
    // These calls bracket the tolerance: an offset of 0.009 and a slight tilt count as the same
    // plane, while an offset of 0.011 does not. The reversed plane is also kept, since it bounds
    // the opposite half-space.
    b.addCutSide(dPlane({1, 0, 0}, 1.009), nullptr);
    b.addCutSide(dPlane({0.9999999, 0.0005, 0}, 1.0), nullptr);
    EXPECT_EQ(b.sides.size(), 1u);
    b.addCutSide(dPlane({1, 0, 0}, 1.011), nullptr);
    b.addCutSide(dPlane({-1, 0, 0}, -1.0), nullptr);
    EXPECT_EQ(b.sides.size(), 3u);
    b.addSide(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(2, 0, 0));
    EXPECT_EQ(b.sides.back()->plane.dist, 0.0) << "collinear points are not refused";
}

TEST(Brush, TransformsMoveWindingsAndRecomputePlanes)
{
    const BrushPtr box = unitBox();
    // The plane x = -5 lies outside the box and touches none of it.
    box->addSide(dPlane({1, 0, 0}, -5.0)); // redundant: gets no winding
    box->createBrushWindings();
    ASSERT_FALSE(box->sides.back()->winding);
    box->transformBrush(engine::Matrix4x4::translate({10, 0, 0}));
    EXPECT_EQ(box->getBounds(), dBounds(dVec3(10, 0, 0), dVec3(11, 1, 1)));
    EXPECT_EQ(box->sides.back()->plane, dPlane({1, 0, 0}, -5.0)) << "a side without winding keeps its plane";
    // Six of the seven sides have a winding to transform, and the count returned leaves out the
    // other one.
    EXPECT_EQ(box->transformBrushInverse(engine::Matrix4x4::translate({10, 0, 0})), 6);
    EXPECT_TRUE(box->getBounds().mins.compare(dVec3(0, 0, 0), 1e-6));

    const BrushPtr slab = Brush::brushFromBounds(dVec3(-2, -0.5, -1), dVec3(2, 0.5, 1));
    slab->rotateAroundBBoxCenter(0, 90, 0);
    // A quarter turn about y swaps the x and z extents: 4 by 1 by 2 becomes 2 by 1 by 4 around the
    // same centre.
    EXPECT_TRUE(slab->getBounds().maxs.compare(dVec3(1, 0.5, 2), 1e-9)) << slab->getBounds().maxs.toString();
    EXPECT_NEAR(brushVolume(*slab), 8.0, 1e-9);

    slab->translate(1, 2, 3);
    EXPECT_TRUE(slab->getBounds().mins.compare(dVec3(0, 1.5, 1), 1e-9));
    EXPECT_TRUE(slab->isInside(dVec3(1, 2, 3), 0.0));

    engine::LogCapture capture;
    // The box still carries its seventh side without winding, and that side triggers the error.
    box->translate(dVec3(1, 0, 0));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Tried to translate side without winding!"));
}

TEST(Brush, TranslateSideMovesOneFace)
{
    const BrushPtr box = unitBox();
    // Normals point inward, so the side at x = 1 is found by looking for -x.
    const BrushSidePtr maxX = box->findFirstSideWithNormal(dVec3(-1, 0, 0));
    ASSERT_TRUE(maxX);
    // Moving that side by one unit stretches the box to 2 by 1 by 1; the neighbouring windings
    // must follow for the volume to become 2.
    EXPECT_TRUE(box->translateSide(*maxX, dVec3(1, 0, 0)));
    EXPECT_NEAR(brushVolume(*box), 2.0, VOLUME_EPSILON);
    // The direction must match in length too: (0, 0.5, 0) does not find the side whose normal is
    // (0, 1, 0).
    EXPECT_EQ(box->findFirstSideWithNormal(dVec3(0, 0.5, 0)), nullptr);
    EXPECT_EQ(box->getWallSides().size(), 4u);
}

TEST(Brush, ClonesCopySidesButNotTags)
{
    const BrushPtr box = unitBox();
    box->roomIndex = 3;
    box->bWindowPart = true;
    box->sides[0]->bWindowPart = true;
    const BrushPtr copy = box->cloneBrush();
    // The room index and the window flags go back to their defaults on brush and sides alike, so a
    // caller that needs them on the copy has to set them again.
    EXPECT_EQ(copy->roomIndex, -1);
    EXPECT_FALSE(copy->bWindowPart);
    EXPECT_FALSE(copy->sides[0]->bWindowPart);
    EXPECT_NE(copy->sides[0], box->sides[0]);
    EXPECT_EQ(*copy->sides[0]->winding, *box->sides[0]->winding);
    // Listing one brush twice gives two independent clones.
    const BrushList list = Brush::cloneBrushList({box, box});
    EXPECT_EQ(list.size(), 2u);
    EXPECT_NE(list[0], list[1]);
}
