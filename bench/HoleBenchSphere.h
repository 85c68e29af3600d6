// The punctured sphere both hole fillers close: k holes of m open edges each (m even, 4 or more),
// each hole a run of (m - 2) / 2 quads cut from one ring, holes one ring apart. Shared corners.
// The radius keeps the corners near the poles well apart from the fillers' weld distance.
#pragma once

#include "engine/render/Mesh.h"
#include "tools/MeshShapesTesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace holebench {

constexpr int SEGMENTS = 64;
constexpr float RADIUS = 10.0f;

inline engine::Mesh puncturedSphere(int holes, int edgesPerHole)
{
    const int quads = std::max(1, (edgesPerHole - 2) / 2);
    const int perRing = std::max(1, SEGMENTS / (quads + 1));
    const int rows = (holes + perRing - 1) / perRing;
    const int rings = 2 * rows + 3;
    std::set<int> removed;
    int made = 0;
    for (int row = 0; row < rows && made < holes; ++row) {
        const int r = 2 + 2 * row;
        for (int h = 0; h < perRing && made < holes; ++h, ++made) {
            for (int q = 0; q < quads; ++q) {
                removed.insert(r * SEGMENTS + h * (quads + 1) + q);
            }
        }
    }
    engine::Mesh m = mesh_shapes::sphere(rings, SEGMENTS, removed);
    std::vector<engine::Vector3> pos = m.vertices();
    for (engine::Vector3& p : pos) {
        p = p * RADIUS;
    }
    m.setVertices(std::move(pos));
    return m;
}

/// The worst aspect ratio (longest side squared over twice the area) among the triangles of
/// `filled` whose corners (as positions) form no triangle of `source`: the added ones.
inline float worstAddedAspect(const engine::Mesh& source, const engine::Mesh& filled)
{
    using Key = std::array<long, 3>;
    const auto key = [](const engine::Vector3& p) {
        return Key{std::lround(p.x * 1e3f), std::lround(p.y * 1e3f), std::lround(p.z * 1e3f)};
    };
    const auto cornerSet = [&key](const engine::Mesh& m, std::size_t t, const std::vector<int>& tris) {
        std::array<Key, 3> c{key(m.vertices()[static_cast<std::size_t>(tris[t])]),
                             key(m.vertices()[static_cast<std::size_t>(tris[t + 1])]),
                             key(m.vertices()[static_cast<std::size_t>(tris[t + 2])])};
        std::sort(c.begin(), c.end());
        return c;
    };
    std::set<std::array<Key, 3>> old;
    const std::vector<int> src = source.triangles();
    for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
        old.insert(cornerSet(source, t, src));
    }
    float worst = 0.0f;
    const std::vector<int> tris = filled.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        if (old.count(cornerSet(filled, t, tris)) != 0) {
            continue;
        }
        const engine::Vector3& a = filled.vertices()[static_cast<std::size_t>(tris[t])];
        const engine::Vector3& b = filled.vertices()[static_cast<std::size_t>(tris[t + 1])];
        const engine::Vector3& c = filled.vertices()[static_cast<std::size_t>(tris[t + 2])];
        const float longest = std::max({(b - a).sqrMagnitude(), (c - b).sqrMagnitude(), (a - c).sqrMagnitude()});
        const float area2 = engine::Vector3::cross(b - a, c - a).magnitude();
        worst = std::max(worst, area2 > 0.0f ? longest / area2 : std::numeric_limits<float>::infinity());
    }
    return worst;
}

} // namespace holebench
