/*
 * Writes a message into the UI text, counts remTime down frame by frame, then hands over to a fade
 * of displayTint. The fade is a linear blend from the tint at its start to a target colour, and it
 * runs while fadeDuration is above zero. setCenterText and clearCenterText both overwrite the
 * count-down and the fade, so the latest call wins.
 */
#include "gameflow/CenterText.h"

#include "common/PauseState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

const auto centerTextType = engine::reflectComponent<CenterText>("CenterText").field("txt", &CenterText::txt);

} // namespace

void CenterText::Awake()
{
    Singleton = this;
    if (engine::Text* text = txt.get()) {
        text->text.clear();
    }
}

void CenterText::Update()
{
    advanceFade(engine::Time::deltaTime());
    // Zero passes this check, so a message set with a time of 0 starts its fade in the next
    // unpaused Update.
    if (PauseState::bPaused || remTime < 0.0f) {
        return;
    }
    remTime -= engine::Time::deltaTime();
    if (remTime <= 0.0f) {
        remTime = NO_COUNTDOWN;
        startFade(TRANSPARENT_WHITE, FADE_SECONDS);
    }
}

void CenterText::setCenterText(const std::string& s, float time, const engine::Color& c)
{
    gameObject().setActive(false);
    gameObject().setActive(true);
    engine::Text* text = txt.get();
    if (text != nullptr) {
        text->gameObject().setActive(false);
        text->gameObject().setActive(true);
    }
    // Switching the text off and on ends a fade and shows it fully again.
    fadeDuration = 0.0f;
    displayTint = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (text != nullptr) {
        text->text = s;
        text->color = c;
    }
    remTime = time;
}

void CenterText::clearCenterText()
{
    if (engine::Text* text = txt.get()) {
        text->color = TRANSPARENT_WHITE;
    }
    startFade(TRANSPARENT_WHITE, CLEAR_FADE_SECONDS);
    remTime = NO_COUNTDOWN;
}

void CenterText::startFade(const engine::Color& to, float seconds)
{
    // Blending from the current tint lets a fade begun during another one carry on without a jump.
    fadeFrom = displayTint;
    fadeTo = to;
    fadeDuration = seconds;
    fadeElapsed = 0.0f;
}

void CenterText::advanceFade(float dt)
{
    if (fadeDuration <= 0.0f) {
        return;
    }
    fadeElapsed += dt;
    // The cap keeps a long frame from overshooting: 0.1 s into the 0.001 s clearing fade gives
    // 100, cut to 1, so the fade ends in that frame.
    const float t = std::min(1.0f, fadeElapsed / fadeDuration);
    displayTint = engine::Color{fadeFrom.r + (fadeTo.r - fadeFrom.r) * t, fadeFrom.g + (fadeTo.g - fadeFrom.g) * t,
                                fadeFrom.b + (fadeTo.b - fadeFrom.b) * t, fadeFrom.a + (fadeTo.a - fadeFrom.a) * t};
    if (t >= 1.0f) {
        fadeDuration = 0.0f;
    }
}
