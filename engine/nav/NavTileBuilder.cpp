// One tile of the navigation mesh with Recast: voxelise the tile's triangles (plus a border so
// tiles meet), filter what an agent cannot stand on, carve obstacles, erode by the agent radius,
// split into regions, trace contours, make polygons and their height detail, then Detour data.
#include "engine/core/Log.h"
#include "engine/nav/DetourBridge.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

/// Recast's usual tuning: polygon edges at most this long [Units: m], contours this far from the
/// voxel outline [Units: cells], detail samples every so many cells.
constexpr float MAX_EDGE_LENGTH = 12.0f;
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f;
constexpr float DETAIL_SAMPLE_DISTANCE_CELLS = 6.0f;
constexpr float DETAIL_SAMPLE_ERROR_CELLS = 1.0f;
/// Regions smaller than this merge into a neighbour. [Units: cells²]
constexpr int MERGE_REGION_AREA = 400;
constexpr int VERTS_PER_POLY = 6;
/// Cells added round a tile so that erosion and contours see its neighbours' geometry.
constexpr int BORDER_EXTRA_CELLS = 3;

/// Recast's messages go to our log; its timers are not wanted.
class LogContext final : public rcContext {
public:
    LogContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override
    {
        if (category == RC_LOG_ERROR) {
            Log::error(std::string("NavMesh::buildTile: ") + message);
        } else if (category == RC_LOG_WARNING) {
            Log::warning(std::string("NavMesh::buildTile: ") + message);
        }
    }
};

// Recast objects come from its rcAlloc functions and have to go back through the matching rcFree
// ones, so plain delete will not do; the deleters below follow the same rule.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Turns world units into whole cells, rounding against the agent so that tight places are refused
// rather than allowed. With a cell height of 0.3 m, an agent height of 2 m is 6.67 cells and
// becomes 7, and a climb of 0.4 m is 1.33 and becomes 1. With 0.2 m cells, a radius of 0.5 m is
// 2.5 and becomes 3.
rcConfig configFor(const TileBuildInput& in)
{
    const NavMeshBuildSettings& s = *in.settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(MAX_EDGE_LENGTH / s.cellSize);
    cfg.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = MERGE_REGION_AREA;
    cfg.maxVertsPerPoly = VERTS_PER_POLY;
    cfg.tileSize = static_cast<int>(std::lround(s.tileSize / s.cellSize));
    // A radius of 3 cells gives a border of 6, so a 160-cell tile is voxelised 172 cells wide.
    cfg.borderSize = cfg.walkableRadius + BORDER_EXTRA_CELLS;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = DETAIL_SAMPLE_DISTANCE_CELLS * s.cellSize;
    cfg.detailSampleMaxError = DETAIL_SAMPLE_ERROR_CELLS * s.cellHeight;
    toDt(in.tileMin, cfg.bmin);
    toDt(in.tileMax, cfg.bmax);
    // The box grows on x and z only, by the same border in metres, so the grid and its bounds stay
    // in step.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= border;
    cfg.bmin[2] -= border;
    cfg.bmax[0] += border;
    cfg.bmax[2] += border;
    return cfg;
}

/// Voxelises the tile's triangles into `hf` and drops spans no agent can stand on.
bool rasterise(LogContext& ctx, const TileBuildInput& in, const rcConfig& cfg, rcHeightfield& hf)
{
    const NavGeometry& g = *in.geometry;
    const std::vector<int>& list = g.tileTriangles[static_cast<std::size_t>(in.tileIndex)];
    // Only the tile's own triangles are copied, but their indices still refer to the whole vertex
    // array, which is passed unchanged. Triangle 4 is read from offsets 12 to 14.
    std::vector<int> tris;
    tris.reserve(list.size() * 3);
    for (const int t : list) {
        const auto first = g.triangles.begin() + static_cast<std::ptrdiff_t>(t) * 3;
        tris.insert(tris.end(), first, first + 3);
    }
    const int vertexCount = static_cast<int>(g.vertices.size() / 3);
    const int triangleCount = static_cast<int>(list.size());
    // Everything starts unwalkable and the slope test raises what is flat enough; steep triangles
    // are still rasterised, so they block as walls.
    std::vector<unsigned char> areas(list.size(), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount, tris.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, tris.data(), areas.data(), triangleCount, hf,
                              cfg.walkableClimb)) {
        return false;
    }
    // This filter can undo the ledge filter's work, so it has to come first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, hf);
    return true;
}

/// Marks carving obstacles unwalkable; erosion then keeps agents a radius away from them.
void carve(LogContext& ctx, const TileBuildInput& in, rcCompactHeightfield& chf)
{
    for (const CarveVolume& v : *in.carves) {
        std::vector<float> verts;
        // Recast reads only x and z of the footprint; height comes from minY and maxY. The outline
        // has to be convex.
        for (const Vector3& p : v.footprint) {
            verts.insert(verts.end(), {p.x, p.y, p.z});
        }
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(v.footprint.size()), v.minY, v.maxY, RC_NULL_AREA,
                             chf);
    }
}

/// Polygons, regions and detail of a tile's compact heightfield.
struct TileMeshes {
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Distance field, regions, contours, polygons and detail each build on earlier steps. Returns
// false on failure only; a tile without contours is a success that leaves the meshes null, and the
// caller has to check for that.
bool polygonise(LogContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, TileMeshes& out)
{
    // Regions grow from the distance field, so it has to be built first; passing borderSize keeps
    // the border cells out of the final regions.
    if (!rcBuildDistanceField(&ctx, chf) ||
        !rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return false;
    }
    if (contours->nconts == 0) {
        return true;
    }
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) {
        return false;
    }
    out.detail.reset(rcAllocPolyMeshDetail());
    return out.detail &&
           rcBuildPolyMeshDetail(&ctx, *out.poly, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail);
}

/// The links that start inside this tile's own square, as Detour's parallel arrays.
struct LinkArrays {
    // Six floats per link, start then end; the other arrays hold one entry per link at the same
    // index.
    std::vector<float> verts;
    std::vector<float> radii;
    std::vector<unsigned char> dirs;
    std::vector<unsigned char> areas;
    std::vector<unsigned short> flags;
    std::vector<unsigned int> ids;
};

LinkArrays linksOf(const TileBuildInput& in)
{
    LinkArrays a;
    for (const LinkSpec& l : *in.links) {
        // The square is half open, so a start on a shared edge goes to one tile: with tiles 0 to
        // 32 and 32 to 64, x = 32 belongs to the second. The end may lie in another tile.
        if (l.start.x < in.tileMin.x || l.start.x >= in.tileMax.x || l.start.z < in.tileMin.z ||
            l.start.z >= in.tileMax.z) {
            continue;
        }
        a.verts.insert(a.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        a.radii.push_back(in.settings->agentRadius);
        a.dirs.push_back(l.bBidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        a.areas.push_back(static_cast<unsigned char>(l.area));
        // Area 2 gives flag 4; collectLinks has clamped the area to 0..15, so the bit fits.
        a.flags.push_back(static_cast<unsigned short>(1u << l.area));
        a.ids.push_back(l.userId);
    }
    return a;
}

bool detourData(const TileBuildInput& in, const rcConfig& cfg, TileMeshes& m, TileData& out)
{
    rcPolyMesh& pm = *m.poly;
    for (int i = 0; i < pm.npolys; ++i) {
        // Recast marks walkable polygons RC_WALKABLE_AREA; ours are area 0 with its bit as flag.
        if (pm.areas[i] == RC_WALKABLE_AREA) {
            pm.areas[i] = 0;
        }
        // The reset above has to come first: area 0 gives flag 1, while RC_WALKABLE_AREA is 63,
        // too large a shift for a 32-bit value.
        pm.flags[i] = static_cast<unsigned short>(1u << pm.areas[i]);
    }
    const LinkArrays links = linksOf(in);
    // Holds pointers only, so the links and meshes have to outlive the dtCreateNavMeshData call;
    // fields not set stay zero.
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = m.detail->meshes;
    p.detailVerts = m.detail->verts;
    p.detailVertsCount = m.detail->nverts;
    p.detailTris = m.detail->tris;
    p.detailTriCount = m.detail->ntris;
    p.offMeshConVerts = links.verts.data();
    p.offMeshConRad = links.radii.data();
    p.offMeshConDir = links.dirs.data();
    p.offMeshConAreas = links.areas.data();
    p.offMeshConFlags = links.flags.data();
    p.offMeshConUserID = links.ids.data();
    p.offMeshConCount = static_cast<int>(links.ids.size());
    p.walkableHeight = in.settings->agentHeight;
    p.walkableRadius = in.settings->agentRadius;
    p.walkableClimb = in.settings->agentClimb;
    p.tileX = in.tileX;
    p.tileY = in.tileZ;
    p.tileLayer = 0;
    // rcBuildContours has taken the border off these bounds, so on x and z they are the tile's own
    // square.
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    // The block is allocated by Detour, so its owner has to release it with dtFree.
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        Log::error("NavMesh::buildTile: tile " + std::to_string(in.tileX) + "," + std::to_string(in.tileZ) +
                   ": Detour refused the polygons");
        return false;
    }
    return true;
}

} // namespace

// True with the output left empty means nothing is walkable; false means a step failed.
bool buildTileData(const TileBuildInput& in, TileData& out)
{
    out = TileData{};
    LogContext ctx;
    rcConfig cfg = configFor(in);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    if (!rasterise(ctx, in, cfg, *hf)) {
        return false;
    }
    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        return false;
    }
    // The compact form has its own copy of the spans, so the first heightfield can go early to
    // save memory.
    hf.reset();
    // Comes before the erosion, which shrinks the walkable area away from the carved cells; the
    // other way round, agent centres could reach the obstacle's edge.
    carve(ctx, in, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        return false;
    }
    TileMeshes meshes;
    if (!polygonise(ctx, cfg, *chf, meshes)) {
        return false;
    }
    if (!meshes.poly || meshes.poly->npolys == 0) {
        return true; // nothing walkable here
    }
    return detourData(in, cfg, meshes, out);
}

} // namespace engine
