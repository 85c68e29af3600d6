// The script command: enter a map, run one script file from the script folders on an object of its
// own, raise game events and press buttons at set times, and print what the scene did.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ScriptOptions {
    static constexpr const char* OBJECT_NAME = "ScriptDemo";
    /// The function the object runs when it wakes.
    static constexpr const char* ENTRY_FUNCTION = "main";
    /// The static the URL of --url is stored in before the script starts.
    static constexpr const char* URL_STATIC = "demoUrl";
    /// Game time before the first action and between two actions. [Units: s]
    static constexpr float ACTION_INTERVAL = 1.0f;
    static constexpr float DEFAULT_SECONDS = 10.0f; // [Units: s]

    std::string file;                // a name inside the script folders ("demo.svm")
    std::string map;                 // --map NAME; empty: the test map
    float seconds = DEFAULT_SECONDS; // --seconds S of game time after the script starts
    float dt = 0.02f;                // the fixed step [Units: s]
    std::vector<std::string> events; // --event NAME: raised on the bus, first, in order
    std::vector<std::string> clicks; // --click NAME: pressed after the events, in order
    std::string url;                 // --url URL [opt]: the script's download address
    bool bDumpUi = false;            // --dump-ui
    /// [opt] Called after the seconds with the level still loaded.
    std::function<void()> atEnd;
};

/// Runs the command. Each event and click takes the next ACTION_INTERVAL of game time; a button
/// that is not visible when its turn comes is an error. The log (script messages included), the
/// notifications and, at the end, the centre text go to the log.
/// Returns 0 when the map was entered, the script started and every click found its button; else 1.
int runScriptCommand(const ScriptOptions& options);
