// The kernel calls the house code builds on, with the results it relies on.
#include "engine/render/Material.h"
#include "geometry/kernel/BayazitDecomposer.h"
#include "geometry/kernel/Brush.h"
#include "geometry/kernel/dBSPSimple.h"
#include "houses/HouseGridRoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using Poly = std::vector<Vector3>;

/// Twice the signed area of a polygon in the two kept coordinates (u, v).
double area2(const Poly& p, int u, int v)
{
    // Sums the cross products of neighbouring points, with the modulo closing the last edge back
    // to the first point. The sign follows the winding direction, so the caller takes the absolute
    // value.
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector3& s = p[i];
        const Vector3& t = p[(i + 1) % p.size()];
        a += static_cast<double>(s[u]) * t[v] - static_cast<double>(t[u]) * s[v];
    }
    return a;
}

} // namespace

TEST(HouseKernelTest, AddSideFacesAlongTheCrossOfTheLaterPointsAndBoxesListMinimaFirst)
{
    Brush b;
    b.addSide(dVec3(0, 0, 0), dVec3(1, 0, 0), dVec3(0, 0, 1)); // (c - a) × (b - a) = z × x = +y
    // In the order given, addSide would make these points face +Y as well; the inverse call turns
    // the plane round. Its distance is the normal times a point on it, (0, -1, 0) * (0, 1, 0) =
    // -1.
    b.addSideInv(dVec3(0, 1, 0), dVec3(1, 1, 0), dVec3(0, 1, 1));
    EXPECT_EQ(b.sides[0]->plane.normal, dVec3(0, 1, 0));
    EXPECT_EQ(b.sides[0]->plane.dist, 0.0);
    EXPECT_EQ(b.sides[1]->plane.normal, dVec3(0, -1, 0));
    EXPECT_EQ(b.sides[1]->plane.dist, -1.0);

    // Room boxes: six sides, minimum planes first (normals +X, +Y, +Z), windings on their planes.
    const BrushPtr box = Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(2, 2.8, 1));
    // The plane normals point into the box: the side at minimum X has +X. The visible face looks
    // the other way, which is why side 1, with normal +Y, counts as down facing further down.
    const std::vector<dVec3> normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    ASSERT_EQ(box->sides.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const BrushSide& s = *box->sides[i];
        EXPECT_EQ(s.plane.normal, normals[i]) << i;
        ASSERT_TRUE(s.winding);
        EXPECT_EQ(s.winding->p.size(), 4u);
        EXPECT_TRUE(s.winding->getPlane().comparePlaneTo(s.plane)) << "the winding faces its side's way";
    }
    EXPECT_TRUE(box->sides[1]->plane.isDownFacing()) << "the bottom side: its face looks down";
    EXPECT_TRUE(box->sides[4]->plane.isUpFacing()) << "the top side: its face looks up, the floor of what stands on it";
    EXPECT_TRUE(box->isInside(dVec3(1, 1, 0.5), 0));
    EXPECT_FALSE(box->isInside(dVec3(1, 0, 0.5), 0)) << "a point on a face is not inside";
}

TEST(HouseKernelTest, PolygonCentreAndBounds)
{
    const Poly outline = {{0, 0, 0}, {4, 0, 0}, {4, 0, 2}, {0, 1, 2}};
    // The centre is the mean of the corner points. Its y is (0 + 0 + 0 + 1) / 4 = 0.25, whereas
    // the middle of the bounds would give 0.5.
    EXPECT_EQ(BayazitDecomposer::calcCenter(outline), Vector3(2, 0.25f, 1));
    EXPECT_EQ(BayazitDecomposer::calcCenter({}), Vector3(0, 0, 0));
    const engine::Bounds b = BayazitDecomposer::calcPolyBounds(outline);
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(4, 1, 2));
    const engine::Bounds single = BayazitDecomposer::calcPolyBounds({{3, 3, 3}});
    EXPECT_EQ(single.center, Vector3(3, 3, 3)) << "centred on the first point, not the origin";
    EXPECT_EQ(single.size(), Vector3(0, 0, 0));
    EXPECT_EQ(BayazitDecomposer::calcPolyBounds({}).size(), Vector3(0, 0, 0));
}

TEST(HouseKernelTest, ConvexPartitionDropsTheSkippedAxisAndCoversTheOutline)
{
    // An L-shaped floor outline, counter-clockwise in the two kept coordinates.
    const std::vector<std::array<float, 2>> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (int skip = 0; skip < 3; ++skip) {
        // The kept axes stay in ascending order: skipping 0 keeps (1, 2), skipping 1 keeps (0, 2)
        // and skipping 2 keeps (0, 1).
        const int u = skip == 0 ? 1 : 0;
        const int v = skip == 2 ? 1 : 2;
        Poly outline;
        for (const auto& [a, c] : l) {
            // The skipped coordinate starts at 7, so a 0 in the result shows that it was dropped
            // and not merely passed through.
            Vector3 p(7, 7, 7);
            p[u] = a;
            p[v] = c;
            outline.push_back(p);
        }
        const std::vector<Poly> pieces = BayazitDecomposer::ConvexPartition2(outline, skip);
        // An L shape is not convex, so one piece can never be enough.
        ASSERT_GE(pieces.size(), 2u) << "skip " << skip;
        double total = 0;
        for (const Poly& piece : pieces) {
            for (const Vector3& p : piece) {
                EXPECT_EQ(p[skip], 0.0f) << "the dropped coordinate is 0, skip " << skip;
            }
            total += std::fabs(area2(piece, u, v));
        }
        // The outline is a 4 x 1 strip plus a 1 x 2 strip, an area of 6, and area2 returns twice
        // that.
        EXPECT_NEAR(total, 2 * 6.0, 1e-4) << "the pieces cover the outline, skip " << skip;
    }
}

TEST(HouseKernelTest, RoomFilterSkipsWindowPartsAndPaintingFollowsThePlanes)
{
    // A closed shell around a 2 × 2 × 2 room; its -X wall is a window part.
    BrushList shell = {Brush::brushFromBounds(dVec3(-1, -1, -1), dVec3(3, 0, 3)),
                       Brush::brushFromBounds(dVec3(-1, 2, -1), dVec3(3, 3, 3)),
                       Brush::brushFromBounds(dVec3(-1, 0, -1), dVec3(0, 2, 3)),
                       Brush::brushFromBounds(dVec3(2, 0, -1), dVec3(3, 2, 3)),
                       Brush::brushFromBounds(dVec3(0, 0, -1), dVec3(2, 2, 0)),
                       Brush::brushFromBounds(dVec3(0, 0, 2), dVec3(2, 2, 3))};
    shell[2]->setWindowFlag();
    const auto tree = dBSPSimple::buildBSP(shell, true);
    HouseGridRoom room;
    // The room's brush fills the hollow of the shell exactly, so each shell face that looks into
    // the room lies on one of its planes.
    room.brushes = {Brush::brushFromBounds(dVec3(0, 0, 0), dVec3(2, 2, 2))};
    tree->filterRooms(std::vector<HouseGridRoom*>{&room});
    ASSERT_FALSE(room.geometry.empty());
    for (const BrushSidePtr& s : room.geometry) {
        EXPECT_FALSE(s->bWindowPart);
        EXPECT_GT(s->winding->getCenter().x, -0.5) << "nothing of the window wall";
    }
    EXPECT_TRUE(room.gWalls.empty()) << "the filter writes only geometry";

    // Painting from a brush whose side lies on the room's floor plane recolours only that plane.
    const MaterialRef paint = std::make_shared<engine::Material>();
    // The painter lies below the room from y = -1 to 0. Its top is on the floor plane y = 0, while
    // no plane of it is at the ceiling's y = 2.
    const BrushPtr painter = Brush::brushFromBounds(dVec3(0, -1, 0), dVec3(2, 0, 2));
    painter->setAllSidesMaterial(paint);
    // The room's geometry was collected before this call, so painting the tree has to reach the
    // sides the room already holds.
    tree->paintMaterialsFrom({painter});
    int floors = 0;
    for (const BrushSidePtr& s : room.geometry) {
        const dVec3 c = s->winding->getCenter();
        if (s->plane.isUpFacing()) {
            ++floors;
            EXPECT_EQ(s->material, paint) << "the room's floor, on the painter's top plane";
        } else if (std::fabs(c.y - 2) < 1e-9 && !s->plane.isWallPlane()) {
            EXPECT_NE(s->material, paint) << "the ceiling keeps its material";
        }
    }
    // Without this count the loop would also pass if the room had no floor side at all and the
    // material check never ran.
    EXPECT_GT(floors, 0);
}
