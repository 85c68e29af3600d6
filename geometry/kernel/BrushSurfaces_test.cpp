/*
 * Checks how brush faces are textured, merged, cut and painted, using small hand-built quads and
 * boxes whose results can be worked out on paper. The helpers build single faces from windings,
 * and the planes follow from the point order, so reordering points would turn a face around.
 * Cutting and merging are judged by area and piece count, not by vertex order. Log captures are
 * opened just before the calls whose messages are checked.
 */
#include "geometry/kernel/Brush.h"

#include "engine/core/Log.h"
#include "geometry/kernel/BrushTesting.h"

#include <gtest/gtest.h>

using namespace brushtesting;

namespace {

// Only the address is compared, and the empty deleter keeps the last reference from freeing memory
// that was never allocated. Tags must not be 0, since applyMaterialsFrom treats a null material as
// unset.
MaterialRef fakeMaterial(int tag)
{
    // A tag, never dereferenced. NOLINTNEXTLINE(performance-no-int-to-ptr)
    return MaterialRef(reinterpret_cast<engine::Material*>(tag), [](engine::Material*) {});
}

// A face on the plane x = 0 looking towards -x, its first point at height y0.
BrushSidePtr wallFace(double y0)
{
    return std::make_shared<BrushSide>(
        dWinding(dVec3(0, y0, 0), dVec3(0, y0, 1), dVec3(0, y0 + 1, 1), dVec3(0, y0 + 1, 0)));
}

// A floor quad at height 0 whose outside looks up (inward normal -y), from x0 to x1 and z0 to z1.
BrushSidePtr floorFace(double x0, double x1, double z0 = 0, double z1 = 1)
{
    return std::make_shared<BrushSide>(
        dWinding(dVec3(x0, 0, z0), dVec3(x1, 0, z0), dVec3(x1, 0, z1), dVec3(x0, 0, z1)));
}

} // namespace

TEST(BrushSurfaces, WallRowsStartOnMultiplesOfTheRowHeight)
{
    struct Case {
        double y0;
        double originY;
    };
    // The cases cover a point inside a row, one just below zero, and two exactly on a row start.
    // For 5.0 the origin is 3.2 and the first v is (5.0 - 3.2) / 2.8, about 0.643.
    for (const Case c : {Case{5.0, 3.2}, Case{-0.1, -3.2}, Case{0.0, 0.0}, Case{6.4, 6.4}}) {
        const BrushSidePtr face = wallFace(c.y0);
        ASSERT_TRUE(face->plane.isWallPlane());
        const std::vector<engine::Vector2> uv = Brush::computeSideTexCoords(*face);
        ASSERT_EQ(uv.size(), 4u);
        EXPECT_NEAR(uv[0].y, (c.y0 - c.originY) / 2.8, 1e-6) << "first point at " << c.y0;
        // Point 3 lies one unit above point 0, so the row origin cancels out of the difference.
        EXPECT_NEAR(uv[3].y - uv[0].y, 1.0 / 2.8, 1e-6);
    }
}

TEST(BrushSurfaces, UpFacingFacesMapWorldXAndZ)
{
    const auto face = std::make_shared<BrushSide>(
        dWinding(dVec3(2.8, 7, 8.4), dVec3(5.6, 7, 8.4), dVec3(5.6, 7, 5.6), dVec3(2.8, 7, 5.6)));
    ASSERT_TRUE(face->plane.isUpFacing());
    const std::vector<engine::Vector2> uv = Brush::computeSideTexCoords(*face);
    // Point 3 is (2.8, 7, 5.6): x / 2.8 = 1 and z / 2.8 = 2, while the height 7 has no effect.
    EXPECT_NEAR(uv[3].x, 1.0f, 1e-6);
    EXPECT_NEAR(uv[3].y, 2.0f, 1e-6);
    // A side made from a plane alone has no winding, hence no coordinates.
    EXPECT_TRUE(Brush::computeSideTexCoords(BrushSide(dPlane({0, 1, 0}, 0))).empty());
}

TEST(BrushSurfaces, SavedFrameProducesCoordinatesAndSurvivesMerges)
{
    BrushSideList sides = {floorFace(0, 1), floorFace(1, 2)};
    for (const BrushSidePtr& s : sides) {
        // Both quads list their points in the same order, so with a common corner they get
        // identical frames.
        Brush::calcTexCoords2(*s, dVec3(0, 0, 0), 4.0);
    }
    ASSERT_TRUE(sides[0]->savedTexCoordsDef);
    EXPECT_EQ(sides[0]->savedTexCoordsDef->scale, 2.8);
    EXPECT_EQ(sides[0]->savedTexCoordsDef->traveled, 4.0);
    EXPECT_EQ(sides[0]->externalTexCoords->size(), 4u);

    engine::LogCapture capture;
    BrushSideList& merged = Brush::mergeBrushSides(sides);
    EXPECT_EQ(&merged, &sides);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Merged 1 windings!"));
    EXPECT_NEAR(windingArea(*sides[0]->winding), 2.0, 1e-9);
    // The coordinate list must keep one entry per winding point after the merge has changed the
    // winding.
    ASSERT_EQ(sides[0]->externalTexCoords->size(), sides[0]->winding->p.size()) << "recomputed from the frame";
    EXPECT_TRUE(Brush::computeSideTexCoords(*sides[0]).size() == sides[0]->winding->p.size());

    sides[0]->setAllTexVsTo(0.5f);
    EXPECT_EQ((*sides[0]->externalTexCoords)[1].y, 0.5f);
}

TEST(BrushSurfaces, OnlyFacesSharingAnEdgeMerge)
{
    BrushSideList apart = {floorFace(0, 1), floorFace(2, 3)};
    // The first two quads are apart until the third fills the gap from x = 1 to 2. The last one is
    // 3 long and matches a full edge only once the row of three has become one face, giving 3 + 3
    // = 6 in area.
    BrushSideList strip = {floorFace(0, 1), floorFace(2, 3), floorFace(1, 2), floorFace(0, 3, 1, 2)};
    engine::LogCapture capture;
    Brush::mergeBrushSides(apart);
    EXPECT_EQ(apart.size(), 2u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Merged 0 windings!"));
    Brush::mergeBrushSides(strip);
    ASSERT_EQ(strip.size(), 1u) << "three in a row, then the strip beside them";
    EXPECT_NEAR(windingArea(*strip[0]->winding), 6.0, 1e-9);
    EXPECT_EQ(strip[0]->winding->p.size(), 4u) << "collinear corners are dropped";
}

TEST(BrushSurfaces, FaceCuttingKeepsWhatLiesOutsideTheCutter)
{
    const BrushSidePtr face = floorFace(0, 4, 0, 4);
    const BrushPtr away = Brush::brushFromBounds(dVec3(10, -1, 10), dVec3(11, 1, 11));
    const BrushList none;
    const BrushSideList untouched = Brush::cutBrushFromSide(face, *away);
    ASSERT_EQ(untouched.size(), 1u);
    // Pointer equality shows that an untouched face is handed back as it is, not as a copy.
    EXPECT_EQ(untouched[0], face);

    const BrushPtr hole = Brush::brushFromBounds(dVec3(1, -1, 1), dVec3(2, 1, 2));
    const BrushSideList ring = Brush::cutBrushFromSide(face, *hole);
    // Each of the four upright cutter sides slices off one piece; the top and bottom sides cut
    // nothing because the face passes between them. The area left is 16 - 1 = 15.
    EXPECT_EQ(ring.size(), 4u);
    EXPECT_NEAR(totalArea(ring), 15.0, 1e-9);

    const BrushPtr below = Brush::brushFromBounds(dVec3(-1, -1, -1), dVec3(5, 0, 5));
    EXPECT_EQ(Brush::cutBrushFromSide(face, *below).size(), 1u) << "a face lying on a cutter face remains";

    // The second cutter reaches past the face and covers only x and z from 3 to 4, so another 1 is
    // removed: 15 - 1 = 14.
    const BrushSideList twice =
        Brush::cutBrushesFromSide(face, {hole, Brush::brushFromBounds(dVec3(3, -1, 3), dVec3(5, 1, 5))});
    EXPECT_NEAR(totalArea(twice), 14.0, 1e-9);
    // The two entries are cut independently and nothing is joined afterwards, so 4 + 4 pieces come
    // back.
    EXPECT_EQ(Brush::cutBrushFromSides({face, face}, *hole).size(), 8u);

    engine::LogCapture capture;
    const BrushSideList refused = Brush::cutBrushFromSide(face, Brush());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], face);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
}

TEST(BrushSurfaces, MaterialsByFacing)
{
    const MaterialRef def = fakeMaterial(1);
    const MaterialRef top = fakeMaterial(2);
    const MaterialRef bottom = fakeMaterial(3);
    const MaterialRef walls = fakeMaterial(4);
    const BrushPtr box = Brush::brushFromSizes(2, 2, 2);
    box->applyMaterialsFrom(nullptr);
    EXPECT_EQ(box->sides[0]->material, nullptr);

    // The aggregate order is default, walls, top, bottom, which differs from the order of the tags
    // above.
    BrushMaterialSet mats{def, walls, top, bottom};
    box->applyMaterialsFrom(&mats);
    // Side order: +X, +Y, +Z, -X, -Y, -Z inward normals. +Y inward looks down (a ceiling).
    EXPECT_EQ(box->sides[0]->material, walls);
    EXPECT_EQ(box->sides[1]->material, bottom);
    EXPECT_EQ(box->sides[4]->material, top);

    // Applying a set with only a default must also wipe the facing materials left by the previous
    // set.
    BrushMaterialSet onlyDefault{def, nullptr, nullptr, nullptr};
    box->applyMaterialsFrom(&onlyDefault);
    for (const BrushSidePtr& s : box->sides) {
        EXPECT_EQ(s->material, def);
    }
    box->setFacingSidesMaterial(dVec3(5, 0, 0), top);
    EXPECT_EQ(box->sides[3]->material, top) << "the -X inward side is the face at x = 1 looking at +x";
    EXPECT_EQ(box->sides[0]->material, def);
}
