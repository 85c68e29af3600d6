/*
 * Exercises an inventory panel as a window: closing it, handing its stock to a storage, resizing
 * its slot grid, and keeping texts, colours, icons and titles in line with the stacks. Each test
 * builds its objects through the InventoryScene fixture, calls the panel directly and reads the
 * result back from the object tree. Changes made by a call are read straight after it, while text
 * that follows an edited record is read only after Engine::step has run a frame.
 */
#include "world/InventoryTestScene.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "items/StorageInventory.h"

#include <gmock/gmock.h>

using namespace inventorytest;
using ::testing::ElementsAre;

namespace {

// gtest makes a fresh instance of this fixture for each test, so closedEvents starts at 0 every
// time.
class InventoryPanelTest : public InventoryScene {
protected:
    /// A HUD canvas with windows tagged as the game tags them.
    engine::GameObject* makeCanvas()
    {
        // Name and tag are both "Canvas", so a lookup by either one finds this object.
        engine::GameObject* canvas = engine::GameObject::create("Canvas");
        canvas->setTag("Canvas");
        return canvas;
    }
    std::vector<std::string> slotNames(const Inventory& panel) const
    {
        // Names come out in the order slots() gives, so comparing the list checks numbering and
        // order together.
        std::vector<std::string> out;
        for (engine::Transform* slot : panel.slots())
            out.push_back(slot->gameObject().name());
        return out;
    }
    int closedEvents = 0;
};

} // namespace

TEST_F(InventoryPanelTest, ClosingTheLastWindowRaisesAllClosed)
{
    engine::GameObject* canvas = makeCanvas();
    Inventory* bag = makePanel("Bag", 2, &canvas->transform());
    bag->gameObject().setTag("MainInventory");
    engine::GameObject* craft = engine::GameObject::create("Craft", &canvas->transform());
    craft->setTag("CraftSystem");
    // Hud is active throughout and carries no window tag. The event still comes on the second
    // close, so such a child does not count as an open window.
    engine::GameObject::create("Hud", &canvas->transform());
    Inventory::AllInventoriesClosed.subscribe([this] { ++closedEvents; });

    bag->closeInventory();
    EXPECT_FALSE(bag->gameObject().activeSelf());
    EXPECT_EQ(closedEvents, 0); // the crafting window is still open

    bag->openInventory();
    // The crafting window is switched off directly, without a close call. This and the close below
    // must give one event between them.
    craft->setActive(false);
    bag->closeInventory();
    EXPECT_EQ(closedEvents, 1);

    // Destroyed at once, not at frame end, so the next check already finds no canvas. The bag and
    // crafting window are its children and go with it; their pointers must not be used from here
    // on.
    engine::Object::destroyImmediate(canvas);
    engine::LogCapture capture;
    makePanel("Loose", 1)->checkIfAllInventoryClosed();
    EXPECT_TRUE(capture.contains("checkIfAllInventoryClosed: Canvas is null!"));
    EXPECT_EQ(closedEvents, 1);
}

// put places the rope without telling the storage, so the filled storageItems can only come from
// closeInventory. The rope sits in slot 1 of 3 yet becomes entry 0: empty slots are not handed
// over.
TEST_F(InventoryPanelTest, ClosingAStoragePanelHandsItsStacksOverAndUnbinds)
{
    Inventory* box = makePanel("Box", 3);
    auto* storage = engine::GameObject::create("Crate")->addComponent<StorageInventory>();
    box->ownedByStorage = storage;
    put(*box, 1, ROPE, 4);
    box->closeInventory();
    ASSERT_EQ(storage->storageItems.size(), 1u);
    EXPECT_EQ(storage->storageItems[0]->itemValue, 4);
    EXPECT_EQ(box->ownedByStorage.get(), nullptr);
}

// The size is width times height: 3 x 2 adds slots 4 to 6, and 3 x 1 takes the same three away
// again. The rope in the first slot has to survive both.
TEST_F(InventoryPanelTest, GridGrowsAndShrinksAtTheEnd)
{
    Inventory* box = makePanel("Box", 3);
    engine::GameObject* slotTemplate = engine::GameObject::create("SlotTemplate");
    slotTemplate->setTag("Slot");
    slotTemplate->addComponent<engine::Image>();
    // The template is inactive, so a slot copied from it has to be switched on by the panel; the
    // check on slot 6 covers that.
    slotTemplate->setActive(false);
    box->prefabSlot = slotTemplate;
    put(*box, 0, ROPE, 4);

    box->updateSlotAmount(3, 2);
    EXPECT_THAT(slotNames(*box), ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_TRUE(box->slots()[5]->gameObject().activeSelf());
    box->updateSlotAmount(3, 1);
    // Read without a frame step, so removed slots must be out of the panel when the call returns.
    EXPECT_THAT(slotNames(*box), ElementsAre("1", "2", "3"));
    EXPECT_THAT(counts(*box), ElementsAre(4, EMPTY, EMPTY));
}

TEST_F(InventoryPanelTest, CountTextFollowsTheStack)
{
    Inventory* box = makePanel("Box", 2);
    put(*box, 0, AXE, 1);
    put(*box, 1, ARROW, 7);
    box->stackableSettings();
    // The axe has a maxStack of 1 as well as a count of 1, so this does not tell which of the two
    // hides the text.
    EXPECT_FALSE(stackAt(*box, 0)->text->isEnabled());
    EXPECT_TRUE(stackAt(*box, 1)->text->isEnabled());
    EXPECT_EQ(stackAt(*box, 1)->text->text, "7");
    // Only the record changes here; the text catches up during the next frame.
    stackAt(*box, 1)->item->itemValue = 9;
    engine::Engine::step(0.02f);
    EXPECT_EQ(stackAt(*box, 1)->text->text, "9");
}

// The entry's own stack of 3 is the need. What the player has is hotbar plus main panel: 1 + 1
// gives "2/3" in red, and one more rope gives "3/3" in green.
TEST_F(InventoryPanelTest, IngredientEntryShowsHaveOverNeedAndTurnsGreen)
{
    makePlayer(3, 2);
    put(*hotbarPanel, 0, ROPE, 1);
    put(*main, 0, ROPE, 1);
    Inventory* ingredients = makePanel("Ingredients", 1);
    put(*ingredients, 0, ROPE, 3);

    ingredients->showItemAvailabilityIn(*main);
    engine::Engine::step(0.02f);
    // The coloured image belongs to the slot, not to the stack in it, so this pointer stays good
    // for both colour checks.
    const engine::Image* background = ingredients->slots()[0]->gameObject().getComponent<engine::Image>();
    EXPECT_EQ(stackAt(*ingredients, 0)->text->text, "2/3");
    EXPECT_EQ(background->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));

    main->addItemToInventory(ROPE, 1, false, false, AutoEquipMode::DontEquip, false);
    ingredients->showItemAvailabilityIn(*main);
    engine::Engine::step(0.02f);
    EXPECT_EQ(stackAt(*ingredients, 0)->text->text, "3/3");
    EXPECT_EQ(background->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

// The extra icon is a child of the stack's icon, made on the first call and reused by the second.
// A null sprite hides the object but keeps it, so a later sprite can show it again.
TEST_F(InventoryPanelTest, ExtraIconIsMadeOnceAndHiddenWithoutASprite)
{
    Inventory* recipes = makePanel("Recipes", 1);
    put(*recipes, 0, ROPE, 1);
    ItemOnObject* stack = stackAt(*recipes, 0);
    auto lock = std::make_shared<engine::Sprite>();
    stack->setExtraIcon(lock);
    stack->setExtraIcon(lock);
    const engine::Transform& icon = *stack->transform().getChild(0);
    ASSERT_EQ(icon.childCount(), 1);
    EXPECT_EQ(icon.getChild(0)->gameObject().name(), ItemOnObject::EXTRA_ICON_NAME);
    EXPECT_FALSE(stack->extra_icon_img->raycastTarget);
    stack->setExtraIcon(nullptr);
    EXPECT_FALSE(stack->extra_icon_img->gameObject().activeSelf());
    stack->setExtraIcon(lock);
    EXPECT_TRUE(stack->extra_icon_img->gameObject().activeSelf());
    EXPECT_EQ(stack->extra_icon_img->sprite, lock);
}

TEST_F(InventoryPanelTest, StorageTitleFallsBackToTheFirstChild)
{
    // makePanel creates the title before the slot container, which makes it child 0, the one the
    // fallback writes to.
    Inventory* box = makePanel("Box", 1);
    box->setStorageInventoryText("Crate");
    EXPECT_EQ(box->transform().getChild(0)->gameObject().getComponent<engine::Text>()->text, "Crate");

    // The named title sits two levels below the panel, so the search has to go deeper than direct
    // children, and it wins over the fallback.
    engine::GameObject* deep = engine::GameObject::create("TitleOfInventoryNew", box->transform().getChild(0));
    deep->addComponent<engine::Text>();
    box->setStorageInventoryText("Nest");
    EXPECT_EQ(deep->getComponent<engine::Text>()->text, "Nest");
}

TEST_F(InventoryPanelTest, PanelSetUpFromTheShippedTemplates)
{
    // Capturing starts before the panel exists, so errors logged while it is being set up count
    // too.
    engine::LogCapture capture;
    engine::GameObject* panel = engine::GameObject::create("Box");
    panel->addComponent<engine::RectTransform>();
    engine::GameObject::create("Title", &panel->transform())->addComponent<engine::Text>();
    Inventory* box = panel->addComponent<Inventory>();
    box->getPrefabs();

    ASSERT_EQ(box->slots().size(), 25u); // the 5 x 5 default of a plain panel
    EXPECT_EQ(box->slots()[24]->gameObject().name(), "25");
    box->addItemToInventory(ARROW, 7, false, false, AutoEquipMode::DontEquip, false);
    ASSERT_NE(stackAt(*box, 0), nullptr);
    EXPECT_EQ(stackAt(*box, 0)->text->text, "7");
    EXPECT_EQ(stackAt(*box, 0)->gameObject().getComponent<ConsumeItem>()->item, stackAt(*box, 0)->item);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    // Resources is shared by all tests in the process and InventoryScene::TearDown does not clear
    // it, so it is done here.
    engine::Resources::clear();
}
