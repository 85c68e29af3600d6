// A torch or flashlight, in the hand or placed: it burns while its flame (or light) object under
// the "tag_fire" child is active, its light grows to full range after lighting, and water puts it
// out with a puff of smoke.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <cstdint>

namespace engine {
class GameObject;
class Light;
class Transform;
} // namespace engine

enum class TorchType : std::int32_t {
    TorchFire = 0,
    ElectricFlashlight = 1,
    StandingTorch_Fire = 2,
    WallTorch_Fire = 3
};

class Torch : public engine::Component {
public:
    static constexpr const char* TAG_FIRE = "tag_fire";
    static constexpr float LIGHT_GROWTH_RATE = 8.0f;      // light range gained while lit [Units: m/s]
    static constexpr float LIGHT_INTENSITY = 2.0f;        // of a light the torch makes itself
    static constexpr float FLASHLIGHT_SPOT_ANGLE = 80.0f; // [Units: degrees]

    TorchType torchType = TorchType::TorchFire;
    /// [opt] The child named "tag_fire", where the flame sits; found when the object wakes.
    engine::Ref<engine::Transform> tag_fire;
    /// [opt] The flame or light object under tag_fire; the torch burns while it is active.
    engine::Ref<engine::GameObject> fire;
    /// [opt] Set on the template or made with the flame.
    engine::Ref<engine::Light> light;
    float lightMaxRange = 20.0f; ///< [Units: m]

    void Awake() override;
    /// Water puts the fire out; the light grows towards lightMaxRange.
    void Update() override;

    /// Stops the fire when it burns, else starts it.
    void toggleTorch();
    /// Lights the flame under tag_fire (the first child there, else a new one) with the light at
    /// range 0; nothing without tag_fire.
    void startFire();
    void stopFire();
    bool isBurning() const;
    bool isFireTorch() const
    {
        return torchType == TorchType::TorchFire || torchType == TorchType::StandingTorch_Fire ||
               torchType == TorchType::WallTorch_Fire;
    }
    /// The item type of the torch kind; None (logged) for a kind without one.
    ItemType determineItemType() const;

private:
    void makeFire(engine::Transform& tag);
};
