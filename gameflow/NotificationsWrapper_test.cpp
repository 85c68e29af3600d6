/*
 * Checks the notification texts by calling the wrapper directly and reading back the lines that a
 * real log panel created. The fixture builds a player inventory, a hotbar, the panel and a single
 * recipe before each test; the tests then compare text, colour and style in the order of posting.
 * Harvesting calls pass a null hit object, which the wrapper never reads.
 */
#include "gameflow/NotificationsWrapper.h"

#include "gameflow/UIPanelNotifications.h"
#include "items/NewCraftSystem.h"
#include "world/InventoryTestScene.h"
#include "world/PickUpItem.h"

#include <gmock/gmock.h>

using namespace inventorytest;
using engine::FontStyle;

namespace {

// A copy of what one log entry shows, taken so that assertions do not depend on the live objects.
struct Line {
    std::string text;
    engine::Color color;
    FontStyle style;
};

// The player's inventory and hotbar, a live log panel and a recipe for rope from leaves.
class FeedbackTest : public InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        // The player must exist before the tests run, because the wrapper's rope check and the
        // tests themselves read the PlayerInventory singleton.
        makePlayer(4, 2);
        engine::GameObject* panel = engine::GameObject::create("Notifications");
        panel->addComponent<engine::RectTransform>();
        // The inactive child is made before any notification is posted, so it stays child 0 of the
        // panel and lines() can skip it by position.
        engine::GameObject::create("Line", &panel->transform())
            ->addComponent<engine::Text>()
            ->gameObject()
            .setActive(false);
        log = panel->addComponent<UIPanelNotifications>();
        CraftRecipe rope;
        rope.itemID = ROPE;
        rope.ingredients = std::vector<CraftIngredient>{{LEAVES, 3}};
        // Replaces the whole static recipe list, so rope from three leaves is the only thing that
        // can be crafted and no axe or pick recipe can influence the hints.
        NewCraftSystem::recipes = {rope};
    }
    void TearDown() override { InventoryScene::TearDown(); }
    // Reads the log in child order, which the tests rely on as the order of posting.
    std::vector<Line> lines() const
    {
        std::vector<Line> out;
        // Starts at 1 to leave out the inactive child from SetUp. Each later child must carry its
        // Text on its own object, because the pointer is used without a check.
        for (int i = 1; i < log->transform().childCount(); ++i) {
            const auto* t = log->transform().getChild(i)->gameObject().getComponent<engine::Text>();
            out.push_back({t->text, t->color, t->fontStyle});
        }
        return out;
    }
    // Makes a world pick-up with only its item record and count filled in, the two fields the
    // notices read.
    PickUpItem* pickup(int id, int count)
    {
        auto* p = engine::GameObject::create("Pickup")->addComponent<PickUpItem>();
        p->item = ItemsDBAccessor::getItemByID(id);
        p->itemValue = count;
        return p;
    }
    UIPanelNotifications* log = nullptr;
};

} // namespace

TEST_F(FeedbackTest, PickingUpLeavesWhileRopeIsCraftableAddsTheHint)
{
    NotificationsWrapper::onItemPickupSuccess(*pickup(LEAVES, 2), main);
    ASSERT_EQ(lines().size(), 1u); // two leaves are not enough yet
    EXPECT_EQ(lines()[0].text, "Picked up 2 Leaves.");
    EXPECT_EQ(lines()[0].style, FontStyle::Bold);

    // The notice does not store anything itself, so the three leaves the recipe needs are placed
    // by hand. The second call then adds two lines to the first one, giving three in total.
    put(*main, 0, LEAVES, 3);
    NotificationsWrapper::onItemPickupSuccess(*pickup(LEAVES, 3), main);
    const std::vector<Line> got = lines();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].text, "Picked up 3 Leaves.");
    EXPECT_EQ(got[1].color, UIPanelNotifications::COLOR_GREEN);
    EXPECT_EQ(got[2].text, "Hint: You already have enough leaves to craft the rope. Go to Craft Menu and craft rope!");
    EXPECT_EQ(got[2].color, UIPanelNotifications::COLOR_WHITE);
    EXPECT_EQ(got[2].style, FontStyle::Italic);
}

TEST_F(FeedbackTest, RockOnRockWithAPickHintsThenEncourages)
{
    // The fixture's item table gets a pick under id 9 before a stack with that id is placed. The
    // stack goes into the hotbar, which shows that a pick there counts as owned.
    ItemsDBAccessor::inventoryItemList->itemList.push_back(row(9, "Pick", ItemType::Pick, 1));
    put(*hotbarPanel, 0, 9, 1);
    NotificationsWrapper::onRockHitRock_NoResult(PlayerInventory::singleton.get(), nullptr);
    const std::vector<Line> got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(
        got[0].text,
        "[HINT] You already have better item for mining rocks in your inventory (pick). You should rather use it.");
    // The encouragement is drawn at random, so only the opening shared by all five rock texts is
    // compared.
    EXPECT_THAT(got[1].text, ::testing::StartsWith("This rock "));
    EXPECT_EQ(got[1].color, UIPanelNotifications::COLOR_GREEN);
}

// Posts eight notices in a row and compares the whole log, so a missing, extra or reordered line
// fails the test. Counts 1 and 3 cover both stone wordings, and the hotbar and a plain box cover
// both places an item can be dropped from.
TEST_F(FeedbackTest, CountsAndPlacesInTheTexts)
{
    const PlayerInventory* pi = PlayerInventory::singleton.get();
    NotificationsWrapper::onRockHitRock_Success(pi, nullptr, 1);
    NotificationsWrapper::onHandsHitRock_Success(pi, nullptr, 3);
    NotificationsWrapper::onRockHitMetal_Success(pi, nullptr, 2);
    NotificationsWrapper::onAxeHitTree_Success(pi, nullptr, pickup(LEAVES, 1));
    NotificationsWrapper::onItemDropped(*ItemsDBAccessor::getItemByID(ROPE), hotbarPanel, false);
    NotificationsWrapper::onItemDropped(*ItemsDBAccessor::getItemByID(ROPE), makePanel("Box", 1), false);
    NotificationsWrapper::onItemPickupFailed(*pickup(AXE, 1), main);
    // The player holds no axe and has no recipe for one, so the last of the three tree hints is
    // expected.
    NotificationsWrapper::onGenericHitTree_NoResult(pi, nullptr);
    std::vector<std::string> texts;
    for (const Line& l : lines())
        texts.push_back(l.text);
    EXPECT_THAT(
        texts,
        ::testing::ElementsAre(
            "You have successfully mined stone from the rock.", "You have successfully mined 3 stones from the rock.",
            "You have successfully harvested 2 scraps from the object.",
            "You have successfully harvested Leaves from the tree.", "You have dropped Rope out of your inventory.",
            "You have dropped Rope out of the box.", "You cannot pickup Stone Axe because your inventory is full.",
            "Hint: You can harvest trees faster with axe. Collect enough resources and try to craft one!"));
}
