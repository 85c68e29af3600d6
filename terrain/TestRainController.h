// Developer components of the weather: a rain emitter that follows the camera, and a tester that
// cycles the registered weathers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
} // namespace engine

class TestRainController : public engine::Component {
public:
    static constexpr float MOVE_DIST_SQ = 0.5f; // the emitter follows once the camera moved this far [Units: m²]

    float upOfs = 10.0f; ///< height above the camera [Units: m]
    engine::Ref<engine::Camera> cam;
    engine::Vector3 lp{0.0f, 0.0f, 0.0f}; ///< last placement point
    bool bForceRefresh = false;

    void Start() override;
    void OnEnable() override { bForceRefresh = true; }
    void OnDisable() override { bForceRefresh = true; }
    void Update() override;

    /// Destroys every such emitter of the loaded scenes.
    static void deleteRain();
};

class DebugAvailableWeathersTester : public engine::Component {
public:
    static constexpr float CHANGE_INTERVAL = 15.0f; // [Units: s]
    static constexpr float LONG_PAUSE = 100000.0f;  // [Units: s]

    float timeUntilNextChange = 0.0f;             ///< [Units: s]
    bool bNextWeather = false;                    ///< editor switch for nextWeather
    bool bSetTimeUntilNextChangeTo100000 = false; ///< editor switch

    void Update() override;
    void nextWeather();
    void setTimeUntilNextChangeTo100000() { timeUntilNextChange = LONG_PAUSE; }
};
