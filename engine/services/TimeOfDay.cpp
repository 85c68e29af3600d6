/*
 * Derives the sun, daylight, fog and ambient light from one number, the hour in timeline. Update
 * settles the hour first and then evaluates fog and light, so both see the same hour. The
 * direction and daylight methods hold no state and can be called at any time after timeline is
 * set. The active pointer and the fog hook are shared by all instances.
 */
#include "engine/services/TimeOfDay.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

TimeOfDay* latest = nullptr;
SkyFogHook fogHook;

} // namespace

TimeOfDay* TimeOfDay::active()
{
    return latest;
}

void TimeOfDay::setFogHook(SkyFogHook hook)
{
    fogHook = std::move(hook);
}

void TimeOfDay::OnEnable()
{
    latest = this;
}

void TimeOfDay::OnDestroy()
{
    // Destroying an older sky must not clear a newer one; when the current one goes, no earlier
    // sky takes its place.
    if (latest == this) {
        latest = nullptr;
    }
}

void TimeOfDay::Update()
{
    beforeHourUpdate();
    advanceHour(Time::deltaTime());
    evaluateFog();
    updateSun();
}

void TimeOfDay::advanceHour(float deltaSeconds)
{
    // NaN would fail both range checks below and survive each addition, so it is replaced first.
    if (!std::isfinite(timeline)) {
        Log::warning("TimeOfDay::Update: hour is not finite; set to 0");
        timeline = 0.0f;
    }
    if (timeline > HOURS_PER_DAY) {
        timeline = 0.0f;
    } else if (timeline < 0.0f) {
        timeline = HOURS_PER_DAY;
    }
    if (!playTime) {
        return;
    }
    if (!std::isfinite(dayInSeconds) || dayInSeconds <= 0.0f) {
        if (!bWarnedDayLength) {
            Log::warning("TimeOfDay::Update: dayInSeconds must be > 0; the hour stands still");
            bWarnedDayLength = true;
        }
        return;
    }
    // With a 240 s day, a 0.125 s frame adds 0.125 / 240 * 24 = 0.0125 h.
    timeline += deltaSeconds / dayInSeconds * HOURS_PER_DAY;
}

void TimeOfDay::evaluateFog()
{
    if (fogType == SkyFogType::Off) {
        return;
    }
    // Without a read function this falls through to the sky's own blend.
    if (fogType == SkyFogType::EvaluateOnly && useRenderSettingsFog && fogHook.read) {
        evaluatedFog = fogHook.read();
        return;
    }
    evaluatedFog = Color::lerp(nightFogColor, dayFogColor, daylight());
    if (fogType == SkyFogType::RenderSettings && fogHook.write) {
        fogHook.write(evaluatedFog);
    }
}

void TimeOfDay::updateSun()
{
    Light* light = sun.get();
    // With no sun light the ambient colour is left alone too.
    if (light == nullptr) {
        return;
    }
    const float day = daylight();
    // The light travels away from the sun; at the horizon it still points along the ground.
    light->transform().setRotation(Quaternion::lookRotation(-sunDirection(), Vector3::up()));
    light->intensity = std::max(0.0f, sunIntensity) * day;
    light->setEnabled(day > 0.0f);
    RenderSettings::ambientLight = Color::lerp(nightAmbientColor, dayAmbientColor, day);
}

Vector3 TimeOfDay::sunDirection() const
{
    // At 12 the angle is 6 / 24 of a turn, so height is 1; a 30 degree tilt gives (0, 0.866,
    // -0.5).
    const float angle = (timeline - SUNRISE_HOUR) / HOURS_PER_DAY * 2.0f * Mathf::PI;
    const float tilt = sunTiltDegrees * Mathf::Deg2Rad;
    const float height = std::sin(angle);
    return Vector3(std::cos(angle), height * std::cos(tilt), -height * std::sin(tilt));
}

Vector3 TimeOfDay::moonDirection() const
{
    return -sunDirection();
}

float TimeOfDay::sunElevationDegrees() const
{
    // Rounding can push y just past 1, where asin returns NaN; hence the clamp.
    return std::asin(Mathf::clamp(sunDirection().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float TimeOfDay::daylight() const
{
    // Elevations of -6, 0 and 6 degrees give 0, 0.5 and 1.
    return Mathf::clamp01((sunElevationDegrees() + TWILIGHT_DEGREES) / (2.0f * TWILIGHT_DEGREES));
}

} // namespace engine
