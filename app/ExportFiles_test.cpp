/*
 * Runs the app's commands from their words and checks the files they leave in a scratch folder.
 * The first test passes a table of commands through the shared fault checks, then looks closely at
 * how the board's textures are stored. The second exports the same house without and with its
 * coarser levels and compares the two results. Both use one engine state for the whole process, so
 * it is reset between cases and at the end of each test.
 */
#include "app/App.h"
#include "app/ExportTesting.h"

#include "engine/core/Engine.h"
#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every command runs as the app runs it, from its words.
int run(const std::vector<std::string>& args)
{
    return runApp(args);
}

struct Written {
    std::string glb;
    std::string obj; ///< empty for a command that writes no OBJ here
};

} // namespace

TEST(ExportFiles, EveryCommandWritesUniqueNamesUsedVerticesAndEachImageOnce)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "out.glb").string();
    const std::string obj = (scratch / "out.obj").string();
    const std::vector<std::string> files = {"--obj", obj, "--gltf", glb};
    // Takes the words by value, so each case gets its own copy with both output paths appended.
    const auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), files.begin(), files.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        Written written;
    } cases[] = {
        {with({"house"}), {glb, obj}},
        {with({"house", "--preset", "two-storey"}), {glb, obj}},
        {with({"house", "--preset", "two-storey", "--lods"}), {glb, obj}},
        {with({"arena", "--preset", "board"}), {glb, obj}},
        {with({"arena", "--preset", "jumps"}), {glb, obj}},
        {with({"cave"}), {glb, obj}},
        {with({"cave", "--example", "2"}), {glb, obj}},
        {{"lod", "--mesh", "SnowRock", "--levels", "4", "--gltf", glb}, {glb, ""}},
        {{"terrain-world", "--out", glb}, {glb, ""}},
        {{"terrain-world", "--out", obj}, {"", obj}},
        {{"export", "--scene", "BrushRoom", "--out", glb}, {glb, ""}},
        {{"export", "--scene", "DemoShapes", "--out", obj, "--lods"}, {"", obj}},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const std::string& a : c.args) {
            what += a + " ";
        }
        // Names the failing command in the test output, since the cases share the same checks.
        SCOPED_TRACE(what);
        // Emptying the folder keeps a file of an earlier case from passing for the output of this
        // one. The paths stay usable because the folder is made again under the same name.
        std::filesystem::remove_all(scratch.path());
        std::filesystem::create_directories(scratch.path());
        ASSERT_EQ(run(c.args), 0);
        if (!c.written.glb.empty()) {
            // Comparing with an empty list, instead of testing for emptiness, makes a failure
            // print the faults themselves.
            EXPECT_EQ(export_testing::glbFaults(c.written.glb), std::vector<std::string>{});
        }
        if (!c.written.obj.empty()) {
            EXPECT_EQ(export_testing::objFaults(c.written.obj), std::vector<std::string>{});
        }
        engine::Engine::reset();
    }

    // The board's 64 tiles carry textures of the same pixels: one image, one file.
    ASSERT_EQ(run(with({"arena", "--preset", "board"})), 0);
    const engine::GltfSummary board = engine::MeshExport::inspectGltf(glb);
    EXPECT_EQ(board.nodes.size(), 64u);
    EXPECT_EQ(board.imageSizes.size(), 1u);
    EXPECT_EQ(export_testing::objTextureFiles(obj).size(), 1u);
    std::size_t pngs = 0;
    // Counts the PNG files of the whole folder. It was last emptied before the final case of the
    // table, so a PNG left by that DemoShapes export would count as well.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        pngs += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(pngs, 1u);
    engine::Engine::reset();
}

TEST(ExportFiles, TheHousesCoarserLevelsOnlyWithLodsAndNeverOnTheFirst)
{
    engine::ScratchFolder scratch;
    const std::string glb = (scratch / "h.glb").string();
    const std::string obj = (scratch / "h.obj").string();
    const auto isLevel = [](const std::string& name) { return name.starts_with("House/LOD"); };

    ASSERT_EQ(run({"house", "--preset", "two-storey", "--obj", obj, "--gltf", glb}), 0);
    const engine::GltfSummary plain = engine::MeshExport::inspectGltf(glb);
    // Without nodes the loop below would pass without checking anything.
    ASSERT_FALSE(plain.nodes.empty());
    for (const engine::GltfNodeSummary& node : plain.nodes) {
        EXPECT_FALSE(isLevel(node.name)) << node.name;
        EXPECT_EQ(node.name.find("House_LOD1"), std::string::npos) << "the low-detail walls stand on the full ones";
    }

    ASSERT_EQ(run({"house", "--preset", "two-storey", "--lods", "--obj", obj, "--gltf", glb}), 0);
    const engine::GltfSummary all = engine::MeshExport::inspectGltf(glb);
    // Both lists point into all.nodes, which must therefore outlive them and stay unchanged.
    std::vector<const engine::GltfNodeSummary*> first;
    std::vector<const engine::GltfNodeSummary*> levels;
    for (const engine::GltfNodeSummary& node : all.nodes) {
        (isLevel(node.name) ? levels : first).push_back(&node);
    }
    // Asking for the coarser levels must not add nodes to the first level or take any away.
    EXPECT_EQ(first.size(), plain.nodes.size());
    ASSERT_FALSE(levels.empty());
    // The low-detail walls, absent from the plain export, must turn up here under the second
    // coarser level.
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(),
                            [](const auto* n) { return n->name.starts_with("House/LOD2/House_LOD1/"); }));
    // Every box of a coarser level is clear of every box of the first (the layout runs along x).
    for (const auto* level : levels) {
        for (const auto* full : first) {
            // Index 0 is x. Boxes that only touch fail too: if the full one spans 0 to 10, a level
            // starting at 10 is refused and one starting at 12 passes.
            EXPECT_TRUE(level->max[0] < full->min[0] || level->min[0] > full->max[0])
                << level->name << " overlaps " << full->name;
        }
    }
    engine::Engine::reset();
}
