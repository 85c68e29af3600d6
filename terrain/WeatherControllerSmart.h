// How a map chooses its weather. WeatherControllerSmart changes it at random intervals among the
// map's weather names, honouring the weather preference; WeatherControllerIceIslands keeps "SnowFast".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WeatherControllerSmart : public engine::Component {
public:
    static constexpr float MIN_HOLD = 30.0f;         // a new weather holds at least this [Units: s]
    static constexpr float MAX_HOLD = 120.0f;        // and at most this [Units: s]
    static constexpr float FORCED_RAIN_HOLD = 60.0f; // [Units: s]
    static constexpr int DRAW_RANGE = 10;            // r uniform in 0..9
    static constexpr int LAST_SUNNY_DRAW = 4;        // r <= 4: "Sunny" (50 %)
    static constexpr int LAST_FOG_DRAW = 6;          // r 5..6: "Fog" (20 %); above: "Rain" (30 %)
    static constexpr const char* REFRESH_CALL = "refreshWeatherOnStart";
    static constexpr float REFRESH_DELAYS[] = {0.1f, 0.5f, 1.0f}; // [Units: s]

    static inline engine::Ref<WeatherControllerSmart> Singleton;
    /// The weathers' own random stream, so changing the weather moves no other system's draws.
    static inline engine::SeededRandom weatherRandom{0x5745415448455221ULL};

    std::vector<std::string> availableWeathers; ///< the map's weather names; index 0 comes first
    std::int32_t curIndex = 0;
    float curTimeLeft = 10.0f; ///< until the next random change [Units: s]

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// With a controller, its next frame draws a new weather.
    static void forceWeatherChangeSafe();
    /// Applies the name at curIndex and holds it 30..120 s; nothing for an empty list.
    void setCurWeather();
    /// The first index named s becomes current and is applied; nothing when s is not listed.
    void setWeather(std::string_view s);
    /// setCurWeather, then the fog jumps to the weather's values.
    void refreshWeatherOnStart();
    /// Moves curIndex by delta around the list and applies it; nothing for an empty list.
    void scrollWeathers(int delta);
    /// The name a random change picks: "Sunny" with the preference 0, else a weighted draw.
    static std::string drawWeatherName();

    // Developer commands.
    void fForceRaining();
    void fForceNextWeather() { scrollWeathers(1); }
    void fForcePrevWeather() { scrollWeathers(-1); }
    void fPrintWeathers() const;

private:
    /// Uniform in [min, max] from the weathers' stream.
    static float drawRange(float min, float max);
};

class WeatherControllerIceIslands : public engine::Component {
public:
    static constexpr const char* FIXED_WEATHER = "SnowFast";
    void Update() override;
};
