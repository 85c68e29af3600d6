// The navigation mesh's tiles and queries: NavMesh's static entries, and the NavSystem members
// that build tiles and answer queries on Detour.
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/DetourBridge.h"
#include "engine/nav/NavSources.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {
namespace {

/// Search nodes of the shared query: enough for MAX_PATH_POLYS paths through cluttered tiles.
constexpr int MAX_QUERY_NODES = 4096;
/// Detour's 32-bit polygon references leave 22 bits for the tile and polygon numbers together
/// (the other 10 are the salt that makes stale references fail).
constexpr int REF_INDEX_BITS = 22;
/// Fewest polygon bits a tile keeps, so that a fine tile's polygons still fit.
constexpr int MIN_POLY_BITS = 10;
/// Tiles a source triangle or query is tested against are found with this much slack. [Units: cells]
constexpr int TILE_BORDER_EXTRA_CELLS = 3;

// The smallest number of bits that can number `value` different things: 1 gives 0, while 5 and 8
// both give 3.
int bitsFor(unsigned int value)
{
    int bits = 0;
    while ((1u << bits) < value) {
        ++bits;
    }
    return bits;
}

bool finite(const Vector3& v)
{
    return v.isFinite();
}

} // namespace

// Logs the first broken rule under the name in `caller` and stops. The finite test comes first
// because a NaN climb or slope compares false with every limit and would pass the range tests
// below.
bool NavMeshBuildSettings::check(const char* caller) const
{
    const auto bad = [&](const char* what) {
        Log::warning(std::string(caller) + ": " + what);
        return false;
    };
    const float values[] = {agentRadius, agentHeight, agentClimb, agentSlope,
                            cellSize,    cellHeight,  tileSize,   minRegionArea};
    for (const float v : values) {
        if (!std::isfinite(v)) {
            return bad("a build setting is not finite");
        }
    }
    if (!(agentRadius > 0.0f) || !(agentHeight > 0.0f) || agentClimb < 0.0f || minRegionArea < 0.0f) {
        return bad("agent radius and height must be above 0, climb and region area not below");
    }
    if (agentSlope < 0.0f || agentSlope > 89.0f) {
        return bad("agent slope must be 0..89 degrees");
    }
    if (!(cellSize > 0.0f) || !(cellHeight > 0.0f) || tileSize < 4.0f * cellSize) {
        return bad("cell sizes must be above 0 and a tile at least 4 cells");
    }
    return true;
}

// --- NavSystem: tiles -------------------------------------------------------------------------

bool NavSystem::buildAll(const NavMeshBuildSettings& newSettings, NavGeometry newGeometry)
{
    // Whatever can refuse the build works on locals. The members are replaced once the new mesh
    // and query exist, so a false return leaves the old mesh, settings and queue in use.
    if (!newSettings.check("NavMesh::build")) {
        return false;
    }
    if (newGeometry.triangles.empty()) {
        Log::warning("NavMesh::build: no geometry to build from; the mesh is unchanged");
        return false;
    }
    // A tile is rounded to whole cells: a tileSize of 10 with cells of 0.3 gives 33 cells and a
    // tile of 9.9. The grid uses this rounded size, not settings.tileSize.
    const int cellsPerTile = static_cast<int>(std::lround(newSettings.tileSize / newSettings.cellSize));
    const float tileWorld = static_cast<float>(cellsPerTile) * newSettings.cellSize;
    const Vector3 lo = newGeometry.bounds.min();
    const Vector3 hi = newGeometry.bounds.max();
    // Rounded up so that a partly filled last tile still covers the far edge; geometry with no
    // extent on an axis gets one tile.
    const int tx = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / tileWorld)));
    const int tz = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / tileWorld)));
    // Tile and polygon numbers share the 22 bits. 20 x 20 = 400 tiles need 9, so the mesh is made
    // with room for 512 tiles of 1 << 13 = 8192 polygons. The limit is 12 tile bits, or 4096
    // tiles.
    const int tileBits = bitsFor(static_cast<unsigned int>(tx * tz));
    if (tileBits > REF_INDEX_BITS - MIN_POLY_BITS) {
        Log::warning("NavMesh::build: " + std::to_string(tx * tz) + " tiles are too many; use larger tiles");
        return false;
    }
    std::unique_ptr<dtNavMesh, NavMeshDeleter> newMesh(dtAllocNavMesh());
    std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> newQuery(dtAllocNavMeshQuery());
    dtNavMeshParams params{};
    toDt(lo, params.orig);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (REF_INDEX_BITS - tileBits);
    if (!newMesh || !newQuery || dtStatusFailed(newMesh->init(&params)) ||
        dtStatusFailed(newQuery->init(newMesh.get(), MAX_QUERY_NODES))) {
        Log::error("NavMesh::build: Detour could not make the mesh");
        return false;
    }
    // The old query points into the old mesh, so it goes before the assignment below frees that
    // mesh. The new query already holds the new mesh's address, which does not change when the
    // unique_ptr moves.
    query.reset();
    mesh = std::move(newMesh);
    query = std::move(newQuery);
    settings = newSettings;
    origin = lo;
    tilesX = tx;
    tilesZ = tz;
    tileWorldSize = tileWorld;
    geometry = std::move(newGeometry);
    // Reads settings, origin, the tile counts and tileWorldSize from the members, so those must be
    // set first.
    indexTiles(geometry);
    pending.clear();
    int failed = 0;
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            failed += buildTile(x, z) ? 0 : 1;
        }
    }
    ++meshVersion;
    if (failed > 0) {
        Log::warning("NavMesh::build: " + std::to_string(failed) + " tiles failed and are left empty");
    }
    return true;
}

// The query goes before the mesh it points into. settings, origin and tileWorldSize keep their
// last values, so isBuilt() tells whether there is a mesh and they do not.
void NavSystem::clearMesh()
{
    query.reset();
    mesh.reset();
    geometry = NavGeometry{};
    pending.clear();
    tilesX = tilesZ = 0;
    ++meshVersion;
}

// Goes by each triangle's bounding box in x/z, so a tile may list a triangle that only passes near
// it. The lists hold triangle numbers, not vertex indices, in row order (z * tilesX + x) to match
// buildTile's tileIndex.
void NavSystem::indexTiles(NavGeometry& g) const
{
    g.tileTriangles.assign(static_cast<std::size_t>(tilesX) * static_cast<std::size_t>(tilesZ), {});
    // The agent's radius in whole cells plus the slack: radius 0.5 with cells of 0.2 gives
    // ceil(2.5) + 3 = 6 cells, or 1.2 m. Without it a wall just across a tile's edge would be
    // missing from that tile's list.
    const float border = static_cast<float>(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) +
                                            TILE_BORDER_EXTRA_CELLS) *
                         settings.cellSize;
    for (std::size_t t = 0; t * 3 < g.triangles.size(); ++t) {
        float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[t * 3 + k]) * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        // floor rather than a plain cast, so that a place just before the grid gives -1, not 0. A
        // triangle wholly outside then gets an empty range and no tile, as can happen when
        // updateSources brings in geometry beyond the built bounds.
        const int x0 = std::max(0, static_cast<int>(std::floor((minX - border - origin.x) / tileWorldSize)));
        const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((maxX + border - origin.x) / tileWorldSize)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minZ - border - origin.z) / tileWorldSize)));
        const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((maxZ + border - origin.z) / tileWorldSize)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                g.tileTriangles[static_cast<std::size_t>(z) * static_cast<std::size_t>(tilesX) +
                                static_cast<std::size_t>(x)]
                    .push_back(static_cast<int>(t));
            }
        }
    }
}

// Removes the old tile before building, so a failure leaves a hole and not outdated polygons.
// Needs a mesh, and leaves raising meshVersion to the caller.
bool NavSystem::buildTile(int tileX, int tileZ)
{
    if (const dtTileRef old = mesh->getTileRefAt(tileX, tileZ, 0); old != 0) {
        mesh->removeTile(old, nullptr, nullptr);
    }
    std::vector<CarveVolume> carves;
    std::vector<LinkSpec> linkSpecs;
    collectCarves(carves);
    collectLinks(linkSpecs);
    TileBuildInput in;
    in.settings = &settings;
    in.geometry = &geometry;
    in.carves = &carves;
    in.links = &linkSpecs;
    in.tileX = tileX;
    in.tileZ = tileZ;
    in.tileIndex = tileZ * tilesX + tileX;
    const Vector3 lo = geometry.bounds.min();
    const Vector3 hi = geometry.bounds.max();
    // x and z follow the fixed grid, y the current geometry with one agent height to spare each
    // way: ground from 0 to 10 and a height of 2 give -2 to 12.
    in.tileMin =
        Vector3(origin.x + tileX * tileWorldSize, lo.y - settings.agentHeight, origin.z + tileZ * tileWorldSize);
    in.tileMax = Vector3(in.tileMin.x + tileWorldSize, hi.y + settings.agentHeight, in.tileMin.z + tileWorldSize);
    TileData data;
    if (!buildTileData(in, data)) {
        Log::warning("NavMesh::buildTile: tile " + std::to_string(tileX) + "," + std::to_string(tileZ) +
                     " could not be built and is left empty");
        return false;
    }
    if (data.data == nullptr) {
        return true;
    }
    // With DT_TILE_FREE_DATA the mesh owns the buffer once the tile is added. When addTile fails
    // it has not taken the buffer, hence the dtFree here.
    if (dtStatusFailed(mesh->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data.data);
        Log::warning("NavMesh::buildTile: Detour refused tile " + std::to_string(tileX) + "," + std::to_string(tileZ));
        return false;
    }
    return true;
}

void NavSystem::queueTiles(const Bounds& area)
{
    if (!isBuilt()) {
        return;
    }
    // Must match the margin in indexTiles: a change just outside a tile still alters the border
    // that tile is built with.
    const float border = static_cast<float>(static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) +
                                            TILE_BORDER_EXTRA_CELLS) *
                         settings.cellSize;
    const Vector3 lo = area.min();
    const Vector3 hi = area.max();
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - border - origin.x) / tileWorldSize)));
    const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hi.x + border - origin.x) / tileWorldSize)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - border - origin.z) / tileWorldSize)));
    const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hi.z + border - origin.z) / tileWorldSize)));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const int tile = z * tilesX + x;
            // Keeps a tile in the queue once, however often its area is marked. A tile already
            // taken out can be queued again.
            if (std::find(pending.begin(), pending.end(), tile) == pending.end()) {
                pending.push_back(tile);
            }
        }
    }
}

// Failed tiles count as done and are not put back. The version rises once for the whole batch, not
// per tile.
int NavSystem::rebuildPending(int maxTiles)
{
    int done = 0;
    while (done < maxTiles && !pending.empty() && isBuilt()) {
        const int tile = pending.front();
        pending.pop_front();
        // Undoes z * tilesX + x: with 5 tiles in a row, tile 13 is x 3, z 2.
        buildTile(tile % tilesX, tile / tilesX);
        ++done;
    }
    if (done > 0) {
        ++meshVersion;
    }
    return done;
}

// --- NavSystem: queries -----------------------------------------------------------------------

dtQueryFilter& NavSystem::filterFor(int areaMask)
{
    // Detour passes a polygon that shares at least one bit with the include flags. Those have 16
    // bits, so AllAreas (-1) becomes 0xFFFF and a mask of 0 matches nothing. The next call
    // overwrites this one filter, so do not hold the reference across calls with different masks.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    filter.setExcludeFlags(0);
    return filter;
}

dtPolyRef NavSystem::nearestPoly(const Vector3& point, const Vector3& extents, int areaMask, Vector3& nearest)
{
    if (!isBuilt()) {
        return 0;
    }
    float p[3], e[3], n[3];
    toDt(point, p);
    toDt(extents, e);
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon, with a reference of 0, so both
    // are tested. `nearest` is then left untouched.
    if (dtStatusFailed(query->findNearestPoly(p, e, &filterFor(areaMask), &ref, n)) || ref == 0) {
        return 0;
    }
    nearest = fromDt(n);
    return ref;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corners. With `grow` the vector is resized to fit and `out` is ignored. The scratch buffers are
// shared, so each search overwrites the one before.
PathResult NavSystem::findCorners(const Vector3& source, const Vector3& targetPoint, int areaMask,
                                  std::span<Vector3> out, std::vector<Vector3>* grow)
{
    PathResult result;
    if (!isBuilt() || !finite(source) || !finite(targetPoint)) {
        return result;
    }
    // A radius of 0.3 searches 1 m sideways, one of 0.8 searches 1.6 m.
    const float reach = std::max(settings.agentRadius * 2.0f, 1.0f);
    const Vector3 extents(reach, NavMesh::QUERY_HEIGHT_RANGE, reach);
    Vector3 start, end;
    const dtPolyRef startRef = nearestPoly(source, extents, areaMask, start);
    dtPolyRef endRef = nearestPoly(targetPoint, extents, areaMask, end);
    bool bPartial = false;
    if (endRef == 0) {
        // A target off the mesh still gets a path towards the mesh nearest to it.
        endRef = nearestPoly(targetPoint, Vector3(tileWorldSize, tileWorldSize, tileWorldSize), areaMask, end);
        bPartial = true;
    }
    if (startRef == 0 || endRef == 0) {
        return result;
    }
    float s[3], e[3];
    toDt(start, s);
    toDt(end, e);
    int polyCount = 0;
    const dtStatus st = query->findPath(startRef, endRef, s, e, &filterFor(areaMask), pathPolys.data(), &polyCount,
                                        NavMesh::MAX_PATH_POLYS);
    if (dtStatusFailed(st) || polyCount == 0) {
        return result;
    }
    // A search that stops short, or a chain cut at MAX_PATH_POLYS, ends in another polygon than
    // endRef. The end point is moved onto the last polygon reached, so that the corners end inside
    // the chain.
    if (dtStatusDetail(st, DT_PARTIAL_RESULT) || pathPolys[static_cast<std::size_t>(polyCount - 1)] != endRef) {
        bPartial = true;
        query->closestPointOnPoly(pathPolys[static_cast<std::size_t>(polyCount - 1)], e, e, nullptr);
    }
    int count = 0;
    query->findStraightPath(s, e, pathPolys.data(), polyCount, straightPath.data(), straightFlags.data(),
                            straightRefs.data(), &count, static_cast<int>(straightFlags.size()), 0);
    if (count == 0) {
        return result;
    }
    std::size_t fit = static_cast<std::size_t>(count);
    if (grow != nullptr) {
        grow->resize(fit);
        out = std::span<Vector3>(*grow);
    } else {
        fit = std::min(fit, out.size());
    }
    for (std::size_t i = 0; i < fit; ++i) {
        out[i] = fromDt(&straightPath[i * 3]);
    }
    result.count = static_cast<int>(fit);
    // BufferTooSmall wins over Partial: 10 corners with room for 4 give a count of 4 and
    // BufferTooSmall, whether or not the path reaches its target.
    result.status = fit < static_cast<std::size_t>(count) ? PathStatus::BufferTooSmall
                    : bPartial                            ? PathStatus::Partial
                                                          : PathStatus::Complete;
    return result;
}

// --- NavMesh ----------------------------------------------------------------------------------

bool NavMesh::build(const NavMeshBuildSettings& settings)
{
    // Checked before the scene's geometry is collected, to spare that work; buildAll checks again
    // because buildFromTriangles goes there directly.
    if (!settings.check("NavMesh::build")) {
        return false;
    }
    NavGeometry geometry;
    collectSceneGeometry(settings, geometry);
    return NavSystem::get().buildAll(settings, std::move(geometry));
}

bool NavMesh::buildFromTriangles(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices,
                                 std::span<const int> indices)
{
    NavGeometry geometry;
    if (indices.size() % 3 != 0) {
        Log::warning("NavMesh::buildFromTriangles: the index count is not a multiple of 3");
        return false;
    }
    return geometryFromTriangles(vertices, indices, geometry) &&
           NavSystem::get().buildAll(settings, std::move(geometry));
}

void NavMesh::clear()
{
    NavSystem::get().clearMesh();
}

bool NavMesh::isBuilt()
{
    return NavSystem::get().isBuilt();
}

const NavMeshBuildSettings& NavMesh::settings()
{
    return NavSystem::get().settings;
}

// Replaces all the geometry but queues only the tiles near `area`; the rest keep their polygons
// until they are queued. The grid keeps its size, so geometry beyond the last build's bounds gets
// no tile.
void NavMesh::updateSources(const Bounds& area)
{
    NavSystem& nav = NavSystem::get();
    if (!nav.isBuilt()) {
        Log::warning("NavMesh::updateSources: no mesh is built");
        return;
    }
    NavGeometry geometry;
    collectSceneGeometry(nav.settings, geometry);
    nav.indexTiles(geometry);
    nav.geometry = std::move(geometry);
    nav.queueTiles(area);
}

void NavMesh::markDirty(const Bounds& area)
{
    NavSystem::get().queueTiles(area);
}

int NavMesh::pendingTileCount()
{
    return static_cast<int>(NavSystem::get().pending.size());
}

int NavMesh::rebuildPendingTiles(int maxTiles)
{
    return NavSystem::get().rebuildPending(maxTiles);
}

int NavMesh::maxTileRebuildsPerFrame()
{
    return NavSystem::get().maxRebuildsPerFrame;
}

void NavMesh::setMaxTileRebuildsPerFrame(int tiles)
{
    if (tiles < 1) {
        Log::warning("NavMesh::setMaxTileRebuildsPerFrame: at least 1 tile a frame; unchanged");
        return;
    }
    NavSystem::get().maxRebuildsPerFrame = tiles;
}

std::uint64_t NavMesh::version()
{
    return NavSystem::get().meshVersion;
}

bool NavMesh::samplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask)
{
    hit = NavMeshHit{};
    NavSystem& nav = NavSystem::get();
    if (!finite(source) || !std::isfinite(maxDistance) || !(maxDistance > 0.0f)) {
        return false;
    }
    Vector3 nearest;
    const dtPolyRef ref = nav.nearestPoly(source, Vector3(maxDistance, maxDistance, maxDistance), areaMask, nearest);
    // The search covers a box, whose corners lie further off than its sides: with maxDistance 1 it
    // can find a point 1.7 away. This test cuts the box down to a sphere.
    if (ref == 0 || Vector3::distance(source, nearest) > maxDistance) {
        return false;
    }
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    nav.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit.position = nearest;
    hit.normal = Vector3::up();
    hit.distance = Vector3::distance(source, nearest);
    // Turns the area number into its areaMask bit: area 2 gives 4.
    hit.mask = 1 << poly->getArea();
    hit.hit = true;
    return true;
}

bool NavMesh::calculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path)
{
    const PathResult r = NavSystem::get().findCorners(source, target, areaMask, {}, &path.corners);
    if (r.status == PathStatus::InvalidInput) {
        path.clearCorners();
        return false;
    }
    // path.corners grows to fit, so BufferTooSmall cannot come back here and whatever is not
    // Complete is Partial.
    path.status = r.status == PathStatus::Complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

PathResult NavMesh::findCorners(const Vector3& source, const Vector3& target, int areaMask, std::span<Vector3> out)
{
    if (out.empty()) {
        return {};
    }
    return NavSystem::get().findCorners(source, target, areaMask, out, nullptr);
}

bool NavMesh::raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask)
{
    hit = NavMeshHit{};
    NavSystem& nav = NavSystem::get();
    if (!finite(source) || !finite(target)) {
        return false;
    }
    const float reach = std::max(nav.settings.agentRadius * 2.0f, 1.0f);
    Vector3 start;
    const dtPolyRef startRef = nav.nearestPoly(source, Vector3(reach, QUERY_HEIGHT_RANGE, reach), areaMask, start);
    if (startRef == 0) {
        hit.position = source;
        hit.hit = true; // the ray cannot start: it stops where it stands
        return true;
    }
    float s[3], e[3], normal[3] = {0, 0, 0};
    toDt(start, s);
    toDt(target, e);
    float t = 0.0f;
    int visited = 0;
    nav.query->raycast(startRef, s, e, &nav.filterFor(areaMask), &t, normal, nav.pathPolys.data(), &visited,
                       MAX_PATH_POLYS);
    // Detour sets t to the fraction of the way at which an edge was met, or to FLT_MAX when the
    // target was reached. From x 0 to x 10, t = 0.3 stops the ray at x 3.
    const bool bBlocked = t <= 1.0f;
    Vector3 stop = bBlocked ? Vector3::lerpUnclamped(start, target, t) : target;
    // The straight line can pass above or below sloping ground, so the height comes from the last
    // polygon visited. If that lookup fails, the line's own height stays.
    if (visited > 0) {
        float h = stop.y;
        float p[3];
        toDt(stop, p);
        if (dtStatusSucceed(nav.query->getPolyHeight(nav.pathPolys[static_cast<std::size_t>(visited - 1)], p, &h))) {
            stop.y = h;
        }
    }
    hit.position = stop;
    hit.normal = fromDt(normal);
    hit.distance = Vector3::distance(start, stop);
    hit.mask = 1 << WALKABLE_AREA;
    hit.hit = bBlocked;
    return bBlocked;
}

const void* NavMesh::nativeMesh()
{
    return NavSystem::get().mesh.get();
}

} // namespace engine
