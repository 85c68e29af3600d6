// The punctured sphere both hole fillers close (mesh_shapes::puncturedSphere) and the quality
// counter both benchmarks report.
#pragma once

#include "engine/render/Mesh.h"
#include "meshtools/MeshShapesTesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace holebench {

using mesh_shapes::puncturedSphere;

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
