// The view distance is the fog: linear fog whose end is also the camera's far clip and sizes the
// ocean. Targets come from the weather, the draw-distance preference and a per-map multiplier; the
// real fog moves towards them a little every frame, its colour darkening around midnight.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>

class FogControl {
public:
    static constexpr float UNDER_WATER_FOG_END = 35.0f; // [Units: m]
    static constexpr float DEFAULT_FOG_END = 500.0f;    // without a weather [Units: m]
    static constexpr float MIN_FOG_END = 2.0f;          // [Units: m]
    static constexpr float DRAW_DIST_OFFSET = 0.5f;     // preference 0..1 becomes a factor 0.5..1.5
    static constexpr float DISTANCE_RATE = 50.0f;       // fog distances move this fast [Units: m/s]
    static constexpr float COLOR_RATE = 0.05f;          // colour lerp factor per second
    static constexpr float JUMP_DELTA = 10000.0f;       // a step this long reaches every target
    static constexpr int JUMP_STEPS = 3;
    static constexpr float NOON = 12.0f;            // the hour assumed without a sky [Units: h]
    static constexpr float DARK_HOURS = 3.0f;       // within this of midnight the fog is black [Units: h]
    static constexpr float LIT_HOURS = 6.0f;        // from this far off midnight it has full colour [Units: h]
    static constexpr float CLOUD_DARK_HOURS = 5.5f; // cloud day factor 0 below [Units: h]
    static constexpr float CLOUD_LIT_HOURS = 6.0f;  // cloud day factor 1 above [Units: h]

    /// The active weather's fog (ActiveWeather), or the defaults without one.
    struct WeatherFog {
        float fogStart = 0.0f;                 ///< [Units: m]
        float fogEnd = DEFAULT_FOG_END;        ///< [Units: m]
        std::optional<engine::Color> skyColor; ///< [opt]
    };

    static inline engine::Color curFog{0.0f, 0.0f, 0.0f, 0.0f};
    static inline float targetFogStart = 0.0f;
    static inline float targetFogEnd = DEFAULT_FOG_END;
    static inline engine::Color targetFogColor{0.5f, 0.8f, 1.0f, 0.25f};

    /// Recomputes the targets; with bChangeNow the fog jumps to them. Nothing without a main camera.
    static void updateCameraDrawDistanceValue(bool bChangeNow);
    /// One blending step of deltaTime seconds. Nothing without a main camera.
    static void updateFogLerp(float deltaTime);
    /// Signed shortest difference from hour current to hour target on the 24-hour circle. [Units: h]
    static float DeltaTime(float current, float target);
    /// 0 below lerpStart, 1 above lerpEnd, linear between.
    static float getLerpValFromTo(float cur, float lerpStart, float lerpEnd);

private:
    static std::optional<WeatherFog> weather();
};

/// Per-map draw-distance multiplier.
class MapDrawDistAdjust : public engine::Component {
public:
    static inline engine::Ref<MapDrawDistAdjust> Singleton;
    float perMapDrawDistMult = 1.0f;
    void Awake() override { Singleton = this; }
};

enum class EnvironmentType : std::int32_t { Default = 0, Snowy = 1 };

/// The kind of environment of a map; recomputes the fog when it starts.
class EnvironmentInfo : public engine::Component {
public:
    static inline engine::Ref<EnvironmentInfo> Singleton;
    EnvironmentType type = EnvironmentType::Default;
    void Awake() override;
    /// The map's type; Default without an EnvironmentInfo.
    static EnvironmentType getEnvironmentType();
};
