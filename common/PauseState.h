// The global pause flags, written every frame by the player controller.
#pragma once

struct PauseState {
    /// True while anything blocks the player's input (menu, ad, message box, a storage or inventory window).
    static inline bool bAnyWindowsVisible = false;
    /// False while the menu background scene is loaded, otherwise bAnyWindowsVisible.
    static inline bool bPaused = false;
};
