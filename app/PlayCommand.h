// The play command: start the game headless, enter a map through the level entry (or a saved game),
// run it for some seconds of game time at a fixed step, and optionally save at the end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PlayOptions {
    static constexpr float DEFAULT_SECONDS = 5.0f; // [Units: s]
    static constexpr float DEFAULT_DT = 0.02f;     // [Units: s]

    std::string map;                 // --map NAME; empty: the test map
    std::string mapsHost;            // --maps-host HOST [opt]: stored as the maps host setting
    float seconds = DEFAULT_SECONDS; // --seconds S [Limit: >= 0]
    float dt = DEFAULT_DT;           // the fixed step [Limit: >= CommandLine::MIN_DT]
    std::string saveName;            // --save NAME [opt]: written at the end
    std::string loadName;            // --load NAME [opt]: the game starts from it instead of --map
    std::string screenshotPath;      // --screenshot PATH [opt]: the main camera's view at the end, as PNG
    bool bDumpUi = false;            // --dump-ui: print what the screen shows at the end
    bool bListHooks = false;         // --hooks: print every hook, filled or empty, after entering
    /// --demo-items: right after entering a new game, the items walk-through (ItemsDemo); the
    /// storages are printed after entering and before saving.
    bool bDemoItems = false;
    /// --demo-actions: right after entering a new game, the player's actions walk-through (ActionsDemo).
    bool bDemoActions = false;
    /// --demo-trees: right after entering a new game, the trees walk-through (TreesDemo); the trees
    /// are printed after entering and before saving.
    bool bDemoTrees = false;
    /// --autopilot MINUTES: the autopilot plays for that many game minutes (instead of --seconds),
    /// then the game is saved (to --save, else "autopilot"), loaded back and compared block by block.
    float autopilotMinutes = -1.0f; // [opt: below 0 off]
    std::optional<int> grass;       // --grass N: the grass preference stored before the game starts
    float food = -1.0f;             // --food N: the food bar after entering [opt: below 0 keeps it]
    float water = -1.0f;            // --water N: the water bar after entering [opt: below 0 keeps it]
    /// [opt] Runs after entering and the walk-throughs, before the seconds; it is given a stepper of
    /// game seconds that leaves shown dialogs open for the caller to answer. False fails the command.
    std::function<bool(const std::function<void(float seconds)>& step)> afterEntering;
    /// Game time between two reports of the player's bars. [Units: s]
    static constexpr float REPORT_INTERVAL = 100.0f;
    /// The save of an autopilot run without --save.
    static constexpr const char* AUTOPILOT_SAVE = "autopilot";
};

/// A save NAME is a saved game of the data folder ("slot" is <data>/slot.map) unless it has a
/// folder or an extension, in which case it is that file.
std::string playSavePath(const std::string& name);

/// Runs the play command; the level entry's steps, notifications and errors go to the log, and
/// the player's place and bars every REPORT_INTERVAL seconds of game time. Nobody answers the
/// message box headless: each dialog it shows is closed (logged) the frame it opens.
/// Returns the process exit code: 0 when the map was entered (and saved when asked), 1 otherwise.
int runPlayCommand(const PlayOptions& options);

/// The maps --map takes, as the game knows them now: the built-in map scenes (registered ones
/// only), then the maps list's entries, sorted within each.
std::vector<std::string> knownMapNames();
/// The end of the message for a map nobody has: which maps there are and, when the maps list could
/// not be fetched, why.
std::string knownMapsText();
/// Registers the game's scenes and waits for the maps list as a start-up does (from the maps host
/// when one is set, else from the cache); false (logged) when the scenes or the list fail.
bool awaitMapsList(float dt);
