/*
 * Turns presses and drags into two vectors, one per screen half, for other code to read. A press
 * claims the half it lands in for its pointer id; drags are then routed by that id and not by
 * position, so a finger that crosses the middle keeps its role until release.
 */
#include "player/ScreenDragListener.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "player/FirstPersonController.h"

namespace {

const auto dragListenerType = engine::reflectComponent<ScreenDragListener>("ScreenDragListener");

} // namespace

void ScreenDragListener::Start()
{
    singleton = engine::Ref<ScreenDragListener>(this);
}

void ScreenDragListener::OnDestroy()
{
    // A later listener may have taken the slot, so only the current holder empties it.
    if (singleton.get() == this) {
        singleton = {};
    }
}

void ScreenDragListener::OnPointerDown(engine::PointerEventData& eventData)
{
    const int halfWidth = engine::Input::screenWidth() / 2;
    if (eventData.position.x > static_cast<float>(halfWidth)) {
        if (idRight == PTR_NONE) {
            idRight = eventData.pointerId;
            dragStartRight = eventData.position;
        }
    } else if (idLeft == PTR_NONE) {
        idLeft = eventData.pointerId;
        dragStartLeft = eventData.position;
    }
}

void ScreenDragListener::OnDrag(engine::PointerEventData& eventData)
{
    if (eventData.pointerId == idRight) {
        outLook = eventData.delta;
    } else if (eventData.pointerId == idLeft) {
        outWalk = eventData.position - dragStartLeft;
    }
}

// Pointer-up and end-drag both come here; whichever is second finds the id already cleared and
// changes nothing.
void ScreenDragListener::release(int pointerId)
{
    if (pointerId == idRight) {
        idRight = PTR_NONE;
        outLook = engine::Vector2(0.0f, 0.0f);
    } else if (pointerId == idLeft) {
        if (FirstPersonController* player = FirstPersonController::instance.get()) {
            player->setMovementInput(0.0f, 0.0f);
        }
        idLeft = PTR_NONE;
        outWalk = engine::Vector2(0.0f, 0.0f);
    }
}
