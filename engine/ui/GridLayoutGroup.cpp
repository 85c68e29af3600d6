/*
 * Copies the group's fields into a GridSettings, lets LayoutMath::arrangeGrid fill one slot per
 * child within the group's own rectangle, then hands each slot to placeChild.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

GridSettings GridLayoutGroup::settings() const
{
    GridSettings out;
    out.padding = padding;
    out.cellSize = cellSize;
    out.spacing = spacing;
    out.startCorner = startCorner;
    out.startAxis = startAxis;
    out.childAlignment = childAlignment;
    out.constraint = constraint;
    out.constraintCount = constraintCount;
    return out;
}

void GridLayoutGroup::setLayout()
{
    const RectTransform* own = rectTransform();
    if (!own) {
        return;
    }
    const std::vector<RectTransform*> children = rectChildren();
    std::vector<LayoutSlot> slots(children.size());
    LayoutMath::arrangeGrid(settings(), own->rect().size, slots);
    // Slot i belongs to child i. Both sizes are controlled here, so a child's own width and height
    // give way to its slot's.
    for (std::size_t i = 0; i < children.size(); ++i) {
        placeChild(*children[i], slots[i], true, true);
    }
}

} // namespace engine
