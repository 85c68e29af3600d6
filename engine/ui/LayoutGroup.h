// The base of the components that place their children: which children take part, and how a
// computed slot becomes a child's anchors and position.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutMath.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now. Canvas::updateLayout calls it for every group, parents first.
    virtual void setLayout() = 0;

    /// Active children with a RectTransform and no LayoutElement that ignores layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;
    RectTransform* rectTransform() const;

protected:
    /// Puts `child` into `slot` (top-left origin, y down) of this group's rectangle. A size is
    /// written only along the axes the group controls.
    void placeChild(RectTransform& child, const LayoutSlot& slot, bool controlWidth, bool controlHeight) const;
};

} // namespace engine
