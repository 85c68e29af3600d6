/*
 * Lays children out along one axis in three steps: measure each child on both axes with extentOf,
 * let LayoutMath::arrangeLinear turn the extents into slots, then move the children with
 * placeChild. The row and the column share this code and differ only in bVertical, which picks the
 * main axis. The lists of children, extents and slots run parallel, so one index means the same
 * child throughout.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PreferredSizeSource.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Turns an unset size into 0: LayoutElement::UNSET is -1, while a real 0 stays 0.
float orZero(float value)
{
    return value >= 0.0f ? value : 0.0f;
}

// The largest preferred size the child's enabled texts, images and the like report on `axis`.
float reportedPreferred(const GameObject& object, int axis)
{
    float preferred = 0.0f;
    for (Component* component : object.getComponents<Component>()) {
        const auto* source = dynamic_cast<const PreferredSizeSource*>(component);
        if (source && component->isEnabled()) {
            preferred = std::max(preferred, axis == 0 ? source->preferredWidth() : source->preferredHeight());
        }
    }
    return preferred;
}

// A controlled child asks what its LayoutElement says, else what its content reports; an
// uncontrolled one keeps its own size.
ChildExtent extentOf(const RectTransform& child, int axis, bool control)
{
    const float own = axis == 0 ? child.rect().size.x : child.rect().size.y;
    const LayoutElement* element = child.gameObject().getComponent<LayoutElement>();
    // A disabled element counts as none, so its flexible share drops out along with its sizes.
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
    const float set = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : LayoutElement::UNSET;
    extent.min = element ? orZero(axis == 0 ? element->minWidth : element->minHeight) : 0.0f;
    // An explicit 0 counts as set and stops the content from being asked. Preferred never falls
    // below min: min 30 with preferred 20 gives 30.
    extent.preferred = std::max(extent.min, set >= 0.0f ? set : reportedPreferred(child.gameObject(), axis));
    return extent;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::setLayout()
{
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
    // Axis 0 is x and 1 is y, so `1 - mainAxis` below is the other one.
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
        // The flags go by width and height here, not by main and cross axis, so they need no swap
        // for a column.
        placeChild(*children[i], slots[i], childControlWidth, childControlHeight);
    }
}

} // namespace engine
