#include "engine/math/Vector2.h"

namespace engine {

// The same spring as Mathf::smoothDamp, on the whole vector: the speed cap limits the length of
// the change, and overshoot is detected by the output passing the target along the approach.
Vector2 Vector2::smoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(Mathf::MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 cappedTarget = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    const Vector2 output = cappedTarget + (change + temp) * decay;
    if (dot(target - current, output - target) > 0.0f) {
        currentVelocity = zero();
        return target;
    }
    return output;
}

} // namespace engine
