/*
 * Checks the notification panel through its public calls, on real engine objects without mocks. A
 * test builds an inactive panel with makePanel, activates it to run Awake, posts lines, steps
 * frames where trimming matters, and compares what is left under the panel. Panel heights are
 * given in lines, so the expected survivors follow from counting.
 */
#include "gameflow/UIPanelNotifications.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::FontStyle;
using ::testing::ElementsAre;

namespace {

constexpr float LINE_HEIGHT = 20.0f;

// A log panel `lines` lines tall, with its template line as first child.
class NotificationLogTest : public ::testing::Test {
protected:
    // lastAddedText is static, so without the reset one test's last line would reach the next
    // test.
    void TearDown() override { engine::Engine::reset(); }

    UIPanelNotifications* makePanel(float lines)
    {
        panelObject = engine::GameObject::create("Notifications");
        // Inactive while it is being built: Awake runs only at the test's own setActive(true),
        // when the template is in place and can be found as child 0.
        panelObject->setActive(false);
        engine::RectAnchoring box;
        box.sizeDelta = {300.0f, LINE_HEIGHT * lines};
        panelObject->addComponent<engine::RectTransform>()->setAnchoring(box);
        engine::GameObject* line = engine::GameObject::create("Line", &panelObject->transform());
        engine::RectAnchoring lineBox;
        lineBox.sizeDelta = {300.0f, LINE_HEIGHT};
        line->addComponent<engine::RectTransform>()->setAnchoring(lineBox);
        line->addComponent<engine::Text>();
        line->setActive(false);
        return panelObject->addComponent<UIPanelNotifications>();
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        const engine::Transform& panel = panelObject->transform();
        // Starts at 1 to leave out the template.
        for (int i = 1; i < panel.childCount(); ++i) {
            out.push_back(panel.getChild(i)->gameObject().getComponent<engine::Text>()->text);
        }
        return out;
    }

    engine::GameObject* panelObject = nullptr;
};

} // namespace

TEST_F(NotificationLogTest, PostsBeforeThePanelWakesAreDropped)
{
    makePanel(4);
    // The panel exists but has not woken, so instance is empty and the post returns before it
    // records its text.
    UIPanelNotifications::AddNotification("early", UIPanelNotifications::COLOR_GREEN, FontStyle::Bold);
    EXPECT_EQ(UIPanelNotifications::lastAddedText, "");
    panelObject->setActive(true);
    EXPECT_TRUE(lines().empty());
}

TEST_F(NotificationLogTest, ALineCarriesItsTextColourAndStyle)
{
    makePanel(4);
    panelObject->setActive(true);
    UIPanelNotifications::AddNotification("Picked up 2 Rope.", UIPanelNotifications::COLOR_YELLOW, FontStyle::Italic);
    ASSERT_THAT(lines(), ElementsAre("Picked up 2 Rope."));
    const engine::GameObject& line = panelObject->transform().getChild(1)->gameObject();
    const auto* text = line.getComponent<engine::Text>();
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(text->fontStyle, FontStyle::Italic);
    EXPECT_FLOAT_EQ(text->color.g, 235.0f / 255.0f);
    EXPECT_FLOAT_EQ(text->color.b, 4.0f / 255.0f);
    EXPECT_FLOAT_EQ(line.getComponent<engine::RectTransform>()->sizeDelta().y, LINE_HEIGHT);
}

TEST_F(NotificationLogTest, DoNotRepeatDropsOnlyAnImmediateRepeat)
{
    makePanel(10);
    panelObject->setActive(true);
    const engine::Color red = UIPanelNotifications::COLOR_RED;
    UIPanelNotifications::AddNotification("You are drowning!", red, FontStyle::Bold, true);
    UIPanelNotifications::AddNotification("You are drowning!", red, FontStyle::Bold, true);
    UIPanelNotifications::AddNotification("Hungry", red, FontStyle::Bold, false);
    // Shown although guarded, since "Hungry" came between. The next post repeats it at once and
    // shows because it is unguarded, so only the second of the five is dropped.
    UIPanelNotifications::AddNotification("You are drowning!", red, FontStyle::Bold, true);
    UIPanelNotifications::AddNotification("You are drowning!", red, FontStyle::Bold, false);
    EXPECT_THAT(lines(), ElementsAre("You are drowning!", "Hungry", "You are drowning!", "You are drowning!"));
}

TEST_F(NotificationLogTest, TrimmingRemovesTheOldestLineOncePerFrame)
{
    makePanel(4);
    panelObject->setActive(true);
    for (int i = 0; i < 10; ++i) {
        UIPanelNotifications::AddNotification(std::to_string(i), UIPanelNotifications::COLOR_WHITE, FontStyle::Normal);
    }
    // Ten lines need 200 against a height of 80, and each step removes one: after five steps "5"
    // to "9" are left, 100 tall.
    for (int frame = 0; frame < 5; ++frame) {
        engine::Engine::step(0.02f);
    }
    EXPECT_EQ(lines().size(), 5u);
    // Only the first of these steps removes a line; the four that remain are exactly 80 tall,
    // which still fits.
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::step(0.02f);
    }
    EXPECT_THAT(lines(), ElementsAre("6", "7", "8", "9"));
    EXPECT_EQ(UIPanelNotifications::lastAddedText, "9");
}

TEST_F(NotificationLogTest, APanelMadeSmallerTrimsAgainWithoutNewLines)
{
    makePanel(4);
    panelObject->setActive(true);
    for (int i = 0; i < 4; ++i) {
        UIPanelNotifications::AddNotification(std::to_string(i), UIPanelNotifications::COLOR_WHITE, FontStyle::Normal);
    }
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::step(0.02f);
    }
    EXPECT_EQ(lines().size(), 4u); // they fit: frames after the first find nothing changed
    // The resize alone has to change the layout stamp, or trim would keep returning early. At 40
    // tall the panel loses "0", then "1", and the third frame finds 40 against 40.
    panelObject->getComponent<engine::RectTransform>()->setSizeDelta({300.0f, LINE_HEIGHT * 2.0f});
    for (int frame = 0; frame < 3; ++frame) {
        engine::Engine::step(0.02f);
    }
    EXPECT_THAT(lines(), ElementsAre("2", "3"));
}

TEST_F(NotificationLogTest, ALineTallerThanThePanelGoesAtTheNextTrim)
{
    makePanel(0.5f);
    panelObject->setActive(true);
    UIPanelNotifications::AddNotification("too tall", UIPanelNotifications::COLOR_WHITE, FontStyle::Normal);
    // The line is 20 tall in a panel of 10, so even the only line goes. A single step covers both
    // the destroy request and the removal itself.
    engine::Engine::step(0.02f);
    EXPECT_TRUE(lines().empty());
}

TEST_F(NotificationLogTest, WakingClearsStaleLinesAndClearAllKeepsTheTemplate)
{
    makePanel(4);
    // Placed after the template, as child 1, before the panel wakes, so the clearing in Awake has
    // to remove it.
    engine::GameObject::create("stale", &panelObject->transform())->addComponent<engine::Text>()->text = "stale";
    panelObject->setActive(true);
    EXPECT_TRUE(lines().empty());
    UIPanelNotifications::AddNotification("a", UIPanelNotifications::COLOR_WHITE, FontStyle::Normal);
    UIPanelNotifications::instance->clearAllNotifs();
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(panelObject->transform().childCount(), 1);
}
