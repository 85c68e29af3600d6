/*
 * Checks the preferred sizes that texts and images report and how a vertical group uses them. Each
 * test starts from a reset engine with an 800 x 600 canvas. The first test asks the components
 * directly; the second calls updateLayout() after its changes and before it reads rectangles,
 * since the group writes them there.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

using namespace uitest;

class PreferredSizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::reset();
        canvas = makeCanvas("Canvas", {800.0f, 600.0f});
    }
    void TearDown() override { Engine::reset(); }

    // The 10 x 10 start size matches none of the sizes the group test expects, so a child left
    // unsized shows up.
    Text* addText(Transform& parent, const std::string& name, const std::string& text, int fontSize)
    {
        Text* shown = makeRect(name, parent, {0.0f, 0.0f}, {10.0f, 10.0f})->addComponent<Text>();
        shown->text = text;
        shown->fontSize = fontSize;
        return shown;
    }

    Canvas* canvas = nullptr;
};

TEST_F(PreferredSizeTest, TextAndImageEstimates)
{
    auto texture = std::make_shared<Texture2D>(128, 64);
    struct Case {
        const char* what;
        std::string text;
        int fontSize;
        float lineSpacing;
        bool bRichText;
        float width;
        float height;
    };
    // The widths come to half the font size per character: 5 x 10 = 50 for "Hello" at 20. A line
    // is 1.15 font sizes high, and line spacing scales the lines after the first: at size 10 and
    // spacing 2, three lines give 11.5 + 2 x 23 = 57.5, the trailing newline opening the third.
    const Case cases[] = {
        {"one line", "Hello", 20, 1.0f, true, 50.0f, 23.0f},
        {"code points, not bytes", "h\xC3\xA9", 20, 1.0f, true, 20.0f, 23.0f},
        {"longest line, spaced lines", "ab\nabcd\n", 10, 2.0f, true, 20.0f, 57.5f},
        {"tags left out", "<b>ab</b><color=#ff0000>c</color>", 10, 1.0f, true, 15.0f, 11.5f},
        {"tags kept without rich text", "<b>ab</b>", 10, 1.0f, false, 45.0f, 11.5f},
        {"unknown tag is text", "<x>", 10, 1.0f, true, 15.0f, 11.5f},
        {"empty", "", 10, 1.0f, true, 0.0f, 11.5f},
    };
    for (const Case& c : cases) {
        Text* text = addText(canvas->transform(), c.what, c.text, c.fontSize);
        text->lineSpacing = c.lineSpacing;
        text->supportRichText = c.bRichText;
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.width) << c.what;
        EXPECT_FLOAT_EQ(text->preferredHeight(), c.height) << c.what;
    }

    Image* image = makeImage("Icon", canvas->transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(image->preferredWidth(), 0.0f);
    image->setSprite(Sprite::create(texture, Rect{0, 0, 64, 32}, Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 32.0f);
    // 200 pixels per unit against the reference 100 makes 2 sprite pixels per canvas unit, so 64 x
    // 32 pixels ask for 32 x 16 units.
    image->setSprite(Sprite::create(texture, Rect{0, 0, 64, 32}, Vector2{0.5f, 0.5f}, 200.0f));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32.0f);
    EXPECT_FLOAT_EQ(image->preferredHeight(), 16.0f);
}

TEST_F(PreferredSizeTest, VerticalGroupSizesChildrenFromWhatTheyReport)
{
    GameObject* column = makeRect("Column", canvas->transform(), {0.0f, 0.0f}, {300.0f, 400.0f});
    VerticalLayoutGroup* group = column->addComponent<VerticalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->spacing = 5.0f;

    addText(column->transform(), "Title", "Hello", 20); // 50 x 23
    Image* icon = makeImage("Icon", column->transform(), {0.0f, 0.0f}, {1.0f, 1.0f});
    icon->setSprite(Sprite::create(std::make_shared<Texture2D>(64, 64), Rect{0, 0, 64, 32}, Vector2{0.5f, 0.5f}));
    Text* note = addText(column->transform(), "Note", "abcd", 10); // 20 x 11.5, height overridden
    LayoutElement* element = note->gameObject().addComponent<LayoutElement>();
    element->preferredHeight = 40.0f;
    Text* hidden = addText(column->transform(), "Off", "ignored text", 10); // disabled: reports nothing
    hidden->setEnabled(false);

    canvas->updateLayout();
    struct Expected {
        const char* name;
        float top; // from the column's top, downwards
        float width;
        float height;
    };
    // Each top is the previous top plus its height plus the spacing of 5: 0 + 23 + 5 = 28, 28 + 32
    // + 5 = 65, 65 + 40 + 5 = 110. The disabled text still takes part, because its object is
    // active, but with size 0.
    const Expected expected[] = {
        {"Title", 0.0f, 50.0f, 23.0f},
        {"Icon", 28.0f, 64.0f, 32.0f},
        {"Note", 65.0f, 20.0f, 40.0f},
        {"Off", 110.0f, 0.0f, 0.0f},
    };
    for (const Expected& e : expected) {
        const RectTransform* rect = column->transform().find(e.name)->gameObject().getComponent<RectTransform>();
        const auto corners = rect->worldCorners();
        // The column stands at the canvas origin and is 400 high, so 400 minus a corner's y is the
        // depth below its top.
        EXPECT_FLOAT_EQ(400.0f - corners[1].y, e.top) << e.name;
        EXPECT_FLOAT_EQ(rect->rect().size.x, e.width) << e.name;
        EXPECT_FLOAT_EQ(rect->rect().size.y, e.height) << e.name;
    }

    element->preferredWidth = 120.0f; // the element wins on the axis it sets
    element->setEnabled(false);       // a disabled element is not asked: back to the text's own
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(note->rectTransform()->rect().size.y, 11.5f);
    element->setEnabled(true);
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(note->rectTransform()->rect().size.x, 120.0f);
}

} // namespace
} // namespace engine
