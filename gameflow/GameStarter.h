// The game starter: the one component of the base scene "GameBase". It composes the running game
// out of scenes, enters a level through the stepwise level entry, ticks the game systems that have
// no per-frame call of their own, watches for nightfall, switches between menu and HUD, and saves
// on the quick-save key and when the application is paused. A new starter is made each time
// "GameBase" loads (once at start-up, once per level entry); what outlives it is static.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/DateTime.h"
#include "engine/math/Color.h"
#include "gameflow/SaveLoad.h"
#include "gameflow/SavePath.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class CanvasScaler;
class GameObject;
} // namespace engine

struct TextStyle;

class GameStarter : public engine::Component {
public:
    static constexpr const char* BASE_SCENE = "GameBase";
    static constexpr const char* MENU_SCENE = "MainMenu";
    static constexpr const char* BUILD_SYSTEM_SCENE = "BuildSystem";
    static constexpr const char* MODULE_PREFIX = "Module_";
    static constexpr const char* SAVE_EXTENSION = SavePath::SAVE_EXTENSION;
    /// Delay of hiding the loading screen and of postMenuBackgroundLoad after start-up. [Units: s]
    static constexpr float BLACK_SCREEN_DELAY = 0.1f;
    /// A frame time long enough for the fog to reach its targets in one blend. [Units: s]
    static constexpr float FOG_JUMP_DELTA = 10000.0f;
    /// Autosave on application pause at most this often. [Units: s]
    static constexpr float AUTOSAVE_MIN_INTERVAL = 5.0f;
    /// Night starts after this hour; morning comes strictly between the two below.
    static constexpr float NIGHT_START_HOUR = 19.0f;
    static constexpr float MORNING_START_HOUR = 8.0f;
    static constexpr float MORNING_END_HOUR = 18.5f;

    // Instance fields, set in the scene or at wake-up.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> invCanvas;
    std::string backgroundSceneName;
    bool bNightMode = false;
    bool bDoingStyleUpdate = false;
    std::array<std::string, 5> alwaysLoadedModules = {"MessageBox", "NewGameSimple", "LoadingScreen", "Download",
                                                      "DebugLog"};
    std::vector<std::string> loadedModules;

    // Statics: they outlive the starter.
    static inline engine::Ref<GameStarter> singleton;
    /// The map being played; empty until a level is entered. Non-empty at wake-up: enter it now.
    static inline std::string curLevel;
    /// The save slot of the current game; empty when it is not saved under a name (no autosave).
    static inline std::string currentSaveName;
    static inline int layer_player = -1;
    static inline int layer_decals = -1;
    static inline int layer_hitbox = -1;
    static inline int flag_hitbox = 0;
    /// Local time of the last autosave; the zero date until the first.
    static inline engine::DateTime lastAutoSaveTime;
    /// Real time at the last changeLevel. [Units: s]
    static inline float rt_changeLevelStart = 0.0f;

    void Awake() override;
    void Update() override;
    /// Both ways: autosaves a named game, at most once per AUTOSAVE_MIN_INTERVAL.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void findInvCanvas();
    static void cacheLayerDecalsIndex();
    /// Loads "Module_" + s (the prefix added when missing) once per starter.
    void loadModuleScene(std::string s);
    void loadDefaultModules();
    void loadBackgroundScene(const std::string& s);
    bool hasBackgroundScene() const { return !backgroundSceneName.empty(); }
    static bool hasBackgroundSceneSafe();
    void postMenuBackgroundLoad();
    /// The water manager calls it when the camera crosses the water surface: fog and draw
    /// distance follow at once.
    static void onUnderWaterChange();
    void hideBlackScreen();
    static void setCurrentSaveName(const std::string& saveName) { currentSaveName = saveName; }
    /// The persistent data folder joined with savName, plus ".map" (SavePath::forName).
    static std::string saveName2SavePath(const std::string& savName);
    void showGameMenu();
    void hideGameMenu();
    /// Show or hide the main menu's object, when there is a menu.
    void showMainMenu();
    void hideMainMenu();
    /// A starter exists and a level is entered.
    static bool isAnyLevelLoaded();
    /// Closes the craft and inventory windows, hides the HUD, shows the menu and autosaves a named game.
    void onPauseKey();
    void doAutoSave();
    void doAutoSaveIfElapsedMoreThan(float seconds);
    static void logStarterMessage(std::string_view s);
    /// The nightfall check: at the first frame after 19:00 of a night, a player without a torch is
    /// offered free torches. Nothing without a time-of-day manager.
    void updateActiveGame();
    /// Night-mode rule for hour h [Limit: 0..24]; true when night has just begun (the torch offer is due).
    bool onHourOfDay(float h);

    // The UI style.
    static constexpr const char* STYLE_NAME = "FirstStyleWithGraphics";
    static constexpr const char* MENU_CANVAS_NAME = "CanvasMainMenu";
    /// setStyle(STYLE_NAME).
    void forceStyleUpdate();
    /// Loads the style asset s and pushes it into the HUD, the windows, the menu and the touch
    /// controls; a missing asset is logged and changes nothing.
    void setStyle(const std::string& s);
    void setGUIBackgroundColor(const engine::Color& c);
    void setGUILabelStyle(const TextStyle& ts);
    /// Scales "CanvasMainMenu" and "InventoryCanvas"; the value is not stored here.
    void setGUIScale(float s);
    /// go's canvas scaler, else its first child's. [opt: go null]
    static void scaleCanvas(engine::GameObject* go, float s);
    /// Reference resolution = authored + s/2 x ((1000, 800) - authored); authored is remembered at
    /// the first call. [opt: c null] [Limit: s 0..2 in the options]
    static void scaleCanvas(engine::CanvasScaler* c, float s);
    /// A developer check of the style targets: animates their colours by the running time.
    void doBlinkyStyleTest();

    // Level entry.
    /// Loads map v alone; its bootstrap brings the base scene back and the new starter enters it.
    static void changeLevel(const std::string& v);
    static void menu_startLevelWithLoadingScreen(const std::string& v);
    static void menu_startLevel(const std::string& v) { changeLevel(v); }
    /// From the pause menu back to the running game.
    void menu_continue();
    /// The level entry: 33 steps, one per frame (step 0 at once).
    engine::Routine coro_startNewLevel();
    /// Level entry step 7: the ocean on unless the map's "LevelSceneConfig" says it has none.
    static void switchOceanForMap();

    /// The last level entry's result, for callers that report it (the play command).
    static inline bool bLastEntryFinished = false;
    static inline LoadingGameError lastEntryError = LoadingGameError::NoError;

private:
    void wakeStarter();
    void placePlayer();
    void finishEntry(bool bReadingGame);
};
