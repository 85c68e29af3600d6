/*
 * Keeps each particle as nothing but its remaining lifetime, so ageing, emission and counting are
 * plain arithmetic on one vector. play, stop and pause set the state, and advance, called by
 * Update with the frame time, ages particles and then emits new ones if playing. Fractions of a
 * particle are carried from step to step.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rate × time that lands a hair under a whole number through float rounding still counts whole.
constexpr float EMIT_ROUNDING = 1e-4f;

} // namespace

template <typename Fn>
void ParticleSystem::forSelfAndChildren(bool withChildren, Fn fn)
{
    if (!withChildren) {
        fn(*this);
        return;
    }
    // This branch does not call fn on this system itself; it relies on the query returning it
    // along with the children.
    for (ParticleSystem* system : gameObject().getComponentsInChildren<ParticleSystem>(true)) {
        fn(*system);
    }
}

void ParticleSystem::play(bool withChildren)
{
    forSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // Only a stopped system starts its cycle afresh; a paused one goes on with its cycle time
        // and carry.
        if (s.state == State::Stopped) {
            s.cycleTime = 0.0f;
            s.emitCarry = 0.0f;
        }
        s.state = State::Playing;
    });
}

void ParticleSystem::stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    forSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.state = State::Stopped;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            s.remaining.clear();
        }
    });
}

void ParticleSystem::pause(bool withChildren)
{
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.state = State::Paused; });
}

void ParticleSystem::clear(bool withChildren)
{
    forSelfAndChildren(withChildren, [](ParticleSystem& s) { s.remaining.clear(); });
}

void ParticleSystem::emit(int count)
{
    addParticles(std::max(0, count));
}

void ParticleSystem::addParticles(int count)
{
    // Lowering maxParticles below the current count makes the difference negative; clamping then
    // adds none and removes none.
    const int room = std::max(0, maxParticles - particleCount());
    remaining.insert(remaining.end(), static_cast<std::size_t>(std::min(count, room)), startLifetime);
}

bool ParticleSystem::isEmitting() const
{
    return isPlaying() && (loop || cycleTime < duration);
}

bool ParticleSystem::isAlive(bool withChildren) const
{
    if (!withChildren) {
        return isPlaying() || !remaining.empty();
    }
    const auto systems = gameObject().getComponentsInChildren<ParticleSystem>(true);
    return std::any_of(systems.begin(), systems.end(),
                       [](const ParticleSystem* s) { return s->isPlaying() || !s->remaining.empty(); });
}

void ParticleSystem::advance(float dt)
{
    // Written as a negation so that NaN is rejected too.
    if (state == State::Paused || !(dt > 0.0f)) {
        return;
    }
    const float step = dt * simulationSpeed;
    // Ageing comes before emission, so new particles keep their full lifetime, and before the
    // state check, so a stopped system's particles still die out.
    for (float& life : remaining) {
        life -= step;
    }
    remaining.erase(std::remove_if(remaining.begin(), remaining.end(), [](float life) { return life <= 0.0f; }),
                    remaining.end());
    if (state != State::Playing) {
        return;
    }
    // Emit only over the part of the step that lies inside the cycle.
    const float emitting = loop ? step : std::clamp(duration - cycleTime, 0.0f, step);
    cycleTime += step;
    // A zero duration must skip this, since fmod by zero gives NaN.
    if (loop && duration > 0.0f) {
        cycleTime = std::fmod(cycleTime, duration);
    }
    if (emissionEnabled && emitting > 0.0f) {
        emitCarry += rateOverTime * emitting;
        const int whole = static_cast<int>(std::floor(emitCarry + EMIT_ROUNDING));
        // Rounding up 0.99999 to one particle leaves a tiny negative carry, which is cut to zero.
        emitCarry = std::max(0.0f, emitCarry - static_cast<float>(whole));
        addParticles(whole);
    }
    if (!loop && cycleTime >= duration && remaining.empty()) {
        state = State::Stopped;
    }
}

void ParticleSystem::Start()
{
    if (playOnAwake) {
        play(false);
    }
}

void ParticleSystem::Update()
{
    advance(Time::deltaTime());
}

} // namespace engine
