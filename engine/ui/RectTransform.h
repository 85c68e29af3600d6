// A rectangle in the UI tree. It sits beside the object's Transform (the hierarchy, rotation and
// scale stay the Transform's) and drives the Transform's local x and y: its pivot's place inside
// the parent's rectangle, computed from anchors, pivot, anchored position and size delta.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectLayout.h"

#include <array>

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    const RectAnchoring& anchoring() const { return layout; }
    /// Replaces every layout value at once and moves the Transform to match.
    void setAnchoring(const RectAnchoring& anchoring);

    Vector2 anchorMin() const { return layout.anchorMin; }
    Vector2 anchorMax() const { return layout.anchorMax; }
    Vector2 anchoredPosition() const { return layout.anchoredPosition; }
    Vector2 sizeDelta() const { return layout.sizeDelta; }
    Vector2 pivot() const { return layout.pivot; }
    void setAnchorMin(const Vector2& value);
    void setAnchorMax(const Vector2& value);
    void setAnchoredPosition(const Vector2& value);
    void setSizeDelta(const Vector2& value);
    void setPivot(const Vector2& value);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const { return RectLayout::offsetMin(layout); }
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const { return RectLayout::offsetMax(layout); }
    void setOffsetMin(const Vector2& value);
    void setOffsetMax(const Vector2& value);

    /// Own rectangle in own local space (origin at the pivot), from the parents' current sizes.
    LocalRect rect() const;
    /// The parent's rectangle, or an empty one at the origin when no parent has a RectTransform.
    LocalRect parentRect() const;
    /// The nearest RectTransform on the parent object, or null.
    RectTransform* parentRectTransform() const;

    /// Corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> worldCorners() const;

    /// Sets the size along one axis as seen, whatever the anchors. [Units: parent units]
    void setSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge, `inset` in from it, with `size` along that axis.
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Writes the pivot position into the Transform's local x and y (z is kept); a root rectangle
    /// (no parent RectTransform) leaves its Transform alone. Layout passes and
    /// every setter call it; call it yourself only after changing a parent's size behind its back.
    void applyToTransform();
    /// applyToTransform here and in every RectTransform below, in hierarchy order.
    void applyToTransformTree();

private:
    RectAnchoring layout;
};

} // namespace engine
