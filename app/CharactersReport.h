// The play and menu commands' lines about the computer-controlled characters of the level: one
// line per humanoid (the tiger and elephant bodies too) and a count of the animals, printed beside
// the player's line.
#pragma once

#include <string>

namespace CharactersReport {

/// Logs "<prefix> character NAME (TEAM) at (x, y, z), health H of S, alive|dead, standing|lying|getting
/// up, enemy E, D m from the player" for each character, then "<prefix> characters: N", then
/// "<prefix> animals: A alive, D dead" (bodies not yet removed); a line without anything to count is left out.
void print(const std::string& prefix);

} // namespace CharactersReport
