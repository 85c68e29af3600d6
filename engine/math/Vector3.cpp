#include "engine/math/Vector3.h"

namespace engine {

// The same spring as Mathf::smoothDamp, on the whole vector: the speed cap limits the length of
// the change, and overshoot is detected by the output passing the target along the approach.
Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(Mathf::MIN_SMOOTH_TIME, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 cappedTarget = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    const Vector3 output = cappedTarget + (change + temp) * decay;
    if (dot(target - current, output - target) > 0.0f) {
        currentVelocity = zero();
        return target;
    }
    return output;
}

} // namespace engine
