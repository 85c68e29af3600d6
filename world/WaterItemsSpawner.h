// Scatters items for a new game around the player's start point (no item templates exist yet).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class WaterItemsSpawner : public engine::Component {
public:
    /// At a new game, spawns around p; logs how many were spawned.
    static void onNewGameStarted(const engine::Vector3& p);
};
