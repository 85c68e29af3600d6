// The large centred text of the HUD for scripted messages: shown for a time, then faded out over
// a second of game time. The count-down stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {
class Text;
}

class CenterText : public engine::Component {
public:
    static constexpr float NO_COUNTDOWN = -1.0f;
    static constexpr float FADE_SECONDS = 1.0f;         // [Units: s of game time]
    static constexpr float CLEAR_FADE_SECONDS = 0.001f; // [Units: s]
    static constexpr engine::Color TRANSPARENT_WHITE{1.0f, 1.0f, 1.0f, 0.0f};

    static inline engine::Ref<CenterText> Singleton;

    engine::Ref<engine::Text> txt;
    /// Seconds left before the fade; NO_COUNTDOWN when none runs.
    float remTime = NO_COUNTDOWN;

    void Awake() override;
    void Update() override;

    /// Shows s in colour c for `time` seconds, then fades it; a running fade stops.
    void setCenterText(const std::string& s, float time, const engine::Color& c);
    /// Hides the text at once.
    void clearCenterText();

    /// The display tint over the text's colour: opaque white while shown, fading to TRANSPARENT_WHITE.
    engine::Color tint() const { return displayTint; }
    bool isFading() const { return fadeDuration > 0.0f; }

private:
    void startFade(const engine::Color& to, float seconds);
    void advanceFade(float dt);

    engine::Color displayTint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color fadeFrom{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color fadeTo{1.0f, 1.0f, 1.0f, 1.0f};
    float fadeDuration = 0.0f; // 0 while no fade runs
    float fadeElapsed = 0.0f;
};
