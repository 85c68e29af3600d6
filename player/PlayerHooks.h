// What the player controller needs of the game flow above it: the HUD bars, the danger offers,
// the blood overlay, the scope and stance icons and the windows that block input. The game flow
// fills these while the program starts; unfilled, each does nothing and answers "no window open".
#pragma once

#include "common/Hook.h"
#include "common/PhysicsMatter.h"
#include "creatures/DamageType.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"
#include "player/PlayerZoomMode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
struct Ray;
struct RaycastHit;
} // namespace engine

/// The HUD bars the player drives.
enum class PlayerBar : std::int32_t { Health, Hunger, Thirst, Air, Poison };

struct PlayerHooks {
    /// Sets a HUD bar's fill. [Units: fraction, normally 0..1]
    static inline Hook<void(PlayerBar bar, float frac)> setBarFrac{"PlayerHooks::setBarFrac"};
    /// Shows or hides a HUD bar (air and sickness only).
    static inline Hook<void(PlayerBar bar, bool bVisible)> setBarVisible{"PlayerHooks::setBarVisible"};
    /// A bar (health, hunger or thirst) is below its danger level this frame; the offers limit
    /// themselves.
    static inline Hook<void(PlayerBar bar)> onBarBelowDanger{"PlayerHooks::onBarBelowDanger"};
    /// Raises the blood overlay by frac of its total time.
    static inline Hook<void(float frac)> onPlayerDamage{"PlayerHooks::onPlayerDamage"};
    static inline Hook<void(PlayerZoomMode zm)> setZoomMode{"PlayerHooks::setZoomMode"};
    static inline Hook<void(bool bCrouched)> onStanceChange{"PlayerHooks::onStanceChange"};

    // Windows that block the player's input.
    static inline Hook<bool()> isMainMenuActive{"PlayerHooks::isMainMenuActive"};
    static inline Hook<bool()> isShowingAd{"PlayerHooks::isShowingAd"};
    static inline Hook<bool()> isMessageBoxVisible{"PlayerHooks::isMessageBoxVisible"};

    /// The movement step advances the sea-floor and floating-storage spawners with the player's
    /// position and its time step. [Units: m, s]
    static inline Hook<void(const engine::Vector3& p, float dt)> updateWorldSpawners{
        "PlayerHooks::updateWorldSpawners"};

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
    static inline Hook<void(engine::GameObject* it)> onActiveItemChange{"PlayerHooks::onActiveItemChange"};
    /// The building system's part of a held-item change; unfilled without a building system.
    static inline Hook<void(ItemType type)> onBuildSystemItemChange{"PlayerHooks::onBuildSystemItemChange"};

    /// A melee hit on a world object (constructables, destroyables, furniture, storages, buildings,
    /// scrap, rocks and trees); false when the object is none of them.
    static inline Hook<bool(const engine::RaycastHit& h, engine::GameObject& go, ItemType t)> onAttackWorldObject{
        "PlayerHooks::onAttackWorldObject"};
    /// The object carries a rock or a tree, which the use ray looks past.
    static inline Hook<bool(const engine::GameObject& go)> isRockOrTree{"PlayerHooks::isRockOrTree"};

    /// Use on a loose item: it is picked up; false when the object is not a pick-up.
    static inline Hook<bool(engine::GameObject& go)> onUsePickup{"PlayerHooks::onUsePickup"};
    /// The pause key of the game.
    static inline Hook<void()> onPauseKey{"PlayerHooks::onPauseKey"};
    /// The ground under a terrain point is sand.
    static inline Hook<bool(const engine::Vector3& p)> isSandOnTerrainPoint{"PlayerHooks::isSandOnTerrainPoint"};
    /// Runs the scripts' callbacks of a player event ("OnMugFilledWithWater").
    static inline Hook<void(const char* name)> onPlayerEvent{"PlayerHooks::onPlayerEvent"};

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
    static inline Hook<PhysicsMatter(ItemType t, const engine::Ray& r, const engine::RaycastHit& h)> handleHit{
        "PlayerHooks::handleHit"};
    /// The blood particles of a hit (HitEffectsManager::doBloodSplatParticle).
    static inline Hook<void(const engine::RaycastHit& h, BloodType b)> bloodSplat{"PlayerHooks::bloodSplat"};
    /// The clip of a sound reference by its class name ("AudioRef_RockHit"); empty when the
    /// reference or its clip is missing.
    static inline Hook<std::string(std::string_view refName)> audioRefClip{"PlayerHooks::audioRefClip"};
    /// Toggles the light of a torch held as the hand visual (Torch::toggleTorch); false when the
    /// visual carries no torch.
    static inline Hook<bool(engine::GameObject& visual)> toggleTorchInHands{"PlayerHooks::toggleTorchInHands"};
    /// Use on a world object that answers it itself: a standing torch toggles its light, a door
    /// slides; false when the object is none of them.
    static inline Hook<bool(engine::GameObject& go)> onUseWorldObject{"PlayerHooks::onUseWorldObject"};
    /// The building controls on that object become the game's building controls.
    static inline Hook<void(engine::GameObject& controls)> setBuildingButtons{"PlayerHooks::setBuildingButtons"};
    /// The rotate key turns the piece being placed (BuildSystem::user_rotate); unfilled without a
    /// building system.
    static inline Hook<void()> onRotateBuildable{"PlayerHooks::onRotateBuildable"};
    /// The hammer builds the piece being placed (BuildSystem::user_placeCurrent); false without a
    /// building system.
    static inline Hook<bool()> hammerBuild{"PlayerHooks::hammerBuild"};

    // The autopilot's searches among the world's pick-ups and trees, and its answer to a dialog.
    /// The nearest pick-up's object, the earliest on a tie, skipping objects in ignore; null for none.
    static inline Hook<engine::GameObject*(const engine::Vector3& p, const std::vector<engine::GameObject*>* ignore)>
        findNearestPickup{"PlayerHooks::findNearestPickup"};
    /// The nearest tree's object, skipping objects in ignore; null for none.
    static inline Hook<engine::GameObject*(const engine::Vector3& p, const std::vector<engine::GameObject*>* ignore)>
        findNearestTree{"PlayerHooks::findNearestTree"};
    /// The name of the item a pick-up object gives; empty when it is not a pick-up.
    static inline Hook<std::string(const engine::GameObject& go)> pickupItemName{"PlayerHooks::pickupItemName"};
    /// Confirms the shown dialog as after a watched video: its reward is granted and it closes.
    static inline Hook<void()> confirmMessageBoxFromAI{"PlayerHooks::confirmMessageBoxFromAI"};

    static engine::GameObject* nearest(
        const Hook<engine::GameObject*(const engine::Vector3& p, const std::vector<engine::GameObject*>* ignore)>& hook,
        const engine::Vector3& p, const std::vector<engine::GameObject*>& ignore)
    {
        return hook != nullptr ? hook(p, &ignore) : nullptr;
    }

    static PhysicsMatter handleHitSafe(ItemType t, const engine::Ray& r, const engine::RaycastHit& h)
    {
        return handleHit != nullptr ? handleHit(t, r, h) : PhysicsMatter::Default;
    }
    static std::string audioRefClipSafe(std::string_view refName)
    {
        return audioRefClip != nullptr ? audioRefClip(refName) : std::string();
    }
    static bool ask(const Hook<bool()>& hook) { return hook != nullptr && hook(); }
};
