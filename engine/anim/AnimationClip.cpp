/*
 * Turns a curve's key lists into a value at a given time and works out how long a clip lasts. Both
 * samplers share one search that yields two key indices and a blend factor, then differ in how
 * they interpolate. The search returns index 0 even for an empty list, so callers must first know
 * that the curve has values of that kind.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The key pair around `time` and the blend between them, for `count` keys. [count >= 1]
struct KeySpan {
    std::size_t a = 0;
    std::size_t b = 0;
    float t = 0.0f;
};

KeySpan spanAt(const std::vector<float>& times, std::size_t count, float time)
{
    // Lists of unequal size are read up to the shorter one, so the indices fit both.
    const std::size_t n = std::min(times.size(), count);
    // The negated comparison also sends a NaN time to the first key.
    if (n <= 1 || !(time > times[0])) {
        return {};
    }
    if (time >= times[n - 1]) {
        return {n - 1, n - 1, 0.0f};
    }
    const auto end = times.begin() + static_cast<std::ptrdiff_t>(n);
    // The first key later than `time`. For keys 0, 1 and 3 and time 2, b is 2, a is 1 and the
    // blend is 0.5. Where two keys share a time, a sample at that time takes the later one, which
    // makes a jump.
    const std::size_t b = static_cast<std::size_t>(std::upper_bound(times.begin(), end, time) - times.begin());
    const std::size_t a = b - 1;
    const float gap = times[b] - times[a];
    return {a, b, gap > 0.0f ? (time - times[a]) / gap : 0.0f};
}

} // namespace

Vector3 TransformCurve::positionAt(float time) const
{
    const KeySpan s = spanAt(times, positions.size(), time);
    return Vector3::lerpUnclamped(positions[s.a], positions[s.b], s.t);
}

Quaternion TransformCurve::rotationAt(float time) const
{
    const KeySpan s = spanAt(times, rotations.size(), time);
    return Quaternion::slerp(rotations[s.a], rotations[s.b], s.t);
}

bool TransformCurve::check(const std::string& where) const
{
    const auto fail = [&](const char* why) {
        Log::warning("TransformCurve::check: " + where + " '" + path + "': " + why + "; the curve is left out");
        return false;
    };
    if (times.empty()) {
        return fail("no keys");
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Equal neighbouring times pass, so a curve may jump.
        if (!std::isfinite(times[i]) || (i > 0 && times[i] < times[i - 1])) {
            return fail("key times must be finite and ascending");
        }
    }
    if (!positions.empty() && positions.size() != times.size()) {
        return fail("positions and times differ in count");
    }
    if (!rotations.empty() && rotations.size() != times.size()) {
        return fail("rotations and times differ in count");
    }
    if (positions.empty() && rotations.empty()) {
        return fail("neither positions nor rotations");
    }
    return true;
}

float AnimationClip::duration() const
{
    float d = length;
    // Zero, negative, NaN and infinite lengths all mean that the curves decide.
    if (!(d > 0.0f) || !std::isfinite(d)) {
        d = 0.0f;
        for (const auto& c : curves) {
            if (c != nullptr && !c->times.empty() && std::isfinite(c->times.back())) {
                d = std::max(d, c->times.back());
            }
        }
    }
    return std::max(d, MIN_LENGTH);
}

} // namespace engine
