// The player's inventory holder. Until the inventory panels exist it keeps the main-inventory
// stacks of a loaded save as a plain list, so saving again writes them back unchanged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
} // namespace engine

class Inventory;
class Tooltip;
enum class ItemType : std::int32_t;

class PlayerInventory : public engine::Component {
public:
    /// One saved stack of the main inventory.
    struct SavedStack {
        std::int32_t itemID = 0;
        std::int32_t itemValue = 0;
    };
    /// Longest main-inventory list a save may hold; a larger count is a corrupt block.
    static constexpr std::int32_t MAX_SAVED_STACKS = 4096;

    /// The player inventory component, or null before the player exists.
    static inline engine::Ref<PlayerInventory> singleton;

    std::vector<SavedStack> items;

    /// The object of the player's main inventory panel, set in the scene; a panel is the player's
    /// inventory when its object is this one.
    engine::Ref<engine::GameObject> inventory;
    engine::Ref<engine::GameObject> craftSystem;
    engine::Ref<engine::GameObject> characterSystem;
    engine::Ref<engine::GameObject> newCraftSystem;
    engine::Ref<Tooltip> toolTip;
    /// The storage panels a storage of size 5x4, 4x1 or 4x2 opens into.
    engine::Ref<Inventory> storageInventory5x4;
    engine::Ref<Inventory> storageInventory4x1;
    engine::Ref<Inventory> storageInventory4x2;
    /// The Inventory of the main panel, or null outside a level.
    static inline engine::Ref<Inventory> mainInventory;

    /// The main inventory (hotbar included) holds an item of kind t with a count above 0.
    bool hasItem(ItemType t) const;
    /// The crafting window can afford the recipe of the first database item of kind t.
    bool canCraft(ItemType t) const;
    /// hasItem of Axe, Axe_Primitive or Axe_Improved.
    bool hasAnyAxe() const;
    bool canCraftAnyAxe() const;
    bool bHotbarActive = false;

    void Awake() override;
    void OnDestroy() override;

    /// Activates the hotbar.
    void onPlayerSpawn() { bHotbarActive = true; }
    /// Adds cnt items of the first database item of kind it (or of that id) to the main inventory:
    /// nothing thrown out, nothing equipped, the item sound played. Nothing without a main inventory.
    static void giveItemToPlayerSafe(ItemType it, int cnt);
    static void giveItemToPlayerSafe(int itemID, int cnt);

    // The action buttons, with how long they were held [Units: s]. The actions themselves are not
    // built yet: each only logs the press.
    void onAttackKey(float holdTime, bool bFromKeyboard);
    void onThrowKey(float holdTime);
    void onUseKey(float holdTime);
    void onRotateKey(float holdTime);

    /// Close the tooltip and the craft or inventory window when there are any (none yet).
    static void closeCraftSystem() {}
    static void closeInventorySystem() {}

    /// The main-inventory block: int32 count, then per stack int32 item id and int32 item value.
    void WriteTo(engine::BinaryWriter& bw) const;
    /// Replaces the list; a negative or oversized count fails the reader (BinaryReader::failed).
    void ReadFrom(engine::BinaryReader& br);
    /// Writes an empty block for a world without a player inventory.
    static void writeEmptyBlock(engine::BinaryWriter& bw);
    /// Reads and drops a block when no player inventory exists.
    static void skipBlock(engine::BinaryReader& br);
};
