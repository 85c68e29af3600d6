// The animator's callbacks to the components of its object. A component that wants them derives
// from AnimatorCallbacks beside engine::Component; the animator finds it by type each frame.
//
// Within the animator pass (after components' Update, before LateUpdate), per animator:
//   states and transitions advance, the pose is written, OnAnimatorMove, then for every layer
//   with its IK pass on OnAnimatorIK(layer), then the IK goals set so far are applied.
#pragma once

namespace engine {

class AnimatorCallbacks {
public:
    virtual ~AnimatorCallbacks() = default;
    /// After the pose is written; root motion is the receiver's to apply (the animator's own
    /// clips carry none).
    virtual void OnAnimatorMove() {}
    /// Set IK goals and the look-at target here; they apply right after the last layer's call.
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }
};

} // namespace engine
