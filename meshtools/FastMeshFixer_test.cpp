/*
 * Checks the topology repair, the open-edge grouping, the ray-based inside test and the repair
 * component on small meshes whose answers can be counted by hand. gridBox supplies most of the
 * input for the repair, a cube with more triangles than it needs, and the tests compare triangle
 * counts, volume and normals after few or many steps. The fixer's topology is static, so the lists
 * read here belong to the mesh loaded last.
 */
#include "meshtools/FastMeshFixer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/MeshShapesTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A unit cube whose six faces are n x n grids with corners of their own and flat normals.
engine::Mesh gridBox(int n, bool bNormals = true)
{
    std::vector<engine::Vector3> pos;
    std::vector<engine::Vector3> normals;
    std::vector<int> tris;
    const engine::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (const float side : {-1.0f, 1.0f}) {
            const engine::Vector3 nrm = axes[a] * side;
            const engine::Vector3 u = axes[(a + 1) % 3];
            // Turning v with the side keeps u x v equal to the outward normal, so the one index
            // pattern below winds all six faces outwards. Without the factor, three faces would be
            // wound inwards and the signed volume would come out wrong.
            const engine::Vector3 v = axes[(a + 2) % 3] * side;
            const int base = static_cast<int>(pos.size());
            for (int j = 0; j <= n; ++j) {
                for (int i = 0; i <= n; ++i) {
                    const float fu = static_cast<float>(i) / static_cast<float>(n) - 0.5f;
                    const float fv = static_cast<float>(j) / static_cast<float>(n) - 0.5f;
                    pos.push_back(nrm * 0.5f + u * fu + v * fv);
                    normals.push_back(nrm);
                }
            }
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    // A row holds n + 1 vertices. For n = 2, j = 1, i = 0 the cell starts at 3
                    // past base and gives the triangles 3, 4, 7 and 3, 7, 6.
                    const int c = base + j * (n + 1) + i;
                    tris.insert(tris.end(), {c, c + 1, c + n + 2, c, c + n + 2, c + n + 1});
                }
            }
        }
    }
    engine::Mesh m("GridBox");
    m.setVertices(std::move(pos));
    if (bNormals) {
        m.setNormals(std::move(normals));
    }
    m.setTriangles(std::move(tris));
    return m;
}

class FastMeshFixerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(FastMeshFixerTest, FlatMeshOnlyLosesRepeatedIndices)
{
    // No vertex of a flat mesh has a neighbour on more planes, so 100 steps must leave the same
    // triangles as 0. The added triangle 3, 3, 7 goes in both cases: the cleanup runs even when no
    // step is allowed.
    for (const int maxSteps : {0, 100}) {
        engine::Mesh m = mesh_shapes::flatGrid(4);
        std::vector<int> tris = m.triangles();
        const std::vector<int> clean = tris;
        tris.insert(tris.end(), {3, 3, 7});
        m.setTriangles(tris);
        FastMeshFixer::fastFixMesh(m, maxSteps);
        EXPECT_EQ(m.triangles(), clean) << maxSteps;
    }
}

TEST_F(FastMeshFixerTest, FlatAreasThenCreasesCollapseAndTheBoxStaysClosed)
{
    engine::Mesh m = gridBox(2);
    ASSERT_EQ(m.triangleCount(), 48);
    FastMeshFixer::fastFixMesh(m, 6);
    EXPECT_EQ(m.triangleCount(), 36) << "six face centres, two triangles each";

    engine::Mesh all = gridBox(2);
    FastMeshFixer::fastFixMesh(all, 1000);
    // After the six face centres the twelve edge midpoints go too, two triangles for each: 36 - 24
    // = 12, which is two per face.
    EXPECT_EQ(all.triangleCount(), 12);
    EXPECT_EQ(mesh_shapes::edgeStats(all).open, 0);
    EXPECT_NEAR(mesh_shapes::signedVolume(all), 1.0f, 1e-4f);
    // A corner never moves onto another face's copy: each triangle keeps one normal.
    const std::vector<int> tris = all.triangles();
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const engine::Vector3 n0 = all.normals()[static_cast<std::size_t>(tris[t])];
        for (std::size_t k = 1; k < 3; ++k) {
            EXPECT_EQ(all.normals()[static_cast<std::size_t>(tris[t + k])], n0);
        }
    }
}

TEST_F(FastMeshFixerTest, MeshWithoutNormalsGetsThemFirst)
{
    // The faces meet at 90 degrees, beyond the 60-degree smoothing, so the computed normals keep
    // them apart and the result matches that of a box that brought its own.
    engine::Mesh m = gridBox(2, false);
    FastMeshFixer::fastFixMesh(m, 1000);
    EXPECT_EQ(m.normals().size(), static_cast<std::size_t>(m.vertexCount()));
    EXPECT_EQ(m.triangleCount(), 12);
}

TEST_F(FastMeshFixerTest, WeldIsTightCopiesAreLoose)
{
    // The weld compares the plain distance with 0.001, the copy test the squared distance with
    // 0.01. A gap of 0.0005 welds; 0.002 stays a fourth vertex but is a copy, as 0.000004 is below
    // 0.01; 0.2 squares to 0.04 and is neither. No reset stands between the cases, so addMesh must
    // start from an empty topology.
    const struct {
        float gap;
        std::size_t welded;
        bool bCopy;
    } cases[] = {{0.0005f, 3, true}, {0.002f, 4, true}, {0.2f, 4, false}};
    for (const auto& c : cases) {
        engine::Mesh m("Pair");
        m.setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {c.gap, 0, 0}});
        m.setTriangles({0, 2, 1, 3, 2, 1});
        FastMeshFixer::addMesh(m);
        EXPECT_EQ(FastMeshFixer::wVerts.size(), c.welded) << c.gap;
        EXPECT_EQ(FastMeshFixer::comparePts(m.vertices()[3], FastMeshFixer::wVerts[0]), c.bCopy) << c.gap;
    }
}

TEST_F(FastMeshFixerTest, PlaneCountHasNoFixedLimit)
{
    // A cone of 100 facets around its apex.
    std::vector<engine::Vector3> pos{{0, 1, 0}};
    std::vector<int> tris;
    constexpr int FACETS = 100;
    for (int i = 0; i < FACETS; ++i) {
        const float t = 2.0f * engine::Mathf::PI * static_cast<float>(i) / FACETS;
        pos.emplace_back(std::cos(t), 0.0f, std::sin(t));
        tris.insert(tris.end(), {0, 1 + (i + 1) % FACETS, 1 + i});
    }
    engine::Mesh m("Cone");
    m.setVertices(pos);
    m.setTriangles(tris);
    FastMeshFixer::addMesh(m);
    // Neighbouring facets turn by 3.6 degrees, so their normals differ by about 0.044, or 0.002
    // squared: just over the 0.001 below which they would count as one plane. Far more facets
    // would lower the count.
    EXPECT_EQ(FastMeshFixer::countVertexPlanes(FastMeshFixer::wVerts[0]), FACETS);
    EXPECT_EQ(FastMeshFixer::countVertexPlanes(FastMeshFixer::wVerts[1]), 2);
}

TEST_F(FastMeshFixerTest, OpenEdgesGroupAndTheInsideTestCastsRays)
{
    FastMeshFixer::addMesh(mesh_shapes::sphere(6, 8, {1 * 8 + 2, 4 * 8 + 5}));
    FastMeshFixer::assignOpenEdgesGroups();
    ASSERT_EQ(FastMeshFixer::openEdgeGroups, 2);
    for (const FastMeshFixer::EdgeGroup& g : FastMeshFixer::edgeGroups) {
        EXPECT_EQ(g.findUniqueVertices().size(), 4u);
    }
    FastMeshFixer::debugDrawOpenEdgeLoops(mesh_shapes::sphere(6, 8, {1 * 8 + 2}), nullptr, true);
    EXPECT_EQ(FastMeshFixer::debugLines.size(), 8u) << "four edges and four spokes";
    // The drawing call loaded its own mesh, so the count is that mesh's triangles plus the four
    // that bAddTris laid across the hole, with nothing left of the sphere with two holes.
    EXPECT_EQ(FastMeshFixer::wTris.size(),
              static_cast<std::size_t>(mesh_shapes::sphere(6, 8, {1 * 8 + 2}).triangleCount() + 4));
    EXPECT_LT(FastMeshFixer::oEdges.size(), 4u);

    FastMeshFixer::addMesh(mesh_shapes::closedBox());
    EXPECT_TRUE(FastMeshFixer::isPointInside({0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(FastMeshFixer::isPointInside({2.0f, 0.5f, 0.5f}));
    EXPECT_FALSE(FastMeshFixer::isPointInside({0.5f, 3.0f, 0.5f}));

    engine::GameObject* go = engine::GameObject::create("colors_top_LOD0");
    auto* r = go->addComponent<engine::SkinnedMeshRenderer>();
    FastMeshFixer::setMinRequiredRaycastsHittingOutsideFromTargetMeshRenderer(*r);
    EXPECT_EQ(FastMeshFixer::MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE, 0);
    FastMeshFixer::insideWithoutMissesRendererName = "Other";
    FastMeshFixer::setMinRequiredRaycastsHittingOutsideFromTargetMeshRenderer(*r);
    EXPECT_EQ(FastMeshFixer::MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE, 2);
    // A box without its top: the upward ray misses, which one threshold allows and the other not.
    engine::Mesh open = mesh_shapes::closedBox();
    std::vector<int> tris = open.triangles();
    tris.erase(tris.begin() + 18, tris.begin() + 24);
    open.setTriangles(tris);
    FastMeshFixer::addMesh(open);
    EXPECT_TRUE(FastMeshFixer::isPointInside({0.5f, 0.5f, 0.5f}));
    // Until here the threshold was 2, set through the renamed renderer, and the single miss stayed
    // below it. At 1 the same miss is enough to put the point outside.
    FastMeshFixer::MIN_REQUIRED_RAYCASTS_HITTING_OUTSIDE = 1;
    EXPECT_FALSE(FastMeshFixer::isPointInside({0.5f, 0.5f, 0.5f}));
}

TEST_F(FastMeshFixerTest, EdgeOrderOnATriangle)
{
    FastMeshFixer::addMesh(mesh_shapes::closedBox());
    const FastMeshFixer::Tri* t = FastMeshFixer::wTris[0];
    EXPECT_TRUE(t->isIncreasingOrderEdge(t->eA) || t->isIncreasingOrderEdge(t->eB));
    const FastMeshFixer::Edge* far = nullptr;
    for (const FastMeshFixer::Edge* e : FastMeshFixer::wEdges) {
        if (!t->hasEdge(e)) {
            far = e;
            break;
        }
    }
    ASSERT_NE(far, nullptr);
    std::vector<std::string> errors;
    const int sink = engine::Log::addSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    EXPECT_FALSE(t->isIncreasingOrderEdge(far));
    // The sink holds errors by reference, so it must go before that vector is destroyed.
    engine::Log::removeSink(sink);
    EXPECT_EQ(errors, (std::vector<std::string>{"isIncreasingOrderEdge: edge not on tri!"}));
}

TEST_F(FastMeshFixerTest, ComponentRepairsEveryMeshBelow)
{
    engine::GameObject* go = engine::GameObject::create("Box");
    // The filter shares this mesh and the repair changes it in place, so the counts can be read
    // through the test's own pointer.
    auto mesh = std::make_shared<engine::Mesh>(gridBox(2));
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* fix = go->addComponent<FastFixMeshOnStart>();
    fix->FixNextVertex();
    // One step removes one face centre with two triangles: 48 - 2 = 46.
    EXPECT_EQ(mesh->triangleCount(), 46);
    fix->FixNextVertices10();
    EXPECT_LT(mesh->triangleCount(), 46);
}
