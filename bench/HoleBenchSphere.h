// The punctured sphere both hole fillers close: k holes of m open edges each (m even, 4 or more),
// each hole a run of (m - 2) / 2 quads cut from one ring, holes one ring apart. Shared corners.
#pragma once

#include "engine/render/Mesh.h"
#include "tools/MeshShapesTesting.h"

#include <algorithm>
#include <set>

namespace holebench {

constexpr int SEGMENTS = 64;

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
    return mesh_shapes::sphere(rings, SEGMENTS, removed);
}

} // namespace holebench
