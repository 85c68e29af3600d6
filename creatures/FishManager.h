// The ambient fish near the player. So far its camera test, which the spawning zones also use to
// choose spots out of sight.
#pragma once

#include "engine/math/Vector3.h"

class FishManager {
public:
    /// The point lies inside the main camera's view sides (viewport x and y in [0, 1], depth at
    /// least 0); no far limit, no occlusion. False without a main camera.
    static bool canCameraSeePoint(const engine::Vector3& p);
};
