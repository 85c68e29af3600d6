// The video-ad offers raised by danger situations and by a new game, each kind at most once a
// minute of real time.
#pragma once

#include "engine/core/Component.h"
#include "gameflow/MessageBox.h"

#include <array>

/// On a map that carries one, a new game offers no starter kit.
class DisableGetItemsForAd : public engine::Component {};

class AdExtrasPopups {
public:
    /// Least real time between two offers of one kind. [Units: s]
    static constexpr float OFFER_INTERVAL = 60.0f;
    static constexpr float NEVER = 0.0f;

    /// Real time since start-up at which an offer of each kind was last accepted; NEVER at first.
    /// Spans level changes. [Units: s]
    static inline std::array<float, static_cast<std::size_t>(MessageBoxType::TotalTypesCount)> lastTimes{};

    /// Accepts (and notes the time) unless the kind was accepted within `intervalTime` seconds
    /// of real time. [Limit: type below TotalTypesCount; otherwise logged, false]
    static bool checkAndNoteAdPopupRequest(MessageBoxType type, float intervalTime);

    // Each opens its offer in the message box when the rate limit accepts it.
    static void onWaterLevelBelowDangerousThreshold();
    static void onFoodLevelBelowDangerousThreshold();
    static void onHealthLevelBelowDangerousThreshold();
    static void onArrowsCountChangedTo0();
    /// Nothing (and no time noted) while an active DisableGetItemsForAd exists.
    static void onNewGameStarted();
};
