/*
 * Records pointer presence and the left button as flags, and works out the visual state from them
 * on request. Since no state is cached, a change of selection, enabling or canvas group shows at
 * the next query. Derived controls call these handlers first and then add their own.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::isInteractable() const
{
    return bInteractable && isEnabled() && gameObject().activeInHierarchy() &&
           CanvasGroup::allowsInteraction(&gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    // The order sets precedence: Disabled hides a held press, and Selected hides Highlighted.
    // Leaving the control does not clear the press, so it stays Pressed until the left button is
    // released.
    if (!isInteractable()) {
        return SelectionState::Disabled;
    }
    if (bPointerDown) {
        return SelectionState::Pressed;
    }
    const EventSystem* events = EventSystem::current();
    if (events && events->currentSelectedGameObject() == &gameObject()) {
        return SelectionState::Selected;
    }
    return bPointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

Color Selectable::tintColor() const
{
    Color base = colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        base = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        base = colors.pressedColor;
        break;
    case SelectionState::Selected:
        base = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        base = colors.disabledColor;
        break;
    }
    const float m = colors.colorMultiplier;
    // Alpha is scaled too, without clamping here: the default disabled alpha 0.5 with a multiplier
    // of 2 becomes 1.
    return Color{base.r * m, base.g * m, base.b * m, base.a * m};
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    bPointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&)
{
    bPointerInside = false;
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) {
        return;
    }
    if (isInteractable()) {
        if (EventSystem* events = EventSystem::current()) {
            events->setSelectedGameObject(&gameObject());
        }
    }
    // Set even when not interactable; currentSelectionState reports Disabled first, so the press
    // shows only once interaction is allowed.
    bPointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // No interactable test, so a control disabled while held still drops its press on release.
    if (eventData.button == PointerButton::Left) {
        bPointerDown = false;
    }
}

void Selectable::remapReferences(const CloneMap& map)
{
    targetGraphic = map.map(targetGraphic);
}

} // namespace engine
