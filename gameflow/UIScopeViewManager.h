// The binoculars scope frame of the HUD, shown while the player zooms.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "player/PlayerZoomMode.h"

class UIScopeViewManager : public engine::Component {
public:
    static inline engine::Ref<UIScopeViewManager> Singleton;

    engine::Ref<engine::GameObject> scope_binoculars;

    void Awake() override { Singleton = this; }

    /// Binoculars shows the frame, None hides it; other values change nothing.
    void setZoomMode(PlayerZoomMode zm)
    {
        if (engine::GameObject* frame = scope_binoculars.get()) {
            if (zm == PlayerZoomMode::Binoculars) {
                frame->setActive(true);
            } else if (zm == PlayerZoomMode::None) {
                frame->setActive(false);
            }
        }
    }
    static void setZoomModeSafe(PlayerZoomMode zm)
    {
        if (UIScopeViewManager* manager = Singleton.get()) {
            manager->setZoomMode(zm);
        }
    }
};
