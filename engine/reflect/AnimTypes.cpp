// The animation types as content files and scripts see them: controllers with their layers,
// states, transitions and conditions written inline, clips, avatars, the animator and legacy clips.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/Reflect.h"

namespace engine {

namespace {

// Shared by AnimationClip and Animation, so both take the same wrap mode names. The list is built
// during static initialisation, so registerAnimTypes() must not be called from another file's
// static initialiser, where it may still be empty.
const std::vector<std::string> WRAP_MODES = {"Default", "Once", "Loop", "PingPong", "ClampForever"};

// Works from the inside out: parameters and conditions, then transitions, states and layers that
// hold them, and last the controller. This is also the nesting a controller file has.
void registerControllerAssets()
{
    // The quoted strings are the names content files use, as in a parameter with name `Go` and
    // type `Bool`. Changing a string breaks files that use it, while renaming the C++ member just
    // needs its pointer updated here.
    reflectAsset<AnimatorControllerParameter>("engine.AnimatorControllerParameter")
        .field("name", &AnimatorControllerParameter::name)
        .field("type", &AnimatorControllerParameter::type, {"Float", "Int", "Bool", "Trigger"})
        .field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .field("defaultBool", &AnimatorControllerParameter::defaultBool);
    // A condition refers to its parameter by name, for example mode `If` with parameter `Go`, so
    // the two must be spelled alike in the file.
    reflectAsset<AnimatorCondition>("engine.AnimatorCondition")
        .field("mode", &AnimatorCondition::mode, {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"})
        .field("parameter", &AnimatorCondition::parameter)
        .field("threshold", &AnimatorCondition::threshold);
    // The destination is written as a state's name, not nested as an object, so states can point
    // at each other in any order. A wrong name still loads; it is compile() that warns and drops
    // the transition.
    reflectAsset<AnimatorStateTransition>("engine.AnimatorStateTransition")
        .field("destinationState", &AnimatorStateTransition::destinationState)
        .field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .field("exitTime", &AnimatorStateTransition::exitTime)
        .field("duration", &AnimatorStateTransition::duration)
        .field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
        .field("offset", &AnimatorStateTransition::offset)
        .field("conditions", &AnimatorStateTransition::conditions);
    // The transitions listed here leave this one state; those open to any state are listed on the
    // layer instead.
    reflectAsset<AnimatorState>("engine.AnimatorState")
        .field("name", &AnimatorState::name)
        .field("tag", &AnimatorState::tag)
        .field("length", &AnimatorState::length)
        .field("speed", &AnimatorState::speed)
        .field("speedParameter", &AnimatorState::speedParameter)
        .field("loop", &AnimatorState::loop)
        .field("clip", &AnimatorState::clip)
        .field("behaviours", &AnimatorState::behaviours)
        .field("transitions", &AnimatorState::transitions);
    // A file may leave out defaultState: the test's broken controller does, and its animator
    // starts in `A`, the first state listed. The spelling `iKPass` is part of the file format.
    reflectAsset<AnimatorControllerLayer>("engine.AnimatorControllerLayer")
        .field("name", &AnimatorControllerLayer::name)
        .field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
        .field("defaultState", &AnimatorControllerLayer::defaultState)
        .field("iKPass", &AnimatorControllerLayer::iKPass)
        .field("states", &AnimatorControllerLayer::states)
        .field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
    // The outermost type of a controller file, whose parameters and layers are written inline as
    // lists of the types above.
    reflectAsset<AnimatorController>("engine.AnimatorController")
        .field("name", &AnimatorController::name)
        .field("parameters", &AnimatorController::parameters)
        .field("layers", &AnimatorController::layers);
}

void registerClipAssets()
{
    // A curve has separate fields for times, positions and rotations, so a file does not write one
    // object per key.
    reflectAsset<TransformCurve>("engine.TransformCurve")
        .field("path", &TransformCurve::path)
        .field("times", &TransformCurve::times)
        .field("positions", &TransformCurve::positions)
        .field("rotations", &TransformCurve::rotations);
    // Each clip carries its own wrapMode; the Animation component registered below has another
    // under the same name.
    reflectAsset<AnimationClip>("engine.AnimationClip")
        .field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrapMode", &AnimationClip::wrapMode, WRAP_MODES)
        .field("curves", &AnimationClip::curves);
    // Registered before Avatar, whose humanBones field holds these pairs of names.
    reflectAsset<HumanBone>("engine.HumanBone")
        .field("humanName", &HumanBone::humanName)
        .field("boneName", &HumanBone::boneName);
    reflectAsset<Avatar>("engine.Avatar").field("name", &Avatar::name).field("humanBones", &Avatar::humanBones);
}

} // namespace

// The single entry point outside the unnamed namespace. It registers the assets first and then the
// two components whose fields refer to them.
void registerAnimTypes()
{
    registerControllerAssets();
    registerClipAssets();
    // Properties go through accessors, so setting runtimeAnimatorController by name runs
    // setRuntimeAnimatorController just as a direct call does, while a field such as speed is
    // bound to the member itself. layerCount and isHuman are given a getter alone, so they can be
    // read by name but have no setter.
    reflectComponent<Animator>("engine.Animator")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                  &Animator::setRuntimeAnimatorController)
        .property("avatar", &Animator::avatar, &Animator::setAvatar)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("updateMode", &Animator::updateMode, {"Normal", "UnscaledTime"})
        .property("layerCount", &Animator::layerCount)
        .property("isHuman", &Animator::isHuman)
        .method("rebind", &Animator::rebind);
    // The lambdas tie play, stop and isPlaying to their calls without arguments, so calling `play`
    // by name takes no clip name. isPlaying has no setter; playback is changed through the two
    // methods.
    reflectComponent<Animation>("engine.Animation")
        .builtIn()
        .property("enabled", &Component::isEnabled, &Component::setEnabled)
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode, WRAP_MODES)
        .property("isPlaying", [](const Animation& a) { return a.isPlaying(); })
        .method("play", [](Animation& a) { a.play(); })
        .method("stop", [](Animation& a) { a.stop(); });
}

} // namespace engine
