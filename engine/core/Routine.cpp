/*
 * Implements the waiting side of routines. A wait function packs a kind and a deadline or
 * condition into an awaiter; co_await hands that to beginWait, which stamps it and stores it in
 * the promise, where the scheduler reads it. Nested routines form a chain of promises through
 * `nested`, each parent owning its child's frame.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine::promise_type::~promise_type()
{
    if (nested) {
        nested.destroy();
    }
}

// Returning from here leads to the final suspend point, so an awaiting parent resumes as if the
// child had ended normally.
void Routine::promise_type::unhandled_exception()
{
    Log::error("Routine::promise_type::unhandled_exception: an exception left the routine; it has ended");
}

std::suspend_always Routine::promise_type::yield_value(std::nullptr_t)
{
    RoutineWait w;
    w.kind = RoutineWaitKind::NextFrame;
    routine_detail::beginWait(*this, std::move(w));
    return {};
}

// The number is ignored: co_yield 5 waits one frame, not five.
std::suspend_always Routine::promise_type::yield_value(int)
{
    return yield_value(nullptr);
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle) {
        handle.destroy();
    }
}

Routine::Handle Routine::leaf() const
{
    Handle h = handle;
    while (h && h.promise().nested) {
        h = h.promise().nested;
    }
    return h;
}

namespace routine_detail {

std::uint64_t currentFrame()
{
    return Time::frameCount();
}
std::uint64_t currentFixedStep()
{
    return Time::fixedStepCount();
}
double scaledNow()
{
    return Time::timeAsDouble();
}
double realNow()
{
    return Time::realtimeSinceStartupAsDouble();
}

// The stamp uses the counter that the matching pass compares, and that pass needs a larger value:
// a wait begun in frame 4 can end in frame 5 at the earliest.
void beginWait(Routine::promise_type& promise, RoutineWait wait)
{
    wait.frame = wait.kind == RoutineWaitKind::FixedStep ? currentFixedStep() : currentFrame();
    promise.wait = std::move(wait);
}

void endNested(Routine::promise_type& parent) noexcept
{
    // `nested` is emptied before the destroy, or the parent's destructor would destroy the same
    // frame again.
    const Routine::Handle child = std::exchange(parent.nested, {});
    parent.wait = {};
    child.destroy();
}

WaitAwaiter timedWait(RoutineWaitKind kind, double until)
{
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter conditionWait(std::function<bool()> condition, bool bWhile)
{
    RoutineWait w;
    w.kind = RoutineWaitKind::Condition;
    w.condition = std::move(condition);
    w.bWhile = bWhile;
    return WaitAwaiter{std::move(w)};
}

} // namespace routine_detail

routine_detail::WaitAwaiter nextFrame()
{
    return routine_detail::timedWait(RoutineWaitKind::NextFrame, 0.0);
}

// The deadline is fixed when this is called, not when the result is awaited: 0.5 s asked for at
// 2.0 ends at 2.5.
routine_detail::WaitAwaiter waitForSeconds(float seconds)
{
    return routine_detail::timedWait(RoutineWaitKind::ScaledTime, routine_detail::scaledNow() + seconds);
}

routine_detail::WaitAwaiter waitForSecondsRealtime(float seconds)
{
    return routine_detail::timedWait(RoutineWaitKind::RealTime, routine_detail::realNow() + seconds);
}

routine_detail::WaitAwaiter waitForFixedUpdate()
{
    return routine_detail::timedWait(RoutineWaitKind::FixedStep, 0.0);
}

routine_detail::WaitAwaiter waitUntil(std::function<bool()> condition)
{
    return routine_detail::conditionWait(std::move(condition), false);
}

routine_detail::WaitAwaiter waitWhile(std::function<bool()> condition)
{
    return routine_detail::conditionWait(std::move(condition), true);
}

} // namespace engine
