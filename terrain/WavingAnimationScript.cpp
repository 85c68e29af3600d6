/*
 * Lets the wave vector of the object's material drift by a random amount each frame, and does
 * nothing without a renderer or material.
 */
#include "terrain/WavingAnimationScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

const auto wavingAnimationScriptType = engine::reflectComponent<WavingAnimationScript>("WavingAnimationScript");

} // namespace

void WavingAnimationScript::Update()
{
    engine::Renderer* renderer = gameObject().getComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    const std::shared_ptr<engine::Material> material = renderer->material();
    if (material == nullptr) {
        return;
    }
    engine::Vector4 wave = material->getVector(WAVE_PROPERTY);
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    const float dt = engine::Time::deltaTime();
    // Separate draws make x and y drift unevenly, in opposite directions for a positive w. w
    // scales both, so 0 stops the drift; z and w are written back unchanged.
    wave.x += r1 * wave.w * dt * DRIFT_RATE;
    wave.y -= r2 * wave.w * dt * DRIFT_RATE;
    material->setVector(WAVE_PROPERTY, wave);
}
