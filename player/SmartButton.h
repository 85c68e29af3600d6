// An on-screen action button: it fires on release and passes how long it was held.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

enum class ButtonAction : std::int32_t { None = 0, Attack = 1, Throw = 2, Use = 3, Rotate = 4 };

class SmartButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    ButtonAction action = ButtonAction::None; ///< authored
    float timeDown = 0.0f;                    ///< [Units: s]
    bool bDown = false;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    /// Fires the action only after a press on this button.
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void setAction(ButtonAction a) { action = a; }
};
