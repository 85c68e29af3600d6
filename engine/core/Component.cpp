/*
 * Forwards a component's requests to its owner object or to the World, which holds the routines
 * and delayed calls. Bad delays and routines on inactive objects are logged and dropped here,
 * before they reach those schedulers.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

// Members not listed take their defaults, so a copy starts with no owner, not awoken, not started
// and in no update list.
Component::Component(const Component& other) : Object(other), bEnabled(other.bEnabled) {}

Component::~Component() = default;

Transform& Component::transform() const
{
    // Needs an owner: a component not yet added to an object has none.
    return owner->transform();
}

bool Component::compareTag(std::string_view tag) const
{
    return owner->compareTag(tag);
}

void Component::setEnabled(bool enabled)
{
    World::get().setEnabled(*this, enabled);
}

std::unique_ptr<Component> Component::clone() const
{
    return cloneFunction != nullptr ? cloneFunction(*this) : nullptr;
}

RoutineHandle Component::startRoutine(Routine routine)
{
    return startRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::startRoutine(std::string name, Routine routine)
{
    // The null test comes first because the later ones, and the message, read the owner.
    if (owner == nullptr || !owner->activeInHierarchy() || isDestroyPending()) {
        Log::error("Component::startRoutine: '" + (owner != nullptr ? owner->name() : std::string()) +
                   "' is inactive or destroyed; routine '" + name + "' not started");
        return {};
    }
    return World::get().routines().start(*this, std::move(name), std::move(routine));
}

void Component::stopRoutine(std::string_view name)
{
    World::get().routines().stopNamed(*this, name);
}

void Component::stopRoutine(const RoutineHandle& handle)
{
    World::get().routines().stop(handle.routineId());
}

void Component::stopAllRoutines()
{
    World::get().routines().stopAll(*this);
}

void Component::invoke(std::string name, float seconds, std::function<void()> fn)
{
    if (!std::isfinite(seconds)) {
        Log::error("Component::invoke: bad delay for '" + name + "'");
        return;
    }
    // schedule stores this value as the due time, not as a delay: 2.5 s asked at time 10 gives
    // 12.5. The rate of -1 marks a single call.
    World::get().delayedCalls().schedule(*this, std::move(name), Time::timeAsDouble() + seconds, -1.0, std::move(fn));
}

void Component::invokeRepeating(std::string name, float seconds, float rate, std::function<void()> fn)
{
    // A negative rate would be taken for a single call, and 0 would never move the due time
    // forward.
    if (!std::isfinite(seconds) || !std::isfinite(rate) || rate <= 0.0f) {
        Log::error("Component::invokeRepeating: bad delay or rate for '" + name + "'");
        return;
    }
    World::get().delayedCalls().schedule(*this, std::move(name), Time::timeAsDouble() + seconds, rate, std::move(fn));
}

void Component::cancelInvoke(std::string_view name)
{
    // A null pointer means every call of this component, so the name goes by address; an empty
    // name matches only calls scheduled with an empty name.
    const std::string key(name);
    World::get().delayedCalls().cancel(*this, &key);
}

void Component::cancelInvoke()
{
    World::get().delayedCalls().cancel(*this, nullptr);
}

bool Component::isInvoking(std::string_view name) const
{
    const std::string key(name);
    return World::get().delayedCalls().isScheduled(*this, &key);
}

bool Component::isInvoking() const
{
    return World::get().delayedCalls().isScheduled(*this, nullptr);
}

} // namespace engine
