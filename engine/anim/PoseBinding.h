// The transforms that a set of clips animate below one root object, their rest pose, and the
// weighted blend of clip samples written back in one pass. Layers blend over each other: each
// layer's samples are gathered, then laid over the pose so far by the layer's weight.
// [internal to engine/anim]
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnimationClip;
class Transform;
class TransformCurve;

class PoseBinding {
public:
    /// Forgets every binding; the transforms keep their pose.
    void clear();
    /// Binds the clip's valid curves to the transforms their paths name below `root` (a missing
    /// path is one warning naming `where`) and returns the clip's slot; a clip bound before gets
    /// its old slot. Null clip: -1.
    int bindClip(Transform& root, const AnimationClip* clip, const std::string& where);
    bool empty() const { return targets.empty(); }

    /// Starts a frame: the running pose is the rest pose, nothing is touched yet.
    void beginPose();
    /// Starts one layer's gathering.
    void beginLayer();
    /// Adds the clip's sample at `time` with `weight`. [slot from bindClip; -1 does nothing]
    void addSample(int slot, float time, float weight);
    /// Lays the gathered layer over the running pose by `weight` [0..1]. A transform whose
    /// gathered weight is below 1 takes the running pose for the rest.
    void commitLayer(float weight);
    /// Writes the running pose to every transform a layer touched this frame.
    void writePose();

private:
    struct Target {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 position;
        Quaternion rotation;
        Vector3 layerPosition;
        Quaternion layerRotation;
        float layerPositionWeight = 0.0f;
        float layerRotationWeight = 0.0f;
        bool bTouched = false;
    };
    struct BoundClip {
        const AnimationClip* clip = nullptr;
        std::vector<std::pair<int, const TransformCurve*>> curves;
    };

    int targetFor(Transform& transform);

    std::vector<Target> targets;
    std::vector<BoundClip> clips;
};

} // namespace engine
