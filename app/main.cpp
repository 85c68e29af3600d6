// vellamoor: the headless game and its tool commands.
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/ExportCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_USAGE = 2;

// Log lines go to standard output, so a run reads as one stream.
void logToStdout()
{
    engine::Log::setConsoleEnabled(false);
    engine::Log::addSink([](engine::LogLevel level, std::string_view message) {
        std::printf("[%s] %.*s\n", engine::Log::levelName(level), static_cast<int>(message.size()), message.data());
    });
}

int runDemo(const CommandLine& line)
{
    engine::SceneManager::loadScene("Demo");
    for (int frame = 0; frame < line.frames && !engine::Engine::isQuitRequested(); ++frame) {
        engine::Engine::step(line.dt);
    }
    engine::Log::info("vellamoor: ran " + std::to_string(line.frames) + " frames");
    engine::Engine::reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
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
    if (!parsed.line.dataDir.empty()) {
        engine::Paths::setPersistentDataPath(parsed.line.dataDir);
    }
    registerDemoScenes();
    int code = 0;
    if (parsed.line.command == "export") {
        code = runExportCommand(parsed.line.scene, parsed.line.outPath, parsed.line.dt);
    } else {
        code = runDemo(parsed.line);
    }
    engine::Preferences::save();
    return code;
}
