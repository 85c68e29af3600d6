/*
 * Checks rectangle layout from the outside: cached rectangles after changes above them, world
 * boxes under a scaling canvas, grid cells, and the text dump of a canvas. The layout tests build
 * a small tree of objects, run the canvas's layout pass where one is needed, and compare the
 * results with boxes worked out by hand. Engine state is global, so the fixture resets it before
 * and after each test.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasDump.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace uitest;

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::reset(); }
    void TearDown() override { Engine::reset(); }
};

constexpr float PIXEL_TOLERANCE = 1e-3f; // pixels

struct ScreenBox {
    float minX, minY, maxX, maxY;
};

// Takes the lower left and upper right corners, which describe the whole box only while the
// rectangle is not rotated.
ScreenBox boxOf(const RectTransform& rect)
{
    const auto corners = rect.worldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

void expectBox(const RectTransform& rect, ScreenBox expected, const char* what)
{
    const ScreenBox box = boxOf(rect);
    EXPECT_NEAR(box.minX, expected.minX, PIXEL_TOLERANCE) << what;
    EXPECT_NEAR(box.minY, expected.minY, PIXEL_TOLERANCE) << what;
    EXPECT_NEAR(box.maxX, expected.maxX, PIXEL_TOLERANCE) << what;
    EXPECT_NEAR(box.maxY, expected.maxY, PIXEL_TOLERANCE) << what;
}

// Rectangles are cached until a layout value or the hierarchy changes: each way a parent's
// rectangle can change must reach the child's.
TEST_F(RectTransformTest, CachedRectsFollowEveryChangeAbove)
{
    const auto rectOf = [](GameObject* parent, const Vector2& size) {
        RectTransform* rect = parent->addComponent<RectTransform>();
        // Both anchors sit at the same point, so the size delta is the size itself, whatever the
        // parent.
        rect->setAnchoring({{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, size, {0.5f, 0.5f}});
        return rect;
    };
    GameObject* a = GameObject::create("A");
    RectTransform* rectA = rectOf(a, {100.0f, 40.0f});
    GameObject* b = GameObject::create("B");
    GameObject* middle = GameObject::create("Middle", &a->transform());
    GameObject* leaf = GameObject::create("Leaf", &middle->transform());
    RectTransform* stretched = leaf->addComponent<RectTransform>();
    stretched->setAnchoring({{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-10.0f, 0.0f}, {0.5f, 0.5f}});
    // Stretched anchors add the size delta to the parent's size. Middle has no rectangle, so the
    // parent's size counts as 0 and the width is 0 - 10 = -10, although A sits higher up.
    EXPECT_FLOAT_EQ(stretched->rect().size.x, -10.0f); // the middle object has no rectangle

    RectTransform* rectMiddle = middle->addComponent<RectTransform>();
    rectMiddle->setAnchoring({{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}});
    // Middle now fills A, which is 100 wide, so Leaf gets 100 - 10 = 90. Leaf must also drop the
    // null parent it cached above.
    EXPECT_FLOAT_EQ(stretched->rect().size.x, 90.0f); // a rectangle added above

    rectA->setSizeDelta({200.0f, 40.0f});
    EXPECT_FLOAT_EQ(stretched->rect().size.x, 190.0f); // two levels up

    rectOf(b, {50.0f, 10.0f});
    // No layout value changes here, so only the hierarchy counter can tell Leaf that its cache is
    // out of date. B is 50 by 10, which gives 40 by 10.
    middle->transform().setParent(&b->transform());
    EXPECT_FLOAT_EQ(stretched->rect().size.x, 40.0f); // a new parent above
    EXPECT_FLOAT_EQ(stretched->rect().size.y, 10.0f);

    // The RectTransform destructor raises the layout counter, so Leaf looks its parent up again
    // instead of using the cached pointer to the destroyed component.
    Object::destroyImmediate(rectMiddle);
    EXPECT_FLOAT_EQ(stretched->rect().size.x, -10.0f); // the rectangle above is gone
}

TEST_F(RectTransformTest, AnchoredAndStretchedRectsFollowTheScreenAndScaler)
{
    Canvas* canvas = makeCanvas("Canvas", {1600.0f, 1200.0f});
    CanvasScaler* scaler = canvas->gameObject().addComponent<CanvasScaler>();
    scaler->setUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({800.0f, 600.0f});

    RectTransform* corner = GameObject::create("Corner", &canvas->transform())->addComponent<RectTransform>();
    corner->setAnchoring({{1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 50.0f}, {1.0f, 1.0f}});
    RectTransform* fill = GameObject::create("Fill", &canvas->transform())->addComponent<RectTransform>();
    fill->setAnchoring({{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-20.0f, -20.0f}, {0.5f, 0.5f}});

    canvas->updateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // At scale 2 the pivot, the top right corner, lies 20 pixels in from (1600, 1200), at (1580,
    // 1180). The size of 100 by 50 becomes 200 by 100, which puts the lower left at (1380, 1080).
    expectBox(*corner, {1380.0f, 1080.0f, 1580.0f, 1180.0f}, "corner at 2x");
    // Fill is 800 - 20 = 780 units wide and centred, which leaves 10 units, or 20 pixels, on each
    // side.
    expectBox(*fill, {20.0f, 20.0f, 1580.0f, 1180.0f}, "fill at 2x");

    InputInjector::setScreenSize(800, 300); // width matched: scale 1, canvas 800 x 300
    canvas->updateLayout();
    expectBox(*corner, {690.0f, 240.0f, 790.0f, 290.0f}, "corner at 1x");
    expectBox(*fill, {10.0f, 10.0f, 790.0f, 290.0f}, "fill at 1x");
    EXPECT_FLOAT_EQ(fill->rect().size.y, 280.0f);

    // Screen points land in the rectangle's own space, origin at its pivot.
    const auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*fill, {400.0f, 150.0f});
    // The point is the centre of the 800 by 300 screen, where Fill has its pivot, so the local
    // point is the origin.
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 0.0f, PIXEL_TOLERANCE);
    EXPECT_NEAR(local->y, 0.0f, PIXEL_TOLERANCE);
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*corner, {700.0f, 250.0f}));
    // One pixel left of the corner box, which starts at x 690.
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*corner, {689.0f, 250.0f}));
}

TEST_F(RectTransformTest, GridGroupPlacesSlotsInCells)
{
    Canvas* canvas = makeCanvas("Canvas", {800.0f, 600.0f});
    GameObject* container = makeRect("SlotContainer", canvas->transform(), {100.0f, 100.0f}, {295.0f, 150.0f});
    GridLayoutGroup* grid = container->addComponent<GridLayoutGroup>();
    grid->cellSize = {50.0f, 50.0f};
    grid->spacing = {5.0f, 5.0f};
    grid->padding = {10.0f, 10.0f, 35.0f, 10.0f};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 5;
    for (int i = 1; i <= 7; ++i) {
        // The images start at 10 by 10, so the 50 by 50 boxes expected below show that the grid
        // sets the size too.
        makeImage(std::to_string(i), container->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    }
    // Added last, so slots 1 to 7 keep the child indices 0 to 6.
    GameObject* hidden = makeRect("hidden", container->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    hidden->setActive(false);
    canvas->updateLayout();

    // The container's top edge is at 250; the first row starts 35 below it.
    const RectTransform* first = container->transform().getChild(0)->gameObject().getComponent<RectTransform>();
    const RectTransform* seventh = container->transform().getChild(6)->gameObject().getComponent<RectTransform>();
    // The left edge is 100 + 10 = 110. The top is 250 - 35 = 215, and a cell of 50 puts the bottom
    // at 165.
    expectBox(*first, {110.0f, 165.0f, 160.0f, 215.0f}, "slot 1");
    // With five columns the seventh slot is in row two, column two. One step is 50 + 5 = 55, so
    // left is 110 + 55 = 165 and top is 215 - 55 = 160.
    expectBox(*seventh, {165.0f, 110.0f, 215.0f, 160.0f}, "slot 7");
}

TEST_F(RectTransformTest, DumpListsVisibleElementsWithRectsAndTexts)
{
    Canvas* canvas = makeCanvas("Canvas", {800.0f, 600.0f});
    GameObject* panel = makeRect("Panel", canvas->transform(), {10.0f, 20.0f}, {200.0f, 100.0f});
    Text* title = makeRect("Title", panel->transform(), {0.0f, 80.0f}, {200.0f, 20.0f})->addComponent<Text>();
    title->text = "Inventory";
    makeRect("Hidden", panel->transform(), {0.0f, 0.0f}, {5.0f, 5.0f})->setActive(false);
    GameObject* faded = makeRect("Faded", panel->transform(), {0.0f, 0.0f}, {5.0f, 5.0f});
    faded->addComponent<CanvasGroup>()->alpha = 0.0f;

    const std::string dump = CanvasDump::dump(*canvas);
    EXPECT_NE(dump.find("Canvas [0,0 800x600]\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Canvas/Panel [10,20 200x100]\n"), std::string::npos) << dump;
    // The dump gives canvas positions, not local ones: the title's (0, 80) inside a panel at (10,
    // 20) becomes (10, 100).
    EXPECT_NE(dump.find("Canvas/Panel/Title [10,100 200x20] \"Inventory\"\n"), std::string::npos) << dump;
    // Two ways to be left out: Hidden is inactive, while Faded is active but has a group alpha of
    // 0.
    EXPECT_EQ(dump.find("Hidden"), std::string::npos);
    EXPECT_EQ(dump.find("Faded"), std::string::npos);
}

} // namespace
} // namespace engine
