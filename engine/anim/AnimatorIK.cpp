// The animator's inverse kinematics: two-bone limbs (upper, lower, end) bent to put their end on
// a goal, the end turned to the goal's rotation, and the head turned towards a look-at point.
// Runs after OnAnimatorIK, on the pose the animator has just written.
#include "engine/anim/Animator.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Limb lengths and distances shorter than this are treated as folded. [Units: m]
constexpr float MIN_LIMB_LENGTH = 1e-4f;
/// A straight limb is kept this far short of full reach, so the bend plane stays defined.
constexpr float REACH_MARGIN = 1e-3f;

struct Limb {
    HumanBodyBones upper;
    HumanBodyBones lower;
    HumanBodyBones end;
};

constexpr Limb LIMBS[4] = {
    {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot},
    {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot},
    {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand},
    {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand},
};

/// Turns `bone` (world rotation) so that the direction `from` becomes `to`.
void turnBone(Transform& bone, const Vector3& from, const Vector3& to)
{
    if (from.sqrMagnitude() < MIN_LIMB_LENGTH * MIN_LIMB_LENGTH ||
        to.sqrMagnitude() < MIN_LIMB_LENGTH * MIN_LIMB_LENGTH) {
        return;
    }
    bone.setRotation(Quaternion::fromToRotation(from, to) * bone.rotation());
}

/// Bends upper and lower so that end reaches `target`, keeping the limb's present bend plane.
void solveTwoBone(Transform& upper, Transform& lower, Transform& end, const Vector3& target)
{
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    const float l1 = Vector3::distance(a, b);
    const float l2 = Vector3::distance(b, c);
    if (l1 < MIN_LIMB_LENGTH || l2 < MIN_LIMB_LENGTH) {
        return;
    }
    const Vector3 toTarget = target - a;
    const float reach = std::clamp(toTarget.magnitude(), std::fabs(l1 - l2) + REACH_MARGIN, l1 + l2 - REACH_MARGIN);
    const Vector3 dir =
        toTarget.sqrMagnitude() > MIN_LIMB_LENGTH * MIN_LIMB_LENGTH ? toTarget.normalized() : (c - a).normalized();
    // The elbow (knee) keeps to the side it bends to now; a straight limb bends along its up axis.
    Vector3 side = (b - a) - dir * Vector3::dot(b - a, dir);
    if (side.sqrMagnitude() < MIN_LIMB_LENGTH * MIN_LIMB_LENGTH) {
        side = upper.up() - dir * Vector3::dot(upper.up(), dir);
    }
    side = side.normalized();
    const float cosA = std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2.0f * l1 * reach), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const Vector3 elbow = a + dir * (l1 * cosA) + side * (l1 * sinA);
    turnBone(upper, b - a, elbow - a);
    turnBone(lower, end.position() - lower.position(), a + dir * reach - lower.position());
}

} // namespace

void Animator::setIKPosition(AvatarIKGoal goal, const Vector3& position)
{
    if (position.isFinite()) {
        goals[static_cast<std::size_t>(goal) & 3u].position = position;
    }
}

void Animator::setIKRotation(AvatarIKGoal goal, const Quaternion& rotation)
{
    goals[static_cast<std::size_t>(goal) & 3u].rotation = Quaternion::normalize(rotation);
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight)
{
    goals[static_cast<std::size_t>(goal) & 3u].positionWeight =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight)
{
    goals[static_cast<std::size_t>(goal) & 3u].rotationWeight =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

Vector3 Animator::getIKPosition(AvatarIKGoal goal) const
{
    return goals[static_cast<std::size_t>(goal) & 3u].position;
}

Quaternion Animator::getIKRotation(AvatarIKGoal goal) const
{
    return goals[static_cast<std::size_t>(goal) & 3u].rotation;
}

float Animator::getIKPositionWeight(AvatarIKGoal goal) const
{
    return goals[static_cast<std::size_t>(goal) & 3u].positionWeight;
}

float Animator::getIKRotationWeight(AvatarIKGoal goal) const
{
    return goals[static_cast<std::size_t>(goal) & 3u].rotationWeight;
}

void Animator::setLookAtPosition(const Vector3& position)
{
    if (position.isFinite()) {
        lookAtPosition = position;
    }
}

void Animator::setLookAtWeight(float weight)
{
    lookAtWeight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

void Animator::solveIK()
{
    if (!isHuman()) {
        return;
    }
    for (std::size_t g = 0; g < goals.size(); ++g) {
        const IKGoal& goal = goals[g];
        Transform* upper = getBoneTransform(LIMBS[g].upper);
        Transform* lower = getBoneTransform(LIMBS[g].lower);
        Transform* end = getBoneTransform(LIMBS[g].end);
        if (upper == nullptr || lower == nullptr || end == nullptr) {
            continue;
        }
        if (goal.positionWeight > 0.0f) {
            solveTwoBone(*upper, *lower, *end, Vector3::lerp(end->position(), goal.position, goal.positionWeight));
        }
        if (goal.rotationWeight > 0.0f) {
            end->setRotation(Quaternion::slerp(end->rotation(), goal.rotation, goal.rotationWeight));
        }
    }
    Transform* head = getBoneTransform(HumanBodyBones::Head);
    if (head != nullptr && lookAtWeight > 0.0f) {
        const Vector3 toTarget = lookAtPosition - head->position();
        if (toTarget.sqrMagnitude() > MIN_LIMB_LENGTH * MIN_LIMB_LENGTH) {
            const Quaternion facing = Quaternion::fromToRotation(head->forward(), toTarget) * head->rotation();
            head->setRotation(Quaternion::slerp(head->rotation(), facing, lookAtWeight));
        }
    }
}

} // namespace engine
