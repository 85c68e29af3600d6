// The rewarded-video service: show a named placement, later learn whether it was watched to the
// end, skipped or failed. This build has no ad network; a local stand-in plays every video, and
// its outcome and length come from AdService::setStandIn (tests and developer options set it).
//
// Every show is answered exactly once, on a later frame (never inside show), so a caller that
// stops game time while a video plays always gets it back: a video that does not report within
// the timeout is answered Failed. Delays and the timeout run on real time, which keeps going
// while the game's time scale is 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdResult : std::uint8_t { Finished, Skipped, Failed };

/// What the stand-in reports; NoReport never answers, so only the timeout ends the video.
enum class AdStandInOutcome : std::uint8_t { Finished, Skipped, Failed, NoReport };

struct AdStandInSettings {
    static constexpr float DEFAULT_DELAY_SECONDS = 1.0f;

    AdStandInOutcome outcome = AdStandInOutcome::Finished;
    float delaySeconds = DEFAULT_DELAY_SECONDS; ///< real time until the report [Units: s] [Limit: >= 0]
};

class AdService {
public:
    using ResultHandler = std::function<void(AdResult)>;

    static constexpr float DEFAULT_TIMEOUT_SECONDS = 120.0f; // longer than any real video [Units: s]

    /// Starts the placement's video; `onResult` [opt] is called once with its result. While another
    /// video plays, or for an empty placement, nothing plays and the result is Failed (logged).
    /// Returns whether a video started.
    static bool show(std::string_view placement, ResultHandler onResult);
    /// True while a video plays.
    static bool isShowing();

    /// [Limit: delaySeconds >= 0, finite] Otherwise logged and unchanged.
    static void setStandIn(const AdStandInSettings& settings);
    static AdStandInSettings standIn();
    /// Real time after which an unanswered video is Failed. [Limit: > 0, finite] Otherwise logged, unchanged.
    static void setTimeoutSeconds(float seconds);
    static float timeoutSeconds();

    /// Delivers the results that are due. The frame calls it in its update phase. Engine::reset drops
    /// unanswered shows without calling them; the settings stay.
    static void update();
};

} // namespace engine
