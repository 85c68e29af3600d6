/*
 * Decides whether a video-ad offer may open now and, if so, shows it in the message box. The event
 * handlers pass their kind and texts to one helper, which asks checkAndNoteAdPopupRequest; that
 * keeps one acceptance time per kind in a static array, so different kinds do not hold each other
 * back.
 */
#include "gameflow/AdExtrasPopups.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

#include <string>

namespace {

const auto disableGetItemsForAdType = engine::reflectComponent<DisableGetItemsForAd>("DisableGetItemsForAd");

void offer(MessageBoxType type, const char* label, const char* txt)
{
    // Asking also starts the interval, so the check is made only when the box is about to be
    // shown.
    if (AdExtrasPopups::checkAndNoteAdPopupRequest(type, AdExtrasPopups::OFFER_INTERVAL)) {
        MessageBox::showMessageBox(type, label, txt);
    }
}

} // namespace

bool AdExtrasPopups::checkAndNoteAdPopupRequest(MessageBoxType type, float intervalTime)
{
    const auto index = static_cast<std::size_t>(type);
    // A negative kind becomes a huge index in the cast and is refused here too.
    if (index >= lastTimes.size()) {
        engine::Log::error("AdExtrasPopups::checkAndNoteAdPopupRequest: no offer kind " +
                           std::to_string(static_cast<int>(type)));
        return false;
    }
    const float t = lastTimes[index];
    const float now = engine::Time::realtimeSinceStartup();
    // NEVER needs its own test: 20 s after start-up, 20 - 0 is within the 60 s interval and the
    // very first offer would be refused. The bound is inclusive, so a gap of exactly 60 s is still
    // refused.
    if (t != NEVER && now - t <= intervalTime) {
        return false;
    }
    lastTimes[index] = now;
    return true;
}

void AdExtrasPopups::onWaterLevelBelowDangerousThreshold()
{
    offer(MessageBoxType::GetWater, "FREE WATER", "Do you want to get free cup of water for watching a short video?");
}

void AdExtrasPopups::onFoodLevelBelowDangerousThreshold()
{
    offer(MessageBoxType::GetFood, "FREE FOOD",
          "Do you want to get free cooked meat water for watching a short video?");
}

void AdExtrasPopups::onHealthLevelBelowDangerousThreshold()
{
    offer(MessageBoxType::InstantHealing, "Are you hurt?",
          "Do you want to get free healing for watching a short video?");
}

void AdExtrasPopups::onArrowsCountChangedTo0()
{
    offer(MessageBoxType::GetArrows, "No arrows left?",
          "You've run out of arrows! Do you want to get some more arrows for watching a short video?");
}

void AdExtrasPopups::onNewGameStarted()
{
    if (engine::GameObject::findObjectOfType<DisableGetItemsForAd>() != nullptr) {
        return;
    }
    offer(MessageBoxType::StartingItems, "FREE STARTER KIT",
          "Would you like to get free starter kit (rocks and wood) for watching a short video?");
}

namespace {

// No offer was accepted yet after a reset.
const engine::StaticReset staticReset{[] { AdExtrasPopups::lastTimes.fill(AdExtrasPopups::NEVER); }};

} // namespace
