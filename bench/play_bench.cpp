// The play command as a user runs it (`vellamoor --quiet play --seconds 600`, and `--autopilot 10`):
// the same entry, the same frames and the same logging, its console written to a null sink. The
// result to read is game seconds per CPU second, the figure the command's own CPU time gives.
// The autopilot pair beside it plays the map from inside, frame by frame: once as the map is, once
// with every pick-up, tree and creature taken away first, so that the ratio of the two is what
// acting on targets costs over searching an empty map; the floor is the engine's frame over an
// empty scene.
#include "app/App.h"
#include "bench/PlayBenchEntry.h"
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
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace play_bench;

void reportGameTime(benchmark::State& state)
{
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAME_DT, benchmark::Counter::kIsRate);
}

// One timed frame, apart from the frames of the entry, so that a profiler can take it alone.
[[gnu::noinline]] void stepPlayedFrame()
{
    stepFrame();
}

/// Standard error goes to /dev/null while it lives: the console the command writes to.
class NullConsole {
public:
    NullConsole() : saved(dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~NullConsole()
    {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    NullConsole(const NullConsole&) = delete;
    NullConsole& operator=(const NullConsole&) = delete;

private:
    int saved;
};

/// One whole run of the command per iteration, in a data folder of its own.
void runCommand(benchmark::State& state, std::vector<std::string> playArgs, double gameSeconds)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vellamoor_play_bench";
    std::vector<std::string> args{"--quiet", "play"};
    args.insert(args.end(), playArgs.begin(), playArgs.end());
    args.insert(args.end(), {"--data", data.string()});
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const NullConsole console;
        if (runApp(args) != 0) {
            state.SkipWithError("the play command failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
    state.counters["game_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * gameSeconds, benchmark::Counter::kIsRate);
}

void BM_PlayCommand(benchmark::State& state)
{
    runCommand(state, {"--seconds", "600"}, 600.0);
}
BENCHMARK(BM_PlayCommand)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlayCommandAutopilot(benchmark::State& state)
{
    runCommand(state, {"--autopilot", "10"}, 600.0);
}
BENCHMARK(BM_PlayCommandAutopilot)->Unit(benchmark::kMillisecond)->Iterations(1);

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
