/*
 * Checks the island cleaner and the empty-submesh remover on small meshes built in memory. The
 * helpers append shapes to shared position and index lists, and meshOf turns such lists into a
 * mesh with one submesh per list. Two tests of the cleaner read the index counts left in the mesh
 * and the captured log, while the grid search is called directly and compared with a plain search
 * over every pair. The last test checks that submeshes and materials stay matched when empty
 * submeshes are dropped.
 */
#include "meshtools/RemoveSkinnedMeshIslands.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "meshtools/RemoveEmptySubmeshes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using engine::Vector3;
using Islands = RemoveSkinnedMeshIslands;

/// Appends a cube of side `size` at `origin` whose six faces have their own four corners.
void addSplitCube(std::vector<Vector3>& positions, std::vector<int>& tris, const Vector3& origin, float size)
{
    // Bits 0, 1 and 2 of a corner number are its x, y and z, so corner 6 is (0, 1, 1) times the
    // size. Each face lists its corners in order round the square, which the two triangles below
    // rely on to cover it without overlap.
    const std::array<std::array<int, 4>, 6> faces = {
        {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}};
    for (const auto& f : faces) {
        // Read before the four corners are pushed, so the indices point at this face's own
        // vertices. A cube therefore adds 24 vertices and 12 triangles, with three vertices at
        // each corner position.
        const int n = static_cast<int>(positions.size());
        for (const int c : f) {
            positions.push_back(origin + Vector3(static_cast<float>(c & 1), static_cast<float>((c >> 1) & 1),
                                                 static_cast<float>((c >> 2) & 1)) *
                                             size);
        }
        tris.insert(tris.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
    }
}

/// Appends a fan of `corners` triangles round a centre (corners + 1 vertices).
void addFan(std::vector<Vector3>& positions, std::vector<int>& tris, const Vector3& centre, int corners)
{
    const int c = static_cast<int>(positions.size());
    positions.push_back(centre);
    for (int k = 0; k < corners; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(corners);
        positions.push_back(centre + Vector3(std::cos(a), 0, std::sin(a)));
    }
    for (int k = 0; k < corners; ++k) {
        // The modulo closes the fan: with 3 corners and k = 2 the triangle is c, c + 1, c + 3,
        // back at the first rim vertex.
        tris.insert(tris.end(), {c, c + 1 + (k + 1) % corners, c + 1 + k});
    }
}

// Both parameters are taken by value, so moving out of them leaves a caller's named lists intact
// for its next case.
engine::Mesh meshOf(std::vector<Vector3> positions, std::vector<std::vector<int>> lists)
{
    engine::Mesh m("Body");
    m.setVertices(std::move(positions));
    m.setSubMeshCount(static_cast<int>(lists.size()));
    for (std::size_t s = 0; s < lists.size(); ++s) {
        m.setTriangles(std::move(lists[s]), static_cast<int>(s));
    }
    return m;
}

class IslandsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(IslandsTest, SplitCubeIsOneIslandAndSmallPiecesGo)
{
    // Submesh 0: a split cube (24 vertices), a fan of 5 vertices and one of 4, the last two
    // 0.0101 apart from each other at their nearest vertices; submesh 1 is empty.
    std::vector<Vector3> p;
    std::vector<int> t;
    addSplitCube(p, t, Vector3(0, 0, 0), 1.0f);
    addFan(p, t, Vector3(5, 0, 0), 4);
    addFan(p, t, Vector3(7.0101f, 0, 0), 3);
    struct Case {
        int maxIslandVerts;
        int trianglesLeft;
    };
    // The 19 triangles are 12 of the cube, 4 of the larger fan and 3 of the smaller. A limit of 4
    // keeps the 4-vertex fan because the comparison is strict; 5 drops it (16 left), 6 drops the
    // 5-vertex fan too (12 left), and 25 drops the cube as well.
    for (const Case c : {Case{0, 19}, Case{4, 19}, Case{5, 16}, Case{6, 12}, Case{25, 0}}) {
        SCOPED_TRACE(c.maxIslandVerts);
        // Cleaning works in place, so each case needs a new mesh.
        engine::Mesh m = meshOf(p, {t, {}});
        engine::LogCapture capture;
        Islands::removeSkinnedMeshIslands(m, c.maxIslandVerts, 0.0f, 0.0f);
        EXPECT_EQ(m.getIndexCount(0), c.trianglesLeft * 3);
        EXPECT_EQ(m.vertexCount(), static_cast<int>(p.size())) << "vertices are never touched";
        EXPECT_TRUE(capture.contains("removeSkinnedMeshIslands called for Body"));
        // The 24 counts stored vertices, although the cube has only 8 distinct positions:
        // coincident corners join one island but are not merged.
        EXPECT_TRUE(capture.contains("[Body] SM 0 Flood 1 has 24 verts"));
        EXPECT_TRUE(capture.contains("[Body] SM 0 Flood 2 has 5 verts"));
        EXPECT_TRUE(capture.contains("[Body] SM 0 Flood 3 has 4 verts"));
        EXPECT_TRUE(capture.contains("[Body] SM 0 There was 3 floods"));
        EXPECT_TRUE(capture.contains("[Body] SM 0 TRIS REMOVED BY AREA 0"));
        EXPECT_TRUE(capture.contains("[Body] SM 0 Old tris count 19, new " + std::to_string(c.trianglesLeft)));
        EXPECT_TRUE(capture.contains("[Body] SM 1 There was 0 floods"));
        EXPECT_TRUE(capture.contains("[Body] SM 1 Old tris count 0, new 0"));
    }
}

TEST_F(IslandsTest, AreaAndEdgeThresholdsAreStrictAndInOrder)
{
    // Right triangles with legs 1 (area 0.5) and 0.1 (area 0.005, shortest edge 0.1).
    std::vector<Vector3> p = {Vector3(0, 0, 0), Vector3(1, 0, 0),    Vector3(0, 0, 1),
                              Vector3(5, 0, 0), Vector3(5.1f, 0, 0), Vector3(5, 0, 0.1f)};
    const std::vector<int> t = {0, 2, 1, 3, 5, 4};
    struct Case {
        float area;
        float edge;
        int left;
        const char* line;
    };
    // The island limit of 0 passed below removes nothing, so only the other two thresholds act. In
    // the last case the small triangle fails both, but area is tested first, so the edge count
    // stays 0.
    for (const Case c :
         {Case{0.004f, 0.0f, 2, "BY AREA 0"}, Case{0.0051f, 0.0f, 1, "BY AREA 1"}, Case{0.6f, 0.0f, 0, "BY AREA 2"},
          Case{0.0f, 0.2f, 1, "BY MIN EDGE LEN 1"}, Case{0.0051f, 0.2f, 1, "BY MIN EDGE LEN 0"}}) {
        engine::Mesh m = meshOf(p, {t});
        engine::LogCapture capture;
        Islands::removeSkinnedMeshIslands(m, 0, c.area, c.edge);
        EXPECT_EQ(m.getIndexCount(0), c.left * 3) << c.area << " " << c.edge;
        EXPECT_TRUE(capture.contains(std::string("[Body] SM 0 TRIS REMOVED ") + c.line));
    }
    // The half perimeter is 6, so the area is the root of 6 * 3 * 2 * 1 = 36.
    EXPECT_NEAR(Islands::heron(3, 4, 5), 6.0f, 1e-5f);
}

TEST_F(IslandsTest, GridSearchFindsTheIdentitiesOfEveryPair)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coord(0.0f, 0.2f);
    std::uniform_int_distribution<int> pick(0, 299);
    std::vector<Vector3> p;
    p.reserve(301);
    for (int i = 0; i < 300; ++i) {
        // The box is 0.2 by 0.2 by 0.02, or about 20 by 20 by 2 grid cells, so close pairs often
        // lie across a cell border.
        p.emplace_back(coord(random), coord(random), coord(random) * 0.1f);
    }
    // The picks stop at 299, so this vertex gets no triangle and its list must stay empty, without
    // even itself.
    p.emplace_back(0.5f, 0.5f, 0.5f); // unused
    std::vector<int> t;
    for (int i = 0; i < 200; ++i) {
        t.insert(t.end(), {pick(random), pick(random), pick(random)});
    }
    Islands work;
    work.verts.resize(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        work.verts[i].pos = p[i];
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Three corners make a triangle: corner 7 belongs to triangle 2. A triangle that picked
        // one vertex twice is entered twice.
        work.verts[static_cast<std::size_t>(t[i])].tris.push_back(static_cast<int>(i / 3));
    }
    work.findIdentities();
    int pairs = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::vector<int> expected;
        for (std::size_t j = 0; j < p.size(); ++j) {
            const bool bUsed = !work.verts[i].tris.empty() && !work.verts[j].tris.empty();
            if (bUsed && (p[i] - p[j]).sqrMagnitude() < Islands::IDENTITY_DISTANCE_SQ) {
                expected.push_back(static_cast<int>(j));
            }
        }
        pairs += static_cast<int>(expected.size());
        // Vectors compare element by element, so the ascending order is checked as well as the
        // members.
        EXPECT_EQ(work.verts[i].identities, expected) << i;
    }
    // At most 300 of these are a vertex paired with itself, so passing 400 proves that real
    // neighbours were found.
    EXPECT_GT(pairs, 400) << "the points are dense enough to have many pairs";
}

TEST_F(IslandsTest, EmptySubmeshesGoWithTheirMaterials)
{
    std::vector<Vector3> p = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)};
    std::vector<std::shared_ptr<engine::Material>> mats;
    for (const char* name : {"M0", "M1", "M2"}) {
        mats.push_back(std::make_shared<engine::Material>());
        mats.back()->name = name;
    }
    const auto mesh = std::make_shared<engine::Mesh>(meshOf(p, {{0, 2, 1}, {}, {1, 2, 0}}));
    engine::GameObject* go = engine::GameObject::create("Static");
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* renderer = go->addComponent<engine::MeshRenderer>();

    // Two materials for three submeshes: the call must refuse, log and leave both sides alone.
    renderer->setSharedMaterials({mats[0], mats[1]});
    {
        engine::LogCapture capture;
        EXPECT_FALSE(RemoveEmptySubmeshes::removeEmptySubmeshes(*renderer));
        EXPECT_TRUE(capture.contains("RemoveEmptySubmeshes::removeEmptySubmeshes: "));
        EXPECT_EQ(mesh->subMeshCount(), 3) << "nothing changes";
        EXPECT_EQ(renderer->sharedMaterials().size(), 2u);
    }
    // With one material per submesh, the empty middle one goes together with M1, and M2 moves down
    // with its triangles.
    renderer->setSharedMaterials(mats);
    EXPECT_TRUE(RemoveEmptySubmeshes::removeEmptySubmeshes(*renderer));
    ASSERT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->getTriangles(0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh->getTriangles(1), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->name, "M0");
    EXPECT_EQ(renderer->sharedMaterials()[1]->name, "M2");

    engine::GameObject* skinned = engine::GameObject::create("Skinned");
    auto* smr = skinned->addComponent<engine::SkinnedMeshRenderer>();
    EXPECT_FALSE(RemoveEmptySubmeshes::removeEmptySubmeshes(*smr)) << "no mesh";
    smr->sharedMesh = std::make_shared<engine::Mesh>(meshOf(p, {{}, {0, 2, 1}}));
    // One material more than submeshes is accepted: M0 goes with the empty submesh and the surplus
    // M2 goes too.
    smr->setSharedMaterials({mats[0], mats[1], mats[2]});
    EXPECT_TRUE(RemoveEmptySubmeshes::removeEmptySubmeshes(*smr));
    EXPECT_EQ(smr->sharedMesh->subMeshCount(), 1);
    ASSERT_EQ(smr->sharedMaterials().size(), 1u);
    EXPECT_EQ(smr->sharedMaterials()[0]->name, "M1");
}
