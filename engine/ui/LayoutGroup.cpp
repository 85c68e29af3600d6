/*
 * Picks the children a group arranges and turns a computed slot into a child's anchoring. Derived
 * groups call rectChildren, compute one slot per child in that order, then call placeChild for
 * each.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const
{
    return gameObject().getComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> children;
    const Transform* t = &transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = &t->getChild(i)->gameObject();
        if (!child->activeInHierarchy()) {
            continue;
        }
        const LayoutElement* element = child->getComponent<LayoutElement>();
        // A disabled LayoutElement has no say, so its child takes part even with ignoreLayout set.
        if (element && element->isEnabled() && element->ignoreLayout) {
            continue;
        }
        if (RectTransform* rect = child->getComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

void LayoutGroup::placeChild(RectTransform& child, const LayoutSlot& slot, bool controlWidth, bool controlHeight) const
{
    RectAnchoring anchoring = child.anchoring();
    // Read before the anchors change, so an uncontrolled axis keeps the size the child has now,
    // even if it was stretched.
    const LocalRect own = child.rect();
    const Vector2 size{controlWidth ? slot.size.x : own.size.x, controlHeight ? slot.size.y : own.size.y};
    // Anchored to the top-left corner, so the slot's y (downwards) becomes a negative offset.
    anchoring.anchorMin = {0.0f, 1.0f};
    anchoring.anchorMax = {0.0f, 1.0f};
    anchoring.sizeDelta = size;
    // The anchored position is where the pivot goes: a 100 x 30 child in a slot at (10, 20) with
    // pivot (0.5, 0.5) gets x = 10 + 50 = 60 and y = -20 - 15 = -35.
    anchoring.anchoredPosition = {slot.position.x + size.x * anchoring.pivot.x,
                                  -slot.position.y - size.y * (1.0f - anchoring.pivot.y)};
    child.setAnchoring(anchoring);
    child.applyToTransformTree();
}

} // namespace engine
