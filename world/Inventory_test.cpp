/*
 * Checks how stock moves through an inventory panel and the player's hotbar: adding, consuming,
 * counting, crafting, restoring, sorting and storage upkeep, and the order in which InventoryEvent
 * runs its handlers. The panel tests place stacks with put, which goes around the adding rules,
 * then run an operation and compare slot by slot. A used-up stack stays in its slot with 0 until a
 * frame has run, so 0 and EMPTY are different results. Adding uses the hotbar only for the
 * player's own panel, while consuming draws on it first even when asked through another panel.
 */
#include "world/InventoryTestScene.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "world/PickUpItem.h"

#include <gmock/gmock.h>

using namespace inventorytest;
using ::testing::ElementsAre;

namespace {

class InventoryModelTest : public InventoryScene {
protected:
    // Shortens the long call: by default nothing is thrown out and nothing is equipped, and the
    // two remaining flags are fixed to false.
    engine::GameObject* add(Inventory& panel, int id, int value, bool throwOut = false,
                            AutoEquipMode equip = AutoEquipMode::DontEquip)
    {
        return panel.addItemToInventory(id, value, throwOut, false, equip, false);
    }
};

} // namespace

// Of 25 ropes, 4 fill the hotbar stack from 6 to 10 and 2 fill the main stack from 8 to 10. The 19
// left go into one free hotbar slot as a single stack, above rope's maxStack of 10.
TEST_F(InventoryModelTest, AddTopsUpHotbarThenInventoryThenOneHotbarStackTakesTheRest)
{
    makePlayer(4, 3);
    put(*hotbarPanel, 0, ROPE, 6);
    put(*main, 0, ROPE, 8);

    engine::GameObject* result = add(*main, ROPE, 25);

    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(10, 19, EMPTY));
    EXPECT_THAT(counts(*main), ElementsAre(10, EMPTY, EMPTY, EMPTY));
    // The returned object is the newly made stack, not one of those topped up on the way.
    EXPECT_EQ(result, &stackAt(*hotbarPanel, 1)->gameObject());
    // Both components must hold the same record, so a count changed through one is seen by the
    // other.
    EXPECT_EQ(stackAt(*hotbarPanel, 1)->gameObject().getComponent<ConsumeItem>()->item, stackAt(*hotbarPanel, 1)->item);
}

// The top-ups again take 4 and 2, leaving 19. The axe occupies the last hotbar slot, so the main
// panel takes the rest, and there maxStack does apply: 10 and 9.
TEST_F(InventoryModelTest, AddWithAFullHotbarFillsEmptySlotsByMaxStack)
{
    makePlayer(4, 2);
    put(*hotbarPanel, 0, ROPE, 6);
    put(*hotbarPanel, 1, AXE, 1);
    put(*main, 0, ROPE, 8);

    engine::GameObject* result = add(*main, ROPE, 25);

    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(10, 1));
    EXPECT_THAT(counts(*main), ElementsAre(10, 10, 9, EMPTY));
    // With several new stacks the last one made is returned.
    EXPECT_EQ(result, &stackAt(*main, 2)->gameObject());
    // The list has all three stacks, including the first, which put placed without the panel's
    // help.
    EXPECT_THAT(main->ItemsInInventory, ::testing::SizeIs(3));
}

TEST_F(InventoryModelTest, APanelThatIsNotThePlayersAddsWithoutTheHotbarYetConsumesFromItFirst)
{
    makePlayer(2, 2);
    Inventory* box = makePanel("Box", 3);
    put(*hotbarPanel, 0, ROPE, 1);

    add(*box, ROPE, 25);

    // 25 splits into 10, 10 and 5, and the hotbar's rope, which had room for 9 more, is not
    // touched.
    EXPECT_THAT(counts(*box), ElementsAre(10, 10, 5));
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(1, EMPTY));
    // The hotbar gives 1, then the box gives the other 24 in slot order: 10, 10 and 4, which
    // leaves 1 in the last slot.
    box->consumeItem(ROPE, 25);
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(0, EMPTY)) << "the hotbar's rope goes first";
    EXPECT_THAT(counts(*box), ElementsAre(0, 0, 1));
}

TEST_F(InventoryModelTest, WhatDoesNotFitIsLoggedAndThrownOutOnlyWhenAsked)
{
    engine::GameObject* model = engine::GameObject::create("RopeModel");
    ItemsDBAccessor::inventoryItemList->itemList[0]->itemModel = model;
    engine::GameObject* eye = engine::GameObject::create("Camera");
    eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
    eye->addComponent<engine::Camera>();
    // The camera is not turned, so a thrown item is expected straight ahead along z, with x
    // unchanged.
    eye->transform().setPosition({1.0f, 2.0f, 3.0f});
    Inventory* box = makePanel("Box", 1);
    // A full stack of another item in the only slot leaves rope neither a stack to join nor a slot
    // to open.
    put(*box, 0, STONE, 10);

    engine::LogCapture capture;
    // Null tells the caller that no stack was made. Without the throw-out flag the 7 units do not
    // appear in the world either.
    EXPECT_EQ(add(*box, ROPE, 7, false), nullptr);
    EXPECT_TRUE(capture.contains(
        "addItemToInventory: Failed to add item 1 (Arrow) to inventory because there is not enough room"));
    EXPECT_TRUE(engine::GameObject::findObjectsOfType<PickUpItem>().empty());

    add(*box, ROPE, 7, true);
    const auto pickups = engine::GameObject::findObjectsOfType<PickUpItem>();
    ASSERT_EQ(pickups.size(), 1u);
    // All 7 units travel in one pick-up rather than one object per unit.
    EXPECT_EQ(pickups[0]->itemValue, 7);
    EXPECT_EQ(pickups[0]->getItemType(), ItemType::Rope);
    const engine::Vector3 at = pickups[0]->transform().position();
    EXPECT_FLOAT_EQ(at.z, 3.0f + Inventory::THROW_OUT_DISTANCE);
    EXPECT_FLOAT_EQ(at.x, 1.0f);
}

TEST_F(InventoryModelTest, NewHotbarStackEquipsByMode)
{
    struct Case {
        AutoEquipMode mode;
        bool bHandsFull;
        bool bEquipped;
    };
    // Columns are the mode, whether something is already held, and whether the new stack should
    // end up held. EquipIfHandsEmpty is the one mode whose result depends on the hands.
    const Case cases[] = {{AutoEquipMode::DontEquip, false, false},
                          {AutoEquipMode::EquipIfHandsEmpty, false, true},
                          {AutoEquipMode::EquipIfHandsEmpty, true, false},
                          {AutoEquipMode::ForceEquip, true, true}};
    for (const Case& c : cases) {
        makePlayer(2, 3);
        engine::GameObject* held = engine::GameObject::create("Held");
        // The record and the object are set or cleared together, so the hotbar sees hands that are
        // clearly full or clearly empty.
        hotbar->activeItem = c.bHandsFull ? std::make_shared<Item>() : nullptr;
        hotbar->activeItemObject = c.bHandsFull ? held : nullptr;
        engine::GameObject* added = add(*main, AXE, 1, false, c.mode);
        // Compares object identity: the new stack itself must be the active one, not merely some
        // axe.
        EXPECT_EQ(hotbar->activeItemObject.get() == added, c.bEquipped) << static_cast<int>(c.mode);
        // Each case needs a fresh world. The reset also removes the item template, so SetUp must
        // build it again before the next makePlayer.
        engine::Engine::reset();
        SetUp();
    }
}

TEST_F(InventoryModelTest, UnknownIdAddsNothing)
{
    makePlayer(2, 2);
    engine::LogCapture capture;
    EXPECT_EQ(add(*main, 77, 3), nullptr);
    // No row has the type Fish, so the lookup by type fails just as the one by id does.
    EXPECT_EQ(main->addItemToInventory(ItemType::Fish, 1, false, false, AutoEquipMode::DontEquip, false), nullptr);
    engine::GameObject* byName =
        main->addItemToInventory(std::string("rOPE"), 2, false, false, AutoEquipMode::DontEquip, false);
    ASSERT_NE(stackAt(*hotbarPanel, 0), nullptr);
    EXPECT_EQ(byName, &stackAt(*hotbarPanel, 0)->gameObject());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no item with id 77"));
    EXPECT_THAT(counts(*main), ElementsAre(EMPTY, EMPTY));
}

// Only the component is pointed at the panel and no hotbar exists. The missing hotbar is logged,
// then adding goes on in the panel by maxStack: 12 becomes 10 and 2.
TEST_F(InventoryModelTest, MissingHotbarIsLoggedAndThePanelTakesTheStock)
{
    main = makePanel("Inventory", 3);
    engine::GameObject::create("Player")->addComponent<PlayerInventory>()->inventory = &main->gameObject();
    engine::LogCapture capture;
    add(*main, ROPE, 12);
    EXPECT_TRUE(capture.contains("addItemToInventory: FAILED - hotbar is null"));
    EXPECT_THAT(counts(*main), ElementsAre(10, 2, EMPTY));
}

// 8 + 5 is over 10, so the call refuses and adds nothing, not even the 2 that would fit; 8 + 2
// fits exactly. The hotbar stack of 1 could hold all 5 but is not tried.
TEST_F(InventoryModelTest, ExistingStackOnlyWhenOneStackTakesItAll)
{
    makePlayer(3, 2);
    put(*main, 0, ROPE, 8);
    put(*hotbarPanel, 0, ROPE, 1);
    EXPECT_FALSE(main->tryToAddItemToExistingStack(ROPE, 5));
    EXPECT_THAT(counts(*main), ElementsAre(8, EMPTY, EMPTY));
    EXPECT_TRUE(main->tryToAddItemToExistingStack(ROPE, 2));
    EXPECT_THAT(counts(*main), ElementsAre(10, EMPTY, EMPTY));
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(1, EMPTY));
}

TEST_F(InventoryModelTest, ConsumeTakesFromTheHotbarFirstAndUsedUpStacksLeaveAtFrameEnd)
{
    makePlayer(3, 2);
    put(*hotbarPanel, 0, ROPE, 3);
    put(*main, 1, ROPE, 4);

    // 5 units are 3 from the hotbar and then 2 of the 4 in the main panel.
    main->consumeItem(ROPE, 5);

    // Still in its slot with 0 this frame.
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(0, EMPTY));
    EXPECT_THAT(counts(*main), ElementsAre(EMPTY, 2, EMPTY));
    // Running a frame removes the stack that reached 0; until then code walking the slots still
    // meets it.
    engine::Engine::step(0.02f);
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(EMPTY, EMPTY));
    EXPECT_EQ(main->getItemCount(ROPE), 2);
}

// Only 4 of the 10 units exist. They are taken all the same, with no roll-back, and the missing 6
// are named in the log, so a caller who needs all or nothing must check the count beforehand.
TEST_F(InventoryModelTest, ConsumingMoreThanThereIsTakesAllAndLogsTheShortfall)
{
    makePlayer(3, 2);
    put(*hotbarPanel, 0, ROPE, 1);
    put(*main, 0, ROPE, 3);
    engine::LogCapture capture;
    main->consumeItem(ItemType::Rope, 10);
    EXPECT_TRUE(capture.contains("Inventory::consumeItem: still not consumed all required charges of id  1 ! Left: 6"));
    EXPECT_THAT(counts(*main), ElementsAre(0, EMPTY, EMPTY));
    EXPECT_EQ(main->getItemCount(ItemType::Rope), 0);
}

// Within the frame in which a stack reaches 0, hasAnyItemOfType skips it in the hotbar but still
// reports it in the panel. hasItemCount adds up units, so it answers no for the same stone.
TEST_F(InventoryModelTest, AUsedUpStackCountsAsPresentOnlyInThePanel)
{
    makePlayer(2, 2);
    put(*hotbarPanel, 0, AXE, 1);
    main->consumeItem(AXE, 1);
    EXPECT_FALSE(main->hasAnyItemOfType(ItemType::Axe));

    put(*main, 0, STONE, 1);
    main->consumeItem(STONE, 1);
    EXPECT_TRUE(main->hasAnyItemOfType(ItemType::Rock));
    EXPECT_FALSE(main->hasItemCount(STONE, 1));
}

TEST_F(InventoryModelTest, UnitsAddedInTheFrameAStackIsUsedUpAreNotLostWithIt)
{
    makePlayer(2, 2);
    put(*hotbarPanel, 0, ROPE, 2);
    main->consumeItem(ROPE, 2);
    // The rope stack with 0 is still in its slot when the 4 arrive. The test leaves open where
    // they go and only requires that the clean-up at frame end does not take them along.
    add(*main, ROPE, 4);
    engine::Engine::step(0.02f);
    EXPECT_EQ(main->getItemCount(ROPE), 4);
}

TEST_F(InventoryModelTest, CountsAndThresholds)
{
    makePlayer(3, 2);
    put(*hotbarPanel, 0, ROPE, 3);
    put(*main, 0, ROPE, 4);
    put(*main, 1, ARROW, 7);
    Inventory* box = makePanel("Box", 2);
    put(*box, 0, ROPE, 5);

    // 3 in the hotbar plus 4 in the main panel.
    EXPECT_EQ(main->getItemCount(ROPE), 7);
    EXPECT_EQ(main->getItemCount(std::string("rope")), 7);
    EXPECT_EQ(main->getItemCount(std::string("Nothing")), 0);
    EXPECT_EQ(box->getItemCount(ROPE), 5); // the hotbar belongs to the player only
    EXPECT_TRUE(main->hasItemCount(ROPE, 7));
    EXPECT_FALSE(main->hasItemCount(ROPE, 8));
    EXPECT_TRUE(main->hasItemCount(ItemType::Arrow, 7));
    // The type None and the id 0 are refused whatever the amount, even where 0 units are asked
    // for.
    EXPECT_FALSE(main->hasItemCount(ItemType::None, 0));
    EXPECT_FALSE(main->hasItemCount(0, 0));
    EXPECT_TRUE(main->hasItemCount(ROPE, 0));
    EXPECT_FALSE(main->hasItemCount(AXE, 0)); // 0 units needs some stack of that id
    EXPECT_FALSE(main->hasAnyAxe());
}

// Counts are asked again after each kind of change, so a total remembered from an earlier call
// must not be returned once a stack has been edited, moved or removed.
TEST_F(InventoryModelTest, CountsFollowStacksThatMoveLeaveOrChangeBetweenCounts)
{
    makePlayer(3, 2);
    put(*main, 0, ROPE, 4);
    put(*main, 1, ARROW, 7);
    EXPECT_EQ(main->getItemCount(ROPE), 4);

    // A record edited or swapped in place changes no hierarchy.
    engine::Transform* ropeSlot = main->slots()[0];
    ItemOnObject* rope = Inventory::stackIn(ropeSlot);
    rope->item->itemValue = 2;
    EXPECT_EQ(main->getItemCount(ROPE), 2);
    const ItemPtr ropeRecord = rope->item;
    // Two stacks now share the arrow record, and its 7 units count once for each stack: 14.
    rope->item = Inventory::stackIn(main->slots()[1])->item;
    EXPECT_EQ(main->getItemCount(ROPE), 0);
    EXPECT_EQ(main->getItemCount(ARROW), 14);
    // Puts the rope record back, with the 2 set above, so the moves below can be followed by that
    // number.
    rope->item = ropeRecord;

    rope->transform().setParent(main->slots()[2], false);
    EXPECT_EQ(main->getItemCount(ROPE), 2);
    rope->transform().setParent(hotbarPanel->slots()[1], false);
    EXPECT_EQ(main->getItemCount(ROPE), 2) << "counted in the hotbar now";
    // Takes effect at once, so the next count must already leave the stack out, with no frame in
    // between.
    engine::Object::destroyImmediate(&rope->gameObject());
    EXPECT_EQ(main->getItemCount(ROPE), 0);
    put(*main, 2, ROPE, 3);
    EXPECT_EQ(main->getItemCount(ROPE), 3);
}

// craftItem answers true for failure and false for success, so a caller has to read it the other
// way round from canAffordToCraft.
TEST_F(InventoryModelTest, CraftItemReturnsTrueWhenItFails)
{
    makePlayer(3, 2);
    put(*hotbarPanel, 0, STONE, 2);
    put(*main, 0, STONE, 2);
    put(*main, 1, LEAVES, 3);
    CraftRecipe axe;
    axe.itemID = AXE;
    // The player has 2 + 2 stones, enough for this recipe's 3 but not for the 5 of tooMuch. Leaves
    // serve as tool and ingredient at once.
    axe.ingredients = std::vector<CraftIngredient>{{STONE, 3}, {LEAVES, 3}};
    axe.tools = std::vector<ItemType>{ItemType::Leaves};
    CraftRecipe tooMuch = axe;
    tooMuch.ingredients = std::vector<CraftIngredient>{{STONE, 5}};

    EXPECT_TRUE(main->craftItem(&tooMuch));
    // A recipe that cannot be paid for must consume nothing.
    EXPECT_THAT(counts(*main), ElementsAre(2, 3, EMPTY));

    EXPECT_FALSE(main->craftItem(&axe));
    // The used-up stone stack still holds slot 0 in this frame, so the axe goes to slot 1.
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(0, 1)); // stone taken from the hotbar first; the axe lands there
    EXPECT_EQ(stackAt(*hotbarPanel, 1)->item->itemID, AXE);
    EXPECT_THAT(counts(*main), ElementsAre(1, 0, EMPTY));

    engine::LogCapture capture;
    EXPECT_TRUE(main->craftItem(nullptr));
    CraftRecipe noTools = axe;
    // A missing tools list is not the same as an empty one: it makes the recipe unaffordable, with
    // its own message. The empty ingredient list keeps the ingredients from being the cause.
    noTools.tools.reset();
    noTools.ingredients = std::vector<CraftIngredient>{};
    EXPECT_FALSE(main->canAffordToCraft(&noTools));
    EXPECT_FALSE(main->canAffordToCraft(static_cast<const std::vector<BuildableIngredient>*>(nullptr)));
    EXPECT_TRUE(capture.contains("canAffordToCraft: cannot craft NULL recipe"));
    EXPECT_TRUE(capture.contains("canAffordToCraft[List<ItemType> ]: cannot craft NULL tools"));
    EXPECT_TRUE(capture.contains("canAffordToCraft[BuildableIngredient]: cannot craft NULL ingredients"));
}

TEST_F(InventoryModelTest, RestoringAPanelFromAListKeepsTheOrderAndLeavesTheHotbarAlone)
{
    makePlayer(16, 3);
    put(*main, 0, AXE, 1);
    ItemList saved;
    std::vector<int> expected;
    for (int id = 100; id < 112; ++id) {
        // The row has to be in the database before its id can be looked up.
        ItemsDBAccessor::inventoryItemList->itemList.push_back(row(id, "Thing", ItemType::Quest, 50));
        ItemPtr stack = ItemsDBAccessor::getItemByID(id);
        // Counts run from 10 to 21, each tied to its id, so a mixed-up order would show in them as
        // well. They stay below the maxStack of 50 and no two ids are equal, so nothing is split
        // or merged.
        stack->itemValue = id - 90;
        saved.push_back(stack);
        expected.push_back(id);
    }
    main->setItemList(saved);

    std::vector<int> got = ids(*main);
    // Cuts the 16 slots down to the 12 that were restored.
    got.resize(12);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(counts(*main)[11], 21);
    EXPECT_EQ(counts(*main)[12], EMPTY);
    // Restoring fills only the panel, though the same stacks added one by one would go to the free
    // hotbar slots first.
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(EMPTY, EMPTY, EMPTY));
    EXPECT_EQ(main->getItemList().size(), 12u);

    // Entries of one id merge up to maxStack.
    ItemPtr a = ItemsDBAccessor::getItemByID(ROPE);
    ItemPtr b = ItemsDBAccessor::getItemByID(ROPE);
    a->itemValue = 6;
    b->itemValue = 7;
    // 6 + 7 is 13, which becomes a full stack of 10 and one of 3.
    main->setItemList({a, b});
    EXPECT_THAT(ids(*main)[1], ROPE);
    EXPECT_EQ(counts(*main)[0], 10);
    EXPECT_EQ(counts(*main)[1], 3);
}

// The saved stack replaces whatever is in the slot. Its 250 arrows are kept although maxStack is
// 100, and a saved count of 0 empties the slot.
TEST_F(InventoryModelTest, HotbarSlotFromASaveTakesTheSavedCount)
{
    makePlayer(2, 3);
    put(*hotbarPanel, 1, ROPE, 4);
    main->setHotbarSlotIndex(1, ARROW, 250);
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(EMPTY, 250, EMPTY));
    main->setHotbarSlotIndex(1, ARROW, 0);
    EXPECT_THAT(counts(*hotbarPanel), ElementsAre(EMPTY, EMPTY, EMPTY));
}

// Sorting only closes gaps. Stacks keep their slot order and are not ordered by id: stone, id 4,
// stays before arrow, id 2.
TEST_F(InventoryModelTest, SortMovesStacksIntoTheEarliestSlotsInOrder)
{
    Inventory* box = makePanel("Box", 6);
    put(*box, 0, ROPE, 1);
    put(*box, 3, STONE, 2);
    put(*box, 5, ARROW, 3);
    box->sortItems();
    EXPECT_THAT(counts(*box), ElementsAre(1, 2, 3, EMPTY, EMPTY, EMPTY));
    EXPECT_THAT(ids(*box), ElementsAre(ROPE, STONE, ARROW, EMPTY, EMPTY, EMPTY));
}

TEST_F(InventoryModelTest, StoragePanelKeepsItsStorageCurrent)
{
    Inventory* box = makePanel("Box", 3);
    auto* storage = engine::GameObject::create("Crate")->addComponent<StorageInventory>();
    box->ownedByStorage = storage;
    box->addItemToInventory(ROPE, 12, false, false, AutoEquipMode::DontEquip, false);
    ASSERT_EQ(storage->storageItems.size(), 2u);
    // The storage holds the panel's own records rather than copies, so a count changed in the
    // panel shows in the storage too.
    EXPECT_EQ(storage->storageItems[0], stackAt(*box, 0)->item);
}

TEST(InventoryEventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed)
{
    InventoryEvent<int> event;
    std::vector<int> calls;
    // Raising an event nobody has subscribed to must simply do nothing.
    event.raise(0);
    const int first = event.subscribe([&calls](int v) { calls.push_back(v); });
    event.subscribe([&calls](int v) { calls.push_back(v * 10); });
    event.raise(1);
    // subscribe returns the handle that removes exactly that handler, so raising 2 reaches only
    // the second one, which adds 20.
    event.unsubscribe(first);
    event.raise(2);
    EXPECT_THAT(calls, ElementsAre(1, 10, 20));
}
