/*
 * Turns pointer positions on the background into inputVector and moves the knob to match. A press
 * is handled as a drag, so the knob jumps to the finger at once, and a release returns both to
 * zero. Start fills the two image references that the colour and alpha setters use, and those
 * setters skip an image that is not there.
 */
#include "player/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "player/MobileInputHelper.h"

#include <optional>

namespace {

const auto joystickType = engine::reflectComponent<VirtualJoystick>("VirtualJoystick")
                              .field("side", &VirtualJoystick::side, {"Left", "Right"});

} // namespace

void VirtualJoystick::Start()
{
    (side == JoySide::Right ? singletonRight : singletonLeft) = engine::Ref<VirtualJoystick>(this);
    bgImg = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
    if (transform().childCount() > 0) {
        joystickImg = engine::Ref<engine::Image>(transform().getChild(0)->gameObject().getComponent<engine::Image>());
    }
    // This has to follow the two lookups above, since setAlpha does nothing for an image not yet
    // found.
    setAlpha(START_ALPHA);
    MobileInputHelper::setAgainControlModes();
}

void VirtualJoystick::OnDestroy()
{
    for (engine::Ref<VirtualJoystick>* s : {&singletonLeft, &singletonRight}) {
        if (s->get() == this) {
            *s = {};
        }
    }
}

void VirtualJoystick::OnDrag(engine::PointerEventData& eventData)
{
    const engine::RectTransform* bg = gameObject().getComponent<engine::RectTransform>();
    if (bg == nullptr) {
        return;
    }
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::screenPointToLocalPointInRectangle(*bg, eventData.position);
    const engine::Vector2 size = bg->rect().size;
    // Leaving here keeps the previous inputVector and knob position; the size test also guards the
    // divisions below.
    if (!local || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // Half the background's size maps to 1: on a 200 by 200 background, a local point of (50, 0)
    // gives (0.5, 0). Points beyond length 1 are then pulled back to the unit circle, keeping
    // their direction.
    inputVector = engine::Vector2(local->x / size.x, local->y / size.y) * 2.0f;
    if (inputVector.sqrMagnitude() > 1.0f) {
        inputVector = inputVector.normalized();
    }
    placeKnob();
}

void VirtualJoystick::OnPointerUp(engine::PointerEventData& eventData)
{
    (void)eventData;
    inputVector = engine::Vector2(0.0f, 0.0f);
    placeKnob();
}

void VirtualJoystick::placeKnob()
{
    const engine::RectTransform* bg = gameObject().getComponent<engine::RectTransform>();
    const engine::Image* knob = joystickImg.get();
    if (bg == nullptr || knob == nullptr) {
        return;
    }
    if (auto* knobRect = knob->gameObject().getComponent<engine::RectTransform>()) {
        // The half width scales both axes, so the knob's limit is a circle even on a background
        // that is not square. With a width of 200, an input of (0.5, 0) puts the knob at (50, 0).
        knobRect->setAnchoredPosition(inputVector * (bg->rect().size.x * 0.5f));
    }
}

void VirtualJoystick::setJoysticksColors(const engine::Color& knobColor, const engine::Color& backgroundColor)
{
    for (const engine::Ref<VirtualJoystick>& s : {singletonLeft, singletonRight}) {
        if (VirtualJoystick* joy = s.get()) {
            joy->setColors(knobColor, backgroundColor);
        }
    }
}

void VirtualJoystick::setColors(const engine::Color& knobColor, const engine::Color& backgroundColor)
{
    if (engine::Image* bg = bgImg.get()) {
        bg->color = backgroundColor;
    }
    if (engine::Image* knob = joystickImg.get()) {
        knob->color = knobColor;
    }
}

void VirtualJoystick::setState(bool v)
{
    gameObject().setActive(v);
}

void VirtualJoystick::setAlpha(float f)
{
    setAlpha(bgImg.get(), f);
    setAlpha(joystickImg.get(), f);
}

void VirtualJoystick::setAlpha(engine::Image* i, float f)
{
    if (i != nullptr) {
        i->color.a = f;
    }
}
