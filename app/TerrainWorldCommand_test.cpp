/*
 * Runs the terrain-world command three times in-process, through one options object and one log
 * capture, and checks the exit code, the written files and the log; a run keeps the fields set
 * before it, so their order matters.
 */
#include "app/TerrainWorldCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TerrainWorldCommand, StreamsTheSceneAndWritesItsTiles)
{
    engine::LogCapture capture;
    engine::Engine::reset();
    engine::ScratchFolder scratch;
    TerrainWorldOptions options;
    options.outPath = (scratch.path() / "world.glb").string();
    ASSERT_EQ(runTerrainWorld(options), 0);
    const engine::GltfSummary summary = engine::MeshExport::inspectGltf(options.outPath);
    ASSERT_TRUE(summary.bLoaded);
    // 21 tiles and the water, plus the ruins, boxes and gems of the preparation.
    EXPECT_GE(summary.meshCount, 22);
    EXPECT_EQ(summary.meshNames.front(), "Cell_0_0");
    EXPECT_TRUE(capture.contains("LEVEL 4"));

    // Another preset and seed, as OBJ.
    options.preset = 12;
    options.seed = 3;
    options.outPath = (scratch.path() / "world.obj").string();
    ASSERT_EQ(runTerrainWorld(options), 0);
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "world.mtl"));

    // Preset 12 and seed 3 still stand, so the ending of the path is the one thing that changed
    // since the run that returned 0.
    options.outPath = (scratch.path() / "world.stl").string();
    EXPECT_EQ(runTerrainWorld(options), 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "must end in .obj or .glb"));
}

} // namespace
