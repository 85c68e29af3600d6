// The surface of a collider: friction and bounciness, and the name game code reads to pick
// effects and sounds. Pairs combine by averaging.
#pragma once

#include <string>

namespace engine {

struct PhysicsMaterial {
    std::string name = "Default";
    float dynamicFriction = 0.6f; ///< [Limit: 0..1]
    float staticFriction = 0.6f;  ///< [Limit: 0..1]
    float bounciness = 0.0f;      ///< [Limit: 0..1]
};

} // namespace engine
