/*
 * Drives the whole game flow from start-up through level entry, saving and loading, and checks
 * what it leaves behind. Except for the last test, which works on a bare starter, the tests begin
 * with startApplication, enter a map through the starter or a load, and let runLevelEntry step
 * frames until the entry ends. Results are read from the starter's statics, the list of loaded
 * scenes, the player and the log. The log also serves as a clock: the frame in which a line
 * appears tells which step of the entry wrote it. A level entry brings a new starter, so
 * singletons are read afresh after one.
 */
#include "gameflow/GameStarter.h"

#include "creatures/NavGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "gameflow/DeveloperGameStarter.h"
#include "gameflow/DisableSaveGame.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/LevelSceneConfig.h"
#include "gameflow/LoadModule.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/MessageBox.h"
#include "gameflow/PlayerSpawn.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "gameflow/UIPanelNotifications.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/FishingFloat.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

using engine::LogCapture;
using engine::LogLevel;
using gameflow_testing::GameFlowTest;

namespace {

/// The frame in which each info line was first logged.
class FrameLog {
public:
    FrameLog()
    {
        // The sink keeps a pointer to this object, so a FrameLog must stay where it was built
        // until its destructor has removed the sink.
        sink = engine::Log::addSink([this](LogLevel, std::string_view line) {
            // emplace does nothing when the line is already known, so a repeated line keeps the
            // frame of its first appearance.
            firstFrame.emplace(std::string(line), engine::Time::frameCount());
        });
    }
    ~FrameLog() { engine::Log::removeSink(sink); }
    // Returns 0 for a line that was not logged, so a caller that calculates with the result must
    // rule out 0 first. The text has to match the whole line.
    std::uint64_t frameOf(const std::string& line) const
    {
        const auto it = firstFrame.find(line);
        return it == firstFrame.end() ? 0 : it->second;
    }

private:
    std::map<std::string, std::uint64_t> firstFrame;
    int sink = -1;
};

/// The lines of the notification log, oldest first.
std::vector<std::string> notificationTexts()
{
    std::vector<std::string> texts;
    const UIPanelNotifications* panel = UIPanelNotifications::instance.get();
    // Child 0 is skipped. The children after it must carry a Text, since the component is read
    // without a check; with no panel the result is an empty list.
    for (int i = 1; panel != nullptr && i < panel->transform().childCount(); ++i) {
        texts.push_back(panel->transform().getChild(i)->gameObject().getComponent<engine::Text>()->text);
    }
    return texts;
}

// Gives a count and not a yes or no, so that a scene loaded twice shows up as 2.
int loadedCount(std::string_view scene)
{
    int count = 0;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        count += engine::SceneManager::getSceneAt(i).name() == scene ? 1 : 0;
    }
    return count;
}

class GameStarterTest : public GameFlowTest {
protected:
    /// The start-up road: the base scene alone, then the menu background.
    void startApplication()
    {
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(10); // past the delayed hiding of the loading screen
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_NE(GameStarter::singleton.get(), nullptr);
    }

    void pressKey(engine::KeyCode key)
    {
        engine::InputInjector::pressKey(key);
        // One frame runs with the key down, so code that polls the keys once per frame sees the
        // press.
        steps(1);
        engine::InputInjector::releaseKey(key);
    }

    // Looks the controller up on each call, so that no reference is carried over a level entry.
    // ASSERT_NE cannot stand here, because it returns void from a function that must return a
    // reference.
    static FirstPersonController& player()
    {
        FirstPersonController* p = FirstPersonController::instance.get();
        EXPECT_NE(p, nullptr);
        return *p;
    }
};

} // namespace

TEST_F(GameStarterTest, StartUpShowsTheMenuBackgroundAndLoadsEachModuleOnce)
{
    LogCapture capture;
    startApplication();
    EXPECT_TRUE(GameStarter::hasBackgroundSceneSafe());
    EXPECT_EQ(GameStarter::singleton->backgroundSceneName, "Background_SnowyIsland");
    EXPECT_FALSE(player().gameObject().activeSelf()); // no player in the menu
    EXPECT_FALSE(LoadingScreen::Singleton->isShown());
    for (const char* module :
         {"Module_MessageBox", "Module_NewGameSimple", "Module_LoadingScreen", "Module_Download", "Module_DebugLog",
          "Module_Character_Bogmaw", "Module_Animal_Tiger", "Module_Animal_Elephant"}) {
        EXPECT_EQ(loadedCount(module), 1) << module;
    }
    // Birds is not a start-up module; a map asks for it, as "ModuleMap" does further down.
    EXPECT_EQ(loadedCount("Module_Birds"), 0);

    // Both spellings must lead to the same name before the check for duplicates. "Download" and
    // "Module_Download" are there since start-up and add nothing; "Extras" becomes "Module_Extras"
    // and is loaded, and the fourth call finds it present.
    GameStarter::singleton->loadModuleScene("Download");
    GameStarter::singleton->loadModuleScene("Module_Download");
    GameStarter::singleton->loadModuleScene("Extras");
    GameStarter::singleton->loadModuleScene("Module_Extras");
    steps(1);
    EXPECT_EQ(loadedCount("Module_Download"), 1);
    EXPECT_EQ(loadedCount("Module_Extras"), 1);
    int extrasLines = 0;
    for (const auto& line : capture.lines()) {
        extrasLines += line.text == "loadModuleScene: Module_Extras" ? 1 : 0;
    }
    // One line for two requests shows that the repeated request is turned away before the load is
    // logged.
    EXPECT_EQ(extrasLines, 1);
}

TEST_F(GameStarterTest, TheMapsListIsFetchedAgainFirstThingAtStartUp)
{
    // Seen when the fetch starts: the HUD not hidden yet and the camera not switched on yet.
    bool bFetchStarted = false;
    // Both flags start with the opposite of what is expected below, so the checks cannot pass by
    // their starting values.
    bool bHudShown = false;
    bool bCameraOn = true;
    const int sink = engine::Log::addSink([&](LogLevel, std::string_view line) {
        // Without a maps host the routine starts, tells so and fetches nothing.
        if (!bFetchStarted && (line.starts_with("Using URL ") || line.ends_with("the maps list is not fetched"))) {
            // Latches at the first matching line; later lines must not overwrite what was seen at
            // the start of the fetch.
            bFetchStarted = true;
            // find serves as a test for being switched on: a hidden object is not found, which the
            // last check of this test relies on too.
            bHudShown = engine::GameObject::find("InventoryCanvas/HUD") != nullptr;
            bCameraOn = engine::GameObject::find("Main Camera") != nullptr;
        }
    });
    startApplication();
    // The sink refers to locals of this test, so it has to go before they do.
    engine::Log::removeSink(sink);
    ASSERT_TRUE(bFetchStarted);
    EXPECT_TRUE(bHudShown);
    EXPECT_FALSE(bCameraOn);
    EXPECT_EQ(engine::GameObject::find("InventoryCanvas/HUD"), nullptr); // hidden later on the same road
}

TEST_F(GameStarterTest, LevelEntryRunsOneStepPerFramePlacesThePlayerAndHidesTheLoadingScreen)
{
    startApplication();
    // Made after start-up on purpose of the first-frame rule: a line that start-up logs as well
    // would otherwise keep its earlier frame and upset the step count below.
    FrameLog frames;
    LogCapture capture;
    const auto leftBehind = std::make_shared<NavGroup>(); // a group of a level played before
    // The list is static and outlives the level, so the entry has to clear it. The local pointer
    // keeps the group alive, which lets the search below compare against it after its removal.
    NavGroup::navGroups.push_back(leftBehind);
    GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
    // Checked before any frame has run: the loading screen must be up as soon as the call returns.
    EXPECT_TRUE(LoadingScreen::Singleton->isShown());
    EXPECT_FALSE(LoadingScreen::curHint.empty());
    ASSERT_TRUE(runLevelEntry());

    EXPECT_EQ(GameStarter::curLevel, GameScenes::TEST_MAP);
    EXPECT_FALSE(GameStarter::hasBackgroundSceneSafe());
    EXPECT_FALSE(LoadingScreen::Singleton->isShown());
    const PlayerSpawn* spawn = engine::GameObject::findObjectOfType<PlayerSpawn>();
    ASSERT_NE(spawn, nullptr);
    // Placed at the spawn, then dropped onto the ground below it.
    EXPECT_NEAR(player().transform().position().x, spawn->transform().position().x, 0.01f);
    EXPECT_NEAR(player().transform().position().z, spawn->transform().position().z, 0.01f);
    // Only an upper bound, as the drop to the ground can lower the player by an amount that
    // depends on the terrain.
    EXPECT_LE(player().transform().position().y, spawn->transform().position().y);
    // A spawn at the origin would let a player who was never placed pass the checks above.
    EXPECT_NE(spawn->transform().position(), engine::Vector3());
    EXPECT_TRUE(player().arms->gameObject().activeSelf());
    // The template's arms rig: its hand anchors, its animator and the fishing float, hidden.
    const FirstPersonArms& arms = *player().arms;
    EXPECT_EQ(arms.fps.get(), &player());
    EXPECT_NE(arms.tag_right.get(), nullptr);
    EXPECT_NE(arms.tag_left.get(), nullptr);
    EXPECT_NE(arms.an.get(), nullptr);
    ASSERT_NE(arms.fishingRodFloat.get(), nullptr);
    EXPECT_FALSE(arms.fishingRodFloat->gameObject().activeSelf());
    EXPECT_EQ(loadedCount("Module_LoadingScreen"), 1);
    // The base scene came back with the module, whose second loading screen removed itself.
    EXPECT_EQ(engine::GameObject::findObjectsOfType<LoadingScreen>(true).size(), 1u);
    EXPECT_NE(PlayerUIEventsWrapper::Singleton.get(), nullptr);
    EXPECT_EQ(std::find(NavGroup::navGroups.begin(), NavGroup::navGroups.end(), leftBehind), NavGroup::navGroups.end());

    // Each logged step, counted from step 6's line.
    const std::uint64_t step6 = frames.frameOf("coro_startNewLevel: After GC Collect");
    // 0 would mean that the line is missing, and the frames worked out from it would be
    // meaningless.
    ASSERT_NE(step6, 0u);
    const struct {
        const char* line;
        std::uint64_t step;
    } lines[] = {
        {"Calling loadDefaultModules...", 8},
        {"Loading custom modules, there are 3 them present", 9}, // the test map's weather modules and birds
        {"Looking for player spawn...", 10},
        {"Determining whether game is loading or starting", 14},
        {"There was no game loading.", 14},
        {"Calling grass manager onGameReady", 21},
        {"Waiting a while to let things set up", 25},
        {"Hiding loading screen", 31},
    };
    for (const auto& l : lines) {
        // One step per frame makes the distance in frames equal to the distance in steps. If step
        // 6 ran in frame 100, step 21 must log in frame 115 and step 31 in frame 125; the two
        // lines of step 14 share frame 108.
        EXPECT_EQ(frames.frameOf(l.line), step6 + l.step - 6) << l.line;
    }
    // The text stops before the elapsed time, which differs from run to run.
    EXPECT_TRUE(capture.contains(LogLevel::Info, "CREATED game TestMap in "));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

TEST_F(GameStarterTest, AMapsOwnModulesLoadOnceAndWithoutASpawnThePlayerStartsAtTheDefault)
{
    engine::SceneManager::registerScene("ModuleMap", [](engine::Scene) {
        // The bootstrap of the map: changeLevel loads the map alone and relies on it to bring the
        // base scene back.
        engine::GameObject::create("DeveloperGameStarter")->addComponent<DeveloperGameStarter>();
        engine::GameObject::create("Birds")->addComponent<LoadModule>()->requestedModuleName = "Birds";
        // Asks for a module that start-up modules already include, with the prefix written out, to
        // meet the duplicate check from the map's side.
        engine::GameObject::create("Again")->addComponent<LoadModule>()->requestedModuleName = "Module_Download";
    });
    startApplication();
    LogCapture capture;
    GameStarter::changeLevel("ModuleMap");
    ASSERT_TRUE(runLevelEntry());
    // The line counts the requests in the map, not the loads: it says 2 although Download is
    // already there.
    EXPECT_TRUE(capture.contains(LogLevel::Info, "Loading custom modules, there are 2 them present"));
    EXPECT_EQ(loadedCount("Module_Birds"), 1);
    EXPECT_EQ(loadedCount("Module_Download"), 1);
    // Nothing below to drop to: placed at the default, from where it falls.
    EXPECT_EQ(player().transform().position().x, 24.0f);
    EXPECT_EQ(player().transform().position().z, 24.0f);
    // The height is bounded only from above, because the player has been falling during the rest
    // of the entry.
    EXPECT_LE(player().transform().position().y, 60.0f);
    // This map has no prefab cache. The entry logs that as an error and still runs to its end.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "you forgot to add UniversalPrefabCache"));
}

TEST_F(GameStarterTest, TheMapsSceneConfigSwitchesTheOcean)
{
    // A map with an ocean object; "DryMap" also says it has no water.
    const auto oceanMap = [](bool bConfig) {
        // bConfig is captured by value, since the returned builder is called long after the outer
        // lambda has ended.
        return [bConfig](engine::Scene) {
            engine::GameObject::create("DeveloperGameStarter")->addComponent<DeveloperGameStarter>();
            engine::GameObject* water = engine::GameObject::create("Ocean");
            // The height of the ocean object is the water level expected for "WetMap" below.
            water->transform().setPosition({0.0f, 2.0f, 0.0f});
            water->addComponent<WaterManager>();
            if (bConfig) {
                engine::GameObject::create(LevelSceneConfig::OBJECT_NAME)->addComponent<LevelSceneConfig>()->bHasWater =
                    false;
            }
        };
    };
    engine::SceneManager::registerScene("DryMap", oceanMap(true));
    engine::SceneManager::registerScene("WetMap", oceanMap(false));
    startApplication();
    // The dry map comes first, so the second entry also shows that a switched-off ocean does not
    // carry over to the next map.
    GameStarter::changeLevel("DryMap");
    ASSERT_TRUE(runLevelEntry());
    EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
    GameStarter::changeLevel("WetMap");
    ASSERT_TRUE(runLevelEntry());
    EXPECT_EQ(WaterManager::getWaterLevel(), 2.0f);
}

TEST_F(GameStarterTest, QuickSaveAndQuickLoadReEnterTheMapWithTheSavedPlayer)
{
    startApplication();
    GameStarter::changeLevel(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    player().transform().setPosition({1.0f, 2.0f, 3.0f});
    player().bar_food = 40.0f;
    player().setHealth(0.0f); // saved dead
    steps(5);                 // its controller takes it out of the ground it was put into
    // Read only after the controller has settled, so that it is the position the quick save will
    // write and not the one set above.
    const engine::Vector3 saved = player().transform().position();
    pressKey(engine::KeyCode::F1);
    ASSERT_TRUE(engine::Files::exists(scratch / SaveLoad::QUICKSAVE_PATH));

    // Moves the player well away, so that a match after loading can only come from the file.
    player().transform().setPosition({9.0f, 9.0f, 9.0f});
    LogCapture capture;
    pressKey(engine::KeyCode::F2);
    ASSERT_TRUE(runLevelEntry());
    EXPECT_TRUE(capture.contains(LogLevel::Info, "After continueLoadingGame, result is NoError"));
    // An entry that reads a save reports LOADED, where a new game reports CREATED.
    EXPECT_TRUE(capture.contains(LogLevel::Info, "LOADED game TestMap in "));
    const engine::Vector3 loaded = player().transform().position();
    EXPECT_NEAR(loaded.x, saved.x, 1e-3f);
    EXPECT_NEAR(loaded.y, saved.y, 1e-3f);
    EXPECT_NEAR(loaded.z, saved.z, 1e-3f);
    EXPECT_NEAR(player().bar_food, 40.0f, 0.05f); // the bars ran on during the entry's frames
    // A player saved dead comes back without arms.
    EXPECT_FALSE(player().arms->gameObject().activeSelf());
    EXPECT_EQ(notificationTexts(),
              (std::vector<std::string>{"You are dead.", "Please wait for a video ad and watch it to respawn."}));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "WaterItemsSpawner")); // no new-game scattering
}

TEST_F(GameStarterTest, NightfallOffersTorchesOncePerNightToAPlayerWithout)
{
    startApplication();
    GameStarter::changeLevel(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    ASSERT_TRUE(MessageBox::isVisible()); // the starter kit offer of a new game
    // The offer has to be closed first, or the checks below would see this box instead of the
    // torch offer.
    MessageBox::Singleton->onClickedClose();
    // Without a time-of-day manager the nightfall check does nothing, so the test brings its own.
    auto* sky = engine::GameObject::create("Sky")->addComponent<TimeOfDayManager>();
    // Stops the clock, so the hours set here hold still while frames run.
    sky->playTime = false;
    sky->timeline = 18.0f;
    steps(2);
    EXPECT_FALSE(MessageBox::isVisible());
    // 19.5 is past the 19.0 limit, so the next frame switches night mode on and makes the offer.
    sky->timeline = 19.5f;
    steps(1);
    ASSERT_TRUE(MessageBox::isVisible());
    EXPECT_EQ(MessageBox::Singleton->msgType, MessageBoxType::GetTorch);
    MessageBox::Singleton->onClickedClose();
    // The hour is still 19.5 in these frames, but night mode is already on, so no second offer may
    // come.
    steps(5);
    EXPECT_FALSE(MessageBox::isVisible()) << "once per night";
}

TEST_F(GameStarterTest, AFailedLoadStillEntersTheLevelAndReportsTheError)
{
    startApplication();
    // No level has been entered here; the level name is set by hand and the save is taken while
    // the menu is up.
    GameStarter::curLevel = GameScenes::TEST_MAP;
    engine::BinaryWriter bw;
    SaveLoad::saveGame(bw);
    std::vector<std::uint8_t> bytes = bw.take();
    bytes.resize(bytes.size() - 3); // cut inside the last block
    ASSERT_TRUE(engine::Files::writeAtomically(scratch / "cut.map", bytes));
    LogCapture capture;
    // The load is accepted although the file is cut: the missing bytes are noticed only when the
    // entry reads the save.
    ASSERT_TRUE(SaveLoad::loadGame("cut.map"));
    ASSERT_TRUE(runLevelEntry());
    EXPECT_EQ(GameStarter::lastEntryError, LoadingGameError::TruncatedFile);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "ERROR: TruncatedFile!!! Report it to developeres."));
    EXPECT_FALSE(LoadingScreen::Singleton->isShown());
    // The named game runs on with part of its save: an autosave would put that part in its place.
    GameStarter::setCurrentSaveName("cut");
    GameStarter::singleton->doAutoSave();
    EXPECT_TRUE(capture.contains(LogLevel::Info, "because the game was loaded with the error TruncatedFile"));
    // Comparing the bytes shows that the refused autosave left the file as it was.
    EXPECT_EQ(engine::Files::readAll(scratch / "cut.map", engine::FileLimits::SAVE_BYTES), bytes);
}

TEST_F(GameStarterTest, PausingTheApplicationAutosavesANamedGameAtMostOnceInFiveSeconds)
{
    startApplication();
    GameStarter::changeLevel(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());
    LogCapture capture;
    // Pausing and resuming both reach OnApplicationPause, so each pair offers two chances to save.
    engine::Engine::setApplicationPaused(true);
    engine::Engine::setApplicationPaused(false);
    EXPECT_FALSE(capture.contains("doAutoSave: path is")); // no save name: no autosave

    GameStarter::setCurrentSaveName("slot");
    // The unnamed pair above must not count as an autosave, or the five-second rule would hold
    // this one back. Here the pause saves and the resume, coming right after it, does not.
    engine::Engine::setApplicationPaused(true);
    engine::Engine::setApplicationPaused(false);
    int saves = 0;
    for (const auto& line : capture.lines()) {
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        saves += line.text.rfind("doAutoSave: path is", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(SaveLoad::shortSaveNameAlreadyUsed("slot"));

    // Removes the earlier save, so that a file found below could only be a new one.
    engine::Files::remove(GameStarter::saveName2SavePath("slot"));
    engine::GameObject::create("NoSaving")->addComponent<DisableSaveGame>();
    GameStarter::singleton->onPauseKey(); // no time rule, but saving is disabled here
    EXPECT_FALSE(SaveLoad::shortSaveNameAlreadyUsed("slot"));
}

TEST(GameStarterRules, NightModeAndLayers)
{
    // A bare starter that is never woken; the rules under test need no scene.
    GameStarter starter;
    const struct {
        float hour;
        bool bOffer;
        bool bNight;
    } hours[] = {
        {19.0f, false, false},                       // 19:00 exactly is not night yet
        {19.01f, true, true},  {23.0f, false, true}, // once per night
        {2.0f, false, true},   {18.7f, false, true}, // the morning window ends at 18.5
        {8.0f, false, true},   {12.0f, false, false}, {20.0f, true, true},
    };
    // The rows run in order on one starter, and night mode carries over from row to row. 19.01
    // turns it on, 18.7 and exactly 8.0 lie outside the morning window and leave it on, 12.0 turns
    // it off, and so 20.0 makes a new offer.
    for (const auto& h : hours) {
        EXPECT_EQ(starter.onHourOfDay(h.hour), h.bOffer) << h.hour;
        EXPECT_EQ(starter.bNightMode, h.bNight) << h.hour;
    }

    engine::LayerMask::setLayerName(9, "Hitbox");
    GameStarter::cacheLayerDecalsIndex();
    EXPECT_EQ(GameStarter::layer_hitbox, 9);
    // The flag is the layer's bit: layer 9 gives 1 << 9 = 512.
    EXPECT_EQ(GameStarter::flag_hitbox, 512);
    // Layer names are shared by the whole process, so they are put back for the tests that follow.
    engine::LayerMask::resetNames();
}
