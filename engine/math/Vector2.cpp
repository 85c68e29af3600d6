/*
 * Forwards Vector2's damping step to the shared detail::smoothDampVector, so Vector2.h itself does
 * not need to include SmoothDamp.h.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDamp.h"

namespace engine {

Vector2 Vector2::smoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    return detail::smoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
