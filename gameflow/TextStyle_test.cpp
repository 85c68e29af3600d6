/*
 * Checks how text and bar styles reach their targets: single texts, lists of texts, life bars and
 * the title of an inventory panel. The cases where nothing may change are covered too, such as a
 * disabled style, a font left unset, a null target and a panel without children.
 */
#include "common/TextStyle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameflow/LifeBar.h"
#include "items/Inventory.h"

#include <gtest/gtest.h>

namespace {

class TextStyleTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static engine::Text* makeText(const char* name, engine::Transform* parent = nullptr)
    {
        engine::Text* t = engine::GameObject::create(name, parent)->addComponent<engine::Text>();
        // A known starting font, so a test can see whether a style replaced it.
        t->font = "Serif";
        return t;
    }
};

TEST_F(TextStyleTest, AppliesWhenEnabledAndKeepsTheFontUnlessSet)
{
    engine::Text* a = makeText("A");
    engine::Text* b = makeText("B");
    TextStyle style;
    style.color = engine::Color::yellow();
    style.fontSize = 22;
    style.fontStyle = engine::FontStyle::Bold;
    // The null entry checks that a list may have gaps.
    engine::Text* both[] = {a, b, nullptr};
    style.applyTo(both);
    for (const engine::Text* t : {a, b}) {
        EXPECT_EQ(t->color, engine::Color::yellow());
        EXPECT_EQ(t->fontSize, 22);
        EXPECT_EQ(t->fontStyle, engine::FontStyle::Bold);
        EXPECT_EQ(t->font, "Serif");
    }

    style.font = "Mono";
    style.fontSize = 30;
    // The new font and size are set while the style is off, so the text must stay at 22; switching
    // it on then brings 30 and "Mono".
    style.bEnabled = false;
    style.applyTo(a);
    EXPECT_EQ(a->fontSize, 22);
    style.bEnabled = true;
    style.applyTo(a);
    EXPECT_EQ(a->font, "Mono");
    EXPECT_EQ(a->fontSize, 30);
}

TEST_F(TextStyleTest, BarsAndPanelTitles)
{
    engine::GameObject* barObject = engine::GameObject::create("Bar");
    LifeBar* bar = barObject->addComponent<LifeBar>();
    bar->filler = engine::GameObject::create("Fill", &barObject->transform())->addComponent<engine::Image>();
    bar->txt = makeText("Label", &barObject->transform());
    BarStyle{engine::Color::green()}.applyTo(bar);
    EXPECT_EQ(bar->filler->color, engine::Color::green());
    TextStyle title;
    title.fontSize = 40;
    // Given a bar, a text style goes to the bar's label, while the bar style above colours the
    // filler.
    title.applyTo(bar);
    EXPECT_EQ(bar->txt->fontSize, 40);
    BarStyle{}.applyTo(nullptr);
    // The cast picks the overload, since applyTo takes both texts and bars and a bare nullptr
    // would not say which.
    title.applyTo(static_cast<LifeBar*>(nullptr));

    // A panel's title is its first child's text; a panel without children is left alone.
    engine::GameObject* panel = engine::GameObject::create("Panel");
    Inventory* inventory = panel->addComponent<Inventory>();
    // Called while the panel has no children yet, to show that this is accepted.
    inventory->setLabelStyle(title);
    engine::Text* heading = makeText("Title", &panel->transform());
    makeText("Other", &panel->transform());
    inventory->setLabelStyle(title);
    EXPECT_EQ(heading->fontSize, 40);
    // "Other" was added second and so is child 1; it must not take the title's size of 40.
    EXPECT_NE(panel->transform().getChild(1)->gameObject().getComponent<engine::Text>()->fontSize, 40);
}

} // namespace
