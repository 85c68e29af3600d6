// What the first-person arms need of the world objects above the player: campfires and pots they
// cook or plant at, the plants they make, the traps, paintings and torches they hold and place,
// the floating crates they carry, and the game's event bus. The world (and the game flow, for the
// bus) fills these while the program starts; unfilled, each Safe call does nothing and answers
// "no", null or the given default, so the arms run without any world.
#pragma once

#include "common/Hook.h"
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
    static inline Hook<bool(engine::GameObject& campFire)> campFireHasFreeSlot{"ArmsWorldHooks::campFireHasFreeSlot"};
    /// The campfire is a water distiller.
    static inline Hook<bool(engine::GameObject& campFire)> campFireIsDistiller{"ArmsWorldHooks::campFireIsDistiller"};
    /// Puts the item in the campfire's slot and starts cooking it.
    static inline Hook<void(engine::GameObject& campFire, const Item& item)> campFireStartCooking{
        "ArmsWorldHooks::campFireStartCooking"};

    // Pots: `pot` is the object carrying the pot.
    /// The pot holds no plant.
    static inline Hook<bool(engine::GameObject& pot)> potIsEmpty{"ArmsWorldHooks::potIsEmpty"};
    /// Where a plant stands in the pot, in world space.
    static inline Hook<engine::Vector3(engine::GameObject& pot)> potPlantPos{"ArmsWorldHooks::potPlantPos"};
    /// The pot takes the plant as its own.
    static inline Hook<void(engine::GameObject& pot, engine::GameObject& plant)> potAttachPlant{
        "ArmsWorldHooks::potAttachPlant"};

    // Planting ground and plants.
    /// A new plant object for the seed kind, or null.
    static inline Hook<engine::GameObject*(ItemType seed)> instantiatePlantableForSeed{
        "ArmsWorldHooks::instantiatePlantableForSeed"};
    /// The ground normal is flat enough to plant on.
    static inline Hook<bool(const engine::Vector3& normal)> checkPlantNormal{"ArmsWorldHooks::checkPlantNormal"};
    /// The terrain point is fertile ground.
    static inline Hook<bool(const engine::Vector3& point)> canPlantOnTerrainPoint{
        "ArmsWorldHooks::canPlantOnTerrainPoint"};
    /// The object carries a plantable area.
    static inline Hook<bool(const engine::GameObject& go)> isPlantableArea{"ArmsWorldHooks::isPlantableArea"};
    /// Takes the placement tint off every material of the object and its children.
    static inline Hook<void(engine::GameObject& go)> decolorizeAllMaterials{"ArmsWorldHooks::decolorizeAllMaterials"};
    /// Makes sure the plant carries a tree component; false when it cannot.
    static inline Hook<bool(engine::GameObject& plant)> ensureTree{"ArmsWorldHooks::ensureTree"};
    /// The plant's tree is a wood tree (not a bush or a crop).
    static inline Hook<bool(const engine::GameObject& plant)> isTree{"ArmsWorldHooks::isTree"};
    /// The plant's tree starts growing from that scale.
    static inline Hook<void(engine::GameObject& plant, float fromScale)> startGrowing{"ArmsWorldHooks::startGrowing"};

    // Objects taken into or put out of the hands.
    /// Disables and removes a pick-up on the visual; nothing when it has none.
    static inline Hook<void(engine::GameObject& visual)> removePickUpItem{"ArmsWorldHooks::removePickUpItem"};
    /// Disables a trap on the visual; nothing when it has none.
    static inline Hook<void(engine::GameObject& visual)> disableTrap{"ArmsWorldHooks::disableTrap"};
    /// Enables and arms a trap on the placed object; nothing when it has none.
    static inline Hook<void(engine::GameObject& placed)> setupTrap{"ArmsWorldHooks::setupTrap"};
    /// A painting on the placed object gets a pick-up and loses its physics; nothing otherwise.
    static inline Hook<void(engine::GameObject& placed)> placePainting{"ArmsWorldHooks::placePainting"};
    /// A standing torch on the placed object is told the arms put it down; nothing otherwise.
    static inline Hook<void(engine::GameObject& placed, FirstPersonArms& arms)> placeStandingTorch{
        "ArmsWorldHooks::placeStandingTorch"};
    /// A floating crate on the storage's object is told the player took it; nothing otherwise.
    static inline Hook<void(StorageInventory& storage)> onStoragePickedUp{"ArmsWorldHooks::onStoragePickedUp"};

    /// Raises a named game event on the bus with self and other [each opt].
    static inline Hook<void(const char* name, engine::GameObject* self, engine::GameObject* other)> raiseEvent{
        "ArmsWorldHooks::raiseEvent"};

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
    static bool ask(const Hook<bool(engine::GameObject&)>& hook, engine::GameObject& go)
    {
        return hook != nullptr && hook(go);
    }
    static void run(const Hook<void(engine::GameObject&)>& hook, engine::GameObject& go)
    {
        if (hook != nullptr) {
            hook(go);
        }
    }
};
