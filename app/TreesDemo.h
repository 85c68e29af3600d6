// The trees walk-through of `play --demo-trees`, run in the entered level with the game's own
// code: the map's tree nearest the player is hit with an axe through the player's melee hit until it
// is cut down, and the logs and leaves it dropped are counted. Every step logs a line beginning
// "demo: ".
#pragma once

#include <functional>
#include <string>

namespace TreesDemo {

/// Advances the game by that many seconds of game time.
using StepSeconds = std::function<void(float seconds)>;

/// Runs the walk-through; false (logged) when the level has no tree or the tree would not fall.
bool run(const StepSeconds& step);

/// One line per registered tree (type, stage, place), so a saved and a loaded world compare.
void printTrees(const std::string& when);

} // namespace TreesDemo
