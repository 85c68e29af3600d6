// One weather a map can have: a name, an optional effect object (rain or snow), fog distances and
// optional sky and cloud colours. The weathers of the loaded scenes form one registry, in the order
// they first became active; exactly one of them at a time is the active weather (ActiveWeather).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

class WeatherDef : public engine::Component {
public:
    static constexpr float HIDE_OBJECT_DELAY = 0.15f; // effect object hidden after registering [Units: s]
    static constexpr const char* HIDE_OBJECT_CALL = "hideWeatherObject";

    /// Registered weathers, in the order they first became active.
    static inline std::vector<engine::Ref<WeatherDef>> availableWeathers;

    std::string weatherName = "UnnamedWeather";        ///< matched exactly
    engine::Ref<engine::Transform> weatherObject;      ///< [opt] the effect object
    float fogEnd = 500.0f;                             ///< before the draw-distance factor [Units: m]
    float fogStart = 400.0f;                           ///< before the draw-distance factor [Units: m]
    bool bHasSkyColor = false;                         ///< the weather sets the fog colour
    engine::Color skyColor{1.0f, 1.0f, 1.0f, 1.0f};    ///< that fog colour
    bool bHasCloudsColor = false;                      ///< the weather sets the cloud colour
    engine::Color cloudsColor{1.0f, 1.0f, 1.0f, 1.0f}; ///< that cloud colour

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Shows or hides the effect object, when there is one.
    void showWeatherObject(bool bShow) const;

    /// Logs the request; an unknown name is logged and changes nothing.
    static void setWeather(std::string_view sv);
    /// Makes wd the active weather, creating the "ActiveWeather" object first when needed. [opt wd]
    static void setupWeather(WeatherDef* wd);
    /// The first registered weather of that name, or null.
    static WeatherDef* getWeatherByName(std::string_view s);
    /// The registered weather at index, or null outside the registry.
    static WeatherDef* getWeatherByIndex(int index);
    /// Index in the registry, or -1.
    static int findWeatherIndex(const WeatherDef* wd);
    /// -1 without an active-weather object, else findWeatherIndex of its weather.
    static int getActiveWeatherIndex();
    /// The registered weather after the active one (the first when none is active); nothing when
    /// the registry is empty.
    static void nextWeather();
};
