// Shows the player's tooltip for the slot item under the pointer, placed at the item's
// bottom-right corner (raised by the tooltip's height in the lower half of the screen).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "items/Item.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

class Tooltip;

class ShowTooltip : public engine::Component, public engine::PointerEnterHandler, public engine::PointerExitHandler {
public:
    engine::Ref<Tooltip> tooltip;
    engine::Ref<engine::GameObject> tooltipGameObject;
    engine::Ref<engine::RectTransform> canvasRectTransform;
    engine::Ref<engine::RectTransform> tooltipRectTransform;
    ItemPtr item;
    engine::Vector2 startPos;
    int pointerID = 0;

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};
