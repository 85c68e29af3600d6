/*
 * Runs the arena command through runApp, so option parsing, building and exit codes are tested
 * together. One test reads the written GLB back and compares its counts; the other checks that
 * clashing output paths are refused before any file appears.
 */
#include "app/App.h"

#include "engine/io/Files.h"
#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

int run(std::vector<std::string> args)
{
    args.insert(args.begin(), "arena");
    return runApp(args);
}

} // namespace

TEST(ArenaCommand, WritesTheChosenGroundForAViewer)
{
    engine::ScratchFolder scratch;
    const std::string obj = (scratch / "a.obj").string();
    const std::string glb = (scratch / "a.glb").string();
    struct Case {
        const char* preset;
        int meshes;
        int vertices;
    };
    // A vertex count of -1 skips that check. The board expects 64 tiles of 24 vertices, 1536 in
    // all.
    for (const Case& c : {Case{"4", 1, 2304}, Case{"board", 64, 64 * 24}, Case{"track", 1, -1}}) {
        SCOPED_TRACE(c.preset);
        // Every case writes to the same paths, so a failed run must stop the test before it
        // inspects the previous case's file.
        ASSERT_EQ(run({"--preset", c.preset, "--obj", obj, "--gltf", glb}), 0);
        const engine::GltfSummary summary = engine::MeshExport::inspectGltf(glb);
        ASSERT_TRUE(summary.bLoaded);
        EXPECT_EQ(summary.meshCount, c.meshes);
        if (c.vertices >= 0) {
            EXPECT_EQ(summary.vertexCount, c.vertices);
        }
    }
    // The numbered presets end at 6, so 7 is refused as a usage error.
    EXPECT_EQ(run({"--preset", "7"}), 2);
    EXPECT_EQ(run({"--seed", "x"}), 2);
    EXPECT_EQ(run({"--preset", "0", "--obj", (scratch / "no/such/dir/a.obj").string(), "--gltf", glb}), 1);
}

TEST(ArenaCommand, OneFileForTwoOutputsIsAUsageErrorAndWritesNothing)
{
    engine::ScratchFolder scratch;
    const std::string obj = (scratch / "a.obj").string();
    const std::string viaDot = (scratch / "." / "a.obj").string();
    const std::string mtl = (scratch / "a.mtl").string();
    // Three ways to clash: the same path, the same file reached through ".", and the MTL file that
    // is written beside the OBJ.
    for (const auto& [objPath, gltfPath] : {std::pair{obj, obj}, std::pair{obj, viaDot}, std::pair{obj, mtl}}) {
        SCOPED_TRACE(gltfPath);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run({"--preset", "0", "--obj", objPath, "--gltf", gltfPath}), 2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("name the same file"), std::string::npos);
        EXPECT_TRUE(engine::Files::listFiles(scratch.path(), "").empty());
    }
}
