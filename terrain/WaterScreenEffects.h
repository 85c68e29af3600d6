// What the main camera shows under water: blur, an edge tint, a wobble of fisheye and vortex, an
// underwater sound loop, and drops on the lens that fade for 2 s after surfacing. The component
// sits on the main camera beside the camera's own screen effects and sound source; the water
// manager tells it when the camera crosses the surface, and the quality setting chooses which of
// the effects show.
#pragma once

#include "common/Settings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class BlurEffect;
class EdgeDetectEffect;
class FisheyeEffect;
class SunShaftsEffect;
class Texture;
class VortexEffect;
} // namespace engine

class WaterScreenEffects : public engine::Component {
public:
    static constexpr float WOBBLE_MAX = 0.5f;   // first oscillator's upper bound
    static constexpr float WOBBLE2_MIN = -1.0f; // second oscillator's bounds
    static constexpr float WOBBLE2_MAX = 2.0f;
    static constexpr float DROPS_FADE_RATE = 20.0f; // lens-drops timer units per second
    static constexpr float DROPS_START = 40.0f;     // timer after surfacing: drops fade over 2 s
    static constexpr float BLUR_MAX_ITERATIONS = 5.0f;
    static constexpr float NEAR_CLIP = 0.01f; // [Units: m]
    static constexpr float PLANE_SCALE = 0.02f;
    static constexpr float PLANE_DISTANCE = 0.05f; // in front of the camera [Units: m]
    static constexpr const char* PLANE_NAME = "WaterEffectsScreenPlane";
    static constexpr const char* SOUND_OBJECT_NAME = "UnderwaterSound";
    static constexpr const char* DROPS_SHADER = "FX/Glass/Stained BumpDistort";
    static constexpr const char* BUMP_MAP = "_BumpMap";
    static constexpr const char* BUMP_AMOUNT = "_BumpAmt";

    /// Set by internalInit; null once destroyed.
    static inline engine::Ref<WaterScreenEffects> Singleton;

    bool revert = false;  ///< falling phase of the first oscillator
    bool revert2 = false; ///< falling phase of the second oscillator
    bool temSunShafts = false;
    float cronometro = 0.0f;                        ///< [Limit: 0..0.5]
    float cronometro2 = 0.0f;                       ///< [Limit: -1..2]
    float cronometroGotas = 0.0f;                   ///< lens-drops timer; >= 0 while the drops fade
    std::shared_ptr<engine::Texture> TexturaPingos; ///< [opt] normal map of the drops
    engine::Color edgeDetectionColor{15.0f / 255.0f, 150.0f / 255.0f, 125.0f / 255.0f, 0.0f};
    float disortionScale = 1.0f;
    float disortionVelocity = 0.15f;
    float edgeDetectionIntensity = 0.3f;
    std::int32_t DistanciaDeVisib = 2;                  ///< blur iterations are 5 minus this
    float Visibilidade = 7.0f;                          ///< blur spread is 1 - this / 10
    float IntensidadeSol = 3.0f;                        ///< sun-shaft factor under water
    std::string somEntrando;                            ///< [opt] clip played on diving in
    std::string somSaindo;                              ///< [opt] clip played on surfacing
    std::string somSubmerso;                            ///< [opt] clip looped under water
    engine::Ref<engine::GameObject> soundObject;        ///< made by internalInit when missing
    engine::Ref<engine::GameObject> screenEffectsPlane; ///< made by internalInit when missing
    engine::Ref<engine::AudioSource> _audSourc;
    engine::Ref<engine::FisheyeEffect> _fisheye;
    engine::Ref<engine::BlurEffect> _blur;
    engine::Ref<engine::EdgeDetectEffect> _edge;
    engine::Ref<engine::VortexEffect> _vortex;
    engine::Ref<engine::SunShaftsEffect> _sunShafts;
    float intSolInicial = 0.0f; ///< the sun shafts' intensity above water
    bool bNowUnderWater = false;
    UnderwaterQuality underWaterQuality = UnderwaterQuality::None;

    /// Reads the preference "UnderwaterQuality", then internalInit.
    void Awake() override;
    void OnDestroy() override;
    /// The wobble and the fading drops, in or out of the water.
    void Update() override;

    /// Nothing when bUnderWater is the state shown; else shows it (a forced exit plays no sound
    /// and shows no drops).
    void refreshSettings(bool bUnderWater, bool bForcedRefresh);
    /// Takes a new quality and re-applies the current state.
    void Set_UnderwaterQuality(UnderwaterQuality nv);
    /// internalInit, then the current state applied again.
    void forceRefresh();
    /// Binds the camera's effects and sound source, makes the loop and drops objects when missing,
    /// sets the effects' fixed parameters and switches them all off.
    void internalInit();
    void onWaterEnter();
    void onWaterExit(bool bForcedRefresh);

private:
    void updateWobble(float dt);
    void updateDrops(float dt);
    void showDropsPlane(bool visible, float bumpAmount);
};
