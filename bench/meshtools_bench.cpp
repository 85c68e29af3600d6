// The mesh tools: duplicate welding of a 100,000-vertex floor (WeldBenchGrid.h), and the T-junction
// fixer on random split grids against the number of splits it makes, beside the plain search it
// must match. The baseline build adds a vertex remap of the same floor by a mesh-optimising library.
#include "bench/WeldBenchGrid.h"
#include "engine/core/Log.h"
#include "meshtools/MeshRemoveDoubles.h"
#include "meshtools/MeshTJunctionFixer.h"
#include "meshtools/MeshToolsTesting.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int WELD_VERTICES = 100000;

void BM_RemoveDoubles(benchmark::State& state)
{
    const std::vector<weldbench::Vertex> grid = weldbench::weldGrid(WELD_VERTICES);
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uvs;
    for (const weldbench::Vertex& v : grid) {
        positions.emplace_back(v.position[0], v.position[1], v.position[2]);
        uvs.emplace_back(v.uv[0], v.uv[1]);
    }
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<int> map = MeshRemoveDoubles::findDoubles(positions, uvs);
        kept = static_cast<std::size_t>(std::count(map.begin(), map.end(), -1));
        benchmark::DoNotOptimize(kept);
    }
    if (kept != weldbench::distinctCount(grid)) {
        state.SkipWithError("the weld kept the wrong number of vertices");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.size()));
}
BENCHMARK(BM_RemoveDoubles)->Unit(benchmark::kMillisecond);

/// Fixes a split grid of range(0) x range(0) cells; the splits made are the "splits" counter.
template <bool bPlain>
void BM_FixTJunctions(benchmark::State& state)
{
    const engine::Mesh mesh = mesh_tools_reference::splitGrid(static_cast<int>(state.range(0)), 7);
    engine::Log::setConsoleEnabled(false);
    int splits = 0;
    for (auto _ : state) {
        if constexpr (bPlain) {
            splits = mesh_tools_reference::fixTJunctionsPlain(mesh, MeshTJunctionFixer::UNLIMITED).totalFixed;
        } else {
            benchmark::DoNotOptimize(MeshTJunctionFixer::fixTJunctions(mesh, MeshTJunctionFixer::UNLIMITED, splits));
        }
    }
    engine::Log::setConsoleEnabled(true);
    state.counters["splits"] = splits;
    state.counters["vertices"] = mesh.vertexCount();
}
BENCHMARK(BM_FixTJunctions<false>)->Name("BM_FixTJunctions")->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixTJunctions<true>)->Name("BM_FixTJunctionsPlain")->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
