/*
 * Keeps a rain emitter above the main camera and, in a second component, steps through the
 * weathers on a timer. The emitter is moved after a noticeable camera move or when a refresh is
 * forced, which happens on start, on enabling and on disabling. The tester counts down in Update
 * and hands the actual change to WeatherDef.
 */
#include "terrain/TestRainController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "terrain/WeatherDef.h"

namespace {

// The fields cam and lp are not registered; Start and Update fill them at run time.
const auto testRainControllerType = engine::reflectComponent<TestRainController>("TestRainController")
                                        .field("upOfs", &TestRainController::upOfs)
                                        .field("bForceRefresh", &TestRainController::bForceRefresh);
const auto debugAvailableWeathersTesterType =
    engine::reflectComponent<DebugAvailableWeathersTester>("DebugAvailableWeathersTester")
        .field("timeUntilNextChange", &DebugAvailableWeathersTester::timeUntilNextChange)
        .field("bNextWeather", &DebugAvailableWeathersTester::bNextWeather)
        .field("bSetTimeUntilNextChangeTo100000", &DebugAvailableWeathersTester::bSetTimeUntilNextChangeTo100000)
        .method("nextWeather", &DebugAvailableWeathersTester::nextWeather)
        .method("setTimeUntilNextChangeTo100000", &DebugAvailableWeathersTester::setTimeUntilNextChangeTo100000);

} // namespace

void TestRainController::Start()
{
    cam = engine::Camera::main();
    bForceRefresh = true;
}

void TestRainController::Update()
{
    // The camera can be missing at Start or go away later, so the lookup is repeated while the
    // reference is empty. The early return below leaves bForceRefresh set, and the first frame
    // with a camera then places the emitter at once.
    if (!cam) {
        cam = engine::Camera::main();
    }
    const engine::Camera* camera = cam.get();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector3 p = camera->transform().position();
    // The limit is a squared distance, about 0.71 m: a move of 0.5 m gives 0.25 and is ignored,
    // one of 0.8 m gives 0.64 and counts. Since lp changes only on placement, slow movement adds
    // up until it passes the limit.
    if ((p - lp).sqrMagnitude() > MOVE_DIST_SQ || bForceRefresh) {
        bForceRefresh = false;
        // This stores the camera's point without upOfs, so a new upOfs shows only after the next
        // move or forced refresh.
        lp = p;
        transform().setPosition(p + engine::Vector3(0.0f, upOfs, 0.0f));
    }
}

void TestRainController::deleteRain()
{
    for (TestRainController* rain : engine::GameObject::findObjectsOfType<TestRainController>(true)) {
        engine::Object::destroy(&rain->gameObject());
    }
}

void DebugAvailableWeathersTester::Update()
{
    timeUntilNextChange -= engine::Time::deltaTime();
    // The countdown starts at 0, so the first frame with a positive time step already changes the
    // weather.
    if (timeUntilNextChange < 0.0f) {
        nextWeather();
    }
}

void DebugAvailableWeathersTester::nextWeather()
{
    // The interval is set, not added, so a call by hand also restarts the full 15 s and any
    // overshoot is dropped.
    timeUntilNextChange = CHANGE_INTERVAL;
    WeatherDef::nextWeather();
}
