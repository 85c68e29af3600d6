/*
 * Checks the event system from outside, on small canvases built for each case. Hit order is
 * checked through raycast, event order through processPointer, and the reading of mouse and
 * touches through InputInjector and Engine::step. A Recorder on an object writes one string per
 * event into the fixture's log, so an expected list fixes both which events arrive and their
 * order. Objects without a Recorder stay silent, even when they are hit and hovered.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace uitest;

/// Records every pointer event it gets as "object:event@x,y".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
public:
    // The list is borrowed: it belongs to the fixture and must outlive this component. TearDown
    // resets the engine while log still exists.
    explicit Recorder(std::vector<std::string>* sink) : log(sink) {}

    void OnPointerEnter(PointerEventData& e) override { note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { note("exit", e); }
    void OnPointerDown(PointerEventData& e) override { note("down", e); }
    void OnPointerUp(PointerEventData& e) override { note("up", e); }
    void OnPointerClick(PointerEventData& e) override { note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { note("begin", e); }
    void OnDrag(PointerEventData& e) override
    {
        // note must come first, because the delta is appended to the entry it adds.
        note("drag", e);
        log->back() += " d" + std::to_string(static_cast<int>(e.delta.x));
    }
    void OnEndDrag(PointerEventData& e) override { note("end", e); }
    void OnDrop(PointerEventData& e) override
    {
        note("drop", e);
        // pointerDrag still names the dragged object here, since handleRelease lets go of the
        // handle only after OnDrop and OnEndDrag.
        log->back() += " from " + (e.pointerDrag ? e.pointerDrag->name() : std::string("none"));
    }

private:
    void note(const char* what, const PointerEventData& e)
    {
        log->push_back(gameObject().name() + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)));
    }
    std::vector<std::string>* log;
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
        events = makeEventSystem();
    }
    void TearDown() override { Engine::reset(); }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostTargetRespectsSiblingOrderGroupsAndSorting)
{
    // Back spans 0 to 200 on both axes and Front 50 to 150, so (100, 100) lies in both and (10,
    // 10) in Back alone.
    Image* back = makeImage("Back", canvas->transform(), {0.0f, 0.0f}, {200.0f, 200.0f});
    Image* front = makeImage("Front", canvas->transform(), {50.0f, 50.0f}, {100.0f, 100.0f});
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, front);
    EXPECT_EQ(events->raycast({10.0f, 10.0f}).graphic, back);
    EXPECT_EQ(events->raycastAll({100.0f, 100.0f}).size(), 2u);

    // Siblings are drawn in order, so moving Front first puts Back over it.
    front->transform().setAsFirstSibling();
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, back);
    front->transform().setAsLastSibling();

    // A group that only fades keeps its target; one that stops blocking lets the pointer through.
    CanvasGroup* group = front->gameObject().addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, front);
    group->blocksRaycasts = false;
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, back);
    group->blocksRaycasts = true;

    front->raycastTarget = false;
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, back);
    front->raycastTarget = true;

    // A later canvas with a lower sorting order stays below.
    Canvas* under = makeCanvas("Under", {800.0f, 600.0f});
    under->sortingOrder = -1;
    makeImage("UnderImage", under->transform(), {0.0f, 0.0f}, {800.0f, 600.0f});
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).graphic, front);
    // Going from -1 to 1 takes the same image from the bottom to the top, with nothing else about
    // its canvas changed.
    under->sortingOrder = 1;
    EXPECT_EQ(events->raycast({100.0f, 100.0f}).gameObject->name(), "UnderImage");
    EXPECT_FALSE(events->raycast({900.0f, 100.0f}).isValid());
}

TEST_F(EventSystemTest, WorldSpaceCanvasIsHitThroughTheMainCamera)
{
    // Makes (400, 300) the screen centre, which the camera's view axis passes through.
    Camera::setScreenSize(800, 600);
    GameObject* eye = GameObject::create("Eye");
    eye->setTag(Camera::MAIN_CAMERA_TAG);
    eye->addComponent<Camera>();

    // A 4 x 2 panel, 10 m in front of the camera, centred on its view axis.
    Canvas* world = makeCanvas("World", {800.0f, 600.0f});
    world->renderMode = RenderMode::WorldSpace;
    world->sortingOrder = -1; // below the overlay canvas, which has nothing under these points
    world->transform().setPosition({0.0f, 0.0f, 10.0f});
    RectTransform* panel = world->gameObject().getComponent<RectTransform>();
    panel->setSizeDelta({4.0f, 2.0f});
    panel->setPivot({0.5f, 0.5f});
    makeImage("Panel", world->transform(), {0.0f, 0.0f}, {4.0f, 2.0f});

    EXPECT_EQ(events->raycast({400.0f, 300.0f}).gameObject->name(), "Panel");
    EXPECT_FALSE(events->raycast({20.0f, 20.0f}).isValid()); // far outside the panel's 4 x 2

    eye->setActive(false); // no camera: a world-space canvas cannot be hit
    EXPECT_FALSE(events->raycast({400.0f, 300.0f}).isValid());
}

TEST_F(EventSystemTest, ClickReachesTheHandlerAboveTheHitGraphic)
{
    GameObject* button = &makeImage("Button", canvas->transform(), {100.0f, 100.0f}, {100.0f, 40.0f})->gameObject();
    button->addComponent<Recorder>(&log);
    // Label covers 110 to 160 by 110 to 130 on screen, so the pointer at (120, 115) hits it and
    // the events climb to Button.
    makeImage("Label", button->transform(), {10.0f, 10.0f}, {50.0f, 20.0f}); // no handler of its own

    events->processPointer(move({20.0f, 20.0f}));
    events->processPointer(move({120.0f, 115.0f}));
    events->processPointer(press({120.0f, 115.0f}));
    // Moves by (2, 1) from the press: 4 + 1 = 5 is below the squared threshold of 100, so no drag
    // begins and the click stays.
    events->processPointer(release({122.0f, 116.0f}));
    events->processPointer(move({300.0f, 300.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter@120,115", "Button:down@120,115", "Button:up@122,116",
                                             "Button:click@122,116", "Button:exit@300,300"}));

    // Released far away, the press became a drag of the button: no click.
    log.clear();
    events->processPointer(press({120.0f, 115.0f}));
    // One sample carries the rest of the gesture: the pointer leaves Button, the move of 500 - 120
    // = 380 starts the drag, and the release ends it. Nothing lies under (500, 500), so no click
    // handler matches the press and no drop is sent.
    events->processPointer(release({500.0f, 500.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter@120,115", "Button:down@120,115", "Button:exit@500,500",
                                             "Button:begin@500,500", "Button:drag@500,500 d380", "Button:up@500,500",
                                             "Button:end@500,500"}));
}

TEST_F(EventSystemTest, DragAndDropReachTheDraggedItemAndTheTarget)
{
    GameObject* slotA = &makeImage("SlotA", canvas->transform(), {0.0f, 0.0f}, {50.0f, 50.0f})->gameObject();
    GameObject* slotB = &makeImage("SlotB", canvas->transform(), {200.0f, 0.0f}, {50.0f, 50.0f})->gameObject();
    GameObject* item = &makeImage("Item", slotA->transform(), {5.0f, 5.0f}, {40.0f, 40.0f})->gameObject();
    item->addComponent<Recorder>(&log);
    slotB->addComponent<Recorder>(&log);
    // The item stops blocking while dragged, as an inventory icon does, so the slot below is found.
    CanvasGroup* itemGroup = item->addComponent<CanvasGroup>();

    events->processPointer(press({20.0f, 20.0f}));
    events->processPointer(move({25.0f, 20.0f})); // under the threshold: no drag yet
    itemGroup->blocksRaycasts = false;
    // 100 pixels from the press, so the drag begins, while the delta counts from the last sample:
    // 120 - 25 = 95. Neither slot lies here, so Item gets its exit first.
    events->processPointer(move({120.0f, 20.0f}));
    events->processPointer(move({220.0f, 20.0f}));
    // No movement since the last sample, so no further drag event. SlotB is the click handler
    // under the pointer, not the pressed Item, so the release becomes a drop.
    events->processPointer(release({220.0f, 20.0f}));
    itemGroup->blocksRaycasts = true;

    EXPECT_EQ(log,
              (std::vector<std::string>{"Item:enter@20,20", "Item:down@20,20", "Item:exit@120,20", "Item:begin@120,20",
                                        "Item:drag@120,20 d95", "SlotB:enter@220,20", "Item:drag@220,20 d100",
                                        "Item:up@220,20", "SlotB:drop@220,20 from Item", "Item:end@220,20"}));
}

TEST_F(EventSystemTest, MouseAndTouchesFeedItThroughInputInjection)
{
    GameObject* target = &makeImage("Target", canvas->transform(), {0.0f, 0.0f}, {100.0f, 100.0f})->gameObject();
    target->addComponent<Recorder>(&log);
    constexpr float dt = 0.02f;
    InputInjector::setMousePosition({10.0f, 20.0f});
    InputInjector::pressMouseButton(0);
    Engine::step(dt);
    InputInjector::releaseMouseButton(0);
    Engine::step(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"Target:enter@10,20", "Target:down@10,20", "Target:up@10,20",
                                             "Target:click@10,20"}));

    log.clear();
    // The mouse leaves in a step of its own, before the touch: Update does not read the mouse
    // while a touch exists, so the exit would otherwise not be logged here.
    InputInjector::setMousePosition({500.0f, 500.0f});
    Engine::step(dt);
    InputInjector::beginTouch(0, {30.0f, 40.0f});
    Engine::step(dt);
    // The lifted finger first gives up and click, then readTouches removes its pointer, which adds
    // the exit at the unchanged position.
    InputInjector::endTouch(0);
    Engine::step(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"Target:exit@500,500", "Target:enter@30,40", "Target:down@30,40",
                                             "Target:up@30,40", "Target:click@30,40", "Target:exit@30,40"}));
}

TEST_F(EventSystemTest, DestroyedHandlersAndVanishedPointersAreSafe)
{
    GameObject* target = &makeImage("Target", canvas->transform(), {0.0f, 0.0f}, {100.0f, 100.0f})->gameObject();
    target->addComponent<Recorder>(&log);
    events->processPointer(press({10.0f, 10.0f}));
    // Both the hover and the press handle now refer to a destroyed object, so the release sends
    // neither up, click nor exit.
    Object::destroyImmediate(target);
    events->processPointer(release({10.0f, 10.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"Target:enter@10,10", "Target:down@10,10"}));

    GameObject* other = &makeImage("Other", canvas->transform(), {0.0f, 0.0f}, {100.0f, 100.0f})->gameObject();
    other->addComponent<Recorder>(&log);
    // Id 3 is a finger pressed and not released, so removePointer has to finish the press itself:
    // up goes out, then the exit as the last event. No click follows, because that release is over
    // nothing.
    const PointerSample finger{3, PointerButton::Left, {10.0f, 10.0f}, true, false};
    events->processPointer(finger);
    events->removePointer(3);
    EXPECT_EQ(log.back(), "Other:exit@10,10");
    EXPECT_FALSE(events->isPointerOverGameObject(3));
}

} // namespace
} // namespace engine
