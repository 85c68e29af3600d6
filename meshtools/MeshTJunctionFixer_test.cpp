/*
 * Checks that splitting T-junctions leaves none behind, spends the expected number of splits and
 * gives the same mesh as a slow reference search. QuadSoup and splitEdge build flat meshes small
 * enough to count by hand, while the rooms and random grids come from mesh_tools_reference. A test
 * typically builds a mesh, runs fixTJunctions on it, then looks at the split count, the returned
 * mesh and the static working positions. Those positions are shared by all fixes, so a check on
 * pos speaks only of the last fix run, and the fixture resets the engine around each test.
 */
#include "meshtools/MeshTJunctionFixer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "geometry/kernel/dVec3.h"
#include "meshtools/MeshToolsTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using engine::Vector2;
using engine::Vector3;
using mesh_tools_reference::countTJunctions;

/// Quads on the plane z = 0 facing -z, each with its own corners; coordinates (x / 2, y / 2).
struct QuadSoup {
    std::vector<Vector3> positions;
    std::vector<int> triangles;

    void add(float x0, float y0, float x1, float y1)
    {
        // Taken before the insert, so it is the index of this quad's first corner; the triangle
        // indices below are relative to it.
        const int n = static_cast<int>(positions.size());
        // The corners run up the left side and back down the right, so the first triangle's normal
        // is (0, h) x (w, h) = -h * w along z. Reordering them would turn the quad over and break
        // the facing check in the first test.
        positions.insert(positions.end(),
                         {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)});
        triangles.insert(triangles.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
    }
    engine::Mesh mesh(bool bWithUv = true) const
    {
        engine::Mesh m("Soup");
        m.setVertices(positions);
        if (bWithUv) {
            std::vector<Vector2> uv;
            for (const Vector3& p : positions) {
                uv.emplace_back(p.x / 2, p.y / 2);
            }
            m.setUv(std::move(uv));
        }
        m.setTriangles(triangles);
        return m;
    }
};

/// A 1 x 2 quad on the left; on the right `parts` quads stacked up the same height, so their
/// corners stand on the left quad's right edge.
QuadSoup splitEdge(int parts)
{
    QuadSoup soup;
    // The left quad must come first: its corners are then 0 to 3 and its right edge runs from
    // vertex 2 at (1, 2) to vertex 3 at (1, 0).
    soup.add(0, 0, 1, 2);
    for (int i = 0; i < parts; ++i) {
        // Starting from 2.0f keeps the division in floating point. Each inner height gets two
        // vertices, the top of one quad and the bottom of the next: with two parts, vertices 5 and
        // 8 both stand at (1, 1).
        soup.add(1, 2.0f * i / parts, 2, 2.0f * (i + 1) / parts);
    }
    return soup;
}

class MeshTJunctionFixerTest : public ::testing::Test {
protected:
    // Resetting clears the static pos, so no test sees positions left by an earlier one.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    /// The plain form's result as a mesh, built the way the fixer builds its own.
    static std::shared_ptr<engine::Mesh> plainFix(const engine::Mesh& m, int maxToRemove, int& total)
    {
        const mesh_tools_reference::FixResult r = mesh_tools_reference::fixTJunctionsPlain(m, maxToRemove);
        total = r.totalFixed;
        // buildFixedMesh has no parameter for positions and reads them from pos, so pos must hold
        // the plain result when it is called.
        MeshTJunctionFixer::pos = r.positions;
        // Whether there are coordinates is asked of m and not of r.uvs, because the plain search
        // fills r.uvs with default coordinates when the mesh has none.
        return MeshTJunctionFixer::buildFixedMesh(MeshTJunctionFixer::fixedName(m.name), !m.uv().empty(), r.uvs,
                                                  r.lists);
    }

    static void expectSameMesh(const engine::Mesh& a, const engine::Mesh& b, const std::string& what)
    {
        // Elements are compared in order, so both searches must make the same splits in the same
        // sequence; an equally valid mesh with its vertices numbered differently fails.
        EXPECT_EQ(a.vertices(), b.vertices()) << what;
        EXPECT_EQ(a.uv(), b.uv()) << what;
        EXPECT_EQ(a.normals(), b.normals()) << what;
        // A mismatch leaves this helper at once, so the loop never asks b for a submesh it lacks.
        // The calling test goes on.
        ASSERT_EQ(a.subMeshCount(), b.subMeshCount()) << what;
        for (int k = 0; k < a.subMeshCount(); ++k) {
            EXPECT_EQ(a.getTriangles(k), b.getTriangles(k)) << what << ", submesh " << k;
        }
    }
};

} // namespace

TEST_F(MeshTJunctionFixerTest, SplitsTheTriangleAlongAnEdgeAtTheMiddleVertex)
{
    const engine::Mesh m = splitEdge(2).mesh();
    ASSERT_EQ(countTJunctions(m), 1);
    // No valid count is negative, so a fix that left total unwritten would be noticed.
    int total = -1;
    engine::LogCapture capture;
    const auto fixed = MeshTJunctionFixer::fixTJunctions(m, MeshTJunctionFixer::UNLIMITED, total);
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "MeshTJunctionFixer: removed 1 tjunctions."));
    EXPECT_EQ(fixed->name, "Soup_fixed");
    EXPECT_EQ(fixed->triangleCount(), m.triangleCount() + 1);
    EXPECT_EQ(countTJunctions(*fixed), 0);
    // The new corner: a vertex of its own at (1, 1), coordinate halfway along the edge's ends.
    ASSERT_GE(MeshTJunctionFixer::pos.size(), 13u);
    // The input's vertices are 0 to 11, so the first split appends index 12.
    EXPECT_EQ(MeshTJunctionFixer::pos[12], Vector3(1, 1, 0));
    bool bFound = false;
    // The search starts past the input's own vertices because 5 and 8 already stand at (1, 1) and
    // would match without any split. The edge's ends have coordinates (0.5, 1) and (0.5, 0), which
    // gives (0.5, 0.5) halfway.
    for (int v = 12; v < fixed->vertexCount(); ++v) {
        if (fixed->vertices()[static_cast<std::size_t>(v)] == Vector3(1, 1, 0)) {
            EXPECT_EQ(fixed->uv()[static_cast<std::size_t>(v)], Vector2(0.5f, 0.5f));
            bFound = true;
        }
    }
    EXPECT_TRUE(bFound);
    EXPECT_EQ(m.vertexCount(), 12) << "the input mesh is not changed";
    EXPECT_EQ(m.name, "Soup");
    // Every triangle still faces -z.
    const std::vector<int> tris = fixed->triangles();
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const auto& v = fixed->vertices();
        const Vector3 n =
            Vector3::cross(v[static_cast<std::size_t>(tris[t + 1])] - v[static_cast<std::size_t>(tris[t])],
                           v[static_cast<std::size_t>(tris[t + 2])] - v[static_cast<std::size_t>(tris[t])]);
        EXPECT_LT(n.z, 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(MeshTJunctionFixerTest, WhichVerticesCountAsOnTheEdge)
{
    // The edge (0, 0)-(L, 0) of triangle (0,0) (L,0) (0,-1); a lone triangle elsewhere holds the
    // probe vertex q.
    const struct {
        const char* name;
        float length;
        Vector3 q;
        bool bSplit;
    } cases[] = {
        {"middle", 2.0f, {1.0f, 0.0f, 0.0f}, true},
        {"edge shorter than 0.2", 0.15f, {0.075f, 0.0f, 0.0f}, false},
        {"within 0.1 of an end", 2.0f, {0.09f, 0.0f, 0.0f}, false},
        {"just past 0.1", 2.0f, {0.11f, 0.0f, 0.0f}, true},
        {"slightly off, within the tolerance", 2.0f, {1.0f, 1e-5f, 0.0f}, true},
        {"off by more than the tolerance", 2.0f, {1.0f, 4e-5f, 0.0f}, false},
        {"off as far, on an edge ten times as long", 20.0f, {10.0f, 4e-5f, 0.0f}, true},
        {"within an angle of 1.2 degrees, far off the edge", 2.0f, {1.0f, 0.02f, 0.0f}, false},
        {"beyond the end", 2.0f, {2.5f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        engine::Mesh m("Probe");
        // The probe triangle touches the plane z = 0 only at q, so its other two corners cannot
        // lie on the tested edge. The limits follow from the constants: an end distance of
        // sqrt(0.01) = 0.1, and an offset of 1e-5 times the length, which is 2e-5 for length 2 and
        // 2e-4 for length 20. So 4e-5 fails on the first and passes on the second.
        m.setVertices({{0, 0, 0}, {c.length, 0, 0}, {0, -1, 0}, c.q, c.q + Vector3(0, 0, 1), c.q + Vector3(1, 0, 1)});
        m.setTriangles({0, 1, 2, 3, 4, 5});
        int total = 0;
        const auto fixed = MeshTJunctionFixer::fixTJunctions(m, MeshTJunctionFixer::UNLIMITED, total);
        EXPECT_EQ(total, c.bSplit ? 1 : 0) << c.name;
        if (c.bSplit) {
            // The new corner takes q's exact position, so the edge bends to meet it.
            EXPECT_EQ(MeshTJunctionFixer::pos.back(), c.q) << c.name;
            // Two input triangles plus one from the split make three, hence nine indices.
            EXPECT_EQ(fixed->getTriangles(0).size(), 9u) << c.name;
        }
    }
}

TEST_F(MeshTJunctionFixerTest, SeveralVerticesOnOneEdgeOneSplitEach)
{
    const engine::Mesh m = splitEdge(4).mesh();
    // countTJunctions counts edges, not vertices, so the left quad's edge counts once although it
    // has vertices at three heights.
    ASSERT_EQ(countTJunctions(m), 1);
    int total = 0;
    const auto fixed = MeshTJunctionFixer::fixTJunctions(m, MeshTJunctionFixer::UNLIMITED, total);
    // One split per height, 0.5, 1 and 1.5, although two vertices stand at each: after the split
    // the second one coincides with an end of the new edges and no longer counts as inside.
    EXPECT_EQ(total, 3);
    EXPECT_EQ(countTJunctions(*fixed), 0);

    // The budget: 1 and 5 as the commands ask, -1 four per vertex, other negatives and 0 none.
    const struct {
        int maxToRemove;
        int expected;
    } budgets[] = {{1, 1}, {2, 2}, {5, 3}, {0, 0}, {-2, 0}, {-100, 0}};
    for (const auto& b : budgets) {
        MeshTJunctionFixer::fixTJunctions(m, b.maxToRemove, total);
        EXPECT_EQ(total, b.expected) << b.maxToRemove;
    }
    EXPECT_EQ(MeshTJunctionFixer::splitLimit(MeshTJunctionFixer::UNLIMITED, 12), 48);
}

TEST_F(MeshTJunctionFixerTest, NamesAndMissingCoordinates)
{
    engine::Mesh m = splitEdge(2).mesh(false);
    m.name = "Wall_fixed";
    int total = 0;
    const auto fixed = MeshTJunctionFixer::fixTJunctions(m, MeshTJunctionFixer::UNLIMITED, total);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(fixed->name, "Wall_fixed_fixed") << "the suffix is added on every run";
    EXPECT_TRUE(fixed->uv().empty()) << "no coordinates in, none out";
    EXPECT_EQ(countTJunctions(*fixed), 0);

    const auto again = MeshTJunctionFixer::fixTJunctions(*fixed, MeshTJunctionFixer::UNLIMITED, total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(again->name, "Wall_fixed_fixed_fixed");
    EXPECT_EQ(MeshTJunctionFixer::fixedName("Wall"), "Wall_fixed");

    const auto empty = MeshTJunctionFixer::fixTJunctions(engine::Mesh("Empty"), MeshTJunctionFixer::UNLIMITED, total);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(empty->vertexCount(), 0);
    // Index 0 and 1 are out of range here because the last fix ran on the empty mesh; running this
    // check after a fix of a real mesh would test something else.
    EXPECT_EQ(MeshTJunctionFixer::findVertexOnEdge(0, 1, -1), -1) << "indices outside pos";

    engine::Engine::reset();
    EXPECT_TRUE(MeshTJunctionFixer::pos.empty()) << "the scratch positions go with the world";
}

TEST_F(MeshTJunctionFixerTest, CalcUVInterpolatesByAreas)
{
    const Vector3 p1(0, 0, 0), p2(2, 0, 0), p3(0, 2, 0);
    const Vector2 uv1(0, 0), uv2(1, 0), uv3(0, 1);
    EXPECT_EQ(MeshTJunctionFixer::calcUV(p1, p1, p2, p3, uv1, uv2, uv3), uv1);
    // The point halves the edge p1-p2: the areas opposite p1 and p2 are 1 each out of 2 and the
    // one opposite p3 is 0, giving (0.5, 0).
    const Vector2 mid = MeshTJunctionFixer::calcUV(Vector3(1, 0, 0), p1, p2, p3, uv1, uv2, uv3);
    EXPECT_NEAR(mid.x, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.y, 0.0f, 1e-6f);
    // The areas opposite p1, p2 and p3 are 1, 0.5 and 0.5 out of 2, so the weights are 0.5, 0.25
    // and 0.25.
    const Vector2 inside = MeshTJunctionFixer::calcUV(Vector3(0.5f, 0.5f, 0), p1, p2, p3, uv1, uv2, uv3);
    EXPECT_NEAR(inside.x, 0.25f, 1e-6f);
    EXPECT_NEAR(inside.y, 0.25f, 1e-6f);
    // uv2 is passed first here because it is not (0, 0); a result that merely fell back to zero
    // would fail.
    EXPECT_EQ(MeshTJunctionFixer::calcUV(p1, p1, p1, p1, uv2, uv1, uv3), uv2) << "no area: the first coordinate";
}

TEST_F(MeshTJunctionFixerTest, FastSearchMatchesThePlainOne)
{
    struct Case {
        std::string what;
        engine::Mesh mesh;
    };
    std::vector<Case> cases;
    for (const bool bBSP : {true, false}) {
        for (const bool bWindows : {true, false}) {
            cases.push_back({"room 5 x 8 bsp " + std::to_string(bBSP) + " windows " + std::to_string(bWindows),
                             mesh_tools_reference::roomMesh(5, 8, bWindows, bBSP)});
        }
    }
    cases.push_back({"room 3 x 4", mesh_tools_reference::roomMesh(3, 4, true, true)});
    cases.push_back({"room 5 x 10", mesh_tools_reference::roomMesh(5, 10, true, true)});
    for (unsigned seed = 1; seed <= 6; ++seed) {
        cases.push_back({"split grid " + std::to_string(seed), mesh_tools_reference::splitGrid(6, seed)});
    }
    int totalSplits = 0;
    for (const Case& c : cases) {
        // The small budget can stop the work partway, which compares the order of the first splits
        // and not just the finished mesh.
        for (const int budget : {MeshTJunctionFixer::UNLIMITED, 7}) {
            int plainTotal = 0;
            // Both fixes overwrite pos, so the plain mesh is built completely before the fast fix
            // starts.
            const auto plain = plainFix(c.mesh, budget, plainTotal);
            int fastTotal = 0;
            const auto fast = MeshTJunctionFixer::fixTJunctions(c.mesh, budget, fastTotal);
            EXPECT_EQ(fastTotal, plainTotal) << c.what;
            expectSameMesh(*fast, *plain, c.what + " budget " + std::to_string(budget));
            if (budget == MeshTJunctionFixer::UNLIMITED) {
                // Only unlimited runs are added up, so the total below does not count a mesh's
                // splits twice.
                totalSplits += fastTotal;
                EXPECT_EQ(countTJunctions(*fast), 0) << c.what;
            }
        }
    }
    EXPECT_GT(totalSplits, 500) << "the meshes must actually have junctions to fix";
}

TEST_F(MeshTJunctionFixerTest, TheDefaultRoomConvergesWithoutSlivers)
{
    // The room's 10-unit strips are 0.2 high: a vertex within an angle of a long edge can stand
    // far off it, and two such vertices would split each other's edges until the budget ran out.
    const engine::Mesh m = mesh_tools_reference::roomMesh(5, 10, true, true);
    // This also ensures that m has triangles, without which the minimum of before could not be
    // read.
    ASSERT_GT(countTJunctions(m), 0);
    int total = 0;
    const auto fixed = MeshTJunctionFixer::fixTJunctions(m, MeshTJunctionFixer::UNLIMITED, total);
    EXPECT_GT(total, 0);
    // Splits that kept creating new junctions would run up to four times the vertex count and fail
    // here.
    EXPECT_LT(total, m.vertexCount()) << "done long before the budget of four per vertex";
    EXPECT_EQ(countTJunctions(*fixed), 0);
    // Each split replaces one triangle with two, a net gain of one.
    EXPECT_EQ(fixed->triangleCount(), m.triangleCount() + total);
    // Splits at vertices on the edges cut triangles in two and move nothing: the surface keeps its
    // area, and no triangle is thinner than the room's thinnest.
    const auto areas = [](const engine::Mesh& mesh) {
        std::vector<double> out;
        const std::vector<int> tris = mesh.triangles();
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const auto at = [&](std::size_t k) { return dVec3(mesh.vertices()[static_cast<std::size_t>(tris[k])]); };
            // The cross product's length is twice the triangle's area. It is worked out in double
            // precision so that summing many small areas adds little rounding error.
            out.push_back(0.5 * (at(t + 1) - at(t)).crossProduct(at(t + 2) - at(t)).len());
        }
        return out;
    };
    const std::vector<double> before = areas(m);
    const std::vector<double> after = areas(*fixed);
    EXPECT_NEAR(std::accumulate(after.begin(), after.end(), 0.0), std::accumulate(before.begin(), before.end(), 0.0),
                1e-4);
    EXPECT_GE(*std::min_element(after.begin(), after.end()), *std::min_element(before.begin(), before.end()) - 1e-6);
}
