// A full-screen image that fades out over the menu's first appearance. Frame times count at most
// MAX_FRAME_STEP each and run on while the game's time scale is 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

enum class FadeOutState { NotSet = 0, FadeAlphaTo0 = 1 };

class UIFadeOutSimple : public engine::Component {
public:
    /// Longest frame time one frame adds to the fade. [Units: s]
    static constexpr float MAX_FRAME_STEP = 0.25f;
    /// The start values: opaque for 1 s, then clear over the next second.
    static constexpr float FAKE_START_TIME = -1.0f;
    static constexpr float TOTAL_FADE_TIME = 1.0f;

    engine::Ref<engine::Image> img;
    FadeOutState fs = FadeOutState::NotSet;
    float curFadeTime = 0.0f;   // [Units: s]
    float totalFadeTime = 0.0f; // [Units: s]

    /// While a level is being entered the image goes at once; otherwise the fade starts.
    void Awake() override;
    void Update() override;

    void startFade(FadeOutState ns, float fakeStartTime, float totalTime);
    /// Keeps the colour, sets the alpha.
    void setAlpha(float f);
};
