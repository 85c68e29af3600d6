/*
 * Places the cloud layer around the camera and tints it, one step per call of updateCloudsColor
 * from the fog's blending step. The layer is switched by the clouds preference, which is read into
 * the static iClouds by two delayed rechecks after waking and by direct calls of
 * onCloudsDrawSettingChanged. The blended day colours live in curLowColor and curHighColor, and
 * night is mixed in only on the way to the materials.
 */
#include "terrain/CloudsParent.h"

#include "common/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "terrain/ActiveWeather.h"
#include "terrain/WaterManager.h"

#include <optional>

namespace {

void show(const engine::Ref<engine::MeshRenderer>& renderer, bool visible)
{
    if (engine::MeshRenderer* r = renderer.get()) {
        r->gameObject().setActive(visible);
    }
}

std::shared_ptr<engine::Material> materialOf(const engine::Ref<engine::MeshRenderer>& renderer)
{
    const engine::MeshRenderer* r = renderer.get();
    return r != nullptr ? r->sharedMaterial() : nullptr;
}

} // namespace

void CloudsParent::Awake()
{
    Singleton = this;
    // These are the renderers' shared materials, so a colour written later shows on whatever else
    // uses the same material.
    matLow = materialOf(sphere_low);
    matHigh = materialOf(sphere_high);
    invoke(RECHECK_CALL, FIRST_RECHECK_DELAY, [this] { recheckCloudsSetting(); });
    invoke(RECHECK_CALL, SECOND_RECHECK_DELAY, [this] { recheckCloudsSetting(); });
}

void CloudsParent::OnDestroy()
{
    if (Singleton.get() == this) {
        Singleton = {};
    }
}

void CloudsParent::onCloudsDrawSettingChanged()
{
    iClouds = Settings::Get_CloudsQuality();
    // The preference is stored above even when there is no layer to switch.
    if (CloudsParent* layer = Singleton.get()) {
        layer->gameObject().setActive(iClouds != 0);
    }
}

void CloudsParent::place(float zfar, const engine::Vector3& p)
{
    if (type == CloudsType::Planar) {
        show(sphere_low, false);
        show(sphere_high, false);
        show(plane_low, true);
        show(plane_high, true);
        transform().setPosition(p);
    } else if (type == CloudsType::Spherical) {
        show(sphere_low, true);
        show(sphere_high, true);
        show(plane_low, false);
        show(plane_high, false);
        // A far clip of 500 m gives a scale of 6000.
        const engine::Vector3 scale = engine::Vector3::one() * (zfar * SPHERE_SCALE_PER_FAR_CLIP);
        for (const auto* sphere : {&sphere_low, &sphere_high}) {
            if (engine::MeshRenderer* r = sphere->get()) {
                r->transform().setLocalScale(scale);
            }
        }
        // Only x and z follow the camera; the height stays at the water level, so the spheres do
        // not rise with a climbing camera.
        transform().setPosition(engine::Vector3(p.x, WaterManager::getWaterLevel(), p.z));
    }
}

void CloudsParent::updateCloudsColor(float c, float zfar, const engine::Vector3& p, float deltaTime)
{
    if (iClouds == 0) {
        return;
    }
    place(zfar, p);
    // The active weather's cloud colour, when it gives one, tints both layers.
    const std::optional<engine::Color> weather =
        ActiveWeather::hasCloudsColor() ? std::optional(ActiveWeather::getCloudsColor()) : std::nullopt;
    const engine::Color lowTarget = weather.value_or(defaultLowColor);
    const engine::Color highTarget = weather.value_or(defaultHighColor);
    // Two seconds at the rate of 0.05 cover a tenth of the remaining way, so a colour nears its
    // target ever more slowly.
    curHighColor = engine::Color::lerp(curHighColor, highTarget, deltaTime * COLOR_BLEND_RATE);
    curLowColor = engine::Color::lerp(curLowColor, lowTarget, deltaTime * COLOR_BLEND_RATE);
    if (matLow) {
        // The darkened colour is not stored in curLowColor; otherwise the darkening would add up
        // from step to step. With c at 0.25, three quarters of the result is night colour.
        matLow->setColor(engine::Color::lerp(curLowColor, nightLowColor, 1.0f - c));
    }
    if (matHigh) {
        matHigh->setColor(engine::Color::lerp(curHighColor, nighttHighColor, 1.0f - c));
    }
}

namespace {

// The cloud setting is read again.
const engine::StaticReset staticReset{[] { CloudsParent::iClouds = 0; }};

} // namespace

namespace {

// The two type names stand in the order of the enum's values, 0 and 1.
const auto cloudsParentType = engine::reflectComponent<CloudsParent>("CloudsParent")
                                  .field("type", &CloudsParent::type, {"Spherical", "Planar"})
                                  .field("sphere_low", &CloudsParent::sphere_low)
                                  .field("sphere_high", &CloudsParent::sphere_high)
                                  .field("plane_low", &CloudsParent::plane_low)
                                  .field("plane_high", &CloudsParent::plane_high);

} // namespace
