// The autopilot's states, nested in the player controller. Each state is a fresh object at every
// transition; the controller runs the current one once per frame while the autopilot is on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "player/FirstPersonController.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class AITargetBase;
class FlockBird;

/// The base of every state: progress and stuck tracking for the approach toward a target.
class FirstPersonController::PlayerAIState_Base {
public:
    static constexpr float SAME_PLACE_RADIUS = 0.5f;  // nearer to lastPlayerPos: no progress [Units: m]
    static constexpr float STUCK_REPORT_AFTER = 1.0f; // onStuckForLongTime every frame past this [Units: s]
    static constexpr float XZ_REACH_FACTOR = 0.7f;    // horizontal arrival within reach times this
    static constexpr float AIM_BOB = 0.15f;           // the aim point bobs down to twice this [Units: m]

    PlayerAIState_Base() = default;
    PlayerAIState_Base(const PlayerAIState_Base&) = delete;
    PlayerAIState_Base& operator=(const PlayerAIState_Base&) = delete;
    PlayerAIState_Base(PlayerAIState_Base&&) = delete;
    PlayerAIState_Base& operator=(PlayerAIState_Base&&) = delete;
    virtual ~PlayerAIState_Base() = default;

    int cnt_runCalls = 0;          ///< runs so far; 0 before the first
    float timeWithSameDist = 0.0f; ///< time within SAME_PLACE_RADIUS of lastPlayerPos [Units: s]
    engine::Vector3 lastPlayerPos; ///< where progress is measured from; the origin at first
    float distanceXZ = 0.0f;       ///< horizontal distance to the target at the last approach [Units: m]
    float distanceWorld = 0.0f;    ///< distance to the aim point at the last approach [Units: m]

    virtual void onFirstRun(FirstPersonController& /*fps*/) {}
    virtual void runPlayerAI(FirstPersonController& /*fps*/) {}
    virtual void onPlayerHitTree(engine::GameObject* /*tr*/) {}
    virtual void onStuckForLongTime(float /*time*/, FirstPersonController& /*fps*/) {}

    /// Turns toward my_tg and walks on; true when within reqDistMult of the aim point, or within
    /// reqDistMult * XZ_REACH_FACTOR horizontally. [reqDistMult: the reach, Units: m]
    bool runApproachTarget(const engine::Transform& my_tg, FirstPersonController& fps, float reqDistMult);
    void resetStuckTimer() { timeWithSameDist = 0.0f; }
    /// Switches fps to attacking the inflictor.
    void onPlayerTakenDamage(FirstPersonController& fps, DamageType dmgType, float healthNow, float damageTaken,
                             AITargetBase* inflictor);
};

/// Picks the nearest of a pick-up, a tree, a creature and a bird, every frame until one exists.
class FirstPersonController::PlayerAIState_FindTarget : public PlayerAIState_Base {
public:
    void runPlayerAI(FirstPersonController& fps) override;
};

class FirstPersonController::PlayerAIState_PickupItem : public PlayerAIState_Base {
public:
    static constexpr float REACH = 1.0f;         // [Units: m]
    static constexpr float USE_NEAR = 2.0f;      // Use is pressed while this near [Units: m]
    static constexpr float USE_GIVE_UP = 2.0f;   // pressing Use that long near it gives up [Units: s]
    static constexpr float STUCK_GIVE_UP = 2.0f; // [Units: s]

    engine::Ref<engine::GameObject> tg; ///< the pick-up's object
    float useTryingTime = 0.0f;         ///< [Units: s]

    void runPlayerAI(FirstPersonController& fps) override;
    void onStuckForLongTime(float time, FirstPersonController& fps) override;
};

class FirstPersonController::PlayerAIState_CutTree : public PlayerAIState_Base {
public:
    static constexpr float REACH = 1.0f;                // [Units: m]
    static constexpr float STUCK_BEFORE_ATTACK = 2.0f;  // [Units: s]
    static constexpr float STUCK_WHILE_CHOPPING = 6.0f; // [Units: s]

    engine::Ref<engine::GameObject> tg; ///< the tree's object
    int timesSentAttack = 0;

    void onFirstRun(FirstPersonController& fps) override;
    void runPlayerAI(FirstPersonController& fps) override;
    void onPlayerHitTree(engine::GameObject* tr) override;
    void onStuckForLongTime(float time, FirstPersonController& fps) override;
};

class FirstPersonController::PlayerAIState_Attack : public PlayerAIState_Base {
public:
    static constexpr float REACH = 1.5f; // [Units: m]

    engine::Ref<AITargetBase> tg;
    engine::Ref<FlockBird> tgBird;

    /// tg's object, else tgBird's, else null.
    engine::GameObject* targetObject() const;
    void onFirstRun(FirstPersonController& fps) override;
    void runPlayerAI(FirstPersonController& fps) override;
    /// It has no stuck rule: it keeps walking at its target.
    void onStuckForLongTime(float /*time*/, FirstPersonController& /*fps*/) override {}
};

/// Opens the craft window and crafts a primitive axe, retried every frame while the window is open.
class FirstPersonController::PlayerAIState_CraftSomething : public PlayerAIState_Base {
public:
    static constexpr float CRAFT_DELAY = 1.0f; // the window open this long before crafting [Units: s]
    static constexpr float QUIT_DELAY = 0.5f;  // after a craft, before searching again [Units: s]

    float delay = 0.0f;        ///< [Units: s]
    float delayToQuit = -1.0f; ///< below 0 until a craft succeeded [Units: s]

    void runPlayerAI(FirstPersonController& fps) override;
};
