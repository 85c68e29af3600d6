// What the subsystems below game flow ask of the game starter. The game starter fills the hooks
// while the program starts; unfilled, each answers as if no game starter existed.
#pragma once

#include "common/Hook.h"
struct GameStarterHooks {
    /// The menu background scene is loaded (GameStarter::hasBackgroundSceneSafe).
    static inline Hook<bool()> hasBackgroundScene{"GameStarterHooks::hasBackgroundScene"};

    static bool hasBackgroundSceneSafe() { return hasBackgroundScene != nullptr && hasBackgroundScene(); }
};
