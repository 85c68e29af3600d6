#include "meshtools/MeshRemoveDoubles.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshToolsTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace {

using engine::Vector2;
using engine::Vector3;

/// Two unit quads side by side on z = 0, each with its own corners: eight vertices, of which
/// the two on the shared edge x = 1 are doubles when their coordinates match.
std::shared_ptr<engine::Mesh> twoQuads(bool bSeam)
{
    auto m = std::make_shared<engine::Mesh>("Pair");
    m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}});
    const float u = bSeam ? 0.0f : 1.0f; // a seam restarts the coordinates on the right quad
    m->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {u, 0}, {u, 1}, {u + 1, 1}, {u + 1, 0}});
    m->setSubMeshCount(2);
    m->setTriangles({0, 1, 2, 2, 3, 0}, 0);
    m->setTriangles({4, 5, 6, 6, 7, 4}, 1);
    return m;
}

} // namespace

TEST(MeshRemoveDoubles, WeldsSharedCornersAndKeepsSeams)
{
    int total = -1;
    engine::LogCapture capture;
    const auto welded = MeshRemoveDoubles::removeDoubles(twoQuads(false), total);
    EXPECT_EQ(total, 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Total 2 dups found!"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "Verts coumt changed from 8 to 6!"));
    // The vertices that stay keep their order; the right quad's corners now point at the left's.
    EXPECT_EQ(welded->vertexCount(), 6);
    EXPECT_EQ(welded->vertices()[4], Vector3(2, 1, 0));
    EXPECT_EQ(welded->getTriangles(0), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(welded->getTriangles(1), (std::vector<int>{3, 2, 4, 4, 5, 3}));
    EXPECT_EQ(welded->normals().size(), 6u);

    const auto seam = MeshRemoveDoubles::removeDoubles(twoQuads(true), total);
    EXPECT_EQ(total, 0) << "same position, other coordinate: the seam stays";
    EXPECT_EQ(seam->vertexCount(), 8);
}

TEST(MeshRemoveDoubles, ToleranceMissingCoordinatesAndNull)
{
    auto m = std::make_shared<engine::Mesh>("Near");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.003² = 9e-6 welds, 0.0033² = 1.089e-5 does not; NaN never welds.
    m->setVertices({{0, 0, 0}, {0.003f, 0, 0}, {0, 0.0033f, 0}, {nan, 0, 0}, {nan, 0, 0}, {0, 0, 0}});
    m->setTriangles({0, 1, 2, 3, 4, 5});
    int total = 0;
    MeshRemoveDoubles::removeDoubles(m, total);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(m->vertexCount(), 4);
    EXPECT_TRUE(m->uv().empty()) << "positions alone decide, and no coordinates are written";
    EXPECT_EQ(m->getTriangles(0), (std::vector<int>{0, 0, 1, 2, 3, 0}));

    engine::LogCapture capture;
    EXPECT_EQ(MeshRemoveDoubles::removeDoubles(nullptr, total), nullptr);
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "MeshRemoveDoubles::removeDoubles"));
}

TEST(MeshRemoveDoubles, GridSearchGivesThePairwiseMap)
{
    // Points on a coarse lattice, each repeated a few times with jitter on both sides of the
    // welding distance and coordinates from a small set, so chains and near misses abound.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cell(0, 5);
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
    std::uniform_int_distribution<int> coord(0, 2);
    for (int round = 0; round < 5; ++round) {
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        for (int i = 0; i < 600; ++i) {
            const Vector3 base(cell(random) * 0.01f, cell(random) * 0.5f, cell(random) * 0.25f);
            positions.push_back(base + Vector3(jitter(random), jitter(random), jitter(random)));
            uvs.emplace_back(static_cast<float>(coord(random)) * 0.001f, 0.0f);
        }
        positions.push_back(Vector3(std::numeric_limits<float>::infinity(), 0, 0));
        uvs.emplace_back(0.0f, 0.0f);
        // Exact copies (answered without a search), copies of both signs of zero, and vertices
        // that match nothing: a coordinate or a position that is not a number.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        std::uniform_int_distribution<std::size_t> earlier(0, positions.size() - 1);
        for (int i = 0; i < 200; ++i) {
            const std::size_t k = earlier(random);
            positions.push_back(positions[k]);
            uvs.push_back(uvs[k]);
        }
        for (const float zero : {0.0f, -0.0f, 0.0f}) {
            positions.emplace_back(zero, 0.0f, zero);
            uvs.emplace_back(zero, 0.0f);
        }
        for (int i = 0; i < 2; ++i) {
            positions.emplace_back(0.0f, 0.0f, 0.0f);
            uvs.emplace_back(nan, 0.0f);
            positions.emplace_back(nan, 0.0f, 0.0f);
            uvs.emplace_back(0.0f, 0.0f);
        }
        // A floor built face by face: each inner corner four times, in cells next to each other.
        constexpr float STEP = 0.007f;
        for (int row = 0; row < 20; ++row) {
            for (int col = 0; col < 20; ++col) {
                const float x = static_cast<float>(col) * STEP;
                const float z = static_cast<float>(row) * STEP;
                for (const Vector3 corner : {Vector3(x, 1, z), Vector3(x + STEP, 1, z), Vector3(x, 1, z + STEP),
                                             Vector3(x + STEP, 1, z + STEP)}) {
                    positions.push_back(corner);
                    uvs.emplace_back(corner.x, corner.z);
                }
            }
        }
        const std::vector<int> grid = MeshRemoveDoubles::findDoubles(positions, uvs);
        EXPECT_EQ(grid, mesh_tools_reference::findDoublesPlain(positions, uvs)) << "round " << round;
        EXPECT_GT(std::count_if(grid.begin(), grid.end(), [](int v) { return v >= 0; }), 50);
    }
}
