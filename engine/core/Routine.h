// Routines: C++20 coroutines owned by a component and resumed once per frame.
//
//   engine::Routine blink(Light* light) {
//       while (true) {
//           light->toggle();
//           co_await engine::waitForSeconds(0.5f);
//       }
//   }
//   startRoutine("blink", blink(light));
//
// Waiting rules: every wait suspends at least until the routines phase of a later frame;
// waitForFixedUpdate resumes inside the next fixed step (after FixedUpdate and the post-step
// hooks). A routine starts running at once, inside startRoutine, up to its first wait. Awaiting a
// nested Routine runs it at once as well and resumes the caller in the same pass as it ends.
// The coroutine frame belongs to the Routine object: destroying it (stopRoutine, the owner's
// destruction or deactivation, Engine::reset) destroys a suspended frame without resuming it.
// A routine that stops itself is torn down when it next suspends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine is waiting for. [internal: read by the scheduler]
enum class RoutineWaitKind : std::uint8_t {
    None,       // not suspended on anything: runs in the next pass
    NextFrame,  // the next frame's routines phase
    ScaledTime, // Time::time reaching `until`
    RealTime,   // Time::realtimeSinceStartup reaching `until`
    FixedStep,  // the next fixed step
    Condition,  // `condition()` == !bWhile
    Nested,     // the nested routine `child` finishing
};

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double until = 0.0;              // [Units: s] for the two time kinds
    std::uint64_t frame = 0;         // frame (or fixed step) in which the wait began
    std::function<bool()> condition; // for Condition
    bool bWhile = false;             // Condition: wait while true rather than until true
    std::coroutine_handle<> child;   // for Nested; owned by the promise
};

/// The return type of a routine. Move-only; owns its coroutine frame.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> nested; // owned child frame, destroyed with this one
        std::coroutine_handle<> continuation;       // parent resumed when this one ends

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    const std::coroutine_handle<> next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        /// An exception leaving a routine is logged and ends the routine.
        void unhandled_exception();
        /// `co_yield nullptr` (or any number) waits for the next frame.
        std::suspend_always yield_value(std::nullptr_t);
        std::suspend_always yield_value(int);
        ~promise_type();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool isValid() const { return static_cast<bool>(handle); }
    bool isDone() const { return !handle || handle.done(); }

    /// Awaiting a Routine runs it as a nested routine of the awaiting one.
    auto operator co_await() &&;

    /// The innermost routine this one is waiting on (itself when it awaits no nested routine).
    /// [internal: the scheduler resumes this frame]
    Handle leaf() const;
    Handle rawHandle() const { return handle; }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

namespace routine_detail {
void beginWait(Routine::promise_type& promise, RoutineWait wait);
/// Destroys the finished nested frame and clears the parent's wait.
void endNested(Routine::promise_type& parent) noexcept;
std::uint64_t currentFrame();
std::uint64_t currentFixedStep();
double scaledNow();
double realNow();

/// An awaiter that stores its wait in the awaiting routine's promise.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { beginWait(h.promise(), std::move(wait)); }
    void await_resume() const noexcept {}
};
} // namespace routine_detail

/// Waits for the next frame.
routine_detail::WaitAwaiter nextFrame();
/// Waits `seconds` of scaled time [Units: s]; never ends while the time scale is 0.
routine_detail::WaitAwaiter waitForSeconds(float seconds);
/// Waits `seconds` of unscaled real time [Units: s]; runs on under time scale 0.
routine_detail::WaitAwaiter waitForSecondsRealtime(float seconds);
/// Waits for the next fixed step; resumes inside it.
routine_detail::WaitAwaiter waitForFixedUpdate();
/// Waits until `condition` returns true, checked once per frame from the next frame on.
routine_detail::WaitAwaiter waitUntil(std::function<bool()> condition);
/// Waits while `condition` returns true, checked once per frame from the next frame on.
routine_detail::WaitAwaiter waitWhile(std::function<bool()> condition);

inline auto Routine::operator co_await() &&
{
    struct NestedAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting)
        {
            parent = awaiting;
            child.promise().continuation = awaiting;
            awaiting.promise().nested = child;
            RoutineWait w;
            w.kind = RoutineWaitKind::Nested;
            w.child = child;
            routine_detail::beginWait(awaiting.promise(), std::move(w));
            // Run the child now, up to its first wait; the parent owns it from here.
            return std::exchange(child, {});
        }
        void await_resume() noexcept
        {
            if (parent && parent.promise().nested) {
                routine_detail::endNested(parent.promise());
            }
        }
        ~NestedAwaiter()
        {
            if (child) {
                child.destroy();
            }
        }
    };
    return NestedAwaiter{std::exchange(handle, {}), {}};
}

/// A started routine, as startRoutine returns it. Copyable; empty when the start failed.
/// Awaiting it from another routine waits until it has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t routineId) : id(routineId) {}

    /// True while the routine has neither ended nor been stopped.
    bool isRunning() const;
    bool isValid() const { return id != 0; }
    std::uint64_t routineId() const { return id; }

    routine_detail::WaitAwaiter operator co_await() const
    {
        const RoutineHandle self = *this;
        return waitWhile([self] { return self.isRunning(); });
    }

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint64_t id = 0;
};

} // namespace engine
