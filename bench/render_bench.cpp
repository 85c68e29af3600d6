// Normal recalculation on a 100,352-triangle rolling grid: smoothing-angle version (welds by
// position, splits creases) against the plain per-index average in the same binary.
#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Times two ways of recomputing normals on the same generated grid. Each benchmark builds the grid
// once, then copies it in every iteration, so each recalculation starts from an untouched mesh.
// The copy is inside the timed loop for both, and throughput is counted in triangles.
constexpr int GRID_QUADS = 224; // 224 × 224 quads × 2 = 100,352 triangles

engine::Mesh rollingGrid()
{
    engine::Mesh mesh("grid");
    std::vector<engine::Vector3> vertices;
    const int side = GRID_QUADS + 1;
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // Every other band of 16 columns is raised by 3, so columns 15 and 16 are joined by a
            // steep wall that gives the smoothing angle creases to split.
            const float height = std::sin(x * 0.3f) * std::cos(z * 0.2f) + ((x / 16) % 2 == 0 ? 0.0f : 3.0f);
            vertices.emplace_back(static_cast<float>(x), height, static_cast<float>(z));
        }
    }
    std::vector<int> indices;
    for (int z = 0; z < GRID_QUADS; ++z) {
        for (int x = 0; x < GRID_QUADS; ++x) {
            const int a = z * side + x;
            // Neighbouring quads share vertices. With side = 225 the first quad gives (0, 225,
            // 226) and (0, 226, 1), both wound the same way so their normals agree in direction.
            indices.insert(indices.end(), {a, a + side, a + side + 1, a, a + side + 1, a + 1});
        }
    }
    mesh.setVertices(std::move(vertices));
    mesh.setTriangles(std::move(indices));
    return mesh;
}

void BM_RecalculateNormalsSmoothingAngle(benchmark::State& state)
{
    const engine::Mesh source = rollingGrid();
    for (auto _ : state) {
        engine::Mesh mesh = source;
        mesh.recalculateNormals(engine::Mesh::DEFAULT_SMOOTHING_ANGLE);
        benchmark::DoNotOptimize(mesh.normals().data());
    }
    state.SetItemsProcessed(state.iterations() * source.triangleCount());
}

void BM_RecalculateNormalsPerIndex(benchmark::State& state)
{
    const engine::Mesh source = rollingGrid();
    for (auto _ : state) {
        engine::Mesh mesh = source;
        mesh.recalculateNormals();
        benchmark::DoNotOptimize(mesh.normals().data());
    }
    state.SetItemsProcessed(state.iterations() * source.triangleCount());
}

} // namespace

BENCHMARK(BM_RecalculateNormalsSmoothingAngle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateNormalsPerIndex)->Unit(benchmark::kMillisecond);
