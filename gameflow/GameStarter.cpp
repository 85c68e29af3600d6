/*
 * Drives the game from the base scene. On waking, the starter adds the menu, building system and
 * module scenes, then either enters the level named by curLevel or shows a menu background, so
 * curLevel has to be set before it wakes. Each frame it moves fog, zones and trees on, watches for
 * nightfall and handles the quick save keys. Autosaves start from the pause key or an application
 * pause and depend on the static currentSaveName and lastEntryError. Other folders reach this
 * state through hooks filled during static initialisation.
 */
#include "gameflow/GameStarter.h"

#include "common/GameStarterHooks.h"
#include "common/PauseState.h"
#include "common/Settings.h"
#include "creatures/GameZone.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "gameflow/BundlesManager.h"
#include "gameflow/CurrentProjectModules.h"
#include "gameflow/DisableSaveGame.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MessageBox.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/SavePath.h"
#include "items/ItemType.h"
#include "player/FirstPersonController.h"
#include "player/MobileInputHelper.h"
#include "player/PlayerInventory.h"
#include "script/UICanvasCinematicBotBar.h"
#include "terrain/FogControl.h"
#include "terrain/GrassGeneratorForMeshWorld.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"
#include "world/BuildSystemHooks.h"
#include "world/StoneDistributor.h"
#include "world/Tree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr const char* INVENTORY_CANVAS_NAME = "InventoryCanvas";

// The player's pause flags depend on the menu background; the developer builders wait for the
// starter.
const bool bHooked = [] {
    // Stored as the function itself, not wrapped in a lambda: the hook test looks for exactly this
    // pointer.
    GameStarterHooks::hasBackgroundScene = &GameStarter::hasBackgroundSceneSafe;
    GameStarterHooks::isEnteringLevel = [] {
        return GameStarter::isAnyLevelLoaded() && !GameStarter::bLastEntryFinished;
    };
    // Looks the singleton up at each call, so the answer turns true when a starter wakes and false
    // again when it is destroyed.
    BuildSystemHooks::hasGameStarter = [] { return GameStarter::singleton.get() != nullptr; };
    // Scatterers fill a new game only.
    StoneDistributor::isReadingGame = &SaveLoad::isReadingGame;
    return true;
}();

/// The menu background of an edition; empty when it has none.
std::string backgroundSceneFor(ProjectName edition)
{
    // An edition not listed falls to the empty string, and wakeStarter then loads no background.
    switch (edition) {
    case ProjectName::Tarnwick:
        return "Background_OldPartiallySunkShip";
    case ProjectName::Holmgarde:
        return "Background_RoofsFloodedTown";
    case ProjectName::Brisolde:
        return "Background_SnowyIsland";
    case ProjectName::Palisandre:
    case ProjectName::Sylvanox:
        return "Background_ArcherOnFortShootingSpiders";
    default:
        return {};
    }
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    // substr cuts the count to what is there, so a text shorter than the prefix compares unequal
    // and does not throw.
    return s.substr(0, prefix.size()) == prefix;
}

double secondsBetween(const engine::DateTime& from, const engine::DateTime& to)
{
    // The ticks are subtracted as integers and only the difference becomes a double, which keeps
    // small intervals exact. The result is negative when the second time is the earlier one.
    return static_cast<double>(to.ticks() - from.ticks()) / static_cast<double>(engine::DateTime::TICKS_PER_SECOND);
}

} // namespace

void GameStarter::Awake()
{
    // Set before wakeStarter, so code reached from there already finds the starter.
    singleton = engine::Ref<GameStarter>(this);
    wakeStarter();
}

void GameStarter::wakeStarter()
{
    BundlesManager::Singleton().tryToGetMapsListAgain();
    // The lambda captures nothing, so it stays valid after this starter is destroyed.
    WaterManager::onUnderWaterChange = [] { onUnderWaterChange(); };
    Settings::cacheValues();
    cacheLayerDecalsIndex();
    findInvCanvas();
    if (engine::GameObject* hud = invCanvas.get()) {
        hud->setActive(false);
    }
    // Additive, because a plain load would replace the base scene and this starter with it.
    engine::SceneManager::loadScene(MENU_SCENE, engine::LoadSceneMode::Additive);
    engine::SceneManager::loadScene(BUILD_SYSTEM_SCENE, engine::LoadSceneMode::Additive);
    loadDefaultModules();
    if (engine::Camera* camera = cam.get()) {
        camera->gameObject().setActive(true);
    }
    MobileInputHelper::Init();
    // A level entry returns here, so it gets neither the menu background nor the timed hiding of
    // the black screen below.
    if (!curLevel.empty()) {
        startRoutine("coro_startNewLevel", coro_startNewLevel());
        return;
    }
    const std::string background = backgroundSceneFor(CurrentProjectName::current);
    if (!background.empty()) {
        loadBackgroundScene(background);
    }
    invoke("hideBlackScreen", BLACK_SCREEN_DELAY, [this] { hideBlackScreen(); });
}

void GameStarter::OnDestroy()
{
    // Only the current starter clears the reference. If a newer one has already woken, destroying
    // the old one must not unhook it.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void GameStarter::Update()
{
    FogControl::updateFogLerp(engine::Time::deltaTime());
    GameZone::updateGameZones();
    Tree::callAllTreeUpdates(engine::Time::deltaTime());
    // Only the night check needs a player and an unpaused game. Fog, zones, trees and the two keys
    // run regardless.
    if (FirstPersonController::instance.get() != nullptr && !PauseState::bPaused) {
        updateActiveGame();
    }
    if (engine::Input::getKeyDown(engine::KeyCode::F1)) {
        SaveLoad::saveGame(SaveLoad::QUICKSAVE_PATH);
    }
    if (engine::Input::getKeyDown(engine::KeyCode::F2)) {
        SaveLoad::loadGame(SaveLoad::QUICKSAVE_PATH);
    }
}

void GameStarter::OnApplicationPause(bool paused)
{
    (void)paused; // pausing and resuming both save
    if (!currentSaveName.empty()) {
        doAutoSaveIfElapsedMoreThan(AUTOSAVE_MIN_INTERVAL);
    }
}

void GameStarter::findInvCanvas()
{
    // A reference set by the scene file wins over the search by name.
    if (invCanvas.get() != nullptr) {
        return;
    }
    engine::GameObject* canvas = engine::GameObject::find(INVENTORY_CANVAS_NAME);
    if (canvas != nullptr && canvas->transform().childCount() > 0) {
        // Takes the canvas's first child, so hiding the HUD leaves the canvas object itself
        // active. Without a canvas or child the reference stays empty, which is why its users test
        // it.
        invCanvas = engine::Ref<engine::GameObject>(&canvas->transform().getChild(0)->gameObject());
    }
}

void GameStarter::cacheLayerDecalsIndex()
{
    layer_player = engine::LayerMask::nameToLayer("Player");
    layer_decals = engine::LayerMask::nameToLayer("Decals");
    layer_hitbox = engine::LayerMask::nameToLayer("Hitbox");
    // Turns the layer index into a one-bit mask: layer 9 gives 1 << 9 = 512. The & 31 keeps the
    // shift below the width of the integer, since a larger one is undefined.
    flag_hitbox = static_cast<int>(1u << (static_cast<unsigned>(layer_hitbox) & 31u));
}

void GameStarter::loadModuleScene(std::string s)
{
    // The prefix is added before the duplicate check, so the short and the full name of a module
    // count as one and load once.
    if (!startsWith(s, MODULE_PREFIX)) {
        s = MODULE_PREFIX + s;
    }
    if (std::find(loadedModules.begin(), loadedModules.end(), s) != loadedModules.end()) {
        return;
    }
    engine::Log::info("loadModuleScene: " + engine::Log::escape(s));
    engine::SceneManager::loadScene(s, engine::LoadSceneMode::Additive);
    loadedModules.push_back(s);
}

void GameStarter::loadDefaultModules()
{
    for (const std::string& module : alwaysLoadedModules) {
        loadModuleScene(module);
    }
    for (std::string_view module : CurrentProjectModules::requiredModules) {
        // Of the required modules only animals and characters are loaded at this point; the others
        // are passed over.
        if (startsWith(module, "Module_Animal_") || startsWith(module, "Module_Character_")) {
            loadModuleScene(std::string(module));
        }
    }
}

void GameStarter::loadBackgroundScene(const std::string& s)
{
    engine::SceneManager::loadScene(s, engine::LoadSceneMode::Additive);
    backgroundSceneName = s;
    // Deferred because the scene's objects arrive in later frames, not when loadScene returns.
    invoke("postMenuBackgroundLoad", BLACK_SCREEN_DELAY, [this] { postMenuBackgroundLoad(); });
}

bool GameStarter::hasBackgroundSceneSafe()
{
    const GameStarter* starter = singleton.get();
    return starter != nullptr && starter->hasBackgroundScene();
}

void GameStarter::postMenuBackgroundLoad()
{
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->gameObject().setActive(false);
    }
    if (GrassGeneratorForMeshWorld* grass = GrassGeneratorForMeshWorld::Singleton.get()) {
        grass->onGameReady();
    }
    // Twice with a huge step, so the fog jumps to its targets at once.
    FogControl::updateFogLerp(FOG_JUMP_DELTA);
    FogControl::updateFogLerp(FOG_JUMP_DELTA);
}

void GameStarter::onUnderWaterChange()
{
    FogControl::updateCameraDrawDistanceValue(true);
}

void GameStarter::hideBlackScreen()
{
    if (LoadingScreen* screen = LoadingScreen::Singleton.get()) {
        screen->hideLoadingScreen();
    }
}

std::string GameStarter::saveName2SavePath(const std::string& savName)
{
    return SavePath::forName(savName).string();
}

void GameStarter::showGameMenu()
{
    UICanvasCinematicBotBar::onShowGameMenu();
    if (engine::GameObject* hud = invCanvas.get()) {
        hud->setActive(true);
    }
}

void GameStarter::hideGameMenu()
{
    if (engine::GameObject* hud = invCanvas.get()) {
        hud->setActive(false);
    }
    UICanvasCinematicBotBar::onHideGameMenu();
}

bool GameStarter::isAnyLevelLoaded()
{
    return singleton.get() != nullptr && !curLevel.empty();
}

void GameStarter::onPauseKey()
{
    PlayerInventory::closeCraftSystem();
    PlayerInventory::closeInventorySystem();
    hideGameMenu();
    showMainMenu();
    if (!currentSaveName.empty()) {
        doAutoSave();
    }
}

void GameStarter::doAutoSave()
{
    // A single DisableSaveGame component in the loaded scenes turns autosaving off, without a log
    // line.
    if (engine::GameObject::findObjectOfType<DisableSaveGame>() != nullptr) {
        return;
    }
    const engine::DateTime now = engine::DateTime::now();
    // While a save is being read the world is only partly filled, and writing it out would store
    // that partial state.
    if (SaveLoad::isDuringGameRead()) {
        logStarterMessage("Skipping autosave at " + now.toString() + " because we are during game load");
        return;
    }
    // A game whose save did not read whole runs on with part of it: saving it would replace the
    // good file with that part.
    if (lastEntryError != LoadingGameError::NoError) {
        logStarterMessage("Skipping autosave at " + now.toString() + " because the game was loaded with the error " +
                          std::string(loadingGameErrorName(lastEntryError)));
        return;
    }
    // Stamped only after the checks above, so a skipped autosave does not restart the interval and
    // the next request tries again.
    lastAutoSaveTime = now;
    const std::string path = saveName2SavePath(currentSaveName);
    engine::Log::info("doAutoSave: path is " + engine::Log::escape(path));
    // A steady clock for the duration, as the wall clock can be set back or forward during the
    // save.
    const auto started = std::chrono::steady_clock::now();
    SaveLoad::saveGame(path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", took.count());
    logStarterMessage("Save " + engine::Log::escape(currentSaveName) + " took " + seconds + " s");
}

void GameStarter::doAutoSaveIfElapsedMoreThan(float seconds)
{
    // The last save time starts at DateTime::zero(), so the first request of a run finds a huge
    // gap and goes through to doAutoSave.
    if (secondsBetween(lastAutoSaveTime, engine::DateTime::now()) > seconds) {
        doAutoSave();
    }
}

void GameStarter::logStarterMessage(std::string_view s)
{
    engine::Log::info(s);
}

// Answers true once per night, on the call that first sees an hour past NIGHT_START_HOUR.
// bNightMode then blocks repeats, also after midnight when the hour is small again, until an hour
// strictly between the two morning limits is seen.
bool GameStarter::onHourOfDay(float h)
{
    if (bNightMode) {
        if (h > MORNING_START_HOUR && h < MORNING_END_HOUR) {
            bNightMode = false;
        }
        return false;
    }
    if (h > NIGHT_START_HOUR) {
        bNightMode = true;
        return true;
    }
    return false;
}

void GameStarter::updateActiveGame()
{
    const TimeOfDayManager* sky = TimeOfDayManager::Singleton.get();
    // onHourOfDay changes bNightMode, so it is asked before the torch check. A player who holds a
    // torch at nightfall uses up that night's offer.
    if (sky == nullptr || !onHourOfDay(sky->timeline)) {
        return;
    }
    const PlayerInventory* inventory = PlayerInventory::singleton.get();
    // postMenuBackgroundLoad switches the player object off, so this test keeps the offer out of
    // the menu.
    if (FirstPersonController::isPlayerGameObjectActive() && inventory != nullptr &&
        !inventory->hasItem(ItemType::Torch)) {
        MessageBox::showMessageBox(MessageBoxType::GetTorch, "It's getting dark.",
                                   "Would you like to get some free torches for watching a short video ad?");
    }
}

void GameStarter::menu_continue()
{
    showGameMenu();
    if (FirstPersonController* player = FirstPersonController::instance.get()) {
        player->enablePhysics();
        player->showArms();
    }
}

namespace {

// The run-wide values of the game starter and the level entry, as at start.
const engine::StaticReset staticReset{[] {
    // Engine::reset brings these back between tests. A new run-wide value of the starter belongs
    // in this list too, or one test's value reaches the next.
    GameStarter::curLevel.clear();
    GameStarter::currentSaveName.clear();
    // -1 stands until cacheLayerDecalsIndex has run, and the hitbox mask of 0 matches no layer.
    GameStarter::layer_player = -1;
    GameStarter::layer_decals = -1;
    GameStarter::layer_hitbox = -1;
    GameStarter::flag_hitbox = 0;
    GameStarter::lastAutoSaveTime = engine::DateTime::zero();
    GameStarter::rt_changeLevelStart = 0.0f;
    GameStarter::bLastEntryFinished = false;
    GameStarter::lastEntryError = LoadingGameError::NoError;
}};

} // namespace
