// Halves a stack on a left press while Right Control is held: the stack keeps count / 2 and the
// rest becomes a new stack in the panel's first empty slot. Never in the hotbar.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class Inventory;

class SplitItem : public engine::Component, public engine::PointerDownHandler {
public:
    bool pressingButtonToSplit = false;
    engine::Ref<Inventory> inv;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// The split itself; false when the stack cannot be split (hotbar, count 1, full panel, panel
    /// not stackable).
    bool split();
};
