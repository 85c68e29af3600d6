// The hint arrow: an on-screen arrow with a hint text that a script points at a UI element. Its
// canvas is drawn over the screen without a camera, so the world corners of its rectangles are
// screen pixels. The arrow starts hidden and shows only when a script asks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

struct RectExtensions {
    /// The smallest rectangle holding r and p (r itself when it already holds p).
    static engine::Rect GetExtended(const engine::Rect& r, const engine::Vector2& p);
};

class UICanvasHintArrow : public engine::Component {
public:
    /// Points nearer the left screen edge than this get the arrow on their right. [Units: pixels]
    static constexpr float LEFT_EDGE_PIXELS = 200.0f;
    /// Arrow and text turns about the screen axis, near the left edge and elsewhere. [Units: degrees]
    static constexpr float LEFT_ARROW_ANGLE = -135.0f;
    static constexpr float ARROW_ANGLE = -45.0f;
    /// The arrow sits this share of its own screen size off the point, on each axis.
    static constexpr float OFFSET_SHARE = 0.25f;

    /// Set when the component wakes.
    static inline engine::Ref<UICanvasHintArrow> Singleton;

    /// Takes the arrow's and its parent's rectangles, becomes the arrow and hides it.
    void Awake() override;

    /// The canvas object active = b.
    void setVisible(bool b);
    /// The smallest screen rectangle holding the element's four world corners.
    static engine::Rect GetScreenCoordinates(const engine::RectTransform& uiElement);
    static engine::Vector2 getScreenCenter(const engine::RectTransform& rt);
    /// Turns the arrow and places it beside the screen point p. [Units: pixels]
    void setPosition(const engine::Vector2& p);
    /// Points at the screen centre of the object's rectangle; an object without one is logged.
    void setPosition(engine::GameObject& go);
    void setText(const std::string& txt);

    /// The operations above on the arrow; nothing when there is none. [go opt]
    static void setCinematicStateSafe(bool b);
    static void setPositionSafe(engine::GameObject* go);
    static void setVisibleSafe(bool bOn);
    static void setTextSafe(const std::string& txt);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::GameObject> hiderForCinematic; ///< [opt] inactive during cinematic mode
    engine::Ref<engine::RectTransform> arrowParent;    ///< taken when the component wakes
    engine::Ref<engine::RectTransform> arrowTransform; ///< taken when the component wakes
};
