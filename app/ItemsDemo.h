// The items walk-through of `play --demo-items`, run in the entered level with the game's own
// code: an office desk made from the map's template cache is opened into the player's storage
// panel and its first stack dragged into the main inventory; a campfire is crafted in the crafting
// window from its ingredients, built in front of the player, and a raw fish cooked on it over game
// time. Every step logs a line beginning "demo: ".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ItemsDemo {

/// Advances the game by that many seconds of game time.
using StepSeconds = std::function<void(float seconds)>;

/// Runs the walk-through; false (logged) at the first step that did not do what it should.
bool run(const StepSeconds& step);

/// One line per storage of the registry and the size and digest of the storages block they write,
/// so a saved and a loaded world can be compared line by line.
void printStorages(const std::string& when);

/// FNV-1a of the storages block as it would be written now.
std::uint64_t storagesDigest();

} // namespace ItemsDemo
