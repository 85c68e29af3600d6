/*
 * Places and turns an arrow so that it points at a screen position or a UI element. Awake stores
 * the rectangles of the arrow and its parent and fills Singleton, which the static functions use
 * and which they quietly skip when empty. Placing by object measures the element and hands its
 * centre to placing by point, which turns, measures and then moves the arrow. Placement never
 * changes visibility, so the arrow has to be shown separately.
 */
#include "script/UICanvasHintArrow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

const auto hintArrowType = engine::reflectComponent<UICanvasHintArrow>("UICanvasHintArrow")
                               .field("canvas", &UICanvasHintArrow::canvas)
                               .field("arrow", &UICanvasHintArrow::arrow)
                               .field("hintText", &UICanvasHintArrow::hintText)
                               .field("hiderForCinematic", &UICanvasHintArrow::hiderForCinematic);

const engine::StaticReset staticReset{[] { UICanvasHintArrow::Singleton = {}; }};

std::string pointText(float x, float y)
{
    char buffer[64];
    // One decimal each: 12.34 and 5 give "(12.3, 5.0)". Longer output is cut to the buffer and
    // still terminated.
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(x), static_cast<double>(y));
    return buffer;
}

} // namespace

engine::Rect RectExtensions::GetExtended(const engine::Rect& r, const engine::Vector2& p)
{
    // A rectangle from (10, 10) to (20, 20) extended by (25, 5) runs from (10, 5) to (25, 20).
    return engine::Rect::minMaxRect(std::min(r.xMin(), p.x), std::min(r.yMin(), p.y), std::max(r.xMax(), p.x),
                                    std::max(r.yMax(), p.y));
}

void UICanvasHintArrow::Awake()
{
    if (engine::Image* image = arrow.get()) {
        // Either reference may stay empty, when no arrow is set or a rectangle is lacking;
        // setPosition checks both before using them.
        arrowTransform = engine::Ref<engine::RectTransform>(image->gameObject().getComponent<engine::RectTransform>());
        if (engine::Transform* parent = image->transform().parent())
            arrowParent =
                engine::Ref<engine::RectTransform>(parent->gameObject().getComponent<engine::RectTransform>());
    }
    Singleton = engine::Ref<UICanvasHintArrow>(this);
    setVisible(false);
}

void UICanvasHintArrow::setVisible(bool b)
{
    if (engine::Canvas* c = canvas.get())
        c->gameObject().setActive(b);
}

engine::Rect UICanvasHintArrow::GetScreenCoordinates(const engine::RectTransform& uiElement)
{
    const std::array<engine::Vector3, 4> corners = uiElement.worldCorners();
    // Starts as an empty rectangle on the first corner. Starting at the origin would pull (0, 0)
    // into each result. Taking all four corners keeps the result right for turned elements.
    engine::Rect r(corners[0].x, corners[0].y, 0.0f, 0.0f);
    for (size_t i = 1; i < corners.size(); ++i)
        r = RectExtensions::GetExtended(r, {corners[i].x, corners[i].y});
    return r;
}

engine::Vector2 UICanvasHintArrow::getScreenCenter(const engine::RectTransform& rt)
{
    return GetScreenCoordinates(rt).center();
}

void UICanvasHintArrow::setPosition(const engine::Vector2& p)
{
    // Layout is applied lazily; the rectangles measured here must be current.
    engine::Canvas::forceUpdateCanvases();
    engine::RectTransform* arrowRect = arrowTransform.get();
    engine::RectTransform* parentRect = arrowParent.get();
    if (arrowRect == nullptr || parentRect == nullptr) {
        engine::Log::warning("UICanvasHintArrow::setPosition: the arrow has no rectangle or no parent rectangle");
        return;
    }
    // At x = 150 the arrow turns by -135 degrees and factor 1 shifts it right; at exactly 200 it
    // turns by -45 and factor -1 shifts it left.
    const bool bNearLeftEdge = p.x < LEFT_EDGE_PIXELS;
    const float angle = bNearLeftEdge ? LEFT_ARROW_ANGLE : ARROW_ANGLE;
    const float factor = bNearLeftEdge ? 1.0f : -1.0f;
    arrowRect->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
    // The opposite angle cancels the arrow's turn for a text parented to the arrow, which keeps
    // the words level.
    if (engine::Text* text = hintText.get())
        text->transform().setLocalEulerAngles({0.0f, 0.0f, -angle});

    // Measured after the turn, because the enclosing rectangle depends on the angle: 100 by 40
    // turned by 45 degrees takes about 99 by 99, giving an offset of about 24.7 on each axis.
    const engine::Rect turned = GetScreenCoordinates(*arrowRect);
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::screenPointToLocalPointInRectangle(*parentRect, p);
    if (!local) {
        engine::Log::warning("UICanvasHintArrow::setPosition: the point " + pointText(p.x, p.y) +
                             " is not on the arrow's canvas");
        // The turn above has already been applied, so the arrow keeps its old place but has the
        // new angle.
        return;
    }
    arrowRect->setAnchoredPosition(
        {local->x + factor * OFFSET_SHARE * turned.width, local->y + OFFSET_SHARE * turned.height});
}

void UICanvasHintArrow::setPosition(engine::GameObject& go)
{
    const engine::RectTransform* rt = go.getComponent<engine::RectTransform>();
    if (rt == nullptr) {
        engine::Log::warning("UICanvasHintArrow::setPosition: " + go.name() + " is no UI element");
        return;
    }
    // The other overload updates the layout too, but only after this centre has been measured.
    engine::Canvas::forceUpdateCanvases();
    const engine::Vector2 centre = getScreenCenter(*rt);
    // Read for the log line only; the pointer does not affect the placement.
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::Log::info("Mouse pos " + pointText(pointer.x, pointer.y) + " Obj pos " + pointText(centre.x, centre.y));
    setPosition(centre);
}

void UICanvasHintArrow::setText(const std::string& txt)
{
    if (engine::Text* text = hintText.get())
        text->text = txt;
}

void UICanvasHintArrow::setCinematicStateSafe(bool b)
{
    UICanvasHintArrow* hint = Singleton.get();
    if (hint == nullptr)
        return;
    if (engine::GameObject* hider = hint->hiderForCinematic.get())
        hider->setActive(b);
}

void UICanvasHintArrow::setPositionSafe(engine::GameObject* go)
{
    // A null object is ignored without a log line, unlike an object that has no rectangle.
    if (UICanvasHintArrow* hint = Singleton.get(); hint != nullptr && go != nullptr)
        hint->setPosition(*go);
}

void UICanvasHintArrow::setVisibleSafe(bool bOn)
{
    if (UICanvasHintArrow* hint = Singleton.get())
        hint->setVisible(bOn);
}

void UICanvasHintArrow::setTextSafe(const std::string& txt)
{
    // Works while the arrow is hidden too, since hiding leaves Singleton set; a script can set the
    // text first and show the arrow afterwards.
    if (UICanvasHintArrow* hint = Singleton.get())
        hint->setText(txt);
}
