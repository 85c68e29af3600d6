/*
 * Runs an animation state machine on a game object: bind turns the controller into per-layer
 * runtime state, and each update steps the layers, reports state changes, blends the pose and
 * calls the animator callbacks. Parameter setters and play or cross-fade calls only store values
 * and requests, which the next update reads layer by layer. State changes are queued as events
 * while layers step and are delivered once they have all stepped. The parameter, layer, clip slot
 * and behaviour arrays share their indices with the compiled controller, so bind rebuilds them
 * together.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using ParamType = AnimatorControllerParameterType;

const char* typeName(ParamType type)
{
    switch (type) {
    case ParamType::Float:
        return "float";
    case ParamType::Int:
        return "int";
    case ParamType::Bool:
        return "bool";
    case ParamType::Trigger:
        return "trigger";
    }
    // Reached only for a value outside the listed enumerators, since each case above returns.
    return "?";
}

/// Whether the exit time was reached on the way from `previous` to `now` (normalised times).
/// Below 1 on a looping state it is met once per loop; otherwise from that time on.
bool exitReached(const CompiledTransition& t, bool bLoop, float previous, float now)
{
    // Without an exit time the transition depends on its conditions alone.
    if (!t.hasExitTime) {
        return true;
    }
    // The looping test is true only on the step that crosses the exit time, so conditions must
    // hold on that same step or wait for the next loop. With exit time 0.75, a step from 1.7 to
    // 1.8 gives floor(1.05) = 1 against floor(0.95) = 0 and is met; 1.8 to 1.9 gives 1 against 1
    // and is not. The first comparison rejects crossings at negative times, before the exit time
    // itself has come.
    if (bLoop && t.exitTime < 1.0f) {
        return now >= t.exitTime && std::floor(now - t.exitTime) > std::floor(previous - t.exitTime);
    }
    // This stays true once reached, so a condition that turns true later can still start the
    // transition.
    return now >= t.exitTime;
}

/// The clip time for a state at normalised time `t`.
float clipTime(const CompiledState& state, float t)
{
    // A state without a clip still has a running normalised time; only its sample time is fixed at
    // zero.
    if (state.clip == nullptr) {
        return 0.0f;
    }
    // Looping keeps the fractional part, so 2.25 samples at 0.25 and -0.25 wraps to 0.75. A state
    // that does not loop holds its first or last frame outside 0 to 1.
    const float fraction = state.loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    return fraction * state.clip->duration();
}

/// Searches `root`'s hierarchy, depth first, for a transform named `name`.
Transform* findDeep(Transform& root, std::string_view name)
{
    // The root is tested before its children, so with duplicate names the first match in
    // depth-first order wins.
    if (root.gameObject().name() == name) {
        return &root;
    }
    for (int i = 0; i < root.childCount(); ++i) {
        if (Transform* found = findDeep(*root.getChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Accepts any of the three hashes kept for a state, so callers may pass the full path or one of
// the shorter forms.
bool AnimatorStateInfo::isName(std::string_view name) const
{
    const int hash = animatorStringToHash(name);
    return hash == fullPathHash || hash == nameHash || hash == shortNameHash;
}

bool AnimatorStateInfo::isTag(std::string_view tag) const
{
    return animatorStringToHash(tag) == tagHash;
}

// Copies the configuration only. Parameters, layers, bones, queued events and hooks are not
// carried over, because they belong to the source's own hierarchy and playback; the copy has to
// bind for itself.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), applyRootMotion(other.applyRootMotion), updateMode(other.updateMode),
      controller(other.controller), avatarMap(other.avatarMap)
{}

// Before the first bind the new controller is just stored and Awake picks it up. Afterwards it is
// bound at once, which resets parameters, layer weights and current states and drops undelivered
// events.
void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> value)
{
    controller = std::move(value);
    if (bBound) {
        bind();
    }
}

void Animator::setAvatar(std::shared_ptr<Avatar> value)
{
    // Bones are looked up inside bind, so a new avatar costs a full rebind, including the reset of
    // parameters and states.
    avatarMap = std::move(value);
    if (bBound) {
        bind();
    }
}

void Animator::rebind()
{
    bind();
}

void Animator::Awake()
{
    // A rebind before Awake has already done the work; binding again would discard parameters set
    // in between.
    if (!bBound) {
        bind();
    }
}

// Registration follows the enabled state and is undone in OnDisable. Neither touches playback, so
// layers and parameters keep their values while the animator is disabled.
void Animator::OnEnable()
{
    AnimationSystem::get().add(*this);
}

void Animator::OnDisable()
{
    AnimationSystem::get().remove(*this);
}

// bind: compile the controller, reset parameters and layers, bind clips, bones and behaviours.
void Animator::bind()
{
    // Set even when there is no controller, so that a controller or avatar assigned later triggers
    // a bind straight away.
    bBound = true;
    compiled = controller != nullptr ? controller->compile() : nullptr;
    layers.clear();
    parameters.clear();
    clipSlots.clear();
    behaviours.clear();
    // Queued events name layers and states of the previous controller, so they must not outlive
    // it.
    events.clear();
    pose.clear();
    // Cleared separately because the loop below skips bones the avatar does not name, and without
    // an avatar it does not run; old transforms would otherwise stay.
    for (auto& bone : bones) {
        bone = nullptr;
    }
    if (avatarMap != nullptr) {
        for (std::size_t i = 0; i < HUMAN_BONE_COUNT; ++i) {
            const std::string_view boneName = avatarMap->boneNameFor(static_cast<HumanBodyBones>(i));
            if (boneName.empty()) {
                continue;
            }
            // The search starts at this object's own transform. A missing bone is only a warning
            // and leaves a null entry, which getBoneTransform returns as it is.
            bones[i] = findDeep(transform(), boneName);
            if (bones[i] == nullptr) {
                Log::warning("Animator::bind: " + gameObject().name() + ": no bone '" + std::string(boneName) +
                             "' for " + std::string(humanBoneNames()[i]));
            }
        }
    }
    // Bones are already resolved here, so they can be filled even without a controller, while
    // parameters and layers stay empty.
    if (compiled == nullptr) {
        return;
    }
    // Values are pushed in compiled order, so an index from findParameter is valid in both arrays.
    for (const CompiledParameter& p : compiled->parameters) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Triggers always start unset, whatever default the controller holds for them; only real
        // bools take theirs.
        v.b = p.type == ParamType::Bool && p.defaultBool;
        parameters.push_back(v);
    }
    const std::string where = gameObject().name() + " controller '" + compiled->name + "'";
    for (std::size_t li = 0; li < compiled->layers.size(); ++li) {
        const CompiledLayer& layer = compiled->layers[li];
        LayerRuntime runtime;
        runtime.weight = layer.defaultWeight;
        // One entry is added per layer here, and one per state below, so clipSlots[layer][state]
        // and behaviours[layer][state] use the compiled indices.
        auto& slots = clipSlots.emplace_back();
        auto& made = behaviours.emplace_back();
        for (const CompiledState& state : layer.states) {
            // A slot is pushed for states without a clip too; skipping one would shift the slots
            // of the states after it.
            slots.push_back(pose.bindClip(transform(), state.clip.get(), where));
            auto& list = made.emplace_back();
            for (const std::string& name : state.behaviours) {
                // An unknown behaviour name is logged and left out of the list, and the state
                // still works with the others.
                if (auto b = StateMachineBehaviour::create(name)) {
                    list.push_back(std::move(b));
                } else {
                    std::string message = "Animator::bind: " + where;
                    message += " state '" + state.fullPath + "': no behaviour '" + name + "'";
                    Log::warning(message);
                }
            }
        }
        // The runtime must be stored before enterState, which indexes layers by number. The Enter
        // event it queues is delivered by the next update, not during bind.
        layers.push_back(runtime);
        // A negative default leaves the layer without a current state; it then does nothing until
        // a play or cross-fade request gives it one.
        if (layer.defaultState >= 0) {
            enterState(static_cast<int>(li), layer.defaultState, 0.0f);
        }
    }
}

// Turns the name into the stored hash and hands over to the id overload, so the type check lives
// in one place. Returns -1 after a warning when the lookup or the type fails.
int Animator::parameterIndex(std::string_view name, ParamType type, const char* caller) const
{
    const int index = compiled != nullptr ? compiled->findParameter(name) : -1;
    if (index < 0) {
        Log::warning(std::string("Animator::") + caller + ": " + gameObject().name() + ": no parameter '" +
                     std::string(name) + "'");
        return -1;
    }
    return parameterIndex(compiled->parameters[static_cast<std::size_t>(index)].nameHash, type, caller);
}

int Animator::parameterIndex(int id, ParamType type, const char* caller) const
{
    const int index = compiled != nullptr ? compiled->findParameter(id) : -1;
    if (index < 0) {
        Log::warning(std::string("Animator::") + caller + ": " + gameObject().name() + ": no parameter of hash " +
                     std::to_string(id));
        return -1;
    }
    const ParamType actual = compiled->parameters[static_cast<std::size_t>(index)].type;
    // Triggers are bools that transitions reset; the bool accessors reach them too.
    const bool bFits = actual == type || (type == ParamType::Bool && actual == ParamType::Trigger);
    // Callers treat -1 as "do nothing" or "return the zero value", so a wrong type never reads or
    // writes another field of the parameter.
    if (!bFits) {
        Log::warning(std::string("Animator::") + caller + ": " + gameObject().name() + ": '" +
                     compiled->parameters[static_cast<std::size_t>(index)].name + "' is a " + typeName(actual) +
                     " parameter");
        return -1;
    }
    return index;
}

void Animator::setFloat(std::string_view name, float value)
{
    // A value that is not finite is dropped without a warning, so it cannot enter conditions or
    // state speeds. Clearing the velocity makes a later damped set start from rest instead of with
    // the speed of an earlier one.
    if (const int i = parameterIndex(name, ParamType::Float, "setFloat"); i >= 0 && std::isfinite(value)) {
        parameters[static_cast<std::size_t>(i)].f = value;
        parameters[static_cast<std::size_t>(i)].velocity = 0.0f;
    }
}

void Animator::setFloat(int id, float value)
{
    if (const int i = parameterIndex(id, ParamType::Float, "setFloat"); i >= 0 && std::isfinite(value)) {
        parameters[static_cast<std::size_t>(i)].f = value;
        parameters[static_cast<std::size_t>(i)].velocity = 0.0f;
    }
}

void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime)
{
    // The lookup here reports an unknown name by its text; the id overload would only be able to
    // print a hash.
    if (const int i = parameterIndex(name, ParamType::Float, "setFloat"); i >= 0) {
        setFloat(compiled->parameters[static_cast<std::size_t>(i)].nameHash, value, dampTime, deltaTime);
    }
}

void Animator::setFloat(int id, float value, float dampTime, float deltaTime)
{
    const int i = parameterIndex(id, ParamType::Float, "setFloat");
    if (i < 0 || !std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        return;
    }
    ParameterValue& p = parameters[static_cast<std::size_t>(i)];
    // Very short damping times jump straight to the target, with the velocity cleared as in the
    // undamped setter.
    if (dampTime < MIN_DAMP_TIME) {
        p.f = value;
        p.velocity = 0.0f;
        return;
    }
    // The velocity lives in the parameter between calls, so damping is meant to be called
    // repeatedly, each time with the time passed since the last call.
    p.f = Mathf::smoothDamp(p.f, value, p.velocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::getFloat(std::string_view name) const
{
    const int i = parameterIndex(name, ParamType::Float, "getFloat");
    // A failed lookup also gives zero, so only the logged warning tells it apart from a parameter
    // whose value is zero.
    return i >= 0 ? parameters[static_cast<std::size_t>(i)].f : 0.0f;
}

float Animator::getFloat(int id) const
{
    const int i = parameterIndex(id, ParamType::Float, "getFloat");
    return i >= 0 ? parameters[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setInteger(std::string_view name, int value)
{
    if (const int i = parameterIndex(name, ParamType::Int, "setInteger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].i = value;
    }
}

void Animator::setInteger(int id, int value)
{
    if (const int i = parameterIndex(id, ParamType::Int, "setInteger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].i = value;
    }
}

int Animator::getInteger(std::string_view name) const
{
    const int i = parameterIndex(name, ParamType::Int, "getInteger");
    return i >= 0 ? parameters[static_cast<std::size_t>(i)].i : 0;
}

int Animator::getInteger(int id) const
{
    const int i = parameterIndex(id, ParamType::Int, "getInteger");
    return i >= 0 ? parameters[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setBool(std::string_view name, bool value)
{
    // Writing true to a trigger this way has the same effect as setTrigger, including the reset
    // when a transition uses it.
    if (const int i = parameterIndex(name, ParamType::Bool, "setBool"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = value;
    }
}

void Animator::setBool(int id, bool value)
{
    if (const int i = parameterIndex(id, ParamType::Bool, "setBool"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = value;
    }
}

bool Animator::getBool(std::string_view name) const
{
    const int i = parameterIndex(name, ParamType::Bool, "getBool");
    return i >= 0 && parameters[static_cast<std::size_t>(i)].b;
}

bool Animator::getBool(int id) const
{
    const int i = parameterIndex(id, ParamType::Bool, "getBool");
    return i >= 0 && parameters[static_cast<std::size_t>(i)].b;
}

void Animator::setTrigger(std::string_view name)
{
    // The trigger stays set across updates until a transition that lists it starts or resetTrigger
    // clears it.
    if (const int i = parameterIndex(name, ParamType::Trigger, "setTrigger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = true;
    }
}

void Animator::setTrigger(int id)
{
    if (const int i = parameterIndex(id, ParamType::Trigger, "setTrigger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = true;
    }
}

void Animator::resetTrigger(std::string_view name)
{
    if (const int i = parameterIndex(name, ParamType::Trigger, "resetTrigger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = false;
    }
}

void Animator::resetTrigger(int id)
{
    if (const int i = parameterIndex(id, ParamType::Trigger, "resetTrigger"); i >= 0) {
        parameters[static_cast<std::size_t>(i)].b = false;
    }
}

int Animator::parameterCount() const
{
    // Zero until bind has run with a controller that compiles.
    return static_cast<int>(parameters.size());
}

std::string Animator::getLayerName(int layerIndex) const
{
    return layerIndex >= 0 && layerIndex < layerCount() ? compiled->layers[static_cast<std::size_t>(layerIndex)].name
                                                        : std::string();
}

int Animator::getLayerIndex(std::string_view layerName) const
{
    // With duplicate layer names the lowest index is returned.
    for (int i = 0; i < layerCount(); ++i) {
        if (compiled->layers[static_cast<std::size_t>(i)].name == layerName) {
            return i;
        }
    }
    return -1;
}

float Animator::getLayerWeight(int layerIndex) const
{
    return layerIndex >= 0 && layerIndex < layerCount() ? layers[static_cast<std::size_t>(layerIndex)].weight : 0.0f;
}

void Animator::setLayerWeight(int layerIndex, float weight)
{
    // Layer 0 is blended at full weight in writePose whatever its stored weight, so setting it is
    // ignored quietly; other bad indices and weights that are not finite are logged.
    if (layerIndex <= 0 || layerIndex >= layerCount() || !std::isfinite(weight)) {
        if (layerIndex != 0) {
            Log::warning("Animator::setLayerWeight: " + gameObject().name() + ": no layer " +
                         std::to_string(layerIndex) + " (or a weight that is not finite)");
        }
        return;
    }
    // Out-of-range weights are limited, so 1.5 is stored as 1. The value lasts until the next bind
    // restores the layer's default.
    layers[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Builds a copy of the state's data with the given time. A bad layer or a negative state yields a
// default info, which is how the "next state" query answers when no transition runs.
AnimatorStateInfo Animator::infoFor(int layerIndex, int state, float time) const
{
    AnimatorStateInfo info;
    if (layerIndex < 0 || layerIndex >= layerCount() || state < 0) {
        return info;
    }
    const CompiledState& s =
        compiled->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.nameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = time;
    info.length = s.length;
    info.speed = s.speed;
    // Read at the moment of the call, so an info held by the caller or by a queued event does not
    // follow later parameter changes.
    info.speedMultiplier = s.speedParameter >= 0 ? parameters[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layerIndex) const
{
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return {};
    }
    const LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    return infoFor(layerIndex, l.current, l.currentTime);
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layerIndex) const
{
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        return {};
    }
    const LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    return infoFor(layerIndex, l.next, l.nextTime);
}

bool Animator::isInTransition(int layerIndex) const
{
    // A next index of zero or more is the sole mark of a running transition; elapsed and duration
    // may hold stale values without it.
    return layerIndex >= 0 && layerIndex < layerCount() && layers[static_cast<std::size_t>(layerIndex)].next >= 0;
}

AnimatorTransitionInfo Animator::getAnimatorTransitionInfo(int layerIndex) const
{
    AnimatorTransitionInfo info;
    if (!isInTransition(layerIndex)) {
        return info;
    }
    const LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    // The hash reported is that of the destination state, not of the transition itself.
    info.fullPathHash = infoFor(layerIndex, l.next, 0.0f).fullPathHash;
    info.duration = l.duration;
    // With 0.1 s elapsed of 0.4 s this gives 0.25. A duration of zero counts as complete, which
    // also avoids the division.
    info.normalizedTime = l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
    return info;
}

bool Animator::hasState(int layerIndex, int stateHash) const
{
    return layerIndex >= 0 && layerIndex < layerCount() &&
           compiled->layers[static_cast<std::size_t>(layerIndex)].findState(stateHash) >= 0;
}

void Animator::play(std::string_view stateName, int layer, float normalizedTime)
{
    // The text is hashed for the lookup and also passed along as the label for warnings; the hash
    // overload passes an empty label and its warnings print the number.
    request(Request::Play, layer, animatorStringToHash(stateName), stateName, normalizedTime, 0.0f, false, "play");
}

void Animator::play(int stateHash, int layer, float normalizedTime)
{
    request(Request::Play, layer, stateHash, {}, normalizedTime, 0.0f, false, "play");
}

void Animator::crossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset)
{
    // The duration here is a fraction of the source state's length, which is converted to seconds
    // when the transition starts; crossFadeInFixedTime passes seconds directly.
    request(Request::CrossFade, layer, animatorStringToHash(stateName), stateName, normalizedTimeOffset,
            normalizedTransitionDuration, false, "crossFade");
}

void Animator::crossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset)
{
    request(Request::CrossFade, layer, stateHash, {}, normalizedTimeOffset, normalizedTransitionDuration, false,
            "crossFade");
}

void Animator::crossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTimeOffset)
{
    request(Request::CrossFade, layer, animatorStringToHash(stateName), stateName, normalizedTimeOffset, seconds, true,
            "crossFadeInFixedTime");
}

// Validates and stores a request without changing the playing state, so it can be called from
// hooks. Each layer has one request slot: a second call before the next update replaces the first.
void Animator::request(Request kind, int layer, int stateHash, std::string_view label, float time, float duration,
                       bool bFixed, const char* caller)
{
    const std::string name = label.empty() ? "of hash " + std::to_string(stateHash) : "'" + std::string(label) + "'";
    // KEEP_TIME is accepted for Play only; a cross-fade uses its time as a start offset and needs
    // a real number.
    const bool bTimeOk = std::isfinite(time) || (kind == Request::Play && time == KEEP_TIME);
    if (!bTimeOk || !std::isfinite(duration) || duration < 0.0f) {
        Log::warning(std::string("Animator::") + caller + ": " + gameObject().name() + ": bad time or duration for " +
                     name);
        return;
    }
    int found = -1;
    int state = -1;
    // A negative layer searches from layer 0 upwards and takes the first that has the state.
    // Otherwise the loop runs for the given layer alone, or not at all if it is out of range,
    // which ends in the same warning.
    for (int li = layer < 0 ? 0 : layer; li < layerCount() && (layer < 0 || li == layer); ++li) {
        state = compiled->layers[static_cast<std::size_t>(li)].findState(stateHash);
        if (state >= 0) {
            found = li;
            break;
        }
    }
    if (found < 0) {
        Log::warning(std::string("Animator::") + caller + ": " + gameObject().name() + ": no state " + name +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    LayerRuntime& l = layers[static_cast<std::size_t>(found)];
    l.request = kind;
    l.requestState = state;
    l.requestTime = time;
    l.requestDuration = duration;
    l.bRequestFixed = bFixed;
}

// Gives normalised time per second. A state of length 4 with speed 1, multiplier 1 and animator
// speed 2 advances 0.5 per second. The multiplier is read on each call, and the length must not be
// zero.
float Animator::stateSpeed(const CompiledState& state) const
{
    const float multiplier =
        state.speedParameter >= 0 ? parameters[static_cast<std::size_t>(state.speedParameter)].f : 1.0f;
    return state.speed * multiplier * speed / state.length;
}

void Animator::update(float deltaTime)
{
    // The dispatching flag stops a hook from starting a nested update while events are being
    // delivered. A delta of zero passes: requests are still applied, events delivered and the pose
    // written.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f || compiled == nullptr || bDispatching) {
        return;
    }
    const Ref<Animator> self(this);
    // Layers step in index order, and a trigger used by a lower layer is already reset when a
    // higher one tests its conditions.
    for (int li = 0; li < layerCount(); ++li) {
        stepLayer(li, deltaTime);
    }
    dispatchEvents();
    // A hook may have destroyed the animator or taken its controller away, and both are needed
    // below.
    if (self == nullptr || compiled == nullptr) {
        return;
    }
    // Callbacks run after the pose is written, so what they do to the bones is not overwritten by
    // this update's clips.
    writePose();
    runCallbacks();
}

// A layer's step: requests, then time, then a transition that ends, then one that starts.
void Animator::stepLayer(int layerIndex, float deltaTime)
{
    // Comes before the check for a current state, because a request is what can start an empty
    // layer.
    applyRequest(layerIndex);
    LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    if (l.current < 0) {
        return;
    }
    const auto& states = compiled->layers[static_cast<std::size_t>(layerIndex)].states;
    // Taken after the request was applied, so the exit-time test sees only the time this step
    // covers and not a jump made by play.
    float previous = l.currentTime;
    l.currentTime += deltaTime * stateSpeed(states[static_cast<std::size_t>(l.current)]);
    if (l.next >= 0) {
        const float previousNext = l.nextTime;
        l.nextTime += deltaTime * stateSpeed(states[static_cast<std::size_t>(l.next)]);
        // The blend runs on plain delta time; neither the animator's speed nor a state's speed
        // shortens it.
        l.elapsed += deltaTime;
        // While a blend runs no transition is tested, so one that is ready has to wait until the
        // blend ends.
        if (l.elapsed < l.duration) {
            return;
        }
        finishTransition(layerIndex);
        // The current state is now the former next one, so the exit test must compare times on
        // that state's clock. If the source went from 0.90 to 0.95 and the destination from 0.20
        // to 0.25, the interval to test is 0.20 to 0.25.
        previous = previousNext;
    }
    // At most one transition is picked per step, so a chain of instant transitions moves on by one
    // state per update.
    if (const CompiledTransition* t = firstReady(layerIndex, previous)) {
        startTransition(layerIndex, *t);
    }
}

void Animator::applyRequest(int layerIndex)
{
    LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    const Request kind = l.request;
    // Cleared before any return below, so a request is carried out once.
    l.request = Request::None;
    if (kind == Request::None) {
        return;
    }
    if (kind == Request::Play) {
        // Replaying the settled current state with KEEP_TIME changes nothing and raises no event.
        if (l.requestTime == KEEP_TIME && l.current == l.requestState && l.next < 0) {
            return;
        }
        // Play abandons a running blend. The destination had its Enter event when the blend began,
        // so it gets an Exit here to keep the pair complete.
        if (l.next >= 0) {
            queueEvent(AnimatorStateEvent::Kind::Exit, layerIndex, l.next, l.nextTime);
            l.next = -1;
        }
        if (l.current >= 0 && l.current != l.requestState) {
            queueEvent(AnimatorStateEvent::Kind::Exit, layerIndex, l.current, l.currentTime);
        }
        // Playing the current state again only moves its time: neither Exit nor Enter is raised.
        const bool bSame = l.current == l.requestState;
        l.current = l.requestState;
        // KEEP_TIME falls back to zero here, both for a different state and for the current one
        // when its blend was just abandoned.
        l.currentTime = l.requestTime == KEEP_TIME ? 0.0f : l.requestTime;
        if (!bSame) {
            queueEvent(AnimatorStateEvent::Kind::Enter, layerIndex, l.current, l.currentTime);
        }
        return;
    }
    // A cross-fade during a transition lets the running one end first, so two blends never stack.
    if (l.next >= 0) {
        finishTransition(layerIndex);
    }
    // Builds a transition without conditions, so starting it resets no trigger. Its destination
    // may be the current state, which then blends with itself from the new offset.
    CompiledTransition t;
    t.destination = l.requestState;
    t.duration = l.requestDuration;
    t.hasFixedDuration = l.bRequestFixed;
    t.offset = l.requestTime;
    startTransition(layerIndex, t);
}

// The conditions must all hold, and the first that fails ends the test. An empty list holds, so
// such a transition depends on its exit time alone.
bool Animator::conditionsHold(const CompiledTransition& t) const
{
    for (const CompiledCondition& c : t.conditions) {
        const ParameterValue& p = parameters[static_cast<std::size_t>(c.parameter)];
        const ParamType type = compiled->parameters[static_cast<std::size_t>(c.parameter)].type;
        // Ordered comparisons work on floats, so integer parameters are converted first.
        const float value = type == ParamType::Float ? p.f : static_cast<float>(p.i);
        bool bHolds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            bHolds = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            bHolds = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            bHolds = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            bHolds = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is cut to an integer, so 2.9 compares as 2.
            bHolds = p.i == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            bHolds = p.i != static_cast<int>(c.threshold);
            break;
        }
        if (!bHolds) {
            return false;
        }
    }
    return true;
}

// Returns the first transition that is ready, with any-state transitions ahead of the state's own
// and list order deciding within each group. Null means stay.
const CompiledTransition* Animator::firstReady(int layerIndex, float previousTime) const
{
    const LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    const CompiledLayer& layer = compiled->layers[static_cast<std::size_t>(layerIndex)];
    const CompiledState& state = layer.states[static_cast<std::size_t>(l.current)];
    // Any-state transitions never lead back into the current state: one whose condition stays
    // true would otherwise restart it every frame.
    for (const CompiledTransition& t : layer.anyStateTransitions) {
        if (t.destination != l.current && exitReached(t, state.loop, previousTime, l.currentTime) &&
            conditionsHold(t)) {
            return &t;
        }
    }
    for (const CompiledTransition& t : state.transitions) {
        if (exitReached(t, state.loop, previousTime, l.currentTime) && conditionsHold(t)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::startTransition(int layerIndex, const CompiledTransition& t)
{
    // Resetting the triggers here, and not when conditions are tested, means a trigger is used up
    // only by a transition that really starts.
    for (const CompiledCondition& c : t.conditions) {
        if (compiled->parameters[static_cast<std::size_t>(c.parameter)].type == ParamType::Trigger) {
            parameters[static_cast<std::size_t>(c.parameter)].b = false;
        }
    }
    LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    const auto& states = compiled->layers[static_cast<std::size_t>(layerIndex)].states;
    // A layer without a current state has no source length; 1 stands in, though the transition
    // then finishes at once anyway.
    const float sourceLength = l.current >= 0 ? states[static_cast<std::size_t>(l.current)].length : 1.0f;
    l.next = t.destination;
    l.nextTime = t.offset;
    l.elapsed = 0.0f;
    // A relative duration of 0.25 from a state of length 2 becomes 0.5 s, so elapsed can be
    // counted in seconds in both cases.
    l.duration = t.hasFixedDuration ? t.duration : t.duration * sourceLength;
    // The destination's Enter is queued at the start of the blend and the source's Exit at its
    // end, so during a blend both states count as entered.
    queueEvent(AnimatorStateEvent::Kind::Enter, layerIndex, l.next, l.nextTime);
    // With nothing to blend from, or no time to blend in, the destination becomes current within
    // the same step. The negated test also catches a duration that is not a number.
    if (l.current < 0 || !(l.duration > 0.0f)) {
        finishTransition(layerIndex);
    }
}

// Promotes the next state to current and keeps its clock, so its clip runs on without a jump.
// Needs a running transition; no Enter is raised, since startTransition already queued it.
void Animator::finishTransition(int layerIndex)
{
    LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    if (l.current >= 0) {
        queueEvent(AnimatorStateEvent::Kind::Exit, layerIndex, l.current, l.currentTime);
    }
    l.current = l.next;
    l.currentTime = l.nextTime;
    l.next = -1;
    l.elapsed = 0.0f;
    l.duration = 0.0f;
}

// Sets a state directly, without an Exit for an earlier one; bind uses it on freshly created
// layers.
void Animator::enterState(int layerIndex, int state, float time)
{
    LayerRuntime& l = layers[static_cast<std::size_t>(layerIndex)];
    l.current = state;
    l.currentTime = time;
    queueEvent(AnimatorStateEvent::Kind::Enter, layerIndex, state, time);
}

void Animator::queueEvent(AnimatorStateEvent::Kind kind, int layerIndex, int state, float time)
{
    AnimatorStateEvent e;
    e.kind = kind;
    e.layerIndex = layerIndex;
    // The state's data is captured now, so the event keeps the time and speed of the change even
    // if the layer moves on before delivery.
    e.state = infoFor(layerIndex, state, time);
    events.push_back(e);
}

// Hooks may play states, add hooks or destroy the animator; each call checks it is still there.
void Animator::dispatchEvents()
{
    if (events.empty()) {
        return;
    }
    const Ref<Animator> self(this);
    // Taking the queue first means events raised by the callbacks go into an emptied list and wait
    // for the next update, and do not disturb this loop.
    const std::vector<AnimatorStateEvent> batch = std::move(events);
    events.clear();
    bDispatching = true;
    for (const AnimatorStateEvent& e : batch) {
        const CompiledLayer& layer = compiled->layers[static_cast<std::size_t>(e.layerIndex)];
        // Events carry hashes and no state index, so the index is looked up again to reach the
        // behaviours, which run before the hooks.
        const int state = layer.findState(e.state.fullPathHash);
        if (state >= 0) {
            auto& list = behaviours[static_cast<std::size_t>(e.layerIndex)][static_cast<std::size_t>(state)];
            for (std::size_t i = 0; i < list.size() && self != nullptr; ++i) {
                if (e.kind == AnimatorStateEvent::Kind::Enter) {
                    list[i]->OnStateEnter(*this, e.state, e.layerIndex);
                } else {
                    list[i]->OnStateExit(*this, e.state, e.layerIndex);
                }
            }
        }
        // Copied per event, so hooks can be added or removed while it is walked. A hook added now
        // starts with the next event, and one removed now may still be called for this one.
        const auto snapshot = hooks;
        for (const auto& [id, hook] : snapshot) {
            if (self == nullptr) {
                return; // gone: nothing of it may be touched
            }
            hook(e);
        }
    }
    bDispatching = false;
}

void Animator::writePose()
{
    if (pose.empty()) {
        return;
    }
    pose.beginPose();
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRuntime& l = layers[static_cast<std::size_t>(li)];
        // An empty layer contributes no samples and is not committed.
        if (l.current < 0) {
            continue;
        }
        const auto& states = compiled->layers[static_cast<std::size_t>(li)].states;
        const auto& slots = clipSlots[static_cast<std::size_t>(li)];
        // The share of the next state: 0.1 s into a 0.4 s blend gives 0.25, so the current state
        // is sampled at 0.75. Without a transition it is 0 and the current state gets the full
        // weight.
        const float w = l.next >= 0 && l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 0.0f;
        pose.beginLayer();
        pose.addSample(slots[static_cast<std::size_t>(l.current)],
                       clipTime(states[static_cast<std::size_t>(l.current)], l.currentTime), 1.0f - w);
        if (l.next >= 0) {
            pose.addSample(slots[static_cast<std::size_t>(l.next)],
                           clipTime(states[static_cast<std::size_t>(l.next)], l.nextTime), w);
        }
        // The base layer ignores its stored weight, so there is a full pose beneath the higher
        // layers.
        pose.commitLayer(li == 0 ? 1.0f : l.weight);
    }
    pose.writePose();
}

// OnAnimatorMove, then OnAnimatorIK once per layer with its IK pass, then the IK goals.
void Animator::runCallbacks()
{
    const Ref<Animator> self(this);
    // Receivers are gathered up front as Refs, because a callback may add or remove components
    // while the list is walked.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < gameObject().componentCount(); ++i) {
        Component* c = gameObject().componentAt(i);
        if (dynamic_cast<AnimatorCallbacks*>(c) != nullptr) {
            receivers.emplace_back(c);
        }
    }
    const auto each = [&](auto call) {
        for (const Ref<Component>& r : receivers) {
            Component* c = r.get();
            // Checked again before each call, since an earlier receiver may have disabled or
            // destroyed this one or the animator.
            if (c != nullptr && c->isActiveAndEnabled() && self != nullptr) {
                call(*dynamic_cast<AnimatorCallbacks*>(c));
            }
        }
    };
    each([](AnimatorCallbacks& r) { r.OnAnimatorMove(); });
    for (int li = 0; li < layerCount() && self != nullptr; ++li) {
        if (compiled->layers[static_cast<std::size_t>(li)].iKPass) {
            each([li](AnimatorCallbacks& r) { r.OnAnimatorIK(li); });
        }
    }
    // Runs after the IK callbacks so that it sees what they set, and also when no layer has an IK
    // pass.
    if (self != nullptr && compiled != nullptr) {
        solveIK();
    }
}

Transform* Animator::getBoneTransform(HumanBodyBones bone) const
{
    const auto i = static_cast<std::size_t>(bone);
    // Null covers three cases: the animator is not human, the bone value is out of range, or bind
    // found no transform for it.
    return isHuman() && i < HUMAN_BONE_COUNT ? bones[i].get() : nullptr;
}

// Returns the id that removeStateHook needs. An empty hook is not stored and gives 0.
int Animator::addStateHook(StateHook hook)
{
    if (!hook) {
        return 0;
    }
    hooks.emplace_back(nextHookId, std::move(hook));
    return nextHookId++;
}

void Animator::removeStateHook(int id)
{
    // An unknown id removes nothing.
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h.first == id; }), hooks.end());
}

} // namespace engine
