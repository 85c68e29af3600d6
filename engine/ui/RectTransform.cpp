/*
 * Turns anchors, pivot, position and size delta into a rectangle and writes its pivot position
 * into the object's Transform. A setter stores its value, raises the shared layout counter and
 * then updates Transforms, its own or the whole subtree's. Reads run the other way: rect() asks
 * for the parent's rect(), and so on up to a rectangle without a parent one. Results are cached
 * under a stamp of the layout and hierarchy counters, so a change in one rectangle makes the
 * others recompute on their next read.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::setAnchoring(const RectAnchoring& anchoring)
{
    layout = anchoring;
    layoutChanged();
    applyToTransform();
}

void RectTransform::setAnchorMin(const Vector2& value)
{
    layout.anchorMin = value;
    // The counter must rise before the tree is walked: children place themselves inside this
    // rect(), which would otherwise still come from the cache.
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setAnchorMax(const Vector2& value)
{
    layout.anchorMax = value;
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setAnchoredPosition(const Vector2& value)
{
    layout.anchoredPosition = value;
    layoutChanged();
    // Moves the rectangle without resizing it, so the children's places inside it stay valid and
    // only this Transform is written.
    applyToTransform();
}

void RectTransform::setSizeDelta(const Vector2& value)
{
    layout.sizeDelta = value;
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setPivot(const Vector2& value)
{
    layout.pivot = value;
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setOffsetMin(const Vector2& value)
{
    RectLayout::setOffsetMin(layout, value);
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setOffsetMax(const Vector2& value)
{
    RectLayout::setOffsetMax(layout, value);
    layoutChanged();
    applyToTransformTree();
}

// Cached: the lookup is a search of the parent's components, and layout asks for it per rectangle
// per frame.
RectTransform* RectTransform::parentRectTransform() const
{
    const LayoutStamp now = layoutStamp();
    // Both stamps start with all bits set, so the first call does the lookup. A null parent is
    // cached like any other result.
    if (parentStamp != now) {
        Transform* parent = transform().parent();
        cachedParent = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
        parentStamp = now;
    }
    return cachedParent;
}

LocalRect RectTransform::parentRect() const
{
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : LocalRect{};
}

LocalRect RectTransform::rect() const
{
    const LayoutStamp now = layoutStamp();
    if (rectStamp != now) {
        cachedRect = RectLayout::place(layout, parentRect()).rect;
        rectStamp = now;
    }
    return cachedRect;
}

std::array<Vector3, 4> RectTransform::worldCorners() const
{
    const LocalRect own = rect();
    const Vector2 low = own.min;
    const Vector2 high = own.max();
    const Transform* t = &transform();
    return {t->transformPoint(Vector3{low.x, low.y, 0.0f}), t->transformPoint(Vector3{low.x, high.y, 0.0f}),
            t->transformPoint(Vector3{high.x, high.y, 0.0f}), t->transformPoint(Vector3{high.x, low.y, 0.0f})};
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size)
{
    RectLayout::setSizeWithCurrentAnchors(layout, axis == Axis::Horizontal ? 0 : 1, size, parentRect());
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Left and bottom edges anchor at 0, right and top at 1; the inset runs inwards.
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    float& anchorLow = horizontal ? layout.anchorMin.x : layout.anchorMin.y;
    float& anchorHigh = horizontal ? layout.anchorMax.x : layout.anchorMax.y;
    float& sizeDelta = horizontal ? layout.sizeDelta.x : layout.sizeDelta.y;
    float& position = horizontal ? layout.anchoredPosition.x : layout.anchoredPosition.y;
    const float pivot = horizontal ? layout.pivot.x : layout.pivot.y;
    anchorLow = anchor;
    anchorHigh = anchor;
    sizeDelta = size;
    // The anchored position is that of the pivot, hence the pivot's share of the size. With inset
    // 10, size 100 and pivot 0.25, a left edge gives 10 + 25 = 35 and a right edge gives -10 - 75
    // = -85.
    position = far ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    layoutChanged();
    applyToTransformTree();
}

void RectTransform::applyToTransform()
{
    // A root rectangle's place is its Transform's own: the canvas or the author positions it.
    if (!parentRectTransform()) {
        return;
    }
    const RectPlacement placed = RectLayout::place(layout, parentRect());
    Transform* t = &transform();
    const Vector3 current = t->localPosition();
    if (current.x != placed.pivotPosition.x || current.y != placed.pivotPosition.y) {
        t->setLocalPosition(Vector3{placed.pivotPosition.x, placed.pivotPosition.y, current.z});
    }
}

void RectTransform::applyToTransformTree()
{
    applyToTransform();
    Transform* t = &transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // A child without a RectTransform ends the walk on its branch: a rectangle below it finds
        // no parent rectangle and counts as a root, which applyToTransform leaves alone.
        if (RectTransform* child = t->getChild(i)->gameObject().getComponent<RectTransform>()) {
            child->applyToTransformTree();
        }
    }
}

} // namespace engine
