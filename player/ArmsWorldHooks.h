// What the first-person arms need of the world objects above the player: campfires and pots they
// cook or plant at, the plants they make, the traps, paintings and torches they hold and place,
// the floating crates they carry, and the game's event bus. The world (and the game flow, for the
// bus) fills these while the program starts; unfilled, each Safe call does nothing and answers
// "no", null or the given default, so the arms run without any world.
#pragma once

#include "engine/math/Vector3.h"
#include "items/ItemType.h"

namespace engine {
class GameObject;
}

class FirstPersonArms;
class Item;
class StorageInventory;

struct ArmsWorldHooks {
    // Campfires: `campFire` is the object the look-at hint found a campfire or distiller on.
    /// The campfire's cooking slot is empty.
    static inline bool (*campFireHasFreeSlot)(engine::GameObject& campFire) = nullptr;
    /// The campfire is a water distiller.
    static inline bool (*campFireIsDistiller)(engine::GameObject& campFire) = nullptr;
    /// Puts the item in the campfire's slot and starts cooking it.
    static inline void (*campFireStartCooking)(engine::GameObject& campFire, const Item& item) = nullptr;

    // Pots: `pot` is the object carrying the pot.
    /// The pot holds no plant.
    static inline bool (*potIsEmpty)(engine::GameObject& pot) = nullptr;
    /// Where a plant stands in the pot, in world space.
    static inline engine::Vector3 (*potPlantPos)(engine::GameObject& pot) = nullptr;
    /// The pot takes the plant as its own.
    static inline void (*potAttachPlant)(engine::GameObject& pot, engine::GameObject& plant) = nullptr;

    // Planting ground and plants.
    /// A new plant object for the seed kind, or null.
    static inline engine::GameObject* (*instantiatePlantableForSeed)(ItemType seed) = nullptr;
    /// The ground normal is flat enough to plant on.
    static inline bool (*checkPlantNormal)(const engine::Vector3& normal) = nullptr;
    /// The terrain point is fertile ground.
    static inline bool (*canPlantOnTerrainPoint)(const engine::Vector3& point) = nullptr;
    /// The object carries a plantable area.
    static inline bool (*isPlantableArea)(const engine::GameObject& go) = nullptr;
    /// Takes the placement tint off every material of the object and its children.
    static inline void (*decolorizeAllMaterials)(engine::GameObject& go) = nullptr;
    /// Makes sure the plant carries a tree component; false when it cannot.
    static inline bool (*ensureTree)(engine::GameObject& plant) = nullptr;
    /// The plant's tree is a wood tree (not a bush or a crop).
    static inline bool (*isTree)(const engine::GameObject& plant) = nullptr;
    /// The plant's tree starts growing from that scale.
    static inline void (*startGrowing)(engine::GameObject& plant, float fromScale) = nullptr;

    // Objects taken into or put out of the hands.
    /// Disables and removes a pick-up on the visual; nothing when it has none.
    static inline void (*removePickUpItem)(engine::GameObject& visual) = nullptr;
    /// Disables a trap on the visual; nothing when it has none.
    static inline void (*disableTrap)(engine::GameObject& visual) = nullptr;
    /// Enables and arms a trap on the placed object; nothing when it has none.
    static inline void (*setupTrap)(engine::GameObject& placed) = nullptr;
    /// A painting on the placed object gets a pick-up and loses its physics; nothing otherwise.
    static inline void (*placePainting)(engine::GameObject& placed) = nullptr;
    /// A standing torch on the placed object is told the arms put it down; nothing otherwise.
    static inline void (*placeStandingTorch)(engine::GameObject& placed, FirstPersonArms& arms) = nullptr;
    /// A floating crate on the storage's object is told the player took it; nothing otherwise.
    static inline void (*onStoragePickedUp)(StorageInventory& storage) = nullptr;

    /// Raises a named game event on the bus with self and other [each opt].
    static inline void (*raiseEvent)(const char* name, engine::GameObject* self, engine::GameObject* other) = nullptr;

    static bool campFireHasFreeSlotSafe(engine::GameObject& c) { return ask(campFireHasFreeSlot, c); }
    static bool campFireIsDistillerSafe(engine::GameObject& c) { return ask(campFireIsDistiller, c); }
    static void campFireStartCookingSafe(engine::GameObject& c, const Item& item)
    {
        if (campFireStartCooking != nullptr) {
            campFireStartCooking(c, item);
        }
    }
    static bool potIsEmptySafe(engine::GameObject& pot) { return ask(potIsEmpty, pot); }
    /// The pot's plant position; the fallback when unfilled.
    static engine::Vector3 potPlantPosSafe(engine::GameObject& pot, const engine::Vector3& fallback)
    {
        return potPlantPos != nullptr ? potPlantPos(pot) : fallback;
    }
    static void potAttachPlantSafe(engine::GameObject& pot, engine::GameObject& plant)
    {
        if (potAttachPlant != nullptr) {
            potAttachPlant(pot, plant);
        }
    }
    static engine::GameObject* instantiatePlantableForSeedSafe(ItemType seed)
    {
        return instantiatePlantableForSeed != nullptr ? instantiatePlantableForSeed(seed) : nullptr;
    }
    static bool checkPlantNormalSafe(const engine::Vector3& n)
    {
        return checkPlantNormal != nullptr && checkPlantNormal(n);
    }
    static bool canPlantOnTerrainPointSafe(const engine::Vector3& p)
    {
        return canPlantOnTerrainPoint != nullptr && canPlantOnTerrainPoint(p);
    }
    static bool isPlantableAreaSafe(const engine::GameObject& go)
    {
        return isPlantableArea != nullptr && isPlantableArea(go);
    }
    static void decolorizeAllMaterialsSafe(engine::GameObject& go) { run(decolorizeAllMaterials, go); }
    static bool ensureTreeSafe(engine::GameObject& plant) { return ask(ensureTree, plant); }
    static bool isTreeSafe(const engine::GameObject& plant) { return isTree != nullptr && isTree(plant); }
    static void startGrowingSafe(engine::GameObject& plant, float fromScale)
    {
        if (startGrowing != nullptr) {
            startGrowing(plant, fromScale);
        }
    }
    static void removePickUpItemSafe(engine::GameObject& visual) { run(removePickUpItem, visual); }
    static void disableTrapSafe(engine::GameObject& visual) { run(disableTrap, visual); }
    static void setupTrapSafe(engine::GameObject& placed) { run(setupTrap, placed); }
    static void placePaintingSafe(engine::GameObject& placed) { run(placePainting, placed); }
    static void placeStandingTorchSafe(engine::GameObject& placed, FirstPersonArms& arms)
    {
        if (placeStandingTorch != nullptr) {
            placeStandingTorch(placed, arms);
        }
    }
    static void onStoragePickedUpSafe(StorageInventory& storage)
    {
        if (onStoragePickedUp != nullptr) {
            onStoragePickedUp(storage);
        }
    }
    static void raiseEventSafe(const char* name, engine::GameObject* self, engine::GameObject* other)
    {
        if (raiseEvent != nullptr) {
            raiseEvent(name, self, other);
        }
    }

private:
    static bool ask(bool (*hook)(engine::GameObject&), engine::GameObject& go) { return hook != nullptr && hook(go); }
    static void run(void (*hook)(engine::GameObject&), engine::GameObject& go)
    {
        if (hook != nullptr) {
            hook(go);
        }
    }
};
