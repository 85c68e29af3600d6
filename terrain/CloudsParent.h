// The cloud layer above the sky: two spheres (or two planes) whose colours blend towards the
// weather's day colours and darken at night. The clouds preference switches the layer on or off.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

enum class CloudsType : std::int32_t { Spherical = 0, Planar = 1 };

class CloudsParent : public engine::Component {
public:
    static constexpr float SPHERE_SCALE_PER_FAR_CLIP = 12.0f; // spheres stay beyond the far clip
    static constexpr float COLOR_BLEND_RATE = 0.05f;          // lerp factor per second of frame time
    static constexpr float FIRST_RECHECK_DELAY = 0.1f;        // [Units: s]
    static constexpr float SECOND_RECHECK_DELAY = 0.5f;       // [Units: s]
    static constexpr const char* RECHECK_CALL = "recheckCloudsSetting";

    CloudsType type = CloudsType::Spherical;
    /// The clouds preference; 0 keeps the layer hidden and its colours frozen.
    static inline std::int32_t iClouds = 0;
    static inline engine::Ref<CloudsParent> Singleton;

    engine::Ref<engine::MeshRenderer> sphere_low, sphere_high, plane_low, plane_high;
    std::shared_ptr<engine::Material> matLow, matHigh; ///< [opt] bound from the spheres on wake
    engine::Color defaultLowColor{1.0f, 1.0f, 1.0f, 50.0f / 255.0f};
    engine::Color defaultHighColor{1.0f, 1.0f, 1.0f, 220.0f / 255.0f};
    engine::Color nightLowColor{0.1f, 0.1f, 0.1f, 50.0f / 255.0f};
    engine::Color nighttHighColor{0.2f, 0.2f, 0.2f, 220.0f / 255.0f};
    engine::Color curLowColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color curHighColor{0.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnDestroy() override;

    /// iClouds = the preference "clouds"; the layer is active exactly when iClouds != 0.
    static void onCloudsDrawSettingChanged();
    void recheckCloudsSetting() { onCloudsDrawSettingChanged(); }
    /// One step of placement and colour. c: day factor [Limit: 0 night..1 day]; zfar: the camera's
    /// far clip [Units: m]; p: the camera position; deltaTime [Units: s].
    void updateCloudsColor(float c, float zfar, const engine::Vector3& p, float deltaTime);

private:
    void place(float zfar, const engine::Vector3& p);
};
