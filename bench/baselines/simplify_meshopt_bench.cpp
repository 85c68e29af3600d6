// The baseline of simplify_bench: meshoptimizer's edge-collapse simplifier at the same triangle
// budgets on the same welded meshes, with the same sampled surface error counters. A target
// error of 1 (the whole mesh) lets the triangle budget alone decide, as for LODGen3.
#include "bench/SimplifyBench.h"
#include "bench/baselines/RatioReport.h"

#include <meshoptimizer.h>

#include <benchmark/benchmark.h>

namespace {

using simplifybench::Shape;

void BM_MeshoptSimplify(benchmark::State& state)
{
    const auto s = static_cast<Shape>(state.range(0));
    const simplifybench::TriMesh& m = simplifybench::shape(s);
    const std::vector<unsigned int> indices(m.tris.begin(), m.tris.end());
    const std::size_t target =
        static_cast<std::size_t>(static_cast<double>(m.triangleCount()) * static_cast<double>(state.range(1)) / 100.0) *
        3;
    std::vector<unsigned int> out(indices.size());
    std::size_t count = 0;
    for (auto _ : state) {
        count = meshopt_simplify(out.data(), indices.data(), indices.size(), &m.positions[0].x, m.positions.size(),
                                 sizeof(engine::Vector3), target, 1.0f, 0, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    const std::vector<int> result(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
    const simplifybench::SurfaceError e = simplifybench::surfaceError(m, result);
    state.SetLabel(simplifybench::shapeName(s));
    state.counters["vertices"] = static_cast<double>(m.positions.size());
    state.counters["tris_in"] = m.triangleCount();
    state.counters["tris_out"] = static_cast<double>(count) / 3.0;
    state.counters["hausdorff"] = e.hausdorff;
    state.counters["rms"] = e.rms;
}
BENCHMARK(BM_MeshoptSimplify)
    ->ArgsProduct({{0, 1, 2}, {50, 25, 10}})
    ->ArgNames({"shape", "percent"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ratio_report::run(argc, argv, [](const std::string& ours) {
        return ratio_report::renamed(ours, "BM_LODGen3/", "BM_MeshoptSimplify/");
    });
}
