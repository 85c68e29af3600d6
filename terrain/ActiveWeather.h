// The one active weather: keeps its effect object at the camera, shows it a while after the change,
// and answers the fog's and the clouds' questions about colours.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class WeatherDef;

namespace engine {
class Transform;
} // namespace engine

class ActiveWeather : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "ActiveWeather";
    /// Seconds before a new weather's effect object is shown. [Units: s]
    static inline float PARTICLES_SLOWSTART = 10.0f;
    static inline engine::Ref<ActiveWeather> Singleton;

    engine::Ref<WeatherDef> weatherDef;            ///< [opt] the active weather
    engine::Ref<engine::Transform> playerOrCamera; ///< the main camera, bound on start
    float remainingSlowStartTime = -1.0f;          ///< countdown to showing the effect object [Units: s]

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Nothing when wd is already active; otherwise hides the previous effect object, makes wd
    /// active, starts the slow start when wd has an effect object, and recomputes the fog targets
    /// without applying them at once.
    void setupNewWeather(WeatherDef* wd);

    /// The singleton's active weather, or null.
    static WeatherDef* activeDef();
    static bool hasSkyColor();
    /// White without an active weather.
    static engine::Color getSkyColor();
    static bool hasCloudsColor();
    /// White without an active weather.
    static engine::Color getCloudsColor();
};
