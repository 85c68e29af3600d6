// An obstacle on the navigation mesh: with `carving` on, its box (or capsule, by its box) cuts a
// hole in the mesh, widened by the agent radius, for built walls and placed objects. Moving more
// than carvingMoveThreshold, or appearing, going or changing size, queues the tiles it touches.
// Without carving it changes no path.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class NavMeshObstacleShape : std::uint8_t { Capsule, Box };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    /// Local centre of the shape.
    Vector3 center;
    /// Box: full extents in local axes. [Units: m]
    Vector3 size = Vector3::one();
    /// Capsule. [Units: m]
    float radius = 0.5f;
    float height = 2.0f;
    bool carving = false;
    /// [Units: m]
    float carvingMoveThreshold = 0.1f;

    /// The world footprint corners (x/z, in order round the shape) and the height range carved.
    void carvedVolume(Vector3 (&corners)[4], float& minY, float& maxY) const;
    /// The world box the carving touches.
    Bounds carvedBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    Bounds lastCarved;
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastSize;
    bool bLastCarving = false;
    bool bQueued = false; ///< carving as of the last queued rebuild
};

} // namespace engine
