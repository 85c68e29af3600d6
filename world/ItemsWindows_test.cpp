// The crafting window, drag and drop, splitting and the campfire, with the player's panels.
#include "common/Notifications.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "items/CookingObject.h"
#include "items/CraftSystem.h"
#include "items/ItemWorldHooks.h"
#include "items/NewCraftSystem.h"
#include "items/Skills.h"
#include "items/SplitItem.h"
#include "world/CampFire.h"
#include "world/InventoryTestScene.h"
#include "world/PickUpItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace inventorytest;

// What one call of the message box hook was given: the offer's type number and its title. The body
// text is not recorded.
struct Offer {
    int type = 0;
    std::string title;
};
// Kept at namespace scope so the hook lambda can fill it without capturing anything. It outlives a
// test, so SetUp has to empty it.
std::vector<Offer> offers;
std::vector<std::string> notices;

class ItemsWindowsTest : public InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        // Tagged on the template before any stack is put, so the copies carry the tag too. The
        // drop tests aim at this icon.
        itemTemplate->transform().getChild(0)->gameObject().setTag("ItemIcon");
        offers.clear();
        notices.clear();
        // The hook is global, so the function in it is saved before being replaced and TearDown
        // puts it back.
        previousBox = ItemWorldHooks::showMessageBox.function();
        ItemWorldHooks::showMessageBox = [](int type, const std::string& title, const std::string&) {
            offers.push_back({type, title});
        };
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notices.push_back(s); });
    }
    void TearDown() override
    {
        ItemWorldHooks::showMessageBox = previousBox;
        Notifications::setSink(nullptr);
        InventoryScene::TearDown();
    }

    /// The window with its three panels; `selectSlots` entries per page.
    NewCraftSystem* makeWindow(int selectSlots)
    {
        engine::GameObject* object = engine::GameObject::create("NewCraft");
        auto* window = object->addComponent<NewCraftSystem>();
        window->select = makePanel("Select", selectSlots, &object->transform());
        // Only the selection panel gets this component. A click on an entry of the two ingredient
        // panels must not change the selection.
        window->select->gameObject().addComponent<SelectWhatToCraft>();
        window->required = makePanel("Required", 6, &object->transform());
        window->requiredTools = makePanel("Tools", 3, &object->transform());
        return window;
    }
    // By default the recipe is known and has an empty tools list. The list is present though
    // empty, since a recipe with no list at all counts as unaffordable.
    static CraftRecipe recipe(int id, std::vector<CraftIngredient> ingredients, std::vector<ItemType> tools = {},
                              bool bKnown = true)
    {
        CraftRecipe r;
        r.itemID = id;
        r.ingredients = std::move(ingredients);
        r.tools = std::move(tools);
        r.bKnownFromStart = bKnown;
        return r;
    }
    // Null when the current listing has no entry of that name. A new listing replaces the entries,
    // so the result should be fetched again after one.
    static DragItem* entryFor(const NewCraftSystem& window, const char* name)
    {
        engine::GameObject* entry = window.findCraftMenuEntry(name);
        return entry != nullptr ? entry->getComponent<DragItem>() : nullptr;
    }
    // Fills in the source slot and panel by hand, so a test can call dropOn without going through
    // pointer events.
    DragItem* dragFrom(Inventory& panel, int index)
    {
        auto* drag = stackAt(panel, index)->gameObject().getComponent<DragItem>();
        drag->oldSlot = &panel.slots()[static_cast<std::size_t>(index)]->gameObject();
        drag->inventory = &panel;
        return drag;
    }
    static engine::GameObject& iconAt(Inventory& panel, int index)
    {
        return stackAt(panel, index)->transform().getChild(0)->gameObject();
    }

    decltype(ItemWorldHooks::showMessageBox)::Function previousBox;
};

// --- crafting window -------------------------------------------------------------------------

TEST_F(ItemsWindowsTest, PagingStepsByTwentyOnlyWhenAnotherPageExists)
{
    // The hotbar has no slots, so the stock a test adds ends up in the main panel.
    makePlayer(10, 0);
    NewCraftSystem* window = makeWindow(20);
    // 20 recipes fill one page exactly, so Next must stay at 0; the 21st makes a second page,
    // which starts at 20.
    for (int count : {20, 21}) {
        std::vector<CraftRecipe> many;
        many.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // The ids go round through 1 to 5 because only those have rows in the item list;
            // repeated ids still count as separate recipes for paging.
            many.push_back(recipe(1 + i % 5, {{LEAVES, 1}}));
        }
        NewCraftSystem::recipes = many;
        window->scrollOffset = 0;
        window->openCS();
        window->clickedNext();
        EXPECT_EQ(window->scrollOffset, count == 20 ? 0 : 20) << count << " recipes";
    }
    // A step of 20 back from 5 would give -15, so the offset has to stop at 0.
    window->scrollOffset = 5;
    window->clickedPrev();
    EXPECT_EQ(window->scrollOffset, 0);
}

TEST_F(ItemsWindowsTest, KnownRecipesListFirstByShiftedKeyAndEqualKeysKeepTheirOrder)
{
    CraftDataBaseList db;
    db.recipes = {recipe(50, {}, {}, false), recipe(120, {}, {}, true), recipe(7, {{1, 1}}), recipe(7, {{2, 2}})};
    // A known recipe's key is its id minus 1000: 7 gives -993 and 120 gives -880. The unknown 50
    // keeps 50, so it comes last although its id is lower than 120.
    db.sortForListing();
    ASSERT_EQ(db.recipes.size(), 4u);
    EXPECT_EQ(db.recipes[0].itemID, 7);
    EXPECT_EQ(db.recipes[0].ingredients->front().itemID, 1); // stable: authored order kept
    EXPECT_EQ(db.recipes[2].itemID, 120);
    EXPECT_EQ(db.recipes[2].sortOrder, -880);
    EXPECT_EQ(db.recipes[3].itemID, 50);
    EXPECT_EQ(db.recipes[3].sortOrder, 50);
}

TEST_F(ItemsWindowsTest, LockedIsTestedBeforeAffordableAndTheRewardLearnsIt)
{
    makePlayer(10, 0);
    // 5 leaves cover the 2 needed, so the recipe is affordable and being locked is the only thing
    // in the way. The learning offer shows that this is tested first.
    put(*main, 0, LEAVES, 5);
    NewCraftSystem::recipes = {recipe(ROPE, {{LEAVES, 2}}, {}, false)};
    NewCraftSystem* window = makeWindow(4);
    window->openCS();
    window->onIconClicked(entryFor(*window, "Rope"));
    window->clickedCraft();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].type, static_cast<int>(CraftOffer::LearnRecipeForAd));
    EXPECT_EQ(offers[0].title, "Learn recipe!");
    EXPECT_EQ(counts(*main)[0], 5); // nothing consumed

    // The reward takes no argument: it applies to the recipe of the offer just made.
    EXPECT_TRUE(NewCraftSystem::grantLearnRecipeReward());
    EXPECT_TRUE(Skills::hasLearntSafe(ROPE));
    window->onIconClicked(entryFor(*window, "Rope")); // the reward's listing replaced the entries
    window->clickedCraft();
    EXPECT_EQ(offers.size(), 1u);
    // Now that it is learnt, the same click crafts: 5 - 2 leaves 3 and no further offer appears.
    EXPECT_EQ(main->getItemCount(LEAVES), 3);
    EXPECT_EQ(main->getItemCount(ROPE), 1);
}

TEST_F(ItemsWindowsTest, AMissingToolOffersTheItemAndATookIsNeverConsumed)
{
    makePlayer(10, 0);
    put(*main, 0, STONE, 2);
    // The stones are there but the axe is not, so the tool alone blocks the craft.
    NewCraftSystem::recipes = {recipe(ARROW, {{STONE, 1}}, {ItemType::Axe})};
    NewCraftSystem* window = makeWindow(4);
    window->openCS();
    window->onIconClicked(entryFor(*window, "Arrow"));
    EXPECT_FALSE(window->canAffordSelectedItem());
    window->clickedCraft();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].type, static_cast<int>(CraftOffer::GetItemFromRecipeForAd));
    EXPECT_EQ(offers[0].title, "Can't craft!");
    // The recipe is remembered in a static when the offer is made. It is asserted first because
    // the next line reads its value.
    ASSERT_TRUE(NewCraftSystem::lastRecipeWillingToGetForFreeForAd.has_value());
    EXPECT_EQ(NewCraftSystem::lastRecipeWillingToGetForFreeForAd->itemID, ARROW);

    put(*main, 1, AXE, 1);
    window->clickedCraft(); // the selection stays: craft again at once
    EXPECT_EQ(offers.size(), 1u);
    // One stone of the 2 is used up, while the axe is only required to be present and stays.
    EXPECT_EQ(main->getItemCount(AXE), 1);
    EXPECT_EQ(main->getItemCount(STONE), 1);
    EXPECT_EQ(main->getItemCount(ARROW), 1);
    // Entries of the ingredient panels select nothing.
    auto* ingredient = stackAt(*window->required, 0)->gameObject().getComponent<DragItem>();
    window->onIconClicked(ingredient);
    EXPECT_EQ(window->selectedItem()->itemID, ARROW);
}

TEST_F(ItemsWindowsTest, CraftWithoutARecipeWarnsAndDoesNothing)
{
    makePlayer(10, 0);
    NewCraftSystem::recipes = {recipe(ROPE, {{LEAVES, 2}})};
    NewCraftSystem* window = makeWindow(4);
    window->openCS();
    window->onIconClicked(entryFor(*window, "Rope"));
    // The selection survives but its recipe does not, so the click has to look the recipe up
    // again, warn and stop, without making an offer.
    NewCraftSystem::recipes.clear(); // the entry outlived its recipe
    engine::LogCapture capture;
    window->clickedCraft();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "no recipe for Rope"));
    EXPECT_TRUE(offers.empty());
}

// --- drag and drop, split --------------------------------------------------------------------

TEST_F(ItemsWindowsTest, DropsStackFillOrSwap)
{
    makePlayer(10, 3);
    put(*main, 0, ROPE, 7);
    put(*main, 1, ROPE, 6);
    // The target has room for 4, so 4 of the 7 move over and 3 stay in the slot they came from.
    dragFrom(*main, 0)->dropOn(&iconAt(*main, 1));
    EXPECT_EQ(counts(*main)[0], 3);
    EXPECT_EQ(counts(*main)[1], 10);

    put(*main, 2, ROPE, 10);
    put(*main, 3, ROPE, 3);
    // A full stack dropped on a smaller one of the same item leaves the counts as they were, 10
    // and 3.
    dragFrom(*main, 2)->dropOn(&iconAt(*main, 3));
    EXPECT_EQ(counts(*main)[2], 10);
    EXPECT_EQ(counts(*main)[3], 3);

    // The hotbar merges only when the sum fits; otherwise the two trade places.
    put(*hotbarPanel, 0, ROPE, 4);
    put(*main, 4, ROPE, 5);
    dragFrom(*main, 4)->dropOn(&iconAt(*hotbarPanel, 0));
    // 4 + 5 fits within 10, so the stacks merge. The emptied source stack leaves its slot only
    // when the frame runs.
    engine::Engine::step(0.02f);
    EXPECT_EQ(counts(*hotbarPanel)[0], 9);
    EXPECT_EQ(counts(*main)[4], EMPTY);
    put(*main, 5, ROPE, 5);
    // 9 + 5 would be 14, over the limit of 10. The hotbar does not fill up to 10 as the main panel
    // does; the stacks change places whole.
    dragFrom(*main, 5)->dropOn(&iconAt(*hotbarPanel, 0));
    EXPECT_EQ(counts(*hotbarPanel)[0], 5);
    EXPECT_EQ(counts(*main)[5], 9);
    // An empty hotbar slot takes anything.
    put(*main, 6, AXE, 1);
    dragFrom(*main, 6)->dropOn(&hotbarPanel->slots()[1]->gameObject());
    EXPECT_EQ(ids(*hotbarPanel)[1], AXE);
}

TEST_F(ItemsWindowsTest, ResultSlotRefusesAndTheWorldDropLandsBeforeThePlayer)
{
    makePlayer(4, 0);
    engine::GameObject& player = PlayerInventory::singleton->gameObject();
    player.setTag("Player");
    player.transform().setPosition({1.0f, 2.0f, 3.0f});
    put(*main, 0, ROPE, 4);
    // The tag alone turns an ordinary slot into one that takes no drops, so the rope stays where
    // it was.
    main->slots()[3]->gameObject().setTag("ResultSlot");
    dragFrom(*main, 0)->dropOn(&main->slots()[3]->gameObject());
    EXPECT_EQ(counts(*main)[0], 4);

    // Static because the hook lambda below captures nothing.
    static const Inventory* droppedFrom = nullptr;
    static std::string droppedName;
    // The fixture restores only the message box, so this hook is saved and put back within the
    // test.
    const auto previous = ItemWorldHooks::itemDroppedNotice.function();
    ItemWorldHooks::itemDroppedNotice = [](const Item& item, const Inventory* panel, bool) {
        droppedName = item.itemName;
        droppedFrom = panel;
    };
    // A null target stands for letting go outside any slot, which drops the stack into the world.
    dragFrom(*main, 0)->dropOn(nullptr);
    ItemWorldHooks::itemDroppedNotice = previous;
    auto* pickup = engine::GameObject::findObjectOfType<PickUpItem>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->itemValue, 4);
    // The pick-up appears half a unit ahead of the player along z, from 3 to 3.5.
    EXPECT_EQ(pickup->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.5f}));
    // The rope row has no model in this test, so a cube of the fallback size takes its place.
    EXPECT_EQ(pickup->transform().localScale(), engine::Vector3::one() * DragItem::FALLBACK_CUBE);
    EXPECT_EQ(droppedName, "Rope");
    EXPECT_EQ(droppedFrom, main);
    engine::Engine::step(0.02f);
    EXPECT_EQ(counts(*main)[0], EMPTY);
}

TEST_F(ItemsWindowsTest, SplitKeepsHalfRoundedDown)
{
    makePlayer(3, 0);
    put(*main, 0, ROPE, 5);
    auto* split = stackAt(*main, 0)->gameObject().addComponent<SplitItem>();
    // 5 halved and rounded down keeps 2 in place, and the other 3 go to the first empty slot.
    EXPECT_TRUE(split->split());
    EXPECT_EQ(counts(*main), (std::vector<int>{2, 3, EMPTY}));
    EXPECT_TRUE(split->split()); // 2 gives 1 and 1
    EXPECT_EQ(counts(*main), (std::vector<int>{1, 3, 1}));
    EXPECT_FALSE(split->split()); // count 1
    auto* full = stackAt(*main, 1)->gameObject().addComponent<SplitItem>();
    // This stack of 3 could be halved, but the earlier splits have filled all three slots. A
    // refused split must leave the counts alone.
    EXPECT_FALSE(full->split()); // no empty slot
    EXPECT_EQ(counts(*main), (std::vector<int>{1, 3, 1}));
}

TEST_F(ItemsWindowsTest, ResultSlotShowsEntryZeroWhenTheIndexIsOutside)
{
    engine::GameObject* panel = engine::GameObject::create("Craft");
    auto* craft = panel->addComponent<CraftSystem>();
    auto* result = engine::GameObject::create("Result", &panel->transform())->addComponent<CraftResultSlot>();
    result->craftSystem = craft;
    // An index of -1 with an empty list gives no item. Once the list has entries, the same -1
    // shows entry 0, and only an index inside the list picks its own entry.
    result->temp = -1; // LeftClick with no possible result
    EXPECT_EQ(result->shownItem(), nullptr);
    craft->possibleItems = {ItemsDBAccessor::getItemByID(ROPE), ItemsDBAccessor::getItemByID(AXE)};
    ASSERT_NE(result->shownItem(), nullptr);
    EXPECT_EQ(result->shownItem()->itemID, ROPE);
    result->temp = 1;
    EXPECT_EQ(result->shownItem()->itemID, AXE);
}

// --- campfire --------------------------------------------------------------------------------

class CampFireTest : public ItemsWindowsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the list copied below is the one it installs.
        ItemsWindowsTest::SetUp();
        // Copies the list, so the two fish rows are added to a new one; the existing rows are
        // shared pointers and are not duplicated.
        auto db = std::make_shared<ItemDataBaseList>(*ItemsDBAccessor::inventoryItemList);
        for (auto [id, type] : {std::pair{20, ItemType::Fish}, std::pair{21, ItemType::CookedFish}}) {
            ItemPtr r = row(id, type == ItemType::Fish ? "Raw Fish" : "Cooked Fish", type, 5);
            // Both fish rows get a model of their own, kept inactive so that it only serves as a
            // source for the cooking slot.
            engine::GameObject* model = engine::GameObject::create(r->itemName);
            model->setActive(false);
            r->itemModel = model;
            db->itemList.push_back(r);
        }
        ItemsDBAccessor::setList(db);
    }
    static CampFire* makeCampfire()
    {
        engine::GameObject* object = engine::GameObject::create("Campfire");
        // Inactive while it is being put together, so the cooking point exists before the campfire
        // is switched on.
        object->setActive(false);
        engine::GameObject::create("TagCenterCook", &object->transform());
        auto* campfire = object->addComponent<CampFire>();
        object->setActive(true);
        return campfire;
    }
    static ItemType slotType(const CampFire& c) { return c.cookingObject_center.getItemType(); }
};

TEST_F(CampFireTest, AFishCooksInFifteenSecondsOfGameTimeOnly)
{
    CampFire* campfire = makeCampfire();
    campfire->startCooking(ItemType::Fish);
    EXPECT_TRUE(campfire->isBusyCooking());
    // Ten steps of 0.25 s pass with game time stopped, and the timer must still show the full
    // cooking time.
    engine::Time::setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        engine::Engine::step(0.25f);
    }
    EXPECT_FLOAT_EQ(campfire->cookingObject_center.timeLeft, CampFire::COOKING_TIME);
    engine::Time::setTimeScale(1.0f);
    // 15 s in steps of 0.2 s takes 75 steps. One more is allowed for rounding, and the loop ends
    // as soon as cooking does.
    for (int i = 0; i < 76 && campfire->isBusyCooking(); ++i) {
        engine::Engine::step(0.2f);
    }
    EXPECT_FALSE(campfire->isBusyCooking());
    EXPECT_EQ(slotType(*campfire), ItemType::CookedFish);
    EXPECT_EQ(campfire->cookingObject_center.timeLeft, CookingObject::DONE);
    // Picking it up on another campfire leaves this one's slot alone.
    CampFire* other = makeCampfire();
    const PickUpItem* cooked = campfire->cookingObject_center.go->getComponent<PickUpItem>();
    ASSERT_NE(cooked, nullptr);
    EXPECT_TRUE(cooked->isEnabled());
    // Another campfire must not claim this fish; false says it was not in its slot.
    EXPECT_FALSE(other->removeItemRef(*cooked));
    // The static handler is given only the item and has to find the campfire that holds it, whose
    // slot is then free.
    CampFire::onItemPickedUpByPlayer(*cooked);
    EXPECT_TRUE(campfire->hasFreeSlot());
}

TEST_F(CampFireTest, ALongFrameEndsAtMinusOneAndRefusalsLeaveTheSlot)
{
    CookingObject slot;
    // The timer works without an item, so it can be tested alone.
    slot.startCooking(nullptr, 15.0f);
    // 15 - 20 would leave -5, but the time left is set to DONE. The call returns true only in the
    // step that finishes the cooking; the next one returns false.
    EXPECT_TRUE(slot.updateCooking(20.0f));
    EXPECT_EQ(slot.timeLeft, CookingObject::DONE);
    EXPECT_FALSE(slot.updateCooking(1.0f));

    CampFire* campfire = makeCampfire();
    engine::LogCapture capture;
    campfire->startCooking(static_cast<const Item*>(nullptr));
    EXPECT_TRUE(capture.contains("Startcooking: can't start, null item given!"));
    campfire->startCooking(ItemType::Fish);
    // A second start while busy is refused and logged, and does not restart the fish already
    // cooking.
    campfire->startCooking(ItemType::Fish);
    EXPECT_TRUE(capture.contains("Startcooking: can't start, already busy!"));
}

TEST_F(CampFireTest, TheRecordResumesCookingAndReloadsAFinishedSlot)
{
    CampFire* campfire = makeCampfire();
    campfire->startCooking(ItemType::Fish);
    // Set to 9 so that the time left and the total of 15 differ, and a mix-up of the two on
    // loading would show.
    campfire->cookingObject_center.timeLeft = 9.0f;
    engine::BinaryWriter bw;
    campfire->writeTo(bw);
    // The record is one byte for the item type and two floats, time left and then total time: 1 +
    // 4 + 4 = 9 bytes.
    ASSERT_EQ(bw.data().size(), static_cast<std::size_t>(CampFire::RECORD_BYTES));
    EXPECT_EQ(bw.data()[0], static_cast<std::uint8_t>(ItemType::Fish));

    CampFire* loaded = makeCampfire();
    engine::BinaryReader br(bw.data());
    loaded->readFrom(br);
    EXPECT_EQ(slotType(*loaded), ItemType::Fish);
    EXPECT_FLOAT_EQ(loaded->cookingObject_center.timeLeft, 9.0f);
    EXPECT_FLOAT_EQ(loaded->cookingObject_center.totalTime, 15.0f);

    // Written by hand in the same field order, for a slot whose cooking had already ended when it
    // was saved.
    engine::BinaryWriter done;
    done.writeByte(static_cast<std::uint8_t>(ItemType::CookedFish));
    done.writeFloat(CookingObject::DONE);
    done.writeFloat(15.0f);
    CampFire* finished = makeCampfire();
    engine::BinaryReader doneReader(done.data());
    finished->readFrom(doneReader);
    EXPECT_EQ(slotType(*finished), ItemType::CookedFish);
    EXPECT_FALSE(finished->isBusyCooking());
    // A slot loaded as finished has to offer its fish for pick-up straight away, without another
    // cooking step.
    EXPECT_TRUE(finished->cookingObject_center.go->getComponent<PickUpItem>()->isEnabled());
}

} // namespace
