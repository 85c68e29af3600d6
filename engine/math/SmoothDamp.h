// The critically damped spring behind Vector2::smoothDamp and Vector3::smoothDamp. Internal to
// engine/math: include it only from their .cpp files.
#pragma once

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine::detail {

// The same spring as Mathf::smoothDamp, on the whole vector: the speed cap limits the length of
// the change, and overshoot is detected by the output passing the target along the approach.
template <typename V>
V smoothDampVector(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed,
                   float deltaTime)
{
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(Mathf::MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = V::clampMagnitude(current - target, maxSpeed * smoothTime);
    const V cappedTarget = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    const V output = cappedTarget + (change + temp) * decay;
    if (V::dot(target - current, output - target) > 0.0f) {
        currentVelocity = V::zero();
        return target;
    }
    return output;
}

} // namespace engine::detail
