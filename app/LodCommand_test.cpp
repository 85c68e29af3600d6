/*
 * Runs the lod command through the app's own entry point and checks its results from outside: the
 * written file, the warnings on stderr and the exit status. Output goes to scratch folders, while
 * the meshes come from the real content, so the expected numbers depend on SnowRock and TreeLeafy
 * as they are there.
 */
#include "app/App.h"

#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the command's name in front, so the tests cover argument parsing as well as the bake.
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
    // The total must lie strictly between 1188 and 4752, one and four times the same figure; four
    // levels that all kept that full size would hit the upper bound and fail.
    EXPECT_GT(summary.indexCount, 396 * 3);
    EXPECT_LT(summary.indexCount, 4 * 396 * 3);

    // A baked level keeps every vertex of the full mesh; the file holds only those it uses, so
    // the levels shrink in vertices as they do in triangles.
    ASSERT_EQ(summary.nodes.size(), 4u);
    // Relies on the nodes being in level order, full mesh first. The first check fails if the
    // levels are exported without being compacted.
    for (std::size_t i = 0; i < summary.nodes.size(); ++i) {
        EXPECT_EQ(summary.nodes[i].usedVertexCount, summary.nodes[i].vertexCount) << summary.nodes[i].name;
        if (i > 0) {
            EXPECT_LT(summary.nodes[i].vertexCount, summary.nodes[i - 1].vertexCount) << summary.nodes[i].name;
        }
    }

    // Writes over the same path; one reduced level plus the full mesh makes two.
    ASSERT_EQ(run({"--mesh", "SnowRock", "--levels", "1", "--gltf", glb}), 0);
    EXPECT_EQ(engine::MeshExport::inspectGltf(glb).meshCount, 2);
}

TEST(LodCommand, WarnsOfALevelThatIsNoSmaller)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "lods.glb").string();
    // The leafy tree's twelve triangles are all that is left at every level.
    testing::internal::CaptureStderr();
    ASSERT_EQ(run({"--mesh", "TreeLeafy", "--levels", "2", "--gltf", glb}), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warning] lod: TreeLeafy/LOD1 is no smaller than the level before it (12 triangles)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("TreeLeafy/LOD2 is no smaller"), std::string::npos) << err;

    // Reading the captured text ended the first capture, so the counterexample needs its own: a
    // mesh that does shrink must give no such warning.
    testing::internal::CaptureStderr();
    ASSERT_EQ(run({"--mesh", "SnowRock", "--gltf", glb}), 0);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("no smaller"), std::string::npos) << err;
}

TEST(LodCommand, RefusesBadInput)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "x.glb").string();
    // Status 2 marks arguments refused up front; status 1 marks well-formed arguments whose mesh
    // cannot be loaded or whose file cannot be written.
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
        // Shows the last argument to identify a failing case; the empty list is handled apart
        // because back() on it is undefined.
        EXPECT_EQ(run(c.args), c.status) << (c.args.empty() ? "" : c.args.back());
    }
}
