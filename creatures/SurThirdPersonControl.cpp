/*
 * Animates a character's body from its movement and lays turning, aiming and one-shot animations
 * on top. Awake gathers the animator, agent and ragdoll that the other methods work through.
 * FixedUpdate converts a movement direction into turn and forward amounts, then feeds either the
 * blend tree or the named loops. The play methods record a state name and a flag and start a
 * cross-fade; Update polls these until the animator reports the end, then fades back to the
 * default pose. LateUpdate applies a recent aim target, and the ragdoll's state suspends Update
 * and turning.
 */
#include "creatures/SurThirdPersonControl.h"

#include "common/TransformDeepChildExtension.h"
#include "creatures/SurBodyParts.h"
#include "creatures/SurRagdoll.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace {

constexpr int BASE_LAYER = 0;
constexpr int TORSO_LAYER = 1;
/// updateAiming looks at layer 0 only.
constexpr int VIEW_AIM_LAYER_MASK = 1 << 0;

// The strings are separate from the C++ identifiers, so renaming a member leaves its registered
// name as it was unless the string is changed too.
const auto surThirdPersonControlType =
    engine::reflectComponent<SurThirdPersonControl>("SurThirdPersonControl")
        .field("renderModel", &SurThirdPersonControl::renderModel)
        .field("ofs_bow_up", &SurThirdPersonControl::ofs_bow_up)
        .field("ofs_bow_forward", &SurThirdPersonControl::ofs_bow_forward)
        .field("_enabled", &SurThirdPersonControl::_enabled)
        .field("tagHelmet", &SurThirdPersonControl::tagHelmet)
        .field("tagShield", &SurThirdPersonControl::tagShield)
        .field("tagWeapon", &SurThirdPersonControl::tagWeapon)
        .method("correctOffsetsExisting", &SurThirdPersonControl::correctOffsetsExisting)
        .method("fStartAliveGetUp", &SurThirdPersonControl::fStartAliveGetUp)
        .method("fStartAliveRagdoll", &SurThirdPersonControl::fStartAliveRagdoll)
        .method("onMeleeBlockAnimDone", &SurThirdPersonControl::onMeleeBlockAnimDone);

// Both the choice of animator path and the default state name rest on this test, so the two agree
// for a given body. NotSet counts as humanoid.
bool isFourLegged(CachedPrefabCode code)
{
    return code == CachedPrefabCode::NewHumanoidal_Tiger || code == CachedPrefabCode::NewHumanoidal_Elephant;
}

} // namespace

SurThirdPersonControl::SurThirdPersonControl()
{
    // Hashing here means the parameter ids are ready before any callback can use them.
    computeHashes();
}

void SurThirdPersonControl::computeHashes()
{
    _animatorForward = engine::Animator::stringToHash("Forward");
    _animatorTurn = engine::Animator::stringToHash("Turn");
    _animatorCrouch = engine::Animator::stringToHash("Crouch");
    _animatorOnGround = engine::Animator::stringToHash("OnGround");
    _animatorJump = engine::Animator::stringToHash("Jump");
    _animatorJumpLeg = engine::Animator::stringToHash("JumpLeg");
    _animatorCapsuleY = engine::Animator::stringToHash("CapsuleY");
    // This is a full path, layer name included, because applyExtraTurnRotation compares it with
    // fullPathHash. AnimatorIsFinished works with short names instead, so the two kinds of hash
    // must not be mixed.
    _animatorGrounded = engine::Animator::stringToHash("Base Layer.Grounded.Grounded");
}

void SurThirdPersonControl::Awake()
{
    an = gameObject().getComponent<engine::Animator>();
    if (an) {
        head = an->getBoneTransform(engine::HumanBodyBones::Head);
        spine = an->getBoneTransform(engine::HumanBodyBones::Spine);
    }
    // SurBodyNavAgent is cast across to the Component the reference can hold; agent() casts back
    // the same way and gives null when there is none.
    nma = dynamic_cast<engine::Component*>(gameObject().getComponent<SurBodyNavAgent>());
    _ragdoll = gameObject().getComponent<SurRagdoll>();
    ai = gameObject().getComponent<SurThirdPersonAI_Base>();
    // A container that is already assigned wins over the search by name.
    if (!tagWeapon) {
        tagWeapon = TransformDeepChildExtension::FindDeepChild(&transform(), "WeaponContainer");
    }
}

void SurThirdPersonControl::Start()
{
    correctAttachmets(true);
}

void SurThirdPersonControl::remapReferences(const engine::CloneMap& map)
{
    // References that Awake fetches again, such as an, head, spine and _ragdoll, are absent here.
    // tagWeapon is listed because Awake keeps one that is already set.
    currentBow = map.map(currentBow);
    curWeaponBarrel = map.map(curWeaponBarrel);
    tagHelmet = map.map(tagHelmet);
    tagShield = map.map(tagShield);
    tagWeapon = map.map(tagWeapon);
    tagWeaponNew = map.map(tagWeaponNew);
    correctedHandR = map.map(correctedHandR);
    correctedHandL = map.map(correctedHandL);
    correctedSpline = map.map(correctedSpline);
    correctedChest = map.map(correctedChest);
    correctedHead = map.map(correctedHead);
}

SurBodyNavAgent* SurThirdPersonControl::agent() const
{
    return dynamic_cast<SurBodyNavAgent*>(nma.get());
}

engine::Vector3 SurThirdPersonControl::navVelocity() const
{
    const SurBodyNavAgent* a = agent();
    return a != nullptr ? a->getCurrentVelocity() : engine::Vector3::zero();
}

bool SurThirdPersonControl::hasHumanoidalBlendtree() const
{
    return !isFourLegged(renderModel);
}

std::string SurThirdPersonControl::getDefaultStateName() const
{
    return isFourLegged(renderModel) ? "TigerIdle" : "Grounded";
}

// --- each physics step ---------------------------------------------------------------------

void SurThirdPersonControl::FixedUpdate()
{
    // While disabled, the animator keeps the parameter values last written.
    if (!_enabled) {
        return;
    }
    if (agent() != nullptr) {
        // Normalising drops the speed: a slow and a fast agent moving the same way give the same
        // input. Without an agent, _moveInput stays as it was last set.
        _moveInput = navVelocity().normalized();
        _onGround = true;
    } else {
        _onGround = !_jumpPressed;
    }
    if (hasHumanoidalBlendtree() && an) {
        an->setBool(_animatorCrouch, _crouch);
        const int stateHash = an->getCurrentAnimatorStateInfo(BASE_LAYER).fullPathHash;
        if (agent() == nullptr) {
            // This runs before convertMovement, so it turns by the amounts worked out in the
            // previous physics step. Bodies with an agent are not turned here.
            applyExtraTurnRotation(stateHash);
        }
    }
    convertMovement();
    if (hasHumanoidalBlendtree()) {
        updateBlendTree();
    } else {
        updateSimpleAnimator();
    }
}

void SurThirdPersonControl::convertMovement()
{
    // In local space z is ahead and x is to the right. A local direction of (0.6, 0, 0.8) gives a
    // turn of about 0.64 radians and a forward amount of 0.8; (0, 0, -1) gives no turn and -1.
    const engine::Vector3 local = transform().inverseTransformDirection(_moveInput);
    // Straight sideways (or straight ahead) is no turn: atan2 would give ±90 degrees.
    const bool bBoth = std::fabs(local.x) > engine::Mathf::Epsilon && std::fabs(local.z) > engine::Mathf::Epsilon;
    _turnAmount = bBoth ? std::atan2(local.x, local.z) : 0.0f;
    _forwardAmount = local.z;
}

void SurThirdPersonControl::updateBlendTree()
{
    if (!an) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    an->setFloat(_animatorForward, _forwardAmount, PARAMETER_DAMP_TIME, dt);
    an->setFloat(_animatorTurn, _turnAmount, PARAMETER_DAMP_TIME, dt);
    an->setBool(_animatorOnGround, _onGround);
    if (_onGround) {
        // The whole part of normalizedTime counts finished loops, so only the fraction matters. At
        // 2.4 the cycle is 2.6, its fraction 0.6 is in the second half, and a forward amount of
        // 0.8 is written as -0.8; at 2.1 it would be +0.8.
        const float cycle = an->getCurrentAnimatorStateInfo(BASE_LAYER).normalizedTime + RunCycleLegOffset;
        const float legSign = cycle - std::floor(cycle) < 0.5f ? 1.0f : -1.0f;
        an->setFloat(_animatorJumpLeg, legSign * _forwardAmount);
    } else {
        an->setFloat(_animatorJump, 0.0f);
    }
}

void SurThirdPersonControl::updateSimpleAnimator()
{
    // playAnimFullBodyLoop clears the one-shot flag, so without this return the next physics step
    // would cut an attack short.
    if (bPlayingOnceFullBody) {
        return;
    }
    playAnimFullBodyLoop(navVelocity().magnitude() > WALK_SPEED_THRESHOLD ? "TigerWalk" : "TigerIdle");
}

void SurThirdPersonControl::applyExtraTurnRotation(int stateHash)
{
    if (stateHash != _animatorGrounded) {
        return;
    }
    // Forward amount 0 gives 180, 0.5 gives 270 and 1 gives 360. With 0.5 forward, a turn amount
    // of 0.5 and a step of 0.02 s, the body turns 0.5 * 270 * 0.02 = 2.7 degrees.
    const float turnSpeed = engine::Mathf::lerp(StationaryTurnSpeed, MovingTurnSpeed, _forwardAmount);
    transform().rotate(engine::Vector3(0.0f, _turnAmount * turnSpeed * engine::Time::deltaTime(), 0.0f));
}

void SurThirdPersonControl::HandleAirborneVelocities()
{
    // The target repeats the current y, so the blend changes horizontal velocity only. With input
    // x = 1 from rest and a step of 0.02 s, x moves 4% of the way to 5, which is 0.2.
    const engine::Vector3 target(_moveInput.x * AirSpeed, _airVelocity.y, _moveInput.z * AirSpeed);
    _airVelocity = engine::Vector3::lerp(_airVelocity, target, engine::Time::deltaTime() * AirControl);
}

float SurThirdPersonControl::ClampAngle(float angle, float min, float max)
{
    // k picks the full turn whose range lies nearest the angle, so the result stays in that turn
    // and is not reduced to 0..360. For limits -30 and 30, an angle of 300 gives k = 1 and is
    // clamped to 330, while 350 stays 350.
    const float k = std::floor((angle - ((min + max) * 0.5f - 180.0f)) / 360.0f);
    const float o = 360.0f * k;
    return engine::Mathf::clamp(angle, o + min, o + max);
}

// --- turning and aiming --------------------------------------------------------------------

float SurThirdPersonControl::rotateTowards(const engine::Vector3& p, float speedMult)
{
    // Real answers lie between 0 and 180, so a caller testing for a small enough angle sees 9999
    // as not facing the point.
    if (isRagdolled_AnyState()) {
        return NOT_TURNED;
    }
    engine::Vector3 d = p - transform().position();
    // Dropping the height keeps a target above or below from tilting the character.
    d.y = 0.0f;
    d = d.normalized();
    const engine::Vector3 forward = transform().forward();
    // At speedMult 1 and a frame of 0.02 s this is 0.06 radians, about 3.4 degrees.
    const float maxTurn = speedMult * TURN_RADIANS_PER_SECOND * engine::Time::deltaTime();
    const engine::Vector3 turned = engine::Vector3::rotateTowards(forward, d, maxTurn, 0.0f);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // hence the clamp.
    const float angle = std::acos(engine::Mathf::clamp(engine::Vector3::dot(forward, d), -1.0f, 1.0f));
    transform().setRotation(engine::Quaternion::lookRotation(turned, engine::Vector3::up()));
    return angle * engine::Mathf::Rad2Deg;
}

void SurThirdPersonControl::setLateAimTarget(const engine::Vector3& p)
{
    lateAimTarget = p;
    // Resetting the age keeps the target in force for about a second, so a caller must renew it to
    // go on aiming.
    timeSinceLateAimTargetSet = 0.0f;
}

void SurThirdPersonControl::LateUpdate()
{
    const bool bLimp = _ragdoll && _ragdoll->IsRagdolled();
    if (timeSinceLateAimTargetSet < LATE_AIM_MAX_AGE && !bLimp) {
        // The turn comes first because it moves the bones and the barrel that aimAt measures.
        rotateTowards(lateAimTarget, 1.0f);
        aimAt(lateAimTarget);
    }
    // Ageing after use means a target just set is applied at least once, even in a long frame. The
    // age also grows while the body is limp, so a target can expire meanwhile.
    timeSinceLateAimTargetSet += engine::Time::deltaTime();
}

void SurThirdPersonControl::aimAt(const engine::Vector3& target)
{
    if (!curWeaponBarrel || !an) {
        return;
    }
    engine::Transform* hand = an->getBoneTransform(engine::HumanBodyBones::RightHand);
    engine::Transform* chest = an->getBoneTransform(engine::HumanBodyBones::Chest);
    // Rigs without a chest bone bend at the spine instead.
    if (chest == nullptr) {
        chest = an->getBoneTransform(engine::HumanBodyBones::Spine);
    }
    engine::Transform* r = an->getBoneTransform(engine::HumanBodyBones::RightUpperArm);
    engine::Transform* l = an->getBoneTransform(engine::HumanBodyBones::LeftUpperArm);
    if (hand == nullptr || chest == nullptr || r == nullptr || l == nullptr) {
        return;
    }
    const engine::Transform& barrel = *curWeaponBarrel;
    // Weapon and target directions are both measured from the midpoint between the shoulders,
    // about which the arms swing.
    const engine::Vector3 m = (r->position() + l->position()) * 0.5f;
    const engine::Vector3 w = barrel.position() + barrel.forward() * BARREL_AIM_REACH - m;
    const engine::Vector3 t = target - m;

    // Bring the target into the weapon's vertical plane, then lift both arms by the elevation.
    const engine::Vector3 flatT = engine::Vector3(t.x, 0.0f, t.z).normalized();
    const engine::Vector3 flatW = engine::Vector3(w.x, 0.0f, w.z).normalized();
    // Turning the target direction by this yaw removes the sideways difference, leaving only
    // elevation between the two vectors. The sideways part is left to the chest passes below.
    const float yaw = engine::Quaternion::fromToRotation(flatT, flatW).eulerAngles().y;
    const engine::Vector3 tPrime = engine::Quaternion::angleAxis(yaw, engine::Vector3::up()) * t;
    const engine::Vector3 wn = w.normalized();
    const engine::Vector3 tn = tPrime.normalized();
    // The angle has no sign, so the heights supply it: with a level weapon and a target 10 degrees
    // up, e becomes -10.
    float e = engine::Vector3::angle(wn, tn);
    if (tn.y > wn.y) {
        e = -e;
    }
    for (engine::Transform* arm : {r, l}) {
        // Rotating an upper arm moves what hangs from it but not its own position, so both arms
        // get the same axis.
        const engine::Vector3 axis = (r->position() - l->position()).normalized();
        arm->setRotation(engine::Quaternion::angleAxis(e, axis) * arm->rotation());
    }

    // Turning the chest also carries the hand along, which changes the line from hand to target;
    // the second pass reduces the error left by the first.
    for (int pass = 0; pass < 2; ++pass) {
        const engine::Vector3 pl = chest->inverseTransformPoint(hand->position());
        const engine::Vector3 tl = chest->inverseTransformPoint(target);
        const engine::Vector3 fl = chest->inverseTransformDirection(barrel.forward());
        // Both directions are in the chest's local space, so the correction is multiplied on the
        // right of the local rotation.
        chest->setLocalRotation(chest->localRotation() * engine::Quaternion::fromToRotation(fl, tl - pl));
    }
}

void SurThirdPersonControl::updateAiming()
{
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) {
        return;
    }
    const engine::Ray ray = cam->viewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (engine::Physics::raycast(ray, hit, VIEW_AIM_REACH, VIEW_AIM_LAYER_MASK,
                                 engine::QueryTriggerInteraction::Ignore)) {
        aimAt(hit.point);
    } else {
        aimAt(ray.origin + ray.direction * VIEW_AIM_REACH);
    }
}

void SurThirdPersonControl::OnAnimatorIK(int layerIndex)
{
    (void)layerIndex;
    if (!an) {
        return;
    }
    // currentBow is held as a plain component, so the cast also covers the empty case and a
    // component that is no bow.
    const auto* bow = dynamic_cast<const SurBodyBow*>(currentBow.get());
    const bool bBowPose =
        defaultTorsoAnim == DefaultTorsoAnim::TorsoPistolAim || defaultTorsoAnim == DefaultTorsoAnim::TorsoPistolIdle;
    if (bow != nullptr && bBowPose) {
        const engine::Transform& bt = bow->getBowTransform();
        // The offsets run along the bow's own axes, so the hand's goal follows the bow as it
        // tilts.
        an->setIKPosition(engine::AvatarIKGoal::RightHand,
                          bow->getCenterPos() + bt.forward() * ofs_bow_forward + bt.up() * ofs_bow_up);
        an->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 1.0f);
    } else {
        // Writing zero hands the right hand back to the animation once the bow is gone or the pose
        // changes.
        an->setIKPositionWeight(engine::AvatarIKGoal::RightHand, 0.0f);
    }
}

// --- poses and one-shots -------------------------------------------------------------------

void SurThirdPersonControl::crossFade(const std::string& state)
{
    // Callers update their names and flags before this, so that bookkeeping changes even when
    // there is no animator.
    if (an) {
        an->crossFade(state, CROSS_FADE);
    }
}

void SurThirdPersonControl::setDefaultTorsoAnim(DefaultTorsoAnim nt, bool bRefresh)
{
    if (nt == defaultTorsoAnim && !bRefresh) {
        return;
    }
    defaultTorsoAnim = nt;
    switch (nt) {
    case DefaultTorsoAnim::TorsoPistolAim:
        defaultTorsoAnimString = "TorsoPistolAim";
        break;
    case DefaultTorsoAnim::TorsoPistolIdle:
        defaultTorsoAnimString = "TorsoPistolIdle";
        break;
    case DefaultTorsoAnim::TorsoNone:
    default:
        defaultTorsoAnimString = "TorsoNone";
        break;
    }
    crossFade(defaultTorsoAnimString);
    actionAnimCooldown = ACTION_COOLDOWN;
}

void SurThirdPersonControl::playAnimTorso(const std::string& s)
{
    bPlayingOnceTorso = true;
    sPlayingOnceTorso = s;
    crossFade(s);
}

void SurThirdPersonControl::playAnimFullBodyOnce(const std::string& s)
{
    bPlayingOnceFullBody = true;
    sPlayingOnceFullBody = s;
    // Forgetting the loop's name lets the same loop start again afterwards; otherwise
    // playAnimFullBodyLoop would take it as still playing and return early.
    sPlayingFullBody.clear();
    crossFade(s);
}

void SurThirdPersonControl::playAnimFullBodyLoop(const std::string& s)
{
    // updateSimpleAnimator asks for its loop in each physics step, and without this check the
    // cross-fade would restart every time.
    if (sPlayingFullBody == s) {
        return;
    }
    bPlayingOnceFullBody = false;
    sPlayingFullBody = s;
    sPlayingOnceFullBody.clear();
    crossFade(s);
}

bool SurThirdPersonControl::isAnimPlaying(int layer) const
{
    if (!an || layer < 0 || layer >= an->layerCount()) {
        return false;
    }
    // A looping state also counts as not playing once its first pass is over, since its time runs
    // on past 1.
    return an->getCurrentAnimatorStateInfo(layer).normalizedTime < 1.0f;
}

bool SurThirdPersonControl::AnimatorIsFinished(int stateHash, int layer) const
{
    // isAnimPlaying answers false for a missing animator or layer too, so its negation alone would
    // read as finished.
    if (!an || layer < 0 || layer >= an->layerCount()) {
        return false;
    }
    // Just after a cross-fade starts, the layer can still report the old state with a time past 1.
    // The name check keeps that from passing as the end of the new one.
    return an->getCurrentAnimatorStateInfo(layer).shortNameHash == stateHash && !isAnimPlaying(layer) &&
           !an->isInTransition(layer);
}

void SurThirdPersonControl::Update()
{
    if (isRagdolled_AnyState()) {
        return;
    }
    // The countdown stops at its first value below 0, which is what the behaviours wait for: with
    // frames of 0.1 s, 0.25 goes to 0.15, 0.05, -0.05 and stays. It stands still while ragdolled.
    if (actionAnimCooldown >= 0.0f) {
        actionAnimCooldown -= engine::Time::deltaTime();
    }
    // A torso one-shot is served first; a full-body one is looked at only in frames without it.
    if (bPlayingOnceTorso) {
        if (AnimatorIsFinished(engine::Animator::stringToHash(sPlayingOnceTorso), TORSO_LAYER)) {
            bPlayingOnceTorso = false;
            engine::Log::info("Torso anim done!");
            crossFade(defaultTorsoAnimString);
            actionAnimCooldown = ACTION_COOLDOWN;
        }
    } else if (bPlayingOnceFullBody) {
        SurBodyNavAgent* a = agent();
        if (a != nullptr) {
            // Repeated each frame while the one-shot runs, so the agent stays off until the branch
            // below turns it on again.
            a->setAgentEnabled(false);
        }
        if (AnimatorIsFinished(engine::Animator::stringToHash(sPlayingOnceFullBody), BASE_LAYER)) {
            bPlayingOnceFullBody = false;
            if (a != nullptr) {
                a->setAgentEnabled(true);
            }
            engine::Log::info("Fullbody anim done!");
            crossFade(getDefaultStateName());
            actionAnimCooldown = ACTION_COOLDOWN;
        }
    }
}

// --- the ragdoll ---------------------------------------------------------------------------

void SurThirdPersonControl::onRagdollIn()
{
    // With the flags cleared, Update does not wait after recovery for an animation that the
    // ragdoll interrupted.
    bPlayingOnceTorso = false;
    bPlayingOnceFullBody = false;
    crossFade(defaultTorsoAnimString);
    crossFade(getDefaultStateName());
}

bool SurThirdPersonControl::isRagdolled_AnyState() const
{
    return _ragdoll && (_ragdoll->isGettingUp() || _ragdoll->isRagdolledLying());
}

void SurThirdPersonControl::fStartAliveGetUp()
{
    // Without a ragdoll component the call does nothing, as in fStartAliveRagdoll.
    if (_ragdoll) {
        _ragdoll->setIsRagdolled(false);
    }
}

void SurThirdPersonControl::fStartAliveRagdoll()
{
    if (_ragdoll) {
        _ragdoll->setIsRagdolled(true);
    }
}
