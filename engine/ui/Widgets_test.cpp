/*
 * Runs the widgets through a real canvas and event system, changing each one from code and, where
 * it matters, with synthetic pointer samples. The fixture builds an 800 by 600 canvas, and the
 * tests place rectangles at known spots so that a click's coordinates decide which widget gets it.
 * Listeners append to local lists, which show both how many events fired and in which order.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace uitest;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Objects live in the engine's global state, so it is emptied at both ends; a canvas left
        // by an earlier test could otherwise take the clicks.
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
        events = makeEventSystem();
    }
    void TearDown() override { Engine::reset(); }

    // Both samples use the same point, so nothing is dragged in between.
    void click(Vector2 at)
    {
        events->processPointer(press(at));
        events->processPointer(release(at));
    }

    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(WidgetsTest, SliderChangesFromCodeAndFromPointer)
{
    // Track from x 100 to 300; the fill's container is the slider itself.
    GameObject* object = makeRect("Slider", canvas->transform(), {100.0f, 100.0f}, {200.0f, 20.0f});
    object->addComponent<Image>();
    Slider* slider = object->addComponent<Slider>();
    GameObject* fill = makeRect("Fill", object->transform(), {0.0f, 0.0f}, {0.0f, 0.0f});
    // The fill lies over the slider and must not take the pointer in its place.
    fill->addComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill->getComponent<RectTransform>();
    slider->setRange(0.0f, 10.0f);
    std::vector<float> seen;
    slider->onValueChanged.addListener([&seen](float v) { seen.push_back(v); });

    slider->setValue(4.0f);
    slider->setValue(4.0f);  // same value: no event
    slider->setValue(25.0f); // clamped to 10
    // Moves the fill without an event: 3 in the range 0 to 10 puts the fill's right anchor at 0.3,
    // while the list of seen values keeps its two entries.
    slider->setValueWithoutNotify(3.0f);
    EXPECT_EQ(seen, (std::vector<float>{4.0f, 10.0f}));
    EXPECT_FLOAT_EQ(fill->getComponent<RectTransform>()->anchorMax().x, 0.3f);

    seen.clear();
    events->processPointer(press({150.0f, 110.0f})); // a quarter along
    // x 250 is 150 of the track's 200 units along, so 0.75 of the range, 7.5. The next move lies
    // past x 300 and is held at 10; the release at the same place adds no event.
    events->processPointer(move({250.0f, 110.0f}));  // drags start at once on a slider
    events->processPointer(move({400.0f, 110.0f}));  // past the end
    events->processPointer(release({400.0f, 110.0f}));
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    slider->setWholeNumbers(true);
    // With whole numbers on, 3.4 is rounded to 3.
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->setInteractable(false);
    seen.clear();
    events->processPointer(press({150.0f, 110.0f}));
    events->processPointer(release({150.0f, 110.0f}));
    EXPECT_TRUE(seen.empty());
}

TEST_F(WidgetsTest, DropdownChangesFromCodeAndThroughItsList)
{
    GameObject* object = makeRect("Quality", canvas->transform(), {100.0f, 400.0f}, {160.0f, 30.0f});
    object->addComponent<Image>();
    Dropdown* dropdown = object->addComponent<Dropdown>();
    Text* caption = makeRect("Label", object->transform(), {0.0f, 0.0f}, {160.0f, 30.0f})->addComponent<Text>();
    caption->raycastTarget = false;
    dropdown->captionText = caption;
    dropdown->addOptions({"Low", "Medium", "High"});
    std::vector<int> seen;
    dropdown->onValueChanged.addListener([&seen](int v) { seen.push_back(v); });

    dropdown->setValue(1);
    dropdown->setValue(1);
    // Index 7 becomes 2, the last of three options. The second setValue(1) changed nothing, so two
    // events are expected from three calls.
    dropdown->setValue(7); // clamped to the last option
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption->text, "High");

    seen.clear();
    click({150.0f, 415.0f});
    ASSERT_TRUE(dropdown->isExpanded());
    const std::vector<GameObject*> items = dropdown->listItems();
    ASSERT_EQ(items.size(), 3u);
    // The list hangs below the control, one 28-unit row per option.
    const auto corners = items[0]->getComponent<RectTransform>()->worldCorners();
    // The control's lower edge is at y 400, so the first row runs from there down to 400 - 28 =
    // 372. The click at y 380 below therefore lands on option 0.
    EXPECT_FLOAT_EQ(corners[1].y, 400.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 372.0f);
    EXPECT_EQ(events->raycast({150.0f, 380.0f}).gameObject, items[0]); // the list is above the blocker

    click({150.0f, 380.0f});
    EXPECT_EQ(seen, (std::vector<int>{0}));
    EXPECT_EQ(caption->text, "Low");
    EXPECT_FALSE(dropdown->isExpanded());

    click({150.0f, 415.0f});
    click({600.0f, 100.0f}); // away from the list: the blocker closes it, nothing chosen
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{0}));
}

TEST_F(WidgetsTest, ButtonListenersAddAndRemove)
{
    GameObject* object = makeRect("OK", canvas->transform(), {0.0f, 0.0f}, {100.0f, 30.0f});
    object->addComponent<Image>();
    Button* button = object->addComponent<Button>();
    int first = 0;
    int second = 0;
    // Added first, so it runs before the listener that removes it: the first click counts both,
    // the second click only the other one.
    const auto id = button->onClick.addListener([&first] { ++first; });
    button->onClick.addListener([&] {
        ++second;
        // On the second click the id is already gone, and removeListener merely returns false.
        button->onClick.removeListener(id); // takes effect from the next click
    });
    click({50.0f, 15.0f});
    click({50.0f, 15.0f});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(button->onClick.addListener(nullptr), UIEvent<>::NO_LISTENER);

    // The group sits on the button's own object, and switching its interactable flag off is enough
    // to stop the button's clicks.
    object->addComponent<CanvasGroup>()->interactable = false;
    click({50.0f, 15.0f});
    EXPECT_EQ(second, 2);
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn)
{
    ToggleGroup* group = GameObject::create("Group", &canvas->transform())->addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = makeRect("T" + std::to_string(i), canvas->transform(), {i * 50.0f, 0.0f}, {40.0f, 40.0f});
        object->addComponent<Image>();
        Toggle* toggle = object->addComponent<Toggle>();
        // A new toggle starts on, so it is set before it joins: joining while on would turn off
        // the toggle already on in the group. No listener is attached yet either, so the list of
        // changes starts empty.
        toggle->setIsOnWithoutNotify(i == 0);
        toggle->setGroup(group);
        toggle->onValueChanged.addListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    // x 70 falls in the second toggle, which covers 50 to 90. The group turns the first one off
    // before the clicked toggle fires its own event, hence "0-" ahead of "1+".
    click({70.0f, 20.0f});
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    click({70.0f, 20.0f}); // the only one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    toggles[2]->setIsOn(true);
    EXPECT_FALSE(toggles[1]->isOn());
}

TEST_F(WidgetsTest, InputFieldLimitsTypingAndSubmits)
{
    GameObject* object = makeRect("Name", canvas->transform(), {0.0f, 0.0f}, {200.0f, 30.0f});
    object->addComponent<Image>();
    InputField* field = object->addComponent<InputField>();
    field->setCharacterLimit(4);
    std::vector<std::string> submitted;
    int changes = 0;
    field->onSubmit.addListener([&submitted](const std::string& s) { submitted.push_back(s); });
    field->onValueChanged.addListener([&changes](const std::string&) { ++changes; });

    field->typeText("ignored"); // not focused yet
    click({10.0f, 10.0f});
    EXPECT_TRUE(field->isFocused());
    field->typeText("h\xC3\xA9llo"); // five characters, six bytes: cut to four characters
    EXPECT_EQ(field->text(), "h\xC3\xA9ll");
    // The two backspaces remove both l's, X is appended, and the newline submits the text and
    // drops the focus.
    field->typeText("\b\bX\n");
    EXPECT_EQ(submitted, (std::vector<std::string>{"h\xC3\xA9X"}));
    EXPECT_FALSE(field->isFocused());
    // One change for each typeText call that altered the text, not one per character; the call
    // made before the focus counts for nothing.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace engine
