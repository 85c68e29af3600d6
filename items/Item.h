// An item record: one row of the item database, or one stack held by a slot, a pick-up or a
// storage. Records are shared through std::shared_ptr and compared by identity; getCopy gives a
// holder its own record. Also the small records the inventory, loot and pick-up code share.
#pragma once

#include "common/Hook.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "items/ItemType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

/// A named integer attribute of an item; only "Slots" (a backpack's capacity) is read by the game.
struct ItemAttribute {
    std::string attributeName;
    std::int32_t attributeValue = 0;

    ItemAttribute() = default;
    ItemAttribute(std::string attributeName, std::int32_t attributeValue);
};

using ItemAttributes = std::vector<ItemAttribute>;

/// What the hands do with an item while it is held.
enum class ItemCarryMode : std::int32_t {
    HoldInHand = 0,
    SmartObjectPlace = 1,
    PegPlace = 2,
    PegConnect = 3,
    PlankPlace = 4,
    PlaceOnWall = 5,
};

/// How a spawned pick-up gets physics.
enum class RigidBodyState : std::int32_t { NoRigidBody = 0, Kinematic = 1, Active = 2 };

/// One loot-table row: a kind, a count and a chance in percent.
struct ItemAndCount {
    ItemType type = ItemType::None;
    std::int32_t count = 0;
    std::int32_t chance = 0;

    ItemAndCount() = default;
    ItemAndCount(ItemType type, std::int32_t count, std::int32_t chance);
};

/// Whether hotbar stacks mirror inventory stacks. They never do: the hotbar holds its own stock.
class HotbarConfig {
public:
    static constexpr bool isHotbarDuplicationMode() { return false; }
};

class Item;

/// A world object that holds an item record for the player to take; the world's pick-up component
/// implements it.
class ItemPickup {
public:
    /// Takes the record (owned from now on) and its count or uses.
    virtual void setPickedItem(std::shared_ptr<Item> item, std::int32_t value) = 0;
    /// [opt: null] The record given on pick-up.
    virtual const std::shared_ptr<Item>& pickedItem() const = 0;
    /// Count or uses of the item.
    virtual std::int32_t pickedValue() const = 0;

    /// Adds the world's pick-up component to an object; filled by the world folder. [opt: null]
    static inline Hook<ItemPickup*(engine::GameObject& object)> addTo{"ItemPickup::addTo"};

protected:
    ~ItemPickup() = default;
};

class Item : public std::enable_shared_from_this<Item> {
public:
    static constexpr std::int32_t NOT_IN_LIST = 999; // indexItemInList of a record in no panel list

    std::string itemName;                      ///< display name; key of the by-name lookups
    std::int32_t itemID = 0;                   ///< database key; what save files store
    std::string itemDesc;                      ///< tooltip description
    std::shared_ptr<engine::Sprite> itemIcon;  ///< [opt] icon shown in slots
    std::string itemIconName;                  ///< resource name of the icon, kept without a loaded sprite
    engine::Ref<engine::GameObject> itemModel; ///< [opt] template of the world object of a pick-up
    std::string itemModelName;                 ///< resource name of the model template, loaded on first spawn
    std::int32_t itemValue = 1;                ///< stack count; in a database row, a fresh copy's count
    ItemType itemType = ItemType::None;
    float itemWeight = 0.0f;   ///< carried, never read
    std::int32_t maxStack = 1; ///< stack capacity; below 2 a slot shows no count
    std::int32_t indexItemInList = NOT_IN_LIST;
    std::int32_t rarity = 0;       ///< weight for the random loot rules
    engine::Vector3 hand_position; ///< carried, never read
    engine::Vector3 hand_angles;
    engine::Vector3 hand_scale;
    ItemCarryMode carryMode = ItemCarryMode::HoldInHand;
    /// Shared between a record and its copies. Never null for records made here.
    std::shared_ptr<ItemAttributes> itemAttributes = std::make_shared<ItemAttributes>();

    Item() = default;
    /// `sendmessagetext` is accepted and not kept. A null attribute list keeps the new empty one.
    Item(std::string name, std::int32_t id, std::string desc, std::shared_ptr<engine::Sprite> icon,
         engine::GameObject* model, std::int32_t maxStack, ItemType type, const std::string& sendmessagetext,
         std::shared_ptr<ItemAttributes> attributes);

    /// A new record with every field copied; icon, model and attribute list are shared.
    std::shared_ptr<Item> getCopy() const;

    /// Creates the world object of a pick-up of this item with count `val`, the pick-up holding this
    /// very record (hand over a copy). Null, with a log line, when the item has no model (neither a
    /// template nor a template resource of itemModelName). The object
    /// stays where the template is; the caller places it.
    engine::GameObject* instantiatePickup(std::int32_t val, RigidBodyState rbs);

    /// The tooltip text: the description, then the item's effect values in bold, one per line.
    std::string generateFullItemDesc() const;
};

using ItemPtr = std::shared_ptr<Item>;
using ItemList = std::vector<ItemPtr>;
