// Winding clipping and splitting, and convex partition of outlines of 8 to 256 corners.
#include "geometry/kernel/BayazitDecomposer.h"
#include "geometry/kernel/dWinding.h"

#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

// A regular polygon of n corners in z = 0, in winding order.
dWinding circleWinding(int n)
{
    std::vector<dVec3> points;
    for (int i = 0; i < n; ++i) {
        const double a = -2.0 * std::numbers::pi * i / n;
        points.emplace_back(std::cos(a), std::sin(a), 0.0);
    }
    return dWinding(points);
}

// A rectilinear room-like outline: a bottom edge and columns of alternating heights.
BayazitDecomposer::Polygon2 histogram(int corners)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> height(2, 6);
    const int columns = std::max(1, (corners - 2) / 2);
    BayazitDecomposer::Polygon2 p = {{0, 0}, {static_cast<float>(columns), 0}};
    for (int c = columns - 1; c >= 0; --c) {
        const float h = static_cast<float>(c % 2 == 0 ? 1 : height(rng));
        p.emplace_back(static_cast<float>(c + 1), h);
        p.emplace_back(static_cast<float>(c), h);
    }
    return p;
}

// A star-shaped outline of n corners with random radii.
BayazitDecomposer::Polygon2 star(int corners)
{
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> radius(2.0f, 10.0f);
    BayazitDecomposer::Polygon2 p;
    for (int i = 0; i < corners; ++i) {
        const double a = 2.0 * std::numbers::pi * i / corners;
        const float r = radius(rng);
        p.emplace_back(static_cast<float>(std::cos(a)) * r, static_cast<float>(std::sin(a)) * r);
    }
    return p;
}

// Builds a brush face: a base winding chopped by n side planes of a prism around the origin.
void BM_ChopBaseWinding(benchmark::State& state)
{
    const int sides = static_cast<int>(state.range(0));
    std::vector<dPlane> planes;
    for (int i = 0; i < sides; ++i) {
        const double a = 2.0 * std::numbers::pi * i / sides;
        planes.emplace_back(dVec3(-std::cos(a), 0.0, -std::sin(a)), -5.0);
    }
    const dWinding base = dWinding::baseWindingForPlane(dPlane(dVec3(0, 1, 0), 0));
    for (auto _ : state) {
        dWinding w = base;
        for (const dPlane& pl : planes) {
            w.chopWindingInPlace(pl, 0.01);
        }
        benchmark::DoNotOptimize(w.p.data());
    }
    state.SetItemsProcessed(state.iterations() * sides);
}
BENCHMARK(BM_ChopBaseWinding)->RangeMultiplier(2)->Range(8, 256);

void BM_SplitWinding(benchmark::State& state)
{
    const dWinding w = circleWinding(static_cast<int>(state.range(0)));
    const dPlane pl(dVec3(std::sqrt(0.5), std::sqrt(0.5), 0), 0.1);
    for (auto _ : state) {
        dWinding::SplitResult split = w.splitWinding(pl, 0.01);
        benchmark::DoNotOptimize(split.front->p.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplitWinding)->RangeMultiplier(2)->Range(8, 256);

void BM_ConvexPartition_R_Room(benchmark::State& state)
{
    const BayazitDecomposer::Polygon2 outline = histogram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BayazitDecomposer::ConvexPartition_R(outline, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvexPartition_R_Room)->RangeMultiplier(2)->Range(8, 256);

void BM_ConvexPartition_R_Star(benchmark::State& state)
{
    const BayazitDecomposer::Polygon2 outline = star(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BayazitDecomposer::ConvexPartition_R(outline, 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvexPartition_R_Star)->RangeMultiplier(2)->Range(8, 256);

void BM_ConvexPartition2_Room(benchmark::State& state)
{
    const BayazitDecomposer::Polygon2 outline = histogram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BayazitDecomposer::ConvexPartition2(outline));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvexPartition2_Room)->RangeMultiplier(2)->Range(8, 256);

// The partitions may log about degenerate ray hits; keep the console quiet while timing.
const bool consoleSilenced = [] {
    engine::Log::setConsoleEnabled(false);
    return true;
}();

} // namespace
