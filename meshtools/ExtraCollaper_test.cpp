/*
 * Runs the collapser on small generated meshes and checks which seam vertices go, how many
 * triangles leave each index list and what has to stay as it was. collapseRounds drives the
 * repeated case: build, collapse until no edge qualifies, then build again, noting the ends of
 * each collapse on the way. touchesX searches those notes for one column of the seam. The last
 * test goes through the component and a mesh filter instead of calling the collapser directly.
 */
#include "meshtools/ExtraCollaper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/MeshShapesTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using Seam = std::vector<std::pair<float, float>>; // (x, z) of the ends of each collapse

/// Builds and collapses until nothing qualifies, `rounds` times; returns the ends of every
/// collapse, round after round.
std::vector<Seam> collapseRounds(engine::Mesh& m, float minDot, int rounds)
{
    ExtraCollaper c;
    c.meshToUse = &m;
    c.minDot = minDot;
    std::vector<Seam> out;
    for (int r = 0; r < rounds; ++r) {
        // Each round builds from the already thinned mesh, so a vertex kept in one round can still
        // go in the next.
        c.BuildBaseData();
        Seam seam;
        while (ExtraCollaper::Edge* e = c.findBestCollapseEdge()) {
            // The ends are read before the collapse changes the edge's points. Each collapse adds
            // two entries, pa first and pb second, and the stride of two in the seam test relies
            // on that order.
            seam.emplace_back(e->pa->pos.x, e->pa->pos.z);
            seam.emplace_back(e->pb->pos.x, e->pb->pos.z);
            EXPECT_TRUE(c.collapseSingle());
        }
        EXPECT_FALSE(c.collapseSingle());
        out.push_back(seam);
    }
    return out;
}

// Whether a recorded collapse end lies in the column at x, within 0.0001 and whatever its z, so it
// also serves for bent seams.
bool touchesX(const std::vector<Seam>& rounds, float x)
{
    for (const Seam& s : rounds) {
        for (const auto& p : s) {
            if (std::abs(p.first - x) < 1e-4f) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(ExtraCollaperTest, SingleSubmeshHasNoSeamAndStaysUntouched)
{
    engine::Mesh m = mesh_shapes::flatGrid(4);
    const std::vector<int> before = m.triangles();
    ExtraCollaper c;
    c.meshToUse = &m;
    c.BuildBaseData();
    EXPECT_EQ(c.tris.size(), 32u);
    EXPECT_FALSE(c.collapseSingle());
    EXPECT_EQ(m.triangles(), before);
}

TEST(ExtraCollaperTest, StraightSeamLosesInnerVerticesButKeepsItsOpenEnds)
{
    engine::Mesh m = mesh_shapes::seamStrip(6);
    const int vertices = m.vertexCount();
    const std::vector<engine::Vector3> normals = m.normals();
    const std::vector<engine::Vector2> uvs = m.uv();
    ExtraCollaper c;
    c.meshToUse = &m;
    c.BuildBaseData();
    // Equal scores everywhere: the edge registered first (columns 1-2) goes first.
    ExtraCollaper::Edge* first = c.findBestCollapseEdge();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::set<float>({first->pa->pos.x, first->pb->pos.x}), std::set<float>({1.0f, 2.0f}));
    ASSERT_TRUE(c.collapseSingle());
    // One triangle less on each side.
    EXPECT_EQ(m.getIndexCount(0), 3 * 11);
    EXPECT_EQ(m.getIndexCount(1), 3 * 11);

    // The first collapse leaves four of the five inner vertices. A round can pair up those four
    // and leave two, the next leaves one, and the third round confirms that nothing more
    // qualifies.
    const std::vector<Seam> rounds = collapseRounds(m, 0.8f, 3);
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        // A kept end never ends a later collapse of the same build.
        for (std::size_t i = 1; i < rounds[r].size(); i += 2) {
            for (std::size_t j = i + 1; j < rounds[r].size(); ++j) {
                EXPECT_NE(rounds[r][i], rounds[r][j]) << "round " << r;
            }
        }
    }
    EXPECT_FALSE(touchesX(rounds, 0.0f));
    EXPECT_FALSE(touchesX(rounds, 6.0f));
    EXPECT_EQ(m.vertexCount(), vertices);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.normals(), normals);
    EXPECT_EQ(m.uv(), uvs);
    // An edge to an open end never qualifies, so one of the five inner vertices stays.
    EXPECT_EQ(m.getIndexCount(0), 3 * 8);
    EXPECT_EQ(m.getIndexCount(1), 3 * 8);
    // Collapsing never removes vertices from the mesh, so finding one at the seam end would prove
    // nothing. The check goes through the index lists to see that a triangle still uses it.
    for (float x : {0.0f, 6.0f}) {
        bool bUsed = false;
        for (int i : m.triangles()) {
            const engine::Vector3& p = m.vertices()[static_cast<std::size_t>(i)];
            bUsed = bUsed || (std::abs(p.x - x) < 1e-4f && std::abs(p.z - 1.0f) < 1e-4f);
        }
        EXPECT_TRUE(bUsed) << "seam end at x = " << x;
    }
}

TEST(ExtraCollaperTest, BendsCollapseOnlyWithinTheThreshold)
{
    const struct {
        float bendDegrees;
        float minDot;
        bool bCollapses;
    } cases[] = {{30.0f, 0.8f, true}, {45.0f, 0.8f, false}, {45.0f, 0.6f, true}, {60.0f, 0.6f, false}};
    for (const auto& k : cases) {
        // The seam runs level up to x = 3 and then climbs h per column, which makes a bend of the
        // given angle there. The two directions at that point have a dot product of minus the
        // cosine: 30 degrees gives -0.866 and passes 0.8, 45 gives -0.707 and passes 0.6 but not
        // 0.8, and 60 gives -0.5 and fails 0.6.
        const float h = std::tan(k.bendDegrees * engine::Mathf::Deg2Rad);
        engine::Mesh m = mesh_shapes::seamStrip(
            6, [h](int x) { return x <= 3 ? 1.0f : 1.0f + static_cast<float>(x - 3) * h; }, 8.0f);
        const std::vector<Seam> rounds = collapseRounds(m, k.minDot, 3);
        EXPECT_EQ(touchesX(rounds, 3.0f), k.bCollapses) << k.bendDegrees << " degrees at " << k.minDot;
    }
}

TEST(ExtraCollaperTest, PointOfThreeSubmeshesNeverEndsACollapse)
{
    // A straight seam z = 1 between submesh 0 below and two submeshes above, split at x = 3.
    engine::Mesh m = mesh_shapes::seamStrip(6);
    std::vector<int> upper = m.getTriangles(1);
    // The upper side has 12 triangles, two per column, so the first 18 indices are the six
    // triangles of columns 0 to 3.
    std::vector<int> left(upper.begin(), upper.begin() + 18);
    std::vector<int> right(upper.begin() + 18, upper.end());
    m.setSubMeshCount(3);
    m.setTriangles(left, 1);
    m.setTriangles(right, 2);
    const std::vector<Seam> rounds = collapseRounds(m, 0.8f, 3);
    // Without this check the test would also pass if nothing had collapsed at all.
    EXPECT_FALSE(rounds.front().empty());
    EXPECT_FALSE(touchesX(rounds, 3.0f));
}

TEST(ExtraCollaperTest, ThirdSubmeshTrianglesFlattenedByTheMoveGoToo)
{
    // A two-sided fin of a third submesh stands on the seam edge between columns 1 and 2.
    engine::Mesh m = mesh_shapes::seamStrip(3);
    std::vector<engine::Vector3> pos = m.vertices();
    const int f = static_cast<int>(pos.size());
    // The fin has its own three vertices at the seam positions, so it shares no index with the
    // strip and can be flattened only through the match by position.
    pos.insert(pos.end(), {{1, 0, 1}, {2, 0, 1}, {1.5f, 1, 1}});
    m.setVertices(pos);
    m.setSubMeshCount(3);
    m.setTriangles({f, f + 1, f + 2, f + 1, f, f + 2}, 2);
    ExtraCollaper c;
    c.meshToUse = &m;
    c.BuildBaseData();
    ASSERT_TRUE(c.collapseSingle());
    EXPECT_EQ(m.getIndexCount(2), 0);
    EXPECT_EQ(m.getIndexCount(0), 3 * 5);
    EXPECT_EQ(c.tris.size(), 10u);
}

TEST(ExtraCollaperTest, CloseCornersWeldButOnlyShortSidesAreDroppedAtBuild)
{
    // A sliver with a side of 0.02 (squared 0.0004): welded into one point, kept at build, gone
    // with the first collapse's clean-up. A side of 0.005 is dropped at once.
    for (const float side : {0.02f, 0.005f}) {
        engine::Mesh m = mesh_shapes::seamStrip(4);
        std::vector<engine::Vector3> pos = m.vertices();
        const int f = static_cast<int>(pos.size());
        // Both sides are shorter than the weld distance. Squared, 0.02 gives 0.0004, above the
        // degenerate limit of 0.0001, while 0.005 gives 0.000025, below it.
        pos.insert(pos.end(), {{3, 0, 3}, {3 + side, 0, 3}, {3, 0, 4}});
        m.setVertices(pos);
        std::vector<int> upper = m.getTriangles(1);
        upper.insert(upper.end(), {f, f + 2, f + 1});
        m.setTriangles(upper, 1);
        ExtraCollaper c;
        c.meshToUse = &m;
        c.BuildBaseData();
        EXPECT_EQ(c.tris.size(), side > 0.01f ? 17u : 16u) << side;
        ASSERT_TRUE(c.collapseSingle());
        EXPECT_EQ(c.tris.size(), 14u) << side;
    }
}

TEST(ExtraCollaperTest, ComponentCommandsWorkOnTheSharedMesh)
{
    engine::Engine::reset();
    engine::GameObject* go = engine::GameObject::create("Seam");
    auto mesh = std::make_shared<engine::Mesh>(mesh_shapes::seamStrip(4));
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* t = go->addComponent<ExtraCollaperTest>();
    t->BuildBaseData();
    // Five collapses are asked for but one happens: joining columns 1 and 2 leaves column 3
    // between a kept point and an open end.
    t->DoCollapse5x();
    EXPECT_EQ(mesh->triangleCount(), 16 - 2);
    EXPECT_EQ(ExtraCollaper::getMeshFilterTrisCount(*go), 14);
    t->DoClear();
    EXPECT_TRUE(t->clp->tris.empty());
    engine::Engine::reset();
}
