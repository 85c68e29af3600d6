/*
 * Stores the points of a line and answers questions about its width and extent. Point access
 * checks the index and logs an error instead of failing, and the bounds are worked out from the
 * points on each call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::setPositionCount(int count)
{
    // Clamped before the cast, since a negative count would become a huge unsigned size.
    points.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vector3 LineRenderer::getPosition(int index) const
{
    if (index < 0 || index >= positionCount()) {
        Log::error("LineRenderer::getPosition: index " + std::to_string(index) + " out of " +
                   std::to_string(positionCount()));
        return Vector3::zero();
    }
    return points[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, const Vector3& position)
{
    if (index < 0 || index >= positionCount()) {
        Log::error("LineRenderer::setPosition: index " + std::to_string(index) + " out of " +
                   std::to_string(positionCount()));
        return;
    }
    points[static_cast<std::size_t>(index)] = position;
}

float LineRenderer::widthAt(float t) const
{
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // Widths 1 to 3 with multiplier 2 give (1 + 2 × 0.25) × 2 = 3 at t 0.25.
    return (startWidth + (endWidth - startWidth) * clamped) * widthMultiplier;
}

Bounds LineRenderer::localBounds() const
{
    if (points.empty()) {
        return Bounds(Vector3::zero(), Vector3::zero());
    }
    // Starting from infinities lets the first point set both corners.
    Vector3 low = Vector3::positiveInfinity();
    Vector3 high = Vector3::negativeInfinity();
    for (const Vector3& p : points) {
        const Vector3 local = useWorldSpace ? transform().inverseTransformPoint(p) : p;
        low = Vector3::min(low, local);
        high = Vector3::max(high, local);
    }
    const float half = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    const Vector3 pad{half, half, half};
    // Padding is doubled because the box grows on both sides of each axis.
    return Bounds((low + high) * 0.5f, high - low + pad * 2.0f);
}

} // namespace engine
