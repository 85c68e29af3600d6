// The play and menu commands' progress line about the world around the player: the hour, the fog,
// the weather, the birds and the fish, printed beside the player's line.
#pragma once

#include "engine/math/Vector3.h"

#include <string>
#include <unordered_map>

class EnvironmentReport {
public:
    /// Logs "<command>: <when> hour H, fog S-E m, fog colour (r, g, b), weather W, perches P, birds B
    /// of N perched, G on the ground, fish F swam D m": D is how far the fish alive now have moved
    /// since the last line (fish new since then count from where they appeared).
    void print(const std::string& when, const char* command = "play");

private:
    /// Each fish's place at the last line, by instance id.
    std::unordered_map<int, engine::Vector3> lastFishPlaces;
};
