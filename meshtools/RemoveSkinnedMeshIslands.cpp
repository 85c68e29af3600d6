/*
 * Drops triangles, submesh by submesh, that belong to a small connected island, have little area
 * or have a short edge. For each submesh the work object rebuilds its records, links vertices
 * lying almost at one point, and floods over shared corners and those links to number the islands.
 * The order matters: the flood reads the links, and the final filter reads the flood numbers and
 * counts.
 */
#include "meshtools/RemoveSkinnedMeshIslands.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "meshtools/MeshVertexGrid.h"

#include <algorithm>
#include <cmath>

namespace {

/// Side of the grid cells of the identity search. [Units: world units]
constexpr double IDENTITY_CELL = 0.01;
/// The search box reaches a little beyond the identity distance, so that a pair the float test
/// accepts is never outside it. [Units: world units]
constexpr double IDENTITY_SEARCH = 0.011;
/// The box spans at most four cells per axis.
constexpr std::size_t IDENTITY_MAX_CELLS = 64;

} // namespace

// Area from the three side lengths, with s half the perimeter: sides 3, 4 and 5 give s = 6 and
// sqrt(1 * (2 * 18)) = 6.
float RemoveSkinnedMeshIslands::heron(float a, float b, float c)
{
    const float s = (a + b + c) * 0.5f;
    return std::sqrt((s - c) * ((s - b) * (s * (s - a))));
}

void RemoveSkinnedMeshIslands::removeSkinnedMeshIslands(engine::Mesh& m, int maxIslandVerts, float minTriangleArea,
                                                        float minEdgeLen)
{
    engine::Log::info("removeSkinnedMeshIslands called for " + m.name);
    RemoveSkinnedMeshIslands work;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        work.cleanSubmesh(m, s, maxIslandVerts, minTriangleArea, minEdgeLen);
    }
}

void RemoveSkinnedMeshIslands::cleanSubmesh(engine::Mesh& m, int s, int maxIslandVerts, float minTriangleArea,
                                            float minEdgeLen)
{
    floodCounts.clear();
    tris.clear();
    const std::vector<int> indices = m.getTriangles(s);
    const std::vector<engine::Vector3>& positions = m.vertices();
    // Every mesh vertex gets a record, so that triangle indices can be used directly; an empty
    // tris list marks one this submesh does not use. Fresh records also clear the links and flood
    // numbers of the previous submesh.
    verts.assign(positions.size(), rVert{});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        verts[i].pos = positions[i];
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        rTri t;
        t.a = indices[i];
        t.b = indices[i + 1];
        t.c = indices[i + 2];
        const auto at = [&](int v) { return verts[static_cast<std::size_t>(v)].pos; };
        t.len_a = (at(t.a) - at(t.b)).magnitude();
        t.len_b = (at(t.b) - at(t.c)).magnitude();
        t.len_c = (at(t.c) - at(t.a)).magnitude();
        t.area = heron(t.len_a, t.len_b, t.len_c);
        const int k = static_cast<int>(tris.size());
        tris.push_back(t);
        for (const int v : {t.a, t.b, t.c}) {
            verts[static_cast<std::size_t>(v)].tris.push_back(k);
        }
    }
    findIdentities();

    const std::string prefix = "[" + m.name + "] SM " + std::to_string(s);
    int counter = 0;
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // Flood number 0 means not reached yet, so numbers start at 1 and flood f has its count at
        // floodCounts[f - 1].
        if (verts[i].floodIndex == 0 && !verts[i].tris.empty()) {
            ++counter;
            const int n = floodVertex(static_cast<int>(i), counter);
            floodCounts.push_back(n);
            engine::Log::info(prefix + " Flood " + std::to_string(counter) + " has " + std::to_string(n) + " verts");
        }
    }

    int byArea = 0;
    int byIsland = 0;
    int byEdge = 0;
    std::vector<int> kept;
    for (const rTri& t : tris) {
        // Each removed triangle is counted under the first test it fails. Island size counts
        // vertex records, not distinct positions: two triangles meeting at an edge with separate
        // corners make an island of 6, kept at a limit of 6 and removed at 7.
        if (floodCounts[static_cast<std::size_t>(t.floodIndex - 1)] < maxIslandVerts) {
            ++byIsland;
        } else if (t.area < minTriangleArea) {
            ++byArea;
        } else if (t.len_a < minEdgeLen || t.len_b < minEdgeLen || t.len_c < minEdgeLen) {
            ++byEdge;
        } else {
            kept.insert(kept.end(), {t.a, t.b, t.c});
        }
    }
    const std::size_t newCount = kept.size() / 3;
    // Only the index list is replaced; vertices stay, and a submesh may end up empty but keeps its
    // slot.
    m.setTriangles(std::move(kept), s);
    engine::Log::info(prefix + " TRIS REMOVED BY AREA " + std::to_string(byArea));
    engine::Log::info(prefix + " TRIS REMOVED BY ISLAND COUNT " + std::to_string(byIsland));
    engine::Log::info(prefix + " TRIS REMOVED BY MIN EDGE LEN " + std::to_string(byEdge));
    engine::Log::info(prefix + " Old tris count " + std::to_string(tris.size()) + ", new " + std::to_string(newCount));
    engine::Log::info(prefix + " There was " + std::to_string(counter) + " floods");
}

void RemoveSkinnedMeshIslands::findIdentities()
{
    MeshVertexGrid grid(IDENTITY_CELL);
    for (std::size_t i = 0; i < verts.size(); ++i) {
        if (!verts[i].tris.empty()) {
            grid.add(static_cast<int>(i), verts[i].pos);
        }
    }
    for (rVert& v : verts) {
        if (v.tris.empty()) {
            continue;
        }
        const dVec3 p(v.pos.x, v.pos.y, v.pos.z);
        const dVec3 r(IDENTITY_SEARCH, IDENTITY_SEARCH, IDENTITY_SEARCH);
        // A box 0.022 wide over cells of 0.01 touches up to 4 per axis, hence 4 * 4 * 4 = 64. The
        // box only preselects; the squared distance decides.
        grid.forEachInBox(p - r, p + r, IDENTITY_MAX_CELLS, [&](int j) {
            if ((v.pos - verts[static_cast<std::size_t>(j)].pos).sqrMagnitude() < IDENTITY_DISTANCE_SQ) {
                v.identities.push_back(j);
            }
        });
        // Sorting makes the list independent of the order in which the grid visits its vertices.
        std::sort(v.identities.begin(), v.identities.end());
    }
}

void RemoveSkinnedMeshIslands::addVertWithIdentities(int v, std::vector<int>& stack) const
{
    const rVert& rv = verts[static_cast<std::size_t>(v)];
    if (rv.floodIndex == 0) {
        stack.push_back(v);
    }
    for (const int j : rv.identities) {
        if (verts[static_cast<std::size_t>(j)].floodIndex == 0) {
            stack.push_back(j);
        }
    }
}

// Numbers everything reachable from vertex i and returns how many vertices that was. Vertex i must
// have a triangle, since its own links are followed only through its triangles' corners. Links
// chain, so two vertices further apart than the identity distance can still join through one
// between them.
int RemoveSkinnedMeshIslands::floodVertex(int i, int f)
{
    std::vector<int> stack{i};
    int count = 0;
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        rVert& rv = verts[static_cast<std::size_t>(v)];
        // A vertex can be pushed several times before it is first popped; this check keeps it from
        // being counted twice.
        if (rv.floodIndex != 0) {
            continue;
        }
        rv.floodIndex = f;
        ++count;
        for (const int k : rv.tris) {
            rTri& t = tris[static_cast<std::size_t>(k)];
            t.floodIndex = f;
            for (const int c : {t.a, t.b, t.c}) {
                addVertWithIdentities(c, stack);
            }
        }
    }
    return count;
}
