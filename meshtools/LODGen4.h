// LODGen3's scheme with adjacency by position: corners closer than CORNER_DISTANCE_SQ count as
// one vertex for the border tests and the cost, so a mesh split at texture seams simplifies as if
// welded. Each test scans the whole triangle list, so this variant always runs the plain selection
// and suits small meshes only (its test component). See ProgressiveMeshCore.h.
#pragma once

#include "meshtools/ProgressiveMeshCore.h"

class LODGen4 : public ProgressiveMeshCore<LODGenVariant::LODGen4> {
public:
    LODGen4() : ProgressiveMeshCore(LODGenSelection::Plain) {}

    /// As LODGen3::ProgressiveMesh.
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
