// The full-screen touch surface: one pointer owns the right half (looking) and one the left half
// (walking), each from its press to its release; further fingers on an owned half are ignored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

class ScreenDragListener : public engine::Component,
                           public engine::PointerDownHandler,
                           public engine::PointerUpHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    /// Marks a half that no pointer owns.
    static constexpr int PTR_NONE = -1234;

    static inline engine::Ref<ScreenDragListener> singleton;

    int idRight = PTR_NONE;
    int idLeft = PTR_NONE;
    engine::Vector2 dragStartLeft{0.0f, 0.0f};  ///< [Units: pixels]
    engine::Vector2 dragStartRight{0.0f, 0.0f}; ///< [Units: pixels]
    /// The look pointer's movement at its latest drag event; kept until the next one or the release.
    engine::Vector2 outLook{0.0f, 0.0f};
    /// The walk pointer's offset from where it went down.
    engine::Vector2 outWalk{0.0f, 0.0f};

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override { release(eventData.pointerId); }
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override { release(eventData.pointerId); }

private:
    void release(int pointerId);
};
