/*
 * Left clicks and direct press() calls share one interactable check before onClick fires.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left) {
        press();
    }
}

void Button::press()
{
    if (isInteractable()) {
        onClick.invoke();
    }
}

} // namespace engine
