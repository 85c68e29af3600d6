/*
 * Drives an input field through injected mouse and keyboard input, stepping the engine a frame at
 * a time. The fixture builds a canvas, an event system and a field limited to five characters, and
 * records what onSubmit and onEndEdit deliver in `submitted` and `ended`. One test follows typing
 * up to Return, the other losing focus to a press elsewhere.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace uitest;

constexpr float FRAME = 1.0f / 60.0f;

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
        makeEventSystem();
        GameObject* object = makeRect("Save Name", canvas->transform(), {100.0f, 100.0f}, {200.0f, 30.0f});
        object->addComponent<Image>();
        field = object->addComponent<InputField>();
        shown = makeRect("Text", object->transform(), {0.0f, 0.0f}, {200.0f, 30.0f})->addComponent<Text>();
        // The text covers the whole field, so it lets the pointer through to the image on the
        // field's own object.
        shown->raycastTarget = false;
        field->textComponent = shown;
        field->setCharacterLimit(5);
        field->onSubmit.addListener([this](const std::string& s) { submitted.push_back(s); });
        field->onEndEdit.addListener([this](const std::string& s) { ended.push_back(s); });
        Engine::step(FRAME);
    }
    void TearDown() override { Engine::reset(); }

    // A mouse click through the engine's input, one frame down and one up.
    static void clickAt(Vector2 at)
    {
        InputInjector::setMousePosition(at);
        InputInjector::pressMouseButton(0);
        Engine::step(FRAME);
        InputInjector::releaseMouseButton(0);
        Engine::step(FRAME);
    }
    static void typeFrame(const char* text)
    {
        InputInjector::typeText(text);
        Engine::step(FRAME);
    }

    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> submitted;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, FocusedFieldTakesTypedTextFrameByFrame)
{
    typeFrame("lost"); // not focused: nothing goes in
    EXPECT_EQ(field->text(), "");

    clickAt({150.0f, 110.0f});
    ASSERT_TRUE(field->isFocused());
    typeFrame("h\xC3\xA9");
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    // Two characters plus four make six, so the cut drops the exclamation mark. The result is six
    // bytes long, which shows that the limit counts characters.
    typeFrame("llo!"); // five characters at most
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(shown->text, "h\xC3\xA9llo");
    typeFrame("\b\b\b"); // the two-byte character goes whole
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    // The three backspaces before took the last three letters; this one removes both bytes of the
    // accented character, then a three-byte character goes in as one.
    typeFrame("\b\xE2\x82\xAC");
    EXPECT_EQ(field->text(), "h\xE2\x82\xAC");
    Engine::step(FRAME); // nothing typed: nothing changes
    EXPECT_EQ(field->text(), "h\xE2\x82\xAC");

    typeFrame("\nafter"); // return submits; what follows it in the frame is not typed
    EXPECT_EQ(submitted, (std::vector<std::string>{"h\xE2\x82\xAC"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xE2\x82\xAC"}));
    EXPECT_FALSE(field->isFocused());
    typeFrame("x");
    EXPECT_EQ(field->text(), "h\xE2\x82\xAC");
}

TEST_F(InputFieldTest, FieldLetsGoWhenThePressLandsElsewhere)
{
    GameObject* other = makeRect("OK", canvas->transform(), {400.0f, 100.0f}, {100.0f, 30.0f});
    other->addComponent<Image>();
    other->addComponent<Button>();
    // The OK button spans x 400 to 500 and y 100 to 130, so the first point is inside it; the
    // second is outside both controls.
    const Vector2 places[] = {{450.0f, 110.0f}, {600.0f, 500.0f}}; // another control, then empty space
    for (const Vector2& place : places) {
        clickAt({150.0f, 110.0f});
        ASSERT_TRUE(field->isFocused());
        InputInjector::setMousePosition(place);
        InputInjector::pressMouseButton(0);
        Engine::step(FRAME);
        InputInjector::releaseMouseButton(0);
        // By this frame the press has moved the selection away, so the z must not reach the field.
        typeFrame("z");
        EXPECT_FALSE(field->isFocused()) << place.x;
    }
    EXPECT_EQ(field->text(), "");
    // Editing ends once per place, and losing focus does not submit.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_TRUE(submitted.empty());
}

} // namespace
} // namespace engine
