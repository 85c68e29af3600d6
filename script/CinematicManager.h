// Cinematic mode: a script's own camera replaces the player's view, with the bottom bar's text and
// skip button shown and the player's controls hidden. The manager is made on demand in the active
// scene and goes with it; the next script call makes a new one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class CinematicManager : public engine::Component {
public:
    /// A skip-button countdown of this value (any negative one) is not running.
    static constexpr float NO_COUNTDOWN = -1.0f;

    /// The manager, or null; see ensureAllocated.
    static inline engine::Ref<CinematicManager> Singleton;

    /// Makes a new unnamed object with the manager when there is none (or it was destroyed).
    static void ensureAllocated();

    /// The cinematic camera now enabled by the manager, or null.
    engine::Camera* getActiveCamera() const { return current.get(); }
    /// Enables c (disabling the camera before it) and enters cinematic mode. [c opt: null does nothing]
    void activateCamera(engine::Camera* c);
    /// The object's camera; an object without one does nothing. [go opt]
    void activateCamera(engine::GameObject* go);
    /// Disables the current camera, when one is set, and always shows the player's controls,
    /// hides the bar and activates the player's object again.
    void disableCinematic();
    void setCinematicText(const std::string& s);
    /// Hides the skip button for del_sec of game time; 0 or less shows it at once. [Units: s]
    void setCinematicSkipButtonDelay(float del_sec);
    /// The hint arrow's cinematic container active = b, the bar active = not b.
    void setUIMode(bool b);
    /// The player controller's object active = b; nothing without a controller.
    void setPlayerState(bool b);

    /// Counts the skip-button delay down in game time.
    void Update() override;

    engine::Ref<engine::Camera> current;
    /// Game time until the skip button shows; NO_COUNTDOWN when none runs. [Units: s]
    float curDelaytoShowButton = NO_COUNTDOWN;
};
