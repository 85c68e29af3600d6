/*
 * SunController turns its transform by elapsed time, then switches the light by the new elevation,
 * so the light matches this frame's angle. BlizzardLocalPosAnim is independent of it and moves by
 * frame, not by time.
 */
#include "terrain/SunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace {

constexpr float HALF_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;

} // namespace

void SunController::Awake()
{
    l = gameObject().getComponent<engine::Light>();
}

float SunController::elevationDegrees() const
{
    const float x = transform().eulerAngles().x;
    // Euler angles may come back as 0..360, where an angle below the horizon reads as a large one:
    // 350 becomes -10, while 13 stays 13.
    return x > HALF_TURN ? x - FULL_TURN : x;
}

void SunController::Update()
{
    transform().rotate(engine::Vector3(engine::Time::deltaTime() * DEGREES_PER_SECOND, 0.0f, 0.0f));
    engine::Light* light = l.get();
    // The ambient light goes black even when the object has no light.
    if (elevationDegrees() < 0.0f) {
        if (light != nullptr) {
            light->setEnabled(false);
        }
        engine::RenderSettings::ambientLight = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    } else if (light != nullptr) {
        light->setEnabled(true);
    }
}

void BlizzardLocalPosAnim::Update()
{
    const engine::Vector3 p = transform().localPosition();
    transform().setLocalPosition(engine::Vector3(p.z, p.y, -p.x));
}

namespace {

const auto sunControllerType = engine::reflectComponent<SunController>("SunController");

} // namespace
