// A rectangle in the UI tree. It sits beside the object's Transform (the hierarchy, rotation and
// scale stay the Transform's) and drives the Transform's local x and y: its pivot's place inside
// the parent's rectangle, computed from anchors, pivot, anchored position and size delta.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectLayout.h"

#include <array>
#include <cstdint>

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    /// What every rectangle is computed from, as two counters that only grow: the layout values
    /// of all rect transforms (and their coming and going), and the hierarchy. A result cached
    /// under one stamp holds for as long as the stamp stays the same.
    struct LayoutStamp {
        std::uint64_t layouts = 0;
        std::uint64_t hierarchy = 0;
        bool operator==(const LayoutStamp&) const = default;
    };
    static LayoutStamp layoutStamp() { return {layoutChanges, Transform::hierarchyGeneration()}; }

    RectTransform() { ++layoutChanges; }
    RectTransform(const RectTransform& other) : Component(other), layout(other.layout) { ++layoutChanges; }
    RectTransform& operator=(const RectTransform&) = delete;
    ~RectTransform() override { ++layoutChanges; }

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
    void layoutChanged() { ++layoutChanges; }

    RectAnchoring layout;
    /// rect() and parentRectTransform() as last computed, valid while the stamp is unchanged.
    mutable LocalRect cachedRect;
    mutable RectTransform* cachedParent = nullptr;
    mutable LayoutStamp rectStamp{~std::uint64_t{0}, ~std::uint64_t{0}};
    mutable LayoutStamp parentStamp{~std::uint64_t{0}, ~std::uint64_t{0}};
    static inline std::uint64_t layoutChanges = 0; ///< only grows; needs no reset
};

} // namespace engine
