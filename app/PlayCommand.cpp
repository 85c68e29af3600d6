/*
 * Plays a level without a player at the controls and reports what happens. The entry point checks
 * the numbers, then the run loads the menu, asks for a map or a saved game, steps frames until the
 * level entry ends, runs the chosen demos, plays on and saves. Game time moves in fixed steps,
 * with new notifications printed after each one. The game's static entry flag and entry error link
 * the request to the wait, so the flag must be cleared before each request. The engine is reset
 * after the run, whatever its result; the UI dump has to come before that.
 */
#include "app/PlayCommand.h"

#include "app/ActionsDemo.h"
#include "app/AutopilotRun.h"
#include "app/CharactersReport.h"
#include "app/CommandLine.h"
#include "app/EnvironmentReport.h"
#include "app/HeadlessScreen.h"
#include "app/ItemsDemo.h"
#include "app/TreesDemo.h"
#include "common/Hook.h"
#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/Text.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/GameScenes.h"
#include "gameflow/GameStarter.h"
#include "gameflow/MapScenes.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/SavePath.h"
#include "gameflow/UICanvasAssetDownload.h"
#include "player/FirstPersonController.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

/// Frames of the menu before a level is asked for: past the delayed hiding of the loading screen.
constexpr float MENU_SECONDS = 0.2f; // [Units: s]
/// The level entry takes 33 frames; more than this means it never ended.
constexpr int MAX_ENTRY_FRAMES = 1000;
/// Longest real wait for the maps list or a map download.
constexpr auto NETWORK_WAIT = std::chrono::seconds(120);

/// Frames of dt that cover seconds; none when there would be more than CommandLine::MAX_FRAMES.
std::optional<int> framesFor(float seconds, float dt)
{
    const float ratio = seconds / dt; // in float, as the step itself is
    // Written as a negated comparison so that NaN fails too, as does infinity; both would be
    // undefined when converted to int below.
    if (!(ratio <= static_cast<float>(CommandLine::MAX_FRAMES))) {
        return std::nullopt;
    }
    // Rounds up so the time is fully covered: 1 s at a step of 0.3 s is 3.33, so 4 frames. Zero
    // seconds give 0 frames, which is why callers that need progress take at least 1.
    return static_cast<int>(std::ceil(ratio));
}

using HeadlessScreen::NotificationEcho;

void closeMessageBox()
{
    HeadlessScreen::closeMessageBox("play");
}

// Steps up to `count` frames, fewer once the game asks to quit. A dialog opened in one frame is
// closed before the next, unless `bCloseDialogs` is false, for a caller that deals with dialogs
// itself.
void stepFrames(int count, float dt, NotificationEcho& echo, bool bCloseDialogs = true)
{
    for (int i = 0; i < count && !engine::Engine::isQuitRequested(); ++i) {
        engine::Engine::step(dt);
        echo.printNewLines();
        if (bCloseDialogs) {
            closeMessageBox();
        }
    }
}

/// Steps frames, with short real pauses for the network, while `busy` holds; false when it still
/// does after NETWORK_WAIT.
bool stepWhile(const std::function<bool()>& busy, float dt, NotificationEcho& echo)
{
    // Measured on the steady clock, which a change of the system time does not move. The limit is
    // real time, while the game's own time advances by `dt` per round.
    const auto until = std::chrono::steady_clock::now() + NETWORK_WAIT;
    while (busy() && std::chrono::steady_clock::now() < until && !engine::Engine::isQuitRequested()) {
        stepFrames(1, dt, echo);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more instead of reporting the timeout, so work that ended in the very last frame
    // still counts. A quit while still busy gives false.
    return !busy();
}

/// Told how the download of the map to enter ended.
struct DownloadWatch : IMapDownloadedListener {
    // Done without ok means the download failed; neither set means it is still running.
    bool bDone = false;
    bool bOk = false;
    void onDownloadSuccess() override { bDone = bOk = true; }
    void onDownloadError() override { bDone = true; }
};

/// A map of the maps list is downloaded when missing or outdated, then opened so its scene loads by
/// name; a map the list does not have is left to the checks of a built-in map.
bool prepareDownloadableMap(const std::string& map, float dt, NotificationEcho& echo)
{
    BundlesManager& manager = BundlesManager::Singleton();
    // The list must be complete before it is searched, or a map that is on offer would look
    // unknown.
    if (!stepWhile([&manager] { return manager.bGettingMapsListNow; }, dt, echo)) {
        engine::Log::error("play: the maps list did not arrive");
        return false;
    }
    if (!manager.hasMapAvailable(map)) {
        // True here does not mean the map exists. The caller looks for its scene again and reports
        // the unknown name together with the known ones.
        return true;
    }
    // A map that is already here and up to date skips the download and is only opened.
    if (!manager.hasMapBought(map) || manager.requiresUpdate(map)) {
        engine::Log::info("play: downloading " + engine::Log::escape(map));
        DownloadWatch watch;
        UICanvasAssetDownload::beginDownloadMap(map, &watch);
        const bool bEnded = stepWhile([&watch] { return !watch.bDone; }, dt, echo);
        // Cleared after success, failure and timeout alike, before `watch` goes out of scope at
        // the end of this block.
        UICanvasAssetDownload::list = nullptr;
        if (!bEnded || !watch.bOk) {
            engine::Log::error("play: the download of " + engine::Log::escape(map) + " failed");
            return false;
        }
    }
    // Needed for a fresh download as well as for one from an earlier run: the level is loaded by
    // scene name, which works only once the packages are open.
    if (manager.precacheMap(map) == nullptr) {
        engine::Log::error("play: the packages of " + engine::Log::escape(map) + " could not be opened");
        return false;
    }
    return true;
}

/// Asks for the level (or the saved game); false (logged) when it cannot be entered.
bool requestLevel(const PlayOptions& options, NotificationEcho& echo)
{
    // A saved game wins over a map name: when both are given, `map` is not looked at.
    if (!options.loadName.empty()) {
        return SaveLoad::loadGame(playSavePath(options.loadName));
    }
    const std::string map = options.map.empty() ? GameScenes::TEST_MAP : options.map;
    // The order of the two conditions matters: a built-in map is already registered, so it starts
    // without waiting for the network.
    if (!engine::SceneManager::isSceneRegistered(map) && !prepareDownloadableMap(map, options.dt, echo)) {
        return false;
    }
    // Checked again because the step above also returns true for a map the list does not have.
    if (!engine::SceneManager::isSceneRegistered(map)) {
        engine::Log::error("play: no map named " + engine::Log::escape(map) + "; " + knownMapsText());
        return false;
    }
    // Being registered is not enough: other scenes are registered by name too, and one that is not
    // a map is turned down with its reason.
    if (const std::string why = MapScenes::whyNotAMap(map); !why.empty()) {
        engine::Log::error("play: " + why);
        return false;
    }
    // This only starts the change of level. The entry runs in the frames that follow, so the
    // caller has to step them with `waitForLevelEntry`.
    GameStarter::menu_startLevelWithLoadingScreen(map);
    return true;
}

// Steps frame by frame until the entry flag is set. The caller must have cleared the flag before
// its request; left over from an earlier entry, it would end the wait at once. True says that the
// entry ended, not that it went well: `lastEntryError` tells that.
bool waitForLevelEntry(float dt, NotificationEcho& echo)
{
    for (int i = 0; i < MAX_ENTRY_FRAMES && !GameStarter::bLastEntryFinished; ++i) {
        stepFrames(1, dt, echo);
    }
    if (!GameStarter::bLastEntryFinished) {
        engine::Log::error("play: the level entry did not end");
    }
    return GameStarter::bLastEntryFinished;
}

void reportPlayer(const char* when)
{
    const FirstPersonController* player = FirstPersonController::instance.get();
    // A level without a player is worth a warning but does not fail the run.
    if (player == nullptr) {
        engine::Log::warning("play: no player in the level");
        return;
    }
    const engine::Vector3 p = player->transform().position();
    char text[200];
    // `snprintf` cuts the line to the buffer, so a long `when` loses the end of the text instead
    // of writing past it.
    std::snprintf(text, sizeof text, "play: %s player at (%.2f, %.2f, %.2f), health %.1f, food %.2f, water %.2f", when,
                  p.x, p.y, p.z, player->getHealth(), player->bar_food, player->bar_water);
    engine::Log::info(text);
}

/// A loaded game shows what its storages block brought back; a new one runs the walk-through.
/// The main camera's view at the screen's size, as PNG at `path`.
bool writeScreenshot(const std::string& path)
{
    const engine::Camera* camera = engine::Camera::main();
    // A missing camera fails the command like a failed write, since the screenshot was asked for.
    if (camera == nullptr) {
        engine::Log::error("play: no main camera to take the screenshot " + path + " with");
        return false;
    }
    const int width = engine::Camera::screenWidth();
    const int height = engine::Camera::screenHeight();
    if (!engine::OffscreenRenderer::writePng(*camera, width, height, path)) {
        engine::Log::error("play: could not write the screenshot " + path);
        return false;
    }
    const engine::Vector3 at = camera->transform().position();
    std::array<char, 64> where{};
    std::snprintf(where.data(), where.size(), "(%.1f, %.1f, %.1f)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    engine::Log::info("play: wrote " + path + " (" + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels, the view of " + camera->gameObject().name() + " at " + where.data() + ")");
    return true;
}

// Prints the storages, then runs the demo for a new game only; in a loaded one the storages should
// show what the save held, not what the demo does.
bool runItemsDemo(const PlayOptions& options, NotificationEcho& echo)
{
    ItemsDemo::printStorages("after entering");
    if (!options.loadName.empty()) {
        return true;
    }
    const float dt = options.dt;
    // The demo moves the game on through this callback, which steps at least one frame even for 0
    // s. The wait it asks for has to fit into MAX_FRAMES at this step, as the count is read from
    // the optional directly.
    return ItemsDemo::run([dt, &echo](float seconds) { stepFrames(std::max(1, *framesFor(seconds, dt)), dt, echo); });
}

/// A loaded game shows the trees its block brought back; a new one fells one first.
bool runTreesDemo(const PlayOptions& options, NotificationEcho& echo)
{
    TreesDemo::printTrees("after entering");
    if (!options.loadName.empty()) {
        return true;
    }
    const float dt = options.dt;
    // Same contract as in the items demo: at least one frame per wait, with notifications printed
    // and dialogs closed along the way.
    return TreesDemo::run([dt, &echo](float seconds) { stepFrames(std::max(1, *framesFor(seconds, dt)), dt, echo); });
}

/// The wiring as entered: one line per hook, then how many are still empty.
void printHooks()
{
    const std::vector<HookState> hooks = HookList::all();
    const auto empty = std::count_if(hooks.begin(), hooks.end(), [](const HookState& h) { return !h.bFilled; });
    std::fputs(HookList::describe().c_str(), stdout);
    engine::Log::info("play: " + std::to_string(hooks.size()) + " hooks, " + std::to_string(empty) + " empty");
}

// Sets the bars given on the command line. A negative value leaves its bar as the level entry set
// it, while 0 is a real value and empties it. Needs the player, so it does nothing before a level
// is entered.
void setBars(const PlayOptions& options)
{
    FirstPersonController* player = FirstPersonController::instance.get();
    if (player == nullptr) {
        return;
    }
    if (options.food >= 0.0f) {
        player->bar_food = options.food;
    }
    if (options.water >= 0.0f) {
        player->bar_water = options.water;
    }
    // Comes after both assignments, so that the display is brought up to date with the two new
    // values at once.
    player->refreshAllBars();
}

/// The autopilot plays minute by minute; dialogs are left to it once it has taken over.
void runAutopilot(const PlayOptions& options, NotificationEcho& echo, AutopilotRun& run)
{
    // Can be read without a check because `runPlayCommand` has already tested the same minutes and
    // step.
    const int frames = *framesFor(options.autopilotMinutes * 60.0f, options.dt);
    // At a step of 0.25 s a minute is 240 frames. A run of 1.5 minutes is 360, so one minute line
    // is printed and the last half minute shows only in the summary.
    const int minuteFrames = std::max(1, *framesFor(60.0f, options.dt));
    for (int done = 0; done < frames && !engine::Engine::isQuitRequested();) {
        // Steps the engine itself instead of calling `stepFrames`, because whether a dialog is
        // closed here depends on the state of the player after this very frame.
        engine::Engine::step(options.dt);
        echo.printNewLines();
        const FirstPersonController* player = FirstPersonController::instance.get();
        // Until the autopilot has taken over, or while there is no player, nobody else would
        // answer a dialog, so it is closed here.
        if (player == nullptr || !player->bLastTimeRunAI) {
            closeMessageBox();
        }
        run.tick(options.dt);
        if (++done % minuteFrames == 0) {
            run.printMinute(done / minuteFrames);
        }
    }
    engine::Log::info("play: ran " + engine::Log::escape(GameStarter::curLevel) + " for " + std::to_string(frames) +
                      " frames with the autopilot");
    run.printSummary();
}

/// Writes the blocks once, at the first fixed step after the read: the objects the read made have
/// had their Start (storages join their list there), and no game logic has run on them yet.
struct ReadBackWriter : engine::EngineSystem {
    std::vector<SavedBlockBytes> blocks;
    bool bWritten = false;
    void beforeFixedStep() override
    {
        // Later fixed steps must not write again: game logic has run by then, and the blocks would
        // no longer match the save byte for byte.
        if (!bWritten) {
            blocks = SaveLoad::writeBlocks();
            bWritten = true;
        }
    }
};

/// Saves, loads the save back and compares: the blocks as read, written before any frame runs, byte
/// for byte; then the blocks after the level entry within what its frames change.
bool saveAndCompare(const PlayOptions& options, NotificationEcho& echo)
{
    const std::string path =
        playSavePath(options.saveName.empty() ? std::string(PlayOptions::AUTOPILOT_SAVE) : options.saveName);
    // Taken right before saving with no frame in between, so the bytes compared later describe the
    // same state as the file.
    const std::vector<SavedBlockBytes> saved = SaveLoad::writeBlocks();
    if (!SaveLoad::saveGame(path)) {
        return false;
    }
    ReadBackWriter read;
    // The writer joins the engine only once the blocks have been read. Added earlier, it could
    // fire on a fixed step of the old level and keep the blocks of the wrong objects.
    SaveLoad::onBlocksRead = [&read](LoadingGameError) { engine::Engine::addSystem(&read); };
    // Still true from the first entry; without this the wait would end before the save is loaded.
    GameStarter::bLastEntryFinished = false;
    const bool bEntered = SaveLoad::loadGame(path) && waitForLevelEntry(options.dt, echo);
    // The hook and the engine both hold on to the local `read`, so both let go of it here, before
    // any return.
    SaveLoad::onBlocksRead = nullptr;
    engine::Engine::removeSystem(&read);
    // An entry can finish and still carry an error, so both are checked.
    if (!bEntered || GameStarter::lastEntryError != LoadingGameError::NoError) {
        engine::Log::error("play: the autopilot's save could not be loaded back");
        return false;
    }
    // Both results are worked out before they are combined, so a difference in the first does not
    // keep the second comparison from running and reporting.
    const bool bRead = AutopilotRun::compareExactly(saved, read.blocks, "read back and written before any frame");
    const bool bEntry = AutopilotRun::compareAfterEntry(saved, SaveLoad::writeBlocks());
    return bRead && bEntry;
}

// Runs the whole session and returns the exit code. The steps build on each other: scenes are
// registered before any is loaded, settings come before the menu, and demos and reports need the
// level entered. Most failures return at once, so nothing is saved after them.
int play(const PlayOptions& options)
{
    if (!GameScenes::registerAll()) {
        return 1;
    }
    if (options.grass) {
        Settings::setGrass(*options.grass);
    }
    if (!options.mapsHost.empty()) {
        if (!Constants::setMapsHost(options.mapsHost)) {
            engine::Log::error("play: --maps-host needs a host name, or an address with http:// or https://");
            return 1;
        }
        engine::Preferences::save();
    }
    NotificationEcho echo;
    const bool bAutopilot = options.autopilotMinutes > 0.0f;
    if (bAutopilot) {
        AutopilotRun::forceOn();
    }
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    // The menu gets its frames before a level is asked for. This frame count was checked in
    // `runPlayCommand`.
    stepFrames(*framesFor(MENU_SECONDS, options.dt), options.dt, echo);
    // Cleared after the menu's frames and right before the request, so that the wait sees only the
    // entry asked for here, even if an earlier run in this process left it true.
    GameStarter::bLastEntryFinished = false;
    if (!requestLevel(options, echo) || !waitForLevelEntry(options.dt, echo)) {
        return 1;
    }
    // The player exists only after the entry; set before the first report, the new bars already
    // show in it.
    setBars(options);
    EnvironmentReport environment;
    reportPlayer("entered:");
    environment.print("entered:");
    CharactersReport::print("play: entered:");
    if (options.bListHooks) {
        printHooks();
    }
    if (options.bDemoItems && !runItemsDemo(options, echo)) {
        return 1;
    }
    // For a loaded game this demo is skipped without a word, unlike the items and trees demos,
    // which still print their state.
    if (options.bDemoActions && options.loadName.empty() && !ActionsDemo::run([&options, &echo](float seconds) {
            stepFrames(std::max(1, *framesFor(seconds, options.dt)), options.dt, echo);
        })) {
        return 1;
    }
    if (options.bDemoTrees && !runTreesDemo(options, echo)) {
        return 1;
    }
    // The caller's own step, which may end the command by returning false. Its waits leave dialogs
    // open, so it can look at them or press their buttons.
    if (options.afterEntering && !options.afterEntering([&options, &echo](float seconds) {
            stepFrames(std::max(1, *framesFor(seconds, options.dt)), options.dt, echo, false);
        })) {
        return 1;
    }
    // An autopilot run ends in this branch: `seconds` and the screenshot are not used, and the
    // exit code depends on the save comparing equal.
    if (bAutopilot) {
        AutopilotRun run;
        runAutopilot(options, echo, run);
        reportPlayer("end:");
        return saveAndCompare(options, echo) ? 0 : 1;
    }
    const int frames = *framesFor(options.seconds, options.dt);
    const int reportFrames = std::max(1, *framesFor(PlayOptions::REPORT_INTERVAL, options.dt));
    for (int done = 0; done < frames;) {
        // The last chunk may be shorter: 100 frames with a report every 30 run as 30, 30, 30 and
        // 10, with reports after 30, 60 and 90.
        const int chunk = std::min(reportFrames, frames - done);
        stepFrames(chunk, options.dt, echo);
        done += chunk;
        // The state after the final chunk is left to the "end:" report, so it is not printed
        // twice.
        if (done < frames) {
            const std::string when = std::to_string(static_cast<int>(std::lround(done * options.dt))) + " s:";
            reportPlayer(when.c_str());
            environment.print(when);
            CharactersReport::print("play: " + when);
        }
    }
    engine::Log::info("play: ran " + engine::Log::escape(GameStarter::curLevel) + " for " + std::to_string(frames) +
                      " frames");
    reportPlayer("end:");
    environment.print("end:");
    CharactersReport::print("play: end:");
    if (options.bDemoItems) {
        ItemsDemo::printStorages("before saving");
    }
    if (options.bDemoTrees) {
        TreesDemo::printTrees("before saving");
    }
    // Comes before the check of the entry error, so a save that was read only in part can still be
    // looked at in a picture.
    if (!options.screenshotPath.empty() && !writeScreenshot(options.screenshotPath)) {
        return 1;
    }
    // A game that was read only in part would lose the rest if it were saved, so the save is not
    // written. The command returns 1 even when no save was asked for.
    if (GameStarter::lastEntryError != LoadingGameError::NoError) {
        if (!options.saveName.empty()) {
            engine::Log::error("play: the save was not read whole (" +
                               std::string(loadingGameErrorName(GameStarter::lastEntryError)) + "), so " +
                               engine::Log::escape(options.saveName) + " is not written");
        }
        return 1;
    }
    if (!options.saveName.empty() && !SaveLoad::saveGame(playSavePath(options.saveName))) {
        return 1;
    }
    return 0;
}

} // namespace

// Lists the registered maps first, in the registry's order, then those known only from the maps
// list, sorted. Without a manager there are only the registered ones.
std::vector<std::string> knownMapNames()
{
    std::vector<std::string> names;
    for (const std::string& scene : engine::SceneManager::registeredSceneNames()) {
        if (MapScenes::isMapScene(scene)) {
            names.push_back(scene);
        }
    }
    std::vector<std::string> listed;
    if (const BundlesManager* manager = BundlesManager::existing()) {
        for (const MapWrapper& m : manager->allAvailableMaps) {
            // A map can be both registered and in the list; it is then named once, among the
            // registered ones.
            if (std::find(names.begin(), names.end(), m.sceneName) == names.end()) {
                listed.push_back(m.sceneName);
            }
        }
    }
    // Sorting has to come first, because `unique` drops only neighbours that are equal: b, a, b
    // becomes a, b, b and then a, b.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    names.insert(names.end(), listed.begin(), listed.end());
    return names;
}

// Builds a part of a sentence, without capital or full stop, because it is put after a semicolon
// in other messages, as in `requestLevel`.
std::string knownMapsText()
{
    std::string text = "the maps are";
    const std::vector<std::string> names = knownMapNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? " " : ", ") + engine::Log::escape(names[i]);
    }
    if (names.empty()) {
        text = "there are no maps";
    }
    // Says why maps may be missing from the names above. The hint about the host is added only
    // while the placeholder host is in use.
    const BundlesManager* manager = BundlesManager::existing();
    if (manager != nullptr && !manager->listProblem.empty()) {
        text += "; the maps list was not fetched: " + manager->listProblem;
        if (Constants::isPlaceholderHost()) {
            text += "; --maps-host HOST sets one";
        }
    }
    return text;
}

// Starts a new fetch of the maps list and steps frames until it is over. True means that the
// waiting ended, not that the list is good; `listProblem` says what went wrong with it. `dt` is
// not checked here, and the engine is not reset afterwards.
bool awaitMapsList(float dt)
{
    if (!GameScenes::registerAll()) {
        return false;
    }
    BundlesManager& manager = BundlesManager::Singleton();
    manager.tryToGetMapsListAgain();
    NotificationEcho echo;
    // Waits for the parsing of the map settings as well as for the list, since either can still be
    // running when the other is not.
    const bool bArrived =
        stepWhile([&manager] { return manager.bGettingMapsListNow || manager.bParsingMapSettingsNow; }, dt, echo);
    if (!bArrived) {
        engine::Log::error("play: the maps list did not arrive");
    }
    return bArrived;
}

// Saving and loading both get their path here, so the same name leads to the same file.
std::string playSavePath(const std::string& name)
{
    return SavePath::forArgument(name).string();
}

int runPlayCommand(const PlayOptions& options)
{
    // The comparisons are negated so that NaN is refused as well, and infinity is caught by
    // `isfinite`. All of this happens before the engine is touched.
    if (!(options.dt >= CommandLine::MIN_DT) || !std::isfinite(options.dt) || !(options.seconds >= 0.0f) ||
        !std::isfinite(options.seconds)) {
        engine::Log::error("play: the step must be at least " + std::to_string(CommandLine::MIN_DT) +
                           " s and the seconds at least 0");
        return 1;
    }
    // Tests the counts that `play` later reads without a check. Negative autopilot minutes count
    // as 0, which means no autopilot.
    if (!framesFor(options.seconds, options.dt) || !framesFor(MENU_SECONDS, options.dt) ||
        !framesFor(std::max(0.0f, options.autopilotMinutes) * 60.0f, options.dt)) {
        engine::Log::error("play: " + std::to_string(options.seconds) + " s at a step of " +
                           std::to_string(options.dt) + " s are more than " + std::to_string(CommandLine::MAX_FRAMES) +
                           " frames; use a longer step or fewer seconds");
        return 1;
    }
    const int code = play(options);
    // Dumped before the reset, while the run's canvases are still there, and after a failed run as
    // well, where the screen may show why.
    if (options.bDumpUi) {
        std::fputs(engine::CanvasDump::dumpAll().c_str(), stdout);
    }
    engine::Engine::reset();
    return code;
}
