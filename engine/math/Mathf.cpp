/*
 * Implements the scalar helpers that need more than a one-line body. repeat is the base of the
 * wrapping functions: deltaAngle builds on it, and the angle versions of lerp, moveTowards and
 * smoothDamp use deltaAngle to turn a circular problem into a linear one. Their results are
 * therefore not wrapped back into 0..360. The functions keep no state, except for the scratch
 * float in badIndex; smoothDamp leaves its velocity with the caller.
 */
#include "engine/math/Mathf.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Largest power of two an int holds.
constexpr int MAX_POWER_OF_TWO = 1 << 30;

} // namespace

float Mathf::min(std::initializer_list<float> values)
{
    return values.size() == 0 ? 0.0f : std::min(values);
}

float Mathf::max(std::initializer_list<float> values)
{
    return values.size() == 0 ? 0.0f : std::max(values);
}

float Mathf::inverseLerp(float a, float b, float value)
{
    return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::lerpAngle(float a, float b, float t)
{
    return a + deltaAngle(a, b) * clamp01(t);
}

float Mathf::moveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + sign(target - current) * maxDelta;
}

float Mathf::moveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // From 350 to 10 with step 5, delta is 20, so this moves from 350 towards 370 and returns 355.
    return moveTowards(current, current + delta, maxDelta);
}

float Mathf::deltaAngle(float current, float target)
{
    float delta = repeat(target - current, 360.0f);
    // Strictly greater, so a half turn stays +180; a difference of 190 becomes -170.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::smoothStep(float from, float to, float t)
{
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring after Game Programming Gems 4, ch. 1.10: the exponential decay is
// approximated by a cubic, and the speed cap is applied by limiting how far the target may be.
float Mathf::smoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // Written as a negation so that NaN also returns here, before currentVelocity is touched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = max(MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(current - target, -maxChange, maxChange);
    // The real target is kept for the overshoot test, since target is next replaced by one at most
    // maxChange away.
    const float originalTarget = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when output has passed the real target in the direction of travel; zeroing the velocity
    // stops the next call from carrying on past it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::smoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    return smoothDamp(current, current + deltaAngle(current, target), currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::repeat(float t, float length)
{
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // The clamp absorbs rounding, where t - floor(t / length) * length lands a hair past length.
    const float wrapped = clamp(t - std::floor(t / length) * length, 0.0f, length);
    // Folds a result equal to length back to 0, keeping the range half-open. A NaN, as from an
    // infinite t, fails the comparison and also gives 0.
    return wrapped < length ? wrapped : 0.0f;
}

float Mathf::pingPong(float t, float length)
{
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // One full bounce takes 2 * length: t = 4 with length 3 stays 4, then 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::approximately(float a, float b)
{
    const float tolerance =
        max(APPROXIMATELY_RELATIVE * max(std::fabs(a), std::fabs(b)), Epsilon * APPROXIMATELY_EPSILON_FACTOR);
    return std::fabs(b - a) < tolerance;
}

int Mathf::nextPowerOfTwo(int value)
{
    if (value <= 0) {
        return 0;
    }
    int power = 1;
    // The second condition stops the shift at 2^30, before it would overflow int.
    while (power < value && power < MAX_POWER_OF_TWO) {
        power <<= 1;
    }
    return power;
}

int Mathf::closestPowerOfTwo(int value)
{
    if (value <= 0) {
        return 0;
    }
    const int upper = nextPowerOfTwo(value);
    const int lower = upper > value ? upper >> 1 : upper;
    // For 90 the distances are 38 up to 128 and 26 down to 64, so 64 wins.
    return (upper - value) <= (value - lower) ? upper : lower;
}

float& Mathf::badIndex(std::string_view owner, int index)
{
    static float scratch = 0.0f;
    Log::error(std::string(owner) + ": index " + std::to_string(index) + " out of range");
    // The scratch float is shared by all callers, so whatever was written through an earlier
    // reference must be cleared.
    scratch = 0.0f;
    return scratch;
}

int Mathf::toIntSaturated(float f)
{
    constexpr float intLimit = 2147483648.0f; // 2^31, exactly representable
    if (std::isnan(f)) {
        return 0;
    }
    // The largest int is not representable as a float, so the test is against 2^31 with >=. -2^31
    // is representable and converts normally, hence the strict test below.
    if (f >= intLimit) {
        return std::numeric_limits<int>::max();
    }
    if (f < -intLimit) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(f);
}

} // namespace engine
