// The player's actions walk-through of `play --demo-actions`, run in the entered level with the
// game's own code: the player is given an axe, apples and a mug of water, equips the axe from the
// hotbar, swings at the map's rock and tree, catches the fish bare-handed, eats, drinks and throws
// an apple.
// Every step logs a line beginning "demo: ".
#pragma once

#include <functional>

namespace ActionsDemo {

/// Advances the game by that many seconds of game time.
using StepSeconds = std::function<void(float seconds)>;

/// Runs the walk-through; false (logged) when the player or a hit target is missing.
bool run(const StepSeconds& step);

} // namespace ActionsDemo
