// One sound the game asked to play, as recorded by Audio (there is no sound device).
#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct SoundEvent {
    /// Name of the clip as the game gave it; never empty.
    std::string clip;
    /// World position; zero for 2D sounds. [Units: m]
    Vector3 position;
    /// As asked, clamped to [0, 1]; the master volume and mute are not applied here.
    float volume = 1.0f;
    /// 0 = 2D (no position), 1 = fully 3D. [Limit: 0..1]
    float spatialBlend = 0.0f;
    /// Audio::frame() when it was played.
    int frame = 0;
};

} // namespace engine
