/*
 * Turns damage into a timed red overlay. onPlayerDamage adds seconds to curTime, Update drains
 * them by game time, and updateAlpha maps what is left to the image's opacity; resetOverlay
 * reaches the live overlay through the static reference that Awake sets.
 */
#include "gameflow/BloodScreenOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameflow/UIScopeViewManager.h"
#include "gameflow/UIStanceDisplay.h"

#include <algorithm>

namespace {

// The HUD's small overlays, declared together with the damage overlay they sit beside.
const auto bloodScreenType = engine::reflectComponent<BloodScreenOverlay>("BloodScreenOverlay")
                                 .field("totalTime", &BloodScreenOverlay::totalTime);
const auto scopeViewType = engine::reflectComponent<UIScopeViewManager>("UIScopeViewManager")
                               .field("scope_binoculars", &UIScopeViewManager::scope_binoculars);
const auto stanceDisplayType = engine::reflectComponent<UIStanceDisplay>("UIStanceDisplay")
                                   .field("spriteStand", &UIStanceDisplay::spriteStand)
                                   .field("spriteCrouch", &UIStanceDisplay::spriteCrouch);

} // namespace

void BloodScreenOverlay::Awake()
{
    Singleton = this;
    img = gameObject().getComponent<engine::Image>();
    // No time is left yet, so this hides the image whatever alpha the scene gave it.
    updateAlpha();
}

void BloodScreenOverlay::Update()
{
    if (curTime > 0.0f) {
        curTime -= engine::Time::deltaTime();
        updateAlpha();
    }
}

void BloodScreenOverlay::onPlayerDamage(float frac)
{
    // With a totalTime of 2.5, a hit of 0.5 adds 1.25 s; a third such hit in a row stays at 2.5.
    // The alpha follows in the next Update.
    curTime = std::min(totalTime, curTime + totalTime * frac);
}

void BloodScreenOverlay::resetOverlay()
{
    if (BloodScreenOverlay* overlay = Singleton.get()) {
        overlay->curTime = 0.0f;
        overlay->updateAlpha();
    }
}

void BloodScreenOverlay::updateAlpha()
{
    // totalTime is a reflected field and can be set to zero; the test avoids dividing by it.
    if (engine::Image* image = img.get(); image != nullptr && totalTime > 0.0f) {
        image->color.a = curTime / totalTime;
    }
}
