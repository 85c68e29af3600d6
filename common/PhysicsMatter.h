// The surface kind of a hit: chooses hit effects, decals, debris and sounds. Shared by the player's
// hit sounds, the hit effects and the building pieces and destructibles that carry one.
#pragma once

#include <cstdint>

enum class PhysicsMatter : std::int32_t {
    Default = 0,
    Glass = 1,
    Metal = 2,
    Brick = 3,
    Wood = 4,
    Sand = 5,
    Stone = 6,
    Water = 7,
};
