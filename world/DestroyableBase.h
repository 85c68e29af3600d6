// A breakable part with a health pool (house doors and glass panes): cracks show as health falls,
// and at zero it breaks with debris by its material.
#pragma once

#include "common/Hook.h"
#include "common/PhysicsMatter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/ItemType.h"

#include <cstdint>

namespace engine {
class GameObject;
} // namespace engine

class AITargetBase;

/// The hit effects breakables use; filled by the hit-effects code. Unfilled, nothing is shown.
struct BreakEffects {
    /// Makes the crack overlay of an object; null when it cannot.
    static inline Hook<engine::Component*(engine::GameObject& go)> setupCrack{"BreakEffects::setupCrack"};
    /// Shows an overlay at a health fraction (1 intact, 0 broken).
    static inline Hook<void(engine::Component& crack, float frac)> setCrackFrac{"BreakEffects::setCrackFrac"};
    /// The debris of a breaking object by its surface; level 1 small, 2 large.
    static inline Hook<void(engine::GameObject& go, PhysicsMatter mat, int level)> spawnDebris{
        "BreakEffects::spawnDebris"};

    /// Intact: the overlay's object is destroyed. Else the overlay is made when missing and set to frac.
    static void refreshCrack(engine::Ref<engine::Component>& crack, engine::GameObject& go, float frac, bool bIntact);
    static void debris(engine::GameObject& go, PhysicsMatter mat, int level)
    {
        if (spawnDebris != nullptr) {
            spawnDebris(go, mat, level);
        }
    }
};

class DestroyableBase : public engine::Component {
public:
    std::int32_t startHealth = 50;
    std::int32_t health = 0;
    /// [opt] The crack overlay, made on the first damage.
    engine::Ref<engine::Component> crack;
    PhysicsMatter mat = PhysicsMatter::Glass;

    void Awake() override { health = startHealth; }

    void setStartHealth(int sh)
    {
        startHealth = sh;
        health = sh;
    }
    void setCurHealth(int nh)
    {
        health = nh;
        onHealthChange();
    }
    float getHealthFrac() const
    {
        return startHealth != 0 ? static_cast<float>(health) / static_cast<float>(startHealth) : 0.0f;
    }
    /// Breaks the part when health reaches 0; attacker and item do not change the outcome.
    virtual void applyDamage(AITargetBase* attacker, ItemType it, int dmg);

protected:
    void onHealthChange();
};
