// Small synthetic meshes for the mesh-tool tests and benchmarks: a flat strip split into two (or
// three) submeshes along a seam, a closed box, a flat grid, a sphere with holes punched in it and a
// skinned cylinder bound to two bones.
#pragma once

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace mesh_shapes {

/// A strip in the XZ plane, columns x = 0..n. Submesh 0 lies between z = 0 and the seam, submesh 1
/// between the seam and z = top; each submesh has its own vertices (uv = (x, z)). seamZ(x) gives the
/// seam's z at column x. Triangles face +Y.
inline engine::Mesh seamStrip(
    int n, const std::function<float(int)>& seamZ = [](int) { return 1.0f; }, float top = 5.0f)
{
    std::vector<engine::Vector3> pos;
    std::vector<engine::Vector2> uv;
    std::vector<std::vector<int>> lists(2);
    for (int s = 0; s < 2; ++s) {
        const int base = static_cast<int>(pos.size());
        for (int x = 0; x <= n; ++x) {
            const float z0 = s == 0 ? 0.0f : seamZ(x);
            const float z1 = s == 0 ? seamZ(x) : top;
            for (const float z : {z0, z1}) {
                pos.emplace_back(static_cast<float>(x), 0.0f, z);
                uv.emplace_back(static_cast<float>(x), z);
            }
        }
        for (int x = 0; x < n; ++x) {
            const int a = base + 2 * x;
            // (a, a+1) is column x bottom/top, (a+2, a+3) column x+1.
            lists[static_cast<std::size_t>(s)].insert(lists[static_cast<std::size_t>(s)].end(),
                                                      {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    engine::Mesh m("Strip");
    m.setVertices(std::move(pos));
    m.setUv(std::move(uv));
    m.setSubMeshCount(2);
    m.setTriangles(std::move(lists[0]), 0);
    m.setTriangles(std::move(lists[1]), 1);
    m.recalculateNormals();
    return m;
}

/// Closed unit box of 8 shared corners, 12 triangles facing out.
inline engine::Mesh closedBox()
{
    engine::Mesh m("Box");
    m.setVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
    m.setTriangles(
        {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5});
    return m;
}

/// A flat n x n grid of unit cells in the XZ plane with shared corners, facing +Y.
inline engine::Mesh flatGrid(int n)
{
    std::vector<engine::Vector3> pos;
    std::vector<engine::Vector3> normals;
    std::vector<int> tris;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            pos.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x;
            const int b = a + n + 1;
            tris.insert(tris.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    engine::Mesh m("Grid");
    m.setVertices(std::move(pos));
    m.setNormals(std::move(normals));
    m.setTriangles(std::move(tris));
    return m;
}

/// A UV sphere (rings x segments quads, poles as fans) with shared corners, facing out; the faces
/// listed in `removedQuads` (ring * segments + segment, rings 1..rings-2 only) are left out, each
/// making a hole of four open edges. Submesh 0 holds the northern half, submesh 1 the southern.
inline engine::Mesh sphere(int rings, int segments, const std::set<int>& removedQuads = {})
{
    std::vector<engine::Vector3> pos;
    std::vector<engine::Vector2> uv;
    pos.emplace_back(0.0f, 1.0f, 0.0f);
    uv.emplace_back(0.5f, 1.0f);
    for (int r = 1; r < rings; ++r) {
        const float phi = engine::Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float theta = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            pos.emplace_back(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                            1.0f - static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    pos.emplace_back(0.0f, -1.0f, 0.0f);
    uv.emplace_back(0.5f, 0.0f);
    const int south = static_cast<int>(pos.size()) - 1;
    const auto at = [segments](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    std::vector<int> north;
    std::vector<int> southList;
    for (int s = 0; s < segments; ++s) {
        north.insert(north.end(), {0, at(1, s + 1), at(1, s)});
        southList.insert(southList.end(), {south, at(rings - 1, s), at(rings - 1, s + 1)});
    }
    for (int r = 1; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            if (removedQuads.count(r * segments + s) != 0) {
                continue;
            }
            std::vector<int>& list = 2 * r < rings ? north : southList;
            const int a = at(r, s);
            const int b = at(r, s + 1);
            const int c = at(r + 1, s + 1);
            const int d = at(r + 1, s);
            list.insert(list.end(), {a, b, c, a, c, d});
        }
    }
    engine::Mesh m("Sphere");
    m.setVertices(std::move(pos));
    m.setUv(std::move(uv));
    m.setSubMeshCount(2);
    m.setTriangles(std::move(north), 0);
    m.setTriangles(std::move(southList), 1);
    m.recalculateNormals();
    return m;
}

constexpr int PUNCTURED_SEGMENTS = 64;
constexpr float PUNCTURED_RADIUS = 10.0f;

/// The hole fillers' bench sphere: k holes of m open edges each (m even, 4 or more), each hole a
/// run of (m - 2) / 2 quads cut from one ring, holes one ring apart. Shared corners. The radius
/// keeps the corners near the poles well apart from the fillers' weld distance.
inline engine::Mesh puncturedSphere(int holes, int edgesPerHole)
{
    const int quads = std::max(1, (edgesPerHole - 2) / 2);
    const int perRing = std::max(1, PUNCTURED_SEGMENTS / (quads + 1));
    const int rows = (holes + perRing - 1) / perRing;
    const int rings = 2 * rows + 3;
    std::set<int> removed;
    int made = 0;
    for (int row = 0; row < rows && made < holes; ++row) {
        const int r = 2 + 2 * row;
        for (int h = 0; h < perRing && made < holes; ++h, ++made) {
            for (int q = 0; q < quads; ++q) {
                removed.insert(r * PUNCTURED_SEGMENTS + h * (quads + 1) + q);
            }
        }
    }
    engine::Mesh m = sphere(rings, PUNCTURED_SEGMENTS, removed);
    std::vector<engine::Vector3> pos = m.vertices();
    for (engine::Vector3& p : pos) {
        p = p * PUNCTURED_RADIUS;
    }
    m.setVertices(std::move(pos));
    return m;
}

/// An open cylinder of radius 0.5 from y = 0 to y = height, rings + 1 rows of segments vertices,
/// skinned to two bones: weight of bone 1 = y / height, bone 0 the rest.
inline engine::Mesh skinnedCylinder(int rings, int segments, float height)
{
    std::vector<engine::Vector3> pos;
    std::vector<engine::BoneWeight> weights;
    std::vector<int> tris;
    for (int r = 0; r <= rings; ++r) {
        const float y = height * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float t = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            pos.emplace_back(0.5f * std::cos(t), y, 0.5f * std::sin(t));
            engine::BoneWeight w;
            w.boneIndex = {0, 1, 0, 0};
            w.weight = {1.0f - y / height, y / height, 0.0f, 0.0f};
            weights.push_back(w);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * segments + s;
            const int b = r * segments + (s + 1) % segments;
            tris.insert(tris.end(), {a, b + segments, b, a, a + segments, b + segments});
        }
    }
    engine::Mesh m("Cylinder");
    m.setVertices(std::move(pos));
    m.setTriangles(std::move(tris));
    m.setBoneWeights(std::move(weights));
    m.setBindposes({engine::Matrix4x4::identity(), engine::Matrix4x4::identity()});
    m.recalculateNormals();
    return m;
}

/// Open edges (used by one triangle), misoriented edges (two triangles running along it the same
/// way) and the worst aspect ratio (longest side over the height on it) of a mesh, with corners
/// compared by position rounded to 1e-4.
struct EdgeStats {
    int open = 0;
    int misoriented = 0;
    float worstAspect = 0.0f;
};

inline EdgeStats edgeStats(const engine::Mesh& m)
{
    using Key = std::tuple<long, long, long>;
    const auto key = [&m](int i) {
        const engine::Vector3& p = m.vertices()[static_cast<std::size_t>(i)];
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> directed;
    EdgeStats st;
    const std::vector<int> tris = m.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        float longest = 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            ++directed[{key(tris[t + k]), key(tris[t + (k + 1) % 3])}];
            const engine::Vector3 d = m.vertices()[static_cast<std::size_t>(tris[t + k])] -
                                      m.vertices()[static_cast<std::size_t>(tris[t + (k + 1) % 3])];
            longest = std::max(longest, d.magnitude());
        }
        const engine::Vector3& a = m.vertices()[static_cast<std::size_t>(tris[t])];
        const engine::Vector3& b = m.vertices()[static_cast<std::size_t>(tris[t + 1])];
        const engine::Vector3& c = m.vertices()[static_cast<std::size_t>(tris[t + 2])];
        const float area2 = engine::Vector3::cross(b - a, c - a).magnitude();
        st.worstAspect = std::max(st.worstAspect, area2 > 0.0f ? longest * longest / area2 : 1e30f);
    }
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int reverse = back == directed.end() ? 0 : back->second;
        if (count > 1) {
            st.misoriented += count - 1;
        }
        if (reverse == 0) {
            st.open += count;
        }
    }
    return st;
}

/// Signed volume of a closed mesh: positive when its triangles face out.
inline float signedVolume(const engine::Mesh& m)
{
    const std::vector<int> tris = m.triangles();
    float v = 0.0f;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const engine::Vector3& a = m.vertices()[static_cast<std::size_t>(tris[t])];
        const engine::Vector3& b = m.vertices()[static_cast<std::size_t>(tris[t + 1])];
        const engine::Vector3& c = m.vertices()[static_cast<std::size_t>(tris[t + 2])];
        v += engine::Vector3::dot(a, engine::Vector3::cross(b, c)) / 6.0f;
    }
    return v;
}

} // namespace mesh_shapes
