#include "meshtools/MeshTJunctionFixer.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "geometry/kernel/dVec3.h"
#include "meshtools/MeshVertexGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>

using engine::Vector2;
using engine::Vector3;

std::vector<Vector3> MeshTJunctionFixer::pos;

// The search. The plain form restarts at the first triangle after every split and walks every
// vertex for every edge; this one makes the same splits in the same order, faster:
//
// - An edge's candidates come from a grid of the vertices. A vertex on the edge lies within
//   ON_EDGE_TOLERANCE L of it: inside the edge's box grown by EDGE_BOX_MARGIN L. Of the passing
//   candidates the lowest index wins, as in the walk.
// - After a split the search resumes instead of restarting. Every triangle before the split one
//   had no junction against the old vertices. The one new vertex stands exactly where vertex l
//   stands, so for such a triangle it passes only where l was skipped rather than tested: as the
//   triangle's third corner (as an end it is too close to count). The search resumes at the first
//   earlier triangle with l as a corner, or else where it was.
namespace {

/// Grows an edge's candidate box beyond the tolerance, for rounding. [Units: edge lengths]
constexpr double EDGE_BOX_MARGIN = 2.0 * MeshTJunctionFixer::ON_EDGE_TOLERANCE;
/// Plus this, so that rounding cannot cut a short edge's box either. [Units: world units]
constexpr double EDGE_BOX_SLACK = 1e-4;
/// An edge whose box spans more cells than this many per vertex walks every vertex instead.
constexpr std::size_t MAX_CELLS_PER_VERTEX = 2;

// Forgets the working positions when the world is cleared.
class FixerResetSystem : public engine::EngineSystem {
public:
    void onReset() override { std::vector<Vector3>().swap(MeshTJunctionFixer::pos); }
};

void hookReset()
{
    static bool bHooked = false;
    if (!bHooked) {
        bHooked = true;
        static FixerResetSystem resetSystem;
        engine::Engine::addSystem(&resetSystem);
    }
}

const Vector3& posAt(int i)
{
    return MeshTJunctionFixer::pos[static_cast<std::size_t>(i)];
}

/// Corner k of the triangle at offset t: the edge (v0, v1) and the corner w opposite it.
struct Corner {
    int v0 = 0;
    int v1 = 0;
    int w = 0;
};

Corner cornerOf(const std::vector<int>& list, std::size_t t, int k)
{
    const auto at = [&](int i) { return list[t + static_cast<std::size_t>(i % 3)]; };
    return {at(k), at(k + 1), at(k + 2)};
}

/// A triangle: its submesh and the offset of its first index in that list.
struct Position {
    std::size_t submesh = 0;
    std::size_t triangle = 0;
};

/// Grid cells about as large as the mean edge, so a typical edge's box spans a few cells.
double cellSizeFor(const std::vector<std::vector<int>>& lists)
{
    double sum = 0.0;
    std::size_t count = 0;
    for (const std::vector<int>& list : lists) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                const Corner c = cornerOf(list, t, k);
                const double len = dVec3(posAt(c.v0)).distance(dVec3(posAt(c.v1)));
                if (std::isfinite(len)) {
                    sum += len;
                    ++count;
                }
            }
        }
    }
    return count > 0 && sum > 0.0 ? sum / static_cast<double>(count) : 1.0;
}

class Search {
public:
    Search(std::vector<std::vector<int>>& listsIn, std::vector<Vector2>& uvIn)
        : lists(listsIn), uv(uvIn), grid(cellSizeFor(listsIn))
    {
        for (std::size_t i = 0; i < MeshTJunctionFixer::pos.size(); ++i) {
            grid.add(static_cast<int>(i), MeshTJunctionFixer::pos[i]);
        }
    }

    /// Splits until no junction is left or `limit` splits are made; returns the count.
    int run(int limit)
    {
        int splits = 0;
        Position from;
        while (splits < limit) {
            const std::optional<Position> next = splitFirstFrom(from);
            if (!next) {
                break;
            }
            ++splits;
            from = *next;
        }
        return splits;
    }

private:
    /// Splits the first triangle from `from` on that has a junction; where to resume, or nothing.
    std::optional<Position> splitFirstFrom(const Position& from)
    {
        for (std::size_t s = from.submesh; s < lists.size(); ++s) {
            const std::vector<int>& list = lists[s];
            for (std::size_t t = s == from.submesh ? from.triangle : 0; t + 2 < list.size(); t += 3) {
                for (int k = 0; k < 3; ++k) {
                    const Corner c = cornerOf(list, t, k);
                    if (MeshTJunctionFixer::isSliver(posAt(c.v0), posAt(c.v1), posAt(c.w))) {
                        continue;
                    }
                    const int l = findVertexOnEdge(c.v0, c.v1, c.w);
                    if (l >= 0) {
                        split(s, t, c, l);
                        return resumeAfterSplit({s, t}, l);
                    }
                }
            }
        }
        return std::nullopt;
    }

    /// MeshTJunctionFixer::findVertexOnEdge through the grid: the same index.
    int findVertexOnEdge(int v0, int v1, int extraSkip) const
    {
        const Vector3& p0 = posAt(v0);
        const Vector3& p1 = posAt(v1);
        if (!p0.isFinite() || !p1.isFinite()) {
            return -1; // no distance or direction test passes against a non-finite end
        }
        const dVec3 a(p0);
        const dVec3 b(p1);
        const double grow = EDGE_BOX_MARGIN * a.distance(b) + EDGE_BOX_SLACK;
        const dVec3 lo(std::min(a.x, b.x) - grow, std::min(a.y, b.y) - grow, std::min(a.z, b.z) - grow);
        const dVec3 hi(std::max(a.x, b.x) + grow, std::max(a.y, b.y) + grow, std::max(a.z, b.z) + grow);
        int best = -1;
        const std::size_t maxCells = MAX_CELLS_PER_VERTEX * MeshTJunctionFixer::pos.size() + 27;
        const bool bGridUsed = grid.forEachInBox(lo, hi, maxCells, [&](int q) {
            if ((best < 0 || q < best) && q != v0 && q != v1 && q != extraSkip &&
                MeshTJunctionFixer::isInsideEdge(posAt(q), p0, p1)) {
                best = q;
            }
        });
        return bGridUsed ? best : MeshTJunctionFixer::findVertexOnEdge(v0, v1, extraSkip);
    }

    void split(std::size_t s, std::size_t t, const Corner& c, int l)
    {
        const int n = static_cast<int>(MeshTJunctionFixer::pos.size());
        const Vector3 q = posAt(l);
        const Vector2 coord = MeshTJunctionFixer::edgeUV(
            q, posAt(c.v0), posAt(c.v1), uv[static_cast<std::size_t>(c.v0)], uv[static_cast<std::size_t>(c.v1)]);
        uv.push_back(coord);
        MeshTJunctionFixer::pos.push_back(q);
        grid.add(n, q);
        std::vector<int>& list = lists[s];
        const auto first = list.begin() + static_cast<std::ptrdiff_t>(t);
        list.erase(first, first + 3);
        list.insert(list.end(), {c.v0, n, c.w, n, c.v1, c.w});
    }

    /// The first triangle before `split` with l as a corner, else `split` itself (which now holds
    /// the triangle that followed the split one).
    Position resumeAfterSplit(const Position& split, int l) const
    {
        for (std::size_t s = 0; s <= split.submesh; ++s) {
            const std::vector<int>& list = lists[s];
            const std::size_t end = s == split.submesh ? split.triangle : list.size();
            for (std::size_t t = 0; t < end && t + 2 < list.size(); t += 3) {
                if (list[t] == l || list[t + 1] == l || list[t + 2] == l) {
                    return {s, t};
                }
            }
        }
        return split;
    }

    std::vector<std::vector<int>>& lists;
    std::vector<Vector2>& uv;
    MeshVertexGrid grid;
};

} // namespace

bool MeshTJunctionFixer::isSliver(const Vector3& a, const Vector3& b, const Vector3& c)
{
    const dVec3 da(a);
    return (da - dVec3(b)).crossProduct(da - dVec3(c)).lenSq() < MIN_CROSS_LENGTH_SQ;
}

bool MeshTJunctionFixer::isInsideEdge(const Vector3& q, const Vector3& p0, const Vector3& p1)
{
    const dVec3 dq(q);
    const dVec3 d0(p0);
    const dVec3 d1(p1);
    if (dq.distanceSq(d0) < END_DISTANCE_SQ || dq.distanceSq(d1) < END_DISTANCE_SQ) {
        return false;
    }
    const dVec3 edge = d1 - d0;
    const double lengthSq = edge.lenSq();
    const double t = (dq - d0).dotProduct(edge) / lengthSq;
    if (!(t > 0.0 && t < 1.0)) {
        return false; // beyond an end, or no edge at all
    }
    const double offSq = dq.distanceSq(d0 + edge * t);
    return offSq <= ON_EDGE_TOLERANCE * ON_EDGE_TOLERANCE * lengthSq;
}

int MeshTJunctionFixer::findVertexOnEdge(int v0, int v1, int extraSkip)
{
    const int count = static_cast<int>(pos.size());
    if (v0 < 0 || v0 >= count || v1 < 0 || v1 >= count) {
        return -1;
    }
    const Vector3 p0 = pos[static_cast<std::size_t>(v0)];
    const Vector3 p1 = pos[static_cast<std::size_t>(v1)];
    for (int i = 0; i < count; ++i) {
        if (i != v0 && i != v1 && i != extraSkip && isInsideEdge(pos[static_cast<std::size_t>(i)], p0, p1)) {
            return i;
        }
    }
    return -1;
}

int MeshTJunctionFixer::splitLimit(int maxToRemove, int vertexCount)
{
    return maxToRemove == UNLIMITED ? UNLIMITED_SPLITS_PER_VERTEX * vertexCount : maxToRemove;
}

Vector2 MeshTJunctionFixer::edgeUV(const Vector3& q, const Vector3& p0, const Vector3& p1, const Vector2& uv0,
                                   const Vector2& uv1)
{
    const float len = Vector3::distance(p0, p1);
    if (!(len > 0.0f)) {
        return uv0;
    }
    return Vector2::lerp(uv0, uv1, Vector3::distance(p0, q) / len);
}

Vector2 MeshTJunctionFixer::calcUV(const Vector3& f, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   const Vector2& uv1, const Vector2& uv2, const Vector2& uv3)
{
    const Vector3 a = Vector3::cross(p1 - p2, p1 - p3);
    const Vector3 a1 = Vector3::cross(p2 - f, p3 - f);
    const Vector3 a2 = Vector3::cross(p3 - f, p1 - f);
    const Vector3 a3 = Vector3::cross(p1 - f, p2 - f);
    const float area = a.magnitude();
    if (!(area > 0.0f)) {
        return uv1;
    }
    const auto weight = [&](const Vector3& ai) {
        return ai.magnitude() / area * (Vector3::dot(a, ai) < 0.0f ? -1.0f : 1.0f);
    };
    return uv1 * weight(a1) + uv2 * weight(a2) + uv3 * weight(a3);
}

std::string MeshTJunctionFixer::fixedName(const std::string& name)
{
    // Every run names its mesh anew: a mesh fixed twice carries the suffix twice.
    return name + FIXED_SUFFIX;
}

std::shared_ptr<engine::Mesh> MeshTJunctionFixer::buildFixedMesh(const std::string& name, bool bHasUv,
                                                                 const std::vector<Vector2>& uv,
                                                                 const std::vector<std::vector<int>>& lists)
{
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->setVertices(pos);
    if (bHasUv) {
        mesh->setUv(uv);
    }
    mesh->setSubMeshCount(static_cast<int>(lists.size()));
    for (std::size_t k = 0; k < lists.size(); ++k) {
        mesh->setTriangles(lists[k], static_cast<int>(k));
    }
    mesh->recalculateNormals(NORMALS_SMOOTHING_ANGLE);
    mesh->recalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshTJunctionFixer::fixTJunctions(const engine::Mesh& m, int maxToRemove, int& totalFixed)
{
    hookReset();
    pos = m.vertices();
    // Without coordinates every vertex counts as (0, 0), and the fixed mesh gets none either.
    const bool bHasUv = m.uv().size() == pos.size() && !pos.empty();
    std::vector<Vector2> uv = bHasUv ? m.uv() : std::vector<Vector2>(pos.size(), Vector2::zero());
    std::vector<std::vector<int>> lists;
    for (int k = 0; k < m.subMeshCount(); ++k) {
        lists.push_back(m.getTriangles(k));
    }
    Search search(lists, uv);
    totalFixed = search.run(splitLimit(maxToRemove, m.vertexCount()));
    engine::Log::info("MeshTJunctionFixer: removed " + std::to_string(totalFixed) + " tjunctions.");
    return buildFixedMesh(fixedName(m.name), bHasUv, uv, lists);
}
