/*
 * Tests and maps points against a rectangle by its edge positions, first putting the edges in
 * order when the caller allows negative sizes.
 */
#include "engine/math/Rect.h"

namespace engine {

// Rect(5, 4, -4, -2) has edges 5 and 1, 4 and 2, and becomes Rect(1, 2, 4, 2).
Rect Rect::withPositiveSize() const
{
    return minMaxRect(std::min(xMin(), xMax()), std::min(yMin(), yMax()), std::max(xMin(), xMax()),
                      std::max(yMin(), yMax()));
}

bool Rect::contains(const Vector2& point, bool allowInverse) const
{
    const Rect r = allowInverse ? withPositiveSize() : *this;
    // With a negative width left as it is, xMin exceeds xMax and no point passes.
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::overlaps(const Rect& other, bool allowInverse) const
{
    const Rect a = allowInverse ? withPositiveSize() : *this;
    const Rect b = allowInverse ? other.withPositiveSize() : other;
    // Strict comparisons keep rectangles that merely share an edge from overlapping.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::normalizedToPoint(const Rect& rect, const Vector2& normalizedCoordinates)
{
    return {Mathf::lerp(rect.xMin(), rect.xMax(), normalizedCoordinates.x),
            Mathf::lerp(rect.yMin(), rect.yMax(), normalizedCoordinates.y)};
}

Vector2 Rect::pointToNormalized(const Rect& rect, const Vector2& point)
{
    return {Mathf::inverseLerp(rect.xMin(), rect.xMax(), point.x),
            Mathf::inverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

} // namespace engine
