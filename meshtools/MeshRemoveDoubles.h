// Welds vertices that share both position and texture coordinate, so that a mesh built face by
// face shares its corners; vertices on a texture seam (one position, two coordinates) stay apart.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

class MeshRemoveDoubles {
public:
    /// Two vertices are one when their positions are at most this far apart, squared.
    /// [Units: world units²]
    static constexpr float POSITION_DISTANCE_SQ = 1e-5f;
    /// ... and their texture coordinates at most this far apart, squared.
    static constexpr float UV_DISTANCE_SQ = 1e-5f;
    /// Smoothing angle of the welded mesh's normals. [Units: degrees]
    static constexpr float NORMALS_SMOOTHING_ANGLE = 60.0f;

    /// Welds mesh in place and returns it: each duplicate maps to the first vertex of its group,
    /// the vertices that stay keep their order, every submesh is re-indexed, and the normals are
    /// smoothed at 60 degrees. Other per-vertex streams are not remapped. A mesh without texture
    /// coordinates compares positions only (missing coordinates count as (0, 0)) and gets none.
    /// totalFixed = the number of vertices merged away. Logs "Total N dups found!" and
    /// "Verts coumt changed from A to B!". A null mesh: an error, totalFixed 0, null.
    static std::shared_ptr<engine::Mesh> removeDoubles(std::shared_ptr<engine::Mesh> mesh, int& totalFixed);

    /// The weld map: for every vertex, -1 when it stays, else the index of the earlier vertex it
    /// joins. [internal; the grid search gives the same map as comparing every pair]
    static std::vector<int> findDoubles(const std::vector<engine::Vector3>& positions,
                                        const std::vector<engine::Vector2>& uvs);
    /// Whether two vertices weld. [internal]
    static bool isDouble(const engine::Vector3& pa, const engine::Vector2& ta, const engine::Vector3& pb,
                         const engine::Vector2& tb)
    {
        return (pa - pb).sqrMagnitude() <= POSITION_DISTANCE_SQ && (ta - tb).sqrMagnitude() <= UV_DISTANCE_SQ;
    }
    /// Applies a weld map: the new positions and coordinates, and the indices rewritten in place.
    /// Returns the new index of every old vertex. [internal]
    static std::vector<int> compact(const std::vector<int>& map, std::vector<engine::Vector3>& positions,
                                    std::vector<engine::Vector2>& uvs);
};
