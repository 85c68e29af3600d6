/*
 * Keeps a value within a range and draws it through the anchors of an optional fill and handle.
 * Code sets the value directly or as a fraction, while the pointer always arrives as a fraction
 * along the track. These routes join in apply, which limits the value, stores it, refreshes the
 * visuals and then notifies if asked to.
 */
#include "engine/ui/Slider.h"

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

void Slider::setRange(float min, float max)
{
    low = std::min(min, max);
    high = std::max(min, max);
    // Applies the old value to the new range: a value of 0 moved into 5..10 becomes 5 and fires
    // the event.
    apply(current, true);
}

void Slider::setWholeNumbers(bool whole)
{
    bWholeNumbers = whole;
    apply(current, true);
}

float Slider::clampValue(float value) const
{
    float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    if (bWholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::apply(float value, bool notify)
{
    const float clamped = clampValue(value);
    const bool bChanged = clamped != current;
    current = clamped;
    // Runs even for an unchanged value, because the range may have moved under it: 5 is half of
    // 0..10 but a quarter of 0..20.
    updateVisuals();
    if (bChanged && notify) {
        onValueChanged.invoke(current);
    }
}

void Slider::setValue(float value)
{
    apply(value, true);
}

void Slider::setValueWithoutNotify(float value)
{
    apply(value, false);
}

float Slider::normalizedValue() const
{
    // A range of zero length has no fraction, so it reads 0 instead of dividing by zero.
    return high > low ? (current - low) / (high - low) : 0.0f;
}

void Slider::setNormalizedValue(float fraction)
{
    // For a range of 10..30, a fraction of 0.25 gives 15; setValue may still round it.
    setValue(low + (high - low) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::updateVisuals()
{
    const float fraction = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        // The fill grows from the end where the value is lowest: at 0.3 it covers 0 to 0.3, or 0.7
        // to 1 when reversed.
        if (isReversed()) {
            along(anchorMin, a) = 1.0f - fraction;
        } else {
            along(anchorMax, a) = fraction;
        }
        fill->setAnchorMin(anchorMin);
        fill->setAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        along(anchorMin, a) = isReversed() ? 1.0f - fraction : fraction;
        // Both anchors meet at the value, so they give the handle no length along the axis, unlike
        // a scrollbar's handle.
        along(anchorMax, a) = along(anchorMin, a);
        handle->setAnchorMin(anchorMin);
        handle->setAnchorMax(anchorMax);
    }
}

void Slider::moveToPointer(const PointerEventData& eventData)
{
    // The handle's or the fill's container is the track; without either the slider itself is.
    RectTransform* track = gameObject().getComponent<RectTransform>();
    // The handle's parent wins over the fill's, so the pointer is measured in the same rectangle
    // that the handle's anchors refer to.
    if (RectTransform* handle = handleRect.get(); handle && handle->parentRectTransform()) {
        track = handle->parentRectTransform();
    } else if (RectTransform* fill = fillRect.get(); fill && fill->parentRectTransform()) {
        track = fill->parentRectTransform();
    }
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
    const float offset = axis() == 0 ? local->x - area.min.x : local->y - area.min.y;
    // On a 200-unit track, a pointer 50 units from the start gives 0.25, or 0.75 when reversed.
    // Dragging past either end holds the value at that limit.
    const float fraction = std::clamp(offset / length, 0.0f, 1.0f);
    setNormalizedValue(isReversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (eventData.button == PointerButton::Left && isInteractable()) {
        moveToPointer(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

void Slider::remapReferences(const CloneMap& map)
{
    Selectable::remapReferences(map);
    // The base remaps only the target graphic; without these lines a copy would keep moving the
    // original's fill and handle.
    fillRect = map.map(fillRect);
    handleRect = map.map(handleRect);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerButton::Left && isInteractable()) {
        moveToPointer(eventData);
    }
}

} // namespace engine
