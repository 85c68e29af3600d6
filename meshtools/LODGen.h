// The first simplifier of the family: cost = edge length x curvature with no border penalty, and
// the next vertex is simply the cheapest live one (lowest input index on ties). It produces no
// minimum resolution. Nothing uses it; it is kept beside LODGen3 for comparison. See
// ProgressiveMeshCore.h.
#pragma once

#include "meshtools/ProgressiveMeshCore.h"

class LODGen : public ProgressiveMeshCore<LODGenVariant::LODGen> {
public:
    using ProgressiveMeshCore::ProgressiveMeshCore;

    /// As LODGen3::ProgressiveMesh without the minimum resolution.
    bool ProgressiveMesh(std::span<const engine::Vector3> positions, std::span<const int> triangles,
                         std::vector<int>& map, std::vector<int>& permutation)
    {
        map.clear();
        permutation.clear();
        ProgressiveMeshResult r = run(positions, triangles);
        map = std::move(r.map);
        permutation = std::move(r.permutation);
        return r.bOk;
    }
};
