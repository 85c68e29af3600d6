#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

float orZero(float value) { return value >= 0.0f ? value : 0.0f; }

// A controlled child asks what its LayoutElement says; an uncontrolled one keeps its own size.
ChildExtent extentOf(const RectTransform& child, int axis, bool control) {
    const float own = axis == 0 ? child.rect().size.x : child.rect().size.y;
    const LayoutElement* element = child.gameObject().getComponent<LayoutElement>();
    if (element && !element->isEnabled()) {
        element = nullptr;
    }
    ChildExtent extent;
    extent.flexible = element ? orZero(axis == 0 ? element->flexibleWidth : element->flexibleHeight) : 0.0f;
    if (!control) {
        extent.min = own;
        extent.preferred = own;
        return extent;
    }
    if (element) {
        extent.min = orZero(axis == 0 ? element->minWidth : element->minHeight);
        extent.preferred = std::max(extent.min, orZero(axis == 0 ? element->preferredWidth : element->preferredHeight));
    }
    return extent;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::setLayout() {
    const RectTransform* own = rectTransform();
    if (!own) {
        return;
    }
    LinearSettings settings;
    settings.padding = padding;
    settings.spacing = spacing;
    settings.childAlignment = childAlignment;
    settings.bVertical = bVertical;
    settings.childControlWidth = childControlWidth;
    settings.childControlHeight = childControlHeight;
    settings.childForceExpandWidth = childForceExpandWidth;
    settings.childForceExpandHeight = childForceExpandHeight;

    const std::vector<RectTransform*> children = rectChildren();
    const int mainAxis = bVertical ? 1 : 0;
    const bool controlMain = bVertical ? childControlHeight : childControlWidth;
    const bool controlCross = bVertical ? childControlWidth : childControlHeight;
    std::vector<ChildExtent> along(children.size());
    std::vector<ChildExtent> across(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        along[i] = extentOf(*children[i], mainAxis, controlMain);
        across[i] = extentOf(*children[i], 1 - mainAxis, controlCross);
    }
    std::vector<LayoutSlot> slots(children.size());
    LayoutMath::arrangeLinear(settings, own->rect().size, along, across, slots);
    for (std::size_t i = 0; i < children.size(); ++i) {
        placeChild(*children[i], slots[i], childControlWidth, childControlHeight);
    }
}

} // namespace engine
