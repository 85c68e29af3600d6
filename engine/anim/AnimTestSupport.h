// Small builders shared by the animation tests: controllers, clips and a log capture.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>

namespace engine::anim_test {

inline std::shared_ptr<AnimatorControllerParameter> param(std::string name, AnimatorControllerParameterType type)
{
    // Fields not set here keep their class defaults, so a test that depends on another starting
    // value sets it on the returned object.
    auto p = std::make_shared<AnimatorControllerParameter>();
    p->name = std::move(name);
    p->type = type;
    return p;
}

inline std::shared_ptr<AnimatorCondition> when(AnimatorConditionMode mode, std::string parameter,
                                               float threshold = 0.0f)
{
    auto c = std::make_shared<AnimatorCondition>();
    c->mode = mode;
    c->parameter = std::move(parameter);
    c->threshold = threshold;
    return c;
}

inline std::shared_ptr<AnimatorStateTransition>
to(std::string destination, std::vector<std::shared_ptr<AnimatorCondition>> conditions, float duration = 0.0f)
{
    auto t = std::make_shared<AnimatorStateTransition>();
    t->destinationState = std::move(destination);
    // The list is moved in but its elements are shared: a condition the test still holds is the
    // same object the transition reads.
    t->conditions = std::move(conditions);
    t->duration = duration;
    return t;
}

inline std::shared_ptr<AnimatorState> state(std::string name, float length, bool bLoop,
                                            std::shared_ptr<AnimationClip> clip = nullptr)
{
    auto s = std::make_shared<AnimatorState>();
    s->name = std::move(name);
    // Stored as given and not compared with the clip, so a state can last 1 second around a clip
    // whose one key is at 0.
    s->length = length;
    s->loop = bLoop;
    s->clip = std::move(clip);
    return s;
}

inline std::shared_ptr<AnimatorControllerLayer> layer(std::string name,
                                                      std::vector<std::shared_ptr<AnimatorState>> states)
{
    auto l = std::make_shared<AnimatorControllerLayer>();
    l->name = std::move(name);
    l->states = std::move(states);
    return l;
}

/// A clip moving the transform at `path` from `from` to `to` over `length` seconds.
inline std::shared_ptr<AnimationClip> slide(std::string name, std::string path, Vector3 from, Vector3 to, float length,
                                            WrapMode wrap = WrapMode::Default)
{
    auto curve = std::make_shared<TransformCurve>();
    curve->path = std::move(path);
    // A slide from x 0 to 1 over 1 second stands at 0.5 after half a second; equal end points give
    // a clip that holds one position. Rotations stay empty, so the curve leaves them alone.
    curve->times = {0.0f, length};
    curve->positions = {from, to};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->wrapMode = wrap;
    // The clip's own length stays 0, so duration() falls back to the last key time: 2 seconds for
    // a slide of 2, MIN_LENGTH for a slide of 0.
    clip->curves = {curve};
    return clip;
}

} // namespace engine::anim_test
