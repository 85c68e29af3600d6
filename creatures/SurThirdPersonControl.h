// The body of a computer-controlled character: a humanoid, or one of the two four-legged bodies
// (tiger, elephant) that share its brain. It decides nothing. Each physics step it turns the
// navigation agent's movement into animator parameters (a blend tree for humanoids, named loops
// for the others); on request it turns the character towards a point, plays one-shot attacks on
// the torso layer (index 1) or the whole body, holds a default torso pose, bends arms and chest
// so that a held weapon's barrel points at an aim target, and pulls the right hand onto a held
// bow's string. Animator root motion is never applied.
#pragma once

#include "common/CachedPrefabCode.h"
#include "engine/anim/AnimatorCallbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "items/ItemType.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class Transform;
} // namespace engine

class ItemPickup;
class SurBodyBow;
class SurBodyNavAgent;
class SurRagdoll;
class SurThirdPersonAI_Base;

enum class DefaultTorsoAnim : std::int32_t { TorsoNone = 0, TorsoPistolAim = 1, TorsoPistolIdle = 2 };
enum class RootMoveMode : std::int32_t {
    Disabled = 0,
    Enabled = 1,
    Enabled_CarExit = 2,
    Enabled_MovingTowardsTarget = 3
};

class SurThirdPersonControl : public engine::Component, public engine::AnimatorCallbacks {
public:
    /// What rotateTowards answers while the ragdoll lies or gets up. [Units: degrees]
    static constexpr float NOT_TURNED = 9999.0f;
    /// Turn speed of rotateTowards at speedMult 1. [Units: rad/s]
    static constexpr float TURN_RADIANS_PER_SECOND = 3.0f;
    /// A late aim target older than this is ignored. [Units: s]
    static constexpr float LATE_AIM_MAX_AGE = 1.0f;
    /// Cross-fade length of every state change, as a fraction of the current state's length.
    static constexpr float CROSS_FADE = 0.1f;
    /// Seconds before the next attack animation after a pose change or a finished one-shot.
    static constexpr float ACTION_COOLDOWN = 0.25f;
    /// Damping time of "Forward" and "Turn". [Units: s]
    static constexpr float PARAMETER_DAMP_TIME = 0.1f;
    /// A navigation velocity longer than this walks the four-legged bodies. [Units: m/s]
    static constexpr float WALK_SPEED_THRESHOLD = 0.01f;
    /// The barrel is aimed through a point this far ahead of it. [Units: m]
    static constexpr float BARREL_AIM_REACH = 100.0f;
    /// How far updateAiming looks through the camera's centre. [Units: m]
    static constexpr float VIEW_AIM_REACH = 1000.0f;

    static constexpr float JumpPower = 5.0f;
    static constexpr float AirSpeed = 5.0f;
    static constexpr float AirControl = 2.0f;
    static constexpr float StationaryTurnSpeed = 180.0f; ///< [Units: degrees/s]
    static constexpr float MovingTurnSpeed = 360.0f;     ///< [Units: degrees/s]
    static constexpr float RunCycleLegOffset = 0.2f;

    SurThirdPersonControl();

    /// Body kind: 3002 and 3003 are the four-legged bodies, every other code is humanoid.
    CachedPrefabCode renderModel = CachedPrefabCode::NotSet;
    /// [opt] The agent on the same object (a component that is also a SurBodyNavAgent), found
    /// when the object wakes.
    engine::Ref<engine::Component> nma;
    engine::Ref<SurThirdPersonAI_Base> ai;
    int _animatorForward = 0;
    int _animatorTurn = 0;
    int _animatorCrouch = 0;
    int _animatorOnGround = 0;
    int _animatorJump = 0;
    int _animatorJumpLeg = 0;
    int _animatorCapsuleY = 0;
    int _animatorGrounded = 0;
    bool _onGround = true;
    /// Normalised world direction of the movement.
    engine::Vector3 _moveInput;
    bool _crouch = false;
    float _turnAmount = 0.0f; ///< [Units: radians]
    float _forwardAmount = 0.0f;
    /// The physics-step work runs only while set.
    bool _enabled = true;
    engine::Vector3 _airVelocity;
    bool _jumpPressed = false;
    engine::Ref<SurRagdoll> _ragdoll;
    engine::Ref<engine::Animator> an;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> spine;
    engine::Vector3 lateAimTarget;
    float timeSinceLateAimTargetSet = 999.0f; ///< [Units: s]
    float ofs_bow_up = 0.0f;
    float ofs_bow_forward = 0.15f;
    /// [opt] The held bow: a component that is also a SurBodyBow; set by the weapon side.
    engine::Ref<engine::Component> currentBow;
    /// [opt] The held ranged weapon's barrel (a point with a forward direction).
    engine::Ref<engine::Transform> curWeaponBarrel;
    DefaultTorsoAnim defaultTorsoAnim = DefaultTorsoAnim::TorsoNone;
    std::string defaultTorsoAnimString = "TorsoNone";
    std::string sPlayingOnceTorso;
    bool bPlayingOnceTorso = false;
    std::string sPlayingOnceFullBody;
    bool bPlayingOnceFullBody = false;
    std::string sPlayingFullBody;
    /// The behaviours start a melee attack only while this is below 0. [Units: s]
    float actionAnimCooldown = 0.0f;

    // The weapon side.
    /// A character without offsets retries its attachment set-up at most this often.
    static constexpr int MAX_OFFSET_CORRECTION_ATTEMPTS = 1200;
    static constexpr float OFFSET_CORRECTION_RETRY_DELAY = 0.5f; ///< [Units: s]
    /// [opt] Parent of the worn helmet.
    engine::Ref<engine::Transform> tagHelmet;
    engine::Ref<engine::Transform> correctedHandR;
    engine::Ref<engine::Transform> correctedHandL;
    engine::Ref<engine::Transform> correctedSpline;
    engine::Ref<engine::Transform> correctedChest;
    engine::Ref<engine::Transform> correctedHead;
    int offsetCorrectionAttempts = 0;
    /// [opt] Shield container.
    engine::Ref<engine::Transform> tagShield;
    /// [opt] Weapon container in the right hand; found by the name "WeaponContainer" when unset.
    engine::Ref<engine::Transform> tagWeapon;
    /// Second weapon container, made on the first attachment.
    engine::Ref<engine::Transform> tagWeaponNew;

    /// Makes the item's object and equips it; nothing for a type the item database lacks.
    void setWeapon(ItemType t);
    /// Equips an existing item object: a bow goes to the left hand, anything else to the container.
    void setWeapon(ItemPickup& pui);
    /// Places tw in a weapon container with the local pose of wt's row (the last row with bNew).
    void attachWeapon(engine::GameObject& tw, bool bNew, ItemType wt);
    /// Places tw in the shield container at its origin, scale 1.
    void attachShield(engine::GameObject& tw, ItemType wt);
    /// Drops the helmet as a loose physics object; false without one.
    bool popHelmet();
    bool hasRangedWeapon() const { return heldBow() != nullptr; }
    bool isCurrentWeaponBow() const { return hasRangedWeapon(); }
    bool isBowReadyToFire() const;
    bool isBowWithoutProjectile() const;
    void bowShoot();
    /// Loads an arrow: projectile Arrow, then the bow's attack.
    void bowReload();
    /// Builds the five attachment points (once; retries set up the same ones) and poses them.
    void correctAttachmets(bool readExisting);
    void correctOffsetsExisting() { correctAttachmets(true); }
    SurBodyBow* heldBow() const;
    /// The local pose an item of type wt takes in the weapon container.
    struct WeaponPose {
        engine::Vector3 position;
        engine::Vector3 euler;
        engine::Vector3 scale;
    };
    static WeaponPose weaponPoseFor(ItemType wt, bool bNew);

    /// Turns the character towards p by at most speedMult × 3 rad/s this frame; returns the angle
    /// to p before the turn [Units: degrees], or NOT_TURNED (no turn) while ragdolled.
    float rotateTowards(const engine::Vector3& p, float speedMult);
    void setLateAimTarget(const engine::Vector3& p);
    /// Bends arms and chest so that the barrel points at target; nothing without a barrel.
    void aimAt(const engine::Vector3& target);
    /// Aims at what the main camera's view centre hits (or 1000 ahead of it).
    void updateAiming();
    /// Changes the torso pose; the same pose again only with bRefresh.
    void setDefaultTorsoAnim(DefaultTorsoAnim nt, bool bRefresh);
    const std::string& getDefaultTorsoAnimName() const { return defaultTorsoAnimString; }
    void playAnimTorso(const std::string& s);
    void playAnimFullBodyOnce(const std::string& s);
    /// Switches the full-body loop; the loop already playing is not restarted.
    void playAnimFullBodyLoop(const std::string& s);
    /// The layer's current state has a normalised time below 1; false without animator or layer.
    bool isAnimPlaying(int layer) const;
    /// The layer's current state is `stateHash` (short name), has ended and is not leaving.
    bool AnimatorIsFinished(int stateHash, int layer) const;
    std::string getDefaultStateName() const;
    /// The ragdoll went limp: one-shots are cancelled and the default poses faded back in.
    void onRagdollIn();
    /// The ragdoll is lying or getting up.
    bool isRagdolled_AnyState() const;
    float getForwardAmount() const { return _forwardAmount; }
    bool isOnGround() const { return true; }
    bool hasHumanoidalBlendtree() const;
    RootMoveMode getRootMoveEnabled() const { return RootMoveMode::Disabled; }
    static float ClampAngle(float angle, float min, float max);
    void HandleAirborneVelocities();
    void fStartAliveGetUp();
    void fStartAliveRagdoll();
    void onMeleeBlockAnimDone() {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layerIndex) override;
    void OnAnimatorMove() override {}
    void remapReferences(const engine::CloneMap& map) override;

private:
    void convertMovement();
    void updateBlendTree();
    void updateSimpleAnimator();
    void applyExtraTurnRotation(int stateHash);
    void crossFade(const std::string& state);
    SurBodyNavAgent* agent() const;
    engine::Vector3 navVelocity() const;
    void computeHashes();
};
