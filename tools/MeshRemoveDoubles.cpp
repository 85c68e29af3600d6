#include "tools/MeshRemoveDoubles.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "tools/MeshVertexGrid.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

// Comparing every pair, each duplicate joins the first earlier vertex that stays and matches it:
// a vertex stays exactly when no earlier staying vertex matches it. That rule needs only the
// staying vertices near each one, which a grid of them gives, so the map is the same as the
// pairwise one at a fraction of the work.
namespace {

/// Grid cells: at least twice the welding distance, so a vertex's neighbours lie in the cells
/// its search box meets. [Units: world units]
constexpr double WELD_CELL_SIZE = 0.01;
/// Half-side of a vertex's search box: the welding distance with room for rounding.
const double WELD_SEARCH_RADIUS = 2.0 * std::sqrt(static_cast<double>(MeshRemoveDoubles::POSITION_DISTANCE_SQ));
/// A search box (narrower than two cells) meets at most 3 x 3 x 3 cells.
constexpr std::size_t MAX_SEARCH_CELLS = 27;

} // namespace

std::vector<int> MeshRemoveDoubles::findDoubles(const std::vector<Vector3>& positions, const std::vector<Vector2>& uvs)
{
    std::vector<int> map(positions.size(), -1);
    MeshVertexGrid staying(WELD_CELL_SIZE);
    const dVec3 radius(WELD_SEARCH_RADIUS, WELD_SEARCH_RADIUS, WELD_SEARCH_RADIUS);
    for (std::size_t j = 0; j < positions.size(); ++j) {
        const Vector3& p = positions[j];
        const Vector2& t = uvs[j];
        int first = -1;
        if (p.isFinite()) {
            const dVec3 at(p);
            staying.forEachInBox(at - radius, at + radius, MAX_SEARCH_CELLS, [&](int i) {
                if ((first < 0 || i < first) &&
                    isDouble(positions[static_cast<std::size_t>(i)], uvs[static_cast<std::size_t>(i)], p, t)) {
                    first = i;
                }
            });
        }
        if (first >= 0) {
            map[j] = first;
        } else {
            staying.add(static_cast<int>(j), p);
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
