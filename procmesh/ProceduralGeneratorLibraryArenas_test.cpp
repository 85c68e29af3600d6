/*
 * Checks the arena builders by their geometry: point, index and fence counts, a closed surface
 * that looks outwards, and the side on which fences face. Table cases pair a build call with the
 * counts it must give, and small helpers turn the raw points and ids into a verdict, a volume or a
 * fence normal. Later tests go through the mesh creators and CreateTestArena and read the finished
 * objects back by name from the engine's global list, so engine state is reset around each test.
 * Fences collect in colData, apart from the visible mesh, and stay there until CreateTestArena's
 * build takes them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/MathTesting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "procmesh/ArenaType.h"
#include "procmesh/ProceduralGeneratorLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace {

using engine::Vector3;
using Lib = ProceduralGeneratorLibrary;

// Frame shared by the arena calls here: U x F = (1, 0, 0), so rings start at +Z and turn towards
// +X. With the centre at the origin, a point's horizontal part is also its direction out from the
// centre.
const Vector3 U(0, 1, 0);
const Vector3 F(0, 0, 1);
const Vector3 C0(0, 0, 0);

/// Reaches the internal steps of the test arena.
class ArenaLib : public Lib {
public:
    using Lib::CreateMeshArena_Quadraholes;
    using Lib::CreateMeshArena_Rect;
    using Lib::CreateMeshArena_Round;
    using Lib::CreateMeshArena_Triangle;
    using Lib::getWithY;
};

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Returns the first object with this name, or null. An arena left from an earlier build would
    // be found before the current one.
    static engine::GameObject* find(const std::string& name)
    {
        for (engine::GameObject* g : engine::GameObject::allGameObjects()) {
            if (g->name() == name) {
                return g;
            }
        }
        return nullptr;
    }
};

/// Every directed edge (by position) has exactly as many reversed partners: a closed surface
/// whose triangles agree on their facing.
bool closedAndConsistent(const MeshData& m)
{
    // Faces keep their own copies of shared corners, so edges are matched by coordinates and not
    // by index. The comparison is exact: corners meant to coincide must come out as the same
    // floats, or the surface counts as open.
    std::map<std::tuple<float, float, float, float, float, float>, int> edges;
    for (std::size_t t = 0; t + 2 < m.ids.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Vector3& a = m.points[static_cast<std::size_t>(m.ids[t + k])];
            const Vector3& b = m.points[static_cast<std::size_t>(m.ids[t + (k + 1) % 3])];
            // Two faces sharing edge p-q with the same facing run it in opposite directions, so
            // key pq gets +1 and -1 and ends at 0. If both run p to q, pq ends at 2 and qp at -2;
            // a lone border edge leaves 1 and -1.
            ++edges[{a.x, a.y, a.z, b.x, b.y, b.z}];
            --edges[{b.x, b.y, b.z, a.x, a.y, a.z}];
        }
    }
    for (const auto& [edge, balance] : edges) {
        if (balance != 0) {
            return false;
        }
    }
    return true;
}

/// Six times the signed volume: positive when the faces look out of the solid.
double signedVolume6(const MeshData& m)
{
    // Sums a . (b x c), six times the signed volume of the tetrahedron from the origin to each
    // triangle. The sum is independent of where the origin lies only for a closed surface, so it
    // means something only together with closedAndConsistent.
    double v = 0.0;
    for (std::size_t t = 0; t + 2 < m.ids.size(); t += 3) {
        const Vector3& a = m.points[static_cast<std::size_t>(m.ids[t])];
        const Vector3& b = m.points[static_cast<std::size_t>(m.ids[t + 1])];
        const Vector3& c = m.points[static_cast<std::size_t>(m.ids[t + 2])];
        v += Vector3::dot(a, Vector3::cross(b, c));
    }
    return v;
}

/// Facing of fence quad k in colData (up x (b - a) of its mark) and its foot's midpoint.
std::pair<Vector3, Vector3> fence(const Lib& lib, int k)
{
    // A fence takes four consecutive points in colData, the first two being its top edge. Callers
    // must check the size first, since nothing here guards the index.
    const auto i = 4 * static_cast<std::size_t>(k);
    const Vector3 a = lib.colData.points[i];
    const Vector3 b = lib.colData.points[i + 1];
    // The third point lies below the top edge; the part of it along b - a drops out of the cross
    // product, leaving the facing. The length is not normalised, so only the sign of a dot product
    // with it is meaningful.
    const Vector3 n = Vector3::cross(b - a, lib.colData.points[i + 2] - a);
    return {n, (a + b) * 0.5f - Vector3(0, Lib::WALL_HALF_HEIGHT, 0)};
}

/// The top point of fence k's second end: the ring point the mark ran to.
Vector3 fenceEnd(const Lib& lib, int k)
{
    // The offset is taken off along world Y, which matches the ring only while the arena's up is
    // U.
    return lib.colData.points[4 * static_cast<std::size_t>(k) + 1] - Vector3(0, Lib::WALL_HALF_HEIGHT, 0);
}

// One row of the table: a build call, with the totals expected for the whole arena and not per
// segment.
struct KindCase {
    const char* name;
    std::function<void(Lib&)> build;
    int points;
    int fences;
    int holeFences; ///< facing away from the centre: the last ones, or every second one
    bool bHolesInterleaved = false;
};

// Radius and height of ring i sit at the same index, so both arrays need the same length.
const std::array<float, 3> RADIUSES{4, 8, 12};
const std::array<float, 3> HEIGHTS{0, 2, 2};

// Indexed by the preset number given to CreateTestArena; the order here has to follow the presets.
const std::array<const char*, Lib::TEST_ARENA_PRESETS> PRESET_MESH_NAMES{"MeshArena_Round",
                                                                         "MeshArena_RoundWithHole",
                                                                         "MeshArena_RoundWithHoleWithMargin",
                                                                         "MeshArena_RoundWithRoundBand",
                                                                         "MeshArena_RoundWithRoundBandAndHole",
                                                                         "MeshArena_RoundWithFlat",
                                                                         "MeshArena_MultiRings"};

std::vector<KindCase> kindCases()
{
    constexpr int n = 8;
    // Totals are written per segment so that n can change. For round, a segment is a top triangle,
    // an underside triangle and a wall quad: 3 + 3 + 4 = 10 points, 80 for n = 8. A rect is a box
    // of six quads, 24 points; a triangle has two caps and three walls, 6 + 12 = 18.
    return {
        {"round", [](Lib& l) { l.generateArena_round(U, F, C0, 10, 3, n, 1); }, 10 * n, n, 0},
        {"roundWithHole", [](Lib& l) { l.generateArena_roundWithHole(U, F, C0, 4, 10, 3, n, 1); }, 16 * n, 2 * n, n},
        {"roundWithHoleWithMargin",
         [](Lib& l) { l.generateArena_roundWithHoleWithMargin(U, F, C0, 4, 10, 14, 3, n, 1); }, 24 * n, 2 * n, n},
        {"roundWithFlat", [](Lib& l) { l.generateArena_roundWithFlat(U, F, C0, 4, 10, 3, n, 1); }, 18 * n, n, 0},
        {"star", [](Lib& l) { l.generateArena_star(U, F, C0, 4, 10, 0, n, 1); }, 20 * n, 2 * n, 0},
        {"fan", [](Lib& l) { l.generateArena_fan(U, F, C0, 4, 10, 0, n, 1); }, 18 * n, 2 * n, 0},
        {"fan2 gaps 0", [](Lib& l) { l.generateArena_fan2(U, F, C0, 6, 3, 0, n, 1, 0); }, 26 * n, 3 * n, 0},
        {"fan2 gaps 1", [](Lib& l) { l.generateArena_fan2(U, F, C0, 6, 3, 0, n, 1, 1); }, 10 * n, n, 0},
        {"fan2 gaps 2", [](Lib& l) { l.generateArena_fan2(U, F, C0, 6, 3, 0, n, 1, 2); }, 18 * n, 2 * n, 0},
        {"mutiRings", [](Lib& l) { l.generateArena_mutiRings(U, F, C0, RADIUSES, HEIGHTS, n, 1); }, 8 * n * 3, 2 * n, n,
         true},
        {"roundWithRoundBand", [](Lib& l) { l.generateArena_roundWithRoundBand(U, F, C0, 0, 20, 0, n, 1, 3, 4, 0.5f); },
         4 * n * 7 + 6 * n, n, 0},
        {"roundWithRoundBandAndHole",
         [](Lib& l) { l.generateArena_roundWithRoundBandAndHole(U, F, C0, 6, 20, 0, n, 1, 3, 4, 0); },
         4 * n * 7 + 12 * n, 2 * n, n},
        {"rect", [](Lib& l) { l.generateArena_rect(U, F, C0, 10, 6, 1); }, 24, 4, 0},
        {"triangle", [](Lib& l) { l.generateArena_triangle(U, F, C0, 10, 1); }, 18, 3, 0},
    };
}

} // namespace

TEST_F(ArenaTest, RoundOfFourRunsItsRingFromForwardTowardsUpCrossForward)
{
    Lib lib;
    lib.generateArena_round(U, F, C0, 1, 0, 4, 1);
    EXPECT_EQ(lib.points.size(), 40u) << "4 top and 4 underside triangles, 4 wall quads";
    // Eight cone triangles plus two for each of the four wall quads make 16 triangles, or 48
    // indices.
    EXPECT_EQ(lib.ids.size(), 3u * (8 + 8));
    ASSERT_EQ(lib.colData.points.size(), 16u) << "four fence quads";
    const std::array<Vector3, 4> dirs{Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(-1, 0, 0)};
    // Fence i ends at ring point i, so fence 0 runs from the last ring point to the first, which
    // lies along F.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(engine::testing_support::near(fenceEnd(lib, i), dirs[static_cast<std::size_t>(i)], 1e-5f))
            << "ring point " << i;
    }
    EXPECT_EQ(lib.points[0], C0) << "the top cone starts at the centre";
    EXPECT_TRUE(lib.mats.empty()) << "no submesh is chosen";
}

TEST_F(ArenaTest, EveryKindIsAClosedOutwardSlabWithFencesFacingThePlayingArea)
{
    for (const KindCase& k : kindCases()) {
        SCOPED_TRACE(k.name);
        // A new builder for each kind, because points and fences add up across calls on the same
        // one.
        Lib lib;
        k.build(lib);
        EXPECT_EQ(static_cast<int>(lib.points.size()), k.points);
        EXPECT_EQ(lib.uvs.size(), lib.points.size());
        // Has to stop the test on a mismatch: the fence loop below indexes colData by k.fences
        // without a bounds check.
        ASSERT_EQ(static_cast<int>(lib.colData.points.size()), 4 * k.fences);
        EXPECT_TRUE(closedAndConsistent(lib)) << "the faces close the slab and agree on their facing";
        EXPECT_GT(signedVolume6(lib), 0.0) << "faces look out of the solid";
        // The prefix test takes in all the names that begin with "round", band and hole forms
        // included, leaving out star, fan and the fan2 rows.
        const bool bRoundOutline = std::string(k.name).rfind("round", 0) == 0 || std::string(k.name) == "mutiRings" ||
                                   std::string(k.name) == "rect" || std::string(k.name) == "triangle";
        if (!bRoundOutline) {
            continue; // stars and fans have outlines whose fences face sideways into the blades
        }
        for (int i = 0; i < k.fences; ++i) {
            const auto [n, mid] = fence(lib, i);
            // The centre is the origin, so negating the midpoint points back at it. Height is
            // dropped because rings may stand at different levels and only the horizontal side
            // matters.
            const Vector3 toCentre(-mid.x, 0, -mid.z);
            // For roundWithHole with n = 8 there are 16 fences, and 8 to 15 belong to the hole.
            // mutiRings alternates, so there the odd ones do. With holeFences at 0 the comparison
            // is false for all i.
            const bool bHole = k.bHolesInterleaved ? i % 2 == 1 : i >= k.fences - k.holeFences;
            EXPECT_EQ(Vector3::dot(n, toCentre) > 0.0f, !bHole) << "fence " << i;
        }
    }
}

TEST_F(ArenaTest, BandTopEdgeStandsAtSeventyEightDegreesAndTurnsOutwards)
{
    Lib lib;
    constexpr float radius = 20.0f;
    lib.generateArena_roundWithRoundBand(U, F, C0, 0, radius, 0, 8, 1, 3, 8, 0);
    ASSERT_EQ(lib.colData.points.size(), 32u);
    for (int i = 0; i < 8; ++i) {
        // Eight segments put ring points 45 degrees apart, measured from +Z towards +X; hence sine
        // gives x and cosine gives z. For i = 2 the rim point is (20, 0, 0), up to rounding.
        const float theta = static_cast<float>(i) * 45.0f * 0.0174532924f;
        const Vector3 rim(std::sin(theta) * radius, 0, std::cos(theta) * radius);
        const Vector3 v = (fenceEnd(lib, i) - rim) / 3.0f;
        // The angle is measured from straight down at the rim point. With 8 steps to the quarter
        // turn, the top edge stands at step 7: 90 * 7 / 8 = 78.75.
        EXPECT_NEAR(std::acos(Vector3::dot(v.normalized(), Vector3(0, -1, 0))) * 57.2957795f, 78.75f, 1e-3f);
        EXPECT_GT(Vector3::dot(v, rim), 0.0f) << "the pipe rises on the outside of the ring";
    }
    // The world-axis ring runs through the directions of dir(i): F first, then towards U x F.
    EXPECT_GT(fenceEnd(lib, 0).z, radius);
    EXPECT_GT(fenceEnd(lib, 2).x, radius);
}

TEST_F(ArenaTest, ThickQuadOfAUnitSideAddsFiveQuadsAndThreeFences)
{
    Lib lib;
    // The first argument is the thickness: the corner (0, 1, 0) moved 2 along N = (0, 0, -1) gives
    // the (0, 1, -2) expected as the first point. Five quads of four points make 20, three fences
    // make 12.
    lib.buildThickQuad(2, Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 0), 1);
    EXPECT_EQ(lib.points.size(), 20u);
    EXPECT_EQ(lib.colData.points.size(), 12u);
    // N = normalize(topA - topB) x normalize(topA - botB) = (-1, 0, 0) x (0, 1, 0): out along -z.
    EXPECT_TRUE(engine::testing_support::near(lib.points[0], Vector3(0, 1, -2), 1e-6f));
}

TEST_F(ArenaTest, BadCountsWarnAndAddNothing)
{
    const std::array<float, 2> twoRadii{1, 2};
    const std::array<float, 1> oneHeight{0};
    // Negative segment counts, bands of one or no steps, radii and heights of different lengths,
    // and no rings at all. Each must be refused before any point or fence is added.
    const std::vector<std::function<void(Lib&)>> bad = {
        [](Lib& l) { l.generateArena_round(U, F, C0, 5, 0, -3, 1); },
        [](Lib& l) { l.generateArena_fan2(U, F, C0, 5, 2, 0, -1, 1, 0); },
        [](Lib& l) { l.generateArena_roundWithRoundBand(U, F, C0, 0, 5, 0, 8, 1, 2, 1, 0); },
        [](Lib& l) { l.generateArena_roundWithRoundBandAndHole(U, F, C0, 2, 5, 0, 8, 1, 2, 0, 0); },
        [&](Lib& l) { l.generateArena_mutiRings(U, F, C0, twoRadii, oneHeight, 8, 1); },
        [](Lib& l) { l.generateArena_mutiRings(U, F, C0, {}, {}, 8, 1); },
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        // A capture per case, so a warning from one cannot make up for a missing one in another.
        engine::LogCapture capture;
        Lib lib;
        bad[i](lib);
        EXPECT_TRUE(lib.points.empty());
        EXPECT_TRUE(lib.colData.points.empty());
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1);
    }
    Lib none;
    engine::LogCapture quiet;
    none.generateArena_star(U, F, C0, 2, 5, 0, 0, 1);
    EXPECT_TRUE(none.points.empty()) << "zero segments: nothing, quietly";
    EXPECT_EQ(quiet.count(engine::LogLevel::Warning), 0);
}

TEST_F(ArenaTest, MeshCreatorsStartFromAnEmptyBuilderAndKeepTheFences)
{
    // The same creator runs twice on one builder. The second mesh has 40 vertices and not 80, so
    // the points were cleared in between, while the fences grew from 16 to 32.
    ArenaLib lib;
    const auto a = lib.CreateMeshArena_Round(U, F, C0, 5, 1, 4, 1);
    const auto b = lib.CreateMeshArena_Round(U, F, C0, 5, 1, 4, 1);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "MeshArena_Round");
    EXPECT_EQ(b->vertexCount(), 40);
    EXPECT_EQ(lib.colData.points.size(), 32u) << "both fence rings wait for the next build";

    // One point over the limit makes generateEngineMesh return null. The oversized points stay a
    // hazard for the next mesh, so the triangle built afterwards must show 18 vertices and nothing
    // left over.
    lib.points.assign(static_cast<std::size_t>(MeshData::MAX_VERTICES) + 1, Vector3(1, 2, 3));
    lib.uvs.assign(lib.points.size(), engine::Vector2());
    EXPECT_EQ(lib.generateEngineMesh("TooBig"), nullptr);
    const auto c = lib.CreateMeshArena_Triangle(U, F, C0, 4, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertexCount(), 18) << "started empty after the refusal";
    EXPECT_EQ(c->name, "MeshArena_Triangle");
    EXPECT_EQ(lib.CreateMeshArena_Rect(U, F, C0, 4, 2, 1)->name, "MeshArena_Rect");
    // The board's mesh name starts with ArenaMesh_, while the other creators checked here use
    // MeshArena_; code that looks meshes up by name depends on the difference.
    EXPECT_EQ(lib.CreateMeshArena_Quadraholes(U, F, C0)->name, "ArenaMesh_Quadraholes");
    EXPECT_EQ(ArenaLib::getWithY(Vector3(1, 2, 3), 7), Vector3(1, 7, 3));
}

TEST_F(ArenaTest, PresetsMakeMyArenaOnLayerEightAndTheFencesOnLayerNine)
{
    // Same per-segment formulas as in kindCases, with the presets' own segment counts. The 2304 is
    // the band with a hole: 4 * 32 * 15 + 12 * 32 = 1920 + 384.
    const std::array<int, Lib::TEST_ARENA_PRESETS> points{10 * 16, 16 * 32, 24 * 32,          4 * 32 * 15 + 6 * 32,
                                                          2304,    18 * 16, 8 * 6 * 5 + 8 * 6};
    for (int k = 0; k < Lib::TEST_ARENA_PRESETS; ++k) {
        SCOPED_TRACE(k);
        // Without this, find would return the arena of the preset before.
        engine::Engine::reset();
        Lib lib;
        lib.CreateTestArena(k);
        engine::GameObject* arena = find("MyArena");
        engine::GameObject* walls = find(Lib::WALLS_OBJECT_NAME);
        ASSERT_TRUE(arena && walls);
        EXPECT_EQ(arena->layer(), 8);
        EXPECT_EQ(walls->layer(), 9);
        const auto& mesh = arena->getComponent<engine::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, PRESET_MESH_NAMES[static_cast<std::size_t>(k)]);
        EXPECT_EQ(mesh->vertexCount(), points[static_cast<std::size_t>(k)]);
        EXPECT_EQ(arena->getComponent<engine::MeshRenderer>()->sharedMaterial()->color(), engine::Color::green());
        EXPECT_TRUE(lib.colData.points.empty()) << "the build took the fences";
    }
    engine::Engine::reset();
    engine::LogCapture capture;
    Lib lib;
    // Presets run from 0 to 6, so 7 is the first number out of range; it must log an error and
    // leave no object behind.
    lib.CreateTestArena(7);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no preset 7"));
    EXPECT_EQ(find("MyArena"), nullptr);
    // Pins the numeric values, so that an entry inserted ahead of either one shows up here. The 6
    // is also the index of the MultiRings preset.
    EXPECT_EQ(static_cast<int>(ArenaType::ARENA_MULTIRING), 6);
    EXPECT_EQ(static_cast<int>(ArenaType::TRACK_MULTITRACK), 16);
}

TEST_F(ArenaTest, RandomPresetAndColourDrawInOrder)
{
    const engine::Color blue(0, 0, 1, 1);
    // Replays by hand the draws CreateTestArena is expected to make, then keeps the number that
    // follows them.
    engine::Random::initState(5);
    const int k = engine::Random::range(0, Lib::TEST_ARENA_PRESETS);
    (void)engine::Random::range(0, 1); // the colour of a one-entry table
    const int next = engine::Random::range(0, 1000);

    // Restarting from the same seed gives the same stream; an extra, missing or reordered draw
    // inside CreateTestArena would shift the number compared below.
    engine::Random::initState(5);
    Lib lib;
    lib.setRandomColorsTable({blue});
    lib.CreateTestArena();
    EXPECT_EQ(engine::Random::range(0, 1000), next) << "one number for the preset, then one for the colour";
    engine::GameObject* arena = find("MyArena");
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->getComponent<engine::MeshFilter>()->sharedMesh()->name,
              PRESET_MESH_NAMES[static_cast<std::size_t>(k)]);
    EXPECT_EQ(arena->getComponent<engine::MeshRenderer>()->sharedMaterial()->color(), blue);

    // With a material the colour is still drawn but not applied.
    engine::Engine::reset();
    Lib withMaterial;
    auto mat = std::make_shared<engine::Material>();
    withMaterial.setMaterial(mat);
    withMaterial.setRandomColorsTable({blue});
    withMaterial.CreateTestArena(0);
    // Compares pointers: the renderer must hold the very material that was set, not a copy.
    EXPECT_EQ(find("MyArena")->getComponent<engine::MeshRenderer>()->sharedMaterial(), mat);

    engine::LogCapture capture;
    // A table set but empty differs from no table at all: both give green, but the first also
    // warns.
    Lib empty;
    empty.setRandomColorsTable({});
    EXPECT_EQ(empty.getRandomCOlor(), engine::Color::green());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "colour table is empty"));
    capture.clear();
    EXPECT_EQ(Lib().getRandomCOlor(), engine::Color::green());
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0) << "no table set: green, quietly";
}
