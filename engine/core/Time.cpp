/*
 * Holds the frame clock and the fixed-step clock that follows it. beginFrame must come first in a
 * frame, as it advances scaled time; beginFixedStep is then called until it returns false, each
 * true answer being paired with endFixedStep. dropFixedBacklog gives up steps still owed after
 * that. While a fixed step is open, deltaTime and time report the fixed clock instead of the
 * frame's.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Two scaled times this close count as equal, so a fixed step due at exactly the frame's time
// is not lost to rounding of the summed frame times. [Units: s]
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

struct TimeState {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDelta = Time::DEFAULT_FIXED_DELTA_TIME;
    float maximumDelta = Time::DEFAULT_MAXIMUM_DELTA_TIME;
    std::uint64_t frames = 0;
    std::uint64_t fixedSteps = 0;
    bool bInFixedStep = false;
};

TimeState& state()
{
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime()
{
    const TimeState& s = state();
    return s.bInFixedStep ? s.fixedDelta : static_cast<float>(s.delta);
}
float Time::unscaledDeltaTime()
{
    return static_cast<float>(state().unscaledDelta);
}
float Time::time()
{
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble()
{
    const TimeState& s = state();
    return s.bInFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime()
{
    return static_cast<float>(state().unscaledTime);
}
float Time::realtimeSinceStartup()
{
    return static_cast<float>(state().realtime);
}
double Time::realtimeSinceStartupAsDouble()
{
    return state().realtime;
}
float Time::timeScale()
{
    return state().timeScale;
}
float Time::fixedDeltaTime()
{
    return state().fixedDelta;
}
float Time::fixedTime()
{
    return static_cast<float>(state().fixedTime);
}
float Time::maximumDeltaTime()
{
    return state().maximumDelta;
}
std::uint64_t Time::frameCount()
{
    return state().frames;
}
std::uint64_t Time::fixedStepCount()
{
    return state().fixedSteps;
}
bool Time::inFixedStep()
{
    return state().bInFixedStep;
}

void Time::setTimeScale(float scale)
{
    // NaN fails every comparison and would slip through the range tests, hence isfinite.
    if (!std::isfinite(scale) || scale < 0.0f || scale > MAX_TIME_SCALE) {
        Log::error("Time::setTimeScale: out of range: " + std::to_string(scale));
        return;
    }
    state().timeScale = scale;
}

void Time::setFixedDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds < MIN_FIXED_DELTA_TIME) {
        Log::error("Time::setFixedDeltaTime: out of range: " + std::to_string(seconds));
        return;
    }
    state().fixedDelta = seconds;
}

void Time::setMaximumDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds < state().fixedDelta) {
        Log::error("Time::setMaximumDeltaTime: out of range: " + std::to_string(seconds));
        return;
    }
    state().maximumDelta = seconds;
}

void Time::beginFrame(float dt)
{
    TimeState& s = state();
    if (!std::isfinite(dt) || dt < 0.0f) {
        Log::error("Time::beginFrame: bad frame time: " + std::to_string(dt));
        dt = 0.0f;
    }
    ++s.frames;
    s.unscaledDelta = dt;
    s.unscaledTime += dt;
    s.realtime += dt;
    // The cap applies before the scale: dt 0.5 with a cap of 0.3333333 and scale 2 gives about
    // 0.667, while the unscaled clocks above take the full 0.5.
    s.delta = static_cast<double>(std::min(dt, s.maximumDelta)) * s.timeScale;
    s.time += s.delta;
}

bool Time::beginFixedStep()
{
    TimeState& s = state();
    // With steps of 0.02 and both clocks at 0, a frame of 0.02 allows one step; the next would end
    // at 0.04 and is refused. At scale 0 the frame clock stands still, so no further steps come
    // due.
    if (s.fixedTime + s.fixedDelta > s.time + FIXED_STEP_TOLERANCE) {
        return false;
    }
    s.fixedTime += s.fixedDelta;
    s.bInFixedStep = true;
    return true;
}

void Time::endFixedStep()
{
    TimeState& s = state();
    s.bInFixedStep = false;
    ++s.fixedSteps;
}

void Time::dropFixedBacklog()
{
    TimeState& s = state();
    // Leaves at most about one step due: time 1.0, fixedTime 0.5 and step 0.02 give 0.98. The max
    // keeps the fixed clock from moving back when it is already closer than that.
    s.fixedTime = std::max(s.fixedTime, s.time - s.fixedDelta);
}

void Time::reset()
{
    // Read first because the assignment below overwrites the whole state, including the time scale
    // and both limits, with defaults.
    const double realtime = state().realtime;
    state() = TimeState{};
    state().realtime = realtime;
}

} // namespace engine
