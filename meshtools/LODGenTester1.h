// Shows LODGen3's collapse order live: the mesh of its object runs through every level and back,
// a full cycle every 2 / speed seconds, never below the minimum resolution.
#pragma once

#include "meshtools/ProgressiveMeshTester.h"

class LODGenTester1 : public ProgressiveMeshTester {
public:
    ~LODGenTester1() override;
    /// Budget = max(minResolution, ping-pong(time x speed, 1) x map entries, truncated).
    void Update() override;

protected:
    bool runSimplifier(std::span<const engine::Vector3> positions, std::span<const int> tris) override;
};
