// The navigation mesh: walkable polygons built with Recast from the scene's geometry (colliders
// or render meshes, terrains included) for one agent size, in square tiles, and queried with
// Detour: paths, the nearest point, raycasts along the surface. There is one navigation mesh at a
// time, as a map has one.
//
// Tiles are rebuilt when the world changes under them (updateSources after a house or a wall
// appears, a carving obstacle moving or going): the tiles are queued and the frame rebuilds at
// most maxTileRebuildsPerFrame of them, so no frame stalls. Areas are bits: bit 0 walkable,
// bit 2 the off-mesh links' jump area; a query's areaMask selects them (AllAreas: every one).
//
// Nothing here throws: a query before a build, off the mesh or with non-finite input answers
// false / PathInvalid; a bad build setting is one warning and no build.
#pragma once

#include "engine/nav/NavMeshTypes.h"

#include <cstdint>
#include <span>

namespace engine {

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WALKABLE_AREA = 0;
    static constexpr int JUMP_AREA = 2;
    /// Longest path, in polygons, that queries and agents follow; longer ones come back partial.
    static constexpr int MAX_PATH_POLYS = 256;
    /// How far above and below a point the nearest polygon is looked for in path queries. [Units: m]
    static constexpr float QUERY_HEIGHT_RANGE = 4.0f;

    /// Builds every tile from the scene's geometry now (a level's start). False, logged, when
    /// the settings are bad or there is no geometry; the old mesh is then kept.
    static bool build(const NavMeshBuildSettings& settings);
    /// Builds from a triangle soup (world space, three indices per triangle) instead of the scene.
    static bool buildFromTriangles(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices,
                                   std::span<const int> indices);
    /// Forgets the mesh; queries answer false until the next build.
    static void clear();
    static bool isBuilt();
    static const NavMeshBuildSettings& settings();

    /// Takes the scene's geometry again and queues the tiles that touch `area` for rebuilding.
    static void updateSources(const Bounds& area);
    /// Queues the tiles that touch `area` (their geometry unchanged, e.g. for carving).
    static void markDirty(const Bounds& area);
    static int pendingTileCount();
    /// Rebuilds up to `maxTiles` queued tiles now, oldest first; returns how many.
    static int rebuildPendingTiles(int maxTiles);
    /// Tiles rebuilt per frame by the frame itself. [Limit: >= 1]
    static int maxTileRebuildsPerFrame();
    static void setMaxTileRebuildsPerFrame(int tiles);
    /// Grows with every build and tile rebuild, so agents know to check their paths.
    static std::uint64_t version();

    /// The nearest point of the mesh within `maxDistance` of `source`. [Units: m]
    static bool samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    /// The path from `source` to `target` into `path` (its corners, status). True when a path
    /// was found, complete or partial; a target off the mesh gives a partial path towards it.
    static bool calculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
    /// As calculatePath, into a caller-owned buffer. A path longer than `out` fills it and
    /// reports BufferTooSmall.
    static PathResult findCorners(const Vector3& source, const Vector3& target, int areaMask, std::span<Vector3> out);
    /// Walks the surface from `source` towards `target`; true when an edge of the mesh stops it
    /// first, with `hit` at the stop.
    static bool raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

    /// The Detour mesh (a const dtNavMesh*), for the benchmark's baseline only. [internal]
    static const void* nativeMesh();
};

} // namespace engine
