// One grass cell's generation on a flat grass terrain (49 placement samples, each a downward ray,
// the splat texel test and a tuft, then the cell's mesh of three quads per tuft, as the cell's
// routine runs it frame by frame) beside 49 bare engine raycasts on the same terrain. Read the
// result as a ratio to the baseline.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/Texture2D.h"
#include "terrain/GrassCell.h"
#include "terrain/GrassGeneratorForMeshWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float DT = 0.02f;         // [Units: s]
constexpr float SIZE = 256.0f;      // terrain side [Units: m]
constexpr int SAMPLES_PER_SIDE = 7; // a 32 m cell at 5 m steps
constexpr int MAX_FRAMES = 100;

GrassGeneratorForMeshWorld* makeWorld()
{
    engine::Engine::reset();
    engine::Log::setConsoleEnabled(false);
    engine::GameObject* object = engine::GameObject::create("Grass");
    object->setActive(false);
    engine::GameObject* ground = engine::GameObject::create("Ground", &object->transform());
    ground->transform().setPosition(engine::Vector3(-SIZE / 2, 0.0f, -SIZE / 2));
    auto* terrain = ground->addComponent<engine::Terrain>();
    terrain->terrainData = std::make_shared<engine::TerrainData>();
    terrain->terrainData->setHeightmapResolution(129);
    terrain->terrainData->setSize(engine::Vector3(SIZE, 10.0f, SIZE));
    engine::TerrainLayer layer;
    layer.diffuseTexture = std::make_shared<engine::Texture2D>(2, 2);
    layer.diffuseTexture->name = "splat_grass";
    terrain->terrainData->setTerrainLayers({layer});
    ground->addComponent<engine::TerrainCollider>()->setTerrainData(terrain->terrainData);
    auto* g = object->addComponent<GrassGeneratorForMeshWorld>();
    g->grassTypes = {GrassTypeDef{1.0f, 1.0f}, GrassTypeDef{0.6f, 1.0f}};
    g->uvRects = {UVRect{}, UVRect{}};
    g->savedChances = {1.0f, 0.5f};
    object->setActive(true);
    engine::Physics::syncTransforms();
    return g;
}

void BM_CellGeneration(benchmark::State& state)
{
    GrassGeneratorForMeshWorld* g = makeWorld();
    GrassCell* cell = g->registerCell(0, 0);
    GrassCell::bFastLoad = true; // as while paused: no waits between samples
    int frames = 0;
    for (auto _ : state) {
        cell->grass.clear();
        GrassGeneratorForMeshWorld::remainingInstantLoadPatches = 1;
        cell->startInGameGeneration();
        for (int i = 0; i < MAX_FRAMES && cell->bRuntimeGenerationInProgress; ++i) {
            engine::Engine::step(DT);
            ++frames;
        }
        benchmark::DoNotOptimize(cell->grass.size());
    }
    state.counters["tufts"] = static_cast<double>(cell->grass.size());
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    engine::Engine::reset();
}

void BM_Raycasts49Baseline(benchmark::State& state)
{
    makeWorld();
    constexpr float STEP = 5.0f;
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < SAMPLES_PER_SIDE; ++i) {
            for (int j = 0; j < SAMPLES_PER_SIDE; ++j) {
                engine::RaycastHit hit;
                const engine::Vector3 from(-16.0f + STEP * i, GrassGeneratorForMeshWorld::RAY_START_Y,
                                           -16.0f + STEP * j);
                hits += engine::Physics::raycast(from, engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                                                 GrassGeneratorForMeshWorld::RAY_LENGTH, 1)
                            ? 1
                            : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    engine::Engine::reset();
}

} // namespace

BENCHMARK(BM_CellGeneration)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycasts49Baseline)->Unit(benchmark::kMicrosecond);
