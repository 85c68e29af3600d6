/*
 * Keeps one weather definition active for the scene and moves its effect object along with the
 * main camera. A change through setupNewWeather hides the old effect and starts a countdown, which
 * Update runs down before it shows the new one. FogControl and CloudsParent read the outcome
 * through the static getters, which go through Singleton and fall back to false or white when
 * nothing is active.
 */
#include "terrain/ActiveWeather.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "terrain/FogControl.h"
#include "terrain/WeatherDef.h"

namespace {

const engine::StaticReset staticReset{[] { ActiveWeather::PARTICLES_SLOWSTART = 10.0f; }};

} // namespace

void ActiveWeather::Awake()
{
    Singleton = this;
}

void ActiveWeather::Start()
{
    if (engine::Camera* camera = engine::Camera::main()) {
        playerOrCamera = &camera->transform();
    }
}

void ActiveWeather::OnDestroy()
{
    // Another instance may have registered itself in the meantime; its entry must survive this
    // one's end.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void ActiveWeather::Update()
{
    const WeatherDef* wd = weatherDef.get();
    engine::Transform* camera = playerOrCamera.get();
    engine::Transform* effect = wd != nullptr ? wd->weatherObject.get() : nullptr;
    if (camera == nullptr || effect == nullptr) {
        return;
    }
    effect->setPosition(camera->position());
    // A negative value means that no countdown is running; the subtraction that takes it below
    // zero also shows the effect and so ends the count.
    if (remainingSlowStartTime >= 0.0f) {
        remainingSlowStartTime -= engine::Time::deltaTime();
        if (remainingSlowStartTime <= 0.0f) {
            wd->showWeatherObject(true);
        }
    }
}

void ActiveWeather::setupNewWeather(WeatherDef* wd)
{
    if (wd == weatherDef.get()) {
        return;
    }
    if (const WeatherDef* previous = weatherDef.get()) {
        previous->showWeatherObject(false);
    }
    weatherDef = wd;
    if (wd != nullptr && wd->weatherObject) {
        remainingSlowStartTime = PARTICLES_SLOWSTART;
    }
    // Must follow the assignment above, because the fog targets are computed from the active
    // definition.
    FogControl::updateCameraDrawDistanceValue(false);
}

WeatherDef* ActiveWeather::activeDef()
{
    const ActiveWeather* active = Singleton.get();
    return active != nullptr ? active->weatherDef.get() : nullptr;
}

bool ActiveWeather::hasSkyColor()
{
    const WeatherDef* wd = activeDef();
    return wd != nullptr && wd->bHasSkyColor;
}

engine::Color ActiveWeather::getSkyColor()
{
    const WeatherDef* wd = activeDef();
    return wd != nullptr ? wd->skyColor : engine::Color::white();
}

bool ActiveWeather::hasCloudsColor()
{
    const WeatherDef* wd = activeDef();
    return wd != nullptr && wd->bHasCloudsColor;
}

engine::Color ActiveWeather::getCloudsColor()
{
    const WeatherDef* wd = activeDef();
    return wd != nullptr ? wd->cloudsColor : engine::Color::white();
}
