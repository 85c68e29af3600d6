/*
 * Turns grid and linear group settings into child slots, writing into a span that the caller owns
 * and sizes. A grid first gets its shape from gridShape, then arrangeGrid aligns the used block
 * inside the padding and numbers the cells from the start corner. A row or column is solved one
 * axis at a time: arrangeLinear maps the main and cross directions to x and y, and each helper
 * fills in that component of the slots. The functions keep no state between calls, so results
 * depend on the arguments alone.
 */
#include "engine/ui/LayoutMath.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// Cells that fit exactly must not drop a column to float rounding of the division.
constexpr float FIT_TOLERANCE = 0.001f; // canvas units

// Returns a reference so that one axis of a slot can be assigned in axis-independent code; an axis
// other than 0 means y.
float& axisOf(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float axisOf(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// The y axis starts at the top padding because y runs downwards here.
float paddingStart(const Padding& padding, int axis)
{
    return axis == 0 ? padding.left : padding.top;
}
float paddingTotal(const Padding& padding, int axis)
{
    return axis == 0 ? padding.horizontal() : padding.vertical();
}

// n cells need n * cell + (n - 1) * spacing, so n is at most (available + spacing) / (cell +
// spacing). With 490 available, cells of 50 and spacing 5, that is 495 / 55 = 9. A step of zero or
// less would make the division meaningless, so the line counts as unbounded. At least 1 is
// returned even when no cell fits, which keeps later divisions by the result valid.
int cellsThatFit(float available, float cell, float spacing)
{
    const float step = cell + spacing;
    if (step <= 0.0f) {
        return std::numeric_limits<int>::max();
    }
    return std::max(1, static_cast<int>(std::floor((available + spacing + FIT_TOLERANCE) / step)));
}

// Written without value + divisor - 1, which overflows for an unbounded line length.
int ceilDiv(int value, int divisor)
{
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

} // namespace

// Relies on the TextAnchor values running row by row, three to a row from the top left: value 5 is
// column 2, row 1, giving 1 on x and 0.5 on y. Reordering that enum would break the alignment of
// both grids and linear groups.
float LayoutMath::alignmentOnAxis(TextAnchor anchor, int axis)
{
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;
    return axis == 0 ? static_cast<float>(column) * 0.5f : static_cast<float>(row) * 0.5f;
}

// A fixed constraint derives the other dimension from the child count: 7 children in 5 columns
// need 2 rows. A negative count is treated as 0, and the derived dimension is still at least 1.
LayoutMath::GridShape LayoutMath::gridShape(const GridSettings& settings, const Vector2& containerSize, int childCount)
{
    const int count = std::max(childCount, 0);
    int fixed = settings.constraintCount;
    // ceilDiv divides by this value, so it has to be at least 1 before the switch.
    if (settings.constraint != GridConstraint::Flexible && fixed < 1) {
        Log::error("LayoutMath::gridShape: constraint count " + std::to_string(fixed) + " is below 1, using 1");
        fixed = 1;
    }
    GridShape shape;
    switch (settings.constraint) {
    case GridConstraint::FixedColumnCount:
        shape.columns = fixed;
        shape.rows = std::max(1, ceilDiv(count, fixed));
        return shape;
    case GridConstraint::FixedRowCount:
        shape.rows = fixed;
        shape.columns = std::max(1, ceilDiv(count, fixed));
        return shape;
    case GridConstraint::Flexible:
        break;
    }
    // Flexible measures both axes from the container and ignores the child count, so columns times
    // rows may be fewer or far more than the children.
    shape.columns =
        cellsThatFit(containerSize.x - settings.padding.horizontal(), settings.cellSize.x, settings.spacing.x);
    shape.rows = cellsThatFit(containerSize.y - settings.padding.vertical(), settings.cellSize.y, settings.spacing.y);
    return shape;
}

void LayoutMath::arrangeGrid(const GridSettings& settings, const Vector2& containerSize, std::span<LayoutSlot> out)
{
    const int count = static_cast<int>(out.size());
    if (count == 0) {
        return;
    }
    const GridShape shape = gridShape(settings, containerSize, count);
    const bool horizontal = settings.startAxis == GridAxis::Horizontal;
    // The start axis decides which dimension is the length of a line; children fill one line
    // before the next begins.
    const int perLine = std::max(1, horizontal ? shape.columns : shape.rows);
    const int lines = ceilDiv(count, perLine);
    // Lines beyond the container's room overflow past its far edge; they do not widen the block.
    const int usedColumns = horizontal ? std::min(perLine, count) : std::clamp(shape.columns, 1, lines);
    const int usedRows = horizontal ? std::clamp(shape.rows, 1, lines) : std::min(perLine, count);

    // One gap fewer than cells: 2 columns of 50 with spacing 5 take 105.
    const Vector2 required{usedColumns * settings.cellSize.x + (usedColumns - 1) * settings.spacing.x,
                           usedRows * settings.cellSize.y + (usedRows - 1) * settings.spacing.y};
    Vector2 start{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float available = axisOf(containerSize, axis) - paddingTotal(settings.padding, axis);
        // The room left over is split by the alignment: 205 available minus 105 required leaves
        // 100, and 0.5 of it moves the start by 50.
        axisOf(start, axis) = paddingStart(settings.padding, axis) +
                              (available - axisOf(required, axis)) * alignmentOnAxis(settings.childAlignment, axis);
    }
    // Depends on the GridCorner order: odd values are right corners, and values 2 and 3 are lower
    // ones.
    const int corner = static_cast<int>(settings.startCorner);
    for (int i = 0; i < count; ++i) {
        int column = horizontal ? i % perLine : i / perLine;
        int row = horizontal ? i / perLine : i % perLine;
        if (corner % 2 == 1) {
            // Mirrors the index within the used block, so with 2 columns child 0 goes to column 1.
            // The block itself stays where the alignment put it.
            column = usedColumns - 1 - column;
        }
        if (corner / 2 == 1) {
            row = usedRows - 1 - row;
        }
        out[i].position = {start.x + (settings.cellSize.x + settings.spacing.x) * column,
                           start.y + (settings.cellSize.y + settings.spacing.y) * row};
        out[i].size = settings.cellSize;
    }
}

namespace {

// Lets the same axis code serve rows and columns; axis is 0 for x and 1 for y.
struct AxisRules {
    int axis;
    bool control;
    bool forceExpand;
};

// Works in two passes: the first sums minimum, preferred and flexible sizes, the second gives each
// child a cell and moves along by it. The totals include padding and gaps, so they compare
// directly with the container size.
void arrangeMainAxis(const LinearSettings& settings, const AxisRules& rules, float size,
                     std::span<const ChildExtent> extents, std::span<LayoutSlot> out)
{
    const int count = static_cast<int>(extents.size());
    const float gaps = settings.spacing * static_cast<float>(std::max(count - 1, 0));
    float totalMin = paddingTotal(settings.padding, rules.axis) + gaps;
    float totalPreferred = totalMin;
    float totalFlexible = 0.0f;
    for (const ChildExtent& extent : extents) {
        totalMin += extent.min;
        totalPreferred += std::max(extent.min, extent.preferred);
        totalFlexible += rules.forceExpand ? std::max(extent.flexible, 1.0f) : extent.flexible;
    }
    const float align = LayoutMath::alignmentOnAxis(settings.childAlignment, rules.axis);
    float position = paddingStart(settings.padding, rules.axis);
    // With a flexible child the spare space goes into the cells, so shifting the block as well
    // would count it twice.
    if (totalFlexible == 0.0f) {
        position += (size - totalPreferred) * align;
    }
    // How far the cells grow from min to preferred: size 125 between totals 80 and 170 gives 0.5.
    // The test avoids dividing by zero when each child's min equals its preferred size.
    const float minToPreferred =
        totalPreferred > totalMin ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
    // Space beyond the preferred total per unit of flexible: 40 spare over a flexible sum of 4
    // gives 10.
    const float perFlexible =
        (size > totalPreferred && totalFlexible > 0.0f) ? (size - totalPreferred) / totalFlexible : 0.0f;
    for (int i = 0; i < count; ++i) {
        const ChildExtent& extent = extents[i];
        const float preferred = std::max(extent.min, extent.preferred);
        const float flexible = rules.forceExpand ? std::max(extent.flexible, 1.0f) : extent.flexible;
        const float cell = extent.min + (preferred - extent.min) * minToPreferred + flexible * perFlexible;
        // Without size control the child keeps its preferred size and is aligned inside its cell:
        // a 50 wide child in a cell of 60 at 0.5 moves by 5.
        const float childSize = rules.control ? cell : preferred;
        axisOf(out[i].position, rules.axis) = position + (cell - childSize) * align;
        axisOf(out[i].size, rules.axis) = childSize;
        // Advances by the cell, not the child size, so uncontrolled children still spread out over
        // the shared space.
        position += cell + settings.spacing;
    }
}

// Children don't compete for space across the group, so each is sized and aligned on its own and
// spacing plays no part.
void arrangeCrossAxis(const LinearSettings& settings, const AxisRules& rules, float size,
                      std::span<const ChildExtent> extents, std::span<LayoutSlot> out)
{
    const float inner = size - paddingTotal(settings.padding, rules.axis);
    const float align = LayoutMath::alignmentOnAxis(settings.childAlignment, rules.axis);
    for (std::size_t i = 0; i < extents.size(); ++i) {
        const ChildExtent& extent = extents[i];
        const float preferred = std::max(extent.min, extent.preferred);
        const float flexible = rules.forceExpand ? std::max(extent.flexible, 1.0f) : extent.flexible;
        float childSize = preferred;
        if (rules.control) {
            // A flexible child may fill the inner size, others stop at preferred: with inner 40,
            // min 0 and preferred 10 the results are 40 and 10. Min wins when the inner size is
            // smaller, and the child then overflows.
            const float upper = flexible > 0.0f ? std::max(inner, extent.min) : preferred;
            childSize = std::clamp(inner, extent.min, std::max(upper, extent.min));
        }
        axisOf(out[i].position, rules.axis) = paddingStart(settings.padding, rules.axis) + (inner - childSize) * align;
        axisOf(out[i].size, rules.axis) = childSize;
    }
}

} // namespace

void LayoutMath::arrangeLinear(const LinearSettings& settings, const Vector2& containerSize,
                               std::span<const ChildExtent> mainAxis, std::span<const ChildExtent> crossAxis,
                               std::span<LayoutSlot> out)
{
    // The helpers index out by the position in the extents, so this check must come before them.
    // On a mismatch the slots keep their previous contents.
    if (mainAxis.size() != out.size() || crossAxis.size() != out.size()) {
        Log::error("LayoutMath::arrangeLinear: extents and slots differ in count, nothing arranged");
        return;
    }
    const AxisRules width{0, settings.childControlWidth, settings.childForceExpandWidth};
    const AxisRules height{1, settings.childControlHeight, settings.childForceExpandHeight};
    const AxisRules& main = settings.bVertical ? height : width;
    const AxisRules& cross = settings.bVertical ? width : height;
    // Each call writes one component of position and size; together they complete the slot.
    arrangeMainAxis(settings, main, axisOf(containerSize, main.axis), mainAxis, out);
    arrangeCrossAxis(settings, cross, axisOf(containerSize, cross.axis), crossAxis, out);
}

} // namespace engine
