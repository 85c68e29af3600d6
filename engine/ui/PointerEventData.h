// What a pointer event tells its handlers: which pointer, where, what it pressed and drags.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastOrder.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

enum class PointerButton { Left, Right, Middle };

/// The topmost raycast target under a pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr; ///< the target's object, or null when nothing was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; ///< the canvas that draws the target
    Vector2 screenPosition{0.0f, 0.0f};
    RaycastRank rank;

    bool isValid() const { return gameObject != nullptr; }
};

/// One pointer's state as an event reaches a handler. Object pointers are valid during the call
/// only; a handler that keeps one across frames must take a Ref of it.
struct PointerEventData {
    /// Mouse buttons have ids below zero (left -1, right -2, middle -3); touches their finger id.
    int pointerId = MOUSE_LEFT_ID;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f, 0.0f};      ///< [Units: screen pixels, origin lower left]
    Vector2 delta{0.0f, 0.0f};         ///< movement since the previous event of this pointer
    Vector2 pressPosition{0.0f, 0.0f}; ///< where the current press began
    Vector2 scrollDelta{0.0f, 0.0f};   ///< this frame's wheel scroll [Units: lines; y > 0 away from the user]
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    GameObject* pointerEnter = nullptr;    ///< the object the pointer is over
    GameObject* pointerPress = nullptr;    ///< the object that took the press (down or click handler)
    GameObject* rawPointerPress = nullptr; ///< the object hit by the press, handler or not
    GameObject* pointerDrag = nullptr;     ///< the object that takes drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true; ///< a handler of initializePotentialDrag may switch it off
    int clickCount = 0;
    float clickTime = 0.0f; ///< [Units: s of unscaled time]
    bool used = false;      ///< a handler marks the event consumed

    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;
};

} // namespace engine
