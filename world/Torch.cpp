/*
 * Lights and puts out the flame or flashlight beam of a torch, and lets its light swell after
 * lighting. toggleTorch chooses between startFire and stopFire by isBurning, which reads the
 * active flag of the flame object, so there is no separate burning state to keep in step.
 * startFire reuses or makes that object and sets the light range to 0; Update then raises the
 * range each frame and turns the object off below the water level. Player code reaches the toggle
 * through a hook installed during static initialisation.
 */
#include "world/Torch.h"

#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "player/PlayerHooks.h"
#include "terrain/WaterManager.h"
#include "world/CommonPrefabs.h"

namespace {

const auto torchReflection = engine::reflectComponent<Torch>("Torch")
                                 .field("torchType", &Torch::torchType,
                                        {"TorchFire", "ElectricFlashlight", "StandingTorch_Fire", "WallTorch_Fire"})
                                 .field("light", &Torch::light)
                                 .field("lightMaxRange", &Torch::lightMaxRange);

/// A copy of the shared flame; a bare object carries the light without the common templates.
engine::GameObject* instantiateFlame()
{
    const CommonPrefabs* common = CommonPrefabs::Singleton.get();
    const engine::GameObject* flame = common != nullptr ? common->pfbArrowFlame.get() : nullptr;
    engine::GameObject* copy = flame != nullptr ? engine::Object::instantiate(flame) : nullptr;
    if (copy == nullptr) {
        return engine::GameObject::create("Flame");
    }
    copy->setActive(true);
    return copy;
}

// The constant exists just for the effect of its initialiser, which installs the hook. The hook
// returns false when the visual holds no Torch, so the caller can tell that nothing was toggled.
const bool bHooked = [] {
    PlayerHooks::toggleTorchInHands = [](engine::GameObject& visual) {
        Torch* torch = visual.getComponentInChildren<Torch>(true);
        if (torch == nullptr) {
            return false;
        }
        torch->toggleTorch();
        return true;
    };
    return true;
}();

} // namespace

void Torch::Awake()
{
    tag_fire = TransformDeepChildExtension::FindDeepChild(&transform(), TAG_FIRE);
}

void Torch::Update()
{
    engine::Light* lit = light.get();
    engine::GameObject* flame = fire.get();
    if (lit == nullptr || flame == nullptr || !flame->activeSelf()) {
        return;
    }
    const engine::Vector3 at = flame->transform().position();
    if (at.y < WaterManager::getWaterLevel()) {
        flame->setActive(false);
        CommonPrefabs::doSmokeAt(&transform(), at);
    }
    // From 0 to the default 20 at 8 per second takes 2.5 s. moveTowards stops at lightMaxRange, so
    // a torch left burning holds that range.
    lit->range = engine::Mathf::moveTowards(lit->range, lightMaxRange, LIGHT_GROWTH_RATE * engine::Time::deltaTime());
}

void Torch::toggleTorch()
{
    if (isBurning()) {
        stopFire();
    } else {
        startFire();
    }
}

void Torch::startFire()
{
    engine::Transform* tag = tag_fire.get();
    if (tag == nullptr) {
        return;
    }
    // stopFire only deactivates the flame, so lighting the torch again finds the same child here
    // and makes no second one. The light reference is left as it was.
    if (tag->childCount() > 0) {
        fire = &tag->getChild(0)->gameObject();
    } else {
        makeFire(*tag);
    }
    if (engine::Light* lit = light.get()) {
        lit->range = 0.0f;
    }
    if (engine::GameObject* flame = fire.get()) {
        flame->setActive(true);
    }
}

void Torch::makeFire(engine::Transform& tag)
{
    const bool bFlashlight = torchType == TorchType::ElectricFlashlight;
    engine::GameObject* flame = bFlashlight ? engine::GameObject::create("FlashLightLight") : instantiateFlame();
    // Local values are kept and then reset, so the flame sits exactly on the tag and moves with
    // it.
    flame->transform().setParent(&tag, false);
    flame->transform().setLocalPosition({});
    flame->transform().setLocalScale(engine::Vector3::one());
    auto* made = flame->addComponent<engine::Light>();
    made->intensity = LIGHT_INTENSITY;
    if (bFlashlight) {
        made->type = engine::LightType::Spot;
        made->spotAngle = FLASHLIGHT_SPOT_ANGLE;
    }
    fire = flame;
    light = made;
}

void Torch::stopFire()
{
    if (engine::GameObject* flame = fire.get()) {
        flame->setActive(false);
    }
}

bool Torch::isBurning() const
{
    const engine::GameObject* flame = fire.get();
    return flame != nullptr && flame->activeSelf();
}

ItemType Torch::determineItemType() const
{
    switch (torchType) {
    case TorchType::TorchFire:
        return ItemType::Torch;
    case TorchType::ElectricFlashlight:
        return ItemType::Flashlight;
    case TorchType::StandingTorch_Fire:
        return ItemType::StandingTorch;
    case TorchType::WallTorch_Fire:
        return ItemType::WallTorch;
    }
    // Reached just by a value outside the enum, because each enumerator returns above.
    engine::Log::error("Not handlede torch type in torch");
    return ItemType::None;
}
