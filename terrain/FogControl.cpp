/*
 * Turns the weather, the draw-distance preference, the map multiplier and the water state into fog
 * targets, and moves the rendered fog towards them. updateCameraDrawDistanceValue computes the
 * targets and has to run again when one of those inputs changes; updateFogLerp then blends colour
 * and distances by the time passed and drives the clouds and the camera's far clip. The two meet
 * in the static targetFogStart and targetFogEnd. The hour helpers decide how dark fog and clouds
 * are.
 */
#include "terrain/FogControl.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "terrain/ActiveWeather.h"
#include "terrain/CloudsParent.h"
#include "terrain/TimeOfDayManager.h"
#include "terrain/WaterManager.h"
#include "terrain/WeatherDef.h"

#include <algorithm>
#include <cmath>

namespace {

float moveTowards(float current, float target, float maxDelta)
{
    // Takes the last short stretch in one go, so the value lands on the target and does not swing
    // around it.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

} // namespace

std::optional<FogControl::WeatherFog> FogControl::weather()
{
    const WeatherDef* wd = ActiveWeather::activeDef();
    if (wd == nullptr) {
        return std::nullopt;
    }
    WeatherFog fog{wd->fogStart, wd->fogEnd, std::nullopt};
    if (ActiveWeather::hasSkyColor()) {
        fog.skyColor = ActiveWeather::getSkyColor();
    }
    return fog;
}

void FogControl::updateCameraDrawDistanceValue(bool bChangeNow)
{
    if (engine::Camera::main() == nullptr) {
        return;
    }
    float end = UNDER_WATER_FOG_END;
    float start = 0.0f;
    // Under water the fixed range of 0 to 35 m holds, and weather, preference and map play no
    // part. Otherwise a weather end of 200 m at preference 1 gives 200 * 1.5 = 300 m, while 3 m at
    // preference 0 gives 1.5 m and is raised to 2 m.
    if (!WaterManager::bUnderWater) {
        const WeatherFog base = weather().value_or(WeatherFog{});
        const float f = Settings::Get_DrawDist() + DRAW_DIST_OFFSET;
        const MapDrawDistAdjust* adjust = MapDrawDistAdjust::Singleton.get();
        const float m = adjust != nullptr ? adjust->perMapDrawDistMult : 1.0f;
        end = std::max(base.fogEnd * f * m, MIN_FOG_END);
        start = base.fogStart * f * m;
    }
    if (TimeOfDayManager* sky = TimeOfDayManager::Singleton.get()) {
        sky->fogType = engine::SkyFogType::Off;
    }
    targetFogStart = start;
    targetFogEnd = end;
    // The water gets the new target at once, not the distance the fog has reached so far.
    if (WaterManager* water = WaterManager::singleton.get()) {
        water->onCameraDrawDistChanged(end);
    }
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    if (bChangeNow) {
        // One such step allows 500000 m of movement and a colour factor of 500, so the jump relies
        // on Color::lerp limiting its factor to 1.
        for (int i = 0; i < JUMP_STEPS; ++i) {
            updateFogLerp(JUMP_DELTA);
        }
    }
}

void FogControl::updateFogLerp(float deltaTime)
{
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const TimeOfDayManager* sky = TimeOfDayManager::Singleton.get();
    const float hour = sky != nullptr ? sky->timeline : NOON;
    // Hours from midnight in either direction, 0 to 12: both 18.5 and 5.5 give 5.5.
    const float a = std::fabs(DeltaTime(hour, 0.0f));
    const float k = getLerpValFromTo(a, DARK_HOURS, LIT_HOURS);
    const float c = getLerpValFromTo(a, CLOUD_DARK_HOURS, CLOUD_LIT_HOURS);

    const std::optional<WeatherFog> w = weather();
    const engine::Color target = w && w->skyColor ? *w->skyColor : targetFogColor;
    curFog = engine::Color::lerp(curFog, target, deltaTime * COLOR_RATE);
    // Runs before the far clip is updated below, so the spheres are sized by the previous step's
    // value.
    if (CloudsParent* clouds = CloudsParent::Singleton.get()) {
        clouds->updateCloudsColor(c, camera->farClipPlane, camera->transform().position(), deltaTime);
    }
    // Black is mixed into the output only; curFog keeps its full colour for the morning.
    engine::RenderSettings::fogColor = engine::Color::lerp(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), curFog, k);
    const float step = deltaTime * DISTANCE_RATE;
    engine::RenderSettings::fogStartDistance =
        moveTowards(engine::RenderSettings::fogStartDistance, targetFogStart, step);
    engine::RenderSettings::fogEndDistance = moveTowards(engine::RenderSettings::fogEndDistance, targetFogEnd, step);
    camera->farClipPlane = engine::RenderSettings::fogEndDistance;
}

float FogControl::DeltaTime(float current, float target)
{
    // fmod keeps the sign of the difference: 23 to 1 gives -22, which becomes 2. From 1 to 23 it
    // gives 22, which the return turns into -2; exactly 12 stays positive.
    float r = std::fmod(target - current, engine::TimeOfDay::HOURS_PER_DAY);
    if (r < 0.0f) {
        r += engine::TimeOfDay::HOURS_PER_DAY;
    }
    return r > NOON ? r - engine::TimeOfDay::HOURS_PER_DAY : r;
}

float FogControl::getLerpValFromTo(float cur, float lerpStart, float lerpEnd)
{
    if (cur < lerpStart) {
        return 0.0f;
    }
    // The second condition keeps an empty range from dividing by zero.
    if (cur > lerpEnd || lerpEnd <= lerpStart) {
        return 1.0f;
    }
    return (cur - lerpStart) / (lerpEnd - lerpStart);
}

void EnvironmentInfo::Awake()
{
    Singleton = this;
    // Jumps, so the fog is in place at once instead of approaching its targets at 50 m per second.
    FogControl::updateCameraDrawDistanceValue(true);
}

EnvironmentType EnvironmentInfo::getEnvironmentType()
{
    const EnvironmentInfo* info = Singleton.get();
    return info != nullptr ? info->type : EnvironmentType::Default;
}

namespace {

// The fog starts over without weather.
const engine::StaticReset staticReset{[] {
    FogControl::curFog = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    FogControl::targetFogStart = 0.0f;
    FogControl::targetFogEnd = FogControl::DEFAULT_FOG_END;
}};

} // namespace

namespace {

// FogControl itself is static: a map holds its multiplier and its environment kind.
const auto mapDrawDistAdjustType = engine::reflectComponent<MapDrawDistAdjust>("MapDrawDistAdjust")
                                       .field("perMapDrawDistMult", &MapDrawDistAdjust::perMapDrawDistMult);
const auto environmentInfoType = engine::reflectComponent<EnvironmentInfo>("EnvironmentInfo")
                                     .field("type", &EnvironmentInfo::type, {"Default", "Snowy"});

} // namespace
