// A handle of a given size sliding along a track; value 0..1 is the handle's place.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    Ref<RectTransform> handleRect; ///< [opt] anchored over its part of the track (its parent)
    Direction direction = Direction::LeftToRight;

    float value() const { return current; }
    /// Clamps to 0..1 and snaps to the steps; onValueChanged fires when the result differs.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    /// The handle's share of the track. [Limit: 0..1, clamped]
    float size() const { return handleSize; }
    void setSize(float size);
    /// 0 or 1: continuous; otherwise the value snaps to that many evenly spaced positions.
    int numberOfSteps() const { return steps; }
    void setNumberOfSteps(int count);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void remapReferences(const CloneMap& map) override;

private:
    float snap(float value) const;
    void apply(float value, bool notify);
    void updateVisuals();
    void moveToPointer(const PointerEventData& eventData);
    bool isReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

    float current = 0.0f;
    float handleSize = 0.2f;
    int steps = 0;
};

} // namespace engine
