// A campfire, or its distiller variant, with one cooking slot: a raw food (or a mug of salt
// water) put in cooks for 15 s of game time into its cooked form, which the player picks up.
// Its slot is saved inside the constructables block.
#pragma once

#include "engine/core/Ref.h"
#include "items/CookingObject.h"
#include "world/Constructable.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class Item;
class PickUpItem;

class CampFire : public Constructable {
public:
    static constexpr float COOKING_TIME = 15.0f;        // [Units: s of game time]
    static constexpr float waterFluid_downOfs = -0.15f; // fluid height in an unfilled mug
    static constexpr float FISH_SCALE = 125.0f;         // fish models are authored small
    static constexpr float MUG_HEIGHT = 0.2f;           // the distiller's mug above its holder
    static constexpr int RECORD_BYTES = 1 + 4 + 4;      // uint8 type, float32 time left, float32 total

    engine::Ref<engine::GameObject> fxFire;
    engine::Ref<engine::Transform> tag_centerCook;
    engine::Ref<engine::Transform> tag_distillerTarget;
    CookingObject cookingObject_center;
    ItemType type = ItemType::CampFire;
    engine::Ref<engine::Transform> mugFluid;

    void Awake() override;
    void Update() override;

    void onAttack(PlayerInventory* pi, const engine::RaycastHit* h, ItemType t) override;
    ItemType determineItemType() override { return type; }

    /// Puts a world object of the item in the slot and starts cooking; refused (logged) without
    /// an item, while busy, or with the slot taken.
    void startCooking(const Item* ai);
    void startCooking(ItemType it);
    bool isBusyCooking() const { return cookingObject_center.isBusyCooking(); }
    bool hasFreeSlot() const { return cookingObject_center.isCookingSlotEmpty(); }
    /// Empties the slot when it holds pi's object; true then.
    bool removeItemRef(const PickUpItem& pi);
    /// Every campfire lets go of a cooked item the player picked up.
    static void onItemPickedUpByPlayer(const PickUpItem& pi);
    static ItemType findCookedItemTypeForRawItemType(ItemType raw)
    {
        return CookingObject::findCookedItemTypeForRawItemType(raw);
    }
    void onCookingFinished();
    void writeTo(engine::BinaryWriter& bw) const;
    void readFrom(engine::BinaryReader& br);
    void printCookingState() const { cookingObject_center.printCookingObject(); }
    bool isDistiller() const { return type == ItemType::CampfireDistiller; }
};
