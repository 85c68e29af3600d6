#include "player/LookAtItemHint2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "items/ItemType.h"
#include "player/ArmsWorldHooks.h"

namespace {

// Refresh requests count from the start.
const engine::StaticReset staticReset{[] {
    LookAtItemHint2D::refreshRequests = 0;
    LookAtItemHint2D::lastHitCampFire = {};
    LookAtItemHint2D::lastHitPot = {};
    LookAtItemHint2D::lastHitTerrain = {};
    LookAtItemHint2D::lastHitPlantableArea = {};
}};

} // namespace

bool LookAtItemHint2D::isItemEatableOrDrinkable(ItemType ai)
{
    switch (ai) {
    case ItemType::Food:
    case ItemType::Fish:
    case ItemType::Adrenaline_AntimonConyxa:
    case ItemType::Painkillers_BerylliumConyxa:
    case ItemType::Oxygen_Cronyxa:
    case ItemType::Antidote_Thorium_Cronyxa:
    case ItemType::Apple:
    case ItemType::Strawberry:
    case ItemType::Banana:
    case ItemType::Pear:
    case ItemType::Tomato:
    case ItemType::Meat:
    case ItemType::Mug_DrinkableWater:
    case ItemType::CookedMeat:
    case ItemType::CookedPotato:
    case ItemType::CookedFish:
    case ItemType::BoiledChickenEgg:
    case ItemType::CanOfPeaStew:
    case ItemType::CanOfMinestroneSoup:
    case ItemType::CanOfTomatoSoup:
    case ItemType::PotatoChips:
    case ItemType::CookedBirdWing:
    case ItemType::MilkCarton:
    case ItemType::Cheese:
    case ItemType::Bread:
    case ItemType::Sausage:
    case ItemType::Corn:
        return true;
    default:
        return false;
    }
}

bool LookAtItemHint2D::isItemPlantable(ItemType t)
{
    return t == ItemType::TreeSeed || t == ItemType::Banana || t == ItemType::Tomato || t == ItemType::Potato;
}

bool LookAtItemHint2D::isItemCookable(ItemType ai)
{
    return ai == ItemType::Fish || ai == ItemType::Meat || ai == ItemType::Potato || ai == ItemType::BirdWing;
}

bool LookAtItemHint2D::hasHitEmptyPot()
{
    engine::GameObject* pot = lastHitPot.get();
    return pot != nullptr && ArmsWorldHooks::potIsEmptySafe(*pot);
}
