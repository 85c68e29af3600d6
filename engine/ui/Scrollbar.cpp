/*
 * Keeps a value in 0..1 and shows it as the place of a handle, set either by code or by the
 * pointer. A press or drag is turned into a value by moveToPointer and goes through setValue, so
 * both routes meet in apply, which snaps, stores, moves the handle and then notifies. The handle
 * is placed by its anchors alone, as fractions of its parent.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float& along(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

float Scrollbar::snap(float value) const
{
    // NaN is tested first because std::clamp would pass it through, and a stored NaN would differ
    // from itself on each later comparison.
    float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (steps > 1) {
        // N positions have N - 1 gaps: with 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25.
        // Counts of 0 and 1 skip this, which also avoids dividing by zero.
        const float stepCount = static_cast<float>(steps - 1);
        clamped = std::round(clamped * stepCount) / stepCount;
    }
    return clamped;
}

void Scrollbar::apply(float value, bool notify)
{
    const float snapped = snap(value);
    const bool bChanged = snapped != current;
    // Stored before the event fires, so a listener reads the new value, and one that sets the same
    // value again ends the exchange.
    current = snapped;
    updateVisuals();
    if (bChanged && notify) {
        onValueChanged.invoke(current);
    }
}

void Scrollbar::setValue(float value)
{
    apply(value, true);
}

void Scrollbar::setValueWithoutNotify(float value)
{
    apply(value, false);
}

void Scrollbar::setSize(float size)
{
    handleSize = std::isnan(size) ? 0.0f : std::clamp(size, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::setNumberOfSteps(int count)
{
    steps = std::max(count, 0);
    apply(current, true);
}

void Scrollbar::updateVisuals()
{
    RectTransform* handle = handleRect.get();
    if (!handle) {
        return;
    }
    const int a = axis();
    // The value spans only the free travel: at 0.25 with size 0.2 the handle covers 0.2 to 0.4, or
    // 0.6 to 0.8 when reversed.
    const float start = current * (1.0f - handleSize);
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    along(anchorMin, a) = isReversed() ? 1.0f - start - handleSize : start;
    along(anchorMax, a) = along(anchorMin, a) + handleSize;
    handle->setAnchorMin(anchorMin);
    handle->setAnchorMax(anchorMax);
}

void Scrollbar::moveToPointer(const PointerEventData& eventData)
{
    RectTransform* handle = handleRect.get();
    RectTransform* track = handle && handle->parentRectTransform() ? handle->parentRectTransform()
                                                                   : gameObject().getComponent<RectTransform>();
    if (!track) {
        return;
    }
    const std::optional<Vector2> local =
        RectTransformUtility::screenPointToLocalPointInRectangle(*track, eventData.position);
    const LocalRect area = track->rect();
    const float length = axis() == 0 ? area.size.x : area.size.y;
    if (!local || length <= 0.0f) {
        return;
    }
    // The handle's centre follows the pointer; the free travel is the track minus the handle.
    const float offset = (axis() == 0 ? local->x - area.min.x : local->y - area.min.y) / length;
    // Inverts updateVisuals: with size 0.2, a pointer at 0.4 of the track gives (0.4 - 0.1) / 0.8
    // = 0.375. A handle that fills the track has no travel to divide by.
    const float travel = 1.0f - handleSize;
    float fraction = travel > 0.0f ? (offset - handleSize * 0.5f) / travel : 0.0f;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    setValue(isReversed() ? 1.0f - fraction : fraction);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && isInteractable()) {
        moveToPointer(eventData);
    }
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

void Scrollbar::remapReferences(const CloneMap& map)
{
    Selectable::remapReferences(map);
    handleRect = map.map(handleRect);
}

void Scrollbar::OnDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && isInteractable()) {
        moveToPointer(eventData);
    }
}

} // namespace engine
