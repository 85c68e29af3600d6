// The progressive-mesh simplifier every LOD tool uses: cost = edge length x curvature, plus
// BORDER_PENALTY when the moving vertex has a border edge; the next vertex is a lone vertex first
// (in input order), then the cheapest non-border vertex, and only when every live vertex is a
// border vertex the cheapest of all, the live count at that moment being the minimum resolution.
// See ProgressiveMeshCore.h for the scheme and how levels are read.
#pragma once

#include "meshtools/ProgressiveMeshCore.h"

class LODGen3 : public ProgressiveMeshCore<LODGenVariant::LODGen3> {
public:
    using ProgressiveMeshCore::ProgressiveMeshCore;

    /// The whole run: map and permutation become new lists (empty when the input is refused);
    /// minResolution is the number of live vertices when only border vertices were left, 0 when
    /// that never happened. Returns false, with an error logged and before any collapse, for an
    /// index outside positions or an index count that is not a multiple of 3.
    bool ProgressiveMesh(std::span<const engine::Vector3> positions, std::span<const int> triangles,
                         std::vector<int>& map, std::vector<int>& permutation, int& minResolution)
    {
        map.clear();
        permutation.clear();
        ProgressiveMeshResult r = run(positions, triangles);
        map = std::move(r.map);
        permutation = std::move(r.permutation);
        minResolution = r.minResolution;
        return r.bOk;
    }
};
