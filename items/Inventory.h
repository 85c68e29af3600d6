// A panel of inventory slots: the player's main inventory, the hotbar, the storage panels and the
// crafting window's panels. The panel's second child is its slot container; each slot holds at
// most one slot item object (first child: icon, second: count text) whose ItemOnObject record is
// one stack, its itemValue the count. A destroyed slot item stays in its slot until the end of the
// frame, so a stack used up this frame is still seen, with count 0.
//
// Only the player's inventory is coupled with the hotbar: new stock goes into the hotbar first,
// and consuming and counting look at the hotbar first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "items/BuildableIngredient.h"
#include "items/CraftRecipe.h"
#include "items/InventoryEvent.h"
#include "items/Item.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Transform;
} // namespace engine

class DragItem;
class ItemOnObject;
class StorageInventory;

/// Whether a new hotbar stack goes into the hands.
enum class AutoEquipMode : std::int32_t { DontEquip = 0, EquipIfHandsEmpty = 1, ForceEquip = 2 };

struct TextStyle;

class Inventory : public engine::Component {
public:
    using ItemDelegate = InventoryEvent<const ItemPtr&>;
    using InventoryOpened = InventoryEvent<>;

    static constexpr float THROW_OUT_DISTANCE =
        0.25f; // pick-up of what does not fit, in front of the camera [Units: m]
    static constexpr const char* HOTBAR_TAG = "Hotbar";

    // Templates ("Prefabs/..." resources).
    engine::Ref<engine::GameObject> prefabCanvasWithPanel;
    engine::Ref<engine::GameObject> prefabSlot;
    engine::Ref<engine::GameObject> prefabSlotContainer;
    engine::Ref<engine::GameObject> prefabItem;
    engine::Ref<engine::GameObject> prefabDraggingItemContainer;
    engine::Ref<engine::GameObject> prefabPanel;
    engine::Ref<engine::RectTransform> PanelRectTransform;
    engine::Ref<engine::Image> PanelImage;
    engine::Ref<engine::GameObject> SlotContainer;
    engine::Ref<engine::GameObject> DraggingItemContainer;
    engine::Ref<engine::RectTransform> SlotContainerRectTransform;
    engine::Ref<engine::GridLayoutGroup> SlotGridLayout;
    engine::Ref<engine::RectTransform> SlotGridRectTransform;
    bool mainInventory = false;
    /// Records of the occupied slots in slot order, as of the last updateItemList.
    ItemList ItemsInInventory;
    int height = 5;
    int width = 5;
    bool stackable = true;
    int slotSize = 50;
    int iconSize = 45;
    int paddingBetweenX = 5;
    int paddingBetweenY = 5;
    int paddingLeft = 10;
    int paddingRight = 10;
    int paddingBottom = 10;
    int paddingTop = 35;
    int positionNumberX = 0;
    int positionNumberY = 0;
    /// [opt] The storage this panel shows while open.
    engine::Ref<StorageInventory> ownedByStorage;

    static inline ItemDelegate ItemConsumed;
    static inline ItemDelegate ItemEquip;
    static inline ItemDelegate UnEquipItem;
    static inline InventoryOpened InventoryOpen;
    static inline InventoryOpened AllInventoriesClosed;

    void Start() override;
    void Update() override;

    // Adding. Each returns the slot item object that last received units, or null.
    /// The main add: hotbar top-up, panel top-up, one new hotbar stack for the whole rest (player's
    /// inventory), else empty panel slots; what is left is logged and, with throwOutOnFail, thrown
    /// out as a pick-up. bAlsoAddToHotBar has no effect.
    engine::GameObject* addItemToInventory(int id, int value, bool throwOutOnFail, bool bAlsoAddToHotBar,
                                           AutoEquipMode autoEquipMode, bool bPlayItemSound);
    /// The main add for the first database row of kind t; null when none.
    engine::GameObject* addItemToInventory(ItemType t, int value, bool throwOutOnFail, bool bAlsoAddToHotBar,
                                           AutoEquipMode autoEquipMode, bool bPlayItemSound);
    /// The main add for the first database row named t (case ignored); null when none.
    engine::GameObject* addItemToInventory(const std::string& t, int value, bool throwOutOnFail, bool bAlsoAddToHotBar,
                                           AutoEquipMode autoEquipMode, bool bPlayItemSound);
    /// True when one stack of this panel (not the hotbar) took the whole amount.
    bool tryToAddItemToExistingStack(int itemID, int itemValue);
    /// One fresh database copy into the first empty slot, no stacking; null when none is empty.
    engine::GameObject* addItemToInventory(int id);
    /// One stack into the first empty slot: count value, or 1 when value exceeds maxStack or the
    /// row's own count reaches maxStack.
    engine::GameObject* addItemToInventoryStorage(int itemID, int value);
    /// As addItemToInventoryStorage, skipping slot index ignoreSlot.
    engine::GameObject* addItemToInventory(int ignoreSlot, int itemID, int itemValue);

    // Consuming: the hotbar first (player's inventory only), then this panel. Used-up stacks are
    // destroyed at the end of the frame; a shortfall is logged and what was found stays taken.
    void consumeItem(int itemID, int count);
    void consumeItem(ItemType itemType, int count);
    void consumeItems(const std::vector<BuildableIngredient>& ingredients);

    // Counting and affording.
    /// Hotbar stacks of the id (player's inventory), then this panel's.
    int getItemCount(int itemID) const;
    int getItemCount(ItemType itemType) const;
    /// By the kind of the first row with that name (case ignored); 0 when none.
    int getItemCount(const std::string& name) const;
    /// The stacks of that id add up to at least count; false for id 0.
    bool hasItemCount(int itemID, int count) const;
    /// The stacks of that kind (any id) add up to at least count; false for None.
    bool hasItemCount(ItemType itemType, int count) const;
    /// A hotbar stack of that kind with a count above 0, or any stack of this panel of that kind.
    bool hasAnyItemOfType(ItemType itemType) const;
    /// Axe, Axe_Improved or Axe_Primitive (not IceAxe).
    bool hasAnyAxe() const;
    /// Null recipe or lists: logged, false.
    bool canAffordToCraft(const CraftRecipe* rep) const;
    bool canAffordToCraft(const std::vector<CraftIngredient>* ingredients) const;
    bool canAffordToCraft(const std::vector<ItemType>* tools) const;
    bool canAffordToCraft(const std::vector<BuildableIngredient>* ingredients) const;
    bool canAffordToCraft(int itemID) const;
    /// False when crafted; TRUE when the recipe was not affordable and nothing changed.
    bool craftItem(const CraftRecipe* rep);

    // Snapshot, restore and lists.
    /// The records of the occupied slots in slot order (the records themselves).
    ItemList getItemList() const;
    /// Replaces the contents with the (itemID, itemValue) pairs of the list, this panel only.
    void setItemList(const ItemList& storageItems);
    /// Sets hotbar slot slotIndex to a stack of value (no maxStack limit); 0 empties it.
    void setHotbarSlotIndex(int slotIndex, int itemID, int value);
    /// Empties every slot at once (the slot items are destroyed at the end of the frame).
    void deleteAllItems();
    void updateItemList();
    void OnUpdateItemList() { updateItemList(); }
    void stackableSettings();
    void makeSureThatStorageIsUpToDate();
    /// Moves the stacks into the earliest empty slots, keeping their order.
    void sortItems();

    // Queries.
    bool isPlayerInventory() const;
    bool isHotbar() const;
    bool characterSystem() const;
    /// The first slot item whose name contains txt (with case).
    engine::GameObject* findFirstItemWithName(std::string_view txt) const;
    engine::GameObject* findFirstItemOfType(ItemType type) const;
    engine::GameObject* findFirstItemWithID(int itemID) const;
    engine::GameObject* getItemGameObject(const ItemPtr& item) const;
    engine::GameObject* getItemGameObjectByName(const ItemPtr& item) const;
    int getPositionOfItem(const ItemPtr& item) const;
    int getFreeSlotsCount() const;
    void deleteItemFromInventory(const ItemPtr& item);
    void deleteItem(const ItemPtr& item);
    void deleteItemFromInventoryWithGameObject(const ItemPtr& item);
    void printToConsole() const {}

    // Events.
    void ConsumeItem(const ItemPtr& item) { ItemConsumed.raise(item); }
    void EquiptItem(const ItemPtr& item) { ItemEquip.raise(item); }
    void UnEquipItem1(const ItemPtr& item) { UnEquipItem.raise(item); }

    // Panels (opening, look, grid).
    void openInventory();
    void closeInventory();
    void checkIfAllInventoryClosed();
    void setBackgroundColor(const engine::Color& c);
    void setCloseCrossColor(const engine::Color& c);
    /// The panel's title: its first child's text, when it has children and that child a text.
    void setLabelStyle(const TextStyle& ts);
    void setAllBackgroundColorsTo(const engine::Color& c);
    void setStorageInventoryText(const std::string& s);
    void changeInventoryPanelDesign(const engine::Image& image);
    void setAsMain();
    void showItemCraftableIn(const Inventory& mi);
    void showItemAvailabilityIn(const Inventory& mi);
    void showItemTypeAvailabilityIn(const Inventory& mi);
    bool hasDragItem(const DragItem* di) const;
    void updateSlotAmount();
    void updateSlotAmount(int width, int height);
    void updateSlotSize();
    void updateSlotSize(int slotSize);
    void updatePadding();
    void updatePadding(int spacingBetweenX, int spacingBetweenY);
    void setImportantVariables();
    void setDefaultSettings();
    void getPrefabs();
    static void resetItemTransform(engine::RectTransform* itemTr);
    void addAllItemsToInventory();
    void adjustInventorySize() {}
    void updateItemSize() {}
    void updateIconSize() {}
    void updateIconSize(int size) { (void)size; }

    /// The slots of this panel in slot order (children of the second child); empty without one.
    std::vector<engine::Transform*> slots() const;
    /// The stack in a slot, or null for an empty slot.
    static ItemOnObject* stackIn(const engine::Transform* slot);

private:
    struct AddState {
        int remaining = 0;
        engine::GameObject* last = nullptr;
    };
    static std::vector<engine::Transform*> hotbarSlots();
    /// The panel's slot container (second child), or null.
    engine::Transform* slotContainer() const;
    /// The hotbar's slot container, or null without a hotbar.
    static engine::Transform* hotbarContainer();
    /// The stacks found in a container's slots, in slot order, kept until the hierarchy changes
    /// (a stack moved, made or destroyed) so counting reads a flat list.
    struct StackList {
        const engine::Transform* container = nullptr;
        std::uint64_t generation = 0;
        bool bValid = false;
        std::vector<ItemOnObject*> stacks;
    };
    const std::vector<ItemOnObject*>& stacksIn(const engine::Transform* container, StackList& list) const;
    /// Calls visit(stack) for each occupied slot of `container` in order until it returns true;
    /// true when it did.
    template <class Visit>
    bool visitStacks(const engine::Transform* container, StackList& list, Visit visit) const;
    static bool topUpStacks(const std::vector<engine::Transform*>& slotList, int id, AddState& state);
    engine::GameObject* createStackIn(engine::Transform& slot, const ItemPtr& record);
    void fillEmptySlots(int id, AddState& state);
    void throwOut(int id, int remaining);
    void afterAdd();
    static int consumeFrom(const std::vector<engine::Transform*>& slotList, int itemID, int count);
    template <class Match>
    bool hasCount(Match matches, int count) const;
    template <class Match>
    engine::GameObject* findFirstStack(Match matches) const;
    engine::GameObject* addSingleStack(int ignoreSlot, int itemID, int value);

    mutable StackList panelStacks;
    mutable StackList hotbarStacks;
};
