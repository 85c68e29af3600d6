// The base of the controls: interactable flag, the graphic it tints, and its pointer state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// Tint colours per state, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; ///< [Units: s] kept for content; tints apply at once headless
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ColorBlock colors;
    Ref<Graphic> targetGraphic; ///< [opt] the graphic the state tint applies to

    bool interactable() const { return bInteractable; }
    void setInteractable(bool value) { bInteractable = value; }
    /// Interactable, enabled, active, and no canvas group above turns interaction off.
    bool isInteractable() const;

    SelectionState currentSelectionState() const;
    /// The tint the target graphic shows now: the state's colour times colorMultiplier.
    Color tintColor() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// A copy tints the copy of its target graphic.
    void remapReferences(const CloneMap& map) override;

protected:
    bool isPointerInside() const { return bPointerInside; }
    bool isPointerDown() const { return bPointerDown; }

private:
    bool bInteractable = true;
    bool bPointerInside = false;
    bool bPointerDown = false;
};

} // namespace engine
