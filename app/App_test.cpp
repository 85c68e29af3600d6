/*
 * Tests runApp from the outside, by its exit code and by what lands on each output stream. Each
 * call goes through runCaptured, while the fixture supplies a scratch data folder and resets the
 * engine before and after each test. Expected text is mostly matched as a substring, so other log
 * lines don't break a test.
 */
#include "app/App.h"

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "engine/io/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AppRun {
    // Not an exit code runApp documents, so a result that was never filled in can't pass for one.
    int code = -1;
    std::string out;
    std::string err;
};

/// Runs the app as the executable does, with the data folder in `data`.
AppRun runCaptured(const std::vector<std::string>& args)
{
    AppRun r;
    // Capture has to start before the run and be collected after it. GoogleTest allows one capture
    // per stream at a time, so calls to this helper can't be nested.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.code = runApp(args);
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

class AppTest : public testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override
    {
        engine::Engine::reset();
        // --data changes a process-wide path. It is put back here because the scratch folder is
        // destroyed after TearDown, and a later test would otherwise inherit a path to a deleted
        // folder.
        engine::Paths::setPersistentDataPath(engine::Paths::defaultPersistentDataPath());
    }
    engine::ScratchFolder scratch;
    std::string data() const { return scratch.path().string(); }
};

TEST_F(AppTest, LogLinesGoToStandardErrorAndQuietKeepsOnlyWarnings)
{
    const AppRun normal = runCaptured({"run", "--frames", "1", "--data", data()});
    EXPECT_EQ(normal.code, 0);
    EXPECT_EQ(normal.out, "");
    EXPECT_NE(normal.err.find("[info] vellamoor: ran 1 frames\n"), std::string::npos) << normal.err;

    // The flag stands before the command here and after it in the --verbose run below, so both
    // positions are covered.
    const AppRun quiet = runCaptured({"--quiet", "run", "--frames", "1", "--data", data()});
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;

    // A tool whose generator is noisy shows its info lines only when asked.
    const std::string obj = (scratch.path() / "cave.obj").string();
    const std::string glb = (scratch.path() / "cave.glb").string();
    // Needs no --data, because cave doesn't pass through the code that saves preferences.
    const AppRun cave = runCaptured({"cave", "--obj", obj, "--gltf", glb});
    EXPECT_EQ(cave.code, 0);
    EXPECT_NE(cave.out.find("cave: wrote "), std::string::npos);
    EXPECT_EQ(cave.err.find("[info]"), std::string::npos) << cave.err;
    const AppRun verbose = runCaptured({"cave", "--obj", obj, "--gltf", glb, "--verbose"});
    EXPECT_NE(verbose.err.find("[info]"), std::string::npos);
}

TEST_F(AppTest, HelpGoesToStandardOutputUsageErrorsAndFailuresToStandardError)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        bool bOut;       // something on standard output
        const char* err; // what standard error holds; empty: nothing
    };
    // Code 2 means the parser refused the line, as with --mesh lacking its value; code 1 means the
    // command ran and failed, as with a mesh name that doesn't exist.
    const std::vector<Case> cases = {
        {{"--help"}, 0, true, ""},
        {{"menu", "--help"}, 0, true, ""},
        {{"--version"}, 0, true, ""},
        {{"lod", "--mesh"}, 2, false, "vellamoor lod: "},
        {{"lod", "--mesh", "NoSuchMesh"}, 1, false, "lod: no mesh 'meshes/NoSuchMesh' in the content"},
        {{"export", "--scene", "NoSuchScene", "--out", "x.glb", "--data", data()},
         1,
         false,
         "[error] export: no scene named 'NoSuchScene'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const AppRun r = runCaptured(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(!r.out.empty(), c.bOut) << r.out;
        // An empty expectation demands complete silence on standard error, whereas other cases
        // only need their text to occur somewhere.
        if (*c.err == '\0') {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
}

TEST_F(AppTest, ListPrintsWhatTheOtherCommandsTake)
{
    const AppRun meshes = runCaptured({"list", "meshes"});
    EXPECT_EQ(meshes.code, 0);
    EXPECT_NE(meshes.out.find("\nSnowRock\n"), std::string::npos) << meshes.out;

    const AppRun scenes = runCaptured({"list", "scenes"});
    EXPECT_EQ(scenes.code, 0);
    for (const char* scene : {"\nDemoShapes\n", "\nTestMap\n", "\nMainMenu\n"}) {
        // The newlines on both sides make a name match a whole line, so TestMap isn't found inside
        // a longer name. The one put in front lets the first line match too.
        EXPECT_NE(("\n" + scenes.out).find(scene), std::string::npos) << scenes.out;
    }

    const AppRun maps = runCaptured({"list", "maps", "--data", data()});
    EXPECT_EQ(maps.code, 0);
    EXPECT_NE(("\n" + maps.out).find("\nTestMap\n"), std::string::npos) << maps.out;
    EXPECT_EQ(("\n" + maps.out).find("\nMainMenu\n"), std::string::npos) << "no map";
    EXPECT_EQ(maps.err.find("Using URL"), std::string::npos) << "no maps host is set, so nothing is fetched";

    const AppRun buttons = runCaptured({"list", "buttons"});
    EXPECT_EQ(buttons.code, 0);
    EXPECT_NE(("\n" + buttons.out).find("\nOptions\n"), std::string::npos) << buttons.out;
}

} // namespace
