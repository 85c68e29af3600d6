// The on-screen joystick: a background image with the knob image as its first child. Dragging puts
// the knob on the pointer, no further out than the circle of half the background's width.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace engine {
class Image;
}

/// Which hand a control serves: walking on the left, looking on the right.
enum class JoySide : std::int32_t { Left = 0, Right = 1 };

class VirtualJoystick : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::DragHandler {
public:
    /// Alpha of both images when the joystick starts.
    static constexpr float START_ALPHA = 0.25f;

    static inline engine::Ref<VirtualJoystick> singletonLeft;
    static inline engine::Ref<VirtualJoystick> singletonRight;

    JoySide side = JoySide::Left; ///< authored
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Image> joystickImg;
    /// The knob position, length at most 1.
    engine::Vector2 inputVector{0.0f, 0.0f};

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& eventData) override { OnDrag(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    /// Every existing joystick's knob and background get these colours.
    static void setJoysticksColors(const engine::Color& knobColor, const engine::Color& backgroundColor);
    void setColors(const engine::Color& knobColor, const engine::Color& backgroundColor);
    /// Shows or hides the joystick's object.
    void setState(bool v);
    /// The alpha of both images, keeping their colours.
    void setAlpha(float f);
    static void setAlpha(engine::Image* i, float f);

private:
    void placeKnob();
};
