// Drifts the wave vector "_WaveAndDistance" of the object's own material each frame: x grows and y
// shrinks at random rates proportional to w.
#pragma once

#include "engine/core/Component.h"

class WavingAnimationScript : public engine::Component {
public:
    static constexpr const char* WAVE_PROPERTY = "_WaveAndDistance";
    static constexpr float DRIFT_RATE = 0.1f;

    void Update() override;
};
