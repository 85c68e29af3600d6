// Places children in a grid of equal cells: the inventory's slot containers.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f}; ///< [Units: canvas units]
    Vector2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2; ///< [Limit: >= 1]

    void setLayout() override;
    /// The settings the grid arithmetic sees.
    GridSettings settings() const;
};

} // namespace engine
