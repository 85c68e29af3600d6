// A particle emitter kept as counts and lifetimes: what the game asks (is it playing, how many
// particles) holds, with no positions simulated.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
/// Local: live particles move with the object; World: they stay where they were emitted.
enum class ParticleSystemSimulationSpace { Local, World };

class ParticleSystem : public Component {
public:
    // Main settings.
    float duration = 5.0f; ///< one cycle [Units: s]
    bool loop = true;
    float startLifetime = 5.0f; ///< [Units: s] [Limit: > 0, else particles die at once]
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f; ///< [Units: particles/s]
    // Shape.
    /// [opt] Particles start on this mesh's surface; null emits from the object's origin.
    std::shared_ptr<Mesh> shapeMesh;

    /// Starts (or resumes) emitting; a stopped system starts a new cycle. Children's systems too
    /// when `withChildren`.
    void play(bool withChildren = true);
    /// Stops emitting; particles alive live out their lifetime unless cleared.
    void stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Freezes time for this system (and children) until play.
    void pause(bool withChildren = true);
    /// Removes every particle (and children's).
    void clear(bool withChildren = true);
    /// Adds `count` particles now, playing or not, up to maxParticles. [Limit: count >= 0]
    void emit(int count);

    /// Playing: started and neither stopped nor paused. A finished non-looping system stops once
    /// its last particle dies.
    bool isPlaying() const { return state == State::Playing; }
    bool isPaused() const { return state == State::Paused; }
    bool isStopped() const { return state == State::Stopped; }
    /// Playing and still inside its cycle (or looping).
    bool isEmitting() const;
    /// Playing, or particles still alive (children included when `withChildren`).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(remaining.size()); }
    /// Time into the current cycle. [Units: s]
    float time() const { return cycleTime; }

    /// Advances by `dt` scaled seconds (Update does this with the frame time). [Units: s]
    void advance(float dt);

    void Start() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <typename Fn>
    void forSelfAndChildren(bool withChildren, Fn fn);
    void addParticles(int count);

    State state = State::Stopped;
    float cycleTime = 0.0f;
    float emitCarry = 0.0f;
    std::vector<float> remaining; // lifetime left per particle [Units: s]
};

} // namespace engine
