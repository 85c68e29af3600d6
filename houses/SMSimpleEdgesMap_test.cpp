/*
 * Checks how the map turns meshes into floor outlines: which triangles count as floor, which go to
 * a separate door map as sills, and where welding and merging stop. MeshBuilder lays flat quads
 * for floors and thin upright slivers for walls, build() makes the mesh, addMesh() feeds the map,
 * and rooms() cleans it up and returns the outlines. Counts of polys and edges are checked before
 * rooms(), because that call changes the map. The last test covers the colour cycle and the 2D
 * bounds tests, which need no mesh.
 */
#include "houses/SMSimpleEdgesMap.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Vector3;
using MatPtr = std::shared_ptr<engine::Material>;

/// A mesh assembled one submesh at a time, in the map's frame (+Z up).
class MeshBuilder {
public:
    int sub(int s)
    {
        if (static_cast<int>(subs.size()) <= s) {
            subs.resize(static_cast<std::size_t>(s) + 1);
        }
        return s;
    }
    void tri(int s, Vector3 a, Vector3 b, Vector3 c)
    {
        // Each corner gets a vertex of its own, even where triangles meet, so the map has to find
        // common corners by position and not by index.
        sub(s);
        for (const Vector3& p : {a, b, c}) {
            subs[static_cast<std::size_t>(s)].push_back(static_cast<int>(verts.size()));
            verts.push_back(p);
        }
    }
    /// Counter-clockwise seen from above faces up; bDown flips it.
    void quad(int s, float x0, float y0, float x1, float y1, bool bDown = false)
    {
        // a and c are the ends of the shared diagonal: a quad from (0,0) to (2,2) gives
        // (0,0)-(2,0)-(2,2) and (0,0)-(2,2)-(0,2). Swapping the last two corners of each triangle
        // turns its normal from +Z to -Z.
        const Vector3 a{x0, y0, 0}, b{x1, y0, 0}, c{x1, y1, 0}, d{x0, y1, 0};
        if (bDown) {
            tri(s, a, c, b);
            tri(s, a, d, c);
        } else {
            tri(s, a, b, c);
            tri(s, a, c, d);
        }
    }
    /// A sliver of wall standing on p: an edge straight up from it.
    void post(int s, float x, float y) { tri(s, {x, y, 0}, {x, y, 2.5f}, {x + 0.1f, y, 2.5f}); }
    std::shared_ptr<engine::Mesh> build() const
    {
        auto m = std::make_shared<engine::Mesh>("test");
        m->setVertices(verts);
        m->setSubMeshCount(static_cast<int>(subs.size()));
        for (std::size_t s = 0; s < subs.size(); ++s) {
            m->setTriangles(subs[s], static_cast<int>(s));
        }
        return m;
    }

private:
    std::vector<Vector3> verts;
    std::vector<std::vector<int>> subs;
};

MatPtr named(const char* n)
{
    auto m = std::make_shared<engine::Material>();
    m->name = n;
    return m;
}

// Straight border vertices go before the outlines are read, which is why a 3 by 3 floor with 12
// border points comes back with 4. Materials are put on the vertices only after that removal.
std::vector<PolyAndMat> rooms(SMSimpleEdgesMap& m)
{
    m.removeNotReferencedVertices();
    m.removeNotNeededVertices();
    m.savePolyMaterialsToVertices();
    return m.getPolysWithMats();
}

void posts(MeshBuilder& b, int s, std::initializer_list<std::pair<float, float>> at)
{
    for (const auto& [x, y] : at) {
        b.post(s, x, y);
    }
}

} // namespace

TEST(SMSimpleEdgesMapTest, TwoRoomsSplitByDoorSill)
{
    engine::LogCapture log;
    MeshBuilder b;
    b.quad(0, 0, 0, 2, 2);          // room A
    b.quad(1, 2.3f, 0, 4.3f, 2);    // room B
    // The sill alone bridges the 0.3 gap. Its two triangles go to mapDoors, so four of the six
    // floor triangles stay, and each room keeps its own four border edges.
    b.quad(2, 2, 0.5f, 2.3f, 1.6f); // the sill between them, 0.3 by 1.1
    posts(b, 3, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {2.3f, 0}, {4.3f, 0}, {4.3f, 2}, {2.3f, 2}});
    posts(b, 3, {{2, 0.5f}, {2.3f, 0.5f}, {2.3f, 1.6f}, {2, 1.6f}});
    SMSimpleEdgesMap m;
    // The temporary mesh lives only until the end of this statement, so the map must not keep the
    // pointer. The material list may be shorter than the submesh count: here two serve four
    // submeshes.
    m.addMesh(b.build().get(), {named("wood"), named("tiles")}); // the sill's submesh has no material
    ASSERT_NE(m.mapDoors, nullptr);
    EXPECT_EQ(m.mapDoors->polys.size(), 2u) << "both sill triangles (0.3, 1.1, ~1.14) are sills";
    EXPECT_EQ(m.polys.size(), 4u);
    EXPECT_EQ(m.edges.size(), 8u) << "the diagonals of each room are interior";
    EXPECT_TRUE(log.contains("Polys left after dists req 4"));

    const std::vector<PolyAndMat> r = rooms(m);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].points.size(), 4u);
    EXPECT_EQ(r[0].getMatNameSafe(), "wood");
    EXPECT_EQ(r[1].getMatNameSafe(), "tiles");

    PolyAndMat none;
    EXPECT_EQ(none.getMatNameSafe(), "NULL MATERIAL");
}

TEST(SMSimpleEdgesMapTest, FloorFilters)
{
    {
        MeshBuilder b;
        b.quad(0, 0, 0, 2, 2, /*bDown=*/true);
        posts(b, 1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
        SMSimpleEdgesMap m;
        m.addMesh(b.build().get(), {});
        EXPECT_TRUE(m.polys.empty()) << "down-facing floors are no floors";
        EXPECT_TRUE(rooms(m).empty());
    }
    {
        // 3 x 3 cells, posts on the border only: the middle cell touches no wall and is dropped,
        // leaving a hole whose border is an outline of its own.
        MeshBuilder b;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                b.quad(0, static_cast<float>(i), static_cast<float>(j), static_cast<float>(i + 1),
                       static_cast<float>(j + 1));
                // Posts for the five lattice points with i or j equal to 0; the list below adds
                // the other seven of the border's twelve.
                if (i == 0 || j == 0) {
                    b.post(1, static_cast<float>(i), static_cast<float>(j));
                }
            }
        }
        posts(b, 1, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {0, 3}, {1, 3}, {2, 3}});
        SMSimpleEdgesMap m;
        m.addMesh(b.build().get(), {});
        // Nine cells give 18 triangles and the middle cell loses its 2. The other 16 each have a
        // corner on the border: in cell (2,1), for instance, both triangles contain (3,2).
        EXPECT_EQ(m.polys.size(), 16u);
        const std::vector<PolyAndMat> r = rooms(m);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].points.size(), 4u) << "straight border vertices are merged away";
        EXPECT_EQ(r[1].points.size(), 4u);
        EXPECT_EQ(r[0].getMatNameSafe(), "NULL MATERIAL");
    }
    {
        // Two materials on one area: one room, with the material of the last vertex walked.
        MeshBuilder b;
        // The triangles meet along the diagonal from (0,0) to (2,2), which is interior, so the
        // change of material there does not split the room.
        b.tri(0, {0, 0, 0}, {2, 0, 0}, {2, 2, 0});
        b.tri(1, {0, 0, 0}, {2, 2, 0}, {0, 2, 0});
        posts(b, 2, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
        SMSimpleEdgesMap m;
        m.addMesh(b.build().get(), {named("a"), named("b")});
        const std::vector<PolyAndMat> r = rooms(m);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].points.size(), 4u);
        EXPECT_EQ(r[0].getMatNameSafe(), "b");
    }
}

TEST(SMSimpleEdgesMapTest, SillsNeedBothLengths)
{
    struct Case {
        Vector3 a, b, c;
        bool bSill;
    };
    // The second case is 0.2 off both 0.3 and 1.1 and passes. The third has two sides of about
    // 1.1, but its short side of 0.04 is 0.26 off 0.3. The fourth has sides of 0.3, 0.3 and about
    // 0.42, none near 1.1.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 1.1f, 0}, true},
        {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.9f, 0}, true}, // 0.5 and 0.9 are within 0.25
        {{0, 0, 0}, {0.04f, 0, 0}, {0.02f, 1.1f, 0}, false},
        {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0.3f, 0}, false},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        b.tri(0, c.a, c.b, c.c);
        b.post(1, c.a.x, c.a.y);
        SMSimpleEdgesMap m;
        m.addMesh(b.build().get(), {});
        // A triangle lands in exactly one of the two maps, and the door map must exist even when
        // it stays empty.
        EXPECT_EQ(m.mapDoors->polys.size(), c.bSill ? 1u : 0u) << c.b.x << " " << c.c.y;
        EXPECT_EQ(m.polys.size(), c.bSill ? 0u : 1u);
    }
}

TEST(SMSimpleEdgesMapTest, WeldLimitsAndHashedWeldMatchesLinearSearch)
{
    SMSimpleEdgesMap m;
    SMVertex* v0 = m.registerVertex({1, 1, 1});
    EXPECT_EQ(m.registerVertex({1.009f, 1, 1}), v0);
    EXPECT_NE(m.registerVertex({1, 1, 1.011f}), v0);
    EXPECT_EQ(m.points.size(), 2u);

    // Jittered points near a coarse lattice: many fall within the weld distance of several others.
    std::mt19937 rng(7);
    // Lattice points are 0.02 apart and the jitter reaches 0.012 each way, so neighbouring
    // clusters overlap. The expected indices come from the same points, so the test does not
    // depend on which numbers the standard library draws.
    std::uniform_real_distribution<float> jitter(-0.012f, 0.012f);
    std::uniform_int_distribution<int> cell(0, 4);
    std::vector<Vector3> pts;
    for (int i = 0; i < 600; ++i) {
        pts.push_back({cell(rng) * 0.02f + jitter(rng), cell(rng) * 0.02f + jitter(rng), jitter(rng)});
    }
    SMSimpleEdgesMap hashed;
    std::vector<Vector3> linear; // first within the weld distance, else appended
    for (const Vector3& p : pts) {
        const SMVertex* got = hashed.registerVertex(p);
        std::size_t want = linear.size();
        // The first vertex registered wins, not the nearest: with vertices at 0 and 0.015, a point
        // at 0.009 joins the one at 0 although the other is closer.
        for (std::size_t i = 0; i < linear.size(); ++i) {
            if ((linear[i] - p).sqrMagnitude() <= SMSimpleEdgesMap::WELD_DIST_SQ) {
                want = i;
                break;
            }
        }
        if (want == linear.size()) {
            linear.push_back(p);
        }
        // Stops at the first mismatch, since from there on the two lists would number their
        // vertices differently.
        ASSERT_EQ(got->index, static_cast<int>(want));
    }
    EXPECT_EQ(hashed.points.size(), linear.size());

    // Removing a vertex keeps the weld lookup honest: the next point nearby makes a new vertex.
    SMSimpleEdgesMap r;
    r.registerVertex({0, 0, 0});
    // A lookup that still held the removed vertex would hand it out on the next call.
    r.removeVertex(0);
    EXPECT_EQ(r.registerVertex({0.001f, 0, 0})->index, 0);
    EXPECT_EQ(r.points.size(), 1u);
}

TEST(SMSimpleEdgesMapTest, StraightVertexMergeIncludesTheLimitAngle)
{
    // Bends two edges at the origin: three points left after the merge means the middle vertex was
    // kept, two means it was merged away.
    const auto centreSurvives = [](float cosAngle) {
        SMSimpleEdgesMap m;
        const float s = std::sqrt(1.0f - cosAngle * cosAngle);
        m.addEdge({1, 0, 0}, {0, 0, 0});
        m.addEdge({0, 0, 0}, {cosAngle, s, 0});
        const float dot = Vector3::dot(Vector3{1, 0, 0}, Vector3{cosAngle, s, 0}.normalized());
        m.removeNotNeededVertices();
        return std::pair{m.points.size() == 3u, dot};
    };
    const auto [kept99, dot99] = centreSurvives(-0.99f);
    // Rounding in the normalisation could push the dot to either side of the limit, so equality is
    // asserted first. A dot of -0.99 is an angle of about 172 degrees and still merges; -0.98,
    // about 168.5 degrees, does not.
    ASSERT_EQ(dot99, SMSimpleEdgesMap::STRAIGHT_DOT) << "the fixture must hit the limit exactly";
    EXPECT_FALSE(kept99);
    EXPECT_TRUE(centreSurvives(-0.98f).first);
    EXPECT_FALSE(centreSurvives(-1.0f).first);
}

TEST(SMSimpleEdgesMapTest, ColoursAndOutCodes)
{
    SMSimpleEdgesMap m;
    EXPECT_EQ(m.getNextColor(), engine::Color::blue());
    // One call before and nine here make ten, so the eleventh gives black and the twelfth starts
    // again at blue.
    for (int i = 2; i < 11; ++i) {
        m.getNextColor();
    }
    EXPECT_EQ(m.getNextColor(), engine::Color::black());
    EXPECT_EQ(m.getNextColor(), engine::Color::blue());

    using S = SegmentVSBounds2D;
    EXPECT_EQ(S::ComputeOutCode(0, 0, 0, 0, 1, 1), S::INSIDE);
    EXPECT_EQ(S::ComputeOutCode(1, 0.5f, 0, 0, 1, 1), S::INSIDE);
    EXPECT_EQ(S::ComputeOutCode(-1, 2, 0, 0, 1, 1), S::LEFT | S::TOP);
    EXPECT_EQ(S::ComputeOutCode(2, -1, 0, 0, 1, 1), S::RIGHT | S::BOTTOM);
    struct Seg {
        float x0, y0, x1, y1;
        bool hit;
    };
    // The box spans 0 to 1 in x and 0 to 2 in y. The fifth segment passes x = 0 at y = 3, and its
    // ends share no outside side (left, then right and top), so comparing out codes alone cannot
    // reject it.
    for (const Seg& s : std::vector<Seg>{{-1, 0.5f, 2, 0.5f, true},
                                         {0.2f, 0.2f, 0.4f, 0.4f, true},
                                         {-1, 1, 1, 3, true}, // touches the corner (0, 2) only
                                         {-1, 0, 0, 1, true}, // ends on the left border
                                         {-1, 2, 2, 5, false},
                                         {-1, -1, -1, 3, false},
                                         {1.5f, -1, 3, 0.6f, false}}) {
        EXPECT_EQ(S::CheckFor2DBoundsVsLineCollision(s.x0, s.y0, s.x1, s.y1, 0, 0, 1, 2), s.hit)
            << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1;
    }
    engine::Bounds bb;
    bb.setMinMax({0, -5, 0}, {1, 5, 1});
    // The segment into (1, 1) crosses x = 0 at z = 0.75, while those before it stay at x = -1 or
    // less; one touching segment is enough.
    EXPECT_TRUE(S::checkFor2DCollisionBoundsVsLineLoopXZ(bb, {{-1, 0, 0.5f}, {-2, 0, 0.5f}, {-1, 9, 0.5f}, {1, 0, 1}}));
    EXPECT_FALSE(S::checkFor2DCollisionBoundsVsLineLoopXZ(bb, {{2, 0, 0}, {3, 0, 0}, {3, 0, 3}}));
}
