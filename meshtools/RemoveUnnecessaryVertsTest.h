// Shows LODGen4's result: the full mesh for one second, then the level at the minimum resolution
// for one second, and so on. `speed` is not used.
#pragma once

#include "meshtools/ProgressiveMeshTester.h"

class RemoveUnnecessaryVertsTest : public ProgressiveMeshTester {
public:
    float tmr = 0.0f; ///< runs 0 .. 1 (full mesh), then -1 .. 0 (minimum resolution) [Units: s]

    ~RemoveUnnecessaryVertsTest() override;
    void Update() override;

protected:
    bool runSimplifier(std::span<const engine::Vector3> positions, std::span<const int> tris) override;
};
