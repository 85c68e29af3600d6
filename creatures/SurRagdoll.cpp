/*
 * Turns an animated humanoid limp and brings it back to its feet. RagdollIn hands the bones to
 * physics and switches the animator off; RagdollOut only asks for the return, and FixedUpdate
 * waits for the hips to slow down before GetUp moves the root under the body and starts a get-up
 * animation. LateUpdate then blends from the lying pose to the animated one and, after an extra
 * wait, reports the distance covered to the brain. The shared _state decides which step runs, and
 * Start must have collected bones, rigid parts and transforms first.
 */
#include "creatures/SurRagdoll.h"

#include "creatures/SurBodyParts.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BASE_LAYER = 0;
constexpr const char* HITBOX_LAYER = "Hitbox";
constexpr const char* COLLIDER_ROTATOR_SUFFIX = "_ColliderRotator";

const auto surRagdollType = engine::reflectComponent<SurRagdoll>("SurRagdoll")
                                .field("_animationGetUpFromBelly", &SurRagdoll::_animationGetUpFromBelly)
                                .field("_animationGetUpFromBack", &SurRagdoll::_animationGetUpFromBack)
                                .method("RagdollIn", &SurRagdoll::RagdollIn)
                                .method("RagdollOut", &SurRagdoll::RagdollOut);

/// The part's collider: its own, else the one on its child named after it plus "_ColliderRotator".
engine::Collider* partCollider(const engine::RigidBody& body)
{
    // A collider on the part itself wins. Otherwise a part named "Spine" is matched by a direct
    // child named "Spine_ColliderRotator"; deeper descendants are not searched.
    if (auto* own = body.gameObject().getComponent<engine::Collider>()) {
        return own;
    }
    const std::string rotator = body.gameObject().name() + COLLIDER_ROTATOR_SUFFIX;
    const engine::Transform& t = body.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* child = t.getChild(i);
        if (child->gameObject().name() == rotator) {
            return child->gameObject().getComponent<engine::Collider>();
        }
    }
    return nullptr;
}

// Drops the height so that directions between bones can be compared on the ground plane.
engine::Vector3 flat(engine::Vector3 v)
{
    v.y = 0.0f;
    return v;
}

} // namespace

// Copies just the two animation names. Bone references, rigid parts and the current state belong
// to one particular skeleton, so the copy gathers its own in Start.
SurRagdoll::SurRagdoll(const SurRagdoll& other)
    : engine::Component(other), _animationGetUpFromBelly(other._animationGetUpFromBelly),
      _animationGetUpFromBack(other._animationGetUpFromBack)
{}

// Still true after RagdollOut while the body waits to come to rest, because physics keeps moving
// the parts until GetUp runs.
bool SurRagdoll::IsRagdolled() const
{
    return _state == RagdollState::WaitStablePosition || _state == RagdollState::Ragdolled;
}

void SurRagdoll::setIsRagdolled(bool value)
{
    if (value) {
        RagdollIn();
    } else {
        RagdollOut();
    }
}

// Does nothing unless the body is fully limp, so repeated calls or calls during the blend are
// harmless. The animator stays off until FixedUpdate finds the hips slow enough.
void SurRagdoll::RagdollOut()
{
    if (_state == RagdollState::Ragdolled) {
        _state = RagdollState::WaitStablePosition;
    }
}

// Covers the whole way back: the wait for rest, the blend and the extra wait after it.
// afterGetUpWait sets the counter to -1 when it ends, which makes the last test false. During
// WaitStablePosition both this and IsRagdolled are true.
bool SurRagdoll::isGettingUp() const
{
    return _state == RagdollState::WaitStablePosition || _state == RagdollState::BlendToAnim ||
           extraWaitGettingUp >= 0.0f;
}

engine::Transform* SurRagdoll::bone(int humanBone) const
{
    return _anim ? _anim->getBoneTransform(static_cast<engine::HumanBodyBones>(humanBone)) : nullptr;
}

// --- set-up --------------------------------------------------------------------------------

void SurRagdoll::Start()
{
    _state = RagdollState::Animated;
    // The interface does not derive from Component, so a dynamic_cast is needed to cross over to
    // the component that implements it.
    nma = dynamic_cast<engine::Component*>(gameObject().getComponent<SurBodyNavAgent>());
    ai = gameObject().getComponent<SurThirdPersonAI_Base>();
    tps = gameObject().getComponent<SurThirdPersonControl>();
    _anim = gameObject().getComponent<engine::Animator>();
    if (_anim) {
        _anim->setEnabled(true);
    }
    _hipsTransform = bone(static_cast<int>(engine::HumanBodyBones::Hips));
    if (!_hipsTransform) {
        engine::Log::warning("SurRagdoll::Start: no hips bone on " + gameObject().name());
    }
    _hipsTransformRigid = _hipsTransform ? _hipsTransform->gameObject().getComponent<engine::RigidBody>() : nullptr;

    const int hitbox = engine::LayerMask::nameToLayer(HITBOX_LAYER);
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>()) {
        c->gameObject().setLayer(hitbox);
    }
    gameObject().setLayer(hitbox);
    for (engine::CharacterJoint* j : gameObject().getComponentsInChildren<engine::CharacterJoint>()) {
        j->setEnableProjection(true);
    }

    // Clearing first keeps a repeated Start from listing parts twice. The rest anchors must be
    // read here, before any RagdollIn, since easing a joint overwrites its connected anchor.
    _rigids.clear();
    for (engine::RigidBody* rb : gameObject().getComponentsInChildren<engine::RigidBody>()) {
        // A rigid body on the character's root is not a limb, so it must not be switched between
        // kinematic and simulated along with the parts.
        if (&rb->gameObject() == &gameObject()) {
            continue;
        }
        RigidComponent part;
        part.RigidBody = rb;
        part.Joint = rb->gameObject().getComponent<engine::CharacterJoint>();
        if (part.Joint) {
            part.ConnectedAnchorDefault = part.Joint->connectedAnchor();
        }
        _rigids.push_back(part);
    }
    // Needs the finished _rigids list; it makes the parts kinematic so that the animator, not
    // physics, drives the skeleton from the start.
    ActivateRagdollParts(false);

    _transforms.clear();
    for (engine::Transform* t : gameObject().getComponentsInChildren<engine::Transform>()) {
        auto entry = std::make_unique<TransformComponent>();
        entry->Transform = t;
        _transforms.push_back(std::move(entry));
    }
}

// Switches the parts between simulated and kinematic. Parts that were destroyed or have no
// collider are skipped and keep their current mode. Colliders are solid in both modes, so the
// limbs can still be hit while the character is animated.
void SurRagdoll::ActivateRagdollParts(bool activate)
{
    for (const RigidComponent& part : _rigids) {
        engine::RigidBody* rb = part.RigidBody.get();
        if (rb == nullptr) {
            continue;
        }
        engine::Collider* collider = partCollider(*rb);
        if (collider == nullptr) {
            continue;
        }
        collider->setIsTrigger(false);
        if (activate) {
            rb->setIsKinematic(false);
            startRoutine(FixTransformAndEnableJoint(part.Joint, part.ConnectedAnchorDefault));
        } else {
            rb->setIsKinematic(true);
        }
    }
}

// Eases the joint from where physics finds it to its rest anchor, its limits from wide open to
// their own, so that going limp does not make the skeleton jump.
engine::Routine SurRagdoll::FixTransformAndEnableJoint(engine::Ref<engine::CharacterJoint> joint,
                                                       engine::Vector3 connectedAnchorDefault)
{
    // Automatic anchoring is off while an ease is running, so a second RagdollIn in that time
    // leaves here instead of reading the loosened limits as the joint's own.
    if (!joint || !joint->autoConfigureConnectedAnchor()) {
        co_return;
    }
    const float lowTwist = joint->lowTwistLimit();
    const float highTwist = joint->highTwistLimit();
    const float swing1 = joint->swing1Limit();
    const float swing2 = joint->swing2Limit();
    const engine::RigidBody* connected = joint->connectedBody();
    const engine::Vector3 jointPosition = joint->transform().position();
    // The anchor is expressed in the connected body's space, or in world space when the joint is
    // tied to no body. Starting at the joint's present place means that the first step pulls on
    // nothing.
    const engine::Vector3 startAnchor =
        connected != nullptr
            ? connected->transform().inverseTransformVector(jointPosition - connected->transform().position())
            : jointPosition;
    joint->setAutoConfigureConnectedAnchor(false);
    float t = 0.0f;
    while (t < 1.0f) {
        joint->setConnectedAnchor(engine::Vector3::lerp(startAnchor, connectedAnchorDefault, t));
        joint->setTwistLimits(engine::Mathf::lerp(-JOINT_EASE_LOOSE_LIMIT, lowTwist, t),
                              engine::Mathf::lerp(JOINT_EASE_LOOSE_LIMIT, highTwist, t));
        joint->setSwingLimits(engine::Mathf::lerp(JOINT_EASE_LOOSE_LIMIT, swing1, t),
                              engine::Mathf::lerp(JOINT_EASE_LOOSE_LIMIT, swing2, t));
        co_await engine::nextFrame();
        // The joint may have been destroyed while the routine was suspended, so it is checked
        // again after each wait.
        if (!joint) {
            co_return;
        }
        t += engine::Time::deltaTime() / JOINT_EASE_TIME;
    }
    // The loop ends once t reaches 1, without a step at exactly 1, so the rest anchor is set here.
    // One physics step then runs with it before automatic anchoring and the saved limits return.
    joint->setConnectedAnchor(connectedAnchorDefault);
    co_await engine::waitForFixedUpdate();
    if (!joint) {
        co_return;
    }
    joint->setAutoConfigureConnectedAnchor(true);
    joint->setTwistLimits(lowTwist, highTwist);
    joint->setSwingLimits(swing1, swing2);
}

// --- going limp and pushing the parts -----------------------------------------------------

void SurRagdoll::RagdollIn()
{
    ActivateRagdollParts(true);
    // An enabled animator would keep writing the bones that physics now moves.
    if (_anim) {
        _anim->setEnabled(false);
    }
    // Kept for afterGetUpWait, which measures the distance travelled from here. A further call
    // while already limp starts the measurement anew.
    lastRagdolStartedPosition = transform().position();
    _state = RagdollState::Ragdolled;
    // Told last, so the body already finds IsRagdolled true when it reacts.
    if (tps) {
        tps->onRagdollIn();
    }
}

// Nudges a limp body sideways; in other states the call is ignored. The vertical part of move is
// dropped, and VelocityChange disregards mass, so light hands and a heavy chest gain the same
// speed and the body is not torn apart.
void SurRagdoll::AddExtraMove(const engine::Vector3& move)
{
    if (_state != RagdollState::WaitStablePosition && _state != RagdollState::Ragdolled) {
        return;
    }
    const engine::Vector3 change = engine::Vector3(move.x * AirSpeed, 0.0f, move.z * AirSpeed) / EXTRA_MOVE_DIVISOR;
    for (const RigidComponent& part : _rigids) {
        if (part.RigidBody) {
            part.RigidBody->addForce(change, engine::ForceMode::VelocityChange);
        }
    }
}

// Overwrites the velocity of each remaining part with the same value, which discards whatever
// motion they had relative to each other.
void SurRagdoll::ApplyVelocity(const engine::Vector3& v)
{
    for (const RigidComponent& part : _rigids) {
        if (part.RigidBody) {
            part.RigidBody->setVelocity(v);
        }
    }
}

void SurRagdoll::applyForce(const engine::Vector3& f)
{
    for (const RigidComponent& part : _rigids) {
        if (part.RigidBody) {
            part.RigidBody->addForce(f);
        }
    }
}

// Accepts the first hit, in the order raycastAll returns them, that shares this object's topmost
// ancestor but is not this object itself. Without a match hit is reset to its default, so no stale
// result is left in it.
bool SurRagdoll::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float distance) const
{
    const engine::Transform& root = transform().root();
    for (const engine::RaycastHit& h : engine::Physics::raycastAll(ray.origin, ray.direction, distance)) {
        engine::Transform* t = h.transform();
        if (t != nullptr && &t->gameObject() != &gameObject() && &t->root() == &root) {
            hit = h;
            return true;
        }
    }
    hit = engine::RaycastHit{};
    return false;
}

// --- getting up ----------------------------------------------------------------------------

void SurRagdoll::FixedUpdate()
{
    // Getting up needs a rigid body on the hips bone, since its speed is the sole measure of the
    // body having come to rest.
    if (_hipsTransformRigid && _state == RagdollState::WaitStablePosition &&
        _hipsTransformRigid->velocity().magnitude() < STABLE_HIPS_SPEED) {
        GetUp();
    }
}

void SurRagdoll::dropMissingTransforms()
{
    std::erase_if(_transforms, [](const std::unique_ptr<TransformComponent>& e) { return !e->Transform; });
}

// Expects a hips bone. The order matters: the root is moved first, then the local poses are
// stored, because moving the root changes the hips' local values that the blend returns to.
void SurRagdoll::GetUp()
{
    dropMissingTransforms();
    _ragdollingEndTime = engine::Time::time();
    if (_anim) {
        _anim->setEnabled(true);
    }
    _state = RagdollState::BlendToAnim;
    // Zero stands for "nothing blended yet": on the first blend frame the hips' position differs
    // from it, so the blend takes hold.
    _storedHipsPositionPrivAnim = engine::Vector3::zero();
    _storedHipsPositionPrivBlend = engine::Vector3::zero();
    _storedHipsPosition = _hipsTransform->position();

    // Leads from the root to the hips horizontally and to the floor vertically, so the root ends
    // on the ground below the body.
    engine::Vector3 shift = _hipsTransform->position() - transform().position();
    shift.y = GetDistanceToFloor(shift.y);
    MoveNodeWithoutChildren(shift);

    dropMissingTransforms();
    for (const std::unique_ptr<TransformComponent>& e : _transforms) {
        e->StoredRotation = e->PrivRotation = e->Transform->localRotation();
        e->StoredPosition = e->PrivPosition = e->Transform->localPosition();
    }
    if (_anim) {
        // Played from its beginning on the base layer. The bones still hold the lying pose here,
        // so the side chosen matches the one used to turn the root.
        _anim->play(CheckIfLieOnBack() ? _animationGetUpFromBack : _animationGetUpFromBelly, BASE_LAYER, 0.0f);
    }
    ActivateRagdollParts(false);
}

// Returns a signed offset from the root to the highest surface below the hips, not a length: floor
// at 2.0 and root at 2.5 give -0.5. The character's own colliders are ignored. With no floor
// found, currentY comes back and the root goes to hip height.
float SurRagdoll::GetDistanceToFloor(float currentY) const
{
    const engine::Transform& root = transform();
    bool bFound = false;
    float highest = 0.0f;
    for (const engine::RaycastHit& h :
         engine::Physics::raycastAll(_hipsTransform->position(), engine::Vector3::down())) {
        const engine::Transform* t = h.transform();
        if (t == nullptr || t == &root || t->isChildOf(root)) {
            continue;
        }
        if (!bFound || h.point.y > highest) {
            highest = h.point.y;
            bFound = true;
        }
    }
    return bFound ? highest - root.position().y : currentY;
}

// Moves and turns the root while the body stays where it lies. With the root at (0, 0, 0), hips at
// (3, 0.4, 2) and shift (3, 0.1, 2), the hips are first set to (0, 0.3, 0), and the root's move
// then carries them back to (3, 0.4, 2).
void SurRagdoll::MoveNodeWithoutChildren(const engine::Vector3& shift)
{
    const engine::Vector3 d = GetRagdollDirection();
    _hipsTransform->setPosition(_hipsTransform->position() - shift);
    transform().setPosition(transform().position() + shift);
    const engine::Vector3 f = transform().forward();
    transform().setRotation(engine::Quaternion::fromToRotation(f, d) * transform().rotation());
    // Undoes for the hips the turn they just inherited from the root.
    _hipsTransform->setRotation(engine::Quaternion::fromToRotation(d, f) * _hipsTransform->rotation());
}

// The way the character will face once up: towards the feet when on its back, towards the head
// when on its belly. It is flattened so that the root turns without tilting.
engine::Vector3 SurRagdoll::GetRagdollDirection() const
{
    const engine::Transform* headBone = bone(static_cast<int>(engine::HumanBodyBones::Head));
    const engine::Vector3 headPosition = headBone != nullptr ? headBone->position() : _hipsTransform->position();
    const engine::Vector3 d = flat(_hipsTransform->position() - headPosition).normalized();
    return CheckIfLieOnBack() ? d : -d;
}

// Judges by which side of the left leg the right one lies, seen from above. Offsets l = (-1, 0,
// -1) and r = (1, 0, -1) turn r to about (0, 0, 1.41), so it lies on its belly; swapping the legs
// gives -1.41, its back. Without both leg bones it counts as belly.
bool SurRagdoll::CheckIfLieOnBack() const
{
    const engine::Transform* leftLeg = bone(static_cast<int>(engine::HumanBodyBones::LeftUpperLeg));
    const engine::Transform* rightLeg = bone(static_cast<int>(engine::HumanBodyBones::RightUpperLeg));
    if (leftLeg == nullptr || rightLeg == nullptr) {
        return false;
    }
    const engine::Vector3 hips = _hipsTransform->position();
    const engine::Vector3 l = flat(leftLeg->position() - hips);
    const engine::Vector3 r = flat(rightLeg->position() - hips);
    return (engine::Quaternion::fromToRotation(l, engine::Vector3::right()) * r).z < 0.0f;
}

void SurRagdoll::LateUpdate()
{
    if (_state == RagdollState::Animated) {
        afterGetUpWait();
    } else if (_state == RagdollState::BlendToAnim) {
        blendToAnimation();
    }
}

void SurRagdoll::afterGetUpWait()
{
    // Negative means no wait is pending, and only then does the time since the last get-up grow.
    if (extraWaitGettingUp < 0.0f) {
        timeSinceLastGetUp += engine::Time::deltaTime();
        return;
    }
    timeSinceLastGetUp = 0.0f;
    extraWaitGettingUp -= engine::Time::deltaTime();
    // With 0.03 s left and frames of 0.02 s, the counter goes to 0.01 and then to -0.01, which
    // sends the report. Setting it to -1 afterwards makes sure the report goes out once.
    if (extraWaitGettingUp <= 0.0f) {
        const float distance = engine::Vector3::distance(lastRagdolStartedPosition, transform().position());
        if (ai) {
            ai->onRagdollGetUpEntirelyFinished(lastRagdolStartedPosition, distance);
        }
        extraWaitGettingUp = -1.0f;
    }
}

// Runs after the animator wrote this frame's pose: whatever it moved is pulled back towards the
// pose the body lay in, by a weight that falls from 1 to 0 over the blend.
void SurRagdoll::blendToAnimation()
{
    timeSinceLastGetUp = 0.0f;
    // For a blend lasting 0.5 s that began at 10.0, the time 10.2 gives a weight of 0.6, so the
    // pose is still 60 percent the lying one.
    const float w =
        1.0f - engine::Mathf::inverseLerp(_ragdollingEndTime, _ragdollingEndTime + RagdollToMecanimBlendTime,
                                          engine::Time::time());
    // A position equal to the one written last frame means the animator did not move the hips;
    // blending again would mix in the lying pose twice. The bones below follow the same rule.
    if (_hipsTransform && _hipsTransform->position() != _storedHipsPositionPrivBlend) {
        _storedHipsPositionPrivAnim = _hipsTransform->position();
        _hipsTransform->setPosition(engine::Vector3::lerp(_storedHipsPositionPrivAnim, _storedHipsPosition, w));
        _storedHipsPositionPrivBlend = _hipsTransform->position();
    }
    for (const std::unique_ptr<TransformComponent>& e : _transforms) {
        engine::Transform* t = e->Transform.get();
        if (t == nullptr) {
            continue;
        }
        if (t->localRotation() != e->PrivRotation) {
            t->setLocalRotation(engine::Quaternion::slerp(t->localRotation(), e->StoredRotation, w));
            e->PrivRotation = t->localRotation();
        }
        if (t->localPosition() != e->PrivPosition) {
            t->setLocalPosition(engine::Vector3::slerp(t->localPosition(), e->StoredPosition, w));
            e->PrivPosition = t->localPosition();
        }
    }
    if (std::fabs(w) < engine::Mathf::Epsilon) {
        _state = RagdollState::Animated;
    } else {
        // Refilled on each blend frame, so the countdown in afterGetUpWait begins only when the
        // blend is over.
        extraWaitGettingUp = EXTRA_GET_UP_WAIT;
    }
}
