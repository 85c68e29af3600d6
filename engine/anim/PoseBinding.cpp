/*
 * Blends clip samples into local transforms through running and per-layer values kept for each
 * target. Clips are bound first, which records the rest pose. A frame then runs beginPose, for
 * each layer beginLayer, addSample and commitLayer, and finally writePose.
 */
#include "engine/anim/PoseBinding.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Both lists go together, because bound curves refer to targets by index. Slots handed out earlier
// become invalid.
void PoseBinding::clear()
{
    targets.clear();
    clips.clear();
}

// Returns an index and not a pointer, as the vector may move when it grows. The rest pose is
// whatever the transform holds when first bound.
int PoseBinding::targetFor(Transform& transform)
{
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].transform.get() == &transform) {
            return static_cast<int>(i);
        }
    }
    Target t;
    t.transform = &transform;
    t.restPosition = transform.localPosition();
    t.restRotation = transform.localRotation();
    targets.push_back(t);
    return static_cast<int>(targets.size() - 1);
}

int PoseBinding::bindClip(Transform& root, const AnimationClip* clip, const std::string& where)
{
    if (clip == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].clip == clip) {
            return static_cast<int>(i);
        }
    }
    BoundClip bound;
    bound.clip = clip;
    const std::string clipWhere = where + " clip '" + clip->name + "'";
    for (const auto& curve : clip->curves) {
        if (curve == nullptr || !curve->check(clipWhere)) {
            continue;
        }
        Transform* target = curve->path.empty() ? &root : root.find(curve->path);
        if (target == nullptr) {
            Log::warning("PoseBinding::bindClip: " + clipWhere + ": no transform at '" + curve->path + "'");
            continue;
        }
        // Keeps raw pointers to clip and curve, so the clip must outlive the binding.
        bound.curves.emplace_back(targetFor(*target), curve.get());
    }
    // Stored even when no curve was bound, so binding the clip again finds its slot and does not
    // repeat the warnings.
    clips.push_back(std::move(bound));
    return static_cast<int>(clips.size() - 1);
}

void PoseBinding::beginPose()
{
    for (Target& t : targets) {
        t.position = t.restPosition;
        t.rotation = t.restRotation;
        t.bTouched = false;
    }
}

void PoseBinding::beginLayer()
{
    for (Target& t : targets) {
        t.layerPosition = Vector3::zero();
        // All zero and not identity, because this is a sum that identity would bias.
        t.layerRotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        t.layerPositionWeight = 0.0f;
        t.layerRotationWeight = 0.0f;
    }
}

void PoseBinding::addSample(int slot, float time, float weight)
{
    // Written as a negated comparison so that a NaN weight is refused too.
    if (slot < 0 || static_cast<std::size_t>(slot) >= clips.size() || !(weight > 0.0f)) {
        return;
    }
    for (const auto& [index, curve] : clips[static_cast<std::size_t>(slot)].curves) {
        Target& t = targets[static_cast<std::size_t>(index)];
        if (curve->hasPositions()) {
            t.layerPosition += curve->positionAt(time) * weight;
            t.layerPositionWeight += weight;
        }
        if (curve->hasRotations()) {
            Quaternion q = curve->rotationAt(time);
            // Keep the summed quaternions in one hemisphere so the average does not cancel out.
            if (t.layerRotationWeight > 0.0f && Quaternion::dot(q, t.layerRotation) < 0.0f) {
                q = Quaternion(-q.x, -q.y, -q.z, -q.w);
            }
            t.layerRotation = Quaternion(t.layerRotation.x + q.x * weight, t.layerRotation.y + q.y * weight,
                                         t.layerRotation.z + q.z * weight, t.layerRotation.w + q.w * weight);
            t.layerRotationWeight += weight;
        }
    }
}

void PoseBinding::commitLayer(float weight)
{
    if (!(weight > 0.0f)) {
        return;
    }
    weight = weight > 1.0f ? 1.0f : weight;
    for (Target& t : targets) {
        if (t.layerPositionWeight > 0.0f) {
            const float w = t.layerPositionWeight;
            // Example: a sample of 10 at weight 0.25 sums to 2.5. Over a running value of 4 the
            // layer is 2.5 + 4 * 0.75 = 5.5, and a layer weight of 0.5 gives 4.75. From a total of
            // 1 upwards the sum is averaged instead.
            Vector3 layer = w >= 1.0f ? t.layerPosition / w : t.layerPosition + t.position * (1.0f - w);
            t.position = Vector3::lerpUnclamped(t.position, layer, weight);
            t.bTouched = true;
        }
        if (t.layerRotationWeight > 0.0f) {
            const float w = t.layerRotationWeight;
            const Quaternion summed = Quaternion::normalize(t.layerRotation);
            const Quaternion layer = w >= 1.0f ? summed : Quaternion::slerp(t.rotation, summed, w);
            t.rotation = Quaternion::slerp(t.rotation, layer, weight);
            t.bTouched = true;
        }
    }
}

// Position and rotation are written together, so a target with only one of them animated gets its
// rest value for the other.
void PoseBinding::writePose()
{
    for (Target& t : targets) {
        Transform* transform = t.transform.get();
        if (transform == nullptr || !t.bTouched) {
            continue;
        }
        transform->setLocalPosition(t.position);
        transform->setLocalRotation(t.rotation);
    }
}

} // namespace engine
