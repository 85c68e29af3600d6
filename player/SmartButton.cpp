/*
 * Measures a press by adding up frame times between pointer-down and pointer-up, then passes the
 * total to the PlayerInventory method that action selects.
 */
#include "player/SmartButton.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerInventory.h"

namespace {

// The names stand in the order of the ButtonAction values, None = 0 to Rotate = 4.
const auto smartButtonType = engine::reflectComponent<SmartButton>("SmartButton")
                                 .field("action", &SmartButton::action, {"None", "Attack", "Throw", "Use", "Rotate"});

} // namespace

void SmartButton::Update()
{
    if (bDown) {
        timeDown += engine::Time::deltaTime();
    }
}

void SmartButton::OnPointerDown(engine::PointerEventData& eventData)
{
    (void)eventData;
    bDown = true;
    timeDown = 0.0f;
}

void SmartButton::OnPointerUp(engine::PointerEventData& eventData)
{
    (void)eventData;
    // A release whose press began elsewhere, or a repeated one, stops here.
    if (!bDown) {
        return;
    }
    // Cleared before the inventory lookup, so the press ends even when there is no inventory to
    // receive it.
    bDown = false;
    PlayerInventory* pi = PlayerInventory::singleton.get();
    if (pi == nullptr) {
        return;
    }
    switch (action) {
    case ButtonAction::Attack:
        pi->onAttackKey(timeDown, false);
        break;
    case ButtonAction::Throw:
        pi->onThrowKey(timeDown);
        break;
    case ButtonAction::Use:
        pi->onUseKey(timeDown);
        break;
    case ButtonAction::Rotate:
        pi->onRotateKey(timeDown);
        break;
    case ButtonAction::None:
        break;
    }
}
