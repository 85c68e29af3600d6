#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

namespace {

// A call due within this margin of the current time runs now, so a delay that is a whole number
// of frames is not lost to rounding of summed frame times. [Units: s]
constexpr double DUE_TOLERANCE = 1e-6;

} // namespace

void DelayedCalls::schedule(Component& owner, std::string name, double delay, double rate, std::function<void()> fn)
{
    auto call = std::make_unique<Call>();
    call->owner = &owner;
    call->ownerId = owner.getInstanceID();
    call->name = std::move(name);
    call->due = delay;
    call->rate = rate;
    call->fn = std::move(fn);
    calls.push_back(std::move(call));
}

void DelayedCalls::cancel(const Component& owner, const std::string* name)
{
    for (const auto& c : calls) {
        if (c->ownerId == owner.getInstanceID() && (name == nullptr || c->name == *name)) {
            c->bCancelled = true;
        }
    }
    if (passDepth == 0) {
        std::erase_if(calls, [](const std::unique_ptr<Call>& c) { return c->bCancelled; });
    }
}

bool DelayedCalls::isScheduled(const Component& owner, const std::string* name) const
{
    return std::any_of(calls.begin(), calls.end(), [&](const std::unique_ptr<Call>& c) {
        return !c->bCancelled && c->ownerId == owner.getInstanceID() && (name == nullptr || c->name == *name);
    });
}

void DelayedCalls::runPass(double now)
{
    ++passDepth;
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count && i < calls.size(); ++i) {
        Call& c = *calls[i];
        if (c.bCancelled || c.owner == nullptr) {
            c.bCancelled = true;
            continue;
        }
        if (c.due > now + DUE_TOLERANCE) {
            continue;
        }
        if (c.rate < 0.0) {
            c.bCancelled = true;
        } else {
            c.due += c.rate;
        }
        // The call may schedule or cancel calls, itself included: entries are heap-allocated and
        // only removed after the pass, so `c` outlives its own call.
        if (c.fn) {
            c.fn();
        }
    }
    --passDepth;
    if (passDepth == 0) {
        std::erase_if(calls, [](const std::unique_ptr<Call>& c) { return c->bCancelled; });
    }
}

void DelayedCalls::clear()
{
    for (const auto& c : calls) {
        c->bCancelled = true;
    }
    if (passDepth == 0) {
        calls.clear();
    }
}

} // namespace engine
