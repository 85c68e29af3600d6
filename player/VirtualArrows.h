// The on-screen arrow pad: four keys whose held state adds up to a direction of length 0 or 1, so
// two opposite keys cancel and a diagonal is as long as a single key.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "player/VirtualJoystick.h"

/// One key of the pad: held from its press to its release.
class VirtualArrowKey : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    bool bDown = false;

    void OnPointerDown(engine::PointerEventData& eventData) override
    {
        (void)eventData;
        bDown = true;
    }
    void OnPointerUp(engine::PointerEventData& eventData) override
    {
        (void)eventData;
        bDown = false;
    }
};

class VirtualArrows : public engine::Component {
public:
    static inline engine::Ref<VirtualArrows> singletonLeft;
    static inline engine::Ref<VirtualArrows> singletonRight;

    JoySide side = JoySide::Left; ///< authored
    engine::Ref<VirtualArrowKey> key_right;
    engine::Ref<VirtualArrowKey> key_left;
    engine::Ref<VirtualArrowKey> key_up;
    engine::Ref<VirtualArrowKey> key_down;
    /// Length 0 or 1.
    engine::Vector2 inputVector{0.0f, 0.0f};

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    /// Shows or hides the pad's object.
    void setState(bool v);
};
