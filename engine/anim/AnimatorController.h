// An animator controller is the data an Animator runs: parameters, layers, each with states and
// the transitions between them. It is authored as an asset file (content/animators/) whose
// layers, states, transitions and conditions are written inline, and read through the type
// registry like every other asset.
//
// A state's name may carry the sub-machine it sits in, "Grounded.Grounded"; its short name is
// the part after the last dot and its full path is the layer's name, a dot and the name
// ("Base Layer.Grounded.Grounded"). Names and paths are hashed with Animator::stringToHash.
//
// compile() checks the data once and gives the tables the animator runs on. Mistakes are
// warnings that name the controller, layer and state, and leave out only the broken piece: a
// transition to an unknown state or on an unknown parameter, a speed parameter that is not a
// float, an unknown default state (the first state is taken).
#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The hash of a parameter name, state name or path: the CRC-32 of its bytes, as an int.
int animatorStringToHash(std::string_view text);

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorControllerParameter {
public:
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
class AnimatorCondition {
public:
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

class AnimatorStateTransition {
public:
    /// The destination: a state of the same layer, by name or short name.
    std::string destinationState;
    bool hasExitTime = false;
    /// Normalised time of the source at which the transition may start. Below 1 on a looping
    /// state it is met once per loop.
    float exitTime = 0.75f;
    /// [Units: s with hasFixedDuration, else fractions of the source state's length] [Limit: >= 0]
    float duration = 0.25f;
    bool hasFixedDuration = true;
    /// Normalised time at which the destination starts.
    float offset = 0.0f;
    /// All must hold. None and no exit time: the transition is refused (it would fire forever).
    std::vector<std::shared_ptr<AnimatorCondition>> conditions;
};

class AnimatorState {
public:
    /// "Idle", or with its sub-machine "Grounded.Grounded".
    std::string name;
    std::string tag;
    /// [Units: s] 0: the clip's duration, or 1 without a clip.
    float length = 0.0f;
    float speed = 1.0f;
    /// [opt] A float parameter that multiplies the speed.
    std::string speedParameter;
    bool loop = false;
    /// [opt] The pose the state plays.
    std::shared_ptr<AnimationClip> clip;
    /// Names of state machine behaviours made for this state (see StateMachineBehaviour).
    std::vector<std::string> behaviours;
    std::vector<std::shared_ptr<AnimatorStateTransition>> transitions;
};

class AnimatorControllerLayer {
public:
    std::string name;
    /// The first layer always weighs 1.
    float defaultWeight = 1.0f;
    /// [opt] Empty: the first state.
    std::string defaultState;
    /// Whether the inverse-kinematics pass runs for this layer.
    bool iKPass = false;
    std::vector<std::shared_ptr<AnimatorState>> states;
    /// Tried before the current state's own, from every state.
    std::vector<std::shared_ptr<AnimatorStateTransition>> anyStateTransitions;
};

/// The checked tables an animator runs on. [internal to engine/anim]
struct CompiledCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;
    float threshold = 0.0f;
};

struct CompiledTransition {
    int destination = 0;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
    std::vector<CompiledCondition> conditions;
};

struct CompiledState {
    std::string name;
    std::string fullPath;
    int nameHash = 0;
    int shortNameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    float length = 1.0f;
    float speed = 1.0f;
    int speedParameter = -1;
    bool loop = false;
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::string> behaviours;
    std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = -1;
    bool iKPass = false;
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> anyStateTransitions;

    /// The state of that full path, name or short name (tried in that order), or -1.
    int findState(std::string_view name) const;
    /// The state whose full path, name or short name hashes to `hash`, or -1.
    int findState(int hash) const;
};

struct CompiledParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct CompiledController {
    std::string name;
    std::vector<CompiledParameter> parameters;
    std::vector<CompiledLayer> layers;

    int findParameter(std::string_view name) const;
    int findParameter(int hash) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<std::shared_ptr<AnimatorControllerParameter>> parameters;
    std::vector<std::shared_ptr<AnimatorControllerLayer>> layers;

    /// The checked tables, made on the first call and kept (warnings are logged then). Call
    /// changed() after editing the fields of a controller that has been compiled.
    std::shared_ptr<const CompiledController> compile() const;
    void changed() { compiled.reset(); }

private:
    mutable std::shared_ptr<const CompiledController> compiled;
};

} // namespace engine
