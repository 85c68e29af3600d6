// Recast/Detour-side pieces shared by the navigation .cpp files: the one navigation world (mesh,
// query, geometry, tile queue) and the frame system that owns it, rebuilds tiles and moves agents.
// Included only by .cpp files in engine/nav.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshTypes.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;

inline Vector3 fromDt(const float* v)
{
    return Vector3(v[0], v[1], v[2]);
}
inline void toDt(const Vector3& v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct NavQueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

/// World-space triangles the mesh is built from, and which of them each tile touches.
struct NavGeometry {
    std::vector<float> vertices; ///< x, y, z per vertex
    std::vector<int> triangles;  ///< three per triangle
    Bounds bounds;
    std::vector<std::vector<int>> tileTriangles;
};

/// A carving obstacle's footprint: a convex polygon in x/z, between two heights.
struct CarveVolume {
    std::vector<Vector3> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;
};

/// An off-mesh connection as the tile builder takes it.
struct LinkSpec {
    Vector3 start;
    Vector3 end;
    bool bBidirectional = true;
    int area = 2;
    unsigned int userId = 0;
};

class NavSystem final : public EngineSystem {
public:
    /// The one system, registered with the engine on first use.
    static NavSystem& get();

    // The mesh.
    bool buildAll(const NavMeshBuildSettings& settings, NavGeometry geometry);
    void clearMesh();
    bool isBuilt() const { return mesh != nullptr; }
    /// Tiles whose x/z square meets `area`, queued once each.
    void queueTiles(const Bounds& area);
    int rebuildPending(int maxTiles);
    /// Assigns the geometry's triangles to the tiles they touch (with the builder's border).
    void indexTiles(NavGeometry& geometry) const;

    // Queries; the filter and scratch buffers are the system's, so queries do not allocate.
    dtQueryFilter& filterFor(int areaMask);
    /// The nearest polygon within `extents` of `point`, and the point on it; 0 when none.
    dtPolyRef nearestPoly(const Vector3& point, const Vector3& extents, int areaMask, Vector3& nearest);
    PathResult findCorners(const Vector3& source, const Vector3& target, int areaMask, std::span<Vector3> out,
                           std::vector<Vector3>* grow);

    // Components.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    void addLink(OffMeshLink& link);
    void removeLink(OffMeshLink& link);

    void update() override;
    void onComponentDestroyed(Component& component) override;
    void onReset() override;

    NavMeshBuildSettings settings;
    NavGeometry geometry;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query;
    Vector3 origin;
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorldSize = 0.0f;
    std::deque<int> pending;
    std::uint64_t meshVersion = 0;
    int maxRebuildsPerFrame = 1;
    std::vector<dtPolyRef> pathPolys;
    std::vector<float> straightPath;
    std::vector<unsigned char> straightFlags;
    std::vector<dtPolyRef> straightRefs;

private:
    NavSystem();
    bool buildTile(int tileX, int tileZ);
    void collectCarves(std::vector<CarveVolume>& out) const;
    void collectLinks(std::vector<LinkSpec>& out) const;
    void pollObstacles();
    void moveAgents(float deltaTime);

    dtQueryFilter filter;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::vector<OffMeshLink*> links;
};

/// Builds one tile's Detour data with Recast; false (logged) on failure, true with empty data
/// when the tile has nothing walkable. [NavTileBuilder.cpp]
struct TileBuildInput {
    const NavMeshBuildSettings* settings = nullptr;
    const NavGeometry* geometry = nullptr;
    const std::vector<CarveVolume>* carves = nullptr;
    const std::vector<LinkSpec>* links = nullptr;
    int tileX = 0;
    int tileZ = 0;
    /// tileZ * tilesX + tileX: the tile's list in geometry.tileTriangles.
    int tileIndex = 0;
    Vector3 tileMin; ///< the tile's own square (without border), y from the geometry
    Vector3 tileMax;
};
struct TileData {
    unsigned char* data = nullptr; ///< dtAlloc'd; the mesh frees it once added
    int size = 0;
};
bool buildTileData(const TileBuildInput& input, TileData& out);

} // namespace engine
