// The level entry of GameStarter: loading a map scene alone and the stepwise routine that the new
// starter runs once the map's bootstrap has brought the base scene back.
#include "gameflow/GameStarter.h"

#include "creatures/AutoPerchTargetGen.h"
#include "creatures/NavGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "gameflow/AdExtrasPopups.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/LevelSceneConfig.h"
#include "gameflow/LoadModule.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/PlayerSpawn.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/UIPanelNotifications.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "terrain/CloudsParent.h"
#include "terrain/FogControl.h"
#include "terrain/GrassGeneratorForMeshWorld.h"
#include "terrain/WaterManager.h"
#include "world/FloatingItemsSpawner.h"
#include "world/UniversalPrefabCache.h"
#include "world/WaterItemsSpawner.h"

#include <cstdio>

namespace {

/// Start point of a map without a PlayerSpawn.
constexpr engine::Vector3 DEFAULT_SPAWN_POSITION(24.0f, 60.0f, 24.0f);
/// Perch updates run at entry so the birds have their perches at once.
constexpr int PERCH_UPDATES_AT_ENTRY = 100;

// Three decimals in a fixed buffer, so 2.5 becomes "2.500". snprintf never writes past the buffer:
// a value too long for it is cut short but still ends in a null.
std::string secondsText(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

/// Lets `count` frames pass.
engine::Routine frames(int count)
{
    // Each pass suspends the awaiting routine until the next frame. A count of 0 would let it go
    // on in the same frame.
    for (int i = 0; i < count; ++i) {
        co_await engine::nextFrame();
    }
}

} // namespace

void GameStarter::changeLevel(const std::string& v)
{
    // Taken before the map is precached and the scene is loaded, so both times that
    // coro_startNewLevel logs include that work.
    rt_changeLevelStart = engine::Time::realtimeSinceStartup();
    // Stays false until the last step of coro_startNewLevel, which is how an entry still under way
    // is told from a finished one.
    bLastEntryFinished = false;
    BundlesManager::Singleton().precacheMap(v);
    engine::SceneManager::loadScene(v, engine::LoadSceneMode::Single);
}

void GameStarter::menu_startLevelWithLoadingScreen(const std::string& v)
{
    // The loading screen goes up before the scene change begins. On this path finishEntry takes it
    // down again, at step 31.
    LoadingScreen::showLoadingScreenWithRandomHintSafe();
    changeLevel(v);
}

void GameStarter::placePlayer()
{
    engine::Log::info("Looking for player spawn...");
    const std::vector<PlayerSpawn*> spawns = engine::GameObject::findObjectsOfType<PlayerSpawn>();
    // With several spawns the first one found is used and the others are ignored; with none the
    // player starts at DEFAULT_SPAWN_POSITION.
    const engine::Vector3 spawnPos = spawns.empty() ? DEFAULT_SPAWN_POSITION : spawns.front()->transform().position();
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->fullHeal();
        player->teleportTo(spawnPos);
        player->enablePhysics();
        player->showArms();
        // Comes after the teleport, so the drop starts from the spawn point and not from where the
        // player stood before.
        player->dropToFloor();
    }
    engine::Log::info("Calling doPlayerSpawn...");
    // The inventory is told of the spawn even when there is no player controller, as the two are
    // looked up separately.
    if (PlayerInventory* inventory = PlayerInventory::singleton.get()) {
        inventory->onPlayerSpawn();
    }
}

// Takes the answer that step 14 stored instead of asking SaveLoad again, since by step 31 the load
// has already been continued.
void GameStarter::finishEntry(bool bReadingGame)
{
    engine::Log::info("Hiding loading screen");
    if (LoadingScreen* screen = LoadingScreen::Singleton.get()) {
        screen->hideLoadingScreen();
    }
    FirstPersonController* player = FirstPersonController::instance.get();
    // Only a new game gets the first floating and water items, placed from the player's position
    // or, without a player, from a default vector. A game read from a save skips this block.
    if (!bReadingGame) {
        AdExtrasPopups::onNewGameStarted();
        const engine::Vector3 from = player != nullptr ? player->transform().position() : engine::Vector3();
        WaterItemsSpawner::onNewGameStarted(from);
        FloatingItemsSpawner::onNewGameStarted(from);
    }
    if (player != nullptr) {
        player->refreshAllBars();
        player->hideArmsIfDead();
        // placePlayer heals at step 10 and the save is read at step 14, so this sees the player's
        // state after the load, not the healed one.
        if (!player->isAlive()) {
            UIPanelNotifications::AddNotification("You are dead.", UIPanelNotifications::COLOR_RED,
                                                  engine::FontStyle::Bold);
            UIPanelNotifications::AddNotification("Please wait for a video ad and watch it to respawn.",
                                                  UIPanelNotifications::COLOR_WHITE, engine::FontStyle::Bold);
        }
    }
    // A map without the cache is only logged as an error; the entry still finishes.
    if (engine::GameObject::findObjectOfType<UniversalPrefabCache>() == nullptr) {
        engine::Log::error(
            " ERROR / WARNING - you forgot to add UniversalPrefabCache to the map scene (requried for save and load)");
    }
}

void GameStarter::switchOceanForMap()
{
    const engine::GameObject* holder = engine::GameObject::find(LevelSceneConfig::OBJECT_NAME);
    const LevelSceneConfig* config = holder != nullptr ? holder->getComponent<LevelSceneConfig>() : nullptr;
    // Water is the default: a map with no config object, or whose object lacks the component,
    // keeps its ocean. Only a config with bHasWater set to false turns it off.
    WaterManager::setWaterEnabled(config == nullptr || config->bHasWater);
}

// A step's number is the sum of the frames awaited before it: 5 + 1 + 1 puts switchOceanForMap at
// step 7, and the whole routine waits 32 frames. Adding or removing a wait shifts every step after
// it.
engine::Routine GameStarter::coro_startNewLevel()
{
    // Step 0 runs inside the starter's wake; every later step one frame after the one before.
    const float sceneChangeEnd = engine::Time::realtimeSinceStartup();
    // The groups of the level left behind hold only destroyed nodes.
    NavGroup::clearNavGroups();
    co_await frames(5);                      // steps 1-4 empty
    engine::Resources::unloadUnusedAssets(); // step 5
    co_await frames(1);
    engine::Log::info("coro_startNewLevel: After GC Collect"); // step 6
    co_await frames(1);
    switchOceanForMap(); // step 7
    co_await frames(1);
    engine::Log::info("Calling loadDefaultModules..."); // step 8
    loadDefaultModules();
    co_await frames(1);
    // The list is taken once, a frame after the default modules were requested. LoadModule objects
    // that arrive with the scenes requested below are not in it.
    const std::vector<LoadModule*> loads = engine::GameObject::findObjectsOfType<LoadModule>(); // step 9
    engine::Log::info("Loading custom modules, there are " + std::to_string(loads.size()) + " them present");
    for (const LoadModule* load : loads) {
        loadModuleScene(load->requestedModuleName);
    }
    co_await frames(1);
    placePlayer(); // step 10
    co_await frames(1);
    if (AutoPerchTargetGen* perches = AutoPerchTargetGen::Singleton.get()) { // step 11
        for (int i = 0; i < PERCH_UPDATES_AT_ENTRY; ++i) {
            perches->reallyDoUpdate();
        }
    }
    co_await frames(3);                                                   // steps 12, 13 empty
    engine::Log::info("Determining whether game is loading or starting"); // step 14
    // Read before continueLoadingGame and kept for steps 31 and 32, so the whole entry treats the
    // game the same way.
    const bool bReadingGame = SaveLoad::isReadingGame();
    LoadingGameError bReadingGameError = LoadingGameError::NoError;
    if (bReadingGame) {
        // An error is only stored here. The remaining steps still run, so the menus change over
        // and the loading screen is hidden before the player is told.
        bReadingGameError = SaveLoad::continueLoadingGame();
        engine::Log::info("After continueLoadingGame, result is " +
                          std::string(loadingGameErrorName(bReadingGameError)));
    } else {
        engine::Log::info("There was no game loading.");
    }
    co_await frames(1);
    forceStyleUpdate(); // step 15
    co_await frames(1);
    hideMainMenu(); // step 16
    showGameMenu();
    co_await frames(1);
    forceStyleUpdate();                                                                    // step 17
    co_await frames(4);                                                                    // steps 18-20 empty
    if (GrassGeneratorForMeshWorld* grass = GrassGeneratorForMeshWorld::Singleton.get()) { // step 21
        engine::Log::info("Calling grass manager onGameReady");
        grass->onGameReady();
    }
    co_await frames(2);                              // step 22 empty
    FogControl::updateCameraDrawDistanceValue(true); // step 23
    CloudsParent::onCloudsDrawSettingChanged();
    co_await frames(2);                                        // step 24 empty
    engine::Log::info("Waiting a while to let things set up"); // step 25
    co_await frames(6);                                        // steps 26-30 empty
    finishEntry(bReadingGame);                                 // step 31
    co_await frames(1);
    const float entryEnd = engine::Time::realtimeSinceStartup(); // step 32
    const std::string op = bReadingGame ? "LOADED" : "CREATED";
    logStarterMessage(op + " game " + engine::Log::escape(curLevel) + " in " +
                      secondsText(entryEnd - rt_changeLevelStart) + " s");
    logStarterMessage("(Engine lvl change was " + secondsText(sceneChangeEnd - rt_changeLevelStart) + " s)");
    // Set before the finished flag, with no wait between them, so code that sees the flag true
    // also finds the error of this entry and not of the one before.
    lastEntryError = bReadingGameError;
    bLastEntryFinished = true;
    if (bReadingGameError != LoadingGameError::NoError) {
        const std::string text =
            "ERROR: " + std::string(loadingGameErrorName(bReadingGameError)) + "!!! Report it to developeres.";
        engine::Log::error("GameStarter::coro_startNewLevel: Loading game error: " + text); // also without a dialog
        MessageBox::showMessageBox(MessageBoxType::Error, "Loading game error", text);
    }
}
