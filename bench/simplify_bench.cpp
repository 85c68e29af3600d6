// The progressive-mesh simplifier (LODGen3, indexed selection): building the collapse order and
// reading one level at a triangle budget of 50, 25 and 10 % on a cave tunnel, a sphere and a
// 50,000-vertex scan-like mesh, with the sampled surface error of the result as counters
// (hausdorff and rms, relative to the bounding-box diagonal). The plain selection runs beside it
// on the tunnel. The baseline build adds a mesh-optimising library's simplifier at the same budgets.
#include "bench/SimplifyBench.h"

#include <benchmark/benchmark.h>

namespace {

using simplifybench::Shape;

void BM_LODGen3(benchmark::State& state)
{
    const auto s = static_cast<Shape>(state.range(0));
    const simplifybench::TriMesh& m = simplifybench::shape(s);
    const int target =
        static_cast<int>(static_cast<double>(m.triangleCount()) * static_cast<double>(state.range(1)) / 100.0);
    engine::Log::setConsoleEnabled(false);
    std::vector<int> result;
    for (auto _ : state) {
        result = simplifybench::lodgenAtTriangles(m, target);
        benchmark::DoNotOptimize(result.data());
    }
    engine::Log::setConsoleEnabled(true);
    const simplifybench::SurfaceError e = simplifybench::surfaceError(m, result);
    state.SetLabel(simplifybench::shapeName(s));
    state.counters["vertices"] = static_cast<double>(m.positions.size());
    state.counters["tris_in"] = m.triangleCount();
    state.counters["tris_out"] = static_cast<double>(result.size()) / 3.0;
    state.counters["hausdorff"] = e.hausdorff;
    state.counters["rms"] = e.rms;
}
BENCHMARK(BM_LODGen3)
    ->ArgsProduct({{0, 1, 2}, {50, 25, 10}})
    ->ArgNames({"shape", "percent"})
    ->Unit(benchmark::kMillisecond);

void BM_LODGen3PlainOrder(benchmark::State& state)
{
    const simplifybench::TriMesh& m = simplifybench::shape(Shape::Tunnel);
    const auto selection = state.range(0) == 0 ? LODGenSelection::Plain : LODGenSelection::Indexed;
    std::vector<int> map;
    std::vector<int> permutation;
    int minResolution = 0;
    for (auto _ : state) {
        LODGen3 gen(selection);
        gen.ProgressiveMesh(m.positions, m.tris, map, permutation, minResolution);
        benchmark::DoNotOptimize(map.data());
    }
    state.SetLabel(state.range(0) == 0 ? "plain" : "indexed");
    state.counters["vertices"] = static_cast<double>(m.positions.size());
}
BENCHMARK(BM_LODGen3PlainOrder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
