// Fills the inventory's hooks with the player's side: the hotbar, the main inventory panel, the
// pickup sound, the look-at hint and the item in the hands.
#include "engine/core/GameObject.h"
#include "items/Inventory.h"
#include "items/InventoryHooks.h"
#include "items/ItemWorldHooks.h"
#include "items/StorageInventory.h"
#include "items/Tooltip.h"
#include "player/FirstPersonArms.h"
#include "player/FirstPersonController.h"
#include "player/Hotbar.h"
#include "player/LookAtItemHint2D.h"
#include "player/PlayerInventory.h"

namespace {

// Points the item code's function hooks at the player's singletons and components, as a side
// effect of initializing one constant. The assignments therefore run during static initialization,
// with no need for a player to exist yet. The lambdas that use a singleton look it up on each
// call, so they follow whichever player is current and answer null while there is none.
const bool bHooked = [] {
    InventoryHooks::hotbar = []() -> InventoryHotbar* { return Hotbar::singleton.get(); };
    InventoryHooks::playerInventoryPanel = []() -> const engine::GameObject* {
        const PlayerInventory* player = PlayerInventory::singleton.get();
        return player != nullptr ? player->inventory.get() : nullptr;
    };
    InventoryHooks::playPickupSound = &FirstPersonController::playPickupSoundSafe;
    InventoryHooks::refreshLookAtHint = &LookAtItemHint2D::forceHintRefresh;
    InventoryHooks::handsItemInventoryModified = &FirstPersonArms::passOnInventoryModifiedToHandsItem;
    // An object counts as the arms rig by its component, not by its name or tag.
    ItemWorldHooks::isArmsRig = [](const engine::GameObject& object) {
        return object.getComponent<FirstPersonArms>() != nullptr;
    };
    ItemWorldHooks::storagePanel = [](int size) -> Inventory* {
        const PlayerInventory* player = PlayerInventory::singleton.get();
        if (player == nullptr) {
            return nullptr;
        }
        // The int is read as a StorageSize value. Anything other than 4x1 and 4x2, unknown values
        // included, gets the 5x4 panel.
        switch (static_cast<StorageSize>(size)) {
        case StorageSize::Storage4x1:
            return player->storageInventory4x1.get();
        case StorageSize::Storage4x2:
            return player->storageInventory4x2.get();
        default:
            return player->storageInventory5x4.get();
        }
    };
    ItemWorldHooks::playerTooltip = []() -> Tooltip* {
        const PlayerInventory* player = PlayerInventory::singleton.get();
        return player != nullptr ? player->toolTip.get() : nullptr;
    };
    ItemWorldHooks::playerCraftPanel = []() -> engine::GameObject* {
        const PlayerInventory* player = PlayerInventory::singleton.get();
        return player != nullptr ? player->craftSystem.get() : nullptr;
    };
    // The value itself carries no information; the initializer just needs a result.
    return true;
}();

} // namespace
