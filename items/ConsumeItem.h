// The right-press handler of a slot item: takes a crafted item out of the slot-grid crafting
// panel's result slot, moves an item into the first equipment slot of its type, or uses up one
// unit. Using up only lowers the stack and raises Inventory::ItemConsumed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "items/Item.h"
#include "items/ItemType.h"

#include <vector>

namespace engine {
class GameObject;
}

class EquipmentSystem;
class Tooltip;

class ConsumeItem : public engine::Component, public engine::PointerDownHandler {
public:
    /// The stack this slot item shows; the same record as its ItemOnObject's.
    ItemPtr item;
    static inline engine::Ref<Tooltip> tooltip;
    std::vector<ItemType> itemTypeOfSlot;
    static inline engine::Ref<EquipmentSystem> eS;
    /// A linked copy in another panel; nothing makes one, so it stays empty.
    engine::Ref<engine::GameObject> duplication;
    static inline engine::Ref<engine::GameObject> mainInventory;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The right-press action without the button test and the result-slot step.
    void consumeIt();

private:
    /// Equip or use up (steps after the result slot); true when done.
    void equipOrUse();
    bool tryEquip();
    void useUp();
};
