// "menu": starts the game from the menu scene as the phone does, presses named buttons in order,
// runs on for a while (a level the clicks started plays) and prints what the screen shows.
#pragma once

#include <string>
#include <vector>

struct MenuOptions {
    std::vector<std::string> clicks; ///< --click NAME: visible buttons to press, in order
    /// --wait S before a --click: game time played before that click, one entry per click. [Units: s]
    std::vector<float> waitsBeforeClicks;
    bool bDumpUi = false; ///< --dump-ui: print every visible UI element at the end
    float seconds = 0.0f; ///< --seconds S: game time run after the clicks [Units: s]
};

/// Returns 0 when every click found its button, 1 when one did not.
int runMenuCommand(const MenuOptions& options);

/// Every button of the menu scene by object name, sorted, once each, and whether it shows when
/// the menu first comes up.
struct MenuButton {
    std::string name;
    bool bVisibleAtStart = false;
};
std::vector<MenuButton> menuButtons();
