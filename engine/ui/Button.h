// A control that calls its click listeners when the primary pointer clicks it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;

    /// Left clicks on an interactable button invoke onClick.
    void OnPointerClick(PointerEventData& eventData) override;
    /// The same as a click, for code and the autopilot; nothing when not interactable.
    void press();
};

} // namespace engine
