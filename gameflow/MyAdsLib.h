// The thin wrapper around the rewarded-video service: it stops game time while a video plays and
// hands the outcome to the caller's handler once time runs again.
#pragma once

#include "engine/core/Component.h"
#include "engine/services/AdService.h"

#include <cstdint>
#include <functional>
#include <string_view>

/// The outcome passed to a handler.
enum class MyAdResult : std::int32_t { Bad = 0, Finished = 1, Skipped = 2, Failed = 3 };

/// "Bad", "Finished", "Skipped" or "Failed".
std::string_view myAdResultName(MyAdResult result);

class MyAdsLib : public engine::Component {
public:
    using AdResultHandler = std::function<void(MyAdResult)>;

    static constexpr const char* PLACEMENT_REWARDED = "rewardedVideo";
    static constexpr const char* PLACEMENT_VIDEO = "video";
    static constexpr float DEFAULT_AD_INTERVAL = 300.0f; // [Units: s]
    static constexpr float NO_AD_YET = -1.0f;            // LastAdTime before any video [Units: s]

    /// Handler of the rewarded video now or last shown. [opt]
    static inline AdResultHandler adHandlerRewarded;
    /// Handler of the plain video; nothing in the game sets it. [opt]
    static inline AdResultHandler adHandlerGeneric;
    /// Real time since start-up when the last video finished or was skipped. [Units: s]
    static inline float LastAdTime = NO_AD_YET;
    /// Least real-time gap between plain videos. [Units: s]
    static inline float AdInterval = DEFAULT_AD_INTERVAL;
    /// A video is playing; the player's input is blocked meanwhile.
    static inline bool bShowingAd = false;

    /// Stops game time and plays "rewardedVideo"; `handler` [opt] gets the outcome after time is
    /// restored.
    static void showRewardVideo(AdResultHandler handler);
    /// As showRewardVideo with "video", reporting to adHandlerGeneric.
    static void showNormalAd();
    /// No video yet, or at least AdInterval of real time since LastAdTime.
    static bool CanShowNormalAd();
    /// Plays a plain video when CanShowNormalAd; `ch` is unused.
    static void showNormalAddIfCanWithRandomChance(int ch);

    /// The service's report: restores time, notes LastAdTime (finished or skipped) and calls the handler.
    static void rewardedAdCallback(engine::AdResult result);
    static void genericAdCallback(engine::AdResult result);
};
