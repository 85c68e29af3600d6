// The value types of navigation: build settings, query hits, paths and their status.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Which scene geometry a navigation mesh is built from.
enum class NavMeshCollectGeometry : std::uint8_t { PhysicsColliders, RenderMeshes };

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   ///< [Units: m, > 0]
    float agentHeight = 2.0f;   ///< [Units: m, > 0]
    float agentClimb = 0.4f;    ///< highest step walked up [Units: m, >= 0]
    float agentSlope = 45.0f;   ///< steepest walkable slope [Units: degrees, 0..89]
    float cellSize = 0.25f;     ///< horizontal voxel size [Units: m, > 0]
    float cellHeight = 0.1f;    ///< vertical voxel size [Units: m, > 0]
    float tileSize = 32.0f;     ///< side of one square tile [Units: m, >= 4 cells]
    float minRegionArea = 2.0f; ///< walkable islands smaller than this are dropped [Units: m²]
    NavMeshCollectGeometry collectGeometry = NavMeshCollectGeometry::PhysicsColliders;
    /// Objects whose layer is in this mask give geometry. [Limit: bit per layer]
    int layerMask = -1;

    /// False, with one warning naming `caller`, when a value is outside its limits.
    bool check(const char* caller) const;
};

enum class NavMeshPathStatus : std::uint8_t { PathComplete, PathPartial, PathInvalid };

/// The corners of a path, start first, and how complete it is. Keeping one path object and
/// reusing it keeps queries from allocating once its corners have grown.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void clearCorners()
    {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

/// The answer of a sampling or raycast query.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    /// [Units: m] From the query's source.
    float distance = 0.0f;
    /// The area bit of the polygon hit.
    int mask = 0;
    bool hit = false;
};

/// The buffer form of a path query.
enum class PathStatus : std::uint8_t { Complete, Partial, BufferTooSmall, InvalidInput };
struct PathResult {
    PathStatus status = PathStatus::InvalidInput;
    int count = 0;
};

} // namespace engine
