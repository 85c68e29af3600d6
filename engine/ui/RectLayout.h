// Anchor layout: where a rectangle sits inside its parent's rectangle, from anchors, pivot,
// anchored position and size delta. Pure maths, shared by RectTransform and the layout groups.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// The authored placement of one rectangle. Anchors and pivot are fractions of the parent's and
/// own size; anchoredPosition and sizeDelta are in the parent's units.
struct RectAnchoring {
    Vector2 anchorMin{0.5f, 0.5f};        ///< [Limit: 0..1 per axis, <= anchorMax]
    Vector2 anchorMax{0.5f, 0.5f};        ///< [Limit: 0..1 per axis]
    Vector2 anchoredPosition{0.0f, 0.0f}; ///< pivot relative to the pivot's anchor point
    Vector2 sizeDelta{100.0f, 100.0f};    ///< size minus the distance between the anchors
    Vector2 pivot{0.5f, 0.5f};            ///< [Limit: 0..1 usually; other values are allowed]
};

/// An axis-aligned box in some local space: min corner and size.
struct LocalRect {
    Vector2 min{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};

    Vector2 max() const { return {min.x + size.x, min.y + size.y}; }
    Vector2 center() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
    /// Inclusive on every edge, so a point on a shared border hits both neighbours.
    bool contains(const Vector2& p) const;
};

/// The result of placing a RectAnchoring in a parent rectangle.
struct RectPlacement {
    /// Own pivot in the parent's local space (whose origin is the parent's pivot).
    Vector2 pivotPosition{0.0f, 0.0f};
    /// Own rectangle in own local space (origin at the own pivot).
    LocalRect rect;
};

class RectLayout {
public:
    /// Places `anchoring` inside `parent` (the parent's rectangle in its own local space).
    static RectPlacement place(const RectAnchoring& anchoring, const LocalRect& parent);

    /// Lower-left corner relative to the lower-left anchor.
    static Vector2 offsetMin(const RectAnchoring& anchoring);
    /// Upper-right corner relative to the upper-right anchor.
    static Vector2 offsetMax(const RectAnchoring& anchoring);
    /// Moves the lower-left corner, keeping the upper-right one: changes position and size.
    static void setOffsetMin(RectAnchoring& anchoring, const Vector2& value);
    /// Moves the upper-right corner, keeping the lower-left one.
    static void setOffsetMax(RectAnchoring& anchoring, const Vector2& value);
    /// Sets the size along one axis (0 = x, 1 = y) to `size`, whatever the anchors, keeping the pivot.
    static void setSizeWithCurrentAnchors(RectAnchoring& anchoring, int axis, float size, const LocalRect& parent);
};

} // namespace engine
