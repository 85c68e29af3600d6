// What the subsystems below game flow ask of the game starter. The game starter fills the hooks
// while the program starts; unfilled, each answers as if no game starter existed.
#pragma once

#include "common/Hook.h"
struct GameStarterHooks {
    /// The menu background scene is loaded (GameStarter::hasBackgroundSceneSafe).
    static inline Hook<bool()> hasBackgroundScene{"GameStarterHooks::hasBackgroundScene"};

    static bool hasBackgroundSceneSafe() { return hasBackgroundScene != nullptr && hasBackgroundScene(); }

    /// A level is being entered: from the scene change until its entry routine ends.
    static inline Hook<bool()> isEnteringLevel{"GameStarterHooks::isEnteringLevel"};

    static bool isEnteringLevelSafe() { return isEnteringLevel != nullptr && isEnteringLevel(); }
};
