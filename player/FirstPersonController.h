// The player: the single first-person controller of a level. Only what the game flow needs of it
// so far: the bars that the save file keeps, placing the player at the spawn point, the arms switch
// and the per-frame pause flags.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class FirstPersonController : public engine::Component {
public:
    static constexpr float MAX_BAR = 100.0f;        // full health, water and food
    static constexpr float DROP_RADIUS = 0.5f;      // sphere cast down to the floor [Units: m]
    static constexpr float DROP_DISTANCE = 5000.0f; // [Units: m]
    static constexpr float DROP_LIFT = 0.5f;        // height kept above the hit point [Units: m]

    /// The single player controller, or null outside a level.
    static inline engine::Ref<FirstPersonController> instance;

    float bar_food = MAX_BAR;
    float bar_water = MAX_BAR;
    float health = MAX_BAR;
    float sickness = 0.0f;
    bool bArmsVisible = false;
    bool bPhysicsEnabled = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { mySpecialUpdate(); }

    /// Writes PauseState from the open windows and the menu background.
    void mySpecialUpdate();

    /// The controller exists and its object is active.
    static bool isPlayerGameObjectActive();
    /// Plays the pick-up sound on the player; the id does not change the sound. Nothing without a player.
    static void playPickupSoundSafe(int itemID) { (void)itemID; }
    /// Health above 0.
    bool isAlive() const { return health > 0.0f; }
    /// True while a window blocks the player's input; no windows exist yet, so false.
    bool isAnythingBlockingInput() const { return false; }

    /// Health to 100; a dead player also gets the arms back, water and food 100, sickness 0.
    void fullHeal();
    void teleportTo(const engine::Vector3& p);
    void enablePhysics() { bPhysicsEnabled = true; }
    void showArms() { bArmsVisible = true; }
    /// Hides the arms of a dead player.
    void hideArmsIfDead();
    /// Casts a sphere straight down against "Default" and "Water"; on a hit, stands DROP_LIFT above it.
    void dropToFloor();
    /// Pushes health, water and food to the HUD bars (none yet).
    void refreshAllBars() {}

    /// The player block: transform record, float32 food, water, health (40 bytes).
    void WriteTo(engine::BinaryWriter& bw) const;
    void ReadFrom(engine::BinaryReader& br);
};
