// The ragdoll of a computer-controlled character. While animated, the skeleton's rigid bodies are
// kinematic hit boxes (on the layer "Hitbox"); going limp hands them to physics and switches the
// animator off, easing every joint from where physics finds it to its rest set-up. To stand up
// the brain releases it (IsRagdolled = false); once the hips have come to rest the root is moved
// under them onto the floor, the get-up animation (from the back or the belly) is blended in over
// 0.5 s, and 1.7 s later the brain is told that the get-up has entirely finished.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CharacterJoint;
struct Ray;
struct RaycastHit;
class RigidBody;
class Transform;
} // namespace engine

class SurThirdPersonAI_Base;
class SurThirdPersonControl;

enum class RagdollState : std::int32_t { Animated = 0, WaitStablePosition = 1, Ragdolled = 2, BlendToAnim = 3 };

/// One part of the skeleton: its rigid body, its joint and the joint's rest connected anchor.
struct RigidComponent {
    engine::Ref<engine::RigidBody> RigidBody;
    engine::Ref<engine::CharacterJoint> Joint;
    /// The joint's connected anchor at the first frame; zero without a joint.
    engine::Vector3 ConnectedAnchorDefault;
};

/// One object of the character's hierarchy and its pose at the start of the get-up.
struct TransformComponent {
    engine::Ref<engine::Transform> Transform;
    engine::Quaternion PrivRotation = engine::Quaternion::identity();
    engine::Quaternion StoredRotation = engine::Quaternion::identity();
    engine::Vector3 PrivPosition;
    engine::Vector3 StoredPosition;
};

class SurRagdoll : public engine::Component {
public:
    /// Length of the blend from the lying pose into the get-up animation. [Units: s]
    static constexpr float RagdollToMecanimBlendTime = 0.5f;
    /// Wait after the blend before the brain hears that the get-up has finished. [Units: s]
    static constexpr float EXTRA_GET_UP_WAIT = 1.7f;
    /// The get-up starts once the hips move slower than this. [Units: m/s]
    static constexpr float STABLE_HIPS_SPEED = 0.1f;
    /// Length of the joint easing after going limp. [Units: s]
    static constexpr float JOINT_EASE_TIME = 0.3f;
    /// The loose limit every joint starts its easing from. [Units: degrees]
    static constexpr float JOINT_EASE_LOOSE_LIMIT = 177.0f;
    /// AddExtraMove scales the horizontal move by AirSpeed and divides it by this.
    static constexpr float EXTRA_MOVE_DIVISOR = 100.0f;
    static constexpr float AirSpeed = 5.0f;

    engine::Ref<engine::Component> nma;
    engine::Ref<SurThirdPersonControl> tps;
    std::string _animationGetUpFromBelly = "GetUp.GetUpFromBelly";
    std::string _animationGetUpFromBack = "GetUp.GetUpFromBack";
    engine::Ref<engine::Animator> _anim;
    RagdollState _state = RagdollState::Animated;
    float _ragdollingEndTime = 0.0f; ///< [Units: s of game time]
    std::vector<RigidComponent> _rigids;
    std::vector<std::unique_ptr<TransformComponent>> _transforms;
    engine::Ref<engine::Transform> _hipsTransform;
    engine::Ref<engine::RigidBody> _hipsTransformRigid;
    engine::Vector3 _storedHipsPosition;
    engine::Vector3 _storedHipsPositionPrivAnim;
    engine::Vector3 _storedHipsPositionPrivBlend;
    engine::Ref<SurThirdPersonAI_Base> ai;
    float timeSinceLastGetUp = 0.0f;  ///< [Units: s]
    float extraWaitGettingUp = -1.0f; ///< [Units: s] -1 while no wait runs
    engine::Vector3 lastRagdolStartedPosition;

    SurRagdoll() = default;
    /// Copies the settings; the lists are rebuilt by the copy's first frame.
    SurRagdoll(const SurRagdoll& other);
    SurRagdoll& operator=(const SurRagdoll&) = delete;

    /// Lying or waiting for a stable position.
    bool IsRagdolled() const;
    /// true: RagdollIn; false: from Ragdolled to WaitStablePosition, otherwise nothing.
    void setIsRagdolled(bool value);
    /// Goes limp, from any state.
    void RagdollIn();
    void RagdollOut();
    bool isRagdolledLying() const { return _state == RagdollState::Ragdolled; }
    /// Waiting for rest, blending, or in the wait after the blend.
    bool isGettingUp() const;
    /// Pushes every part by (move.x × 5, 0, move.z × 5) / 100 as a velocity change, only while
    /// limp or waiting for rest.
    void AddExtraMove(const engine::Vector3& move);
    void ApplyVelocity(const engine::Vector3& v);
    void applyForce(const engine::Vector3& f);
    /// The first hit along the ray, in query order, on an object other than this one but under
    /// the same top-level root; false and an empty hit when there is none.
    bool Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float distance) const;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void ActivateRagdollParts(bool activate);
    engine::Routine FixTransformAndEnableJoint(engine::Ref<engine::CharacterJoint> joint,
                                               engine::Vector3 connectedAnchorDefault);
    void GetUp();
    float GetDistanceToFloor(float currentY) const;
    void MoveNodeWithoutChildren(const engine::Vector3& shift);
    engine::Vector3 GetRagdollDirection() const;
    bool CheckIfLieOnBack() const;
    void blendToAnimation();
    void afterGetUpWait();
    void dropMissingTransforms();
    engine::Transform* bone(int humanBone) const;
};
