// What the inventory needs of the folders above it: the player's hotbar, hands, look-at hint,
// pickup sound and main inventory, the building menu and the statistics of crafting. The player
// and world folders fill these hooks while the program starts; unfilled, each does nothing and
// answers "none".
#pragma once

#include "common/Hook.h"
namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Item;

/// The hotbar as the inventory sees it; the player's hotbar implements it.
class InventoryHotbar {
public:
    /// The container of the slots; null when the hotbar has fewer than two children.
    virtual engine::Transform* slotContainer() const = 0;
    /// The first slot without a child and its index; null and -1 when all are taken.
    virtual engine::Transform* findFirstFreeSlot(int& index) const = 0;
    /// Nothing is held in the hands.
    virtual bool areHandsEmpty() const = 0;
    /// Selects slot i (ignored outside the slots); its item goes into the hands.
    virtual void activateHotbarSlot(int i) = 0;
    /// Makes that slot item the item in the hands (a short tap on it).
    virtual void activateSlotObject(engine::GameObject* slotItemObject, const Item* it)
    {
        (void)slotItemObject;
        (void)it;
    }
    /// A stack was thrown into the world: clears the hands when it was held, else re-checks them.
    virtual void onObjectDropped(const Item& item) { (void)item; }
    /// Clears the hands when the player no longer carries any item of the held item's id.
    virtual void removeHandsVisualIfItemIsNoLongerInInventory() {}

protected:
    ~InventoryHotbar() = default;
};

struct InventoryHooks {
    /// The live hotbar, or null.
    static inline Hook<InventoryHotbar*()> hotbar{"InventoryHooks::hotbar"};
    /// The object of the player's main inventory panel, or null.
    static inline Hook<const engine::GameObject*()> playerInventoryPanel{"InventoryHooks::playerInventoryPanel"};
    /// The sound of picking up that item.
    static inline Hook<void(int itemID)> playPickupSound{"InventoryHooks::playPickupSound"};
    /// The look-at hint tests and rewords itself next frame.
    static inline Hook<void()> refreshLookAtHint{"InventoryHooks::refreshLookAtHint"};
    /// The item in the hands learns that the inventory changed (a bow re-checks its arrows).
    static inline Hook<void()> handsItemInventoryModified{"InventoryHooks::handsItemInventoryModified"};
    /// The building menu redraws what the inventory can pay for.
    static inline Hook<void()> buildMenuInventoryModified{"InventoryHooks::buildMenuInventoryModified"};

    static InventoryHotbar* currentHotbar() { return hotbar != nullptr ? hotbar() : nullptr; }
    static const engine::GameObject* currentPlayerInventoryPanel()
    {
        return playerInventoryPanel != nullptr ? playerInventoryPanel() : nullptr;
    }
    static void pickupSound(int itemID)
    {
        if (playPickupSound != nullptr) {
            playPickupSound(itemID);
        }
    }
    static void lookAtHintRefresh()
    {
        if (refreshLookAtHint != nullptr) {
            refreshLookAtHint();
        }
    }
    /// The hands first, then the building menu.
    static void inventoryModified()
    {
        if (handsItemInventoryModified != nullptr) {
            handsItemInventoryModified();
        }
        if (buildMenuInventoryModified != nullptr) {
            buildMenuInventoryModified();
        }
    }
};
