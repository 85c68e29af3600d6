// The red full-screen overlay of damage: each hit adds redness that drains over game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class BloodScreenOverlay : public engine::Component {
public:
    static constexpr float DEFAULT_TOTAL_TIME = 2.5f; // full redness lasts this long [Units: s]

    static inline engine::Ref<BloodScreenOverlay> Singleton;

    /// Seconds of redness left. [Limit: 0..totalTime]
    float curTime = 0.0f;
    float totalTime = DEFAULT_TOTAL_TIME;
    engine::Ref<engine::Image> img;

    void Awake() override;
    void Update() override;

    /// Adds totalTime x frac seconds of redness, up to totalTime; frac >= 1 is full red.
    void onPlayerDamage(float frac);
    /// Clears the redness when the overlay exists.
    static void resetOverlay();
    /// The image keeps its colour and takes the alpha curTime / totalTime.
    void updateAlpha();
};
