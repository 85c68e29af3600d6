#include "gameflow/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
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
#include "gameflow/UIFadeOutSimple.h"
#include "gameflow/UIPanelNotifications.h"
#include "items/Inventory.h"
#include "items/Tooltip.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInventory.h"
#include "world/BuildSystem.h"
#include "world/UniversalPrefabCache.h"

#include <string>

namespace {

// The types the scene files name. Declared here rather than beside each class: this file is always
// linked with the scenes, while a file holding only a declaration would be left out of the link.
const auto gameStarterType = engine::reflectComponent<GameStarter>("GameStarter")
                                 .field("cam", &GameStarter::cam)
                                 .field("invCanvas", &GameStarter::invCanvas);
const auto developerGameStarterType = engine::reflectComponent<DeveloperGameStarter>("DeveloperGameStarter");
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
const auto playerType = engine::reflectComponent<FirstPersonController>("FirstPersonController")
                            .field("bar_food", &FirstPersonController::bar_food)
                            .field("bar_water", &FirstPersonController::bar_water)
                            .field("health", &FirstPersonController::health);
const auto playerInventoryType = engine::reflectComponent<PlayerInventory>("PlayerInventory")
                                     .field("inventory", &PlayerInventory::inventory)
                                     .field("craftSystem", &PlayerInventory::craftSystem)
                                     .field("characterSystem", &PlayerInventory::characterSystem)
                                     .field("toolTip", &PlayerInventory::toolTip)
                                     .field("storageInventory5x4", &PlayerInventory::storageInventory5x4)
                                     .field("storageInventory4x1", &PlayerInventory::storageInventory4x1)
                                     .field("storageInventory4x2", &PlayerInventory::storageInventory4x2);
const auto buildSystemType = engine::reflectComponent<BuildSystem>("BuildSystem");

bool requireScene(std::string_view name)
{
    if (engine::SceneManager::isSceneRegistered(name)) {
        return true;
    }
    engine::Log::error("GameScenes::registerAll: no scene file for " + std::string(name));
    return false;
}

} // namespace

bool GameScenes::registerAll()
{
    engine::Resources::registerContentScenes();
    bool bComplete = true;
    for (std::string_view scene : CurrentProjectModules::requiredModules) {
        bComplete = requireScene(scene) && bComplete;
    }
    bComplete = requireScene(MENU_BACKGROUND) && bComplete;
    return requireScene(TEST_MAP) && bComplete;
}
