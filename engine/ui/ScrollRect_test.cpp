#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace uitest;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float POSITION_TOLERANCE = 1e-5f; // normalized position after a float round trip

// A 200x200 view at (100, 100) over a 200x600 column whose top starts level with the view's top,
// a button in the column's top row, and a vertical scrollbar beside the view.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
        events = makeEventSystem();
        GameObject* view = makeRect("Scroll View", canvas->transform(), {100.0f, 100.0f}, {200.0f, 200.0f});
        view->addComponent<Image>();
        scroll = view->addComponent<ScrollRect>();
        GameObject* column = makeRect("Content", view->transform(), {0.0f, -400.0f}, {200.0f, 600.0f});
        content = column->getComponent<RectTransform>();
        makeImage("Row", column->transform(), {0.0f, 560.0f}, {200.0f, 40.0f});
        content->transform().getChild(0)->gameObject().addComponent<Button>()->onClick.addListener(
            [this] { ++clicks; });
        scroll->content = content;
        scroll->horizontal = false;

        GameObject* track = makeRect("Scrollbar", canvas->transform(), {300.0f, 100.0f}, {20.0f, 200.0f});
        track->addComponent<Image>();
        bar = track->addComponent<Scrollbar>();
        bar->direction = Scrollbar::Direction::BottomToTop;
        bar->handleRect = makeImage("Handle", track->transform(), {0.0f, 0.0f}, {0.0f, 0.0f})->rectTransform();
        scroll->setVerticalScrollbar(bar);
        scroll->onValueChanged.addListener([this](Vector2 p) { seen.push_back(p.y); });
    }
    void TearDown() override { Engine::reset(); }

    float contentBottom() const { return content->worldCorners()[0].y; }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<float> seen;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentClampedAndTheScrollbarFollows)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f); // showing the top
    EXPECT_FLOAT_EQ(bar->size(), 200.0f / 600.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);

    // Pressed on the button: the drag still goes to the scroll view, and the press is no click.
    events->processPointer(press({150.0f, 280.0f}));
    events->processPointer(move({150.0f, 300.0f}));
    EXPECT_FLOAT_EQ(contentBottom(), -280.0f); // the content follows the pointer from the press
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.95f);
    EXPECT_FLOAT_EQ(bar->value(), 0.95f);
    EXPECT_TRUE(scroll->isDragging());

    events->processPointer(move({150.0f, 900.0f})); // far past the bottom of the content
    EXPECT_FLOAT_EQ(contentBottom(), 100.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    events->processPointer(release({150.0f, 900.0f}));
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(seen, (std::vector<float>{0.95f, 0.0f}));

    // The bar moves the view back.
    bar->setValue(0.5f);
    EXPECT_FLOAT_EQ(contentBottom(), -100.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(ScrollRectTest, WheelScrollsThroughInputAndStopsAtTheTop)
{
    scroll->scrollSensitivity = 50.0f;
    scroll->setVerticalNormalizedPosition(0.0f);
    InputInjector::setMousePosition({150.0f, 150.0f});
    Engine::step(FRAME);

    InputInjector::scrollMouse({0.0f, 1.0f}); // away from the user: towards the top
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 50.0f / 400.0f);
    EXPECT_FLOAT_EQ(bar->value(), 50.0f / 400.0f);

    Engine::step(FRAME); // no turn, no movement
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 50.0f / 400.0f);

    InputInjector::scrollMouse({0.0f, 20.0f});
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(contentBottom(), -300.0f);

    InputInjector::setMousePosition({600.0f, 500.0f}); // off the view: the wheel does nothing here
    InputInjector::scrollMouse({0.0f, -3.0f});
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, MovementTypeDecidesWhetherADragMayLeaveTheEdges)
{
    struct Case {
        ScrollRect::MovementType type;
        float whileDragged;
        float afterRelease;
    };
    // Dragged 620 up from the top: 220 past the bottom edge of a 400-unit travel.
    const Case cases[] = {
        {ScrollRect::MovementType::Clamped, 0.0f, 0.0f},
        {ScrollRect::MovementType::Elastic, -0.55f, 0.0f},
        {ScrollRect::MovementType::Unrestricted, -0.55f, -0.55f},
    };
    for (const Case& c : cases) {
        scroll->movementType = c.type;
        scroll->setVerticalNormalizedPosition(1.0f);
        events->processPointer(press({150.0f, 200.0f}));
        events->processPointer(move({150.0f, 820.0f}));
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.whileDragged, POSITION_TOLERANCE)
            << static_cast<int>(c.type);
        events->processPointer(release({150.0f, 820.0f}));
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.afterRelease, POSITION_TOLERANCE)
            << static_cast<int>(c.type);
    }
}

TEST_F(ScrollRectTest, ContentThatGrowsOrFitsKeepsTheBarAndPlaceSound)
{
    content->setSizeDelta({200.0f, 1000.0f});
    content->applyToTransformTree();
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(bar->size(), 0.2f);

    // Content shorter than the view rests against its pivot's edge (the bottom here) and does not scroll.
    content->setSizeDelta({200.0f, 50.0f});
    Engine::step(FRAME);
    EXPECT_FLOAT_EQ(contentBottom(), 100.0f);
    EXPECT_FLOAT_EQ(bar->size(), 1.0f);
    scroll->setVerticalNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(contentBottom(), 100.0f);

    scroll->setVerticalScrollbar(nullptr); // unlinked: the bar no longer scrolls the view
    content->setSizeDelta({200.0f, 600.0f});
    Engine::step(FRAME);
    bar->setValue(0.25f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

} // namespace
} // namespace engine
