// One cooking slot of a campfire: the world object in it (raw while cooking, cooked after) and
// the time left. Also the cooking table of raw item types to their cooked forms.
#pragma once

#include "engine/core/Ref.h"
#include "items/ItemType.h"

namespace engine {
class GameObject;
}

class ItemPickup;

class CookingObject {
public:
    static constexpr float DONE = -1.0f; // timeLeft after cooking finished or the slot was emptied

    engine::Ref<engine::GameObject> go;
    float timeLeft = 0.0f;  ///< > 0 while cooking [Units: s of game time]
    float totalTime = 0.0f; ///< [Units: s]

    void startCooking(engine::GameObject* pu, float fTime);
    /// Advances the cooking; true in the frame it ends (timeLeft then DONE).
    bool updateCooking(float deltaTime);
    /// timeLeft / totalTime; 0 without a total.
    float getFrac() const;
    bool isCookingSlotEmpty() const { return go == nullptr; }
    bool isBusyCooking() const { return timeLeft > 0.0f; }
    /// The kind of the pick-up in the slot; None without one.
    ItemType getItemType() const;
    /// Empties the slot when pi's object is the slot's; true then.
    bool removeItemRef(const engine::GameObject& pickupObject);
    void printCookingObject() const;

    /// The kind of the pick-up component on go; None when either is missing.
    static ItemType getCookingItemType(const engine::GameObject* go);
    /// Fish, Meat, Potato, BirdWing and Mug_SaltWater cook into their cooked kinds; others stay.
    static ItemType findCookedItemTypeForRawItemType(ItemType raw);
};
