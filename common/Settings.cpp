/*
 * Turns typed option calls into reads and writes of engine::Preferences, one key per option, with
 * the fallback for a key not stored given at the read. The state held here is the two caches,
 * which the day-night and weather getters and setters refresh as a side effect. A value put into
 * Preferences directly reaches a cache at the next getter call or cacheValues. The StaticReset at
 * the end zeroes the caches and leaves the store alone.
 */
#include "common/Settings.h"

#include "engine/core/Engine.h"
#include "engine/io/Preferences.h"

using engine::Preferences;

void Settings::cacheValues()
{
    // Called for their side effect: each getter puts what it read into its cache. Until then
    // cached_weatherMode is 0 even with nothing stored, while the getter gives
    // DEFAULT_WeatherMode, 1.
    Get_DayNightCycleMode();
    Get_WeatherMode();
}

int Settings::Get_DayNightCycleMode()
{
    cached_dayNightCycle = Preferences::getInt(KEY_DAY_NIGHT_CYCLE, 0);
    return cached_dayNightCycle;
}

void Settings::Set_DayNightCycle(int v)
{
    // Cache first: the clock reads the cache in its next update.
    cached_dayNightCycle = v;
    Preferences::setInt(KEY_DAY_NIGHT_CYCLE, v);
}

int Settings::Get_WeatherMode()
{
    cached_weatherMode = Preferences::getInt(KEY_WEATHER_MODE, DEFAULT_WeatherMode);
    return cached_weatherMode;
}

void Settings::Set_Weather(int i)
{
    // The cache and the store both hold i before the hook runs, so a handler sees the new mode
    // whichever it reads.
    cached_weatherMode = i;
    Preferences::setInt(KEY_WEATHER_MODE, i);
    if (onWeatherModeChanged != nullptr) {
        onWeatherModeChanged();
    }
}

int Settings::Get_Quality()
{
    return Preferences::getInt(KEY_QUALITY, 0);
}
void Settings::Set_Quality(int i)
{
    Preferences::setInt(KEY_QUALITY, i);
}
int Settings::Get_GrassQuality()
{
    return Preferences::getInt(KEY_GRASS, 0);
}
void Settings::Set_GrassQuality(int i)
{
    Preferences::setInt(KEY_GRASS, i);
}
int Settings::Get_CloudsQuality()
{
    return Preferences::getInt(KEY_CLOUDS, 0);
}
void Settings::Set_CloudsQuality(int i)
{
    Preferences::setInt(KEY_CLOUDS, i);
}

ControlMode Settings::Get_ControlMode_Walk()
{
    return static_cast<ControlMode>(Preferences::getInt(KEY_CONTROL_MODE_WALK, 0));
}
void Settings::Set_ControlMode_Walk(ControlMode v)
{
    // The enumerator's number is what is stored, so renumbering ControlMode would change the
    // meaning of values already saved: Joystick is kept as 1.
    Preferences::setInt(KEY_CONTROL_MODE_WALK, static_cast<int>(v));
}

ControlMode Settings::Get_ControlMode_Look()
{
    return static_cast<ControlMode>(Preferences::getInt(KEY_CONTROL_MODE_LOOK, 0));
}
void Settings::Set_ControlMode_Look(ControlMode v)
{
    Preferences::setInt(KEY_CONTROL_MODE_LOOK, static_cast<int>(v));
}

WaterQuality Settings::Get_WaterQuality()
{
    return static_cast<WaterQuality>(Preferences::getInt(KEY_WATER_QUALITY, 0));
}
void Settings::Set_WaterQuality(WaterQuality wq)
{
    Preferences::setInt(KEY_WATER_QUALITY, static_cast<int>(wq));
}

float Settings::Get_DrawDist()
{
    return Preferences::getFloat(KEY_DRAW_DIST, DEFAULT_DrawDist);
}
void Settings::Set_DrawDist(float f)
{
    Preferences::setFloat(KEY_DRAW_DIST, f);
}
float Settings::Get_Sens_Look()
{
    return Preferences::getFloat(KEY_SENS_LOOK, DEFAULT_Sensitivity);
}
void Settings::Set_Sens_Look(float f)
{
    Preferences::setFloat(KEY_SENS_LOOK, f);
}
float Settings::Get_Sens_Walk()
{
    return Preferences::getFloat(KEY_SENS_WALK, DEFAULT_Sensitivity);
}
void Settings::Set_Sens_Walk(float f)
{
    Preferences::setFloat(KEY_SENS_WALK, f);
}
float Settings::Get_GUIScale()
{
    return Preferences::getFloat(KEY_GUI_SCALE, DEFAULT_GUIScale);
}
void Settings::Set_GUIScale(float f)
{
    Preferences::setFloat(KEY_GUI_SCALE, f);
}

SunShaftsQuality Settings::Get_SunShaftsQuality()
{
    return static_cast<SunShaftsQuality>(Preferences::getInt(KEY_SUN_SHAFTS_QUALITY, 0));
}
void Settings::Set_SunShaftsQuality(SunShaftsQuality sq)
{
    Preferences::setInt(KEY_SUN_SHAFTS_QUALITY, static_cast<int>(sq));
}

UnderwaterQuality Settings::Get_UnderwaterQuality()
{
    // The numbers belong to this enum alone: a stored 2 is Normal here but Best in
    // SunShaftsQuality.
    return static_cast<UnderwaterQuality>(Preferences::getInt(KEY_UNDERWATER_QUALITY, 0));
}
void Settings::Set_UnderwaterQuality(UnderwaterQuality sq)
{
    Preferences::setInt(KEY_UNDERWATER_QUALITY, static_cast<int>(sq));
}

namespace {

// The caches are read again from the preferences when asked for.
const engine::StaticReset staticReset{[] {
    // Zero is the state before the first read, not the default: the next Get_WeatherMode or
    // cacheValues fills the weather cache again.
    Settings::cached_dayNightCycle = 0;
    Settings::cached_weatherMode = 0;
}};

} // namespace
