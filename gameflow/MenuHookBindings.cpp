// Fills the main menu's hooks with their owners: the action buttons', crosshair, joystick and hotbar
// colours of the UI style, the touch input's modes and sensitivities, the grass draw setting, and
// the developer page's creature, grass, rain and bird entries. The underwater screen effects fill
// theirs where they are made.
#include "common/CachedPrefabCode.h"
#include "creatures/AIObject.h"
#include "creatures/AutoPerchTargetGen.h"
#include "creatures/BirdFlock.h"
#include "engine/core/Log.h"
#include "gameflow/MenuHooks.h"
#include "player/CanvasDynamicIcons.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/MobileInputHelper.h"
#include "player/VirtualJoystick.h"
#include "terrain/GrassGeneratorForMeshWorld.h"
#include "terrain/TerrainHelpers.h"
#include "terrain/TestRainController.h"

#include <string>

namespace {

void spawnAnimal(int templateCode)
{
    FirstPersonController* player = FirstPersonController::instance.get();
    if (player == nullptr) {
        engine::Log::warning("spawnAnimal: no player to spawn " + std::to_string(templateCode) + " in front of");
        return;
    }
    player->spawnMonsterInFrontOfPlayer(static_cast<CachedPrefabCode>(templateCode));
}

const bool bHooked = [] {
    MenuHooks::setDynamicIconsColor = [](const engine::Color& c) {
        if (CanvasDynamicIcons* icons = CanvasDynamicIcons::Singleton.get()) {
            icons->setButtonsColor(c);
        }
    };
    MenuHooks::setCrosshairColor = [](const engine::Color& c) {
        if (CanvasDynamicIcons* icons = CanvasDynamicIcons::Singleton.get()) {
            icons->setCrosshairColor(c);
        }
    };
    MenuHooks::setJoysticksColors = &VirtualJoystick::setJoysticksColors;
    MenuHooks::setHotbarBackgroundColor = [](const engine::Color& c) {
        if (Hotbar* hotbar = Hotbar::singleton.get()) {
            hotbar->setBackgroundColor(c);
        }
    };
    // The touch input keeps and stores each value itself.
    MenuHooks::setSensWalk = &MobileInputHelper::Set_Sens_Walk;
    MenuHooks::setSensLook = &MobileInputHelper::Set_Sens_Look;
    MenuHooks::setControlModeWalk = &MobileInputHelper::Set_ControlMode_Walk;
    MenuHooks::setControlModeLook = &MobileInputHelper::Set_ControlMode_Look;
    MenuHooks::onGrassDrawSettingChanged = &GrassGeneratorForMeshWorld::onGrassDrawSettingChanged;

    MenuHooks::spawnAnimal = &spawnAnimal;
    MenuHooks::removeAllAnimals = [] { AIObject::deleteAllAnimals(); };
    MenuHooks::removeAllGrass = [] { TerrainHelpers::removeAllGrass(); };
    MenuHooks::removeRainAndSnow = &TestRainController::deleteRain;
    // The perches end their pause and the flock lets its birds go.
    MenuHooks::callBirds = [] {
        AutoPerchTargetGen::callBirdsSafe();
        BirdFlockController::callBirdsSafe();
    };
    MenuHooks::printBirdInfo = [] {
        AutoPerchTargetGen::printPerchStateToNotifs();
        BirdFlockController::printBirdsControllerStateSafe();
    };
    return true;
}();

} // namespace
