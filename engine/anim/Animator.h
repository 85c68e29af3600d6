// The animator: runs an AnimatorController's states on its object. Each layer has a current state
// and, during a transition, a next one; their normalised times (whole loops + fraction) advance
// by the state's speed over its length. Transitions start when their conditions hold and, with an
// exit time, when the source's normalised time reaches it; triggers are used up by the transition
// that fires on them. play and crossFade are requests applied at the layer's next update, as the
// transitions are, so state info read in Update describes the pose of the last animator pass.
//
// The frame runs every enabled animator once, after components' Update (see AnimatorCallbacks
// for the order inside the pass). Bad names (an unknown parameter, state or layer) are one
// warning and no change; reading an unknown parameter gives its zero value.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/PoseBinding.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

/// What a layer is playing, as read between animator passes.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    /// The hash of the state's name within its layer ("Grounded.Grounded").
    int nameHash = 0;
    int tagHash = 0;
    /// Whole loops plus the fraction of the current one.
    float normalizedTime = 0.0f;
    /// [Units: s]
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    /// True when `name` is the state's full path, name or short name.
    bool isName(std::string_view name) const;
    bool isTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    /// The destination state's full path hash; 0 outside a transition.
    int fullPathHash = 0;
    /// Progress of the transition, 0..1; also the destination's blend weight.
    float normalizedTime = 0.0f;
    /// [Units: s]
    float duration = 0.0f;
};

enum class AvatarIKGoal : std::uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

/// A state was entered or left, sent to the animator's state hooks.
struct AnimatorStateEvent {
    enum class Kind : std::uint8_t { Enter, Exit };
    Kind kind = Kind::Enter;
    int layerIndex = 0;
    AnimatorStateInfo state;
};

class Animator : public Component {
public:
    /// Seconds in a damped setFloat below which the value is set at once.
    static constexpr float MIN_DAMP_TIME = 1e-4f;
    /// `play` without a time: restart unless the state is already the current one.
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    Animator() = default;
    /// Copies the settings (controller, avatar, speed, modes); the copy binds on its own Awake.
    Animator(const Animator& other);

    /// The same hash as the controller's names.
    static int stringToHash(std::string_view text) { return animatorStringToHash(text); }

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller; }
    /// Binds the new controller at once: parameters take their defaults, layers their default
    /// states. [opt] null: the animator stops driving anything.
    void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> value);
    const std::shared_ptr<Avatar>& avatar() const { return avatarMap; }
    void setAvatar(std::shared_ptr<Avatar> value);
    /// Binds again: the bone map, the clips' transforms, parameters and states from the start.
    void rebind();

    /// Multiplies every state's speed.
    float speed = 1.0f;
    bool applyRootMotion = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Parameters, by name or by the hash of the name.
    void setFloat(std::string_view name, float value);
    void setFloat(int id, float value);
    /// Moves the float towards `value` with a critically damped spring of `dampTime` seconds over
    /// `deltaTime` (the same spring as Mathf::smoothDamp, keeping its velocity per parameter).
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setFloat(int id, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    void setInteger(std::string_view name, int value);
    void setInteger(int id, int value);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setBool(std::string_view name, bool value);
    void setBool(int id, bool value);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);
    int parameterCount() const;

    // Layers and states.
    int layerCount() const { return static_cast<int>(layers.size()); }
    /// Empty for an index out of range.
    std::string getLayerName(int layerIndex) const;
    /// -1 when there is no such layer.
    int getLayerIndex(std::string_view layerName) const;
    float getLayerWeight(int layerIndex) const;
    /// [Limit: 0..1] The first layer always weighs 1.
    void setLayerWeight(int layerIndex, float weight);
    /// An empty info (all zero) for a layer out of range or without states.
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layerIndex) const;
    /// The destination of the running transition; empty outside one.
    AnimatorStateInfo getNextAnimatorStateInfo(int layerIndex) const;
    bool isInTransition(int layerIndex) const;
    AnimatorTransitionInfo getAnimatorTransitionInfo(int layerIndex) const;
    bool hasState(int layerIndex, int stateHash) const;

    /// Switches to the state at the next update, at `normalizedTime` (KEEP_TIME: see above).
    /// `layer` -1: the first layer that has the state. Unknown state: logged, nothing changes.
    void play(std::string_view stateName, int layer = -1, float normalizedTime = KEEP_TIME);
    void play(int stateHash, int layer = -1, float normalizedTime = KEEP_TIME);
    /// Starts a transition to the state at the next update, lasting `normalizedTransitionDuration`
    /// of the current state's length, the destination starting at `normalizedTimeOffset`.
    void crossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void crossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    /// As crossFade, with the duration in seconds.
    void crossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    /// One animator pass of `deltaTime` seconds (the frame calls it; tests and tools may too).
    /// [Limit: deltaTime >= 0, finite; else no change]
    void update(float deltaTime);

    // Humanoid: the bone map and inverse kinematics.
    bool isHuman() const { return avatarMap != nullptr && avatarMap->isHuman(); }
    /// The skeleton's transform for `bone`, or null (not humanoid, or not mapped or found).
    Transform* getBoneTransform(HumanBodyBones bone) const;
    void setIKPosition(AvatarIKGoal goal, const Vector3& position);
    void setIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    /// [Limit: 0..1] 0 leaves the limb as animated, 1 puts its end on the goal.
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 getIKPosition(AvatarIKGoal goal) const;
    Quaternion getIKRotation(AvatarIKGoal goal) const;
    float getIKPositionWeight(AvatarIKGoal goal) const;
    float getIKRotationWeight(AvatarIKGoal goal) const;
    void setLookAtPosition(const Vector3& position);
    /// [Limit: 0..1] How far the head turns towards the look-at position.
    void setLookAtWeight(float weight);

    /// State hooks: called for every state entered or left, after the layer's step and before the
    /// pose. Returns an id for removeStateHook. The callback may change the animator.
    using StateHook = std::function<void(const AnimatorStateEvent&)>;
    int addStateHook(StateHook hook);
    void removeStateHook(int id);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Request : std::uint8_t { None, Play, CrossFade };
    struct LayerRuntime {
        int current = -1;
        float currentTime = 0.0f;
        int next = -1;
        float nextTime = 0.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
        Request request = Request::None;
        int requestState = -1;
        float requestTime = 0.0f;
        float requestDuration = 0.0f;
        bool bRequestFixed = false;
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    void bind();
    int parameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* caller) const;
    int parameterIndex(int id, AnimatorControllerParameterType type, const char* caller) const;
    void request(Request kind, int layer, int stateHash, std::string_view label, float time, float duration,
                 bool bFixed, const char* caller);
    float stateSpeed(const CompiledState& state) const;
    void stepLayer(int layerIndex, float deltaTime);
    void applyRequest(int layerIndex);
    bool conditionsHold(const CompiledTransition& t) const;
    const CompiledTransition* firstReady(int layerIndex, float previousTime) const;
    void startTransition(int layerIndex, const CompiledTransition& t);
    void finishTransition(int layerIndex);
    void enterState(int layerIndex, int state, float time);
    void queueEvent(AnimatorStateEvent::Kind kind, int layerIndex, int state, float time);
    void dispatchEvents();
    AnimatorStateInfo infoFor(int layerIndex, int state, float time) const;
    void writePose();
    void runCallbacks();
    void solveIK();

    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<Avatar> avatarMap;
    std::shared_ptr<const CompiledController> compiled;
    std::vector<LayerRuntime> layers;
    std::vector<ParameterValue> parameters;
    /// Clip slot of each state of each layer in `pose` (-1 without a clip).
    std::vector<std::vector<int>> clipSlots;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;
    std::array<Ref<Transform>, HUMAN_BONE_COUNT> bones{};
    std::array<IKGoal, 4> goals{};
    Vector3 lookAtPosition;
    float lookAtWeight = 0.0f;
    PoseBinding pose;
    std::vector<AnimatorStateEvent> events;
    std::vector<std::pair<int, StateHook>> hooks;
    int nextHookId = 1;
    bool bBound = false;
    bool bDispatching = false;
};

} // namespace engine
