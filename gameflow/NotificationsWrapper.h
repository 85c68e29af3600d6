// The feedback texts for picking up and dropping items and for harvesting rocks, metal scrap and
// trees with each tool, posted to the notification log. Hints look at what the player holds or
// can craft. The hit object and some panels are accepted for the callers' sake and not used.
#pragma once

namespace engine {
class GameObject;
}

class Inventory;
class Item;
class PickUpItem;
class PlayerInventory;

class NotificationsWrapper {
public:
    static constexpr int ROCK_VARIANTS = 5;
    static constexpr int METAL_VARIANTS = 5;
    static constexpr int TREE_VARIANTS = 4;

    // Items. `item` is the world pick-up (its record and count).
    static void onItemPickupSuccess(const PickUpItem& item, const Inventory* inv);
    static void onItemPickupFailed(const PickUpItem& item, const Inventory* inv);
    /// "out of your inventory" when `inventory` is the player's or the hotbar, else "out of the box".
    static void onItemDropped(const Item& item, const Inventory* inventory, bool lastPtrDownHotbar);

    // Harvesting successes. `cnt` is how many were mined; `io` the spawned pick-up.
    static void onRockHitRock_Success(const PlayerInventory* pi, const engine::GameObject* hit, int cnt);
    static void onRockHitMetal_Success(const PlayerInventory* pi, const engine::GameObject* hit, int cnt);
    static void onHandsHitRock_Success(const PlayerInventory* pi, const engine::GameObject* hit, int cnt);
    static void onAxeHitRock_Success(const PlayerInventory* pi, const engine::GameObject* hit, int cnt);
    static void onHandsHitMetal_Success(const PlayerInventory* pi, const engine::GameObject* hit, int cnt);
    static void onAxeHitTree_Success(const PlayerInventory* pi, const engine::GameObject* hit, const PickUpItem* io);
    static void onRockHitTree_Success(const PlayerInventory* pi, const engine::GameObject* hit, const PickUpItem* io);
    static void onHandsHitTree_Success(const PlayerInventory* pi, const engine::GameObject* hit, const PickUpItem* io);

    // Hits that yielded nothing.
    static void onGenericHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onGenericHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onGenericHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onAxeHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onRockHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onRockHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onPickHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onPickHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onRockHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onPickHitTree_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onAxeHitRock_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onAxeHitMetal_NoResult(const PlayerInventory* pi, const engine::GameObject* hit);

    // Hits with bare hands.
    static void onHandsHitRock(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onHandsHitMetal(const PlayerInventory* pi, const engine::GameObject* hit);
    static void onHandsHitTree(const PlayerInventory* pi, const engine::GameObject* hit);
};
