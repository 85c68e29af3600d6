// The tiled terrain world's hot paths, each beside bare PerlinNoise::Noise calls for the same
// samples: the start preset's height field per sample (two Perlin octaves, the modulator and the
// island falloff), and one tile's SetupCell in initial-load mode (heights, then the splat map from
// slope, water height and the surface field). Read the results as ratios to their baselines.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "terrain/PerlinNoise.h"
#include "terrain/TerrainGridCell.h"
#include "terrain/TerrainManager.h"
#include "terrain/TerrainPool.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float P = 256.0f;  // [Units: m]
constexpr int SAMPLES = 129; // per tile side, as the default resolution takes
constexpr int TILE_X = 0;    // a tile on the island's core
constexpr int TILE_Z = 0;

TerrainManager* makeManager()
{
    engine::Engine::reset();
    engine::Log::setConsoleEnabled(false); // the pool logs every reuse
    engine::GameObject* holder = engine::GameObject::create("TerrainManager");
    holder->setActive(false);
    auto* manager = holder->addComponent<TerrainManager>();
    holder->setActive(true); // the start preset; its streaming routine waits for frames never stepped
    return manager;
}

// The world points one tile samples, row by row.
template <class F>
double sumOverTile(F&& field)
{
    double sum = 0.0;
    const float oX = TILE_X * P;
    const float oZ = TILE_Z * P;
    for (int i = 0; i < SAMPLES; ++i) {
        const float wz = oZ + P * static_cast<float>(i) / (SAMPLES - 1);
        for (int j = 0; j < SAMPLES; ++j) {
            const float wx = oX + P * static_cast<float>(j) / (SAMPLES - 1);
            sum += field(wx, wz);
        }
    }
    return sum;
}

void BM_PerlinBaseline(benchmark::State& state)
{
    const PerlinNoise perlin(5);
    // The modulator's frequency at the start preset: hill 1.85 x 0.001 / 0.5.
    const double s = 1.85f * 0.001f / 0.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sumOverTile([&](float x, float z) { return perlin.Noise(x * s, 0.0, z * s); }));
    }
    state.SetItemsProcessed(state.iterations() * SAMPLES * SAMPLES);
}
BENCHMARK(BM_PerlinBaseline);

void BM_StartPresetHeightField(benchmark::State& state)
{
    TerrainManager* manager = makeManager();
    const INoise& h = *manager->hNoise;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sumOverTile([&](float x, float z) { return h.Noise(x, 0.0, z); }));
    }
    state.SetItemsProcessed(state.iterations() * SAMPLES * SAMPLES);
    engine::Engine::reset();
}
BENCHMARK(BM_StartPresetHeightField);

void BM_SetupCellInitialLoad(benchmark::State& state)
{
    TerrainManager* manager = makeManager();
    engine::GameObject* object = engine::GameObject::create("Cell_0_0");
    auto* cell = object->addComponent<TerrainGridCell>();
    cell->x = TILE_X;
    cell->z = TILE_Z;
    for (auto _ : state) {
        // Heights and splat map are made inside the call; the pooled terrain is reused each time.
        cell->SetupCell();
        state.PauseTiming();
        cell->prepareToRemove();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(cell->terrainData);
    state.SetItemsProcessed(state.iterations() * SAMPLES * SAMPLES);
    state.counters["tiles_in_pool"] = static_cast<double>(TerrainPool::objs.size());
    (void)manager;
    engine::Engine::reset();
}
BENCHMARK(BM_SetupCellInitialLoad);

} // namespace
