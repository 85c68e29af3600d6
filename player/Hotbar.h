// The hotbar of the HUD. Until its slots exist it keeps the slot records of a loaded save as a
// plain list, so saving again writes them back unchanged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "items/InventoryHooks.h"

#include <cstdint>
#include <vector>

namespace engine {
class BinaryReader;
class BinaryWriter;
class GameObject;
class Transform;
} // namespace engine

class Item;

class Hotbar : public engine::Component, public InventoryHotbar {
public:
    struct SavedSlot {
        std::int32_t itemID = 0; // 0 for an empty slot
        std::int32_t itemValue = 0;
    };
    /// Most slots a saved hotbar may have; a larger count is a corrupt block.
    static constexpr std::int32_t MAX_SAVED_SLOTS = 256;

    /// The hotbar, or null.
    static inline engine::Ref<Hotbar> singleton;

    std::vector<SavedSlot> slots;

    void Awake() override;
    void OnDestroy() override;

    // The slots are the children of the hotbar's second child, built like inventory slots: each
    // holds at most one slot item object as its first child.
    /// The container of the slots; null when the hotbar has fewer than two children.
    engine::Transform* slotContainer() const override;
    /// The first slot without a child and its index; null and -1 when all are taken or there are no slots.
    engine::Transform* findFirstFreeSlot(int& index) const override;
    /// Nothing is held in the hands.
    bool areHandsEmpty() const override { return activeSlotObject == nullptr; }
    /// Selects slot i (ignored outside the slots) and remembers it; its item goes into the hands,
    /// an empty slot clears them.
    void activateHotbarSlot(int i) override;
    /// Makes that slot item the item in the hands.
    void activateSlotObject(engine::GameObject* slotItemObject, const Item* it) override;

    /// The slot item object in the hands, or null.
    engine::Ref<engine::GameObject> activeSlotObject;
    int lastActivatedSlot = -1;

    /// The hotbar block: int32 slot count (a single 0 without a hotbar), then per slot item id and value.
    static void WriteTo(engine::BinaryWriter& bw);
    /// Reads the block into the hotbar, or drops it without one. A bad count fails the reader.
    static void ReadFrom(engine::BinaryReader& br);
};
