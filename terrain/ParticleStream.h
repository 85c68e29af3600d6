// A cyclic pool of particle effects: each call plays the next of POOL_SIZE copies of one template
// at a pose, so a burst of effects never creates objects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <array>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

class ParticleStream : public engine::Component {
public:
    static constexpr int POOL_SIZE = 5;

    engine::GameObject* particlePrefab = nullptr; ///< [opt] the template; else the first child [not owned]
    std::array<engine::Ref<engine::ParticleSystem>, POOL_SIZE> particlePool;
    int lastUsedPooledParticle = 0;

    /// Makes the copies, stopped. Without a template (or child) logs and makes none.
    void Awake() override;
    /// Plays the next copy at v with rotation rot: copies 1, 2, 3, 4, 0, 1 and so on.
    virtual void StreamParticleAt(const engine::Vector3& v, const engine::Quaternion& rot);
};
