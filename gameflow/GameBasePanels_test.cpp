// The base scene holds the inventory panels where the item code looks them up at run time: by tag,
// by name under the canvas, and through the player's inventory holder.
#include "common/TransformDeepChildExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "gameflow/GameFlowTesting.h"
#include "items/CraftSystem.h"
#include "items/DragItem.h"
#include "items/EquipmentSystem.h"
#include "items/Inventory.h"
#include "items/NewCraftSystem.h"
#include "items/Tooltip.h"
#include "player/PlayerInventory.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogCapture;
using engine::LogLevel;
using gameflow_testing::GameFlowTest;

namespace {

// Loads the base scene afresh for each test and keeps two ways into it, the canvas found by tag
// and the player's inventory holder. Both are asserted in SetUp, and a fatal failure there makes
// gtest skip the test body, so the tests use the two pointers without checking them again.
class GameBasePanelsTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
        steps(2); // loaded at the end of the first frame, started in the second
        canvas = engine::GameObject::findWithTag("Canvas");
        ASSERT_NE(canvas, nullptr);
        holder = PlayerInventory::singleton.get();
        ASSERT_NE(holder, nullptr);
    }

    static int slotCount(const Inventory* panel)
    {
        // A missing panel counts as -1, which equals none of the expected sizes, so the comparison
        // fails instead of the null pointer being followed.
        return panel != nullptr ? static_cast<int>(panel->slots().size()) : -1;
    }

    engine::GameObject* canvas = nullptr;
    PlayerInventory* holder = nullptr;
};

TEST_F(GameBasePanelsTest, AlwaysActiveObjectsAreFoundByTagAndName)
{
    // The HUD is the canvas's first child and the canvas is found by name as well.
    EXPECT_EQ(canvas, engine::GameObject::find("InventoryCanvas"));
    EXPECT_EQ(canvas->transform().getChild(0)->gameObject().name(), "HUD");

    engine::GameObject* box = engine::GameObject::findWithTag(DragItem::DRAGGING_TAG);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform().parent(), &canvas->transform());

    // First in the HUD, so it lies behind everything else shown: only a drop on empty screen hits it.
    engine::Transform* listener =
        TransformDeepChildExtension::FindDeepChildNameContaining(&canvas->transform(), DragItem::DRAG_LISTENER_PREFIX);
    ASSERT_NE(listener, nullptr);
    // The search accepts the prefix anywhere in a name, so this checks that the name really begins
    // with it.
    EXPECT_TRUE(listener->gameObject().name().starts_with(DragItem::DRAG_LISTENER_PREFIX));
    EXPECT_EQ(listener->parent()->getChild(0), listener);
    EXPECT_TRUE(listener->gameObject().activeSelf());

    engine::GameObject* tip = engine::GameObject::findWithTag("Tooltip");
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->getComponent<Tooltip>(), nullptr);
    EXPECT_EQ(holder->toolTip.get(), tip->getComponent<Tooltip>());
    EXPECT_EQ(holder->gameObject().tag(), "Player");
}

TEST_F(GameBasePanelsTest, PanelsOpenIntoTheTagsTheCodeLooksFor)
{
    struct Case {
        engine::GameObject* panel;
        const char* tag;
        int slots;
    };
    // The storage references are tested before their object is taken, so an unset one becomes a
    // null panel that the loop reports under its tag.
    const Case cases[] = {
        {holder->inventory.get(), "MainInventory", 20},
        {holder->characterSystem.get(), "EquipmentSystem", 8},
        {holder->storageInventory5x4 ? &holder->storageInventory5x4->gameObject() : nullptr, "Panel", 20},
        {holder->storageInventory4x1 ? &holder->storageInventory4x1->gameObject() : nullptr, "Panel", 4},
        {holder->storageInventory4x2 ? &holder->storageInventory4x2->gameObject() : nullptr, "Panel", 8},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.panel, nullptr) << c.tag;
        SCOPED_TRACE(c.panel->name());
        EXPECT_FALSE(c.panel->activeSelf()); // closed until the player opens it
        EXPECT_EQ(c.panel->transform().parent(), &canvas->transform());
        auto* inventory = c.panel->getComponent<Inventory>();
        ASSERT_NE(inventory, nullptr);
        EXPECT_EQ(slotCount(inventory), c.slots);
        inventory->openInventory();
        // The three storage panels share one tag, so comparing with the panel itself shows that
        // the lookup returned the one just opened.
        EXPECT_EQ(engine::GameObject::findWithTag(c.tag), c.panel);
        // Closed before the next case, since a storage panel left open could be found in place of
        // the next one with the same tag.
        inventory->closeInventory();
    }
    const auto* equipment = holder->characterSystem->getComponent<EquipmentSystem>();
    ASSERT_NE(equipment, nullptr);
    // One item type for each of the eight slots counted on this panel in the table above.
    EXPECT_EQ(equipment->itemTypeOfSlots.size(), 8u);
}

TEST_F(GameBasePanelsTest, CraftingWindowOpensWithItsThreePanels)
{
    // Looked up by name below the canvas, because the tag lookup finds nothing while the window is
    // closed, as asserted a few lines on.
    engine::Transform* found = TransformDeepChildExtension::FindDeepChild(&canvas->transform(), "CraftWindow");
    ASSERT_NE(found, nullptr);
    auto* window = found->gameObject().getComponent<NewCraftSystem>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->select.get(), nullptr);
    ASSERT_NE(window->required.get(), nullptr);
    ASSERT_NE(window->requiredTools.get(), nullptr);
    EXPECT_EQ(engine::GameObject::findWithTag("CraftSystem"), nullptr);

    // Starts before the window opens, so errors logged during the opening and in the frame after
    // it are both counted.
    LogCapture capture;
    window->openCS();
    steps(1);
    EXPECT_EQ(NewCraftSystem::Singleton.get(), window);
    EXPECT_EQ(engine::GameObject::findWithTag("CraftSystem"), &window->gameObject());
    // The selection panel holds exactly one page of entries.
    EXPECT_EQ(slotCount(window->select.get()), NewCraftSystem::ITEMS_PER_PAGE);
    EXPECT_NE(window->findCraftMenuEntry("Campfire"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    window->closeCS();
}

// Each key press of the table, in order: K the craft key, I the inventory key, P the pause key.
TEST_F(GameBasePanelsTest, TheWindowKeysAndThePauseKeyCloseWhatTheyShould)
{
    ASSERT_NE(holder->craftSystem.get(), nullptr);
    ASSERT_NE(holder->newCraftSystem.get(), nullptr);
    EXPECT_NE(holder->craftSystem->getComponent<CraftSystem>(), nullptr);
    // The static shortcut and the holder's reference must lead to the same component, or code
    // using one would act on another window than code using the other.
    EXPECT_EQ(PlayerInventory::newCraftScript.get(), holder->newCraftSystem->getComponent<NewCraftSystem>());
    const engine::GameObject* inventory = holder->inventory.get();
    Tooltip* tip = holder->toolTip.get();
    ASSERT_NE(tip, nullptr);
    struct Case {
        const char* keys;
        bool bCraftOpen;
        bool bInventoryOpen;
    };
    const Case cases[] = {
        {"K", true, false},  {"KK", false, false}, {"IK", true, false},
        {"KI", false, true}, {"IP", false, false}, {"KP", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each row starts from the same state, whatever the row before left open; the two
        // assertions below confirm it.
        PlayerInventory::closeCraftSystem();
        PlayerInventory::closeInventorySystem();
        ASSERT_FALSE(holder->isCraftSystemOpen());
        ASSERT_FALSE(inventory->activeSelf());
        for (const char* key = c.keys; *key != '\0'; ++key) {
            tip->activateTooltip();
            if (*key == 'K') {
                holder->onCraftKey();
            } else if (*key == 'I') {
                holder->onInventoryKey();
            } else {
                PlayerInventory::onPauseKey();
            }
            // A frame passes between keys, so the second key of a row meets the windows as the
            // first one left them after an update.
            steps(1);
        }
        EXPECT_EQ(holder->isCraftSystemOpen(), c.bCraftOpen);
        EXPECT_EQ(inventory->activeSelf(), c.bInventoryOpen);
        // Every key closes a window first, and the tooltip with it.
        EXPECT_FALSE(tip->isShown());
    }
}

} // namespace
