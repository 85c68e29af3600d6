// Builders shared by the UI tests: a screen-space canvas and rectangles placed in it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::uitest {

// Sets the injected screen size before the canvas exists, so the canvas is created with that size
// already in place; fractions of a unit are cut off by the casts.
inline Canvas* makeCanvas(const std::string& name, Vector2 screen)
{
    InputInjector::setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    GameObject* object = GameObject::create(name);
    object->addComponent<RectTransform>();
    return object->addComponent<Canvas>();
}

/// A rectangle of `size` whose lower-left corner is at `lowerLeft` in the parent's rectangle.
inline GameObject* makeRect(const std::string& name, Transform& parent, Vector2 lowerLeft, Vector2 size)
{
    GameObject* object = GameObject::create(name, &parent);
    RectAnchoring anchoring;
    // Both anchors and the pivot sit at the lower-left corner, so anchoredPosition is the offset
    // between the two lower-left corners and sizeDelta is the full size: {100, 100} with {200, 20}
    // covers x 100 to 300 and y 100 to 120.
    anchoring.anchorMin = {0.0f, 0.0f};
    anchoring.anchorMax = {0.0f, 0.0f};
    anchoring.pivot = {0.0f, 0.0f};
    anchoring.anchoredPosition = lowerLeft;
    anchoring.sizeDelta = size;
    object->addComponent<RectTransform>()->setAnchoring(anchoring);
    return object;
}

inline Image* makeImage(const std::string& name, Transform& parent, Vector2 lowerLeft, Vector2 size)
{
    return makeRect(name, parent, lowerLeft, size)->addComponent<Image>();
}

inline EventSystem* makeEventSystem()
{
    return GameObject::create("EventSystem")->addComponent<EventSystem>();
}

// The three samples carry the same pointer id, so sent as press, move, release they form one
// gesture. The last two flags tell them apart: the first is set here, the second in release, and a
// move has neither.
inline PointerSample press(Vector2 at)
{
    return {PointerEventData::MOUSE_LEFT_ID, PointerButton::Left, at, true, false};
}
inline PointerSample move(Vector2 at)
{
    return {PointerEventData::MOUSE_LEFT_ID, PointerButton::Left, at, false, false};
}
inline PointerSample release(Vector2 at)
{
    return {PointerEventData::MOUSE_LEFT_ID, PointerButton::Left, at, false, true};
}

} // namespace engine::uitest
