// A scroll view: moves a content rectangle behind a viewport rectangle by dragging and by the
// mouse wheel, and keeps optional scrollbars in step both ways. Positions are normalized per
// axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
//
// Headless there is no inertia and no spring animation: Clamped keeps the content covering the
// viewport at every step; Elastic lets a drag pull it past the edges and puts it back inside
// when the drag ends (and after each wheel step); Unrestricted never corrects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

#include <optional>

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// Content no longer than the viewport along an axis, within this, does not scroll on it.
    /// [Units: canvas units]
    static constexpr float FIT_TOLERANCE = 0.001f;
    static constexpr float DEFAULT_SCROLL_SENSITIVITY = 1.0f;

    Ref<RectTransform> content;  ///< the moving rectangle; its anchored position is what scrolls
    Ref<RectTransform> viewport; ///< [opt] the visible window; null: this object's rectangle
    bool horizontal = true;      ///< drags and wheel move the content along x
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    /// Content movement per wheel line. [Units: canvas units per line]
    float scrollSensitivity = DEFAULT_SCROLL_SENSITIVITY;
    /// Fires with normalizedPosition whenever it changes, from any cause.
    UIEvent<Vector2> onValueChanged;

    /// x, y in 0..1 while the content is larger than the viewport; 0 on an axis where it fits.
    Vector2 normalizedPosition() const;
    /// Moves the content to the position. [Limit: 0..1 per axis, clamped; NaN reads 0] An axis
    /// where the content fits is left alone.
    void setNormalizedPosition(const Vector2& position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value);
    void setVerticalNormalizedPosition(float value);

    /// [opt] Linked both ways: the bar shows the position and the view's share of the content,
    /// and moving the bar scrolls. Null unlinks. The bar's direction should match the axis
    /// (LeftToRight horizontally, BottomToTop vertically).
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;
    void setHorizontalScrollbar(Scrollbar* bar);
    void setVerticalScrollbar(Scrollbar* bar);

    bool isDragging() const { return bDragging; }

    void OnEnable() override;
    void OnDisable() override;
    /// Follows content that changed size: corrects its place (per movementType) and the bars.
    void LateUpdate() override;
    void remapReferences(const CloneMap& map) override;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    /// A wheel turn away from the user (y > 0) scrolls towards the top; a horizontal-only view
    /// takes the larger of the two wheel axes.
    void OnScroll(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{0.0f, 0.0f};
        float size(int axis) const { return axis == 0 ? max.x - min.x : max.y - min.y; }
    };
    struct ScrollbarLink {
        Ref<Scrollbar> bar;
        UIEvent<float>::ListenerId listener = UIEvent<float>::NO_LISTENER;
    };

    RectTransform* viewRect() const;
    bool canScroll() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    float normalizedOn(int axis) const;
    void setNormalizedOn(int axis, float value);
    Vector2 clampOffset() const;
    void moveContent(const Vector2& viewDelta);
    void setContentAnchoredPosition(const Vector2& position);
    void settle();
    void observe();
    void afterMove();
    void updateScrollbars();
    void link(ScrollbarLink& link, Scrollbar* bar, int axis);
    void unlink(ScrollbarLink& link);
    void listen(ScrollbarLink& link, int axis);

    ScrollbarLink barLinks[2];
    Vector2 dragStartLocal{0.0f, 0.0f};
    Vector2 dragStartContent{0.0f, 0.0f};
    std::optional<Vector2> lastPosition; ///< as last reported; empty until first seen
    bool bDragging = false;
};

} // namespace engine
