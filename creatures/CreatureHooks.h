// What the creatures ask of the player, the world objects, the building system and the scripts,
// which all live above them. Those folders fill the hooks while the program starts; an unfilled
// hook answers as if its service did not exist.
#pragma once

#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <functional>

namespace engine {
class Camera;
class Component;
class GameObject;
} // namespace engine

class HealthBar3DCanvas;

struct CreatureHooks {
    /// The player's noticeability multiplier, 1 .. 6 (PlayerStealthMeter::getStealthMult).
    static inline std::function<float()> getStealthMult;
    /// The item type in the player's hands (Hotbar::getActiveItem).
    static inline std::function<ItemType()> getActiveItem;
    /// Drops a loose pick-up of that type near the point (PlayerInventory::spawnItem on its singleton).
    static inline std::function<void(ItemType type, const engine::Vector3& p)> spawnItem;
    /// A new copy of the shared health-bar template (CommonPrefabs::instantiateCanvas3D); null when missing.
    static inline std::function<HealthBar3DCanvas*()> instantiateCanvas3D;
    /// The script hooks of a death (OnDeathListener::callForIfRequired); inflictor may be null.
    static inline std::function<void(engine::GameObject* self, engine::GameObject* inflictor)> onDeath;
    /// The placed wall piece whose centre is strictly nearer than minRange to p
    /// (BuildSystem::findNearestWithinRange asked for walls, no skips); bdSq gets its squared
    /// distance, minRange squared when none.
    static inline std::function<engine::Component*(const engine::Vector3& p, float minRange, float& bdSq)>
        findNearestBuildableWithinRange;
    /// The centre of a piece found above (Buildable::getCenter).
    static inline std::function<engine::Vector3(engine::Component* buildable)> getBuildableCenter;
    /// The active camera of cinematic mode, when the main camera is missing; null when none.
    static inline std::function<engine::Camera*()> getCinematicCamera;

    static float stealthMultSafe() { return getStealthMult ? getStealthMult() : 1.0f; }
    static ItemType activeItemSafe() { return getActiveItem ? getActiveItem() : ItemType::None; }
    static void spawnItemSafe(ItemType type, const engine::Vector3& p)
    {
        if (spawnItem) {
            spawnItem(type, p);
        }
    }
    static HealthBar3DCanvas* instantiateCanvas3DSafe()
    {
        return instantiateCanvas3D ? instantiateCanvas3D() : nullptr;
    }
    static void onDeathSafe(engine::GameObject* self, engine::GameObject* inflictor)
    {
        if (onDeath) {
            onDeath(self, inflictor);
        }
    }
    static engine::Component* findNearestBuildableSafe(const engine::Vector3& p, float minRange, float& bdSq)
    {
        bdSq = minRange * minRange;
        return findNearestBuildableWithinRange ? findNearestBuildableWithinRange(p, minRange, bdSq) : nullptr;
    }
    static engine::Vector3 buildableCenterSafe(engine::Component* buildable);
    static engine::Camera* cinematicCameraSafe() { return getCinematicCamera ? getCinematicCamera() : nullptr; }
};
