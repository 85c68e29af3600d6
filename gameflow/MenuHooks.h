// What the main menu and the style code call on parts that are not wired to them yet: the HUD's
// action buttons and joysticks, the hotbar, the touch input, the underwater effects, the grass and
// the developer page's creature and weather entries. Each hook is empty until its owner fills it;
// an empty hook does nothing (the touch-input ones still store the value, and the developer entries
// log that they are not available). They are wiring, not run state: Engine::reset leaves them.
#pragma once

#include "common/Hook.h"
#include "common/Settings.h"
#include "common/TextStyle.h"
#include "engine/math/Color.h"

#include <string>

struct MenuHooks {
    // Style targets.
    /// The HUD action buttons' colour; the buttons exist when it is set.
    static inline Hook<void(const engine::Color&)> setDynamicIconsColor{"MenuHooks::setDynamicIconsColor"};
    static inline Hook<void(const engine::Color&)> setCrosshairColor{"MenuHooks::setCrosshairColor"};
    /// Knob, then background.
    static inline Hook<void(const engine::Color&, const engine::Color&)> setJoysticksColors{
        "MenuHooks::setJoysticksColors"};
    static inline Hook<void(const engine::Color&)> setHotbarBackgroundColor{"MenuHooks::setHotbarBackgroundColor"};

    // Options targets. Unset, the touch-input setters only store the value.
    static inline Hook<void(float)> setSensWalk{"MenuHooks::setSensWalk"};
    static inline Hook<void(float)> setSensLook{"MenuHooks::setSensLook"};
    static inline Hook<void(ControlMode)> setControlModeWalk{"MenuHooks::setControlModeWalk"};
    static inline Hook<void(ControlMode)> setControlModeLook{"MenuHooks::setControlModeLook"};
    /// The underwater screen effects take a new quality, when they exist.
    static inline Hook<void(UnderwaterQuality)> setUnderwaterEffectsQuality{"MenuHooks::setUnderwaterEffectsQuality"};
    /// The grass generator takes a new draw setting, when it exists.
    static inline Hook<void(int)> onGrassDrawSettingChanged{"MenuHooks::onGrassDrawSettingChanged"};

    // Developer entries whose owners are elsewhere; unset they log "not available yet".
    /// Spawns the creature of that template code in front of the player.
    static inline Hook<void(int)> spawnAnimal{"MenuHooks::spawnAnimal"};
    static inline Hook<void()> removeAllAnimals{"MenuHooks::removeAllAnimals"};
    static inline Hook<void()> removeAllGrass{"MenuHooks::removeAllGrass"};
    static inline Hook<void()> removeRainAndSnow{"MenuHooks::removeRainAndSnow"};
    static inline Hook<void()> callBirds{"MenuHooks::callBirds"};
    static inline Hook<void()> printBirdInfo{"MenuHooks::printBirdInfo"};

    /// Logs "<what>: not available yet".
    static void logNotAvailable(const std::string& what);
};
