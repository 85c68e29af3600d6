// What the creatures ask of the player, the world objects, the building system and the scripts,
// which all live above them. Those folders fill the hooks while the program starts; an unfilled
// hook answers as if its service did not exist.
#pragma once

#include "common/CachedPrefabCode.h"
#include "common/Hook.h"
#include "creatures/DamageType.h"
#include "creatures/NavPoint.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Component;
class GameObject;
struct Ray;
struct RaycastHit;
} // namespace engine

class AnimalBase;
class HealthBar3DCanvas;

struct CreatureHooks {
    /// The player's noticeability multiplier, 1 .. 6 (PlayerStealthMeter::getStealthMult).
    static inline Hook<float()> getStealthMult{"CreatureHooks::getStealthMult"};
    /// The item type in the player's hands (Hotbar::getActiveItem).
    static inline Hook<ItemType()> getActiveItem{"CreatureHooks::getActiveItem"};
    /// Drops a loose pick-up of that type near the point (PlayerInventory::spawnItem on its singleton).
    static inline Hook<void(ItemType type, const engine::Vector3& p)> spawnItem{"CreatureHooks::spawnItem"};
    /// A new copy of the shared health-bar template (CommonPrefabs::instantiateCanvas3D); null when missing.
    static inline Hook<HealthBar3DCanvas*()> instantiateCanvas3D{"CreatureHooks::instantiateCanvas3D"};
    /// The script hooks of a death (OnDeathListener::callForIfRequired); inflictor may be null.
    static inline Hook<void(engine::GameObject* self, engine::GameObject* inflictor)> onDeath{"CreatureHooks::onDeath"};
    /// The placed wall piece whose centre is strictly nearer than minRange to p, passing over the
    /// pieces in skips [opt] (BuildSystem::findNearestWithinRange asked for walls); bdSq gets its
    /// squared distance, minRange squared when none.
    static inline Hook<engine::Component*(const engine::Vector3& p, float minRange, float& bdSq,
                                          const std::vector<engine::Component*>* skips)>
        findNearestBuildableWithinRange{"CreatureHooks::findNearestBuildableWithinRange"};
    /// The centre of a piece found above (Buildable::getCenter).
    static inline Hook<engine::Vector3(engine::Component* buildable)> getBuildableCenter{
        "CreatureHooks::getBuildableCenter"};
    /// The active camera of cinematic mode, when the main camera is missing; null when none.
    static inline Hook<engine::Camera*()> getCinematicCamera{"CreatureHooks::getCinematicCamera"};
    /// A new, active copy of the animal template of that code, found in the spawning zones first,
    /// then in the template cache (UniversalPrefabCache::instantiatePrefabForAnimalSAFE); null
    /// without a cache or a template.
    static inline Hook<AnimalBase*(CachedPrefabCode code)> instantiatePrefabForAnimal{
        "CreatureHooks::instantiatePrefabForAnimal"};
    /// The template object of that code in the template cache (UniversalPrefabCache::findGOForModel).
    static inline Hook<engine::GameObject*(CachedPrefabCode code)> findGOForModel{"CreatureHooks::findGOForModel"};
    /// A blood decal where a ray hit (DecalManager::doBloodEffect); nothing without a decal manager.
    static inline Hook<void(const engine::Ray& r, const engine::RaycastHit& h, BloodType bt)> doBloodEffect{
        "CreatureHooks::doBloodEffect"};
    /// A random blood decal of that colour shot along the ray (DecalManager::shootDecal).
    static inline Hook<void(const engine::Ray& r, float scale, BloodType bt)> shootBloodDecal{
        "CreatureHooks::shootBloodDecal"};
    /// A building piece takes damage (Buildable::applyDamage).
    static inline Hook<void(engine::Component* buildable, DamageType type, int dmg, engine::GameObject* inflictor)>
        damageBuildable{"CreatureHooks::damageBuildable"};
    /// The player controller's position (FirstPersonController::instance); none without a player.
    static inline Hook<std::optional<engine::Vector3>()> getPlayerPosition{"CreatureHooks::getPlayerPosition"};
    /// The player was in water at its last step (FirstPersonController::bLastInWater).
    static inline Hook<bool()> isPlayerInWater{"CreatureHooks::isPlayerInWater"};
    /// Makes the object a pick-up of the first fish item with value 1 (PickUpItem); null when
    /// there is no such item.
    static inline Hook<engine::Component*(engine::GameObject& go)> makeFishPickUp{"CreatureHooks::makeFishPickUp"};

    /// The building piece on the object (its Buildable); null when it has none.
    static inline Hook<engine::Component*(engine::GameObject& go)> getBuildableOf{"CreatureHooks::getBuildableOf"};
    /// A piece's only or bottom nav node (Buildable::navPoint); null before it has one.
    static inline Hook<NavPoint*(engine::Component* buildable)> getBuildableNavPoint{
        "CreatureHooks::getBuildableNavPoint"};
    /// The graph search of the building system (BuildSystem::search); none without a building system.
    static inline Hook<std::optional<NavPath>(NavPoint* start, NavPoint* goal)> searchNavPoints{
        "CreatureHooks::searchNavPoints"};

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
    static engine::Component* findNearestBuildableSafe(const engine::Vector3& p, float minRange, float& bdSq,
                                                       const std::vector<engine::Component*>* skips = nullptr)
    {
        bdSq = minRange * minRange;
        return findNearestBuildableWithinRange ? findNearestBuildableWithinRange(p, minRange, bdSq, skips) : nullptr;
    }
    static engine::Vector3 buildableCenterSafe(engine::Component* buildable);
    static engine::Camera* cinematicCameraSafe() { return getCinematicCamera ? getCinematicCamera() : nullptr; }
    static AnimalBase* instantiatePrefabForAnimalSafe(CachedPrefabCode code)
    {
        return instantiatePrefabForAnimal ? instantiatePrefabForAnimal(code) : nullptr;
    }
    static engine::GameObject* findGOForModelSafe(CachedPrefabCode code)
    {
        return findGOForModel ? findGOForModel(code) : nullptr;
    }
    static std::optional<engine::Vector3> playerPositionSafe()
    {
        return getPlayerPosition ? getPlayerPosition() : std::nullopt;
    }
    static engine::Component* buildableOfSafe(engine::GameObject& go)
    {
        return getBuildableOf ? getBuildableOf(go) : nullptr;
    }
    static NavPoint* buildableNavPointSafe(engine::Component* buildable)
    {
        return buildable != nullptr && getBuildableNavPoint ? getBuildableNavPoint(buildable) : nullptr;
    }
    static std::optional<NavPath> searchNavPointsSafe(NavPoint* start, NavPoint* goal)
    {
        return searchNavPoints ? searchNavPoints(start, goal) : std::nullopt;
    }
    static bool playerInWaterSafe() { return isPlayerInWater ? isPlayerInWater() : false; }
};
