// The hotbar of the HUD: the item of the active slot is the item in the player's hands. It equips
// a slot's item onto the arms, empties the hands, uses up held units and saves its slots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Bounds.h"
#include "items/InventoryHooks.h"
#include "items/Item.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
class Transform;
} // namespace engine

class ConsumeItem;
enum class AttachHandBone : std::int32_t;

class Hotbar : public engine::Component, public InventoryHotbar {
public:
    /// Most slots a saved hotbar may have; a larger count is a corrupt block.
    static constexpr std::int32_t MAX_SAVED_SLOTS = 256;
    static constexpr int KEY_SLOTS = 999;
    static constexpr const char* CHANGE_SOUND = "ActiveItemChange";

    /// The hotbar, or null.
    static inline engine::Ref<Hotbar> singleton;
    /// The renderer bounds of the last hand visual equipped, in its own space.
    static inline engine::Bounds visualBoundsLocal;
    /// The slot last chosen by index; -1 before any.
    static inline int lastAcivatedSlot = -1;

    /// The held slot item object, its record and its ConsumeItem: set and cleared together.
    engine::Ref<engine::GameObject> activeItemObject;
    ItemPtr activeItem;
    engine::Ref<ConsumeItem> activeConsumeItem;
    /// The key of each slot; those past slotsInTotal are not read.
    std::vector<engine::KeyCode> keyCodesForSlots = std::vector<engine::KeyCode>(KEY_SLOTS, engine::KeyCode::None);
    int slotsInTotal = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    /// CarryingObject while the arms carry; None without a hotbar or with empty hands.
    static ItemType getActiveItem();
    static bool isActiveItemReadableRecipe() { return getActiveItem() == ItemType::Book; }

    // The slots are the children of the hotbar's second child; a filled slot holds one slot item
    // object as its first child.
    /// The container of the slots; null when the hotbar has fewer than two children.
    engine::Transform* slotContainer() const override;
    /// The first slot without a child and its index; null and -1 when all are taken or there are no slots.
    engine::Transform* findFirstFreeSlot(int& index) const override;
    engine::Transform* findFirstFreeSlot() const;
    int getNumberFreeHotbarSlots() const;
    /// The index of the slot holding that very record; -1.
    int findSlotForItem(const Item* it) const;
    int getActiveItemIndex() const { return findSlotForItem(activeItem.get()); }
    /// Some filled slot holds an item of kind t, whatever its count.
    bool hasAnyItemOfType(ItemType t) const;
    /// The slot item object of the first slot whose item name contains s; null.
    engine::GameObject* findSlotByItemName(const std::string& s) const;
    bool areHandsEmpty() const override { return activeItem == nullptr; }

    /// Selects slot i (ignored outside the slots); its item goes into the hands, an empty slot
    /// empties them.
    void activateHotbarSlot(int i) override;
    /// Selects the first slot holding kind it; false when none does.
    bool activateHotbarSlot(ItemType it);
    void reactivateLastActiveSlot() { activateHotbarSlot(lastAcivatedSlot); }
    /// Makes that slot item the item in the hands; a null record or a count of 0 is refused.
    void activateSlotObject(engine::GameObject* slotItemObject, const Item* it) override;
    /// Empties the hands and the arms.
    void clearCurrentItem();
    /// Forgets the held item without touching the arms.
    void clearActiveItem();
    void clearHotbar();
    /// Uses one unit of the held item; the last unit takes the slot item with it.
    void useHandItemCharge();
    void removeHandsVisualIfItemIsNoLongerInInventory() override;
    void onObjectDropped(const Item& item) override;
    void deleteItemAtSlot(int si);
    static void playHandsItemChangeSound();

    /// The bone a held item's visual hangs from.
    static AttachHandBone boneFor(const Item& it);

    /// The hotbar block: int32 slot count (a single 0 without a hotbar), then per slot item id and
    /// value, 0 and 0 for an empty slot.
    static void WriteTo(engine::BinaryWriter& bw);
    /// Fills the slots from the block; records past the last slot are read and dropped. A bad
    /// count fails the reader.
    static void ReadFrom(engine::BinaryReader& br);

private:
    void tellItemChanged(engine::GameObject* it, ItemType type);
};
