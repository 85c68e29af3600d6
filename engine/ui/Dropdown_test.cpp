/*
 * Drives a dropdown with pointer clicks and checks the list it opens, once copied from a template
 * and once built plain. SetUp places a control whose lower edge is at 400; each test adds the
 * template, opens the list with a click and compares row corners with heights worked out from that
 * edge. The engine is reset before and after each test, so objects do not carry over.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace uitest;

GameObject* makeAnchored(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 sizeDelta)
{
    GameObject* object = GameObject::create(name, &parent);
    RectAnchoring anchoring;
    anchoring.anchorMin = anchorMin;
    anchoring.anchorMax = anchorMax;
    anchoring.pivot = pivot;
    anchoring.sizeDelta = sizeDelta;
    object->addComponent<RectTransform>()->setAnchoring(anchoring);
    return object;
}

class DropdownTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
        events = makeEventSystem();
        GameObject* object = makeRect("Quality", canvas->transform(), {100.0f, 400.0f}, {160.0f, 30.0f});
        object->addComponent<Image>();
        dropdown = object->addComponent<Dropdown>();
        dropdown->addOptions({"Low", "Medium", "High"});
        // A value other than the default 0 shows that the check mark follows the chosen option
        // rather than the first row.
        dropdown->setValue(1);
    }
    void TearDown() override { Engine::reset(); }

    // As authored: Template (below the control, 150 high) > Viewport > Content (28 high, at the
    // top) > Item (20 high, centred: 4 above and below) > background, checkmark and label.
    GameObject* buildTemplate()
    {
        GameObject* shown =
            makeAnchored("Template", dropdown->transform(), {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 150.0f});
        shown->addComponent<Image>();
        ScrollRect* scroll = shown->addComponent<ScrollRect>();
        GameObject* viewport =
            makeAnchored("Viewport", shown->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
        GameObject* column =
            makeAnchored("Content", viewport->transform(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 28.0f});
        scroll->content = column->getComponent<RectTransform>();
        scroll->viewport = viewport->getComponent<RectTransform>();
        scroll->horizontal = false;
        // Centre anchoring makes the top margin a computed one, 28 / 2 - 20 / 2 = 4, so the test
        // also covers stacking of items not anchored to the top.
        GameObject* item =
            makeAnchored("Item", column->transform(), {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f});
        Toggle* toggle = item->addComponent<Toggle>();
        const Vector2 fill = {1.0f, 1.0f};
        toggle->targetGraphic =
            makeAnchored("Item Background", item->transform(), {}, fill, {0.5f, 0.5f}, {})->addComponent<Image>();
        toggle->graphic =
            makeAnchored("Item Checkmark", item->transform(), {}, fill, {0.5f, 0.5f}, {})->addComponent<Image>();
        Text* label = makeAnchored("Item Label", item->transform(), {}, fill, {0.5f, 0.5f}, {})->addComponent<Text>();
        label->raycastTarget = false;
        // Left inactive, since show would hide an active template with a warning.
        shown->setActive(false);
        return shown;
    }

    // A press and a release at the same point make up one click, so both go through the event
    // system.
    void click(Vector2 at)
    {
        events->processPointer(press(at));
        events->processPointer(release(at));
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Dropdown* dropdown = nullptr;
};

TEST_F(DropdownTemplateTest, ListIsCopiedFromTheTemplatePerOption)
{
    GameObject* shown = buildTemplate();
    // The control spans 400 to 430 in height, so this hits its middle.
    click({150.0f, 415.0f});
    ASSERT_TRUE(dropdown->isExpanded());
    const std::vector<GameObject*> items = dropdown->listItems();
    ASSERT_EQ(items.size(), 3u);

    const char* labels[] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(items[i]->transform().find("Item Label")->gameObject().getComponent<Text>()->text, labels[i]);
        // Rows 20 high from 4 below the list's top; each toggle drives its own copies.
        const auto corners = items[i]->getComponent<RectTransform>()->worldCorners();
        // Row 0 spans 396 to 376, row 1 spans 376 to 356 and row 2 spans 356 to 336.
        EXPECT_FLOAT_EQ(corners[1].y, 396.0f - 20.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(corners[0].y, 376.0f - 20.0f * static_cast<float>(i));
        const Toggle* toggle = items[i]->getComponent<Toggle>();
        EXPECT_TRUE(toggle->targetGraphic->transform().isChildOf(items[i]->transform()));
        EXPECT_EQ(toggle->graphic->isEnabled(), i == 1); // the check on the chosen option only
    }
    // The three parents above an item are Content, Viewport and the list itself.
    GameObject* list = &items[0]->transform().parent()->parent()->parent()->gameObject();
    EXPECT_EQ(list->name(), "Dropdown List");
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
    // The list gives back what three rows do not need: 4 + 3 x 20 + 4 = 68 of 150.
    EXPECT_FLOAT_EQ(list->getComponent<RectTransform>()->worldCorners()[0].y, 332.0f);
    const ScrollRect* scroll = list->getComponent<ScrollRect>();
    // The copied scroll must drive the copied content; a reference still pointing at the
    // template's content would fail here.
    EXPECT_TRUE(scroll->content->transform().isChildOf(list->transform()));
    EXPECT_EQ(shown->transform().find("Viewport/Content")->childCount(), 1); // the template is untouched

    std::vector<int> seen;
    // Listening starts after SetUp chose option 1, so just the pick of option 2 is recorded.
    dropdown->onValueChanged.addListener([&seen](int v) { seen.push_back(v); });
    click({150.0f, 345.0f}); // the third row
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_TRUE(list->isDestroyPending());
}

TEST_F(DropdownTemplateTest, TemplateWithoutAnItemToggleFallsBackToThePlainList)
{
    GameObject* shown = buildTemplate();
    // Only the Toggle component goes; the item object stays, so the template is found but cannot
    // be used.
    Object::destroyImmediate(shown->getComponentInChildren<Toggle>(true));
    // Capturing has to start before the click that logs the error.
    LogCapture capture;
    click({150.0f, 415.0f});
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Dropdown::show: template of 'Quality' has no item Toggle"));
    ASSERT_EQ(dropdown->listItems().size(), 3u);
    // Plain rows have no top margin, so the first one starts at the control's lower edge, 400.
    EXPECT_FLOAT_EQ(dropdown->listItems()[0]->getComponent<RectTransform>()->worldCorners()[1].y, 400.0f);
}

} // namespace
} // namespace engine
