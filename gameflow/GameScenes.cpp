/*
 * Tells the reflection system which components and members scene files may name, and checks that
 * the scenes the game needs are there. The constants are kept for the effect of their
 * initialisers, which run during static initialisation, before registerAll is called. registerAll
 * then registers the content scenes and asks the scene manager for each required name. The quoted
 * names are the contract with the scene files: a component or member a scene should set has to be
 * declared here under the name the file uses.
 */
#include "gameflow/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameflow/CurrentProjectModules.h"
#include "gameflow/DeveloperGameStarter.h"
#include "gameflow/DisableSaveGame.h"
#include "gameflow/GameStarter.h"
#include "gameflow/LevelSceneConfig.h"
#include "gameflow/LoadModule.h"
#include "gameflow/LoadingScreen.h"
#include "gameflow/PlayerSpawn.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "gameflow/TabControl.h"
#include "gameflow/UIFadeOutSimple.h"
#include "gameflow/UIMainMenu.h"
#include "gameflow/UIMenuPages.h"
#include "gameflow/UIPanelNotifications.h"
#include "items/Inventory.h"
#include "items/Tooltip.h"
#include "player/PlayerInventory.h"
#include "world/UniversalPrefabCache.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The types the scene files name. Declared here rather than beside each class: this file is always
// linked with the scenes, while a file holding only a declaration would be left out of the link.
const auto gameStarterType = engine::reflectComponent<GameStarter>("GameStarter")
                                 .field("cam", &GameStarter::cam)
                                 .field("invCanvas", &GameStarter::invCanvas);
// Declared without members: a scene can attach the component, but this declaration offers it no
// value to set. The other types listed without a field work the same way.
const auto developerGameStarterType = engine::reflectComponent<DeveloperGameStarter>("DeveloperGameStarter");
// The string is what the scene file spells and the member pointer is where the value goes. The C++
// member can be renamed freely, but changing the string means changing the scene files with it.
const auto levelSceneConfigType =
    engine::reflectComponent<LevelSceneConfig>("LevelSceneConfig").field("bHasWater", &LevelSceneConfig::bHasWater);
const auto playerSpawnType = engine::reflectComponent<PlayerSpawn>("PlayerSpawn");
const auto loadModuleType =
    engine::reflectComponent<LoadModule>("LoadModule").field("requestedModuleName", &LoadModule::requestedModuleName);
const auto disableSaveGameType = engine::reflectComponent<DisableSaveGame>("DisableSaveGame");
const auto loadingScreenType = engine::reflectComponent<LoadingScreen>("LoadingScreen")
                                   .field("imageHidingEverythingFront", &LoadingScreen::imageHidingEverythingFront)
                                   .field("imageHidingEverythingBehind", &LoadingScreen::imageHidingEverythingBehind)
                                   .field("loadingScreen_txt_title", &LoadingScreen::loadingScreen_txt_title)
                                   .field("loadingScreen_txt_desc", &LoadingScreen::loadingScreen_txt_desc);
const auto fadeOutType =
    engine::reflectComponent<UIFadeOutSimple>("UIFadeOutSimple").field("img", &UIFadeOutSimple::img);
const auto notificationsType = engine::reflectComponent<UIPanelNotifications>("UIPanelNotifications")
                                   .field("pfb_text", &UIPanelNotifications::pfb_text);
const auto busType = engine::reflectComponent<PlayerUIEventsWrapper>("PlayerUIEventsWrapper");
// These entries are the same references the code reads at run time. The inventory field, for one,
// is what InventoryHooks::currentPlayerInventoryPanel answers with, so a scene that leaves it out
// gives a player without an inventory panel.
const auto playerInventoryType = engine::reflectComponent<PlayerInventory>("PlayerInventory")
                                     .field("inventory", &PlayerInventory::inventory)
                                     .field("craftSystem", &PlayerInventory::craftSystem)
                                     .field("characterSystem", &PlayerInventory::characterSystem)
                                     .field("newCraftSystem", &PlayerInventory::newCraftSystem)
                                     .field("uiBuilding", &PlayerInventory::uiBuilding)
                                     .field("uiBuildingOld", &PlayerInventory::uiBuildingOld)
                                     .field("toolTip", &PlayerInventory::toolTip)
                                     .field("storageInventory5x4", &PlayerInventory::storageInventory5x4)
                                     .field("storageInventory4x1", &PlayerInventory::storageInventory4x1)
                                     .field("storageInventory4x2", &PlayerInventory::storageInventory4x2);

// The main menu and its pages.
const auto mainMenuType = engine::reflectComponent<UIMainMenu>("UIMainMenu")
                              .field("mainButtons", &UIMainMenu::mainButtons)
                              .field("options", &UIMainMenu::options)
                              .field("help", &UIMainMenu::help)
                              .field("loadGame", &UIMainMenu::loadGame)
                              .field("achievements", &UIMainMenu::achievements)
                              .field("btContinue", &UIMainMenu::btContinue)
                              .field("devTools", &UIMainMenu::devTools)
                              .field("credits", &UIMainMenu::credits)
                              .field("stats", &UIMainMenu::stats)
                              .field("txtBack", &UIMainMenu::txtBack)
                              .field("sliderGuiScale", &UIMainMenu::sliderGuiScale)
                              .field("sliderSensWalk", &UIMainMenu::sliderSensWalk)
                              .field("sliderSensLook", &UIMainMenu::sliderSensLook)
                              .field("sliderDrawDistance", &UIMainMenu::sliderDrawDistance)
                              .field("dropdownWaterQuality", &UIMainMenu::dropdownWaterQuality)
                              .field("dropdownControlModeWalk", &UIMainMenu::dropdownControlModeWalk)
                              .field("dropdownControlModeLook", &UIMainMenu::dropdownControlModeLook)
                              .field("dropdownSunshaftsQuality", &UIMainMenu::dropdownSunshaftsQuality)
                              .field("dropdownUnderwaterEffectsQuality", &UIMainMenu::dropdownUnderwaterEffectsQuality)
                              .field("dropdownQuality", &UIMainMenu::dropdownQuality)
                              .field("dropdownGrassQuality", &UIMainMenu::dropdownGrassQuality)
                              .field("dropdownCloudsQuality", &UIMainMenu::dropdownCloudsQuality)
                              .field("dropdownDayNight", &UIMainMenu::dropdownDayNight)
                              .field("dropdownWeather", &UIMainMenu::dropdownWeather)
                              .field("levels_content", &UIMainMenu::levels_content)
                              .field("levels_content_itemPrefab", &UIMainMenu::levels_content_itemPrefab)
                              .field("levelSelect", &UIMainMenu::levelSelect)
                              .field("levelSelect_menuTitle", &UIMainMenu::levelSelect_menuTitle)
                              .field("levelSelect_label", &UIMainMenu::levelSelect_label)
                              .field("levelSelect_desc", &UIMainMenu::levelSelect_desc)
                              .field("levelSelect_button", &UIMainMenu::levelSelect_button)
                              .field("levelSelect_buttonText", &UIMainMenu::levelSelect_buttonText)
                              .field("btDevTools", &UIMainMenu::btDevTools)
                              .field("btAchievements", &UIMainMenu::btAchievements)
                              .field("btStats", &UIMainMenu::btStats);
// A tab is written as its button object and its body object, in two lists of the same order.
const auto tabControlType = engine::reflectComponent<TabControl>("TabControl")
                                .property(
                                    "tabButtons",
                                    [](const TabControl& t) {
                                        // Builds the list on demand, since a tab keeps its button
                                        // and body together. A tab without a button still adds its
                                        // empty reference, so position i here and position i in
                                        // tabBodies mean the same tab.
                                        std::vector<engine::Ref<engine::GameObject>> v;
                                        for (const TabControlTab& tab : t.tabs) {
                                            v.push_back(tab.button);
                                        }
                                        return v;
                                    },
                                    [](TabControl& t, const std::vector<engine::Ref<engine::GameObject>>& v) {
                                        // Grows the tabs when needed and never shrinks them,
                                        // because the other list may have been set first. With
                                        // three bodies already in place and two buttons arriving,
                                        // max(3, 2) keeps three tabs; resizing to two would drop
                                        // the third body.
                                        t.tabs.resize(std::max(t.tabs.size(), v.size()));
                                        // Runs over the incoming list, not over the tabs: tabs
                                        // beyond its end keep the button they had, and an empty
                                        // list changes nothing.
                                        for (std::size_t i = 0; i < v.size(); ++i) {
                                            t.tabs[i].button = v[i];
                                        }
                                    })
                                .property(
                                    "tabBodies",
                                    [](const TabControl& t) {
                                        // Mirrors the tabButtons getter, with an empty reference
                                        // for a tab that has no body. Skipping such tabs would
                                        // shift the later bodies onto the wrong buttons when the
                                        // lists are read back.
                                        std::vector<engine::Ref<engine::GameObject>> v;
                                        for (const TabControlTab& tab : t.tabs) {
                                            v.push_back(tab.body);
                                        }
                                        return v;
                                    },
                                    [](TabControl& t, const std::vector<engine::Ref<engine::GameObject>>& v) {
                                        // The same growth rule as for the buttons, which makes the
                                        // order of the two properties irrelevant. Four buttons
                                        // followed by four bodies give max(4, 4) = 4 tabs, each
                                        // with both halves. From an empty start, four buttons and
                                        // three bodies leave the fourth tab with an empty body.
                                        t.tabs.resize(std::max(t.tabs.size(), v.size()));
                                        for (std::size_t i = 0; i < v.size(); ++i) {
                                            // Writes the body alone, so the button stored by the
                                            // other property survives.
                                            t.tabs[i].body = v[i];
                                        }
                                    })
                                .field("tabActive", &TabControl::tabActive)
                                .field("tabInactive", &TabControl::tabInactive);
const auto sidePanesType = engine::reflectComponent<SidePanesController>("SidePanesController")
                               .field("rightPane", &SidePanesController::rightPane)
                               .field("leftPane", &SidePanesController::leftPane)
                               .field("extraButtons", &SidePanesController::extraButtons);
// The single entry and the list that holds such entries are separate component types, so each
// needs its own declaration; declaring UIStats would not make UIStat known. The achievement and
// debug log pairs below follow the same pattern.
const auto statType = engine::reflectComponent<UIStat>("UIStat").field("txt", &UIStat::txt);
const auto statsType = engine::reflectComponent<UIStats>("UIStats")
                           .field("container", &UIStats::container)
                           .field("pfb_stat", &UIStats::pfb_stat);
const auto achievementType = engine::reflectComponent<UIAchievement>("UIAchievement")
                                 .field("txtTitle", &UIAchievement::txtTitle)
                                 .field("txtDesc1", &UIAchievement::txtDesc1)
                                 .field("txtDesc2", &UIAchievement::txtDesc2);
const auto achievementsType = engine::reflectComponent<UIAchievements>("UIAchievements")
                                  .field("container", &UIAchievements::container)
                                  .field("pfb_achievement", &UIAchievements::pfb_achievement);
const auto helpType = engine::reflectComponent<UIMenuHelp>("UIMenuHelp")
                          .field("dd", &UIMenuHelp::dd)
                          .field("txtHelp", &UIMenuHelp::txtHelp);
const auto extrasItemType = engine::reflectComponent<UIExtrasItem>("UIExtrasItem");
const auto extrasType = engine::reflectComponent<UIExtras>("UIExtras").field("pfbExtras", &UIExtras::pfbExtras);
const auto gameNameType = engine::reflectComponent<UIGameName>("UIGameName");
// Both members are needed for the component to do its work from a scene: the type to compare and
// the picture that goes with it.
const auto spriteIfGameType = engine::reflectComponent<SetSpriteIfGameType>("SetSpriteIfGameType")
                                  .field("reqType", &SetSpriteIfGameType::reqType)
                                  .field("spr", &SetSpriteIfGameType::spr);
const auto debugLogEntryType =
    engine::reflectComponent<UICanvasDebugLogEntry>("UICanvasDebugLogEntry").field("txt", &UICanvasDebugLogEntry::txt);
const auto debugLogType =
    engine::reflectComponent<UICanvasDebugLog>("UICanvasDebugLog").field("pfb_entry", &UICanvasDebugLog::pfb_entry);
const auto versionLabelType = engine::reflectComponent<UIVersionLabel>("UIVersionLabel");

// Answers whether the scene manager knows the name and logs the one that is absent. It neither
// throws nor stops, so the caller can go on to check the remaining scenes.
bool requireScene(std::string_view name)
{
    if (engine::SceneManager::isSceneRegistered(name)) {
        return true;
    }
    // The name is copied into a std::string because a string literal and a string_view cannot be
    // joined with +.
    engine::Log::error("GameScenes::registerAll: no scene file for " + std::string(name));
    return false;
}

} // namespace

// Registers first, then checks every name before answering, so one run logs all absent scenes and
// not just the first. No scene is loaded here. It has to be called again after Engine::reset, as
// the test fixture does in SetUp, before the first loadScene.
bool GameScenes::registerAll()
{
    // Must come before the checks: requireScene asks the scene manager, which learns the names of
    // the content scenes from this call.
    engine::Resources::registerContentScenes();
    bool bComplete = true;
    for (std::string_view scene : CurrentProjectModules::requiredModules) {
        // requireScene stands on the left of && on purpose. With the operands swapped, the first
        // absent scene would make bComplete false and short-circuit every later check. As written,
        // if the second and fourth of four modules are absent, both are logged and the result is
        // false.
        bComplete = requireScene(scene) && bComplete;
    }
    // The menu background is checked by its constant. GameStarter.cpp spells the same scene name
    // in backgroundSceneFor, for Brisolde, so a renamed scene file needs both changed.
    bComplete = requireScene(MENU_BACKGROUND) && bComplete;
    // Again the check comes first, so the test map is looked up and logged even when an earlier
    // scene has already failed.
    return requireScene(TEST_MAP) && bComplete;
}
