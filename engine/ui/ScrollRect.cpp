/*
 * Scrolls a content rectangle behind a viewport by drag, wheel, scrollbar or code. Positions are
 * compared in the viewport's local space, and a move is converted into the content's parent space
 * and added to its anchored position. Moves are bracketed by observe(), which makes sure there is
 * an earlier position to compare with, and afterMove(), which updates the scrollbars and reports a
 * change. LateUpdate does the same each frame, so it also catches content or viewport sizes that
 * changed elsewhere. The bounds helpers dereference content and viewport, so callers check
 * canScroll() first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

float& along(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float along(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// std::clamp would let NaN through, because its comparisons with NaN are false, so NaN is turned
// into 0 first.
float clampedFraction(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

// Falls back to the rectangle on this object when no viewport is set or the one set is gone. The
// result can still be null.
RectTransform* ScrollRect::viewRect() const
{
    RectTransform* view = viewport.get();
    return view ? view : gameObject().getComponent<RectTransform>();
}

bool ScrollRect::canScroll() const
{
    return content.get() != nullptr && viewRect() != nullptr;
}

ScrollRect::Bounds ScrollRect::viewBounds() const
{
    const LocalRect area = viewRect()->rect();
    return {area.min, area.max()};
}

// The content's corners in the viewport's local space, where the view bounds live.
ScrollRect::Bounds ScrollRect::contentBounds() const
{
    const Transform& view = viewRect()->transform();
    constexpr float far = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first corner sets both ends. Taking the minimum and maximum over
    // the four corners also covers content that is rotated or scaled against the viewport.
    Bounds bounds{{far, far}, {-far, -far}};
    for (const Vector3& corner : content->worldCorners()) {
        const Vector3 local = view.inverseTransformPoint(corner);
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    return bounds;
}

float ScrollRect::normalizedOn(int axis) const
{
    if (!canScroll()) {
        return 0.0f;
    }
    const Bounds view = viewBounds();
    const Bounds held = contentBounds();
    const float span = held.size(axis) - view.size(axis);
    // Content that fits has no range to scroll, and dividing by a span near zero would give a
    // meaningless position.
    if (span <= FIT_TOLERANCE) {
        return 0.0f;
    }
    // 0 means the low edges (left or bottom) meet, 1 the high ones. With the view from 0 to 100
    // and content from -50 to 250, the span is 200 and the result 50 / 200 = 0.25. It is not
    // clamped, so overscrolled content reads below 0 or above 1.
    return (along(view.min, axis) - along(held.min, axis)) / span;
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {normalizedOn(0), normalizedOn(1)};
}

void ScrollRect::setNormalizedOn(int axis, float value)
{
    if (!canScroll()) {
        return;
    }
    const Bounds view = viewBounds();
    const Bounds held = contentBounds();
    const float span = held.size(axis) - view.size(axis);
    if (span <= FIT_TOLERANCE) {
        return;
    }
    // The reverse of normalizedOn: for a view starting at 0, a span of 200 and a value of 0.25,
    // the content's low edge belongs at 0 - 50 = -50.
    const float targetMin = along(view.min, axis) - clampedFraction(value) * span;
    Vector2 delta{0.0f, 0.0f};
    along(delta, axis) = targetMin - along(held.min, axis);
    moveContent(delta);
}

// Both axes move between one observe() and one afterMove(), so listeners get one event with the
// final position.
void ScrollRect::setNormalizedPosition(const Vector2& position)
{
    observe();
    setNormalizedOn(0, position.x);
    setNormalizedOn(1, position.y);
    afterMove();
}

void ScrollRect::setHorizontalNormalizedPosition(float value)
{
    observe();
    setNormalizedOn(0, value);
    afterMove();
}

void ScrollRect::setVerticalNormalizedPosition(float value)
{
    observe();
    setNormalizedOn(1, value);
    afterMove();
}

// How far the content must move (view space) to cover the viewport. Content smaller than the
// viewport is treated as viewport-sized around its pivot, so it rests against the pivot's edge.
Vector2 ScrollRect::clampOffset() const
{
    const Bounds view = viewBounds();
    Bounds held = contentBounds();
    const Vector2 pivot = content->pivot();
    Vector2 offset{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) {
            continue;
        }
        const float excess = view.size(axis) - held.size(axis);
        // For a view from 0 to 100 and content from 30 to 70 with pivot 1, the excess of 60 goes
        // below and the content counts as -30 to 70. Its high edge is then 30 short, so the offset
        // is 30 and the content rests at 60 to 100, against the top.
        if (excess > 0.0f) {
            along(held.min, axis) -= excess * along(pivot, axis);
            along(held.max, axis) += excess * (1.0f - along(pivot, axis));
        }
        // The content is now at least as large as the view, so a gap can be open at one end only
        // and one branch is enough.
        if (along(held.min, axis) > along(view.min, axis)) {
            along(offset, axis) = along(view.min, axis) - along(held.min, axis);
        } else if (along(held.max, axis) < along(view.max, axis)) {
            along(offset, axis) = along(view.max, axis) - along(held.max, axis);
        }
    }
    return offset;
}

// Moves the content by a vector given in the viewport's space.
void ScrollRect::moveContent(const Vector2& viewDelta)
{
    if (viewDelta.x == 0.0f && viewDelta.y == 0.0f) {
        return;
    }
    // Goes from view space through world space to the content's parent space, where the anchored
    // position is measured. It is converted as a vector, so the places of the two origins do not
    // matter.
    const Vector3 world = viewRect()->transform().transformVector(Vector3(viewDelta, 0.0f));
    const Transform* parent = content->transform().parent();
    const Vector3 local = parent ? parent->inverseTransformVector(world) : world;
    setContentAnchoredPosition(content->anchoredPosition() + Vector2{local.x, local.y});
}

void ScrollRect::setContentAnchoredPosition(const Vector2& position)
{
    Vector2 target = position;
    const Vector2 now = content->anchoredPosition();
    if (!horizontal) {
        target.x = now.x;
    }
    if (!vertical) {
        target.y = now.y;
    }
    // Setting the position raises the layout counter and makes every cached rectangle recompute,
    // so an unchanged target is not written.
    if (target != now) {
        content->setAnchoredPosition(target);
    }
}

void ScrollRect::settle()
{
    moveContent(clampOffset());
}

// Notes the position before a move, when it has not been seen yet, so the first move reports.
void ScrollRect::observe()
{
    if (!lastPosition && canScroll()) {
        lastPosition = normalizedPosition();
    }
}

void ScrollRect::afterMove()
{
    updateScrollbars();
    const Vector2 position = normalizedPosition();
    const bool bChanged = lastPosition && *lastPosition != position;
    // Stored before the event goes out, so a listener that scrolls again is compared with this
    // position and not the older one.
    lastPosition = position;
    if (bChanged) {
        onValueChanged.invoke(position);
    }
}

void ScrollRect::updateScrollbars()
{
    if (!canScroll()) {
        return;
    }
    const Bounds view = viewBounds();
    const Bounds held = contentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = barLinks[axis].bar.get()) {
            const float contentSize = held.size(axis);
            // The handle's share of the bar is the visible share of the content: a view of 100
            // over content of 400 gives 0.25. Content of almost no size gets a full bar instead of
            // a division by zero.
            bar->setSize(contentSize > FIT_TOLERANCE ? view.size(axis) / contentSize : 1.0f);
            // A set that notified would come back through the listener added in listen() and move
            // the content again. The clamp keeps the bar within 0 to 1 while the content is
            // overscrolled.
            bar->setValueWithoutNotify(clampedFraction(normalizedOn(axis)));
        }
    }
}

Scrollbar* ScrollRect::horizontalScrollbar() const
{
    return barLinks[0].bar.get();
}

Scrollbar* ScrollRect::verticalScrollbar() const
{
    return barLinks[1].bar.get();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar)
{
    link(barLinks[0], bar, 0);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar)
{
    link(barLinks[1], bar, 1);
}

void ScrollRect::link(ScrollbarLink& target, Scrollbar* bar, int axis)
{
    unlink(target);
    target.bar = bar;
    // While disabled, only the bar is stored. OnEnable registers the listener later.
    if (isActiveAndEnabled()) {
        listen(target, axis);
        updateScrollbars();
    }
}

void ScrollRect::listen(ScrollbarLink& target, int axis)
{
    // The check against NO_LISTENER keeps a second call from registering twice. The callback holds
    // this object's pointer, so it has to be removed through unlink().
    if (Scrollbar* bar = target.bar.get(); bar && target.listener == UIEvent<float>::NO_LISTENER) {
        target.listener = bar->onValueChanged.addListener([this, axis](float value) {
            observe();
            setNormalizedOn(axis, value);
            afterMove();
        });
    }
}

// Drops the listener but keeps the bar, so OnEnable can listen to it again. The id is cleared even
// when the bar is already gone.
void ScrollRect::unlink(ScrollbarLink& target)
{
    if (Scrollbar* bar = target.bar.get(); bar && target.listener != UIEvent<float>::NO_LISTENER) {
        bar->onValueChanged.removeListener(target.listener);
    }
    target.listener = UIEvent<float>::NO_LISTENER;
}

void ScrollRect::OnEnable()
{
    listen(barLinks[0], 0);
    listen(barLinks[1], 1);
    // Forgets the position from before, so a move made while disabled is not reported as a scroll.
    lastPosition.reset();
    updateScrollbars();
}

void ScrollRect::OnDisable()
{
    unlink(barLinks[0]);
    unlink(barLinks[1]);
    // Further drag events are ignored until a new drag begins.
    bDragging = false;
}

void ScrollRect::LateUpdate()
{
    if (!canScroll()) {
        return;
    }
    observe();
    // Elastic content may hang past the edge while it is dragged and is pulled back once the drag
    // has ended. Unrestricted content is never pulled back.
    if (movementType == MovementType::Clamped || (movementType == MovementType::Elastic && !bDragging)) {
        settle();
    }
    afterMove();
}

void ScrollRect::remapReferences(const CloneMap& map)
{
    // A copied component still refers to the source's objects, so each reference is passed through
    // the map.
    content = map.map(content);
    viewport = map.map(viewport);
    for (ScrollbarLink& target : barLinks) {
        target.bar = map.map(target.bar);
        target.listener = UIEvent<float>::NO_LISTENER; // the original's listener; the copy registers its own on enable
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !canScroll()) {
        return;
    }
    // From the press, so the content stays under the finger once the drag threshold is passed.
    const std::optional<Vector2> start =
        RectTransformUtility::screenPointToLocalPointInRectangle(*viewRect(), eventData.pressPosition);
    if (!start) {
        return;
    }
    dragStartLocal = *start;
    dragStartContent = content->anchoredPosition();
    bDragging = true;
    observe();
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!bDragging || eventData.button != PointerButton::Left || !canScroll()) {
        return;
    }
    const std::optional<Vector2> now =
        RectTransformUtility::screenPointToLocalPointInRectangle(*viewRect(), eventData.position);
    if (!now) {
        return;
    }
    // Returns to the drag's start and applies the whole distance again, because moveContent adds
    // to the current position. Pointer offsets of 30 and then 50 thus end at 50, not 80, and
    // clamping in one event does not shift the next.
    setContentAnchoredPosition(dragStartContent);
    moveContent(*now - dragStartLocal);
    if (movementType == MovementType::Clamped) {
        settle();
    }
    afterMove();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left || !bDragging) {
        return;
    }
    bDragging = false;
    if (movementType != MovementType::Unrestricted && canScroll()) {
        settle();
        afterMove();
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!canScroll()) {
        return;
    }
    observe();
    // The wheel's positive y turns towards the top, which moves the content down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // With one scroll axis, the stronger wheel direction drives it, so a sideways wheel can scroll
    // a vertical list. A scrollDelta of (3, -1) becomes (3, 1) and then (0, 3); on a tie the
    // list's own axis wins.
    if (vertical && !horizontal) {
        delta = {0.0f, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
    } else if (horizontal && !vertical) {
        delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0.0f};
    }
    moveContent(delta * scrollSensitivity);
    // Elastic content is settled at once here, so the wheel does not pull it past the edge as a
    // drag can.
    if (movementType != MovementType::Unrestricted) {
        settle();
    }
    afterMove();
    // Marked as used even when the content was already at its end and did not move.
    eventData.used = true;
}

} // namespace engine
