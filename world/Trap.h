// A trap: an item that, once placed, lies open as a trigger and snaps shut on the first creature,
// bird or player that enters it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

class AIObject;
class FirstPersonController;
class FlockBird;

/// A snapped trap stays Trap_Closing with its jaw at the end angle; nothing sets Trap_Closed.
enum class TrapState : std::int32_t { Trap_InactiveProp = 0, Trap_Open = 1, Trap_Closing = 2, Trap_Closed = 3 };

class Trap : public engine::Component {
public:
    static constexpr const char* TRIGGER_LAYER = "TriggerTrap";
    /// The movable jaw's local x angle when shut. [Units: degrees]
    static constexpr float CLOSED_ANGLE = 45.0f;
    /// Closing time the restored jaw of a snapped trap is turned by. [Units: s]
    static constexpr float RESTORE_CLOSE_TIME = 10.0f;
    static constexpr float PLAYER_DAMAGE = 10.0f;
    static constexpr float OTHER_DAMAGE = 100000.0f;

    /// [opt] The jaw turned about its local x axis when the trap closes.
    engine::Ref<engine::GameObject> sideA;
    /// [opt] The other jaw; never moved.
    engine::Ref<engine::GameObject> sideB;
    TrapState state = TrapState::Trap_InactiveProp;
    /// [Units: degrees per second]
    float trapCloseSpeed = 720.0f;

    bool isTrapOpen() const { return state == TrapState::Trap_Open; }
    bool isTrapClosing() const { return state == TrapState::Trap_Closing; }
    bool isTrapClosed() const { return state == TrapState::Trap_Closed; }

    /// Arms the trap: kinematic, a trigger on the trap layer, a pick-up of the trap item.
    void setupTrap();
    /// An open trap starts closing with its sound; otherwise nothing.
    void closeTrap();
    /// Closing, with the jaw at once at its end angle and no sound.
    void setupTrapClosed();
    /// No per-frame work from now on.
    void setupTrapDeactivatedPickupable() { setEnabled(false); }
    /// Turns the jaw towards the closed angle by at most trapCloseSpeed * delta degrees.
    void updateClosing(float delta);
    void closeTrapAndKill(AIObject& ai);
    void closeTrapAndKill(FlockBird& bird);
    void closeTrapAndKill(FirstPersonController& fpc);

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void remapReferences(const engine::CloneMap& map) override;
};
