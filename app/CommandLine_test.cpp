#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, DefaultsAndOptions)
{
    const ParseResult none = parseCommandLine({});
    ASSERT_EQ(none.status, ParseStatus::Ok);
    EXPECT_EQ(none.line.command, "run");
    EXPECT_EQ(none.line.frames, CommandLine::DEFAULT_FRAMES);
    EXPECT_EQ(none.line.dt, CommandLine::DEFAULT_DT);
    EXPECT_TRUE(none.line.dataDir.empty());

    const ParseResult all = parseCommandLine({"run", "--frames", "3", "--dt", "0.5", "--data", "/tmp/x"});
    ASSERT_EQ(all.status, ParseStatus::Ok);
    EXPECT_EQ(all.line.frames, 3);
    EXPECT_EQ(all.line.dt, 0.5f);
    EXPECT_EQ(all.line.dataDir, "/tmp/x");
    EXPECT_EQ(parseCommandLine({"--frames", "0", "--help"}).status, ParseStatus::Help);

    const ParseResult exported = parseCommandLine({"export", "--scene", "DemoShapes", "--out", "a.glb"});
    ASSERT_EQ(exported.status, ParseStatus::Ok);
    EXPECT_EQ(exported.line.command, "export");
    EXPECT_EQ(exported.line.scene, "DemoShapes");
    EXPECT_EQ(exported.line.outPath, "a.glb");

    const ParseResult played = parseCommandLine({"play", "--load", "slot", "--seconds", "2.5", "--save", "next"});
    ASSERT_EQ(played.status, ParseStatus::Ok);
    EXPECT_EQ(played.line.command, "play");
    EXPECT_EQ(played.line.loadName, "slot");
    EXPECT_EQ(played.line.saveName, "next");
    EXPECT_EQ(played.line.seconds, 2.5f);
    EXPECT_FALSE(played.line.bDumpUi);
    EXPECT_TRUE(parseCommandLine({"play", "--dump-ui"}).line.bDumpUi);
    EXPECT_FALSE(played.line.bHooks);
    EXPECT_TRUE(parseCommandLine({"play", "--hooks"}).line.bHooks);
    EXPECT_FALSE(played.line.bDemoItems);
    EXPECT_TRUE(parseCommandLine({"play", "--demo-items"}).line.bDemoItems);
    EXPECT_FALSE(played.line.bDemoActions);
    EXPECT_TRUE(parseCommandLine({"play", "--demo-actions"}).line.bDemoActions);
    EXPECT_FALSE(played.line.bDemoTrees);
    EXPECT_TRUE(parseCommandLine({"play", "--demo-trees"}).line.bDemoTrees);
    EXPECT_LT(played.line.autopilotMinutes, 0.0f); // no autopilot run
    EXPECT_FLOAT_EQ(parseCommandLine({"play", "--autopilot", "10"}).line.autopilotMinutes, 10.0f);
    EXPECT_EQ(played.line.grass, -1); // no grass preference given
    EXPECT_EQ(parseCommandLine({"play", "--grass", "0"}).line.grass, 0);
    EXPECT_EQ(parseCommandLine({"play", "--maps-host", "http://127.0.0.1:8080"}).line.mapsHost,
              "http://127.0.0.1:8080");

    const ParseResult scripted =
        parseCommandLine({"script", "demo.svm", "--map", "SnowIsland", "--event", "A", "--click", "Close", "--event",
                          "B", "--url", "http://h/x", "--seconds", "3"});
    ASSERT_EQ(scripted.status, ParseStatus::Ok);
    EXPECT_EQ(scripted.line.command, "script");
    EXPECT_EQ(scripted.line.scriptFile, "demo.svm");
    EXPECT_EQ(scripted.line.map, "SnowIsland");
    EXPECT_EQ(scripted.line.events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scripted.line.clicks, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(scripted.line.url, "http://h/x");
    EXPECT_TRUE(scripted.line.bSecondsGiven);
    EXPECT_FALSE(parseCommandLine({"script", "demo.svm"}).line.bSecondsGiven);
}

TEST(CommandLine, BadInputIsAnError)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"fly"},
        {"--frames"},
        {"--frames", "x"},
        {"--frames", "-1"},
        {"--frames", "2x"},
        {"--dt", "0"},
        {"--dt", "nan"},
        {"--dt", "-0.1"},
        {"--data"},
        {"--data", ""},
        {"--dt", "1e9"},
        {"export"},
        {"export", "--scene", "DemoShapes"},
        {"--scene"},
        {"play", "--seconds", "-1"},
        {"play", "--map"},
        {"--dt", "1e-30"},
        {"--dt", "0.0009"},
        {"play", "--grass", "-1"},
        {"play", "--grass", "10"},
        {"play", "--grass"},
        {"play", "--autopilot"},
        {"play", "--autopilot", "0"},
        {"play", "--autopilot", "nan"},
        {"play", "--autopilot", "2000"},
        {"script"},
        {"script", "--seconds", "1"},
        {"script", "demo.svm", "--click"},
        {"script", "demo.svm", "--event", ""},
        {"play", "--click", "Close"},
        {"--url", "http://h/x"},
    };
    for (const auto& args : cases) {
        const ParseResult r = parseCommandLine(args);
        EXPECT_EQ(r.status, ParseStatus::Error) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace
