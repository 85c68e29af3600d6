// The legacy animation component: plays named clips on its object's transforms. Each clip has a
// state (time, speed, weight, enabled); play starts one clip and stops the others, crossFade fades
// one in and the others out, blend moves one clip's weight without touching the others. Weights
// that sum above 1 are scaled to 1; below 1 the rest pose makes up the difference. A faded-out
// clip stops; a clip that plays Once stops at its end, ClampForever holds its last pose.
// Disabling the component freezes the pose. Unknown clip names are one warning and no change.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBinding.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One clip's playback in an Animation.
class AnimationState {
public:
    const std::string& name() const { return stateName; }
    const std::shared_ptr<AnimationClip>& clip() const { return stateClip; }
    /// [Units: s] Runs past the length on looping clips; wraps when sampled.
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    /// [Units: s]
    float length() const { return stateClip != nullptr ? stateClip->duration() : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void setNormalizedTime(float t) { time = t * length(); }

private:
    friend class Animation;
    std::string stateName;
    std::shared_ptr<AnimationClip> stateClip;
    WrapMode effectiveWrap = WrapMode::Once;
    float targetWeight = 0.0f;
    float fadeSpeed = 0.0f; ///< weight per second towards targetWeight; 0: no fade
    bool bStopAtZero = false;
    int slot = -1;
};

class Animation : public Component {
public:
    /// The clip play() without a name plays. [opt]
    std::shared_ptr<AnimationClip> clip;
    /// Every clip by its name (the default clip need not be listed again).
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    /// Used by clips whose own wrap mode is Default.
    WrapMode wrapMode = WrapMode::Default;

    static constexpr float DEFAULT_FADE_LENGTH = 0.3f; ///< [Units: s]

    Animation() = default;
    /// Copies the settings and clips; the copy makes its states on its own Awake.
    Animation(const Animation& other);

    /// Plays the default clip (or the named one) alone from its start; false when there is none.
    bool play();
    bool play(std::string_view name);
    /// Fades the named clip in and every other out over `fadeLength` seconds.
    void crossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH);
    /// Moves the named clip's weight to `targetWeight` over `fadeLength`, leaving the others.
    void blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = DEFAULT_FADE_LENGTH);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The named clip's state, or null.
    AnimationState* getState(std::string_view name);
    const AnimationState* getState(std::string_view name) const;
    int getClipCount() const { return static_cast<int>(states.size()); }
    /// Adds (or replaces) a clip under `name`. [clip non-null]
    void addClip(std::shared_ptr<AnimationClip> newClip, std::string name);
    void removeClip(std::string_view name);
    /// Every state, in the order clips were added.
    std::vector<AnimationState*> allStates();

    /// One pass of `deltaTime` seconds: fades, times, then the pose. [the frame calls it]
    void update(float deltaTime);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void makeStates();
    void rebindPose();
    AnimationState* stateOrWarn(std::string_view name, const char* caller);
    void advance(AnimationState& s, float deltaTime);

    std::vector<std::unique_ptr<AnimationState>> states;
    PoseBinding pose;
    bool bMade = false;
};

} // namespace engine
