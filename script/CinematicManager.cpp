/*
 * Switches between the player's view and a script's camera, and keeps the hint arrow, the bottom
 * bar and the player's object in step with it. Entering and leaving mirror each other:
 * activateCamera and disableCinematic make the same three calls with opposite flags, so a state
 * added to one needs its counterpart in the other. The skip button's countdown runs apart from the
 * camera: Update counts it down whether or not a cinematic is active.
 */
#include "script/CinematicManager.h"

#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/MadeAtRunTime.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "player/FirstPersonController.h"
#include "script/UICanvasCinematicBotBar.h"
#include "script/UICanvasHintArrow.h"

namespace {

const auto cinematicManagerType = engine::reflectComponent<CinematicManager>("CinematicManager")
                                      .field("curDelaytoShowButton", &CinematicManager::curDelaytoShowButton);

const engine::StaticReset staticReset{[] { CinematicManager::Singleton = {}; }};

// The billboards fall back on the cinematic camera when there is no main camera.
const bool bCameraHooked = [] {
    // Looks the manager up on each call, since it can be destroyed and made again; a pointer
    // captured once would go stale.
    CreatureHooks::getCinematicCamera = []() -> engine::Camera* {
        CinematicManager* manager = CinematicManager::Singleton.get();
        return manager != nullptr ? manager->getActiveCamera() : nullptr;
    };
    return true;
}();

} // namespace

void CinematicManager::ensureAllocated()
{
    if (Singleton)
        return;
    engine::GameObject* go = engine::GameObject::create("");
    Singleton = engine::Ref<CinematicManager>(engine::addComponentBy<CinematicManager, CinematicManager>(*go));
}

void CinematicManager::activateCamera(engine::Camera* c)
{
    if (c == nullptr)
        return;
    // Activating the current camera again must not switch it off, hence the second test.
    if (engine::Camera* previous = current.get(); previous != nullptr && previous != c)
        previous->setEnabled(false);
    current = engine::Ref<engine::Camera>(c);
    c->setEnabled(true);
    UICanvasHintArrow::setCinematicStateSafe(false);
    UICanvasCinematicBotBar::setActiveSafe(true);
    setPlayerState(false);
}

void CinematicManager::activateCamera(engine::GameObject* go)
{
    if (go != nullptr)
        activateCamera(go->getComponent<engine::Camera>());
}

void CinematicManager::disableCinematic()
{
    if (engine::Camera* camera = current.get()) {
        camera->setEnabled(false);
        current = nullptr;
    }
    UICanvasHintArrow::setCinematicStateSafe(true);
    UICanvasCinematicBotBar::setActiveSafe(false);
    setPlayerState(true);
}

void CinematicManager::setCinematicText(const std::string& s)
{
    UICanvasCinematicBotBar::setTextSafe(s);
}

void CinematicManager::setCinematicSkipButtonDelay(float del_sec)
{
    // Also cancels a running countdown: a delay of 5 followed by 0 leaves Update nothing to count.
    if (del_sec <= 0.0f) {
        curDelaytoShowButton = NO_COUNTDOWN;
        UICanvasCinematicBotBar::setSkipButtonVisibleSafe(true);
        return;
    }
    curDelaytoShowButton = del_sec;
    UICanvasCinematicBotBar::setSkipButtonVisibleSafe(false);
}

void CinematicManager::setUIMode(bool b)
{
    UICanvasHintArrow::setCinematicStateSafe(b);
    UICanvasCinematicBotBar::setActiveSafe(!b);
}

void CinematicManager::setPlayerState(bool b)
{
    if (FirstPersonController* player = FirstPersonController::instance.get())
        player->gameObject().setActive(b);
}

void CinematicManager::Update()
{
    if (curDelaytoShowButton < 0.0f)
        return;
    curDelaytoShowButton -= engine::Time::deltaTime();
    // Writing the marker back makes the button appear once, not again on every later frame. With
    // 0.05 left, a step of 0.1 gives -0.05, which becomes -1.
    if (curDelaytoShowButton <= 0.0f) {
        curDelaytoShowButton = NO_COUNTDOWN;
        UICanvasCinematicBotBar::setSkipButtonVisibleSafe(true);
    }
}
