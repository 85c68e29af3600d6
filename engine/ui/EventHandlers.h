// Interfaces a component implements to receive pointer events. The event system finds them on
// the objects under the pointer with dynamic_cast, so a component may implement several.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Sent on press to the object that will take the drag, before any drag starts.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// Sent to the object under the mouse (or its nearest parent handling it) in a frame the wheel turns.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

/// Sent to the object under the pointer when a drag ends over it.
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

} // namespace engine
