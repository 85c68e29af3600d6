// A loose item in the world that the player can take: stones, fruit, logs, dropped items, placed
// traps. Live pick-ups are kept in a registry in waking order, from which the pickups block is
// written. Light bulbs on lamps (PickupableLightbulb) stay out of the registry.
#pragma once

#include "common/Hook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/Item.h"
#include "world/DistributorType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
struct Vector3;
} // namespace engine

class CampFire;
class Inventory;
class Trap;
class Tree;

/// Fruit still growing on a tree cannot be taken.
enum class ItemState : std::int32_t { Default = 0, Growing = 1 };

/// What a loaded pick-up is set up as; stored as a byte.
enum class SaveObjectTypeHint : std::uint8_t {
    NoHint = 0,
    Trap_Open = 1,
    Trap_Closed = 2,
    Trap_Deactivated_Pickupable = 3,
};

class PickUpItem : public engine::Component, public ItemPickup {
public:
    /// Farthest the player may stand from a pick-up to take it. [Units: m]
    static constexpr float PICKUP_RANGE = 3.0f;
    /// Below this share of the screen height a pick-up is not drawn.
    static constexpr float LOD_CULL_HEIGHT = 0.01f;
    /// Bytes of one record of the pickups block.
    static constexpr std::int64_t RECORD_BYTES = 43;

    DistributorType sourceDistributor = DistributorType::DefaultItemSource;
    /// Live pick-ups in waking order.
    static inline std::vector<PickUpItem*> items;
    /// [opt] The record given on pick-up; owned by this pick-up.
    std::shared_ptr<Item> item;
    /// The player's main inventory panel and the object tagged "Player", cached.
    static inline engine::Ref<Inventory> _inventory;
    static inline engine::Ref<engine::GameObject> _player;
    /// Count or uses of the item.
    std::int32_t itemValue = 1;
    ItemState itemState = ItemState::Default;
    /// [opt] The campfire whose cooking slot holds this pick-up; such pick-ups are not saved.
    engine::Ref<CampFire> ownerCampfire;
    /// [opt] The tree the fruit hangs on.
    engine::Ref<Tree> ownerTree;
    /// The owner tree's index in the trees block, -1 for none; set when the pickups block is written or read.
    std::int32_t ownerTreeIndex = 0;
    /// [opt] The script function ("file::function") run when the player takes this object.
    std::optional<std::string> onPlayerPickup;

    // Hooks filled above the world: notices and scripts. Unfilled, each does nothing.
    static inline Hook<void(const PickUpItem& item, const Inventory* inv)> onPickupSuccessNotice{
        "PickUpItem::onPickupSuccessNotice"};
    static inline Hook<void(const PickUpItem& item, const Inventory* inv)> onPickupFailedNotice{
        "PickUpItem::onPickupFailedNotice"};
    /// Runs the script function fqfn with `source` as the source and `arg` as the argument.
    static inline Hook<void(const std::string& fqfn, engine::GameObject& source, engine::GameObject& arg)>
        runScriptCallback{"PickUpItem::runScriptCallback"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void setPickedItem(std::shared_ptr<Item> picked, std::int32_t value) override
    {
        item = std::move(picked);
        itemValue = value;
    }
    const std::shared_ptr<Item>& pickedItem() const override { return item; }
    std::int32_t pickedValue() const override { return itemValue; }

    /// The player takes the object when near enough and the main inventory has room.
    void checkForPickup();
    std::shared_ptr<Item> getItem() const { return item; }
    /// 0 without an item.
    std::int32_t getItemID() const { return item != nullptr ? item->itemID : 0; }
    /// The kind of the item; None without an item.
    ItemType getItemType() const { return item != nullptr ? item->itemType : ItemType::None; }
    std::int32_t getCount() const { return itemValue; }
    /// Empty without an item.
    std::string getName() const { return item != nullptr ? item->itemName : std::string(); }
    /// Sets the record; the id is not used.
    void setItemID(int nid, std::shared_ptr<Item> it);
    /// The first database item of kind t (null when none).
    void setItemByType(ItemType t);
    RigidBodyState getRigidBodyState() const;
    SaveObjectTypeHint getSaveObjectTypeHint() const;
    void setOnPlayerPickup(const std::string& fqfn) { onPlayerPickup = fqfn; }
    void callOnPickupCallbacks(engine::GameObject& go);

    /// Caches the inventory and adds a one-level LOD group when the object has none.
    void pickupItemStart();
    static void refreshInventoryRef();
    /// Deactivates the object, disables and destroys its colliders and destroys it.
    void destroyIt();

    /// The least straight-line distance wins, the earliest on a tie; objects in ignore are skipped.
    static PickUpItem* findNearestPickup(const engine::Vector3& position,
                                         const std::vector<engine::GameObject*>* ignore = nullptr);
    static void deleteAllPickups();
    static void debugPrintAllPickups();

    /// The pickups block: int32 count, then 43-byte records. Pick-ups on a campfire and disabled ones
    /// are left out.
    static void WriteAllItemsTo(engine::BinaryWriter& bw);
    static void WriteAllItemsTo(const std::vector<PickUpItem*>& toWrite, engine::BinaryWriter& bw);
    /// True when reading failed (an item id the database lacks). A count past the end of the data
    /// fails the reader before anything is made.
    static bool ReadAllItemsFrom(engine::BinaryReader& br);
    /// Links loaded fruit to their trees by tree index.
    static void attachPickupsToTrees();

    static void applySaveHint(engine::GameObject& inst, SaveObjectTypeHint hint);
    static void makeTrapOpen(engine::GameObject& go);
    static void makeTrapClosed(engine::GameObject& go);
    static void makeTrapDeactivatedPickupable(engine::GameObject& go);
    static void makeTrapOpen(Trap* t);
    static void makeTrapClosed(Trap* t);
    static void makeTrapDeactivatedPickupable(Trap* t);

protected:
    /// Registry membership; light bulbs stay out.
    void joinRegistry();
};

/// A lamp's bulb: its item is the first light bulb of the database, and it is never saved as a pick-up.
class PickupableLightbulb : public PickUpItem {
public:
    void Awake() override;
    void Start() override;
};

/// A painting lying or hanging in the world, beside its pick-up.
class Painting : public engine::Component {
public:
    ItemType itemType = ItemType::None;
    bool AutoSetType = false;

    /// A pick-up of itemType without physics (the player placed it).
    void makeSureItHasPickupItemButNoPhysics();
    void fAutoSetType();
};
