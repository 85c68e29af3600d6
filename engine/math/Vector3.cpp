/*
 * Hands Vector3's damping step to the same detail::smoothDampVector helper that Vector2 uses,
 * passing the arguments through unchanged.
 */
#include "engine/math/Vector3.h"

#include "engine/math/SmoothDamp.h"

namespace engine {

Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
{
    return detail::smoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
