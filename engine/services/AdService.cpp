#include "engine/services/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct PendingShow {
    std::string placement;
    AdService::ResultHandler onResult;
    double startedAt = 0.0;          // real time [Units: s]
    std::optional<AdResult> refused; // answered at the next update without playing
};

// No value means keep waiting, which leaves the ending to the timeout.
std::optional<AdResult> resultOf(AdStandInOutcome outcome)
{
    switch (outcome) {
    case AdStandInOutcome::Finished:
        return AdResult::Finished;
    case AdStandInOutcome::Skipped:
        return AdResult::Skipped;
    case AdStandInOutcome::Failed:
        return AdResult::Failed;
    case AdStandInOutcome::NoReport:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators; Failed still ends the show.
    return AdResult::Failed;
}

class AdSystem final : public EngineSystem {
public:
    void update() override { AdService::update(); }
    void onReset() override
    {
        pending.clear(); // their handlers belong to the world just cleared
    }

    std::vector<PendingShow> pending;
    AdStandInSettings settings;
    float timeout = AdService::DEFAULT_TIMEOUT_SECONDS;
};

AdSystem& adSystem()
{
    static AdSystem instance;
    return instance;
}

bool playing(const PendingShow& show)
{
    return !show.refused.has_value();
}

/// The result due now for `show`, or none while it still plays.
std::optional<AdResult> dueResult(const PendingShow& show, double now)
{
    if (show.refused) {
        return show.refused;
    }
    const double elapsed = now - show.startedAt;
    // Tested before the delay, so the timeout wins when both have passed. With a delay of 1 s and
    // a timeout of 2 s, a first update after 3 s reports Failed.
    if (elapsed >= adSystem().timeout) {
        Log::warning("AdService::update: placement \"" + show.placement + "\" did not report within " +
                     std::to_string(adSystem().timeout) + " s; reporting Failed");
        return AdResult::Failed;
    }
    if (elapsed >= adSystem().settings.delaySeconds) {
        return resultOf(adSystem().settings.outcome);
    }
    return std::nullopt;
}

} // namespace

bool AdService::show(std::string_view placement, ResultHandler onResult)
{
    AdSystem& s = adSystem();
    Engine::addSystem(&s);
    PendingShow entry{std::string(placement), std::move(onResult), Time::realtimeSinceStartupAsDouble(), std::nullopt};
    // Both checks run before the entry joins the list, or isShowing would count the new entry
    // itself. A refused entry is queued all the same, so its handler hears Failed from update and
    // not from inside show.
    if (placement.empty()) {
        Log::error("AdService::show: empty placement; reporting Failed");
        entry.refused = AdResult::Failed;
    } else if (isShowing()) {
        Log::warning("AdService::show: a video is already playing; \"" + entry.placement + "\" reports Failed");
        entry.refused = AdResult::Failed;
    }
    // Read before the move below, which gives the entry's contents away.
    const bool started = !entry.refused.has_value();
    s.pending.push_back(std::move(entry));
    return started;
}

bool AdService::isShowing()
{
    for (const PendingShow& show : adSystem().pending) {
        if (playing(show)) {
            return true;
        }
    }
    return false;
}

void AdService::update()
{
    const double now = Time::realtimeSinceStartupAsDouble();
    // Handlers are moved out and run after the loop, because one that calls show appends to the
    // pending list and could invalidate what the loop is using. Such a new entry waits for the
    // next update even with a delay of 0.
    std::vector<std::pair<ResultHandler, AdResult>> due;
    auto& pending = adSystem().pending;
    // The index stays put after an erase, since the next entry has moved into that slot. Results
    // therefore go out in the order of the show calls.
    for (std::size_t i = 0; i < pending.size();) {
        if (const std::optional<AdResult> result = dueResult(pending[i], now)) {
            due.emplace_back(std::move(pending[i].onResult), *result);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Handlers run last: one may show the next video at once.
    for (auto& [handler, result] : due) {
        // Calling an empty std::function would throw.
        if (handler) {
            handler(result);
        }
    }
}

void AdService::setStandIn(const AdStandInSettings& settings)
{
    // NaN passes the < 0 test, so finiteness is checked as well; a NaN or infinite delay would
    // never be reached.
    if (!std::isfinite(settings.delaySeconds) || settings.delaySeconds < 0.0f) {
        Log::error("AdService::setStandIn: delay must be finite and >= 0");
        return;
    }
    // Read at each update, so a change also applies to a video already playing.
    adSystem().settings = settings;
}

AdStandInSettings AdService::standIn()
{
    return adSystem().settings;
}

void AdService::setTimeoutSeconds(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        Log::error("AdService::setTimeoutSeconds: timeout must be finite and > 0");
        return;
    }
    // Takes effect for a waiting video too, measured from its own start.
    adSystem().timeout = seconds;
}

float AdService::timeoutSeconds()
{
    return adSystem().timeout;
}

} // namespace engine
