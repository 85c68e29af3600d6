/*
 * Runs a cooking slot as a countdown: startCooking sets both times, updateCooking lowers the time
 * left and reports the end once, and the object stays in the slot until removeItemRef clears it.
 * Item kinds are read through the object's ItemPickup.
 */
#include "items/CookingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/Item.h"

#include <string>

void CookingObject::startCooking(engine::GameObject* pu, float fTime)
{
    go = pu;
    timeLeft = fTime;
    totalTime = fTime;
}

bool CookingObject::updateCooking(float deltaTime)
{
    // Catches a slot never started (0) as well as a finished one (DONE).
    if (timeLeft <= 0.0f) {
        return false;
    }
    timeLeft -= deltaTime;
    if (timeLeft <= 0.0f) {
        // Drops the overshoot: 0.5 s left minus 0.7 s ends at DONE, not -0.2.
        timeLeft = DONE;
        return true;
    }
    return false;
}

float CookingObject::getFrac() const
{
    // Negative after the end: a total of 10 then gives -0.1.
    return totalTime != 0.0f ? timeLeft / totalTime : 0.0f;
}

ItemType CookingObject::getItemType() const
{
    return getCookingItemType(go.get());
}

bool CookingObject::removeItemRef(const engine::GameObject& pickupObject)
{
    // Compares identity, not kind, so another fish doesn't empty this slot.
    if (go.get() != &pickupObject) {
        return false;
    }
    go = {};
    timeLeft = DONE;
    return true;
}

void CookingObject::printCookingObject() const
{
    engine::Log::info(go != nullptr ? "Cooking obj: " + go->name() : std::string("Cooking obj: NULL"));
    engine::Log::info("Cooking obj totalTime: " + std::to_string(totalTime));
    engine::Log::info("Cooking obj timeLeft: " + std::to_string(timeLeft));
}

ItemType CookingObject::getCookingItemType(const engine::GameObject* go)
{
    const ItemPickup* pickup = go != nullptr ? go->getComponent<ItemPickup>() : nullptr;
    if (pickup == nullptr || pickup->pickedItem() == nullptr) {
        return ItemType::None;
    }
    return pickup->pickedItem()->itemType;
}

ItemType CookingObject::findCookedItemTypeForRawItemType(ItemType raw)
{
    switch (raw) {
    case ItemType::Fish:
        return ItemType::CookedFish;
    case ItemType::Meat:
        return ItemType::CookedMeat;
    case ItemType::Potato:
        return ItemType::CookedPotato;
    case ItemType::BirdWing:
        return ItemType::CookedBirdWing;
    case ItemType::Mug_SaltWater:
        return ItemType::Mug_DrinkableWater;
    default:
        return raw;
    }
}
