// Fills the inventory's hooks with the player's side: the hotbar, the main inventory panel, the
// pickup sound, the look-at hint and the item in the hands.
#include "items/InventoryHooks.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerInventory.h"

namespace {

const bool bHooked = [] {
    InventoryHooks::hotbar = []() -> InventoryHotbar* { return Hotbar::singleton.get(); };
    InventoryHooks::playerInventoryPanel = []() -> const engine::GameObject* {
        const PlayerInventory* player = PlayerInventory::singleton.get();
        return player != nullptr ? player->inventory.get() : nullptr;
    };
    InventoryHooks::playPickupSound = &FirstPersonController::playPickupSoundSafe;
    InventoryHooks::refreshLookAtHint = &LookAtItemHint2D::forceHintRefresh;
    InventoryHooks::handsItemInventoryModified = &FirstPersonArms::passOnInventoryModifiedToHandsItem;
    return true;
}();

} // namespace
