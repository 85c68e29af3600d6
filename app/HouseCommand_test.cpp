/*
 * Drives the house command through runApp, as a command line would, and checks its exit code, its
 * printed text and the glTF file it leaves behind.
 */
#include "app/App.h"

#include "engine/io/ScratchFolder.h"
#include "engine/render/MeshExport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Puts the command name in front of the arguments and collects what the run prints to std::cout.
// The old buffer is put back before `captured` goes out of scope; otherwise std::cout would be
// left pointing at a destroyed buffer.
int run(std::vector<std::string> args, std::string* out = nullptr)
{
    args.insert(args.begin(), "house");
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    const int code = runApp(args);
    std::cout.rdbuf(old);
    if (out != nullptr) {
        *out = captured.str();
    }
    return code;
}

} // namespace

TEST(HouseCommand, PresetsWriteAHouseAViewerOpens)
{
    engine::ScratchFolder scratch;
    const std::string obj = (scratch / "h.obj").string();
    const std::string glb = (scratch / "h.glb").string();
    struct Case {
        const char* preset;
        const char* summary;
    };
    for (const Case& c :
         {Case{"default", "house: 1 rooms, 0 holes, 0 portals"}, Case{"two-storey", "house: 3 rooms, "}}) {
        SCOPED_TRACE(c.preset);
        std::string out;
        // Asserted rather than expected, because the checks below read the file this run writes.
        ASSERT_EQ(run({"--preset", c.preset, "--obj", obj, "--gltf", glb}, &out), 0);
        EXPECT_NE(out.find(c.summary), std::string::npos) << out;
        const engine::GltfSummary summary = engine::MeshExport::inspectGltf(glb);
        ASSERT_TRUE(summary.bLoaded);
        EXPECT_GE(summary.meshCount, 2) << "the walls and the outline";
        EXPECT_GT(summary.vertexCount, 0);
        EXPECT_NE(out.find("view 1 at"), std::string::npos) << "the camera path through the house";
    }
    // Refused arguments give 2, while a failed write gives 1.
    EXPECT_EQ(run({"--preset", "three-storey"}), 2);
    EXPECT_EQ(run({"--seed", "x"}), 2);
    // Only the OBJ path is unwritable here, so this shows that one failed file is enough for
    // status 1.
    EXPECT_EQ(run({"--obj", (scratch / "no/such/dir/h.obj").string(), "--gltf", glb}), 1);
}
