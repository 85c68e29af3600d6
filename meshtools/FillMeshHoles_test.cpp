/*
 * Drives the indexed hole filler over generated spheres, a box and hand-made quads, and checks
 * triangle counts, winding, texture coordinates, weld distance and the choice of the next
 * triangle. A fill leaves its topology in static lists (wVerts, oEdges, wTris), so a test reads
 * them right after the fill it asks about, before another fill replaces them. One helper sends a
 * mesh through the rescanning filler as well and demands equal streams; the last test feeds it
 * regular, split and random meshes. Another test reaches the filler through the components that
 * call it on scene objects.
 */
#include "meshtools/FillMeshHoles.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "meshtools/FillMeshHolesReference.h"
#include "meshtools/MeshShapesTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

// With these sizes the closed sphere has 6 * 8 * 2 - 2 * 8 = 80 triangles, because the bands at
// the two poles hold one triangle per segment instead of two. Quads are numbered band * SEGMENTS +
// segment, so 1 * SEGMENTS + 2 is quad 10, in the band next to the first pole's.
constexpr int RINGS = 6;
constexpr int SEGMENTS = 8;

/// The sphere with its first pole triangle left out as well: a hole of three edges.
engine::Mesh withTriangleHole(engine::Mesh m)
{
    std::vector<int> north = m.getTriangles(0);
    // Three indices make one triangle. The vertices stay in the mesh, so the indices of the
    // remaining triangles keep their meaning.
    north.erase(north.begin(), north.begin() + 3);
    m.setTriangles(north, 0);
    return m;
}

/// Whether the indexed filler gives, stream for stream, the mesh the rescanning one gives.
void expectSameAsReference(const engine::Mesh& m, int maxTris, const std::string& name)
{
    // The streams are compared whole, in order and without a tolerance, so the same triangles
    // added in another order fail too. Each filler has its own static open-edge list; comparing
    // the sizes also checks that both leave equally many edges open when a limit or a blocked pair
    // stops them.
    const auto ref = FillMeshHolesReference::fillMeshHoles(m, maxTris);
    const std::size_t refOpen = FillMeshHolesReference::oEdges.size();
    const auto out = FillMeshHoles::fillMeshHoles(m, maxTris);
    EXPECT_EQ(FillMeshHoles::oEdges.size(), refOpen) << name;
    EXPECT_EQ(out->vertices(), ref->vertices()) << name;
    EXPECT_EQ(out->uv(), ref->uv()) << name;
    EXPECT_EQ(out->normals(), ref->normals()) << name;
    // A differing count has to end the helper here, because the loop below would ask ref for a
    // submesh it may not have. ASSERT returns from this helper alone; the calling test goes on to
    // its next mesh.
    ASSERT_EQ(out->subMeshCount(), ref->subMeshCount()) << name;
    for (int s = 0; s < out->subMeshCount(); ++s) {
        EXPECT_EQ(out->getTriangles(s), ref->getTriangles(s)) << name << " submesh " << s;
    }
}

class FillMeshHolesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(FillMeshHolesTest, ClosedMeshComesBackWithItsTrianglesStreamsAndSubmeshes)
{
    const engine::Mesh closed = mesh_shapes::sphere(RINGS, SEGMENTS);
    const auto out = FillMeshHoles::fillMeshHoles(closed, FillMeshHoles::UNLIMITED_TRIS);
    EXPECT_TRUE(FillMeshHoles::oEdges.empty());
    EXPECT_EQ(out->vertexCount(), closed.vertexCount());
    EXPECT_EQ(out->subMeshCount(), 2);
    EXPECT_EQ(out->getIndexCount(0), closed.getIndexCount(0));
    EXPECT_EQ(out->getIndexCount(1), closed.getIndexCount(1));
    EXPECT_EQ(out->uv().size(), static_cast<std::size_t>(out->vertexCount()));
    EXPECT_FALSE(out->normals().empty());
}

TEST_F(FillMeshHolesTest, HolesCloseOutwardInTheSubmeshOfTheirEdges)
{
    // A hole of n edges takes n - 2 triangles. The long hole is three neighbouring quads: 3 edges
    // above, 3 below and 2 at the ends make 8, hence 6 triangles. southAdded is the share that
    // must land in submesh 1, counted below as three indices per triangle; the holes in band 4 lie
    // there, those in bands 0 and 1 do not.
    const struct {
        const char* name;
        engine::Mesh mesh;
        int added;
        int southAdded;
    } cases[] = {
        {"square", mesh_shapes::sphere(RINGS, SEGMENTS, {1 * SEGMENTS + 2}), 2, 0},
        {"triangle", withTriangleHole(mesh_shapes::sphere(RINGS, SEGMENTS)), 1, 0},
        {"two squares", mesh_shapes::sphere(RINGS, SEGMENTS, {1 * SEGMENTS + 2, 4 * SEGMENTS + 5}), 4, 2},
        {"long hole", mesh_shapes::sphere(RINGS, SEGMENTS, {4 * SEGMENTS + 1, 4 * SEGMENTS + 2, 4 * SEGMENTS + 3}), 6,
         6},
    };
    for (const auto& c : cases) {
        const mesh_shapes::EdgeStats before = mesh_shapes::edgeStats(c.mesh);
        // Without an open edge at the start, the checks for none at the end would prove nothing.
        ASSERT_GT(before.open, 0) << c.name;
        const auto out = FillMeshHoles::fillMeshHoles(c.mesh, FillMeshHoles::UNLIMITED_TRIS);
        EXPECT_EQ(out->triangleCount(), c.mesh.triangleCount() + c.added) << c.name;
        EXPECT_EQ(out->getIndexCount(1), c.mesh.getIndexCount(1) + 3 * c.southAdded) << c.name;
        const mesh_shapes::EdgeStats after = mesh_shapes::edgeStats(*out);
        EXPECT_EQ(after.open, 0) << c.name;
        EXPECT_EQ(after.misoriented, 0) << c.name;
        EXPECT_GT(mesh_shapes::signedVolume(*out), 0.0f) << c.name;
        // Every vertex keeps the coordinate its position had.
        std::map<std::tuple<float, float, float>, engine::Vector2> uvAt;
        // The key is the exact float position, so at() throws if the trip through double-precision
        // vertices returns a position the input did not have. A vertex repeated at one position
        // would overwrite the entry, which is harmless as long as both carry the same coordinate.
        for (int i = 0; i < c.mesh.vertexCount(); ++i) {
            const engine::Vector3& p = c.mesh.vertices()[static_cast<std::size_t>(i)];
            uvAt[{p.x, p.y, p.z}] = c.mesh.uv()[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < out->vertexCount(); ++i) {
            const engine::Vector3& p = out->vertices()[static_cast<std::size_t>(i)];
            const engine::Vector2 expected = uvAt.at({p.x, p.y, p.z});
            EXPECT_EQ(out->uv()[static_cast<std::size_t>(i)], expected) << c.name << " vertex " << i;
        }
    }
}

TEST_F(FillMeshHolesTest, CoordinateSeamsStaySplit)
{
    // Two unit quads meeting at x = 1 with different coordinates there, and a triangle hole beside.
    engine::Mesh m("Seam");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}});
    m.setUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}});
    m.setTriangles({0, 2, 1, 0, 3, 2, 4, 7, 6});
    const auto out = FillMeshHoles::fillMeshHoles(m, 0);
    // Of the 8 input vertices, number 5 is used by no triangle and 1 and 2 coincide with 4 and 7,
    // which leaves 5 welded positions. The two seam positions each come out twice, once per
    // coordinate, so the output has 5 + 2 = 7.
    EXPECT_EQ(FillMeshHoles::wVerts.size(), 5u);
    EXPECT_EQ(out->vertexCount(), 7) << "both seam corners keep both coordinates";
}

TEST_F(FillMeshHolesTest, SmallestAngleFirstAndAtMostTheLimit)
{
    // The hole next to the pole is a trapezoid: its acute corners lie on the lower ring.
    const engine::Mesh m = mesh_shapes::sphere(RINGS, SEGMENTS, {1 * SEGMENTS + 2});
    EXPECT_EQ(FillMeshHoles::fillMeshHoles(m, 0)->triangleCount(), m.triangleCount());
    const auto one = FillMeshHoles::fillMeshHoles(m, 1);
    ASSERT_EQ(one->triangleCount(), m.triangleCount() + 1);
    // With a limit of 1, the last triangle of the list is the one the fill added.
    const FillMeshHoles::Tri* t = FillMeshHoles::wTris.back();
    const double lowerY = std::cos(engine::Mathf::PI * 2.0 / RINGS);
    int onLower = 0;
    for (const FillMeshHoles::Vertex* v : {t->a, t->b, t->c}) {
        onLower += std::abs(v->pos.y - lowerY) < 1e-4 ? 1 : 0;
    }
    // Joining the two edges at a lower corner gives a triangle of that corner, its lower neighbour
    // and the upper corner above: two vertices at y = cos(60°) = 0.5. Starting from an upper
    // corner would give just one, so the count tells which angle was chosen.
    EXPECT_EQ(onLower, 2);
}

TEST_F(FillMeshHolesTest, VertexOnTheClosingLineBlocksThePair)
{
    const engine::Mesh holed = withTriangleHole(mesh_shapes::sphere(RINGS, SEGMENTS));
    // The hole is the pole triangle (0, 2, 1); a lone triangle of another part puts a corner on
    // the middle of each of its sides, so every pair's closing edge runs through a vertex.
    const auto mid = [&holed](int i, int j) {
        return (holed.vertices()[static_cast<std::size_t>(i)] + holed.vertices()[static_cast<std::size_t>(j)]) * 0.5f;
    };
    // The unblocked round shows that the hole does close when nothing is in the way, so the
    // blocked round's zero comes from the added corners. m.triangleCount() already includes the
    // lone triangle, so zero also means that its own three open edges gain no triangle.
    for (bool bBlocked : {false, true}) {
        engine::Mesh m = holed;
        if (bBlocked) {
            std::vector<engine::Vector3> pos = m.vertices();
            std::vector<engine::Vector2> uv = m.uv();
            const int n = static_cast<int>(pos.size());
            pos.insert(pos.end(), {mid(0, 1), mid(1, 2), mid(2, 0)});
            // The coordinates must grow with the positions to stay one per vertex; the three new
            // ones take the default value, which this test does not look at.
            uv.resize(pos.size());
            m.setVertices(pos);
            m.setUv(uv);
            std::vector<int> north = m.getTriangles(0);
            north.insert(north.end(), {n, n + 1, n + 2});
            m.setTriangles(north, 0);
        }
        const auto out = FillMeshHoles::fillMeshHoles(m, FillMeshHoles::UNLIMITED_TRIS);
        EXPECT_EQ(out->triangleCount(), m.triangleCount() + (bBlocked ? 0 : 1)) << bBlocked;
    }
}

TEST_F(FillMeshHolesTest, CornersThatAreNotNumbersAreLoggedAndLeftOpen)
{
    // One corner of a square hole moved to a position that is not a number: pairs at it or
    // reaching it are never joined.
    engine::Mesh m = mesh_shapes::sphere(RINGS, SEGMENTS, {2 * SEGMENTS + 2});
    std::vector<engine::Vector3> pos = m.vertices();
    // Vertex 0 is the pole and ring r starts at 1 + (r - 1) * SEGMENTS, so this is 1 + 8 + 2 = 11,
    // a corner of the removed quad on its upper ring.
    const int corner = 1 + (2 - 1) * SEGMENTS + 2;
    pos[static_cast<std::size_t>(corner)].x = std::numeric_limits<float>::quiet_NaN();
    m.setVertices(pos);
    engine::LogCapture capture;
    const auto out = FillMeshHoles::fillMeshHoles(m, FillMeshHoles::UNLIMITED_TRIS);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "1 vertices that are not finite"));
    // Of the four corners, only the one across from it joins its two edges.
    ASSERT_EQ(out->triangleCount(), m.triangleCount() + 1);
    for (const FillMeshHoles::Vertex* v :
         {FillMeshHoles::wTris.back()->a, FillMeshHoles::wTris.back()->b, FillMeshHoles::wTris.back()->c}) {
        EXPECT_TRUE(std::isfinite(v->pos.x));
    }
}

TEST_F(FillMeshHolesTest, CloseCornersWeld)
{
    // A box of six faces with corners of their own, each face moved out by `gap`.
    for (const float gap : {0.01f, 0.05f}) {
        const engine::Mesh box = mesh_shapes::closedBox();
        engine::Mesh split("Split");
        std::vector<engine::Vector3> pos;
        std::vector<int> tris;
        const std::vector<int> src = box.triangles();
        for (std::size_t t = 0; t < src.size(); t += 3) {
            const engine::Vector3 a = box.vertices()[static_cast<std::size_t>(src[t])];
            const engine::Vector3 b = box.vertices()[static_cast<std::size_t>(src[t + 1])];
            const engine::Vector3 c = box.vertices()[static_cast<std::size_t>(src[t + 2])];
            // The copies of one box corner move along the normals of three perpendicular faces, so
            // two of them end up gap * sqrt(2) apart. Squared, that is 0.0002 for 0.01 and 0.005
            // for 0.05, on either side of the weld limit of 0.001. The two triangles of a face
            // move together, so unwelded corners number 6 * 4 = 24, welded ones 8.
            const engine::Vector3 n = engine::Vector3::cross(b - a, c - a).normalized() * gap;
            const int k = static_cast<int>(pos.size());
            pos.insert(pos.end(), {a + n, b + n, c + n});
            tris.insert(tris.end(), {k, k + 1, k + 2});
        }
        split.setVertices(pos);
        split.setTriangles(tris);
        FillMeshHoles::fillMeshHoles(split, 0);
        EXPECT_EQ(FillMeshHoles::wVerts.size(), gap < 0.02f ? 8u : 24u) << gap;
    }
}

TEST_F(FillMeshHolesTest, DriversReplaceTheMeshesBelow)
{
    engine::GameObject* root = engine::GameObject::create("Holed");
    engine::GameObject* child = engine::GameObject::create("Child", &root->transform());
    const auto holed = std::make_shared<engine::Mesh>(mesh_shapes::sphere(RINGS, SEGMENTS, {1 * SEGMENTS + 2}));
    auto* a = root->addComponent<engine::MeshFilter>();
    auto* b = child->addComponent<engine::MeshFilter>();
    a->setSharedMesh(holed);
    b->setSharedMesh(holed);
    auto* button = root->addComponent<FillMeshHolesOnInspectorButton>();
    button->fillNextHole();
    EXPECT_EQ(a->sharedMesh()->triangleCount(), holed->triangleCount() + 1);
    // The square hole needs two triangles and the first click added one, so this click finds one
    // left to add in each mesh, although it may add more.
    button->fillNextHoleX5();
    EXPECT_EQ(b->sharedMesh()->triangleCount(), holed->triangleCount() + 2) << "each click goes on from the last";
    // Both filters started from this one mesh object. Its count is still 96 - 16 - 2 = 78, so the
    // fills gave the filters new meshes and left the shared one as it was.
    EXPECT_EQ(holed->triangleCount(), RINGS * SEGMENTS * 2 - 2 * SEGMENTS - 2);

    engine::GameObject* shown = engine::GameObject::create("Shown");
    shown->addComponent<engine::MeshFilter>()->setSharedMesh(holed);
    shown->addComponent<engine::MeshRenderer>();
    auto* tester = shown->addComponent<HoleFillingTester>();
    engine::Engine::step(0.02f);
    ASSERT_TRUE(tester->filled && tester->original);
    EXPECT_FALSE(shown->getComponent<engine::MeshRenderer>()->isEnabled());
    EXPECT_EQ(tester->filled->getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(),
              holed->triangleCount() + 2);
    const bool bFirst = tester->filled->activeSelf();
    EXPECT_NE(bFirst, tester->original->activeSelf());
    // 60 steps of 0.02 make 1.2 seconds: enough for one change of the visible mesh, too short for
    // a second one that would bring the first back.
    for (int i = 0; i < 60; ++i) {
        engine::Engine::step(0.02f);
    }
    EXPECT_NE(tester->filled->activeSelf(), bFirst) << "after a second the other mesh shows";
    EXPECT_NE(tester->filled->activeSelf(), tester->original->activeSelf());
}

TEST_F(FillMeshHolesTest, SameTrianglesInTheSameOrderAsTheRescanningFiller)
{
    for (const int holes : {1, 10, 50}) {
        for (const int edges : {4, 16, 64}) {
            expectSameAsReference(mesh_shapes::puncturedSphere(holes, edges), FillMeshHoles::UNLIMITED_TRIS,
                                  "bench " + std::to_string(holes) + "x" + std::to_string(edges));
        }
    }
    // Corners split off with coordinates of their own, at the same position or welding to it,
    // and a mesh without coordinates.
    for (const float offset : {0.0f, 0.01f}) {
        engine::Mesh m = mesh_shapes::sphere(RINGS, SEGMENTS, {1 * SEGMENTS + 2, 3 * SEGMENTS + 4, 3 * SEGMENTS + 5});
        std::vector<engine::Vector3> pos = m.vertices();
        std::vector<engine::Vector2> uv = m.uv();
        std::vector<int> north = m.getTriangles(0);
        // A stride of 5 is no multiple of 3, so the split corners fall on the first, third and
        // second corner of triangles in turn. An offset of 0.01 is 0.0001 squared, below the weld
        // limit, so those copies still weld by position while their coordinates may keep them
        // apart in the output.
        for (std::size_t i = 0; i < north.size(); i += 5) {
            pos.push_back(pos[static_cast<std::size_t>(north[i])] + engine::Vector3(offset, 0.0f, 0.0f));
            uv.emplace_back(0.25f * static_cast<float>(i % 3), 0.5f);
            north[i] = static_cast<int>(pos.size()) - 1;
        }
        m.setVertices(pos);
        m.setUv(uv);
        m.setTriangles(north, 0);
        expectSameAsReference(m, FillMeshHoles::UNLIMITED_TRIS, "split corners " + std::to_string(offset));
        m.setUv({});
        expectSameAsReference(m, FillMeshHoles::UNLIMITED_TRIS, "no coordinates " + std::to_string(offset));
    }
    // Random punctures make holes of every shape, merged ones among them; jittered corners break
    // the ties of the regular sphere, and a limit stops some fills half way.
    std::mt19937 rng(52);
    // The fixed seed repeats the same meshes on each run with one standard library. Odd rounds are
    // jittered and every third round is limited, so rounds 5, 11, 17 and 23 are both. An added or
    // removed draw changes all later rounds.
    for (int round = 0; round < 24; ++round) {
        const int rings = std::uniform_int_distribution<int>(4, 14)(rng);
        const int segments = std::uniform_int_distribution<int>(5, 24)(rng);
        std::bernoulli_distribution punch(std::uniform_real_distribution<double>(0.05, 0.45)(rng));
        std::set<int> removed;
        // The first and last bands are left out, so the triangles around both poles stay in place.
        for (int q = segments; q < (rings - 1) * segments; ++q) {
            if (punch(rng)) {
                removed.insert(q);
            }
        }
        engine::Mesh m = mesh_shapes::sphere(rings, segments, removed);
        if (round % 2 == 1) {
            std::vector<engine::Vector3> pos = m.vertices();
            std::uniform_real_distribution<float> jitter(-0.2f / static_cast<float>(segments),
                                                         0.2f / static_cast<float>(segments));
            for (engine::Vector3& p : pos) {
                p = p + engine::Vector3(jitter(rng), jitter(rng), jitter(rng));
            }
            m.setVertices(pos);
        }
        const int maxTris =
            round % 3 == 2 ? std::uniform_int_distribution<int>(1, 40)(rng) : FillMeshHoles::UNLIMITED_TRIS;
        expectSameAsReference(m, maxTris, "random " + std::to_string(round));
    }
}
