// The vellamoor command line: one parser for every command. A command's options are declared in
// one place (CommandLine.cpp, one line each) and land in that command's options struct here.
#pragma once

#include "app/ArenaCommand.h"
#include "app/CaveCommand.h"
#include "app/GeometryCommands.h"
#include "app/HouseCommand.h"
#include "app/LodCommand.h"
#include "app/MenuCommand.h"
#include "app/PlayCommand.h"
#include "app/ScriptCommand.h"
#include "app/TerrainWorldCommand.h"

#include <string>
#include <vector>

/// How much of the log reaches the console (standard error).
enum class Verbosity {
    Quiet,   ///< --quiet: warnings and errors only
    Normal,  ///< each command's own choice: every line, or only warnings for the noisy tool commands
    Verbose, ///< --verbose: every line, the tools' own info lines too
};

struct RunOptions {
    int frames = 10; ///< --frames N
};

struct ExportOptions {
    std::string scene;   ///< --scene NAME
    std::string outPath; ///< --out FILE.obj|FILE.glb
    bool bLods = false;  ///< --lods: the coarser levels of detail too
};

struct ListOptions {
    std::string what; ///< scenes, maps, meshes or buttons
};

struct CommandLine {
    static constexpr float DEFAULT_DT = 0.02f; // [Units: s]
    static constexpr int MAX_FRAMES = 10000000;
    /// The shortest step: a thousand frames a second; shorter steps only multiply the frames.
    static constexpr float MIN_DT = 0.001f;                 // [Units: s]
    static constexpr float MAX_DT = 10.0f;                  // [Units: s]
    static constexpr float MAX_SECONDS = 86400.0f;          // [Units: s]
    static constexpr int MAX_GRASS = 9;                     // the grass drop-down's highest index
    static constexpr float MAX_AUTOPILOT_MINUTES = 1440.0f; // a game day [Units: min]

    std::string command = "run";
    Verbosity verbosity = Verbosity::Normal;
    std::string dataDir;   ///< --data DIR [opt]
    float dt = DEFAULT_DT; ///< --dt S of run, play, script and export [Limit: MIN_DT..MAX_DT]

    RunOptions run;
    PlayOptions play;
    ScriptOptions script;
    ExportOptions exportScene;
    MenuOptions menu;
    CsgRoomOptions csgRoom;
    TerrainWorldOptions terrainWorld;
    CaveOptions cave;
    ArenaOptions arena;
    HouseOptions house;
    LodOptions lod;
    ListOptions list;
};

struct ParseResult {
    static constexpr int EXIT_USAGE = 2;
    /// True when `line` is to be run; false when the parse already ended the program (help,
    /// version or a usage error) with `exitCode`.
    bool bRun = false;
    int exitCode = 0;
    std::string out; ///< help or version text, for standard output
    std::string err; ///< the usage error, for standard error
    CommandLine line;
};

/// Parses argv[1..]. Options before any command name belong to "run", as do none at all.
ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The command names, in the order the help lists them.
std::vector<std::string> commandNames();
