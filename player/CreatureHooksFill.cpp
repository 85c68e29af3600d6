// Fills the creatures' hooks with the player's side: stealth, the item in the hands and loot drops.
#include "creatures/CreatureHooks.h"
#include "player/Hotbar.h"
#include "player/PlayerInventory.h"

namespace {

const bool bHooked = [] {
    CreatureHooks::getStealthMult = &PlayerStealthMeter::getStealthMult;
    CreatureHooks::getActiveItem = &Hotbar::getActiveItem;
    CreatureHooks::spawnItem = [](ItemType type, const engine::Vector3& p) {
        if (PlayerInventory* player = PlayerInventory::singleton.get()) {
            player->spawnItem(type, p);
        }
    };
    return true;
}();

} // namespace
