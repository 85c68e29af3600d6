/*
 * Turns an argument list into one command run and one exit code. The parser's text is printed
 * first, and if there is nothing to run the function ends there. Otherwise the console level and
 * data folder are set before the command is chosen: the tools are called directly, and whatever is
 * left goes to runGameCommand, which registers scenes and ends by saving the preferences. The
 * console level is put back afterwards, but the data folder stays set for the rest of the process.
 */
#include "app/App.h"

#include "app/AppExit.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/ExportCommand.h"
#include "app/ListCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "gameflow/GameScenes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The console level of a command: the generators behind cave and lod log every junction and
/// level for the editor, so they show only warnings unless asked for more.
engine::LogLevel consoleLevel(const CommandLine& line)
{
    // An explicit flag wins over the command's default: plain cave gives Warning, cave with
    // --verbose gives Info, and run with --quiet gives Warning.
    switch (line.verbosity) {
    case Verbosity::Quiet:
        return engine::LogLevel::Warning;
    case Verbosity::Verbose:
        return engine::LogLevel::Info;
    case Verbosity::Normal:
        break;
    }
    return line.command == "cave" || line.command == "lod" ? engine::LogLevel::Warning : engine::LogLevel::Info;
}

int runDemo(const CommandLine& line)
{
    engine::SceneManager::loadScene("Demo");
    for (int frame = 0; frame < line.run.frames && !engine::Engine::isQuitRequested(); ++frame) {
        engine::Engine::step(line.dt);
    }
    engine::Log::info("vellamoor: ran " + std::to_string(line.run.frames) + " frames");
    engine::Engine::reset();
    return 0;
}

/// The commands of the game itself: they keep the preferences, so they write them back at the end.
int runGameCommand(const CommandLine& line)
{
    // Has to come before the branches, since they look scenes up by name.
    registerDemoScenes();
    int code = 0;
    if (line.command == "export") {
        // Every scene play can enter is exported too.
        code = GameScenes::registerAll()
                   ? runExportCommand(line.exportScene.scene, line.exportScene.outPath, line.dt, line.exportScene.bLods)
                   : 1;
    } else if (line.command == "script") {
        // The parsed line is const and the time step is shared between commands, so the options
        // are copied and the step is filled into the copy.
        ScriptOptions options = line.script;
        options.dt = line.dt;
        code = runScriptCommand(options);
    } else if (line.command == "play") {
        PlayOptions options = line.play;
        options.dt = line.dt;
        code = runPlayCommand(options);
    } else if (line.command == "menu") {
        code = runMenuCommand(line.menu);
    } else {
        code = runDemo(line);
    }
    // Reached after a failed command too, so its preferences are still written and its own code is
    // kept.
    return savePreferencesAndExitCode(code);
}

} // namespace

int runApp(const std::vector<std::string>& args)
{
    const ParseResult parsed = parseCommandLine(args);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    // Covers help, version and usage errors. It returns before the console level is touched, so
    // there is nothing to restore.
    if (!parsed.bRun) {
        std::fflush(stdout);
        return parsed.exitCode;
    }
    const CommandLine& line = parsed.line;
    // Kept because one process may call runApp repeatedly, as the tests do; a quiet run must not
    // silence the next one.
    const engine::LogLevel previousLevel = engine::Log::consoleLevel();
    engine::Log::setConsoleLevel(consoleLevel(line));
    if (!line.dataDir.empty()) {
        engine::Paths::setPersistentDataPath(line.dataDir);
    }
    int code = 0;
    if (line.command == "csg-room") {
        code = runCsgRoomCommand(line.csgRoom);
    } else if (line.command == "terrain-world") {
        code = runTerrainWorld(line.terrainWorld);
    } else if (line.command == "cave") {
        code = runCaveCommand(line.cave);
    } else if (line.command == "arena") {
        code = runArenaCommand(line.arena);
    } else if (line.command == "house") {
        code = runHouseCommand(line.house);
    } else if (line.command == "lod") {
        code = runLodCommand(line.lod);
    } else if (line.command == "list") {
        code = runListCommand(line.list.what);
    } else {
        code = runGameCommand(line);
    }
    std::fflush(stdout);
    engine::Log::setConsoleLevel(previousLevel);
    return code;
}
