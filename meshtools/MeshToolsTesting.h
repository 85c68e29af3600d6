// Test and benchmark helpers of the mesh tools: the plain forms of the T-junction search and of
// the duplicate welding (every pair compared, the search restarted after every split), which the
// tools must match exactly; meshes with T-junctions (random split grids, the kernel's room); and a
// brute-force count of the junctions left.
#pragma once

#include "engine/render/Mesh.h"
#include "geometry/kernel/Test_CSGRoomSimple.h"
#include "geometry/mesh/BrushMesh.h"
#include "meshtools/MeshRemoveDoubles.h"
#include "meshtools/MeshTJunctionFixer.h"

#include <random>
#include <vector>

namespace mesh_tools_reference {

/// The weld map of MeshRemoveDoubles::findDoubles, comparing every pair.
inline std::vector<int> findDoublesPlain(const std::vector<engine::Vector3>& positions,
                                         const std::vector<engine::Vector2>& uvs)
{
    std::vector<int> map(positions.size(), -1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (map[i] != -1) {
            continue;
        }
        for (std::size_t j = i + 1; j < positions.size(); ++j) {
            if (map[j] == -1 && MeshRemoveDoubles::isDouble(positions[i], uvs[i], positions[j], uvs[j])) {
                map[j] = static_cast<int>(i);
            }
        }
    }
    return map;
}

/// What MeshTJunctionFixer::fixTJunctions works out before it builds the mesh.
struct FixResult {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uvs;
    std::vector<std::vector<int>> lists;
    int totalFixed = 0;
};

/// The search restarted at the first triangle after every split, with the linear vertex walk.
inline FixResult fixTJunctionsPlain(const engine::Mesh& m, int maxToRemove)
{
    using Fixer = MeshTJunctionFixer;
    FixResult r;
    Fixer::pos = m.vertices();
    r.uvs = m.uv().size() == Fixer::pos.size() ? m.uv() : std::vector<engine::Vector2>(Fixer::pos.size());
    for (int k = 0; k < m.subMeshCount(); ++k) {
        r.lists.push_back(m.getTriangles(k));
    }
    const int limit = Fixer::splitLimit(maxToRemove, m.vertexCount());
    bool bSplit = true;
    while (bSplit && r.totalFixed < limit) {
        bSplit = false;
        for (std::size_t s = 0; s < r.lists.size() && !bSplit; ++s) {
            std::vector<int>& list = r.lists[s];
            for (std::size_t t = 0; t + 2 < list.size() && !bSplit; t += 3) {
                for (int k = 0; k < 3 && !bSplit; ++k) {
                    const int v0 = list[t + static_cast<std::size_t>(k)];
                    const int v1 = list[t + static_cast<std::size_t>((k + 1) % 3)];
                    const int w = list[t + static_cast<std::size_t>((k + 2) % 3)];
                    const auto at = [](int i) { return Fixer::pos[static_cast<std::size_t>(i)]; };
                    if (Fixer::isSliver(at(v0), at(v1), at(w))) {
                        continue;
                    }
                    const int l = Fixer::findVertexOnEdge(v0, v1, w);
                    if (l < 0) {
                        continue;
                    }
                    const int n = static_cast<int>(Fixer::pos.size());
                    const engine::Vector3 q = at(l);
                    r.uvs.push_back(Fixer::edgeUV(q, at(v0), at(v1), r.uvs[static_cast<std::size_t>(v0)],
                                                  r.uvs[static_cast<std::size_t>(v1)]));
                    Fixer::pos.push_back(q);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(t),
                               list.begin() + static_cast<std::ptrdiff_t>(t) + 3);
                    list.insert(list.end(), {v0, n, w, n, v1, w});
                    ++r.totalFixed;
                    bSplit = true;
                }
            }
        }
    }
    r.positions = Fixer::pos;
    return r;
}

/// Edges of non-sliver triangles with a vertex inside them, by the fixer's own tests.
inline int countTJunctions(const engine::Mesh& m)
{
    using Fixer = MeshTJunctionFixer;
    const std::vector<engine::Vector3>& v = m.vertices();
    int count = 0;
    const std::vector<int> tris = m.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int v0 = tris[t + static_cast<std::size_t>(k)];
            const int v1 = tris[t + static_cast<std::size_t>((k + 1) % 3)];
            const int w = tris[t + static_cast<std::size_t>((k + 2) % 3)];
            const auto at = [&](int i) { return v[static_cast<std::size_t>(i)]; };
            if (Fixer::isSliver(at(v0), at(v1), at(w))) {
                continue;
            }
            for (int q = 0; q < m.vertexCount(); ++q) {
                if (q != v0 && q != v1 && q != w && Fixer::isInsideEdge(at(q), at(v0), at(v1))) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

/// A floor of cells x cells unit cells facing up, every quad with its own four corners and
/// coordinates (x, z). Each cell is kept whole or cut into 2 x 2 or 3 x 3 quads at random (seeded),
/// so that its neighbours' edges carry T-junctions. Submesh 0 holds even rows, submesh 1 odd ones.
inline engine::Mesh splitGrid(int cells, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cut(1, 3);
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uvs;
    std::vector<std::vector<int>> lists(2);
    for (int cz = 0; cz < cells; ++cz) {
        for (int cx = 0; cx < cells; ++cx) {
            const int k = cut(random);
            const float s = 1.0f / static_cast<float>(k);
            for (int i = 0; i < k; ++i) {
                for (int j = 0; j < k; ++j) {
                    const float x0 = static_cast<float>(cx) + static_cast<float>(i) * s;
                    const float z0 = static_cast<float>(cz) + static_cast<float>(j) * s;
                    const float x1 = i + 1 == k ? static_cast<float>(cx + 1) : x0 + s;
                    const float z1 = j + 1 == k ? static_cast<float>(cz + 1) : z0 + s;
                    const int n = static_cast<int>(positions.size());
                    for (const engine::Vector3& p : {engine::Vector3(x0, 0, z0), engine::Vector3(x0, 0, z1),
                                                     engine::Vector3(x1, 0, z1), engine::Vector3(x1, 0, z0)}) {
                        positions.push_back(p);
                        uvs.emplace_back(p.x, p.z);
                    }
                    lists[static_cast<std::size_t>(cz % 2)].insert(lists[static_cast<std::size_t>(cz % 2)].end(),
                                                                   {n, n + 1, n + 2, n + 2, n + 3, n});
                }
            }
        }
    }
    engine::Mesh mesh("SplitGrid");
    mesh.setVertices(std::move(positions));
    mesh.setUv(std::move(uvs));
    mesh.setSubMeshCount(2);
    mesh.setTriangles(std::move(lists[0]), 0);
    mesh.setTriangles(std::move(lists[1]), 1);
    return mesh;
}

/// The kernel's simple room (walls minus room, passages and windows), through the face BSP or
/// as the plain sides of the cut walls.
inline engine::Mesh roomMesh(float sizeX, float sizeZ, bool bAddWindows, bool bThroughBSP)
{
    Test_CSGRoomSimple room;
    room.sizeX = sizeX;
    room.sizeZ = sizeZ;
    room.bAddWindows = bAddWindows;
    room.resetScene();
    BrushSideList faces = bThroughBSP ? room.buildBSP()->getAllGeometry() : Brush::getAllSides(room.walls);
    std::vector<MaterialRef> mats;
    return BrushMesh::convertBrushSidesToMesh(faces, mats);
}

} // namespace mesh_tools_reference
