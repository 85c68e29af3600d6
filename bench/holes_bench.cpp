// Hole filling on a sphere punctured with k holes of m edges (HoleBenchSphere.h). The filler keeps
// its candidate pairs of open edges in a heap and welds through a grid, so time grows about with
// n log n in the open edges, plus a pass over the whole mesh (weld, output, normals). Counters: triangles added
// per second (the ratio against the baseline build's hole triangulation reads per added
// triangle), open edges left, the worst aspect ratio of the added triangles (longest side squared
// over twice the area) and edges run the same way by two triangles (orientation errors).
#include "bench/HoleBenchSphere.h"
#include "engine/core/Log.h"
#include "meshtools/FillMeshHoles.h"
#include "meshtools/MeshShapesTesting.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FillMeshHoles(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    const engine::Mesh holed =
        holebench::puncturedSphere(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::shared_ptr<engine::Mesh> filled;
    for (auto _ : state) {
        filled = FillMeshHoles::fillMeshHoles(holed, FillMeshHoles::UNLIMITED_TRIS);
        benchmark::DoNotOptimize(filled.get());
    }
    engine::Log::setConsoleEnabled(true);
    const int added = filled->triangleCount() - holed.triangleCount();
    const mesh_shapes::EdgeStats st = mesh_shapes::edgeStats(*filled);
    state.counters["added"] = added;
    state.counters["tris_per_s"] =
        benchmark::Counter(static_cast<double>(added), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["open_left"] = st.open;
    state.counters["worst_aspect"] = holebench::worstAddedAspect(holed, *filled);
    state.counters["orient_err"] = st.misoriented;
}
BENCHMARK(BM_FillMeshHoles)->ArgsProduct({{1, 10, 50}, {4, 16, 64}})->Unit(benchmark::kMillisecond);

} // namespace
