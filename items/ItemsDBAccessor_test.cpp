/*
 * Checks the item database at three levels: lookups over a small list built in code, parsing of
 * JSON texts with good and bad rows, and the shipped resource itself. The fixture tests swap their
 * list into the static cache of ItemsDBAccessor, while the others parse directly or drop that
 * cache first. Cache, engine objects and resources are shared by the whole process, so tests that
 * change them reset them at the end.
 */
#include "items/ItemDatabaseFile.h"
#include "items/ItemsDBAccessor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a row with only the fields the lookups need. No model is set, so a test that spawns
// pick-ups must add one.
ItemPtr row(int id, std::string name, ItemType type, int maxStack = 1)
{
    auto item = std::make_shared<Item>();
    item->itemID = id;
    item->itemName = std::move(name);
    item->itemType = type;
    item->maxStack = maxStack;
    return item;
}

// Puts the same four rows in the cache before each test. The fixture keeps its own pointer to the
// list, so a test can edit rows through database and the accessor sees the change at once.
class ItemsDBAccessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = std::make_shared<ItemDataBaseList>();
        // Id 10 and kind Axe each occur twice, so a lookup that did not take the first match would
        // show up.
        database->itemList = {row(10, "Stone Axe", ItemType::Axe), row(11, "Rope", ItemType::Rope, 10),
                              row(10, "Second Ten", ItemType::Rock), row(12, "Iron Axe", ItemType::Axe)};
        ItemsDBAccessor::setList(database);
    }
    void TearDown() override
    {
        // Without this the next test in the process would find these rows instead of loading its
        // own.
        ItemsDBAccessor::forceRefresh();
        engine::Engine::reset();
    }
    std::shared_ptr<ItemDataBaseList> database;
};

} // namespace

TEST_F(ItemsDBAccessorTest, LookupsTakeTheFirstMatchInListOrder)
{
    EXPECT_EQ(ItemsDBAccessor::getItemByID(10)->itemName, "Stone Axe");
    EXPECT_EQ(ItemsDBAccessor::getItemByID(99), nullptr);
    EXPECT_EQ(ItemsDBAccessor::getFirstItemOfType(ItemType::Axe)->itemID, 10);
    EXPECT_EQ(ItemsDBAccessor::getFirstItemOfType(ItemType::Fish), nullptr);
    // Case is ignored but the whole name must match, which is why "Iron Ax" finds nothing below.
    EXPECT_EQ(ItemsDBAccessor::getFirstItemWithName("iron AXE")->itemID, 12);
    EXPECT_EQ(ItemsDBAccessor::getFirstItemWithName("Iron Ax"), nullptr);
    EXPECT_EQ(ItemsDBAccessor::getFirstItemTypeWithName("rope"), ItemType::Rope);
    EXPECT_EQ(ItemsDBAccessor::getFirstItemTypeWithName("Nothing"), ItemType::None);
    EXPECT_EQ(ItemsDBAccessor::getItemName(ItemType::Axe), "Stone Axe");
    EXPECT_EQ(ItemsDBAccessor::getItemName(ItemType::Fish), "");
    // By list position, not by id.
    EXPECT_EQ(ItemsDBAccessor::getItemName(1), "Rope");
    // Four rows take positions 0 to 3, so 4 is the first position past the end.
    EXPECT_EQ(ItemsDBAccessor::getItemName(4), "");
    EXPECT_EQ(ItemsDBAccessor::getItemName(-1), "");
}

TEST_F(ItemsDBAccessorTest, CopiesOwnTheirCountButShareTheAttributeList)
{
    ItemPtr copy = ItemsDBAccessor::getItemByID(11);
    // Compares pointers: the lookup must return a new record, not the row in the list.
    ASSERT_NE(copy, database->itemList[1]);
    copy->itemValue = 7;
    // The attribute list is held by pointer and shared with the copy, so an entry added here lands
    // in the database row as well. The count is a plain member, so the row keeps its 1 while the
    // copy has 7.
    copy->itemAttributes->emplace_back("Slots", 12);
    EXPECT_EQ(database->itemList[1]->itemValue, 1);
    ASSERT_EQ(database->itemList[1]->itemAttributes->size(), 1u);
    EXPECT_EQ(database->itemList[1]->itemAttributes->front().attributeName, "Slots");
}

TEST_F(ItemsDBAccessorTest, RandomPicks)
{
    // A fixed seed makes the draws repeat from run to run. Fifty draws between two axes are enough
    // to see both ids, while Rope has a single row and must give 11 each time.
    engine::Random::initState(7);
    std::set<int> axes;
    for (int i = 0; i < 50; ++i) {
        axes.insert(ItemsDBAccessor::getRandomItemOfType(ItemType::Axe)->itemID);
        EXPECT_EQ(ItemsDBAccessor::getRandomItemOfType(ItemType::Rope)->itemID, 11);
    }
    EXPECT_EQ(axes, (std::set<int>{10, 12}));
    EXPECT_EQ(ItemsDBAccessor::getRandomItemOfType(ItemType::Fish), nullptr);

    // getRandomItem hands out the row itself and passes over rows without a name.
    database->itemList = {row(1, "", ItemType::Rock), row(2, "Named", ItemType::Rock), row(3, "", ItemType::Rock)};
    for (int i = 0; i < 20; ++i) {
        // Pointer equality proves that this lookup, unlike getItemByID, returns no copy.
        EXPECT_EQ(ItemsDBAccessor::getRandomItem(), database->itemList[1]);
    }
}

TEST_F(ItemsDBAccessorTest, RandomItemWithoutANamedRowIsNoneAndWarned)
{
    // An empty list and a list of nameless rows must end the same way. The capture is made anew in
    // each round, so the second warning cannot be satisfied by the first.
    for (const ItemList& rows : {ItemList{}, ItemList{row(1, "", ItemType::Rock), row(2, "", ItemType::Rock)}}) {
        database->itemList = rows;
        engine::LogCapture capture;
        EXPECT_EQ(ItemsDBAccessor::getRandomItem(), nullptr);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "ItemDataBaseList::getRandomItem:"));
    }
}

TEST_F(ItemsDBAccessorTest, PickupsFromTheModelTemplate)
{
    engine::GameObject* bare = engine::GameObject::create("BareModel");
    engine::GameObject* withBody = engine::GameObject::create("BodyModel");
    withBody->addComponent<engine::RigidBody>();
    // One template has no body and the other has one, so the requested body state is tried on
    // both. The third row, "Second Ten", keeps no model for the failure case at the end.
    database->itemList[0]->itemModel = bare;
    database->itemList[1]->itemModel = withBody;

    engine::GameObject* plain = ItemsDBAccessor::instantiateForItemType(ItemType::Axe, RigidBodyState::NoRigidBody, 3);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_TRUE(plain->activeSelf());
    const ItemPickup* plainPickup = plain->getComponent<ItemPickup>();
    ASSERT_NE(plainPickup, nullptr);
    // The count comes from the argument 3, not from the row's itemValue.
    EXPECT_EQ(plainPickup->pickedValue(), 3);
    ASSERT_NE(plainPickup->pickedItem(), nullptr);
    EXPECT_EQ(plainPickup->pickedItem()->itemType, ItemType::Axe);

    engine::GameObject* kinematic =
        ItemsDBAccessor::instantiateForItemType(ItemType::Rope, RigidBodyState::Kinematic, 1);
    ASSERT_NE(kinematic, nullptr);
    EXPECT_TRUE(kinematic->getComponent<engine::RigidBody>()->isKinematic());

    // The pick-up holds the very record it was made from.
    ItemPtr copy = ItemsDBAccessor::getItemByID(10);
    // The bare template has no body, so a non-kinematic one on the pick-up shows that Active adds
    // it.
    engine::GameObject* own = copy->instantiatePickup(1, RigidBodyState::Active);
    EXPECT_EQ(own->getComponent<ItemPickup>()->pickedItem(), copy);
    EXPECT_FALSE(own->getComponent<engine::RigidBody>()->isKinematic());

    // Opened only now, so that the empty check below covers the Fish call alone. No row has that
    // kind, which is silent; Rock finds a row without a model, which is logged.
    engine::LogCapture capture;
    EXPECT_EQ(ItemsDBAccessor::instantiateForItemType(ItemType::Fish, RigidBodyState::Active, 1), nullptr);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(ItemsDBAccessor::instantiateForItemType(ItemType::Rock, RigidBodyState::Active, 1), nullptr);
    EXPECT_TRUE(capture.contains("Item 10 name Second Ten has null model"));
}

TEST(ItemDatabaseFileTest, ReadsRowsAndSkipsBadOnes)
{
    // Rows 1, 2 and 3, counted from 0, lack a type, name an unknown kind and lack an id. That
    // makes three warnings and leaves two rows. The last row gives its kind as the number 2, which
    // is Rock.
    const char* text = R"({"items": [
        {"id": 1, "name": "Rope", "type": "Rope", "maxStack": 10, "desc": "Made of \"leaves\".",
         "icon": "Icons/Rope", "model": "Items/Rope", "attributes": [{"name": "Slots", "value": 6}]},
        {"id": 2, "name": "No type"},
        {"id": 3, "name": "Bad kind", "type": "Spoon"},
        {"name": "No id", "type": "Rock"},
        {"id": 5, "name": "Stone", "type": 2, "carryMode": "PlaceOnWall"}
    ]})";
    engine::LogCapture capture;
    auto database = ItemDatabaseFile::parse(text, "test.json");
    ASSERT_NE(database, nullptr);
    ASSERT_EQ(database->itemList.size(), 2u);
    const Item& rope = *database->itemList[0];
    EXPECT_EQ(rope.itemDesc, "Made of \"leaves\".");
    EXPECT_EQ(rope.maxStack, 10);
    EXPECT_EQ(rope.itemIconName, "Icons/Rope");
    EXPECT_EQ(rope.itemModelName, "Items/Rope");
    ASSERT_EQ(rope.itemAttributes->size(), 1u);
    EXPECT_EQ(rope.itemAttributes->front().attributeValue, 6);
    // The row at items[4] in the text is itemList[1] here, since skipped rows leave no gap. The
    // warnings keep counting by place in the text.
    EXPECT_EQ(database->itemList[1]->itemType, ItemType::Rock);
    EXPECT_EQ(database->itemList[1]->carryMode, ItemCarryMode::PlaceOnWall);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "test.json, items[2]: unknown item type \"Spoon\""));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "items[3]: missing \"id\""));
}

TEST(ItemDatabaseFileTest, EachBadFieldSkipsItsRowWithTheFirstProblem)
{
    // Each case breaks one field, except the last, which breaks three to show that only the first
    // is reported. 1e300 and 1e12 are whole numbers too large for an int, so they are refused like
    // a wrong type.
    const struct {
        const char* row;
        const char* warning;
    } cases[] = {
        {R"(5)", "a row must be an object"},
        {R"({"id": 1.5, "type": "Rock"})", "\"id\" must be a whole number"},
        {R"({"id": 1e300, "type": "Rock"})", "\"id\" must be a whole number"},
        {R"({"id": 1, "type": 1e300})", "\"type\" must name an item type"},
        {R"({"id": 1, "type": true})", "\"type\" must name an item type"},
        {R"({"id": 1, "type": "Rock", "name": 5})", "\"name\" must be a string"},
        {R"({"id": 1, "type": "Rock", "weight": "heavy"})", "\"weight\" must be a number"},
        {R"({"id": 1, "type": "Rock", "maxStack": 0})", "\"maxStack\" must be at least 1"},
        {R"({"id": 1, "type": "Rock", "carryMode": "Throw"})", "unknown carry mode \"Throw\""},
        {R"({"id": 1, "type": "Rock", "attributes": {}})", "\"attributes\" must be a list"},
        {R"({"id": 1, "type": "Rock", "attributes": [{"name": "Slots", "value": 1e12}]})",
         "an attribute needs a \"name\" string"},
        {R"({"id": 1, "type": "Rock", "attributes": [{"value": 3}]})", "an attribute needs a \"name\" string"},
        {R"({"id": "one", "type": "Spoon", "maxStack": 0})", "\"id\" must be a whole number; row skipped"},
    };
    for (const auto& c : cases) {
        engine::LogCapture capture;
        // Wrapping the row as the only list entry fixes its place at items[0], which the expected
        // warning relies on.
        auto database = ItemDatabaseFile::parse(std::string(R"({"items": [)") + c.row + "]}", "rows.json");
        // A bad row must not fail the whole text: the result is an empty database, not null.
        ASSERT_NE(database, nullptr) << c.row;
        EXPECT_TRUE(database->itemList.empty()) << c.row;
        EXPECT_EQ(capture.count(engine::LogLevel::Warning), 1) << c.row;
        EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, std::string("rows.json, items[0]: ") + c.warning))
            << c.row;
    }
}

TEST(ItemDatabaseFileTest, MalformedTextIsAnErrorWithItsLine)
{
    engine::LogCapture capture;
    EXPECT_EQ(ItemDatabaseFile::parse("{\"items\": [\n{\"id\": 1,\n}", "broken.json"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "broken.json, line 3"));
    EXPECT_EQ(ItemDatabaseFile::parse("[1, 2]", "list.json"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "expected an object with an \"items\" list"));
}

TEST(ItemDatabaseFileTest, MissingResourceGivesAnEmptyDatabaseUntilRefreshed)
{
    engine::LogCapture capture;
    EXPECT_TRUE(ItemDatabaseFile::load("/nonexistent/ItemDatabase.itemdb") == nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "ItemDatabaseFile::load: cannot read"));

    // All three steps are needed for a real miss: the path hides the content folder, clear drops
    // resources already loaded, and forceRefresh drops a database cached by an earlier test.
    engine::Paths::setContentPath("/nonexistent-content");
    engine::Resources::clear();
    ItemsDBAccessor::forceRefresh();
    EXPECT_TRUE(ItemsDBAccessor::getList().itemList.empty());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error,
                                 "ItemsDBAccessor::getList: the resource ItemDatabase could not be loaded"));
    // Forgets the first failure, so the count below covers only the second lookup.
    capture.clear();
    EXPECT_EQ(ItemsDBAccessor::getItemByID(1), nullptr);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0); // the empty database stays cached
    // Undoes the redirect and drops the empty database, which later tests would otherwise get from
    // the cache.
    engine::Paths::setContentPath({});
    engine::Resources::clear();
    ItemsDBAccessor::forceRefresh();
}

// The shipped database: a row for every kind, unique ids, and a world object for every row with a model.
TEST(ShippedItemDatabaseTest, EveryKindHasARowAndEveryModelSpawns)
{
    // Opened before the load, so parse warnings count too. One skipped row is enough to fail the
    // check below.
    engine::LogCapture capture;
    ItemsDBAccessor::forceRefresh();
    const ItemDataBaseList& database = ItemsDBAccessor::getList();
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
    std::set<int> ids;
    for (const ItemPtr& item : database.itemList) {
        // insert reports false in second when the id is already in the set, so a duplicate fails
        // here and prints its id.
        EXPECT_TRUE(ids.insert(item->itemID).second) << item->itemID;
        EXPECT_GE(item->maxStack, 1) << item->itemName;
        EXPECT_FALSE(item->itemName.empty());
    }
    // Runs over the contiguous kinds only; SPECIAL_ThrownObject needs no row to pass.
    for (int kind = 0; kind <= ItemTypeNames::LAST_CONTIGUOUS; ++kind) {
        EXPECT_NE(database.getFirstItemOfType(static_cast<ItemType>(kind)), nullptr)
            << ItemTypeNames::nameOf(static_cast<ItemType>(kind));
    }
    EXPECT_EQ(ItemsDBAccessor::getFirstItemWithName("stone axe")->itemType, ItemType::Axe_Primitive);
    const ItemPtr backpack = ItemsDBAccessor::getFirstItemOfType(ItemType::Backpack);
    ASSERT_EQ(backpack->itemAttributes->size(), 1u);
    EXPECT_EQ(backpack->itemAttributes->front().attributeName, "Slots");

    for (const ItemPtr& item : database.itemList) {
        if (item->itemModelName.empty()) {
            continue;
        }
        // Spawns from a copy because a pick-up holds the very record it was made from, which would
        // otherwise be the database row.
        engine::GameObject* pickup = item->getCopy()->instantiatePickup(2, RigidBodyState::Kinematic);
        ASSERT_NE(pickup, nullptr) << item->itemName;
        EXPECT_EQ(pickup->name(), item->itemName + "(Clone)");
        ASSERT_NE(pickup->getComponent<ItemPickup>(), nullptr);
        EXPECT_EQ(pickup->getComponent<ItemPickup>()->pickedValue(), 2);
    }
    // The same capture still runs, so a model that spawns but logs a warning or error fails as
    // well.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
    engine::Engine::reset();
    engine::Resources::clear();
    ItemsDBAccessor::forceRefresh();
}
