/*
 * Finds where a screen point falls on a UI rectangle. The point becomes a world ray chosen by the
 * rectangle's root canvas, the ray is cut with the rectangle's plane, and the hit is turned into
 * the rectangle's local space, where the hit test compares it with rect(). Each step returns an
 * empty optional when it has no answer, and the next passes that on as a miss.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

// Overlay rays start this far in front of the screen so elements moved towards the viewer still meet them.
constexpr float OVERLAY_RAY_START = 10000.0f; // world units (= pixels for overlay canvases)

float dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Climbs from the rectangle's own object to the nearest canvas, then takes that canvas's root, so
// nested canvases share the root's render mode and event ray.
const Canvas* canvasOf(const RectTransform& rect)
{
    for (const Transform* t = &rect.transform(); t; t = t->parent()) {
        if (const Canvas* canvas = t->gameObject().getComponent<Canvas>()) {
            return const_cast<Canvas*>(canvas)->rootCanvas();
        }
    }
    return nullptr;
}

} // namespace

std::optional<Ray> RectTransformUtility::screenPointToRay(const RectTransform& rect, const Vector2& screenPoint)
{
    const Canvas* canvas = canvasOf(rect);
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        // Without a canvas, world space is taken as screen space, as for an overlay.
        return Ray{Vector3{screenPoint.x, screenPoint.y, -OVERLAY_RAY_START}, Vector3{0.0f, 0.0f, 1.0f}};
    }
    if (canvas->eventRay) {
        return canvas->eventRay(screenPoint);
    }
    // The event camera defaults to the main camera, as the player sees world-space panels through it.
    if (const Camera* camera = Camera::main()) {
        return camera->screenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0.0f});
    }
    // Without an event ray and a main camera there is nothing to cast from, and the hit test
    // reports false.
    return std::nullopt;
}

std::optional<RectTransformUtility::PlaneHit>
RectTransformUtility::rayToLocalPointInRectangle(const RectTransform& rect, const Ray& ray)
{
    const Transform* t = &rect.transform();
    const Vector3 normal = t->forward();
    const float facing = dot(ray.direction, normal);
    // For unit vectors this is the cosine between ray and normal. Near zero the ray runs along the
    // plane, and the division below would blow up.
    if (std::fabs(facing) < PARALLEL_TOLERANCE) {
        return std::nullopt;
    }
    const Vector3 origin = t->position();
    const Vector3 toPlane{origin.x - ray.origin.x, origin.y - ray.origin.y, origin.z - ray.origin.z};
    // With normal (0, 0, 1), an overlay ray from z -10000 and a rectangle at z 0 give 10000 / 1 =
    // 10000. A negative result means that the plane lies behind the ray's start.
    const float distance = dot(toPlane, normal) / facing;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    const Vector3 hit{ray.origin.x + ray.direction.x * distance, ray.origin.y + ray.direction.y * distance,
                      ray.origin.z + ray.direction.z * distance};
    const Vector3 local = t->inverseTransformPoint(hit);
    return PlaneHit{Vector2{local.x, local.y}, distance};
}

std::optional<Vector2> RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint)
{
    const std::optional<Ray> ray = screenPointToRay(rect, screenPoint);
    if (!ray) {
        return std::nullopt;
    }
    const std::optional<PlaneHit> hit = rayToLocalPointInRectangle(rect, *ray);
    if (!hit) {
        return std::nullopt;
    }
    return hit->localPoint;
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint)
{
    const std::optional<Vector2> local = screenPointToLocalPointInRectangle(rect, screenPoint);
    // Both sides are measured from the pivot, so no offset is needed.
    return local && rect.rect().contains(*local);
}

} // namespace engine
