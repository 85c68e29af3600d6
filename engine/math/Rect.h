// A 2D rectangle from its minimum corner (x, y) and its size. Width and height are expected
// non-negative; contains and overlaps treat a rectangle as [xMin, xMax) x [yMin, yMax).
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {}

    static constexpr Rect zero() { return {}; }
    /// The rectangle spanning xmin..xmax, ymin..ymax.
    static constexpr Rect minMaxRect(float xmin, float ymin, float xmax, float ymax)
    {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMin() const { return y; }
    constexpr float yMax() const { return y + height; }
    /// Moves one edge; the opposite edge stays where it is.
    void setXMin(float value)
    {
        width = xMax() - value;
        x = value;
    }
    void setXMax(float value) { width = value - x; }
    void setYMin(float value)
    {
        height = yMax() - value;
        y = value;
    }
    void setYMax(float value) { height = value - y; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    /// True when xMin <= p.x < xMax and yMin <= p.y < yMax. With allowInverse, a negative width
    /// or height is read as the mirrored rectangle.
    bool contains(const Vector2& point, bool allowInverse = false) const;
    /// True when the two share interior area. allowInverse as in contains.
    bool overlaps(const Rect& other, bool allowInverse = false) const;
    /// The point at normalised coordinates (0..1 each, clamped) inside the rectangle.
    static Vector2 normalizedToPoint(const Rect& rect, const Vector2& normalizedCoordinates);
    /// The normalised coordinates (each clamped to 0..1) of point in the rectangle.
    static Vector2 pointToNormalized(const Rect& rect, const Vector2& point);

private:
    Rect withPositiveSize() const;
};

/// Exact comparison.
constexpr bool operator==(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b)
{
    return !(a == b);
}

} // namespace engine
