// Feeds the cloud shader its parameters each frame, through the global shader values.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class LazyClouds : public engine::Component {
public:
    static constexpr float TIME_FACTOR = 0.25f; // "ls_time" per second of game time and unit of time scale

    float LS_CloudTimeScale = 2.0f;
    float LS_CloudScale = 4.0f;
    float LS_CloudScattering = 0.6f;
    float LS_CloudIntensity = 4.0f;
    float LS_CloudSharpness = 0.75f;
    float LS_CloudThickness = 1.0f;
    float LS_ShadowScale = 0.75f;
    float LS_DistScale = 10.0f;
    engine::Vector3 LS_CloudColor{1.0f, 0.9f, 0.95f};

    void Update() override;
};
