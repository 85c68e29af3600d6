#include "player/FishingFloat.h"

#include "common/Notifications.h"
#include "common/Stats.h"
#include "items/Inventory.h"
#include "player/PlayerInventory.h"

void FishingFloat::onTakeOut()
{
    if (state != FishingFloatState::CaughtByFish && state != FishingFloatState::CaughtByFishAndStopped) {
        state = FishingFloatState::TakenOut_NoFish;
        fishType = ItemType::None;
        return;
    }
    state = FishingFloatState::TakenOut_Fish;
    fishType = ItemType::Fish;
    Stats::onFishCaughtByFishingRod();
    Notifications::AddNotification("You have caught a fish!.", Notifications::COLOR_GREEN, engine::FontStyle::Bold);
    if (Inventory* main = PlayerInventory::mainInventory.get()) {
        main->addItemToInventory(ItemType::Fish, 1, true, false, AutoEquipMode::DontEquip, true);
    }
}
