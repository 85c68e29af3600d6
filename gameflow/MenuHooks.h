// What the main menu and the style code call on parts that are not wired to them yet: the HUD's
// action buttons and joysticks, the hotbar, the touch input, the underwater effects, the grass and
// the developer page's creature and weather entries. Each hook is empty until its owner fills it;
// an empty hook does nothing (the touch-input ones still store the value, and the developer entries
// log that they are not available). They are wiring, not run state: Engine::reset leaves them.
#pragma once

#include "common/Settings.h"
#include "common/TextStyle.h"
#include "engine/math/Color.h"

#include <functional>
#include <string>

struct MenuHooks {
    // Style targets.
    /// The HUD action buttons' colour; the buttons exist when it is set.
    static inline std::function<void(const engine::Color&)> setDynamicIconsColor;
    static inline std::function<void(const engine::Color&)> setCrosshairColor;
    /// Knob, then background.
    static inline std::function<void(const engine::Color&, const engine::Color&)> setJoysticksColors;
    static inline std::function<void(const engine::Color&)> setHotbarBackgroundColor;

    // Options targets. Unset, the touch-input setters only store the value.
    static inline std::function<void(float)> setSensWalk;
    static inline std::function<void(float)> setSensLook;
    static inline std::function<void(ControlMode)> setControlModeWalk;
    static inline std::function<void(ControlMode)> setControlModeLook;
    /// The underwater screen effects take a new quality, when they exist.
    static inline std::function<void(UnderwaterQuality)> setUnderwaterEffectsQuality;
    /// The grass generator takes a new draw setting, when it exists.
    static inline std::function<void(int)> onGrassDrawSettingChanged;

    // Developer entries whose owners are elsewhere; unset they log "not available yet".
    /// Spawns the creature of that template code in front of the player.
    static inline std::function<void(int)> spawnAnimal;
    static inline std::function<void()> removeAllAnimals;
    static inline std::function<void()> removeAllGrass;
    static inline std::function<void()> removeRainAndSnow;
    static inline std::function<void()> callBirds;
    static inline std::function<void()> printBirdInfo;

    /// Logs "<what>: not available yet".
    static void logNotAvailable(const std::string& what);
};
