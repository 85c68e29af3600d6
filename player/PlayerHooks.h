// What the player controller needs of the game flow above it: the HUD bars, the danger offers,
// the blood overlay, the scope and stance icons and the windows that block input. The game flow
// fills these while the program starts; unfilled, each does nothing and answers "no window open".
#pragma once

#include "common/PhysicsMatter.h"
#include "creatures/DamageType.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"
#include "player/PlayerZoomMode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
struct Ray;
struct RaycastHit;
} // namespace engine

/// The HUD bars the player drives.
enum class PlayerBar : std::int32_t { Health, Hunger, Thirst, Air, Poison };

struct PlayerHooks {
    /// Sets a HUD bar's fill. [Units: fraction, normally 0..1]
    static inline void (*setBarFrac)(PlayerBar bar, float frac) = nullptr;
    /// Shows or hides a HUD bar (air and sickness only).
    static inline void (*setBarVisible)(PlayerBar bar, bool bVisible) = nullptr;
    /// A bar (health, hunger or thirst) is below its danger level this frame; the offers limit
    /// themselves.
    static inline void (*onBarBelowDanger)(PlayerBar bar) = nullptr;
    /// Raises the blood overlay by frac of its total time.
    static inline void (*onPlayerDamage)(float frac) = nullptr;
    static inline void (*setZoomMode)(PlayerZoomMode zm) = nullptr;
    static inline void (*onStanceChange)(bool bCrouched) = nullptr;

    // Windows that block the player's input.
    static inline bool (*isMainMenuActive)() = nullptr;
    static inline bool (*isShowingAd)() = nullptr;
    static inline bool (*isMessageBoxVisible)() = nullptr;

    static void barFrac(PlayerBar bar, float frac)
    {
        if (setBarFrac != nullptr) {
            setBarFrac(bar, frac);
        }
    }
    static void barVisible(PlayerBar bar, bool bVisible)
    {
        if (setBarVisible != nullptr) {
            setBarVisible(bar, bVisible);
        }
    }
    static void barBelowDanger(PlayerBar bar)
    {
        if (onBarBelowDanger != nullptr) {
            onBarBelowDanger(bar);
        }
    }
    static void bloodOverlay(float frac)
    {
        if (onPlayerDamage != nullptr) {
            onPlayerDamage(frac);
        }
    }
    static void zoomMode(PlayerZoomMode zm)
    {
        if (setZoomMode != nullptr) {
            setZoomMode(zm);
        }
    }
    static void stanceChange(bool bCrouched)
    {
        if (onStanceChange != nullptr) {
            onStanceChange(bCrouched);
        }
    }
    /// The held item changed; null when the hands were emptied (the scripts' hook).
    static inline void (*onActiveItemChange)(engine::GameObject* it) = nullptr;
    /// The building system's part of a held-item change; unfilled without a building system.
    static inline void (*onBuildSystemItemChange)(ItemType type) = nullptr;

    /// A melee hit on a world object (constructables, destroyables, furniture, storages, buildings,
    /// scrap, rocks and trees); false when the object is none of them.
    static inline bool (*onAttackWorldObject)(const engine::RaycastHit& h, engine::GameObject& go,
                                              ItemType t) = nullptr;
    /// The object carries a rock or a tree, which the use ray looks past.
    static inline bool (*isRockOrTree)(const engine::GameObject& go) = nullptr;

    /// Use on a loose item: it is picked up; false when the object is not a pick-up.
    static inline bool (*onUsePickup)(engine::GameObject& go) = nullptr;
    /// The pause key of the game.
    static inline void (*onPauseKey)() = nullptr;
    /// The ground under a terrain point is sand.
    static inline bool (*isSandOnTerrainPoint)(const engine::Vector3& p) = nullptr;
    /// Runs the scripts' callbacks of a player event ("OnMugFilledWithWater").
    static inline void (*onPlayerEvent)(const char* name) = nullptr;

    static void raiseEvent(const char* name)
    {
        if (onPlayerEvent != nullptr) {
            onPlayerEvent(name);
        }
    }
    static void activeItemChange(engine::GameObject* it)
    {
        if (onActiveItemChange != nullptr) {
            onActiveItemChange(it);
        }
    }
    static void buildSystemItemChange(ItemType type)
    {
        if (onBuildSystemItemChange != nullptr) {
            onBuildSystemItemChange(type);
        }
    }

    /// The hit effect of a hit with item t along ray r (HitEffectsManager::HandleHit); answers the
    /// surface kind it found (HitEffectsManager::lastHitMatter). Unfilled without a hit-effects manager.
    static inline PhysicsMatter (*handleHit)(ItemType t, const engine::Ray& r, const engine::RaycastHit& h) = nullptr;
    /// The blood particles of a hit (HitEffectsManager::doBloodSplatParticle).
    static inline void (*bloodSplat)(const engine::RaycastHit& h, BloodType b) = nullptr;
    /// The clip of a sound reference by its class name ("AudioRef_RockHit"); empty when the
    /// reference or its clip is missing.
    static inline std::string (*audioRefClip)(std::string_view refName) = nullptr;
    /// Toggles the light of a torch held as the hand visual (Torch::toggleTorch); false when the
    /// visual carries no torch.
    static inline bool (*toggleTorchInHands)(engine::GameObject& visual) = nullptr;
    /// Use on a world object that answers it itself: a standing torch toggles its light, a door
    /// slides; false when the object is none of them.
    static inline bool (*onUseWorldObject)(engine::GameObject& go) = nullptr;
    /// The rotate key turns the piece being placed (BuildSystem::user_rotate); unfilled without a
    /// building system.
    static inline void (*onRotateBuildable)() = nullptr;
    /// The hammer builds the piece being placed (BuildSystem::user_placeCurrent); false without a
    /// building system.
    static inline bool (*hammerBuild)() = nullptr;

    static PhysicsMatter handleHitSafe(ItemType t, const engine::Ray& r, const engine::RaycastHit& h)
    {
        return handleHit != nullptr ? handleHit(t, r, h) : PhysicsMatter::Default;
    }
    static std::string audioRefClipSafe(std::string_view refName)
    {
        return audioRefClip != nullptr ? audioRefClip(refName) : std::string();
    }
    static bool ask(bool (*hook)()) { return hook != nullptr && hook(); }
};
