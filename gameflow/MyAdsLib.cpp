#include "gameflow/MyAdsLib.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"

namespace {

const auto myAdsLibType = engine::reflectComponent<MyAdsLib>("MyAdsLib");

constexpr float TIME_STOPPED = 0.0f;
constexpr float TIME_NORMAL = 1.0f;

MyAdResult toMyAdResult(engine::AdResult result)
{
    switch (result) {
    case engine::AdResult::Finished:
        return MyAdResult::Finished;
    case engine::AdResult::Skipped:
        return MyAdResult::Skipped;
    case engine::AdResult::Failed:
        return MyAdResult::Failed;
    }
    return MyAdResult::Failed;
}

void startVideo(const char* placement, void (*callback)(engine::AdResult))
{
    MyAdsLib::bShowingAd = true;
    engine::Time::setTimeScale(TIME_STOPPED);
    engine::AdService::show(placement, callback);
}

/// Time and the flag come back before the handler runs, so a reward or a follow-up dialog sees
/// game time flowing.
void reportVideo(engine::AdResult result, const MyAdsLib::AdResultHandler& handler)
{
    MyAdsLib::bShowingAd = false;
    engine::Time::setTimeScale(TIME_NORMAL);
    const MyAdResult mine = toMyAdResult(result);
    // A failed video does not count as shown, so it does not start the plain-video interval.
    if (mine != MyAdResult::Failed) {
        MyAdsLib::LastAdTime = engine::Time::realtimeSinceStartup();
    }
    if (handler) {
        handler(mine);
    }
}

} // namespace

std::string_view myAdResultName(MyAdResult result)
{
    switch (result) {
    case MyAdResult::Bad:
        return "Bad";
    case MyAdResult::Finished:
        return "Finished";
    case MyAdResult::Skipped:
        return "Skipped";
    case MyAdResult::Failed:
        return "Failed";
    }
    return "Bad";
}

void MyAdsLib::showRewardVideo(AdResultHandler handler)
{
    adHandlerRewarded = std::move(handler);
    startVideo(PLACEMENT_REWARDED, &MyAdsLib::rewardedAdCallback);
}

void MyAdsLib::showNormalAd()
{
    startVideo(PLACEMENT_VIDEO, &MyAdsLib::genericAdCallback);
}

bool MyAdsLib::CanShowNormalAd()
{
    return LastAdTime < 0.0f || engine::Time::realtimeSinceStartup() - LastAdTime >= AdInterval;
}

void MyAdsLib::showNormalAddIfCanWithRandomChance(int ch)
{
    (void)ch;
    if (CanShowNormalAd()) {
        showNormalAd();
    }
}

void MyAdsLib::rewardedAdCallback(engine::AdResult result)
{
    // A copy: the handler may start the next video, which replaces adHandlerRewarded.
    const AdResultHandler handler = adHandlerRewarded;
    reportVideo(result, handler);
}

void MyAdsLib::genericAdCallback(engine::AdResult result)
{
    const AdResultHandler handler = adHandlerGeneric;
    reportVideo(result, handler);
}

namespace {

// No video is shown or awaited after a reset.
const engine::StaticReset staticReset{[] {
    MyAdsLib::adHandlerRewarded = {};
    MyAdsLib::adHandlerGeneric = {};
    MyAdsLib::LastAdTime = MyAdsLib::NO_AD_YET;
    MyAdsLib::AdInterval = MyAdsLib::DEFAULT_AD_INTERVAL;
    MyAdsLib::bShowingAd = false;
}};

} // namespace
