// A headless play of the test map, frame by frame, as `vellamoor play` runs it: the base scene, the
// menu frames, the level entry behind the loading screen, then the timed frames. The result to read
// is game seconds per wall second; the floor beside it is the engine's frame over an empty scene.
// The autopilot pair plays the same map with the autopilot on: once as the map is, once with every
// pick-up, tree and creature taken away first, so that the ratio of the two is what acting on
// targets costs over searching an empty map.
#include "creatures/AnimalBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "player/FirstPersonController.h"
#include "world/PickUpItem.h"
#include "world/Tree.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float FRAME_DT = 0.02f;      // as `play`: [Units: s]
constexpr int MENU_FRAMES = 10;        // past the delayed hiding of the loading screen
constexpr int MAX_ENTRY_FRAMES = 1000; // the level entry takes 33 frames
constexpr int WARM_UP_FRAMES = 50;     // the first frames in the level start things up

void reportGameTime(benchmark::State& state)
{
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_DT, benchmark::Counter::kIsRate);
}

// The test map entered and played for a moment; false when it could not be entered.
bool enterTestMap()
{
    if (!GameScenes::registerAll())
        return false;
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    for (int i = 0; i < MENU_FRAMES; ++i)
        engine::Engine::step(FRAME_DT);
    GameStarter::bLastEntryFinished = false;
    GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
    for (int i = 0; i < MAX_ENTRY_FRAMES && !GameStarter::bLastEntryFinished; ++i)
        engine::Engine::step(FRAME_DT);
    if (!GameStarter::bLastEntryFinished)
        return false;
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        engine::Engine::step(FRAME_DT);
    return true;
}

// One timed frame, apart from the frames of the entry, so that a profiler can take it alone.
[[gnu::noinline]] void stepPlayedFrame()
{
    engine::Engine::step(FRAME_DT);
}

void BM_PlayTestMapFrame(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    engine::Engine::reset();
    if (!enterTestMap()) {
        state.SkipWithError("the test map could not be entered");
        engine::Engine::reset();
        return;
    }
    for (auto _ : state)
        stepPlayedFrame();
    reportGameTime(state);
    engine::Engine::reset();
}
BENCHMARK(BM_PlayTestMapFrame)->Unit(benchmark::kMicrosecond);

/// The autopilot takes over at once: the player has been idle longer than it waits.
void startAutopilot()
{
    FirstPersonController::setAIMode(PlayerAIMode::ForcedOn);
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->timeSinceLastPlayerInput = FirstPersonController::AI_IDLE_TIME + FRAME_DT;
    }
}

/// No pick-up, tree or creature is left, and the zones spawn no more.
void emptyTheMap()
{
    PickUpItem::deleteAllPickups();
    Tree::removeAllTrees();
    if (engine::GameObject* zone = engine::GameObject::find("GameZone_WolvesAndDeer")) {
        zone->setActive(false);
    }
    AnimalBase::deleteAllAnimals();
    engine::Engine::step(FRAME_DT); // the removals are done at the end of a frame
}

void BM_AutopilotTestMapFrame(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    engine::Engine::reset();
    if (!enterTestMap()) {
        state.SkipWithError("the test map could not be entered");
        engine::Engine::reset();
        return;
    }
    if (state.range(0) == 0) {
        emptyTheMap();
    }
    startAutopilot();
    for (auto _ : state)
        stepPlayedFrame();
    reportGameTime(state);
    engine::Engine::reset();
}
// Argument 1: the test map as it is; 0: the same map emptied of targets.
BENCHMARK(BM_AutopilotTestMapFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_EmptySceneFrame(benchmark::State& state)
{
    engine::Log::setConsoleEnabled(false);
    engine::Engine::reset();
    for (auto _ : state)
        engine::Engine::step(FRAME_DT);
    reportGameTime(state);
    engine::Engine::reset();
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
