// The vellamoor command line: an optional command name, then options.
// Commands: "run" (the default) steps the demo scene headless; "play" enters a map of the game;
// "export" writes a scene's meshes; "script" runs a script file in a map.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    static constexpr int DEFAULT_FRAMES = 10;
    static constexpr float DEFAULT_DT = 0.02f; // [Units: s]
    static constexpr int MAX_FRAMES = 10000000;
    /// The shortest step: a thousand frames a second; shorter steps only multiply the frames.
    static constexpr float MIN_DT = 0.001f;        // [Units: s]
    static constexpr float MAX_DT = 10.0f;         // [Units: s]
    static constexpr float DEFAULT_SECONDS = 5.0f; // [Units: s] of game time for play
    static constexpr float MAX_SECONDS = 86400.0f; // [Units: s]
    static constexpr int MAX_GRASS = 9;            // the grass drop-down's highest index

    std::string command = "run";
    int frames = DEFAULT_FRAMES;     // --frames N [Limit: 0..MAX_FRAMES]
    float dt = DEFAULT_DT;           // --dt S [Limit: MIN_DT..MAX_DT]
    std::string dataDir;             // --data DIR [opt]
    std::string scene;               // --scene NAME (export)
    std::string outPath;             // --out FILE (export: .obj or .glb)
    std::string map;                 // --map NAME (play) [opt]
    std::string mapsHost;            // --maps-host HOST (play) [opt]
    float seconds = DEFAULT_SECONDS; // --seconds S (play) [Limit: 0..MAX_SECONDS]
    std::string saveName;            // --save NAME (play) [opt]
    std::string loadName;            // --load NAME (play) [opt]
    std::string screenshotPath;      // --screenshot PATH (play) [opt]
    bool bDumpUi = false;            // --dump-ui (play)
    bool bHooks = false;             // --hooks (play)
    bool bDemoItems = false;         // --demo-items (play)
    bool bDemoActions = false;       // --demo-actions (play)
    bool bDemoTrees = false;         // --demo-trees (play)
    int grass = -1;                  // --grass N (play): the grass preference to store first [opt: -1]
    float food = -1.0f;              // --food N (play) [Limit: 0..100; opt: below 0 keeps the bar]
    float water = -1.0f;             // --water N (play) [Limit: 0..100; opt: below 0 keeps the bar]
    bool bHelp = false;              // --help
    std::string scriptFile;          // FILE (script): a name inside the script folders
    std::vector<std::string> clicks; // --click NAME (script), repeatable
    std::vector<std::string> events; // --event NAME (script), repeatable
    std::string url;                 // --url URL (script) [opt]
    bool bSecondsGiven = false;      // --seconds was written
};

enum class ParseStatus { Ok, Help, Error };

struct ParseResult {
    ParseStatus status = ParseStatus::Error;
    CommandLine line;
    std::string error; // what was wrong, for Error
};

/// Parses argv[1..]. Unknown commands and options, missing or malformed values are errors.
ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The usage text, ending in a newline.
std::string usageText();
