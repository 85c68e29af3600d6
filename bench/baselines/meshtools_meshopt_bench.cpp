// The baseline of meshtools_bench's welding: the same 100,000-vertex floor remapped by
// meshoptimizer's exact-match vertex remap (bitwise-equal vertices share one index).
#include "bench/WeldBenchGrid.h"
#include "bench/baselines/RatioReport.h"

#include <meshoptimizer.h>

#include <benchmark/benchmark.h>

namespace {

// Times meshoptimizer giving each of the 100,000 grid vertices its shared index. The number of
// unique vertices it returns must equal distinctCount, or the run is reported as an error. main
// pairs this run with BM_RemoveDoubles for the ratio.
void BM_MeshoptVertexRemap(benchmark::State& state)
{
    const std::vector<weldbench::Vertex> grid = weldbench::weldGrid(100000);
    std::vector<unsigned int> remap(grid.size());
    std::size_t kept = 0;
    for (auto _ : state) {
        // With no index buffer the vertices are taken in order, so the index count is the vertex
        // count.
        kept = meshopt_generateVertexRemap(remap.data(), nullptr, grid.size(), grid.data(), grid.size(),
                                           sizeof(weldbench::Vertex));
        benchmark::DoNotOptimize(remap.data());
    }
    if (kept != weldbench::distinctCount(grid)) {
        state.SkipWithError("the remap kept the wrong number of vertices");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grid.size()));
}
BENCHMARK(BM_MeshoptVertexRemap)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ratio_report::run(argc, argv, [](const std::string& ours) {
        return ratio_report::renamed(ours, "BM_RemoveDoubles", "BM_MeshoptVertexRemap");
    });
}
