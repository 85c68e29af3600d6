// The house prototype's test scene: B compiles every House of the scene with the face BSP.
#pragma once

#include "engine/core/Component.h"
#include "geometry/scene/ScreenLabels.h"

class Test_PolylineHouseSimplest : public engine::Component {
public:
    ScreenLabels labels;

    Test_PolylineHouseSimplest() = default;
    Test_PolylineHouseSimplest(const Test_PolylineHouseSimplest& other) = default;
    ~Test_PolylineHouseSimplest() override;
    /// A copy shows its labels on its own copied label objects.
    void remapReferences(const engine::CloneMap& map) override { labels.remap(map); }

    /// B: House::buildBSP on every House; then the three labels.
    void Update() override;
};
