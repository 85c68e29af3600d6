/*
 * Converts between anchor settings and actual rectangles, with y pointing up. The place function
 * resolves the settings against a parent, while the offset functions describe the same rectangle
 * by its corners and need no parent. The setters edit sizeDelta and anchoredPosition and leave
 * anchors and pivot alone, so a changed rectangle must be placed again to get its new position.
 */
#include "engine/ui/RectLayout.h"

namespace engine {

// A negative size on either axis makes the box contain no point.
bool LocalRect::contains(const Vector2& p) const
{
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
}

// For example, a parent from (-400, -300) sized 800 x 600, anchors (0, 0) to (1, 0), sizeDelta (0,
// 50), pivot (0.5, 0) and anchoredPosition (0, 10) give size 800 x 50 and pivot position (0,
// -290).
RectPlacement RectLayout::place(const RectAnchoring& anchoring, const LocalRect& parent)
{
    const Vector2 anchorLow{parent.min.x + anchoring.anchorMin.x * parent.size.x,
                            parent.min.y + anchoring.anchorMin.y * parent.size.y};
    const Vector2 anchorSpan{(anchoring.anchorMax.x - anchoring.anchorMin.x) * parent.size.x,
                             (anchoring.anchorMax.y - anchoring.anchorMin.y) * parent.size.y};
    RectPlacement out;
    out.rect.size = {anchorSpan.x + anchoring.sizeDelta.x, anchorSpan.y + anchoring.sizeDelta.y};
    out.rect.min = {-anchoring.pivot.x * out.rect.size.x, -anchoring.pivot.y * out.rect.size.y};
    // The pivot sits at the pivot fraction of the anchor box, then moves by anchoredPosition.
    out.pivotPosition = {anchorLow.x + anchorSpan.x * anchoring.pivot.x + anchoring.anchoredPosition.x,
                         anchorLow.y + anchorSpan.y * anchoring.pivot.y + anchoring.anchoredPosition.y};
    return out;
}

// The anchor box's own size cancels out between pivot position and rectangle, which is why no
// parent is needed.
Vector2 RectLayout::offsetMin(const RectAnchoring& anchoring)
{
    return {anchoring.anchoredPosition.x - anchoring.sizeDelta.x * anchoring.pivot.x,
            anchoring.anchoredPosition.y - anchoring.sizeDelta.y * anchoring.pivot.y};
}

Vector2 RectLayout::offsetMax(const RectAnchoring& anchoring)
{
    return {anchoring.anchoredPosition.x + anchoring.sizeDelta.x * (1.0f - anchoring.pivot.x),
            anchoring.anchoredPosition.y + anchoring.sizeDelta.y * (1.0f - anchoring.pivot.y)};
}

// Raising the corner by 10 with pivot 0.25 cuts sizeDelta by 10 and moves the position by 7.5;
// offsetMax then changes by 7.5 - 7.5 = 0.
void RectLayout::setOffsetMin(RectAnchoring& anchoring, const Vector2& value)
{
    // Read before either field is written, since the offset depends on both.
    const Vector2 current = offsetMin(anchoring);
    const Vector2 change{value.x - current.x, value.y - current.y};
    anchoring.sizeDelta = {anchoring.sizeDelta.x - change.x, anchoring.sizeDelta.y - change.y};
    anchoring.anchoredPosition = {anchoring.anchoredPosition.x + change.x * (1.0f - anchoring.pivot.x),
                                  anchoring.anchoredPosition.y + change.y * (1.0f - anchoring.pivot.y)};
}

// The position moves by the pivot's share of the change, which cancels the effect of the new size
// on the lower-left corner.
void RectLayout::setOffsetMax(RectAnchoring& anchoring, const Vector2& value)
{
    const Vector2 current = offsetMax(anchoring);
    const Vector2 change{value.x - current.x, value.y - current.y};
    anchoring.sizeDelta = {anchoring.sizeDelta.x + change.x, anchoring.sizeDelta.y + change.y};
    anchoring.anchoredPosition = {anchoring.anchoredPosition.x + change.x * anchoring.pivot.x,
                                  anchoring.anchoredPosition.y + change.y * anchoring.pivot.y};
}

// Inverts the size formula in place: with anchors 0 to 1 in a 200 wide parent, size 50 needs a
// sizeDelta of -150. An axis other than 0 means y.
void RectLayout::setSizeWithCurrentAnchors(RectAnchoring& anchoring, int axis, float size, const LocalRect& parent)
{
    if (axis == 0) {
        anchoring.sizeDelta.x = size - (anchoring.anchorMax.x - anchoring.anchorMin.x) * parent.size.x;
    } else {
        anchoring.sizeDelta.y = size - (anchoring.anchorMax.y - anchoring.anchorMin.y) * parent.size.y;
    }
}

} // namespace engine
