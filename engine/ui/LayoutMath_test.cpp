/*
 * Checks grid and linear arrangement against positions worked out by hand, plus the inputs that
 * are reported through the log. The grid tests share one base configuration and change single
 * fields of it, so its numbers feed most of the expected values. Settings objects are reused
 * within a test, which means later expectations depend on the changes made above them.
 */
#include "engine/ui/LayoutMath.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Sizes the slots first, because arrangeGrid takes the child count from the span it is given.
std::vector<LayoutSlot> grid(const GridSettings& settings, Vector2 container, int count)
{
    std::vector<LayoutSlot> slots(count);
    LayoutMath::arrangeGrid(settings, container, slots);
    return slots;
}

// Padding is given as left, right, top, bottom, so the first cell starts at (10, 35). Cells repeat
// every 55 units, which is 50 plus the spacing of 5.
GridSettings inventoryGrid()
{
    GridSettings settings;
    settings.cellSize = {50.0f, 50.0f};
    settings.spacing = {5.0f, 5.0f};
    settings.padding = {10.0f, 10.0f, 35.0f, 10.0f};
    settings.constraint = GridConstraint::FixedColumnCount;
    settings.constraintCount = 5;
    return settings;
}

TEST(LayoutMathGrid, FixedColumnsFillRowsFromTheTopLeft)
{
    const auto slots = grid(inventoryGrid(), {295.0f, 320.0f}, 7);
    // Five columns step from 10 by 55 up to 230; the sixth child wraps to x 10 and y 35 + 55 = 90.
    // The 5 units of spare width stay on the right under the default UpperLeft alignment.
    const float expected[7][2] = {{10, 35}, {65, 35}, {120, 35}, {175, 35}, {230, 35}, {10, 90}, {65, 90}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(slots[i].position.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(slots[i].position.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(slots[i].size.x, 50.0f);
    }
}

TEST(LayoutMathGrid, AlignmentCornerAndAxisMoveTheBlock)
{
    GridSettings settings = inventoryGrid();
    settings.padding = {};
    settings.constraintCount = 2;
    settings.childAlignment = TextAnchor::MiddleCenter;
    // Two columns of 50 plus 5 spacing = 105 wide, two rows = 105 high, centred in 205 x 205.
    auto slots = grid(settings, {205.0f, 205.0f}, 3);
    EXPECT_FLOAT_EQ(slots[0].position.x, 50.0f);
    EXPECT_FLOAT_EQ(slots[0].position.y, 50.0f);
    // Child 2 opens the second row, at 50 + 55.
    EXPECT_FLOAT_EQ(slots[2].position.y, 105.0f);

    settings.childAlignment = TextAnchor::UpperLeft;
    settings.startCorner = GridCorner::LowerRight;
    // Both indices are mirrored, so child 0 moves from column 0, row 0 to column 1, row 1, at 55
    // on each axis.
    slots = grid(settings, {205.0f, 205.0f}, 3);
    EXPECT_FLOAT_EQ(slots[0].position.x, 55.0f); // right column, bottom row first
    EXPECT_FLOAT_EQ(slots[0].position.y, 55.0f);
    EXPECT_FLOAT_EQ(slots[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(slots[2].position.y, 0.0f);

    settings.startCorner = GridCorner::UpperLeft;
    // The vertical axis makes a line a column of 2 rows, so child 1 goes below child 0 and child 2
    // starts the next column.
    settings.startAxis = GridAxis::Vertical;
    settings.constraint = GridConstraint::FixedRowCount;
    slots = grid(settings, {205.0f, 205.0f}, 3);
    EXPECT_FLOAT_EQ(slots[1].position.x, 0.0f); // columns fill first
    EXPECT_FLOAT_EQ(slots[1].position.y, 55.0f);
    EXPECT_FLOAT_EQ(slots[2].position.x, 55.0f);
}

TEST(LayoutMathGrid, FlexibleFitsAsManyColumnsAsTheWidthHolds)
{
    GridSettings settings = inventoryGrid();
    settings.constraint = GridConstraint::Flexible;
    // 9 cells of 50 with 8 gaps of 5 and 20 padding need exactly 510.
    EXPECT_EQ(LayoutMath::gridShape(settings, {510.0f, 70.0f}, 9).columns, 9);
    // One unit less gives (489 + 5) / 55, about 8.98, which rounds down to 8; the float tolerance
    // is far too small to hide a missing unit.
    EXPECT_EQ(LayoutMath::gridShape(settings, {509.0f, 70.0f}, 9).columns, 8);
    // Zero cell and spacing make the step 0, the case where a line has no limit. All four children
    // then share row 0 at the top padding.
    settings.cellSize = {0.0f, 0.0f};
    settings.spacing = {0.0f, 0.0f};
    EXPECT_EQ(grid(settings, {100.0f, 100.0f}, 4)[3].position.y, 35.0f); // one unbounded row
}

// With a single column the second child lands below the first, at y 35 + 55 = 90, which shows that
// the arrangement goes on after the error.
TEST(LayoutMathGrid, ConstraintCountBelowOneIsLoggedAndTreatedAsOne)
{
    LogCapture capture;
    GridSettings settings = inventoryGrid();
    settings.constraintCount = 0;
    const auto slots = grid(settings, {300.0f, 300.0f}, 2);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "LayoutMath::gridShape: constraint count 0"));
    EXPECT_FLOAT_EQ(slots[1].position.x, 10.0f);
    EXPECT_FLOAT_EQ(slots[1].position.y, 90.0f);
}

TEST(LayoutMathLinear, RowSharesSpaceByMinPreferredAndFlexible)
{
    LinearSettings settings;
    settings.padding = {10.0f, 10.0f, 5.0f, 5.0f};
    settings.spacing = 10.0f;
    settings.childControlWidth = true;
    settings.childControlHeight = true;
    settings.childForceExpandWidth = false;
    settings.childForceExpandHeight = true;
    // Each entry is min, preferred, flexible. The third child has the smallest preferred size but
    // the largest flexible share.
    const std::vector<ChildExtent> widths = {{20, 50, 0}, {20, 50, 1}, {0, 30, 3}};
    const std::vector<ChildExtent> heights(3, ChildExtent{0, 10, 0});
    std::vector<LayoutSlot> slots(3);
    // Preferred total = 20 padding + 130 + 20 spacing = 170; 40 extra go 1:3 to the flexible ones.
    LayoutMath::arrangeLinear(settings, {210.0f, 50.0f}, widths, heights, slots);
    EXPECT_FLOAT_EQ(slots[0].size.x, 50.0f);
    // 10 padding + 50 for the first child + 10 spacing. The flexible unit is 40 / 4 = 10, so the
    // second child grows to 60 and the third to 30 + 30.
    EXPECT_FLOAT_EQ(slots[1].position.x, 70.0f);
    EXPECT_FLOAT_EQ(slots[1].size.x, 60.0f);
    EXPECT_FLOAT_EQ(slots[2].position.x, 140.0f);
    EXPECT_FLOAT_EQ(slots[2].size.x, 60.0f);
    EXPECT_FLOAT_EQ(slots[2].position.y, 5.0f);
    EXPECT_FLOAT_EQ(slots[2].size.y, 40.0f); // force-expanded across

    // Squeezed below the preferred total, sizes lerp from min towards preferred.
    LayoutMath::arrangeLinear(settings, {125.0f, 50.0f}, widths, heights, slots);
    // The minimum total is 20 padding + 40 + 20 spacing = 80. The sizes become 35, 35 and 15,
    // which with padding and gaps fill 125 exactly.
    EXPECT_FLOAT_EQ(slots[0].size.x, 35.0f); // halfway: (125-80)/(170-80)
    EXPECT_FLOAT_EQ(slots[2].size.x, 15.0f);
}

TEST(LayoutMathLinear, ColumnWithoutSizeControlKeepsSizesAndAligns)
{
    LinearSettings settings;
    settings.bVertical = true;
    settings.spacing = 4.0f;
    settings.childAlignment = TextAnchor::MiddleCenter;
    settings.childForceExpandWidth = false;
    settings.childForceExpandHeight = false;
    const std::vector<ChildExtent> heights = {{20, 20, 0}, {30, 30, 0}};
    const std::vector<ChildExtent> widths = {{40, 40, 0}, {60, 60, 0}};
    std::vector<LayoutSlot> slots(2);
    // Heights come first because a column's main axis is y.
    LayoutMath::arrangeLinear(settings, {100.0f, 100.0f}, heights, widths, slots);
    // Block of 54 centred in 100 starts at 23.
    EXPECT_FLOAT_EQ(slots[0].position.y, 23.0f);
    // 23 + 20 for the first child + 4 spacing. Across the column each child is centred separately,
    // so the 40 wide one starts at (100 - 40) / 2 = 30.
    EXPECT_FLOAT_EQ(slots[1].position.y, 47.0f);
    EXPECT_FLOAT_EQ(slots[0].position.x, 30.0f);
    EXPECT_FLOAT_EQ(slots[1].size.x, 60.0f);
    EXPECT_FLOAT_EQ(slots[1].size.y, 30.0f);
}

// One extent per axis against two slots must stop at the size check, before a helper indexes the
// spans.
TEST(LayoutMathLinear, MismatchedSpansAreRefused)
{
    LogCapture capture;
    std::vector<ChildExtent> one(1);
    std::vector<LayoutSlot> two(2);
    LayoutMath::arrangeLinear(LinearSettings{}, {10.0f, 10.0f}, one, one, two);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "LayoutMath::arrangeLinear"));
}

} // namespace
} // namespace engine
