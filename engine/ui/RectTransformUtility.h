// Screen points against UI rectangles: the local point a screen point falls on, and hit tests.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

#include <optional>

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    /// Rays that meet a rectangle's plane at a smaller angle cosine than this miss it.
    static constexpr float PARALLEL_TOLERANCE = 1e-6f;

    /// The point in `rect`'s local space (origin at its pivot) under `screenPoint`, through the
    /// ray of the canvas that draws it; empty when the ray misses the rectangle's plane or a
    /// world-space canvas has no event ray. [screenPoint: pixels, origin lower left]
    static std::optional<Vector2> screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint);
    /// The same for a given world ray; also returns the distance along it. [ray direction: unit length]
    struct PlaneHit {
        Vector2 localPoint;
        float distance;
    };
    static std::optional<PlaneHit> rayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray);

    /// The world ray a screen point casts onto `rect`'s canvas: straight into the screen for an
    /// overlay canvas, the canvas's event ray in world space.
    static std::optional<Ray> screenPointToRay(const RectTransform& rect, const Vector2& screenPoint);

    /// True when `screenPoint` falls inside `rect` (edges included).
    static bool rectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint);
};

} // namespace engine
