/*
 * Runs the export command on the demo scenes and reads the files back to check them. One test
 * covers a good export and two refused requests, the other checks the brush room's mesh both in
 * the live scene and in its exported file. Each test starts from a reset engine and registers the
 * scenes itself.
 */
#include "app/DemoScene.h"
#include "app/ExportCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshExport.h"
#include "engine/render/MeshFilter.h"
#include "meshtools/MeshToolsTesting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExportCommand, WritesTheDemoShapesAndRefusesBadRequests)
{
    engine::LogCapture capture;
    engine::Engine::reset();
    registerDemoScenes();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vm_export_test";
    std::filesystem::create_directories(dir);
    const std::string glb = (dir / "shapes.glb").string();

    ASSERT_EQ(runExportCommand("DemoShapes", glb, 0.02f), 0);
    const engine::GltfSummary summary = engine::MeshExport::inspectGltf(glb);
    EXPECT_TRUE(summary.bLoaded);
    EXPECT_EQ(summary.meshCount, 5);

    // The successful export ended by resetting the engine, so the scenes are registered again for
    // the next requests.
    registerDemoScenes();
    EXPECT_EQ(runExportCommand("NoSuchScene", (dir / "x.obj").string(), 0.02f), 1);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no scene named 'NoSuchScene'"));
    // The scene name is valid here, so only the file ending can cause the refusal.
    EXPECT_EQ(runExportCommand("DemoShapes", (dir / "x.stl").string(), 0.02f), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.obj"));
    std::filesystem::remove_all(dir);
}

TEST(ExportCommand, TheBrushRoomHasNoTJunctions)
{
    engine::LogCapture capture;
    engine::Engine::reset();
    registerDemoScenes();
    engine::SceneManager::loadScene("BrushRoom");
    engine::Engine::step(0.02f);
    const std::vector<engine::MeshFilter*> filters = engine::GameObject::findObjectsOfType<engine::MeshFilter>();
    // One filter means that the cutters add no mesh of their own to the scene.
    ASSERT_EQ(filters.size(), 1u);
    // A plain box has 6 x 2 = 12 triangles, so a larger count shows that the brush was cut.
    EXPECT_GT(filters[0]->sharedMesh()->triangleCount(), 12);
    EXPECT_EQ(mesh_tools_reference::countTJunctions(*filters[0]->sharedMesh()), 0);

    const std::filesystem::path out = std::filesystem::temp_directory_path() / "vm_export_brushroom.glb";
    registerDemoScenes();
    ASSERT_EQ(runExportCommand("BrushRoom", out.string(), 0.02f), 0);
    EXPECT_EQ(engine::MeshExport::inspectGltf(out.string()).meshCount, 1);
    std::filesystem::remove(out);
}

} // namespace
