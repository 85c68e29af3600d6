#include "meshtools/MeshRemoveDoubles.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "geometry/kernel/dVec3.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::Vector2;
using engine::Vector3;

// Comparing every pair, each duplicate joins the first earlier vertex that stays and matches it:
// a vertex stays exactly when no earlier staying vertex matches it. That rule needs only the
// staying vertices near each one, which a grid of them gives, so the map is the same as the
// pairwise one at a fraction of the work.
//
// A vertex equal to an earlier staying one joins that one: any staying vertex before it that
// matched this vertex would have matched it too, so it would not stay. Most duplicates of a mesh
// built face by face are such copies, found in their own cell before any other is searched.
namespace {

/// Half-side of a vertex's search box: the welding distance with room for rounding.
const double WELD_SEARCH_RADIUS = 2.0 * std::sqrt(static_cast<double>(MeshRemoveDoubles::POSITION_DISTANCE_SQ));
/// Grid cells as wide as a search box, so that a box meets at most 2 x 2 x 2 of them.
/// [Units: world units]
const double WELD_CELL_SIZE = 2.0 * WELD_SEARCH_RADIUS;
/// Cell coordinates are clamped to this, so far-away positions share border cells. [Units: cells]
constexpr double MAX_CELL_COORD = 1 << 30;

struct Cell {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
    bool operator==(const Cell&) const = default;
};

/// Any monotone map of a coordinate to its cell keeps the search exact; a product is cheaper
/// than a quotient.
const double CELLS_PER_UNIT = 1.0 / WELD_CELL_SIZE;

std::int64_t cellCoord(double v)
{
    return static_cast<std::int64_t>(std::clamp(std::floor(v * CELLS_PER_UNIT), -MAX_CELL_COORD, MAX_CELL_COORD));
}

Cell cellOf(const Vector3& p)
{
    return {cellCoord(p.x), cellCoord(p.y), cellCoord(p.z)};
}

std::uint64_t hashOf(const Cell& c)
{
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
    h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL;
    h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ULL;
    h ^= h >> 29U;
    h *= 0xBF58476D1CE4E5B9ULL;
    return h ^ (h >> 32U);
}

/// The first staying vertex of each cell, in one open-addressing table (linear probing, at most
/// half full): a slot holds a tag of the cell's hash and the head vertex, whose own position
/// names the cell, so a slot costs eight bytes.
class CellHeads {
public:
    CellHeads(std::size_t count, const std::vector<Vector3>& positions) : positions(positions)
    {
        std::size_t size = 16;
        while (size < 2 * count) {
            size *= 2;
        }
        mask = size - 1;
        slots.assign(size, Slot{});
    }

    struct Slot {
        std::uint32_t tag = 0;
        int vertex = -1; ///< the head, or -1 in a free slot
    };

    /// The slot of cell c: the one holding it, or the free slot it would take.
    Slot& slotOf(const Cell& c)
    {
        const std::uint64_t h = hashOf(c);
        const auto tag = static_cast<std::uint32_t>(h >> 32U);
        for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
            Slot& s = slots[i];
            if (s.vertex < 0 || (s.tag == tag && cellOf(positions[static_cast<std::size_t>(s.vertex)]) == c)) {
                return s;
            }
        }
    }

    /// Makes v the head of c, whose slot s is.
    static void setHead(Slot& s, const Cell& c, int v)
    {
        s.tag = static_cast<std::uint32_t>(hashOf(c) >> 32U);
        s.vertex = v;
    }

private:
    const std::vector<Vector3>& positions;
    std::size_t mask = 0;
    std::vector<Slot> slots;
};

} // namespace

std::vector<int> MeshRemoveDoubles::findDoubles(const std::vector<Vector3>& positions, const std::vector<Vector2>& uvs)
{
    const std::size_t n = positions.size();
    std::vector<int> map(n, -1);
    CellHeads heads(n, positions);
    std::vector<int> next(n, -1); // the staying vertices of a cell, as a chain from its head
    for (std::size_t j = 0; j < n; ++j) {
        const Vector3& p = positions[j];
        const Vector2& t = uvs[j];
        // A vertex that is not finite matches nothing, so it stays and is never searched for.
        if (!p.isFinite()) {
            continue;
        }
        const Cell own = cellOf(p);
        CellHeads::Slot& ownSlot = heads.slotOf(own);
        const int ownHead = ownSlot.vertex;
        int first = -1;
        for (int i = ownHead; i >= 0 && first < 0; i = next[static_cast<std::size_t>(i)]) {
            const auto k = static_cast<std::size_t>(i);
            if (positions[k] == p && uvs[k] == t) {
                first = i;
            }
        }
        if (first < 0) {
            const dVec3 at(p);
            const Cell lo{cellCoord(at.x - WELD_SEARCH_RADIUS), cellCoord(at.y - WELD_SEARCH_RADIUS),
                          cellCoord(at.z - WELD_SEARCH_RADIUS)};
            const Cell hi{cellCoord(at.x + WELD_SEARCH_RADIUS), cellCoord(at.y + WELD_SEARCH_RADIUS),
                          cellCoord(at.z + WELD_SEARCH_RADIUS)};
            for (Cell c = lo; c.x <= hi.x; ++c.x) {
                for (c.y = lo.y; c.y <= hi.y; ++c.y) {
                    for (c.z = lo.z; c.z <= hi.z; ++c.z) {
                        for (int i = c == own ? ownHead : heads.slotOf(c).vertex; i >= 0;
                             i = next[static_cast<std::size_t>(i)]) {
                            if ((first < 0 || i < first) && isDouble(positions[static_cast<std::size_t>(i)],
                                                                     uvs[static_cast<std::size_t>(i)], p, t)) {
                                first = i;
                            }
                        }
                    }
                }
            }
        }
        if (first >= 0) {
            map[j] = first;
        } else {
            next[j] = ownHead;
            CellHeads::setHead(ownSlot, own, static_cast<int>(j));
        }
    }
    return map;
}

std::vector<int> MeshRemoveDoubles::compact(const std::vector<int>& map, std::vector<Vector3>& positions,
                                            std::vector<Vector2>& uvs)
{
    std::vector<int> newIndex(map.size(), 0);
    std::vector<Vector3> keptPositions;
    std::vector<Vector2> keptUvs;
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] < 0) {
            newIndex[i] = static_cast<int>(keptPositions.size());
            keptPositions.push_back(positions[i]);
            keptUvs.push_back(uvs[i]);
        } else {
            // A duplicate maps to an earlier vertex that stays, whose new index is already known.
            newIndex[i] = newIndex[static_cast<std::size_t>(map[i])];
        }
    }
    positions = std::move(keptPositions);
    uvs = std::move(keptUvs);
    return newIndex;
}

std::shared_ptr<engine::Mesh> MeshRemoveDoubles::removeDoubles(std::shared_ptr<engine::Mesh> mesh, int& totalFixed)
{
    totalFixed = 0;
    if (!mesh) {
        engine::Log::error("MeshRemoveDoubles::removeDoubles: no mesh");
        return nullptr;
    }
    std::vector<Vector3> positions = mesh->vertices();
    // Without coordinates every vertex counts as (0, 0), and the mesh keeps having none.
    const bool bHasUv = mesh->uv().size() == positions.size() && !positions.empty();
    std::vector<Vector2> uvs = bHasUv ? mesh->uv() : std::vector<Vector2>(positions.size(), Vector2::zero());
    const std::vector<int> map = findDoubles(positions, uvs);
    totalFixed = static_cast<int>(std::count_if(map.begin(), map.end(), [](int m) { return m >= 0; }));
    const int oldCount = mesh->vertexCount();
    const std::vector<int> newIndex = compact(map, positions, uvs);
    // Indices first: they only get smaller, so each step leaves the mesh valid.
    for (int k = 0; k < mesh->subMeshCount(); ++k) {
        std::vector<int> triangles = mesh->getTriangles(k);
        for (int& index : triangles) {
            index = newIndex[static_cast<std::size_t>(index)];
        }
        mesh->setTriangles(std::move(triangles), k);
    }
    engine::Log::info("Total " + std::to_string(totalFixed) + " dups found!");
    engine::Log::info("Verts coumt changed from " + std::to_string(oldCount) + " to " +
                      std::to_string(positions.size()) + "!");
    mesh->setVertices(std::move(positions));
    if (bHasUv) {
        mesh->setUv(std::move(uvs));
    }
    mesh->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    mesh->recalculateBounds();
    return mesh;
}
