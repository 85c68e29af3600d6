// Frame time, as Engine::step advances it. Nothing here reads the wall clock: headless runs
// are driven by the dt passed to step, so "real" time is the sum of unscaled frame times.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;        // [Units: s]
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 0.3333333f; // cap of one frame's scaled delta [Units: s]
    static constexpr float MIN_FIXED_DELTA_TIME = 0.0001f;          // smaller steps are refused [Units: s]
    static constexpr float MAX_TIME_SCALE = 100.0f;                 // larger scales are refused

    /// Scaled seconds of this frame (min(dt, maximumDeltaTime) * timeScale); inside a fixed
    /// step, fixedDeltaTime instead.
    static float deltaTime();
    /// The dt passed to this frame's step, unclamped and unscaled. [Units: s]
    static float unscaledDeltaTime();
    /// Scaled seconds since the start (or the last Engine::reset); inside a fixed step, fixedTime.
    static float time();
    static double timeAsDouble();
    /// Unscaled seconds since the start.
    static float unscaledTime();
    /// Seconds since start-up. Headless, this is the sum of every dt passed to step (the same as
    /// unscaledTime but not rewound by Engine::reset), so tests stay deterministic.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    /// 1 is normal speed, 0 stops scaled time (Update still runs, FixedUpdate does not).
    static float timeScale();
    /// [Limit: 0..MAX_TIME_SCALE] Out of range or not finite: logged, unchanged.
    static void setTimeScale(float scale);

    static float fixedDeltaTime();
    /// [Limit: >= MIN_FIXED_DELTA_TIME] Otherwise logged and unchanged.
    static void setFixedDeltaTime(float seconds);
    /// Scaled time that the fixed steps have reached: the time of the latest (or current) step.
    static float fixedTime();
    static float maximumDeltaTime();
    /// [Limit: >= fixedDeltaTime] Otherwise logged and unchanged.
    static void setMaximumDeltaTime(float seconds);

    /// Frames begun since the start (or reset): 1 during the first step.
    static std::uint64_t frameCount();
    /// Fixed steps run since the start (or reset).
    static std::uint64_t fixedStepCount();
    /// True while FixedUpdate and the fixed-step hooks run.
    static bool inFixedStep();

private:
    friend class Engine;
    /// Starts a frame of `dt` seconds. Negative or non-finite dt counts as 0 (logged).
    static void beginFrame(float dt);
    /// Starts the next fixed step when scaled time allows one; false otherwise.
    static bool beginFixedStep();
    static void endFixedStep();
    /// Drops the backlog of fixed steps that the per-frame cap left over.
    static void dropFixedBacklog();
    /// Back to the start, keeping realtimeSinceStartup.
    static void reset();
};

} // namespace engine
