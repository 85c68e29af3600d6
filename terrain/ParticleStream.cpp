/*
 * Awake clones the template once per slot and keeps each copy's particle effect, stopped.
 * StreamParticleAt then walks the slots as a ring, with lastUsedPooledParticle as the state
 * carried between calls, so the sixth call takes back the copy used by the first. Awake has to run
 * first, since until then the slots are empty and a call plays nothing.
 */
#include "terrain/ParticleStream.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiator.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"

namespace {

const auto particleStreamType = engine::reflectComponent<ParticleStream>("ParticleStream")
                                    .field("particlePrefab", &ParticleStream::particlePrefab)
                                    .field("lastUsedPooledParticle", &ParticleStream::lastUsedPooledParticle);

} // namespace

void ParticleStream::Awake()
{
    if (particlePrefab == nullptr && transform().childCount() > 0) {
        particlePrefab = &transform().getChild(0)->gameObject();
    }
    if (particlePrefab == nullptr) {
        engine::Log::error("ParticleStream::Awake: no particle template and no child on " + gameObject().name());
        return;
    }
    for (engine::Ref<engine::ParticleSystem>& slot : particlePool) {
        engine::GameObject* copy = engine::Instantiator::instantiate(particlePrefab);
        engine::ParticleSystem* effect =
            copy != nullptr ? copy->getComponentInChildren<engine::ParticleSystem>(true) : nullptr;
        if (effect != nullptr) {
            effect->stop();
        }
        slot = effect;
    }
}

void ParticleStream::StreamParticleAt(const engine::Vector3& v, const engine::Quaternion& rot)
{
    int index = lastUsedPooledParticle + 1;
    if (index >= POOL_SIZE) {
        index = 0;
    }
    // Stored before the null check, so an empty slot uses up its turn and the next call moves on
    // instead of meeting it again.
    lastUsedPooledParticle = index;
    engine::ParticleSystem* effect = particlePool[static_cast<std::size_t>(index)].get();
    if (effect == nullptr) {
        return; // the copy is gone, or never had an effect
    }
    if (!effect->gameObject().activeSelf()) {
        effect->gameObject().setActive(true);
    }
    // The copy may still be playing from five calls ago. It is stopped, then moved, and started
    // last so that the effect begins at the new pose.
    effect->stop();
    effect->transform().setPosition(v);
    effect->transform().setRotation(rot);
    effect->play();
}
