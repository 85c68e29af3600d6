/*
 * Chooses a map's weather by name and hands the name to WeatherDef::setWeather. The random
 * controller counts curTimeLeft down each frame; below zero it draws a name, setWeather looks it
 * up in the map's list, and setCurWeather applies it and starts a new hold time. A changed weather
 * preference reaches the controller through Singleton, by making the timer negative. The other
 * controller asks for one fixed name each frame.
 */
#include "terrain/WeatherControllerSmart.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "terrain/FogControl.h"
#include "terrain/WeatherDef.h"

#include <cstddef>

namespace {

const auto weatherControllerSmartType = engine::reflectComponent<WeatherControllerSmart>("WeatherControllerSmart")
                                            .field("availableWeathers", &WeatherControllerSmart::availableWeathers)
                                            .field("curIndex", &WeatherControllerSmart::curIndex)
                                            .field("curTimeLeft", &WeatherControllerSmart::curTimeLeft)
                                            .method("fForceRaining", &WeatherControllerSmart::fForceRaining)
                                            .method("fForceNextWeather", &WeatherControllerSmart::fForceNextWeather)
                                            .method("fForcePrevWeather", &WeatherControllerSmart::fForcePrevWeather)
                                            .method("fPrintWeathers", &WeatherControllerSmart::fPrintWeathers);
const auto weatherControllerIceIslandsType =
    engine::reflectComponent<WeatherControllerIceIslands>("WeatherControllerIceIslands");

// The seed repeats the header's initializer, so the draws after a reset begin the same sequence as
// at program start.
const engine::StaticReset staticReset{
    [] { WeatherControllerSmart::weatherRandom = engine::SeededRandom(0x5745415448455221ULL); }};

// A new weather preference makes the controller draw again; the hook is wiring, not state.
const bool weatherModeHook = [] {
    // The function is static and looks Singleton up when called, so the hook stays valid while no
    // controller exists.
    Settings::onWeatherModeChanged = &WeatherControllerSmart::forceWeatherChangeSafe;
    return true;
}();

constexpr const char* SUNNY = "Sunny";
constexpr const char* FOG = "Fog";
constexpr const char* RAIN = "Rain";

} // namespace

void WeatherControllerSmart::Awake()
{
    Singleton = this;
}

// Applies the current name at once and again after 0.1, 0.5 and 1 s, which also catches a weather
// that registers after this Start. Each repeat draws a new hold time.
void WeatherControllerSmart::Start()
{
    refreshWeatherOnStart();
    for (const float delay : REFRESH_DELAYS) {
        invoke(REFRESH_CALL, delay, [this] { refreshWeatherOnStart(); });
    }
}

void WeatherControllerSmart::OnDestroy()
{
    // A later controller may already have taken Singleton in its Awake; that reference must
    // survive the destruction of this one.
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void WeatherControllerSmart::Update()
{
    curTimeLeft -= engine::Time::deltaTime();
    if (curTimeLeft < 0.0f) {
        // A name missing from the list keeps the timer negative, so the next frame draws again.
        setWeather(drawWeatherName());
    }
}

void WeatherControllerSmart::forceWeatherChangeSafe()
{
    if (WeatherControllerSmart* c = Singleton.get()) {
        c->curTimeLeft = -1.0f;
    }
}

std::string WeatherControllerSmart::drawWeatherName()
{
    if (Settings::cached_weatherMode == 0) {
        return SUNNY;
    }
    const int r = weatherRandom.next(DRAW_RANGE);
    if (r <= LAST_SUNNY_DRAW) {
        return SUNNY;
    }
    return r <= LAST_FOG_DRAW ? FOG : RAIN;
}

float WeatherControllerSmart::drawRange(float min, float max)
{
    return min + static_cast<float>(weatherRandom.nextDouble()) * (max - min);
}

void WeatherControllerSmart::setCurWeather()
{
    if (availableWeathers.empty()) {
        return;
    }
    if (curIndex < 0 || static_cast<std::size_t>(curIndex) >= availableWeathers.size()) {
        engine::Log::error("WeatherControllerSmart::setCurWeather: index " + std::to_string(curIndex) + " outside " +
                           std::to_string(availableWeathers.size()) + " names; using 0");
        curIndex = 0;
    }
    WeatherDef::setWeather(availableWeathers[static_cast<std::size_t>(curIndex)]);
    // Runs even when WeatherDef does not know the name, so the next draw still waits. A random
    // value of 0.5 gives 30 + 0.5 x 90 = 75 s.
    curTimeLeft = drawRange(MIN_HOLD, MAX_HOLD);
}

void WeatherControllerSmart::setWeather(std::string_view s)
{
    for (std::size_t i = 0; i < availableWeathers.size(); ++i) {
        if (availableWeathers[i] == s) {
            curIndex = static_cast<std::int32_t>(i);
            setCurWeather();
            return;
        }
    }
}

void WeatherControllerSmart::refreshWeatherOnStart()
{
    setCurWeather();
    FogControl::updateCameraDrawDistanceValue(true);
}

void WeatherControllerSmart::scrollWeathers(int delta)
{
    if (availableWeathers.empty()) {
        return;
    }
    const int size = static_cast<int>(availableWeathers.size());
    // The remainder of a negative number is not positive in C++, hence the added size: from 0 by
    // -1 in a list of 3, -1 % 3 + 3 = 2.
    curIndex = ((curIndex + delta) % size + size) % size;
    setCurWeather();
}

void WeatherControllerSmart::fForceRaining()
{
    setWeather(RAIN);
    // Must follow setWeather, which writes a random hold time when it finds the name. Without
    // "Rain" in the list the current weather is held for these 60 s.
    curTimeLeft = FORCED_RAIN_HOLD;
}

void WeatherControllerSmart::fPrintWeathers() const
{
    for (std::size_t i = 0; i < availableWeathers.size(); ++i) {
        engine::Log::info("Weather " + std::to_string(i) + " - " + availableWeathers[i]);
    }
}

void WeatherControllerIceIslands::Update()
{
    // Asked for again each frame, so the weather takes hold once its WeatherDef has registered.
    WeatherDef::setWeather(FIXED_WEATHER);
}
