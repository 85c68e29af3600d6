// The engine's frame: one call of Engine::step runs every phase of one frame in a fixed order.
//
//   1. input        Input::newFrame, with the unscaled frame time
//   2. start pass   Start of components enabled since the last pass
//   3. fixed steps  as many steps of Time::fixedDeltaTime as scaled time allows, at most
//                   MAX_FIXED_STEPS_PER_FRAME; in each: systems' beforeFixedStep and fixedStep
//                   (physics), components' FixedUpdate, systems' afterFixedStep (contacts,
//                   triggers), routines waiting for the fixed step
//   4. start pass, then components' Update, then systems' update
//   5. routines     each resumed at most once, when its wait is over
//   6. delayed calls, on scaled time
//   7. components' LateUpdate, then systems' lateUpdate
//   8. scene loads and unloads queued during the frame
//   9. deferred destroys, including delayed ones now due
//  10. systems' endOfFrame
// Everything is single-threaded; nothing reads the wall clock (see Time).
#pragma once

#include <cstddef>

namespace engine {

class EngineSystem;

class Engine {
public:
    /// A frame whose scaled time would need more fixed steps than this drops the rest, so a
    /// long stall cannot spiral. With the default clamp of 1/3 s and 0.02 s steps, 17 are needed.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 64;

    /// Runs one frame of `dt` seconds of unscaled time. [Limit: dt >= 0, finite; else counts as 0]
    /// A step called from inside a step is refused (logged).
    static void step(float dt);

    /// Destroys every object (running OnDisable/OnDestroy), stops every routine and delayed
    /// call, forgets scenes and their registrations, and rewinds Time (not realtimeSinceStartup,
    /// time scale and fixed delta back to their defaults) and Input. Registered systems stay and
    /// get onReset; then the registered static resets run.
    static void reset();

    /// Registers a reset of static state (a subsystem's run-wide values back to their start
    /// values), run by every Engine::reset after the world is cleared and the systems' onReset, in
    /// registration order. Register from a static initializer with StaticReset. Null: ignored.
    static void addStaticReset(void (*reset)());

    /// Registers a system (not owned; it must outlive its registration). Twice: ignored.
    static void addSystem(EngineSystem* system);
    static void removeSystem(EngineSystem* system);

    /// Sends OnApplicationPause(paused) to every active and enabled component.
    static void setApplicationPaused(bool paused);

    /// Asks the app to stop after the current frame; the engine itself keeps stepping.
    static void quit() { bQuitRequested = true; }
    static bool isQuitRequested() { return bQuitRequested; }

    /// Components currently in the Update list (active, enabled, started, with an Update).
    static std::size_t updateCount();

private:
    static void runFixedSteps();
    static inline bool bQuitRequested = false;
    static inline bool bInStep = false;
};

/// Registers a static reset while the program starts, beside the statics it resets:
/// `const engine::StaticReset reset{[] { Foo::count = 0; }};`
struct StaticReset {
    explicit StaticReset(void (*reset)()) { Engine::addStaticReset(reset); }
};

} // namespace engine
