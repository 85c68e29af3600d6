// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. Its change event fires whenever the value changes, from either side.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;   ///< [opt] stretched from the start to the value
    Ref<RectTransform> handleRect; ///< [opt] anchored at the value
    Direction direction = Direction::LeftToRight;

    float minValue() const { return low; }
    float maxValue() const { return high; }
    /// Sets both ends; the value is clamped into them (firing when it moves). [Limit: min <= max, else swapped]
    void setRange(float min, float max);
    bool wholeNumbers() const { return bWholeNumbers; }
    void setWholeNumbers(bool whole);

    float value() const { return current; }
    /// Clamps (and rounds with wholeNumbers); onValueChanged fires when the result differs.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    /// The value as a fraction of the range. [Limit: 0..1]
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void remapReferences(const CloneMap& map) override;

private:
    float clampValue(float value) const;
    void apply(float value, bool notify);
    void updateVisuals();
    void moveToPointer(const PointerEventData& eventData);
    bool isReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float low = 0.0f;
    float high = 1.0f;
    float current = 0.0f;
    bool bWholeNumbers = false;
};

} // namespace engine
