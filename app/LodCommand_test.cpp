#include "app/App.h"

#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int run(std::vector<std::string> args)
{
    args.insert(args.begin(), "lod");
    return runApp(args);
}

} // namespace

TEST(LodCommand, WritesEveryLevelOfAContentMesh)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "rock.glb").string();
    ASSERT_EQ(run({"--mesh", "SnowRock", "--gltf", glb}), 0);
    const engine::GltfSummary summary = engine::MeshExport::inspectGltf(glb);
    ASSERT_TRUE(summary.bLoaded);
    EXPECT_EQ(summary.meshCount, 4) << "the full mesh and three reduced levels";
    EXPECT_GT(summary.indexCount, 396 * 3);
    EXPECT_LT(summary.indexCount, 4 * 396 * 3);

    ASSERT_EQ(run({"--mesh", "SnowRock", "--levels", "1", "--gltf", glb}), 0);
    EXPECT_EQ(engine::MeshExport::inspectGltf(glb).meshCount, 2);
}

TEST(LodCommand, RefusesBadInput)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "x.glb").string();
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{"--mesh", "../scenes/Menu"}, 2},
        {{"--mesh", "SnowRock", "--levels", "0"}, 2},
        {{"--mesh", "SnowRock", "--levels", "3x"}, 2},
        {{"--mesh", "NoSuchMesh", "--gltf", glb}, 1},
        {{"--mesh", "SnowRock", "--gltf", (scratch / "no/such/dir/x.glb").string()}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << (c.args.empty() ? "" : c.args.back());
    }
}
