/*
 * Feeds lists of arguments to parseCommandLine and looks at the ParseResult that comes back; no
 * command is run. The tests cover the three ways a parse can end: options stored in their structs
 * with bRun set, help or version text with exit code 0, and a usage error with exit code 2.
 * Accepted lines go through ok(), while the other two kinds call the parser directly. The help
 * test walks commandNames(), so a new command is covered there without a change to the test.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For lines that must be accepted. EXPECT is used because the ASSERT macros cannot stand in a
// function that returns a value; when a parse fails, its error text is shown and the caller's
// checks still run.
ParseResult ok(const std::vector<std::string>& args)
{
    ParseResult r = parseCommandLine(args);
    EXPECT_TRUE(r.bRun) << r.err;
    return r;
}

TEST(CommandLine, OptionsLandInTheirCommandsOptions)
{
    EXPECT_EQ(ok({}).line.command, "run");
    // No command name at all: "run" is put in front, and its options, together with the shared
    // --dt and --data, have to arrive just as if it had been typed.
    const CommandLine bare = ok({"--frames", "3", "--dt", "0.5", "--data", "/tmp/x"}).line;
    EXPECT_EQ(bare.command, "run");
    EXPECT_EQ(bare.run.frames, 3);
    EXPECT_FLOAT_EQ(bare.dt, 0.5f);
    EXPECT_EQ(bare.dataDir, "/tmp/x");
    EXPECT_EQ(ok({"--quiet", "--frames", "010"}).line.run.frames, 10) << "decimal, not octal";

    const CommandLine played =
        ok({"play", "--load", "slot", "--seconds", "2.5", "--save", "next", "--grass", "0", "--food", "40", "--dump-ui",
            "--hooks", "--demo-items", "--demo-actions", "--demo-trees", "--maps-host", "http://127.0.0.1:8080"})
            .line;
    EXPECT_EQ(played.play.loadName, "slot");
    EXPECT_FLOAT_EQ(played.play.seconds, 2.5f);
    EXPECT_EQ(played.play.saveName, "next");
    EXPECT_EQ(played.play.grass, 0);
    EXPECT_FLOAT_EQ(played.play.food, 40.0f);
    // --water was not given above, so the field must still hold its negative mark for "left out".
    EXPECT_LT(played.play.water, 0.0f);
    EXPECT_TRUE(played.play.bDumpUi && played.play.bListHooks && played.play.bDemoItems && played.play.bDemoActions &&
                played.play.bDemoTrees);
    EXPECT_EQ(played.play.mapsHost, "http://127.0.0.1:8080");
    // An empty optional is different from the stored 0 that "--grass 0" gives a few lines up.
    EXPECT_FALSE(ok({"play"}).line.play.grass.has_value());
    EXPECT_FLOAT_EQ(ok({"play", "--seconds", "1", "--seconds", "2"}).line.play.seconds, 2.0f) << "the last one wins";
    EXPECT_EQ(ok({"lod", "--mesh", "A", "--mesh", "B"}).line.lod.mesh, "B");

    // Events and the click are mixed on purpose: each list must keep its own order, and a repeated
    // --event must add a value where other options would replace theirs. --seconds is left out to
    // see the default.
    const CommandLine scripted = ok({"script", "demo.svm", "--map", "SnowIsland", "--event", "A", "--click", "Close",
                                     "--event", "B", "--url", "http://h/x"})
                                     .line;
    EXPECT_EQ(scripted.script.file, "demo.svm");
    EXPECT_EQ(scripted.script.map, "SnowIsland");
    EXPECT_EQ(scripted.script.events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scripted.script.clicks, std::vector<std::string>{"Close"});
    EXPECT_FLOAT_EQ(scripted.script.seconds, ScriptOptions::DEFAULT_SECONDS);

    const CommandLine exported = ok({"export", "--scene", "DemoShapes", "--out", "a.glb"}).line;
    EXPECT_EQ(exported.exportScene.scene, "DemoShapes");
    EXPECT_EQ(exported.exportScene.outPath, "a.glb");
    EXPECT_FALSE(exported.exportScene.bLods);
    EXPECT_TRUE(ok({"export", "--scene", "DemoShapes", "--out", "a.glb", "--lods"}).line.exportScene.bLods);
    EXPECT_TRUE(ok({"house", "--lods"}).line.house.bLods);
    EXPECT_TRUE(ok({"terrain-world", "--lods"}).line.terrainWorld.bLods);
    EXPECT_LT(ok({"play"}).line.play.autopilotMinutes, 0.0f) << "no autopilot run";
    EXPECT_FLOAT_EQ(ok({"play", "--autopilot", "10"}).line.play.autopilotMinutes, 10.0f);
    EXPECT_EQ(ok({"menu", "--click", "Options", "--click", "Back"}).line.menu.clicks,
              (std::vector<std::string>{"Options", "Back"}));
    // Covers each place a wait can have. Nothing comes before A, so it gets 0; 1 and 0.5 add up to
    // 1.5 before B; C follows B at once and gets 0, which shows that the sum is reset after a
    // click; the last 2 has no click after it and is added to seconds.
    const MenuOptions waited =
        ok({"menu", "--click", "A", "--wait", "1", "--wait", "0.5", "--click", "B", "--click", "C", "--wait", "2"})
            .line.menu;
    EXPECT_EQ(waited.clicks, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(waited.waitsBeforeClicks, (std::vector<float>{0.0f, 1.5f, 0.0f}));
    EXPECT_FLOAT_EQ(waited.seconds, 2.0f) << "a wait after the last click plays on";
    EXPECT_FALSE(ok({"csg-room", "--no-windows", "--size-x", "8"}).line.csgRoom.bWindows);
    // The word -2 has to be taken as the value of --seed and not as an option of its own.
    EXPECT_EQ(ok({"terrain-world", "--preset", "8", "--seed", "-2"}).line.terrainWorld.seed, -2);
    EXPECT_EQ(ok({"cave", "--example", "2"}).line.cave.example, 2);
    EXPECT_EQ(ok({"arena", "--preset", "jumps"}).line.arena.what, "jumps");
    EXPECT_EQ(ok({"house", "--preset", "two-storey"}).line.house.preset, "two-storey");
    EXPECT_EQ(ok({"lod", "--mesh", "SnowRock", "--levels", "8"}).line.lod.levels, 8);
    EXPECT_EQ(ok({"list", "meshes"}).line.list.what, "meshes");
}

TEST(CommandLine, QuietAndVerboseGoBeforeOrAfterTheCommandButNotTogether)
{
    // Before the command the flag is skipped by withCommand; after it, as in the next line, it
    // reaches the program through fallthrough.
    EXPECT_EQ(ok({"--quiet", "play"}).line.verbosity, Verbosity::Quiet);
    EXPECT_EQ(ok({"house", "--verbose"}).line.verbosity, Verbosity::Verbose);
    // A flag alone still means "run", which is then added after the flag.
    EXPECT_EQ(ok({"-q"}).line.verbosity, Verbosity::Quiet);
    EXPECT_EQ(ok({"lod", "--mesh", "A"}).line.verbosity, Verbosity::Normal);
    EXPECT_EQ(parseCommandLine({"--quiet", "--verbose"}).exitCode, ParseResult::EXIT_USAGE);
}

TEST(CommandLine, EveryCommandAnswersHelpWithItsOptionsAndAnExample)
{
    const std::string all = parseCommandLine({"--help"}).out;
    for (const std::string& name : commandNames()) {
        SCOPED_TRACE(name);
        // Looks for the name at the start of an indented line of its own and followed by a space,
        // so a mention within another command's description does not count.
        EXPECT_NE(all.find("\n  " + name + " "), std::string::npos) << all;
        // Four ways to ask for the same help. The last one also shows that a leading --quiet does
        // not hide the command from the parser.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, std::vector<std::string>{name, "-h"},
              std::vector<std::string>{"help", name}, std::vector<std::string>{"--quiet", name, "--help"}}) {
            const ParseResult r = parseCommandLine(args);
            EXPECT_FALSE(r.bRun);
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_TRUE(r.err.empty());
            EXPECT_NE(r.out.find("vellamoor " + name), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("example:\n  vellamoor " + name), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("--help"), std::string::npos);
        }
    }
    // The bare help command builds its text by a different call than --help does, so the two are
    // compared in full.
    EXPECT_EQ(parseCommandLine({"help"}).out, all);
    EXPECT_EQ(parseCommandLine({"-h"}).out, all);
    const ParseResult version = parseCommandLine({"--version"});
    EXPECT_FALSE(version.bRun);
    EXPECT_EQ(version.exitCode, 0);
    // Only the beginning is compared, because the version after it is set by the build.
    EXPECT_TRUE(version.out.starts_with("vellamoor ")) << version.out;
}

TEST(CommandLine, UsageErrorsExitTwoWithTheCommandsName)
{
    struct Case {
        std::vector<std::string> args;
        const char* says; // the start of the error text
    };
    // Each text is only the start of the error, up to the command that has to be named; the
    // wording after it is mostly left open, as much of it comes from CLI11. Several values lie
    // just past a limit: 0.0009 under the shortest step of 0.001, grass 10 over 9, food 101 over
    // 100, levels 9 over 8. In the cave case c.obj and c.mtl differ as names, but the OBJ output
    // puts an MTL beside itself, so they still clash.
    const std::vector<Case> cases = {
        {{"fly"}, "vellamoor: unknown command 'fly'"},
        {{"--bogus"}, "vellamoor run: "},
        {{"help", "fly"}, "vellamoor help: "},
        {{"--frames"}, "vellamoor run: "},
        {{"--frames", "x"}, "vellamoor run: "},
        {{"--frames", "-1"}, "vellamoor run: "},
        {{"--frames", "2x"}, "vellamoor run: "},
        {{"--dt", "0"}, "vellamoor run: "},
        {{"--dt", "nan"}, "vellamoor run: "},
        {{"--dt", "1e9"}, "vellamoor run: "},
        {{"--dt", "1e-30"}, "vellamoor run: "},
        {{"--dt", "0.0009"}, "vellamoor run: "},
        {{"--data"}, "vellamoor run: "},
        {{"--data", ""}, "vellamoor run: "},
        {{"run", "extra"}, "vellamoor run: "},
        {{"play", "--seconds", "-1"}, "vellamoor play: "},
        {{"play", "--map"}, "vellamoor play: "},
        {{"play", "--lods"}, "vellamoor play: "},
        {{"play", "--autopilot"}, "vellamoor play: "},
        {{"play", "--autopilot", "0"}, "vellamoor play: "},
        {{"play", "--autopilot", "nan"}, "vellamoor play: "},
        {{"play", "--autopilot", "2000"}, "vellamoor play: "},
        {{"play", "--grass", "10"}, "vellamoor play: "},
        {{"play", "--food", "101"}, "vellamoor play: "},
        {{"play", "--click", "Close"}, "vellamoor play: "},
        {{"play", "house"}, "vellamoor play: "},
        {{"script"}, "vellamoor script: "},
        {{"script", "demo.svm", "--click"}, "vellamoor script: "},
        {{"script", "demo.svm", "--event", ""}, "vellamoor script: "},
        {{"export"}, "vellamoor export: "},
        {{"export", "--scene", "DemoShapes"}, "vellamoor export: "},
        {{"export", "--scene", "DemoShapes", "--out", "a.stl"}, "vellamoor export: "},
        {{"menu", "--click"}, "vellamoor menu: "},
        {{"menu", "--frames", "3"}, "vellamoor menu: "},
        {{"csg-room", "--size-x", "0.5"}, "vellamoor csg-room: "},
        {{"csg-room", "--obj", "a.obj", "--gltf", "a.obj"}, "vellamoor csg-room: --obj 'a.obj' and --gltf 'a.obj'"},
        {{"terrain-world", "--preset", "x"}, "vellamoor terrain-world: "},
        {{"terrain-world", "--out", "w.stl"}, "vellamoor terrain-world: "},
        {{"cave", "--example", "3"}, "vellamoor cave: "},
        {{"cave", "--obj", "c.obj", "--gltf", "c.mtl"}, "vellamoor cave: "},
        {{"arena", "--preset", "7"}, "vellamoor arena: "},
        {{"arena", "--seed", "x"}, "vellamoor arena: "},
        {{"house", "--preset", "castle"}, "vellamoor house: "},
        {{"house", "--obj", "h.obj", "--gltf", "h.obj"}, "vellamoor house: "},
        {{"lod"}, "vellamoor lod: "},
        {{"lod", "--mesh", "../etc"}, "vellamoor lod: "},
        {{"lod", "--mesh", "SnowRock", "--levels", "9"}, "vellamoor lod: "},
        {{"list"}, "vellamoor list: "},
        {{"list", "trees"}, "vellamoor list: "},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += a + " ";
        }
        // All cases share the checks below, so the joined arguments are attached to a failure to
        // tell which case it was.
        SCOPED_TRACE(shown);
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_FALSE(r.bRun);
        EXPECT_EQ(r.exitCode, ParseResult::EXIT_USAGE);
        // A usage error fills err alone, so nothing reaches standard output.
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(r.err.starts_with(c.says)) << r.err;
        // The hint is added by usageError, so finding it shows that the refusal went through that
        // function, whether it came from CLI11, the name check or the clash check.
        EXPECT_NE(r.err.find("--help' for the options\n"), std::string::npos) << r.err;
    }
}

} // namespace
