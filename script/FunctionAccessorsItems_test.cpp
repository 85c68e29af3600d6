/*
 * Runs short script lines against a small scene with a player, a main inventory, a hotbar and a
 * chest, and checks the item built-ins from the script's side. Results come back through the
 * static variables r and s, effects are read from the scene's components, and messages from the
 * captured log. The scene lives through all the lines of one test, so a later run() sees what
 * earlier ones left behind. Tests that look at messages clear the capture first, since it gathers
 * everything logged since the last clearing.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/TextAsset.h"
#include "items/StorageInventory.h"
#include "script/FunctionAccessors.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptFile.h"
#include "script/ScriptLinesTesting.h"
#include "script/ScriptManager.h"
#include "world/Buildable.h"
#include "world/CampFire.h"
#include "world/InventoryTestScene.h"
#include "world/PickUpItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace SVM {
namespace {

using namespace inventorytest;

// Number under which SetUp adds the Camp Fire row to the item list, so that the label of a placed
// campfire can be looked up.
constexpr int CAMPFIRE = 6;

class ItemFunctionsTest : public InventoryScene, protected ScriptLines {
protected:
    // Lines run with c the chest; r and s are statics the test reads.
    ItemFunctionsTest() : ScriptLines("Items", "static_var r; static_var s; ", "c = findGameObjectByName(\"Chest\"); ")
    {}
    void SetUp() override
    {
        InventoryScene::SetUp();
        // The row is added to a copy, which then replaces the list as a whole, so the list that
        // was in use is not changed in place.
        auto database = std::make_shared<ItemDataBaseList>(ItemsDBAccessor::getList());
        database->itemList.push_back(row(CAMPFIRE, "Camp Fire", ItemType::CampFire, 1));
        ItemsDBAccessor::setList(database);
        makePlayer(6, 3);
        // The name must stay "Chest": each script line starts by looking the object up under that
        // name to fill c.
        chest = engine::GameObject::create("Chest")->addComponent<StorageInventory>();
        // Cleared last, so that messages from building the scene do not count against a test.
        capture.clear();
    }

    // Adds up the items in the stacks and not the stacks themselves: one Stone and a stack of four
    // Arrows make 5.
    int chestCount() const
    {
        int n = 0;
        for (const ItemPtr& item : chest->storageItems)
            n += item->itemValue;
        return n;
    }

    // Belongs to the game object created in SetUp; the fixture only points at it.
    StorageInventory* chest = nullptr;
};

TEST_F(ItemFunctionsTest, GivingAndCountingMatchNamesCaseBlindAndTruncateCounts)
{
    run(R"(givePlayerItem("rOPE", 2.9); r = getPlayerItemCount("ROPE"); s = getPlayerItemCount("Nothing");)");
    EXPECT_EQ(var("r")->getFloatValue(), 2.0f);
    EXPECT_EQ(var("s")->getFloatValue(), 0.0f);
    // The unknown item must leave the 2 ropes of the first line untouched, which also shows that
    // the inventory is kept between lines.
    run(R"(givePlayerItem("Nothing", 3); r = getPlayerItemCount("rope");)");
    EXPECT_EQ(var("r")->getFloatValue(), 2.0f);

    PlayerInventory::mainInventory = nullptr; // no main inventory: 0 and nothing
    run(R"(givePlayerItem("Rope", 1); r = getPlayerItemCount("Rope");)");
    EXPECT_EQ(var("r")->getFloatValue(), 0.0f);
}

TEST_F(ItemFunctionsTest, ContainersFillAndEmpty)
{
    run(R"(addItemToContainer(c, "stone");)");
    EXPECT_EQ(chestCount(), 1);
    // Zero and negative counts change nothing and are not reported either, as the check on
    // problems() shows.
    run(R"(addItemToContainer(c, "Stone", 0); addItemToContainer(c, "Stone", -2);)");
    EXPECT_EQ(chestCount(), 1);
    EXPECT_TRUE(problems().empty());
    // 4.7 is cut to 4, which with the one Stone already there makes 5.
    run(R"(addItemToContainer(c, "Arrow", 4.7);)");
    EXPECT_EQ(chestCount(), 5);
    // An unknown item is reported by the storage, not by the handler, so the message carries the
    // storage's own prefix.
    run(R"(addItemToContainer(c, "Bone", 1);)");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "addItemToStorage: item Bone not found!"));
    EXPECT_EQ(chestCount(), 5);

    // Reset first, because filling the chest may have set the flag; true afterwards can then only
    // come from clearContainer.
    chest->bWasModifiedFromScript = false;
    run("clearContainer(c);");
    EXPECT_TRUE(chest->storageItems.empty());
    EXPECT_TRUE(chest->bWasModifiedFromScript);

    // An object without a storage is left alone, without a word.
    capture.clear();
    run(R"(o = createGameObject("Plain"); clearContainer(o); addItemToContainer(o, "Stone", 2);)");
    EXPECT_TRUE(problems().empty());
}

TEST_F(ItemFunctionsTest, MessagesInOrder)
{
    struct Case {
        const char* line;
        const char* message; // empty: nothing is logged
    };
    // The rows for one function follow the order of its checks, so a check moved ahead of another
    // shows up as a wrong message.
    const Case cases[] = {
        {"clearContainer();", "Function_clearContainer: got NULL arguments"},
        {"clearContainer(5);", "Function_clearContainer: got NULL GameObject"},
        {"addItemToContainer();", "Function_addItemToContainer: got NULL arguments"},
        {"addItemToContainer(c);", "Function_addItemToContainer: requires two arguments (at least)"},
        {"addItemToContainer(\"Chest\", \"Stone\");", "Function_addItemToContainer: got NULL GameObject"},
        {"getItemType(3);", "Function_getItemType: NULL object given"},
        {"getItemLabel();", "Function_getItemLabel: NULL object given"},
        {"setItemCount(c);", "Function_setItemCount: requires two arguments"},
        {"setItemCount(1, 2);", "Function_setItemCount: NULL object given"},
        {"findCraftMenuItemEntry();", "Function_findCraftMenuItemEntry: requires NON-null arg"},
        {"findHotbarItemByName();", "Function_findHotbarItemByName: requires NON-null arg"},
        {"findHotbarItemByName(\"\");", "Function_findHotbarItemByName: requires NON-null object"},
        {"setPlayerUsageLocked(5, 1);", "Function_setPlayerUsageLocked: NULL object given"},
        {"setPlayerUsageLocked(c, 1); setGameMode(\"x\"); setRandomItemsSpawnShowerEnabled(true); exitToMainMenu();",
         ""},
        {"findFirstConstructableWithType(\"Nope\"); getPlayerItemCount(); givePlayerItem();", ""},
    };
    for (const Case& c : cases) {
        // Each row is judged on its own messages only.
        capture.clear();
        run(c.line);
        const auto logged = problems();
        if (c.message[0] == '\0') {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(logged.empty()) << c.line << ": " << logged.front().text;
            continue;
        }
        // An assertion, not an expectation, because the lines below index the first message.
        ASSERT_EQ(logged.size(), 1u) << c.line;
        EXPECT_EQ(logged[0].level, engine::LogLevel::Warning) << c.line;
        EXPECT_EQ(logged[0].text, c.message) << c.line;
    }
    // A count that came back missing.
    bool bFound = false;
    const ScriptValuePtr chestHandle =
        ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(&chest->gameObject())));
    capture.clear();
    // The null pointer stands in second place, so the list has the right length and gets past the
    // check on the number of arguments.
    const std::vector<ScriptValuePtr> args{chestHandle, nullptr};
    // No thread is passed; these handlers do not use it.
    FunctionAccessors::api().callFunction(nullptr, "setItemCount", args, bFound);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_setItemCount: second argument should be count"));
}

TEST_F(ItemFunctionsTest, ItemObjectsKindsLabelsAndCounts)
{
    put(*hotbarPanel, 1, AXE, 1);
    put(*main, 0, ROPE, 3);
    engine::GameObject* pickup = engine::GameObject::create("Loose");
    pickup->addComponent<PickUpItem>()->itemValue = 1;
    engine::GameObject* floor = engine::GameObject::create("Floor");
    floor->addComponent<Buildable>()->subType = BuildableVisuals::Floor_Stone;
    engine::GameObject* fire = engine::GameObject::create("Fire");
    fire->setActive(false); // a cooking campfire has its cooking spot before it wakes
    engine::GameObject::create("TagCenterCook", &fire->transform());
    fire->addComponent<CampFire>();
    fire->setActive(true);
    engine::Engine::step(0.0f);
    // The check on problems() at the end covers all the lines of this test, so messages from
    // setting up the objects have to go first.
    capture.clear();

    // Kind and label differ on purpose: the kind is the type's name, the label is the name of the
    // item in the database.
    run(R"(a = findHotbarItemByName("Axe"); r = getItemType(a); s = getItemLabel(a);)");
    EXPECT_EQ(varText("r"), "Axe");
    EXPECT_EQ(varText("s"), "Stone Axe");
    run(R"(r = findHotbarItemByName("one A"); s = findHotbarItemByName("axe");)");
    EXPECT_NE(var("r")->getGameObject(), nullptr); // a part of the name is enough
    EXPECT_TRUE(holdsNothing("s"));                // but case counts

    run(R"(o = findGameObjectByName("Loose"); r = getItemType(o); s = getItemLabel(o); setItemCount(o, 7.8);)");
    EXPECT_TRUE(holdsNothing("r"));
    EXPECT_TRUE(holdsNothing("s"));
    EXPECT_EQ(pickup->getComponent<PickUpItem>()->itemValue, 7);

    // These two objects have no slot item, so they reach the second and third source of
    // getItemLabel.
    run(R"(r = getItemLabel(findGameObjectByName("Floor")); s = getItemLabel(findGameObjectByName("Fire"));)");
    EXPECT_EQ(varText("r"), BuildableNames::getDisplaySub(BuildableVisuals::Floor_Stone));
    EXPECT_EQ(varText("s"), "Camp Fire");
    run(R"(r = findFirstConstructableWithType("ampFi"); s = findFirstConstructableWithType("campfire");)");
    EXPECT_EQ(var("r")->getGameObject()->name(), "Fire");
    EXPECT_TRUE(holdsNothing("s"));

    // No crafting window: nothing.
    run(R"(r = findCraftMenuItemEntry("Rope");)");
    EXPECT_TRUE(holdsNothing("r"));
    EXPECT_TRUE(problems().empty());
}

TEST_F(ItemFunctionsTest, NoPlayerControllerGivesTheNullValue)
{
    run("r = getLocalPlayer();");
    // Tells a returned value of type Null from no value at all, which the other find tests check
    // with holdsNothing().
    ASSERT_NE(var("r"), ScriptAST::NullVariable);
    EXPECT_EQ(var("r")->type, ValueType::Null);
}

} // namespace
} // namespace SVM
