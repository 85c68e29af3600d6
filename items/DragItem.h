// The drag handler of a slot item: a short tap on a hotbar item puts it in the hands, a press on
// a crafting-window entry selects its recipe, and a drag carries the item to another slot (place,
// stack, swap, equip) or, released over no panel, throws the stack into the world in front of the
// player. DragInventory absorbs presses and drags on a panel's background.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "items/InventoryEvent.h"

#include <cstdint>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

class Inventory;
class InventoryHotbar;
class NewCraftSystem;

/// What one drop does with the dragged item D (A its stack) and the target's stack B.
enum class DropOutcome : std::uint8_t {
    Back,         ///< D returns into its old slot
    Place,        ///< D goes into the empty target
    Swap,         ///< D and the target's item trade slots
    Merge,        ///< B takes A's count, D is destroyed
    Fill,         ///< A becomes full, B the rest, then swap
    FillReversed, ///< B becomes full, A the rest, then swap
    EquipSwap,    ///< unequip A, equip B, then swap (from equipment onto a like item)
};

/// The facts of one drop onto an inventory or crafting panel.
struct SlotDrop {
    bool bResultSlot = false;       ///< the result-slot rule applies and the target lies in one
    bool bOccupied = false;         ///< the target is the icon of another stack
    bool bTargetSlotOrIcon = false; ///< an empty target is tagged "Slot" or "ItemIcon"
    bool bStackable = false;        ///< the dragged item's panel stacks
    bool bSameItem = false;         ///< same itemName
    bool bSameRecord = false;
    bool bSameType = false; ///< same itemType
    bool bOldIsEquipment = false;
    int countA = 0;
    int countB = 0;
    int maxStackA = 1;
};

class DragItem : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    using ItemDelegate = InventoryEvent<>;

    static constexpr float TAP_TIME = 0.3f;       // a release sooner is a tap [Units: s]
    static constexpr float DROP_DISTANCE = 0.5f;  // world drop in front of the player [Units: m]
    static constexpr float FALLBACK_CUBE = 0.25f; // scale of the cube dropped for a model-less item
    static constexpr const char* DRAGGING_TAG = "DraggingItem";
    static constexpr const char* DRAG_LISTENER_PREFIX = "DragListener";
    static constexpr const char* RESULT_SLOT_TAG = "ResultSlot";

    engine::Vector2 pointerOffset;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformSlot;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> oldSlot;
    /// The panel the item was in when it first started; not updated when it moves.
    engine::Ref<Inventory> inventory;
    engine::Ref<engine::Transform> draggedItemBox;
    static inline ItemDelegate updateInventoryList;
    float pointerDownTime = 0.0f;
    /// The pressed item lay in a hotbar.
    bool lastPtrDownHotbar = false;
    engine::Ref<NewCraftSystem> lastPtrNewCS;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    /// Ends a left-button drag over `target` [opt: null is empty space].
    void dropOn(engine::GameObject* target);
    /// The slot holding this item takes colour c; logged and nothing outside a slot.
    void setBackgroundColor(const engine::Color& c);
    /// The hotbar three levels above, or null.
    InventoryHotbar* getInHotBar() const;
    /// The crafting window four levels above, or null.
    NewCraftSystem* getInNewCS() const;
    /// A box collider around the object's renderers (zero without any).
    static void FitColliderToChildren(engine::GameObject& parentObject);

    /// The slot-drop table; the first matching row wins.
    static DropOutcome slotDropOutcome(const SlotDrop& drop);

private:
    void dropInWorld();
    void dropOnSlot(engine::GameObject& target);
    void applyOutcome(DropOutcome outcome, engine::GameObject& target);
    void dropOnEquipment(engine::GameObject& target, Inventory* panelInventory);
    void finish();
};

/// Absorbs presses and drags on a panel's background.
class DragInventory : public engine::Component, public engine::PointerDownHandler, public engine::DragHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override { (void)eventData; }
    void OnDrag(engine::PointerEventData& eventData) override { (void)eventData; }
};
