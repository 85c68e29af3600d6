// The second simplifier of the family: an edge that lies in fewer than two of the moving vertex's
// triangles costs BORDER_PENALTY more, the search starts at SEARCH_START, and the next vertex is
// the cheapest live one. The live count at the first collapse along such an edge is only logged
// ("Total verts N , minLOD M"). Nothing uses it. See ProgressiveMeshCore.h.
#pragma once

#include "meshtools/ProgressiveMeshCore.h"

class LODGen2 : public ProgressiveMeshCore<LODGenVariant::LODGen2> {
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
