// A loose item in the world that the player can take. Not kept in a registry yet: the pickups block is empty.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {
class BinaryReader;
class BinaryWriter;
} // namespace engine

class CampFire;
class Tree;

class PickUpItem : public engine::Component, public ItemPickup {
public:
    /// [opt] The record given on pick-up; owned by this pick-up.
    std::shared_ptr<Item> item;
    /// Count or uses of the item.
    std::int32_t itemValue = 0;
    /// [opt] The campfire whose cooking slot holds this pick-up; such pick-ups are not saved.
    engine::Ref<CampFire> ownerCampfire;
    /// [opt] The tree the fruit hangs on.
    engine::Ref<Tree> ownerTree;
    /// The owner tree's index in the trees block, -1 for none; set when the pickups block is written or read.
    std::int32_t ownerTreeIndex = 0;

    void setPickedItem(std::shared_ptr<Item> picked, std::int32_t value) override
    {
        item = std::move(picked);
        itemValue = value;
    }
    const std::shared_ptr<Item>& pickedItem() const override { return item; }
    std::int32_t pickedValue() const override { return itemValue; }

    /// The kind of the item; None without an item.
    ItemType getItemType() const { return item != nullptr ? item->itemType : ItemType::None; }

    /// The pickups block: int32 count, then the records.
    static void WriteAllItemsTo(engine::BinaryWriter& bw);
    /// True when reading failed.
    static bool ReadAllItemsFrom(engine::BinaryReader& br);
    /// Links loaded fruit to their trees by tree index.
    static void attachPickupsToTrees() {}
    static void deleteAllPickups() {}
};
