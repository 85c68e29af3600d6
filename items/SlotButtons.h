// The small press handlers around the panels: the result browsing buttons of the slot-grid
// crafting panel, the close crosses, and two layout components that only keep references.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

class CraftResultSlot;
class CraftSystem;
class Inventory;
class NewCraftSystem;

/// Previous result: down to 0, then round to the last.
class LeftClick : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Ref<CraftResultSlot> resultScript;
    engine::Ref<CraftSystem> craftSystem;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

/// Next result: up to the last, then round to 0.
class RightClick : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Ref<CraftResultSlot> resultScript;
    engine::Ref<CraftSystem> craftSystem;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

/// Closes the parent's panel (left button).
class CloseInventory : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Ref<Inventory> inv;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

/// Closes the parent crafting window (left button).
class CloseNewCraft : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Ref<NewCraftSystem> inv;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

class SlotCover : public engine::Component {
public:
    engine::Ref<Inventory> inv;
    engine::Ref<engine::RectTransform> rT;

    void Start() override;
};

class DesignForInventory : public engine::Component {
public:
    engine::Ref<engine::Text> inventoryTitle;
    engine::Ref<engine::Image> backgroundInventory;
    engine::Ref<engine::Image> backgroundSlot;
    engine::Ref<engine::Text> amountSlot;

    void Start() override;
    /// The count text of the stack in the first occupied slot of the second child; null.
    engine::Text* getTextAmountOfItem() const;
};
