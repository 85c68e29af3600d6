/*
 * Checks anchor placement, canvas scale factors and raycast ordering with small tables and
 * hand-computed results. The placement and scaling tables run through one loop each and pass the
 * case name to the assertion, so a failure tells which row broke. The tests build plain settings
 * values and call static functions, so they need no scene or canvas object.
 */
#include "engine/ui/RectLayout.h"

#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RaycastOrder.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Puts the origin in the middle, as for a parent whose pivot is (0.5, 0.5); 800 x 600 then spans
// -400 to 400 and -300 to 300.
LocalRect centredParent(float width, float height)
{
    return {{-width * 0.5f, -height * 0.5f}, {width, height}};
}

// The expected rectangle minimum isn't stored, because the loop derives it from pivot and size.
struct PlacementCase {
    const char* name;
    RectAnchoring anchoring;
    Vector2 parentSize;
    Vector2 pivotPosition;
    Vector2 size;
};

TEST(RectLayout, AnchoredAndStretchedRectsAtTwoScreenSizes)
{
    // The initialisers follow the field order anchorMin, anchorMax, anchoredPosition, sizeDelta,
    // pivot. Equal anchors keep the size fixed at sizeDelta whatever the parent size.
    const RectAnchoring centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 20.0f}, {100.0f, 50.0f}, {0.5f, 0.5f}};
    // The anchor is the parent's corner (400, 300) at 800 x 600, so the inset of 10 puts the pivot
    // at (390, 290).
    const RectAnchoring topRight{{1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {200.0f, 100.0f}, {1.0f, 1.0f}};
    // The anchors span the whole parent, so a negative sizeDelta acts as a margin: 800 - 20 = 780
    // and 600 - 40 = 560.
    const RectAnchoring stretched{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-20.0f, -40.0f}, {0.5f, 0.5f}};
    // Stretches along x alone, so the width follows the parent while the height stays 50.
    const RectAnchoring bottomBar{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 10.0f}, {0.0f, 50.0f}, {0.5f, 0.0f}};
    const std::vector<PlacementCase> cases = {
        {"centred small", centred, {800, 600}, {10, 20}, {100, 50}},
        {"centred large", centred, {1600, 900}, {10, 20}, {100, 50}},
        {"top right small", topRight, {800, 600}, {390, 290}, {200, 100}},
        {"top right large", topRight, {1600, 900}, {790, 440}, {200, 100}},
        {"stretched small", stretched, {800, 600}, {0, 0}, {780, 560}},
        {"stretched large", stretched, {1600, 900}, {0, 0}, {1580, 860}},
        {"bottom bar small", bottomBar, {800, 600}, {0, -290}, {800, 50}},
        {"bottom bar large", bottomBar, {1600, 900}, {0, -440}, {1600, 50}},
    };
    for (const PlacementCase& c : cases) {
        const RectPlacement placed = RectLayout::place(c.anchoring, centredParent(c.parentSize.x, c.parentSize.y));
        EXPECT_FLOAT_EQ(placed.pivotPosition.x, c.pivotPosition.x) << c.name;
        EXPECT_FLOAT_EQ(placed.pivotPosition.y, c.pivotPosition.y) << c.name;
        EXPECT_FLOAT_EQ(placed.rect.size.x, c.size.x) << c.name;
        EXPECT_FLOAT_EQ(placed.rect.size.y, c.size.y) << c.name;
        EXPECT_FLOAT_EQ(placed.rect.min.x, -c.anchoring.pivot.x * c.size.x) << c.name;
        EXPECT_FLOAT_EQ(placed.rect.min.y, -c.anchoring.pivot.y * c.size.y) << c.name;
    }
}

TEST(RectLayout, OffsetsMoveOneCornerAndKeepTheOther)
{
    // An off-centre pivot that differs per axis exposes a swapped pivot and 1 - pivot, which 0.5
    // would hide.
    RectAnchoring anchoring{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.75f}};
    RectLayout::setOffsetMin(anchoring, {10.0f, 20.0f});
    // The second call must leave the first corner alone, so both offsets are read back afterwards.
    RectLayout::setOffsetMax(anchoring, {-30.0f, -40.0f});
    EXPECT_FLOAT_EQ(RectLayout::offsetMin(anchoring).x, 10.0f);
    EXPECT_FLOAT_EQ(RectLayout::offsetMin(anchoring).y, 20.0f);
    EXPECT_FLOAT_EQ(RectLayout::offsetMax(anchoring).x, -30.0f);
    EXPECT_FLOAT_EQ(RectLayout::offsetMax(anchoring).y, -40.0f);

    const LocalRect parent{{0.0f, 0.0f}, {200.0f, 100.0f}};
    const RectPlacement placed = RectLayout::place(anchoring, parent);
    // Corners in the parent's space: pivot position plus the own rectangle.
    EXPECT_FLOAT_EQ(placed.pivotPosition.x + placed.rect.min.x, 10.0f);
    EXPECT_FLOAT_EQ(placed.pivotPosition.y + placed.rect.min.y, 20.0f);
    EXPECT_FLOAT_EQ(placed.pivotPosition.x + placed.rect.max().x, 170.0f);
    EXPECT_FLOAT_EQ(placed.pivotPosition.y + placed.rect.max().y, 60.0f);

    // The anchors still span the parent, so reaching 50 takes a sizeDelta of 50 - 200 = -150.
    RectLayout::setSizeWithCurrentAnchors(anchoring, 0, 50.0f, parent);
    EXPECT_FLOAT_EQ(RectLayout::place(anchoring, parent).rect.size.x, 50.0f);
}

struct ScaleCase {
    const char* name;
    ScalerSettings settings;
    Vector2 screen;
    float expected;
};

// The 800 x 600 reference makes the ratios easy to read: a 1600 x 600 screen is 2 times as wide
// and 1 times as high.
ScalerSettings withScreenSize(ScreenMatchMode mode, float match)
{
    ScalerSettings settings;
    settings.scaleMode = ScaleMode::ScaleWithScreenSize;
    settings.referenceResolution = {800.0f, 600.0f};
    settings.screenMatchMode = mode;
    settings.matchWidthOrHeight = match;
    return settings;
}

TEST(CanvasScaling, ScaleFactorPerMode)
{
    ScalerSettings constant;
    constant.scaleFactor = 1.5f;
    // On the 1600 x 600 screen, match 0 takes the width ratio 2 and match 1 the height ratio 1.
    // Match 0.5 expects their geometric mean, the square root of 2, where a plain average would
    // give 1.5. Expand takes the smaller ratio and Shrink the larger.
    const std::vector<ScaleCase> cases = {
        {"constant", constant, {1024, 768}, 1.5f},
        {"same aspect", withScreenSize(ScreenMatchMode::MatchWidthOrHeight, 0.0f), {1600, 1200}, 2.0f},
        {"match width", withScreenSize(ScreenMatchMode::MatchWidthOrHeight, 0.0f), {1600, 600}, 2.0f},
        {"match height", withScreenSize(ScreenMatchMode::MatchWidthOrHeight, 1.0f), {1600, 600}, 1.0f},
        {"half match", withScreenSize(ScreenMatchMode::MatchWidthOrHeight, 0.5f), {1600, 600}, std::sqrt(2.0f)},
        {"expand", withScreenSize(ScreenMatchMode::Expand, 0.0f), {1600, 600}, 1.0f},
        {"shrink", withScreenSize(ScreenMatchMode::Shrink, 0.0f), {1600, 600}, 2.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_FLOAT_EQ(CanvasScaling::scaleFactor(c.settings, c.screen), c.expected) << c.name;
    }
    // Canvas size is the screen divided by the scale: 1600 / 2 and 600 / 2.
    const Vector2 size = CanvasScaling::canvasSize({1600.0f, 600.0f}, 2.0f);
    EXPECT_FLOAT_EQ(size.x, 800.0f);
    EXPECT_FLOAT_EQ(size.y, 300.0f);
}

// A zero reference width, a negative constant factor and a zero screen width each fall back to 1
// and log one error, which makes the final count 3.
TEST(CanvasScaling, BadSettingsLogAndGiveOne)
{
    LogCapture capture;
    ScalerSettings zeroReference = withScreenSize(ScreenMatchMode::MatchWidthOrHeight, 0.0f);
    zeroReference.referenceResolution = {0.0f, 600.0f};
    EXPECT_FLOAT_EQ(CanvasScaling::scaleFactor(zeroReference, {800, 600}), 1.0f);
    ScalerSettings negative;
    negative.scaleFactor = -2.0f;
    EXPECT_FLOAT_EQ(CanvasScaling::scaleFactor(negative, {800, 600}), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaling::scaleFactor(ScalerSettings{}, {0, 600}), 1.0f);
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

TEST(RaycastOrder, OverlayThenSortingOrderThenCanvasThenDepth)
{
    std::vector<RaycastRank> ranks = {
        {true, 0, 0.0f, 0, 5},  // 0: base canvas, early child
        {true, 0, 0.0f, 0, 9},  // 1: base canvas, later sibling
        {true, 2, 0.0f, 0, 1},  // 2: higher sorting order wins over depth
        {false, 9, 1.0f, 3, 0}, // 3: world space is under every overlay
        {false, 9, 0.5f, 0, 0}, // 4: nearer world canvas
        {true, 0, 0.0f, 1, 0},  // 5: later canvas of equal order
    };
    // Sorts indices instead of ranks, so the expected order can be written with the numbers from
    // the table.
    std::vector<int> order = {0, 1, 2, 3, 4, 5};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return RaycastOrder::above(ranks[a], ranks[b]); });
    // Rank 2 leads by sorting order, 5 by its later canvas, and 1 beats 0 by depth. Rank 4
    // precedes 3 because distance 0.5 is compared before canvasIndex, although 3 has the higher
    // index.
    EXPECT_EQ(order, (std::vector<int>{2, 5, 1, 0, 4, 3}));
}

} // namespace
} // namespace engine
