// vellamoor: the headless game and its tool commands.
#include "app/AppExit.h"
#include "app/ArenaCommand.h"
#include "app/CaveCommand.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/ExportCommand.h"
#include "app/GeometryCommands.h"
#include "app/HouseCommand.h"
#include "app/LodCommand.h"
#include "app/MenuCommand.h"
#include "app/PlayCommand.h"
#include "app/ScriptCommand.h"
#include "app/TerrainWorldCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Returned for a bad command line, and compared with the menu command's code to tell a usage error
// from a finished run.
constexpr int EXIT_USAGE = 2;

// Log lines go to standard output, so a run reads as one stream.
void logToStdout()
{
    // The console output goes off before the sink is added, or a line could appear twice.
    engine::Log::setConsoleEnabled(false);
    engine::Log::addSink([](engine::LogLevel level, std::string_view message) {
        // A string_view need not end in a zero byte, so the length is passed as the precision of
        // %.*s.
        std::printf("[%s] %.*s\n", engine::Log::levelName(level), static_cast<int>(message.size()), message.data());
    });
}

int runDemo(const CommandLine& line)
{
    engine::SceneManager::loadScene("Demo");
    // A quit request ends the loop early, so line.frames is an upper bound.
    for (int frame = 0; frame < line.frames && !engine::Engine::isQuitRequested(); ++frame) {
        engine::Engine::step(line.dt);
    }
    engine::Log::info("vellamoor: ran " + std::to_string(line.frames) + " frames");
    engine::Engine::reset();
    return 0;
}

int runPlay(const CommandLine& line)
{
    PlayOptions options;
    options.map = line.map;
    options.mapsHost = line.mapsHost;
    options.seconds = line.seconds;
    options.dt = line.dt;
    options.saveName = line.saveName;
    options.screenshotPath = line.screenshotPath;
    options.loadName = line.loadName;
    options.bDumpUi = line.bDumpUi;
    options.bListHooks = line.bHooks;
    options.bDemoItems = line.bDemoItems;
    options.bDemoActions = line.bDemoActions;
    options.bDemoTrees = line.bDemoTrees;
    // A negative value leaves the default of PlayOptions in place; 0 is a real setting and is
    // passed on.
    if (line.grass >= 0) {
        options.grass = line.grass;
    }
    options.food = line.food;
    options.water = line.water;
    return runPlayCommand(options);
}

int runScript(const CommandLine& line)
{
    ScriptOptions options;
    options.file = line.scriptFile;
    options.map = line.map;
    // The script command has a default duration of its own, so the parsed seconds replace it only
    // when they were given on the command line.
    if (line.bSecondsGiven) {
        options.seconds = line.seconds;
    }
    options.dt = line.dt;
    options.events = line.events;
    options.clicks = line.clicks;
    options.url = line.url;
    options.bDumpUi = line.bDumpUi;
    return runScriptCommand(options);
}

} // namespace

int main(int argc, char** argv)
{
    // The tool commands parse their own options.
    if (argc > 1 && std::string(argv[1]) == "csg-room") {
        // Passing argc - 1 and argv + 1 drops the program name, so the command finds its own name
        // at argv[0]: for "csg-room x" it gets an argc of 2. This branch returns before the shared
        // parser, the log sink and the data folder below come into play.
        return runCsgRoomCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "terrain-world") {
        return runTerrainWorldCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "cave") {
        return runCaveCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "lod") {
        return runLodCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "house") {
        return runHouseCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "arena") {
        return runArenaCommand(argc - 1, argv + 1);
    }
    if (argc > 1 && std::string(argv[1]) == "menu") {
        logToStdout();
        const int code = runMenuCommand(argc - 1, argv + 1);
        // A usage error from the menu command skips the saving of preferences.
        return code == EXIT_USAGE ? code : savePreferencesAndExitCode(code);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (parsed.status == ParseStatus::Help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.status == ParseStatus::Error) {
        std::fprintf(stderr, "vellamoor: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return EXIT_USAGE;
    }
    logToStdout();
    // Set before the scenes are registered and the command runs, so that neither works with the
    // default folder first; an empty option leaves the default.
    if (!parsed.line.dataDir.empty()) {
        engine::Paths::setPersistentDataPath(parsed.line.dataDir);
    }
    registerDemoScenes();
    int code = 0;
    if (parsed.line.command == "export") {
        code = runExportCommand(parsed.line.scene, parsed.line.outPath, parsed.line.dt);
    } else if (parsed.line.command == "script") {
        code = runScript(parsed.line);
    } else if (parsed.line.command == "play") {
        code = runPlay(parsed.line);
    } else {
        // Any command name not matched above ends up here.
        code = runDemo(parsed.line);
    }
    return savePreferencesAndExitCode(code);
}
