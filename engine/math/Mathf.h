// Scalar helpers for single-precision game math: constants, interpolation, angles, rounding.
// Angles are in degrees unless a name says radians. Every function is pure and total: bad input
// (zero lengths, non-finite values) gives a documented value instead of a trap.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest normal float. Chosen over the smallest denormal because phone CPUs flush
    /// denormals to zero, where a denormal epsilon would compare equal to 0.
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// approximately(): relative tolerance, scaled by the larger magnitude.
    static constexpr float APPROXIMATELY_RELATIVE = 1e-6f;
    /// approximately(): absolute floor, in multiples of Epsilon, for values near zero.
    static constexpr float APPROXIMATELY_EPSILON_FACTOR = 8.0f;
    /// smoothDamp(): the shortest smoothing time accepted. [Units: s]
    static constexpr float MIN_SMOOTH_TIME = 1e-4f;

    static float sqrt(float f) { return std::sqrt(f); }
    static float abs(float f) { return std::fabs(f); }
    static int abs(int i) { return i < 0 ? -i : i; }
    static float min(float a, float b) { return a < b ? a : b; }
    static float max(float a, float b) { return a > b ? a : b; }
    static int min(int a, int b) { return a < b ? a : b; }
    static int max(int a, int b) { return a > b ? a : b; }
    /// Smallest / largest of the values; an empty list gives 0.
    static float min(std::initializer_list<float> values);
    static float max(std::initializer_list<float> values);
    static float pow(float f, float p) { return std::pow(f, p); }
    static float exp(float power) { return std::exp(power); }
    /// Natural logarithm.
    static float log(float f) { return std::log(f); }
    static float log(float f, float base) { return std::log(f) / std::log(base); }
    static float log10(float f) { return std::log10(f); }
    static float sin(float radians) { return std::sin(radians); }
    static float cos(float radians) { return std::cos(radians); }
    static float tan(float radians) { return std::tan(radians); }
    static float asin(float f) { return std::asin(f); }
    static float acos(float f) { return std::acos(f); }
    static float atan(float f) { return std::atan(f); }
    static float atan2(float y, float x) { return std::atan2(y, x); }
    static float floor(float f) { return std::floor(f); }
    static float ceil(float f) { return std::ceil(f); }
    static bool isFinite(float f) { return std::isfinite(f); }
    static bool isNaN(float f) { return std::isnan(f); }

    /// Nearest integer as a float, halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
    /// Relies on the default (round-to-nearest) floating-point mode.
    static float round(float f) { return std::rint(f); }
    /// round / floor / ceil to int. NaN gives 0; values past the int range saturate.
    static int roundToInt(float f) { return toIntSaturated(std::rint(f)); }
    static int floorToInt(float f) { return toIntSaturated(std::floor(f)); }
    static int ceilToInt(float f) { return toIntSaturated(std::ceil(f)); }
    /// 1 for zero and positive values (also +0 and -0), -1 for negative ones.
    static float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
    static int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
    static float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; a == b gives 0.
    static float inverseLerp(float a, float b, float value);
    /// lerp along the shorter way round the circle. [Units: degrees]
    static float lerpAngle(float a, float b, float t);
    /// current moved towards target by at most maxDelta; negative maxDelta moves away.
    static float moveTowards(float current, float target, float maxDelta);
    /// As moveTowards, for angles: goes the shorter way and lands exactly on target.
    static float moveTowardsAngle(float current, float target, float maxDelta);
    /// Shortest signed difference target - current, in (-180, 180]. [Units: degrees]
    static float deltaAngle(float current, float target);
    /// Hermite interpolation from `from` to `to`, t clamped to [0, 1].
    static float smoothStep(float from, float to, float t);

    /// Critically damped spring from current towards target; never overshoots target.
    /// @param currentVelocity  carried between calls. [Units: per s] [in, out]
    /// @param smoothTime       roughly the time to reach the target. [Units: s] [Limit: >= MIN_SMOOTH_TIME]
    /// @param maxSpeed         speed cap. [Units: per s] [Limit: >= 0; Infinity for none]
    /// @param deltaTime        step. [Units: s] [Limit: > 0; otherwise current is returned unchanged]
    static float smoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// smoothDamp towards the nearest equivalent of target on the circle. [Units: degrees]
    static float smoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    /// t wrapped into [0, length); non-positive length gives 0.
    static float repeat(float t, float length);
    /// t bounced between 0 and length; non-positive length gives 0.
    static float pingPong(float t, float length);

    /// |a - b| < max(APPROXIMATELY_RELATIVE * max(|a|, |b|), Epsilon * APPROXIMATELY_EPSILON_FACTOR).
    static bool approximately(float a, float b);

    static bool isPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two >= value; values <= 0 give 0, values past 2^30 give 2^30.
    static int nextPowerOfTwo(int value);
    /// The power of two nearest value (the larger on a tie); values <= 0 give 0.
    static int closestPowerOfTwo(int value);

    /// Logs "<owner>: index N out of range" and returns a scratch float reset to 0, so a bad
    /// index through operator[] reads 0 and a write through it changes nothing that matters.
    static float& badIndex(std::string_view owner, int index);

private:
    static int toIntSaturated(float f);
};

} // namespace engine
