#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/LODGen.h"
#include "meshtools/LODGen2.h"
#include "meshtools/LODGen3.h"
#include "meshtools/LODGen4.h"
#include "meshtools/LODGenTester1.h"
#include "meshtools/ProgressiveMeshTesting.h"
#include "meshtools/RemoveUnnecessaryVertsTest.h"
#include "meshtools/VertexKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>

namespace {

using engine::Vector3;
using pm_testing::TriMesh;
using Reader = ProgressiveMeshTester;

/// The run of one variant on one mesh, as a comparable record.
struct SimplifierRun {
    bool bOk = false;
    std::vector<int> map;
    std::vector<int> permutation;
    int minResolution = -1;
    bool operator==(const SimplifierRun&) const = default;
};

template <class Gen>
SimplifierRun runWith(const TriMesh& m, LODGenSelection selection = LODGenSelection::Indexed)
{
    SimplifierRun r;
    if constexpr (std::is_same_v<Gen, LODGen4>) {
        (void)selection;
        Gen gen;
        r.bOk = gen.ProgressiveMesh(m.positions, m.tris, r.map, r.permutation, r.minResolution);
    } else if constexpr (std::is_same_v<Gen, LODGen3>) {
        Gen gen(selection);
        r.bOk = gen.ProgressiveMesh(m.positions, m.tris, r.map, r.permutation, r.minResolution);
    } else {
        Gen gen(selection);
        r.bOk = gen.ProgressiveMesh(m.positions, m.tris, r.map, r.permutation);
    }
    return r;
}

/// The permuted triangles of m.
std::vector<int> permuted(const TriMesh& m, const std::vector<int>& permutation)
{
    std::vector<int> t = m.tris;
    for (int& i : t) {
        i = permutation[static_cast<std::size_t>(i)];
    }
    return t;
}

/// Rank k of a run was removed k-th from the end: ranks form a permutation.
bool isPermutation(const std::vector<int>& p)
{
    std::vector<int> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}

class ProgressiveMeshTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(ProgressiveMeshTest, EdgeCasesOfTheMinimumResolution)
{
    struct Case {
        const char* name;
        TriMesh mesh;
        int minResolution;
    };
    TriMesh quad = pm_testing::flatGrid(2, 2);
    TriMesh lone = pm_testing::flatGrid(3, 3);
    lone.positions.insert(lone.positions.begin(), {Vector3(9, 9, 9), Vector3(8, 8, 8)});
    for (int& i : lone.tris) {
        i += 2;
    }
    const std::vector<Case> cases = {
        {"empty", TriMesh{}, 0},
        {"closed box", pm_testing::box(), 0},
        {"open quad", quad, 4},
        {"3 x 3 grid", pm_testing::flatGrid(3, 3), 8},
        {"grid after two lone vertices", lone, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const LODGenSelection s : {LODGenSelection::Plain, LODGenSelection::Indexed}) {
            const SimplifierRun r = runWith<LODGen3>(c.mesh, s);
            ASSERT_TRUE(r.bOk);
            EXPECT_EQ(r.minResolution, c.minResolution);
            EXPECT_EQ(r.map.size(), c.mesh.positions.size());
            EXPECT_TRUE(isPermutation(r.permutation));
        }
        const SimplifierRun r4 = runWith<LODGen4>(c.mesh);
        EXPECT_EQ(r4.minResolution, c.minResolution) << "the mesh has no corners at shared positions";
        for (const SimplifierRun& flat : {runWith<LODGen>(c.mesh), runWith<LODGen2>(c.mesh)}) {
            EXPECT_TRUE(flat.bOk);
            EXPECT_EQ(flat.minResolution, -1) << "the flat variants hand out none";
            EXPECT_TRUE(isPermutation(flat.permutation));
        }
    }
}

TEST_F(ProgressiveMeshTest, OrderOnSmallMeshes)
{
    // The 3 x 3 grid's centre (4) costs 0 and goes first (rank 8), onto its earliest neighbour:
    // its first triangle (0, 3, 4) makes 0 that neighbour, whose rank then comes out of map.
    const TriMesh g = pm_testing::flatGrid(3, 3);
    const SimplifierRun r = runWith<LODGen3>(g);
    EXPECT_EQ(r.permutation[4], 8);
    EXPECT_EQ(r.map[8], r.permutation[0]);

    // Lone vertices go first in input order, at the highest ranks, with map entries 0.
    TriMesh lone = g;
    lone.positions.insert(lone.positions.begin(), {Vector3(9, 9, 9), Vector3(8, 8, 8)});
    for (int& i : lone.tris) {
        i += 2;
    }
    const SimplifierRun rl = runWith<LODGen3>(lone);
    EXPECT_EQ(rl.permutation[0], 10);
    EXPECT_EQ(rl.permutation[1], 9);
    EXPECT_EQ(rl.map[10], 0);
    EXPECT_EQ(rl.map[9], 0);
    EXPECT_EQ(rl.permutation[6], 8) << "then the grid's centre";

    // Two equal grids side by side: the centres tie at cost 0 and the lower input index wins.
    TriMesh two = g;
    for (const Vector3& p : g.positions) {
        two.positions.push_back(p + Vector3(10, 0, 0));
    }
    for (const int i : g.tris) {
        two.tris.push_back(i + 9);
    }
    const SimplifierRun rt = runWith<LODGen3>(two);
    EXPECT_EQ(rt.permutation[4], 17);
    EXPECT_EQ(rt.permutation[13], 16);

    // Edges of 1000000 or more are no targets: on a huge tetrahedron every vertex goes at once,
    // in input order, with map entries 0.
    TriMesh huge;
    huge.positions = {Vector3(1, 1, 1) * 1e7f, Vector3(1, -1, -1) * 1e7f, Vector3(-1, 1, -1) * 1e7f,
                      Vector3(-1, -1, 1) * 1e7f};
    huge.tris = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    const SimplifierRun rh = runWith<LODGen3>(huge);
    EXPECT_EQ(rh.permutation, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(rh.map, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ProgressiveMeshTest, ReadingLevels)
{
    TriMesh m = pm_testing::flatGrid(4, 4);
    m.tris.insert(m.tris.end(), {5, 5, 6}); // degenerate
    const SimplifierRun r = runWith<LODGen3>(m);
    const std::vector<int> tris = permuted(m, r.permutation);
    const int n = static_cast<int>(m.positions.size());
    for (const int mx : {0, -3}) {
        EXPECT_TRUE(Reader::readLevel(tris, r.map, mx).empty());
        EXPECT_EQ(Reader::MapVertex(7, mx, r.map), 0);
    }
    for (const int mx : {n, n + 5}) {
        EXPECT_EQ(Reader::readLevel(tris, r.map, mx).size(), m.tris.size() - 3) << "all but the degenerate one";
    }
    // Each level keeps fewer triangles, and none uses a vertex of rank mx or more.
    std::size_t last = m.tris.size();
    for (int mx = n; mx >= r.minResolution; --mx) {
        const std::vector<int> level = Reader::readLevel(tris, r.map, mx);
        EXPECT_LE(level.size(), last);
        last = level.size();
        EXPECT_TRUE(std::all_of(level.begin(), level.end(), [&](int i) { return i < mx; }));
    }
    // A walk that comes back round ends with 0 instead of running for ever.
    const std::vector<int> loop = {0, 2, 1};
    EXPECT_EQ(Reader::MapVertex(2, 1, loop), 0);
    EXPECT_EQ(Reader::MapVertex(2, 2, loop), 1);

    // readLevel shares walks between corners; it keeps what MapVertex gives corner by corner,
    // on a real order and on maps with loops, entries pointing at themselves, upward or outside.
    const auto cornerByCorner = [](const std::vector<int>& t, const std::vector<int>& map, int mx) {
        std::vector<int> out;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const int p0 = Reader::MapVertex(t[i], mx, map);
            const int p1 = Reader::MapVertex(t[i + 1], mx, map);
            const int p2 = Reader::MapVertex(t[i + 2], mx, map);
            if (p0 != p1 && p1 != p2 && p0 != p2) {
                out.insert(out.end(), {p0, p1, p2});
            }
        }
        return out;
    };
    const TriMesh rm = pm_testing::randomMesh(5, 7);
    const SimplifierRun rr = runWith<LODGen3>(rm);
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases = {
        {permuted(rm, rr.permutation), rr.map},
        {{0, 1, 2, 3, 4, 5, 5, 6, 7, 7, 2, 9, 1, 6, 4}, {0, 0, 3, 2, 4, 1, 9, 5, 0}},
        {{8, 7, 6, 5, 4, 3, 2, 1, 0, 6, 8, 3}, {0, 0, 1, 6, 3, 2, 7, 5, 6}},
    };
    for (const auto& [t, map] : cases) {
        for (int mx = -1; mx <= static_cast<int>(map.size()) + 1; ++mx) {
            EXPECT_EQ(Reader::readLevel(t, map, mx), cornerByCorner(t, map, mx)) << "budget " << mx;
        }
    }
}

TEST_F(ProgressiveMeshTest, RefusedInputLeavesEmptyLists)
{
    const TriMesh g = pm_testing::flatGrid(3, 3);
    for (const std::vector<int>& bad :
         {std::vector<int>{0, 1, 9}, std::vector<int>{0, -1, 2}, std::vector<int>{0, 1, 2, 3}}) {
        engine::LogCapture capture;
        LODGen3 gen;
        std::vector<int> map{7};
        std::vector<int> permutation{7};
        int minResolution = 5;
        EXPECT_FALSE(gen.ProgressiveMesh(g.positions, bad, map, permutation, minResolution));
        EXPECT_TRUE(map.empty());
        EXPECT_TRUE(permutation.empty());
        EXPECT_TRUE(capture.contains("LODGen3::ProgressiveMesh: "));
        EXPECT_FALSE(runWith<LODGen>({g.positions, bad}).bOk);
        EXPECT_FALSE(runWith<LODGen4>({g.positions, bad}).bOk);
    }
}

TEST_F(ProgressiveMeshTest, DegenerateFacesAreLoggedWithEachClassName)
{
    TriMesh m = pm_testing::flatGrid(3, 3);
    m.tris.insert(m.tris.end(), {2, 2, 3});
    const std::string tail = ": Degenerate face 8, indices 2,2,3";
    engine::LogCapture capture;
    runWith<LODGen>(m);
    runWith<LODGen2>(m);
    runWith<LODGen3>(m);
    runWith<LODGen4>(m);
    for (const char* name : {"LODGen", "LODGen2", "LODGen3", "LODGen4"}) {
        EXPECT_TRUE(capture.contains(std::string(name) + tail)) << name;
    }
}

TEST_F(ProgressiveMeshTest, LODGen2LogsTheFirstBorderCollapse)
{
    // The quad's diagonal vertex 0 moves onto 2 for free, deleting both triangles; then vertex 1,
    // whose cheapest edge was a border edge, goes while three vertices are live.
    engine::LogCapture capture;
    const SimplifierRun r = runWith<LODGen2>(pm_testing::flatGrid(2, 2));
    EXPECT_EQ(r.permutation[0], 3);
    EXPECT_TRUE(capture.contains("Total verts 4 , minLOD 3"));
}

TEST_F(ProgressiveMeshTest, IndexedSelectionGivesThePlainOrder)
{
    std::vector<std::pair<std::string, TriMesh>> meshes = {
        {"box", pm_testing::box()},
        {"flat grid", pm_testing::flatGrid(7, 5)},
        {"sphere", pm_testing::sphere(8, 10)},
        {"tube", pm_testing::tube(12, 10)},
        {"scan", pm_testing::scanMesh(18, 2)},
    };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        meshes.emplace_back("random " + std::to_string(seed),
                            pm_testing::randomMesh(seed, 4 + static_cast<int>(seed % 5)));
    }
    // Borders, a fin of three triangles on one edge, a triangle listed twice and degenerate ones
    // (a corner used twice, a line), so that the border flags and the face-pair terms meet every
    // count of triangles on an edge.
    TriMesh holed = pm_testing::sphere(9, 12);
    holed.tris.erase(holed.tris.begin() + 30, holed.tris.begin() + 48);
    meshes.emplace_back("holed sphere", holed);
    TriMesh odd = pm_testing::flatGrid(6, 6);
    const int apex = static_cast<int>(odd.positions.size());
    odd.positions.push_back({0.5f, 1.0f, 0.5f});
    odd.tris.insert(odd.tris.end(), {odd.tris[0], odd.tris[1], apex});
    odd.tris.insert(odd.tris.end(), {odd.tris[6], odd.tris[7], odd.tris[8]});
    odd.tris.insert(odd.tris.end(), {odd.tris[12], odd.tris[12], odd.tris[13]});
    odd.tris.insert(odd.tris.end(), {0, 1, 2});
    meshes.emplace_back("fin, twice, degenerate", odd);
    // A far spike over three grid vertices: its tip has no edge under the search start, so it
    // leaves without a target and its triangles stay behind with a dead corner.
    TriMesh spike = pm_testing::flatGrid(6, 6);
    const int tip = static_cast<int>(spike.positions.size());
    spike.positions.push_back({2.5f, 3.0e7f, 2.5f});
    spike.tris.insert(spike.tris.end(), {14, 15, tip, 15, 21, tip, 21, 14, tip});
    meshes.emplace_back("far spike", spike);
    meshes.emplace_back("large scan", pm_testing::scanMesh(40, 3));
    // Bumpy poles of 24 faces, whole and with a gap in one fan, for the search around many faces.
    TriMesh poles = pm_testing::sphere(7, 24);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> bump(0.8f, 1.2f);
    for (Vector3& p : poles.positions) {
        p = p * bump(random);
    }
    meshes.emplace_back("many-faced poles", poles);
    TriMesh gap = poles;
    gap.tris.erase(gap.tris.begin(), gap.tris.begin() + 3);
    meshes.emplace_back("pole with a gap", gap);
    engine::Log::setConsoleEnabled(false);
    for (const auto& [name, m] : meshes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runWith<LODGen3>(m, LODGenSelection::Plain), runWith<LODGen3>(m, LODGenSelection::Indexed));
        EXPECT_EQ(runWith<LODGen>(m, LODGenSelection::Plain), runWith<LODGen>(m, LODGenSelection::Indexed));
        EXPECT_EQ(runWith<LODGen2>(m, LODGenSelection::Plain), runWith<LODGen2>(m, LODGenSelection::Indexed));
    }
    engine::Log::setConsoleEnabled(true);
}

/// FNV-1a over a run's map, permutation and minimum resolution.
std::uint64_t runHash(const SimplifierRun& r)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int x) { h = (h ^ static_cast<std::uint32_t>(x)) * 1099511628211ull; };
    for (int x : r.map) {
        mix(x);
    }
    for (int x : r.permutation) {
        mix(x);
    }
    mix(r.minResolution);
    return h;
}

// Stored hashes of whole runs: the selections share the cost search, the collapse and the border
// flags, so comparing them with each other misses a change there that moves both alike.
TEST_F(ProgressiveMeshTest, RunsMatchStoredOrders)
{
    TriMesh poles = pm_testing::sphere(10, 24);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> bump(0.9f, 1.1f);
    for (Vector3& p : poles.positions) {
        p = p * bump(random);
    }
    struct Case {
        const char* name;
        TriMesh mesh;
        std::uint64_t lodgen, lodgen2, lodgen3, lodgen4;
    };
    const Case cases[] = {
        {"sphere", pm_testing::sphere(16, 20), 0xb82118d24b823fbb, 0xb82118d24b823fbb, 0xfb3566f8b47dbe92,
         0x55a72183e0debfa0},
        {"bumpy poles", poles, 0x60e182d2661a198f, 0x60e182d2661a198f, 0xb7dc179c99e5e4be, 0x83996bfc29876208},
        {"tunnel", pm_testing::tube(14, 12), 0x1926a9507b82f43d, 0x0d28120865e6f697, 0x4ebeac9bb9b223e6,
         0x4ebeac9bb9b223e6},
        {"scan", pm_testing::scanMesh(30, 5), 0xab1092ca0b64da1e, 0xd66da489684721b2, 0x1884f694875a9649,
         0x1884f694875a9649},
    };
    engine::Log::setConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimplifierRun r3 = runWith<LODGen3>(c.mesh);
        ASSERT_TRUE(r3.bOk);
        EXPECT_EQ(runHash(runWith<LODGen>(c.mesh)), c.lodgen);
        EXPECT_EQ(runHash(runWith<LODGen2>(c.mesh)), c.lodgen2);
        EXPECT_EQ(runHash(r3), c.lodgen3);
        EXPECT_EQ(runHash(runWith<LODGen4>(c.mesh)), c.lodgen4);
    }
    engine::Log::setConsoleEnabled(true);
}

TEST_F(ProgressiveMeshTest, LODGen4JoinsCornersAtOnePosition)
{
    // A 2 x 2 grid whose four cells have their own corners: LODGen3 sees four open quads, all
    // border, while LODGen4 joins the copies and finds the centre inside the surface.
    TriMesh m;
    for (int c = 0; c < 4; ++c) {
        const auto x0 = static_cast<float>(c % 2);
        const float z0 = c < 2 ? 0.0f : 1.0f;
        const int n = static_cast<int>(m.positions.size());
        m.positions.insert(m.positions.end(), {Vector3(x0, 0, z0), Vector3(x0, 0, z0 + 1), Vector3(x0 + 1, 0, z0 + 1),
                                               Vector3(x0 + 1, 0, z0)});
        m.tris.insert(m.tris.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
    }
    EXPECT_EQ(runWith<LODGen3>(m).minResolution, 16);
    const SimplifierRun r4 = runWith<LODGen4>(m);
    EXPECT_TRUE(isPermutation(r4.permutation));
    EXPECT_LT(r4.minResolution, 16);
}

TEST_F(ProgressiveMeshTest, VertexKeyRoundsHalvesToEvenAndHashesByFnv)
{
    EXPECT_EQ(VertexKey::grid(1.0f), 100000);
    EXPECT_EQ(VertexKey::grid(-0.00002f), -2);
    // Values whose scaled form is exactly k + 0.5 in single precision.
    for (const float half : {2.5f, 3.5f, -2.5f}) {
        float v = half / VertexKey::Tolerance;
        for (int i = 0; i < 8 && v * VertexKey::Tolerance != half; ++i) {
            v = std::nextafter(v, v * VertexKey::Tolerance < half ? 1.0f : -1.0f);
        }
        ASSERT_EQ(v * VertexKey::Tolerance, half);
        EXPECT_EQ(VertexKey::grid(v), static_cast<std::int64_t>(2 * std::round(half / 2.0f)));
    }
    EXPECT_EQ(VertexKey(Vector3(1, 2, 3)), VertexKey(Vector3(1.000001f, 2, 3)));
    EXPECT_NE(VertexKey(Vector3(1, 2, 3)), VertexKey(Vector3(1.0001f, 2, 3)));

    std::uint64_t h = 2166136261u;
    for (const std::int64_t v : {std::int64_t{100000}, std::int64_t{-200000}, std::int64_t{0}}) {
        h = (h ^ static_cast<std::uint64_t>(v)) * 16777619u;
    }
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
    EXPECT_EQ(VertexKey(Vector3(1, -2, 0)).GetHashCode(), expected);
}

TEST_F(ProgressiveMeshTest, TesterComponentsShowTheLevels)
{
    const TriMesh g = pm_testing::scanMesh(6, 3);
    const auto mesh = std::make_shared<engine::Mesh>("Scan");
    mesh->setVertices(g.positions);
    std::vector<engine::Vector2> uvs;
    for (const Vector3& p : g.positions) {
        uvs.emplace_back(p.x, p.z);
    }
    mesh->setUv(uvs);
    mesh->setTriangles(g.tris);

    engine::GameObject* go = engine::GameObject::create("Tester");
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* tester = go->addComponent<LODGenTester1>();
    tester->speed = 1.0f;
    engine::Engine::step(0.02f);
    ASSERT_EQ(tester->map.size(), g.positions.size());
    const std::shared_ptr<engine::Mesh>& shown = tester->m_orig;
    ASSERT_TRUE(shown);
    EXPECT_NE(shown.get(), mesh.get()) << "the filter's own instance";
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        const auto k = static_cast<std::size_t>(tester->permutation[i]);
        EXPECT_EQ(shown->vertices()[k], g.positions[i]);
        EXPECT_EQ(shown->uv()[k], uvs[i]);
    }
    EXPECT_EQ(mesh->triangles(), g.tris) << "the shared mesh is not touched";
    // Half a second in the level is about half the vertices; at one second all of them.
    for (int i = 0; i < 24; ++i) {
        engine::Engine::step(0.02f);
    }
    const int half = shown->triangleCount();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, g.triangleCount());
    for (int i = 0; i < 25; ++i) {
        engine::Engine::step(0.02f);
    }
    EXPECT_GT(shown->triangleCount(), half);

    engine::GameObject* go4 = engine::GameObject::create("Tester4");
    go4->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* t4 = go4->addComponent<RemoveUnnecessaryVertsTest>();
    engine::Engine::step(0.1f);
    EXPECT_EQ(t4->m_orig->triangleCount(), g.triangleCount()) << "full mesh for the first second";
    for (int i = 0; i < 20 && t4->tmr >= 0.0f; ++i) {
        engine::Engine::step(0.1f);
    }
    engine::Engine::step(0.1f);
    EXPECT_LT(t4->tmr, 0.0f);
    const std::vector<int> minLevel = Reader::readLevel(t4->origTris, t4->map, std::max(0, t4->minResolution));
    EXPECT_EQ(t4->m_orig->triangles(), minLevel);
}

TEST_F(ProgressiveMeshTest, MergeVerticesWeldsCornersByKey)
{
    const auto mesh = std::make_shared<engine::Mesh>("Split");
    mesh->setVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(1, 0, 1),
                       Vector3(0.000001f, 0, 1)});
    mesh->setTriangles({0, 2, 1, 3, 5, 4});
    engine::GameObject* go = engine::GameObject::create("Merge");
    go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
    auto* tester = go->addComponent<LODGenTester1>();
    tester->m_orig = mesh;
    tester->MergeVertices();
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 1, 2, 4}));
    EXPECT_EQ(mesh->vertexCount(), 6);
}
