// The materials a scene object gives the brushes made from it (set in its scene file):
// defaultMaterial for every side, then top, bottom and walls where set.
#pragma once

#include "engine/core/Component.h"
#include "geometry/kernel/Brush.h"

class BrushMaterials : public engine::Component, public BrushMaterialSet {
public:
    BrushMaterials() = default;
    BrushMaterials(const BrushMaterials& other) = default;
    ~BrushMaterials() override;
};
