// The background of one hotbar slot: pressing the empty slot puts the held item away.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class HotbarSlotBackground : public engine::Component, public engine::PointerDownHandler {
public:
    /// Forgets the held item and clears the arms, each when it exists.
    void OnPointerDown(engine::PointerEventData& eventData) override;
};
