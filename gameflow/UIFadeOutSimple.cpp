/*
 * Fades one image out over time. Awake either hides the image or calls startFade, which sets the
 * clock and full alpha; Update then advances the clock and hides the image once it passes
 * totalFadeTime.
 */
#include "gameflow/UIFadeOutSimple.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "gameflow/GameStarter.h"

#include <algorithm>

void UIFadeOutSimple::Awake()
{
    if (!GameStarter::curLevel.empty()) {
        if (engine::Image* image = img.get()) {
            image->gameObject().setActive(false);
        }
        return;
    }
    startFade(FadeOutState::FadeAlphaTo0, FAKE_START_TIME, TOTAL_FADE_TIME);
}

void UIFadeOutSimple::Update()
{
    if (fs != FadeOutState::FadeAlphaTo0) {
        return;
    }
    curFadeTime += std::min(engine::Time::unscaledDeltaTime(), MAX_FRAME_STEP);
    if (curFadeTime > totalFadeTime) {
        fs = FadeOutState::NotSet;
        if (engine::Image* image = img.get()) {
            image->gameObject().setActive(false);
        }
        return;
    }
    // A negative curFadeTime clamps to 0, so the image stays opaque until the clock passes 0; 0.25
    // s into a 1 s fade the alpha is 1 - 0.25 = 0.75.
    setAlpha(1.0f - engine::Mathf::clamp01(curFadeTime / totalFadeTime));
}

void UIFadeOutSimple::startFade(FadeOutState ns, float fakeStartTime, float totalTime)
{
    curFadeTime = fakeStartTime;
    totalFadeTime = totalTime;
    fs = ns;
    setAlpha(1.0f);
    if (engine::Image* image = img.get()) {
        image->gameObject().setActive(true);
    }
}

void UIFadeOutSimple::setAlpha(float f)
{
    if (engine::Image* image = img.get()) {
        image->color.a = f;
    }
}
