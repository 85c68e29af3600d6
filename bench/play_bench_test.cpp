// play_bench's frame-by-frame runs must time the frame the play command runs: after the same
// entry, the same component types take part in a frame's passes, with the autopilot and without.
#include "app/PlayCommand.h"
#include "bench/PlayBenchEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>

namespace {

using Types = std::set<std::string>;

/// Each live component of the frame's update, fixed update and late update passes, as pass and type.
Types frameTypes()
{
    Types types;
    const engine::World& world = engine::World::get();
    for (const auto kind : {engine::World::UPDATE_LIST, engine::World::FIXED_LIST, engine::World::LATE_LIST}) {
        for (const engine::Component* c : world.list(kind)) {
            // A list may hold null entries, and inactive or disabled components do not count
            // towards the frame.
            if (c != nullptr && c->isActiveAndEnabled()) {
                // The pass number is part of the key, so a type in two passes gives two entries,
                // while many components of one type in one pass collapse into one.
                types.insert(std::to_string(kind) + " " + typeid(*c).name());
            }
        }
    }
    return types;
}

Types commandTypes(bool bAutopilot)
{
    Types types;
    PlayOptions options;
    options.seconds = 0.0f;
    if (bAutopilot) {
        options.autopilotMinutes = 1.0f;
    }
    // The snapshot has to be taken inside the hook, while the command's scene is still running.
    // Capturing the local by reference works because the command returns before this function
    // does.
    options.afterEntering = [&types](const std::function<void(float)>& step) {
        // The frame count is turned into a time, since the step callback takes a float duration.
        step(play_bench::WARM_UP_FRAMES * play_bench::FRAME_DT);
        types = frameTypes();
        return true;
    };
    EXPECT_EQ(runPlayCommand(options), 0);
    return types;
}

Types benchTypes(bool bAutopilot)
{
    engine::Engine::reset();
    Types types;
    EXPECT_TRUE(play_bench::enterTestMap());
    if (bAutopilot) {
        play_bench::startAutopilot();
    }
    play_bench::stepFrame();
    // Read before the reset below; the set holds strings, not component pointers, so it outlives
    // the scene.
    types = frameTypes();
    engine::Engine::reset();
    return types;
}

TEST(PlayBenchFrame, RunsTheComponentTypesOfThePlayCommandsFrame)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vellamoor_play_bench_test";
    std::filesystem::remove_all(data);
    // Set before either run, so both use the emptied temporary folder.
    engine::Paths::setPersistentDataPath(data);
    for (const bool bAutopilot : {false, true}) {
        const Types bench = benchTypes(bAutopilot);
        const Types command = commandTypes(bAutopilot);
        // Guards against an empty pass: if the hook never ran, the command's set would be empty
        // and say nothing about the frame.
        EXPECT_GT(command.size(), 10u) << bAutopilot;
        Types onlyCommand;
        Types onlyBench;
        // Both differences are taken so that a failure names the side with the extra type;
        // std::set supplies the sorted order set_difference needs.
        std::set_difference(command.begin(), command.end(), bench.begin(), bench.end(),
                            std::inserter(onlyCommand, onlyCommand.end()));
        std::set_difference(bench.begin(), bench.end(), command.begin(), command.end(),
                            std::inserter(onlyBench, onlyBench.end()));
        EXPECT_EQ(onlyCommand, Types{}) << "in the command's frame only; autopilot " << bAutopilot;
        EXPECT_EQ(onlyBench, Types{}) << "in play_bench's frame only; autopilot " << bAutopilot;
    }
    std::filesystem::remove_all(data);
}

} // namespace
