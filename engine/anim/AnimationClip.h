// An animation clip is key frames for the transforms below an animated object: per transform,
// a path of child names, key times, and local positions and/or rotations at those times.
// Between keys positions move linearly and rotations spherically; before the first key and after
// the last the end values hold. Clips animate no mesh: bones are plain transforms.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How a clip's time runs past its end (legacy clips; the animator's states loop by their flag).
enum class WrapMode : std::uint8_t { Default, Once, Loop, PingPong, ClampForever };

/// One animated transform of a clip.
class TransformCurve {
public:
    /// Child names from the animated object down, "Hips/Spine"; empty for the object itself.
    std::string path;
    /// Key times, ascending. [Units: s]
    std::vector<float> times;
    /// Local positions, one per key, or empty when the curve leaves the position alone.
    std::vector<Vector3> positions;
    /// Local rotations, one per key, or empty when the curve leaves the rotation alone.
    std::vector<Quaternion> rotations;

    bool hasPositions() const { return !positions.empty(); }
    bool hasRotations() const { return !rotations.empty(); }
    /// Position at `time` (clamped to the keys). [Limit: hasPositions()]
    Vector3 positionAt(float time) const;
    /// Rotation at `time` (clamped to the keys). [Limit: hasRotations()]
    Quaternion rotationAt(float time) const;
    /// False, with one warning naming `where`, when the keys are unsorted, not finite, or the
    /// value lists do not match the times; such a curve is left out of playback.
    bool check(const std::string& where) const;
};

class AnimationClip {
public:
    std::string name;
    /// [Units: s] 0: the last key time of the curves (at least MIN_LENGTH).
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<std::shared_ptr<TransformCurve>> curves;

    /// Clips shorter than this count as this long, so normalised times stay finite. [Units: s]
    static constexpr float MIN_LENGTH = 1.0f / 60.0f;

    /// The clip's duration: `length` when set, else the last key time. [Units: s, >= MIN_LENGTH]
    float duration() const;
    /// Whether playback wraps: Loop or PingPong.
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

} // namespace engine
