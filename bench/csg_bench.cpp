// Brush subtraction and face-BSP compiling of rooms of 10 to 1,000 wall brushes (CsgBenchRooms.h).
// The baseline build adds the same cuts done by a mesh-corefinement library to this binary.
#include "bench/CsgBenchRooms.h"
#include "geometry/kernel/BrushTesting.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/kernel/dBSPSimple.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

BrushList toBrushes(const std::vector<csgbench::Box>& boxes)
{
    BrushList brushes;
    for (const csgbench::Box& b : boxes) {
        brushes.push_back(
            Brush::brushFromBounds(dVec3(b.min[0], b.min[1], b.min[2]), dVec3(b.max[0], b.max[1], b.max[2])));
    }
    return brushes;
}

void BM_BrushSubtract(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const BrushList walls = toBrushes(csgbench::wallSlabs(n));
    const BrushList cutters = toBrushes(csgbench::windows(n));
    BrushList cut;
    for (auto _ : state) {
        cut = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, cutters);
        benchmark::DoNotOptimize(cut.data());
    }
    // The same volume as the baseline leaves: both did the same cuts.
    const double volume = brushtesting::totalVolume(cut);
    if (std::abs(volume - csgbench::expectedVolume(n)) > 1e-9 * n) {
        state.SkipWithError("the subtraction left the wrong volume");
    }
    state.counters["pieces"] = static_cast<double>(cut.size());
    state.counters["volume"] = volume;
}

void BM_BrushSubtractAndCompile(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const BrushList walls = toBrushes(csgbench::wallSlabs(n));
    const BrushList cutters = toBrushes(csgbench::windows(n));
    engine::LogCapture quiet; // the compile logs its counts on every run
    std::size_t faces = 0;
    for (auto _ : state) {
        const BrushList cut = Test_CSGRoomSimple::cutBrushListFromBrushList(walls, cutters);
        const auto tree = dBSPSimple::buildBSP(cut, true);
        faces = tree->getAllGeometry().size();
        benchmark::DoNotOptimize(faces);
        quiet.clear();
    }
    state.counters["faces"] = static_cast<double>(faces);
}

} // namespace

BENCHMARK(BM_BrushSubtract)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushSubtractAndCompile)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
