/*
 * Keeps one state per named clip and, on each update, moves fades and times forward, then blends
 * the enabled clips into one pose. The states are built once, from the default clip and the clip
 * list, on Awake or on the first call that needs them. Each state's slot ties it to its clip in
 * the pose binding, so a change to the set of clips has to refresh the slots. Enabling the
 * component registers it with AnimationSystem, which then drives update().
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The states, the pose binding and the made flag are left at their defaults, because the binding
// belongs to the source's transforms. Clips the source gained through addClip() live in its states
// alone, so the copy does not get them.
Animation::Animation(const Animation& other)
    : Component(other), clip(other.clip), clips(other.clips), playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode)
{}

void Animation::Awake()
{
    makeStates();
}

void Animation::Start()
{
    if (playAutomatically && clip != nullptr) {
        play();
    }
}

void Animation::OnEnable()
{
    AnimationSystem::get().add(*this);
}

void Animation::OnDisable()
{
    AnimationSystem::get().remove(*this);
}

void Animation::makeStates()
{
    if (bMade) {
        return;
    }
    // Set before any state is added, because getState() below calls back into this method and
    // would otherwise recurse.
    bMade = true;
    if (clip != nullptr) {
        addClip(clip, clip->name);
    }
    for (const auto& c : clips) {
        // The first clip under a name wins, so a default clip that is listed again gets no second
        // state.
        if (c != nullptr && getState(c->name) == nullptr) {
            addClip(c, c->name);
        }
    }
}

void Animation::addClip(std::shared_ptr<AnimationClip> newClip, std::string name)
{
    if (newClip == nullptr) {
        Log::warning("Animation::addClip: " + gameObject().name() + ": null clip '" + name + "'");
        return;
    }
    bMade = true;
    auto s = std::make_unique<AnimationState>();
    s->stateName = std::move(name);
    s->stateClip = std::move(newClip);
    // A copy: changing the wrap mode on the state later affects this component and not the shared
    // clip.
    s->wrapMode = s->stateClip->wrapMode;
    for (auto& existing : states) {
        if (existing->stateName == s->stateName) {
            // The new state takes the old one's place in the order and starts stopped at weight 0.
            // Pointers to the old state, as handed out by getState(), dangle from here on, and the
            // old clip may be freed, hence the rebind.
            existing = std::move(s);
            rebindPose();
            return;
        }
    }
    s->slot = pose.bindClip(transform(), s->stateClip.get(), gameObject().name());
    states.push_back(std::move(s));
}

void Animation::removeClip(std::string_view name)
{
    states.erase(std::remove_if(states.begin(), states.end(), [&](const auto& s) { return s->stateName == name; }),
                 states.end());
    rebindPose();
}

// The binding keeps plain pointers into the clips, so it is rebuilt whenever a clip may go.
void Animation::rebindPose()
{
    pose.clear();
    for (auto& s : states) {
        // Clearing the binding makes the old slot numbers meaningless, so each state takes a fresh
        // one.
        s->slot = pose.bindClip(transform(), s->stateClip.get(), gameObject().name());
    }
}

std::vector<AnimationState*> Animation::allStates()
{
    std::vector<AnimationState*> out;
    for (auto& s : states) {
        out.push_back(s.get());
    }
    return out;
}

AnimationState* Animation::getState(std::string_view name)
{
    // Building on demand lets callers look up clips before Awake. The const overload cannot build,
    // so until the states exist it finds nothing.
    makeStates();
    for (auto& s : states) {
        if (s->stateName == name) {
            return s.get();
        }
    }
    return nullptr;
}

const AnimationState* Animation::getState(std::string_view name) const
{
    for (const auto& s : states) {
        if (s->stateName == name) {
            return s.get();
        }
    }
    return nullptr;
}

AnimationState* Animation::stateOrWarn(std::string_view name, const char* caller)
{
    AnimationState* s = getState(name);
    if (s == nullptr) {
        Log::warning(std::string("Animation::") + caller + ": " + gameObject().name() + ": no clip '" +
                     std::string(name) + "'");
    }
    return s;
}

bool Animation::play()
{
    makeStates();
    if (clip == nullptr) {
        Log::warning("Animation::play: " + gameObject().name() + ": no default clip");
        return false;
    }
    return play(clip->name);
}

bool Animation::play(std::string_view name)
{
    AnimationState* target = stateOrWarn(name, "play");
    if (target == nullptr) {
        return false;
    }
    // The other clips are cut off at once, and their fade speed is cleared so that no earlier fade
    // goes on.
    for (auto& s : states) {
        if (s.get() != target) {
            s->enabled = false;
            s->weight = 0.0f;
            s->fadeSpeed = 0.0f;
        }
    }
    target->enabled = true;
    // A clip running backwards starts at its end, since advance() ends it at 0: with speed -1 and
    // length 2 it runs from 2 down to 0.
    target->time = target->speed < 0.0f ? target->length() : 0.0f;
    target->weight = 1.0f;
    target->targetWeight = 1.0f;
    target->fadeSpeed = 0.0f;
    // An earlier crossFade() may have marked this clip to stop at weight 0; the mark must not
    // outlive the restart.
    target->bStopAtZero = false;
    return true;
}

void Animation::crossFade(std::string_view name, float fadeLength)
{
    AnimationState* target = stateOrWarn(name, "crossFade");
    if (target == nullptr) {
        return;
    }
    // A negative, infinite or NaN fade length counts as 0, an immediate switch.
    const float length = std::isfinite(fadeLength) ? std::max(fadeLength, 0.0f) : 0.0f;
    for (auto& s : states) {
        if (s.get() != target && s->enabled) {
            s->targetWeight = 0.0f;
            // Weight per second for a full change from 1 to 0: a fade of 0.5 seconds gives 2.
            s->fadeSpeed = length > 0.0f ? 1.0f / length : 0.0f;
            s->bStopAtZero = true;
            // A fade speed of 0 means no fade to advance(), so with no fade length the weight has
            // to drop here.
            if (length == 0.0f) {
                s->enabled = false;
                s->weight = 0.0f;
            }
        }
    }
    // Brings the target up to weight 1. If it is already enabled it keeps its time and current
    // weight, and blend() clears a pending stop.
    blend(name, 1.0f, length);
}

void Animation::blend(std::string_view name, float targetWeight, float fadeLength)
{
    AnimationState* target = stateOrWarn(name, "blend");
    if (target == nullptr || !std::isfinite(targetWeight)) {
        return;
    }
    const float length = std::isfinite(fadeLength) ? std::max(fadeLength, 0.0f) : 0.0f;
    // A stopped clip begins at time 0 and weight 0; one that is already enabled carries on from
    // where it is.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->weight = 0.0f;
    }
    target->targetWeight = std::max(targetWeight, 0.0f);
    // A clip blended down to 0 therefore stays enabled: its time runs on and isPlaying() still
    // reports it, unlike a clip faded out by crossFade().
    target->bStopAtZero = false;
    target->fadeSpeed = length > 0.0f ? 1.0f / length : 0.0f;
    if (length == 0.0f) {
        target->weight = target->targetWeight;
    }
}

void Animation::stop()
{
    for (auto& s : states) {
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
        s->fadeSpeed = 0.0f;
    }
}

void Animation::stop(std::string_view name)
{
    if (AnimationState* s = stateOrWarn(name, "stop")) {
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
        s->fadeSpeed = 0.0f;
    }
}

bool Animation::isPlaying() const
{
    return std::any_of(states.begin(), states.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::isPlaying(std::string_view name) const
{
    const AnimationState* s = getState(name);
    return s != nullptr && s->enabled;
}

void Animation::advance(AnimationState& s, float deltaTime)
{
    if (s.fadeSpeed > 0.0f) {
        const float step = s.fadeSpeed * deltaTime;
        // The clamp lands exactly on the target, which is why the equality test below works: 0.9
        // plus a step of 0.25 towards 1 gives 1.
        s.weight = s.weight < s.targetWeight ? std::min(s.weight + step, s.targetWeight)
                                             : std::max(s.weight - step, s.targetWeight);
        if (s.weight == s.targetWeight) {
            s.fadeSpeed = 0.0f;
        }
    }
    // Tested after the fade step, so a clip stops in the same pass in which its weight reaches 0.
    if (s.bStopAtZero && s.weight <= 0.0f) {
        s.enabled = false;
        s.time = 0.0f;
        return;
    }
    // The state's own mode comes first, then the component's, then Once. The result is kept for
    // the sampling in update().
    s.effectiveWrap =
        s.wrapMode != WrapMode::Default ? s.wrapMode : (wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once);
    s.time += deltaTime * s.speed;
    const float length = s.length();
    // The end depends on direction: the length when running forwards, 0 when running backwards.
    const bool bPastEnd = s.speed >= 0.0f ? s.time >= length : s.time <= 0.0f;
    if (bPastEnd && s.effectiveWrap == WrapMode::Once) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::update(float deltaTime)
{
    // A NaN or infinite step would stay in the stored times and weights, so the whole pass is
    // dropped.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) {
        return;
    }
    float total = 0.0f;
    for (auto& s : states) {
        if (s->enabled) {
            advance(*s, deltaTime);
        }
        // Asked again because advance() may just have stopped the clip, and a stopped clip must
        // not count in the total.
        if (s->enabled) {
            total += s->weight;
        }
    }
    // Times and fades have already moved by now, so clips still run and end when nothing is bound.
    if (pose.empty()) {
        return;
    }
    // Two clips at 0.75 total 1.5 and are scaled to 0.5 each; a total of 0.5 is left as it is.
    const float scale = total > 1.0f ? 1.0f / total : 1.0f;
    pose.beginPose();
    pose.beginLayer();
    for (auto& s : states) {
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (!s->enabled || !(s->weight > 0.0f)) {
            continue;
        }
        const float length = s->length();
        float t = s->time;
        switch (s->effectiveWrap) {
        case WrapMode::Loop:
            // Rounding down also wraps negative times from backwards play: with length 1, -0.25
            // becomes 0.75. duration() never returns 0, so the division holds.
            t = t - std::floor(t / length) * length;
            break;
        case WrapMode::PingPong: {
            // One cycle is there and back, twice the length. With length 1, a time of 1.25 is on
            // the way back and samples 0.75, while 2.25 samples 0.25.
            const float cycle = t - std::floor(t / (2.0f * length)) * 2.0f * length;
            t = cycle > length ? 2.0f * length - cycle : cycle;
            break;
        }
        default:
            t = std::clamp(t, 0.0f, length);
            break;
        }
        pose.addSample(s->slot, t, s->weight * scale);
    }
    pose.commitLayer(1.0f);
    pose.writePose();
}

} // namespace engine
