/*
 * Keeps the started routines in start order and resumes those whose wait has ended, from a frame
 * pass and a fixed-step pass. Stopping marks an entry and frees its coroutine frame at once,
 * unless that frame is running; then resume() frees it after it suspends. Routine code can start
 * or stop routines while a pass walks the list, so passDepth holds back removal until the
 * outermost pass is done.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {

// A time wait this close to its end counts as over, so summed frame times that round just
// below the target do not cost a frame. [Units: s]
constexpr double WAIT_TOLERANCE = 1e-6;

} // namespace

bool RoutineHandle::isRunning() const
{
    return id != 0 && World::get().routines().isRunning(id);
}

RoutineHandle RoutineScheduler::start(Component& owner, std::string name, Routine routine)
{
    if (!routine.isValid()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->ownerId = owner.getInstanceID();
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    Entry& e = *entry;
    // Listed before its first run, so the routine can already be found and stopped from its own
    // body.
    entries.push_back(std::move(entry));
    const RoutineHandle handle(e.id);
    // Holds back compact() while `e` is in use; a routine that starts another one nests this
    // count.
    ++passDepth;
    resume(e);
    --passDepth;
    compact();
    return handle;
}

bool RoutineScheduler::isRunning(std::uint64_t id) const
{
    for (const auto& e : entries) {
        if (e->id == id) {
            return !e->bStopped;
        }
    }
    return false;
}

void RoutineScheduler::finish(Entry& entry)
{
    entry.bStopped = true;
    // A running frame cannot be destroyed from inside; resume() does it once the frame suspends.
    if (!entry.bRunning) {
        entry.routine = Routine();
    }
}

void RoutineScheduler::stop(std::uint64_t id)
{
    for (const auto& e : entries) {
        if (e->id == id) {
            finish(*e);
        }
    }
    compact();
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name)
{
    for (const auto& e : entries) {
        if (e->ownerId == owner.getInstanceID() && e->name == name) {
            finish(*e);
        }
    }
    compact();
}

void RoutineScheduler::stopAll(const Component& owner)
{
    for (const auto& e : entries) {
        if (e->ownerId == owner.getInstanceID()) {
            finish(*e);
        }
    }
    compact();
}

bool RoutineScheduler::waitIsOver(const RoutineWait& wait, bool bFixedPass) const
{
    if (bFixedPass) {
        return wait.kind == RoutineWaitKind::FixedStep && routine_detail::currentFixedStep() > wait.frame;
    }
    // Blocks resuming in the frame the wait began, even when its time or condition is already met.
    if (wait.kind == RoutineWaitKind::FixedStep || routine_detail::currentFrame() <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
    case RoutineWaitKind::None:
    case RoutineWaitKind::NextFrame:
        return true;
    case RoutineWaitKind::ScaledTime:
        // With a target of 0.3 and a summed clock of 0.2999999, the sum 0.3000009 passes.
        return routine_detail::scaledNow() + WAIT_TOLERANCE >= wait.until;
    case RoutineWaitKind::RealTime:
        return routine_detail::realNow() + WAIT_TOLERANCE >= wait.until;
    case RoutineWaitKind::Condition:
        // waitUntil has bWhile false and ends on true; waitWhile has it true and ends on false. An
        // empty condition counts as met.
        return !wait.condition || wait.condition() != wait.bWhile;
    // The child's final suspend resumes its parent directly, so a pass does not end this wait.
    case RoutineWaitKind::Nested:
    case RoutineWaitKind::FixedStep:
        return false;
    }
    return false;
}

void RoutineScheduler::resume(Entry& entry)
{
    const Routine::Handle leaf = entry.routine.leaf();
    if (leaf && !leaf.done()) {
        leaf.promise().wait = {};
        entry.bRunning = true;
        leaf.resume();
        entry.bRunning = false;
    }
    // Checks the root, not `leaf`: the leaf's frame may be gone if it ended and its parents ran
    // on.
    if (entry.bStopped || entry.routine.isDone()) {
        entry.bStopped = true;
        entry.routine = Routine();
    }
}

void RoutineScheduler::runFramePass()
{
    ++passDepth;
    // Routines started during the pass land beyond `count`; they have already run up to their
    // first wait.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.bStopped) {
            continue;
        }
        if (e.owner == nullptr) {
            finish(e);
            continue;
        }
        const Routine::Handle leaf = e.routine.leaf();
        if (leaf && waitIsOver(leaf.promise().wait, false)) {
            resume(e);
        }
    }
    --passDepth;
    compact();
}

void RoutineScheduler::runFixedStepPass()
{
    ++passDepth;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.bStopped || e.owner == nullptr) {
            continue;
        }
        const Routine::Handle leaf = e.routine.leaf();
        if (leaf && waitIsOver(leaf.promise().wait, true)) {
            resume(e);
        }
    }
    --passDepth;
    compact();
}

void RoutineScheduler::compact()
{
    // Entries stay put while any pass walks them; removal waits for the outermost one.
    if (passDepth > 0) {
        return;
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->bStopped && !e->bRunning; });
}

// Within a pass the running routine is only marked here. nextId is kept, so old handles cannot
// match later routines.
void RoutineScheduler::clear()
{
    for (const auto& e : entries) {
        finish(*e);
    }
    compact();
}

} // namespace engine
