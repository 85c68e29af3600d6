// What the subsystems below game flow ask of the game starter. The game starter fills the hooks
// while the program starts; unfilled, each answers as if no game starter existed.
#pragma once

struct GameStarterHooks {
    /// The menu background scene is loaded (GameStarter::hasBackgroundSceneSafe).
    static inline bool (*hasBackgroundScene)() = nullptr;

    static bool hasBackgroundSceneSafe() { return hasBackgroundScene != nullptr && hasBackgroundScene(); }
};
