// The equipment panel (the character window): which item type each of its slots takes, by slot
// index. Its object also carries the panel's Inventory; the slots are its second child's children.
#pragma once

#include "engine/core/Component.h"
#include "items/ItemType.h"

#include <vector>

class EquipmentSystem : public engine::Component {
public:
    /// Entries a new panel starts with, all None, until the authored types replace them.
    static constexpr int DEFAULT_SLOT_TYPES = 999;

    int slotsInTotal = 0;
    std::vector<ItemType> itemTypeOfSlots = std::vector<ItemType>(DEFAULT_SLOT_TYPES, ItemType::None);

    /// Registers itself as the slot items' equipment panel.
    void Start() override;
    /// slotsInTotal = the panel's width times height.
    void getSlotsInTotal();
    /// The type slot `index` takes; None outside the list.
    ItemType typeOfSlot(int index) const;
};
