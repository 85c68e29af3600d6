// The sky's clock: an hour of day (0 to 24) that advances with game time, and the sun and moon
// directions and the fog colour that follow from it. Place one in a map scene; `active()` is the
// one that most recently became active.
//
// Each Update: beforeHourUpdate (a hook for subclasses that pin the hour); an hour above 24
// becomes 0 and one below 0 becomes 24; while `playTime`, the hour grows by
// deltaTime / dayInSeconds * 24; then the fog is evaluated as `fogType` says, and the sun light,
// when one is set, shines from the sun's direction with the daylight's share of its intensity,
// off while the sun is down, with the ambient light between its night and day colours. The wrap
// runs before the advance, so the hour may read a little over 24 until the next frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>

namespace engine {

class Light;

/// Who sets the fog: the sky writes its colour to the platform (RenderSettings), only computes
/// it for its own drawing (EvaluateOnly), or leaves the fog alone (Off).
enum class SkyFogType : std::uint8_t { RenderSettings = 0, EvaluateOnly = 1, Off = 2 };

/// How the sky reaches the platform's fog without depending on the renderer; either part [opt].
struct SkyFogHook {
    std::function<Color()> read;             ///< the platform's current fog colour
    std::function<void(const Color&)> write; ///< sets the platform's fog colour
};

class TimeOfDay : public Component {
public:
    static constexpr float HOURS_PER_DAY = 24.0f;
    static constexpr float SUNRISE_HOUR = 6.0f;              // the sun crosses the eastern horizon
    static constexpr float DEFAULT_DAY_IN_SECONDS = 1440.0f; // a game day in 24 real minutes
    static constexpr float DEFAULT_SUN_TILT_DEGREES = 30.0f; // noon sun this far from overhead, to the south (-z)
    static constexpr float TWILIGHT_DEGREES = 6.0f;          // daylight blends in over +/- this sun elevation

    float timeline = 12.0f;                      ///< the hour of day [Units: h] [Limit: 0..24 after Update]
    float dayInSeconds = DEFAULT_DAY_IN_SECONDS; ///< game seconds per 24 hours [Limit: > 0; else the hour stands]
    bool playTime = true;                        ///< whether the hour advances
    SkyFogType fogType = SkyFogType::RenderSettings;
    bool useRenderSettingsFog = false; ///< EvaluateOnly: take the platform's fog colour as is
    float sunTiltDegrees = DEFAULT_SUN_TILT_DEGREES;
    Color dayFogColor{0.5f, 0.8f, 1.0f, 1.0f};
    Color nightFogColor{0.02f, 0.03f, 0.06f, 1.0f};
    Ref<Light> sun;                                     ///< the directional light the sky turns and dims [opt]
    float sunIntensity = 1.0f;                          ///< the sun light's intensity at full daylight [Limit: >= 0]
    Color dayAmbientColor{0.2f, 0.2f, 0.2f, 1.0f};      ///< ambient light by day, with a sun set
    Color nightAmbientColor{0.03f, 0.03f, 0.05f, 1.0f}; ///< ambient light at night, with a sun set

    /// The component that most recently became active, or null once it is destroyed.
    static TimeOfDay* active();
    /// The platform's fog, for RenderSettings and EvaluateOnly (useRenderSettingsFog). Empty: no fog access.
    static void setFogHook(SkyFogHook hook);

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    /// Unit vector towards the sun: east (+x) at 6, highest at 12, west at 18, straight down at 0.
    Vector3 sunDirection() const;
    /// Unit vector towards the moon, opposite the sun.
    Vector3 moonDirection() const;
    /// The sun's angle above the horizon [Units: degrees] [Limit: -90..90].
    float sunElevationDegrees() const;
    /// 0 at night, 1 by day, blending while the sun is within TWILIGHT_DEGREES of the horizon.
    float daylight() const;
    /// The fog colour of the last evaluation (unchanged while fogType is Off).
    const Color& fogColor() const { return evaluatedFog; }

protected:
    /// Runs first in every Update; a subclass may set `timeline` here.
    virtual void beforeHourUpdate() {}

private:
    void advanceHour(float deltaSeconds);
    void evaluateFog();
    void updateSun();

    Color evaluatedFog = dayFogColor;
    bool bWarnedDayLength = false;
};

} // namespace engine
