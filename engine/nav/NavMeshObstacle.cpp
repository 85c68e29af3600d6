/*
 * Works out the world volume an obstacle cuts from the mesh and registers the obstacle with
 * NavSystem while it is enabled. carvedBounds is derived from carvedVolume, so both follow the
 * same shape.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Transform.h"
#include "engine/nav/DetourBridge.h"

#include <algorithm>

namespace engine {

void NavMeshObstacle::carvedVolume(Vector3 (&corners)[4], float& minY, float& maxY) const
{
    const Transform& t = transform();
    const Vector3 extent = shape == NavMeshObstacleShape::Box ? size : Vector3(radius * 2.0f, height, radius * 2.0f);
    const Vector3 h = extent * 0.5f;
    // Ordered round the edge, not across it, so the four points form a closed outline.
    const Vector3 local[4] = {center + Vector3(-h.x, 0, -h.z), center + Vector3(-h.x, 0, h.z),
                              center + Vector3(h.x, 0, h.z), center + Vector3(h.x, 0, -h.z)};
    for (int i = 0; i < 4; ++i) {
        corners[i] = t.transformPoint(local[i]);
    }
    // The height range spans the box's world extent, whatever its tilt.
    minY = maxY = t.transformPoint(center).y;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        const Vector3 c = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        const float y = t.transformPoint(c).y;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
}

Bounds NavMeshObstacle::carvedBounds() const
{
    Vector3 corners[4];
    float minY = 0.0f, maxY = 0.0f;
    carvedVolume(corners, minY, maxY);
    // Starts as a point at minY; the corners added at maxY stretch it over the full height.
    Bounds b(Vector3(corners[0].x, minY, corners[0].z), Vector3::zero());
    for (const Vector3& c : corners) {
        b.encapsulate(Vector3(c.x, maxY, c.z));
    }
    return b;
}

void NavMeshObstacle::OnEnable()
{
    NavSystem::get().addObstacle(*this);
}

// Must mirror OnEnable, which hands NavSystem a reference to this object.
void NavMeshObstacle::OnDisable()
{
    NavSystem::get().removeObstacle(*this);
}

} // namespace engine
