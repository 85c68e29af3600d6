// Layout-group arithmetic: where the children of a grid, horizontal or vertical group go.
// Coordinates here run from the container's top-left corner, x right and y down, as the
// groups fill rows from the top; the components turn them into anchored positions.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

#include <span>

namespace engine {

/// Where a group puts its block of children when the block is smaller than the container.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// One child's slot: top-left corner from the container's top-left, and size.
struct LayoutSlot {
    Vector2 position{0.0f, 0.0f};
    Vector2 size{0.0f, 0.0f};
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridSettings {
    Padding padding;
    Vector2 cellSize{100.0f, 100.0f}; ///< [Limit: >= 0 per axis]
    Vector2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2; ///< columns or rows for the fixed constraints. [Limit: >= 1]
};

/// What one child of a linear group asks for along one axis.
struct ChildExtent {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f; ///< share of the space left after every preferred size
};

struct LinearSettings {
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool bVertical = false;         ///< false: a row left to right; true: a column top down
    bool childControlWidth = false; ///< the group sets widths from the extents
    bool childControlHeight = false;
    bool childForceExpandWidth = true; ///< every child takes at least flexible 1 along x
    bool childForceExpandHeight = true;
};

class LayoutMath {
public:
    /// Columns and rows the grid uses for `childCount` children in `containerSize`.
    struct GridShape {
        int columns = 1;
        int rows = 1;
    };
    static GridShape gridShape(const GridSettings& settings, const Vector2& containerSize, int childCount);

    /// Cells for the first out.size() children in sibling order; every cell has the cell size.
    static void arrangeGrid(const GridSettings& settings, const Vector2& containerSize, std::span<LayoutSlot> out);

    /// Slots for a row or a column. `mainAxis`/`crossAxis` hold each child's extents along the
    /// group's direction and across it (when the group does not control a size, pass the child's
    /// current size as min and preferred). [mainAxis, crossAxis and out of equal size]
    static void arrangeLinear(const LinearSettings& settings, const Vector2& containerSize,
                              std::span<const ChildExtent> mainAxis, std::span<const ChildExtent> crossAxis,
                              std::span<LayoutSlot> out);

    /// 0, 0.5 or 1: how far along `axis` (0 = x, 1 = y downwards) the alignment pushes a block.
    static float alignmentOnAxis(TextAnchor anchor, int axis);
};

} // namespace engine
