// Storage loot: the rules by storage kind against scripted rolls, the slot limits and the loops
// that must end.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "items/ItemsDBAccessor.h"
#include "items/StorageInventory.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace {

// The rolls the next draws return, in order; once used up every draw returns its minimum.
std::deque<int> scripted;

int scriptedRange(int min, int max)
{
    if (scripted.empty()) {
        return min;
    }
    const int v = scripted.front();
    scripted.pop_front();
    EXPECT_GE(v, min);
    EXPECT_LT(v, max);
    return v;
}

ItemPtr row(int id, ItemType type, int maxStack)
{
    auto item = std::make_shared<Item>();
    item->itemID = id;
    item->itemName = std::string(ItemTypeNames::nameOf(type));
    item->itemType = type;
    item->maxStack = maxStack;
    item->rarity = 50;
    return item;
}

class StorageLootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto db = std::make_shared<ItemDataBaseList>();
        int id = 1;
        for (ItemType t : {ItemType::Arrow, ItemType::MetalScrap, ItemType::Plank, ItemType::Rope, ItemType::Feather,
                           ItemType::ChickenEgg, ItemType::Painting3x4_2_Skull, ItemType::Painting6x4_2_OceanStorm,
                           ItemType::MilkCarton, ItemType::Cheese, ItemType::BottleBeer, ItemType::Knife}) {
            db->itemList.push_back(row(id++, t, t == ItemType::Knife ? 1 : 20));
        }
        ItemsDBAccessor::setList(db);
        StorageInventory::randomRange = &scriptedRange;
        scripted.clear();
    }
    void TearDown() override
    {
        scripted.clear();
        engine::Engine::reset();
        ItemsDBAccessor::forceRefresh();
    }
    StorageInventory* make(StorageType type, StorageSize size = StorageSize::Storage5x4)
    {
        auto* storage = engine::GameObject::create("Box")->addComponent<StorageInventory>();
        storage->storageType = type;
        storage->storageSize = size;
        return storage;
    }
};

TEST_F(StorageLootTest, BarrelFirstRollPicksArrowsOrATableDraw)
{
    StorageInventory* arrows = make(StorageType::Barrel);
    scripted = {4, 37}; // roll 4: arrows only, count 37 of 10..49
    arrows->autoAddItemsForCurrentStorageType();
    ASSERT_EQ(arrows->storageItems.size(), 1u);
    EXPECT_EQ(arrows->storageItems[0]->itemType, ItemType::Arrow);
    EXPECT_EQ(arrows->storageItems[0]->itemValue, 37);

    StorageInventory* drawn = make(StorageType::Barrel);
    // roll 5: one pick from allowedItems; row 7 (Plank, up to 3, 20 %) at roll 3 fires, count 2.
    scripted = {5, 1, 7, 3, 2};
    drawn->autoAddItemsForCurrentStorageType();
    ASSERT_EQ(drawn->storageItems.size(), 1u);
    EXPECT_EQ(drawn->storageItems[0]->itemType, ItemType::Plank);
    EXPECT_EQ(drawn->storageItems[0]->itemValue, 2);
}

TEST_F(StorageLootTest, NestHoldsOneEntryOrNoneWhenEveryTryFails)
{
    StorageInventory* nest = make(StorageType::Nest, StorageSize::Storage4x1);
    scripted = {1, 2, 10, 12}; // one pick; Feather row at roll 10 (< 80); count 12
    nest->autoAddItemsForCurrentStorageType();
    ASSERT_EQ(nest->storageItems.size(), 1u);
    EXPECT_EQ(nest->storageItems[0]->itemType, ItemType::Feather);

    StorageInventory* empty = make(StorageType::Nest, StorageSize::Storage4x1);
    scripted = {1};
    for (int i = 0; i < StorageInventory::MAX_PICK_TRIES; ++i) {
        scripted.push_back(3);  // Bone, not in the database either way
        scripted.push_back(99); // and its 5 % never fires
    }
    scripted.push_back(2); // a 101st try would take Feather at roll 0
    empty->autoAddItemsForCurrentStorageType();
    EXPECT_TRUE(empty->storageItems.empty());
    EXPECT_EQ(scripted.size(), 1u); // the pick gave up after exactly 100 tries
}

TEST_F(StorageLootTest, PaintingAtNinetyFiveNotNinetyFour)
{
    StorageInventory* storage = make(StorageType::Unknown);
    scripted = {94};
    storage->addRandomPaintingToStorage();
    EXPECT_TRUE(storage->storageItems.empty());
    scripted = {95, 0};
    storage->addRandomPaintingToStorage();
    ASSERT_EQ(storage->storageItems.size(), 1u);
    EXPECT_EQ(storage->storageItems[0]->itemType, ItemType::Painting3x4_2_Skull);
}

TEST_F(StorageLootTest, SlotLimitsAndStackingPastMaxStack)
{
    EXPECT_EQ(StorageInventory::getSlotLimitForType(StorageSize::Storage5x4), 20);
    EXPECT_EQ(StorageInventory::getSlotLimitForType(StorageSize::Storage4x1), 4);
    EXPECT_EQ(StorageInventory::getSlotLimitForType(StorageSize::Storage4x2), 8);
    EXPECT_EQ(StorageInventory::getSlotLimitForType(static_cast<StorageSize>(7)), 9999);

    StorageInventory* storage = make(StorageType::Unknown, StorageSize::Storage4x1);
    storage->addItemToStorage(ItemType::Rope, 15);
    storage->addItemToStorage(ItemType::Rope, 15); // one entry of 30 although maxStack is 20
    ASSERT_EQ(storage->storageItems.size(), 1u);
    EXPECT_EQ(storage->storageItems[0]->itemValue, 30);
    for (int i = 0; i < 6; ++i) {
        storage->addItemToStorage(ItemType::Knife, 1); // maxStack 1: each its own entry
    }
    EXPECT_EQ(storage->storageItems.size(), 4u);
    storage->addItemToStorage(ItemType::Rope, 0);
    storage->addItemToStorage(ItemType::Sand, 1); // no row of that kind
    EXPECT_EQ(storage->storageItems.size(), 4u);
}

TEST_F(StorageLootTest, FridgePassesEndWhenFullOrAfterTheBound)
{
    // Every roll 0: every rule fires; a 4 x 1 fridge fills in the first pass and stops.
    StorageInventory* small = make(StorageType::Fridge, StorageSize::Storage4x1);
    small->autoAddItemsForCurrentStorageType();
    EXPECT_EQ(small->storageItems.size(), 4u);

    // A database without the fridge's items never fills it: the passes stop at the bound.
    ItemsDBAccessor::setList(std::make_shared<ItemDataBaseList>());
    engine::LogCapture capture;
    StorageInventory* none = make(StorageType::Fridge);
    none->autoAddItemsForCurrentStorageType();
    EXPECT_TRUE(none->storageItems.empty());
    EXPECT_TRUE(capture.contains("stopped after 100 passes"));
}

TEST_F(StorageLootTest, EmptyKindsFillFourTimesAndStayEmptyAndFilledStoragesSkipLoot)
{
    scripted.clear();
    for (StorageType type : {StorageType::Unknown, StorageType::AncientChest}) {
        StorageInventory* storage = make(type);
        storage->Start();
        EXPECT_EQ(storage->spawnItemsAttempts, StorageInventory::MAX_SPAWN_ATTEMPTS);
        EXPECT_TRUE(storage->storageItems.empty());
    }
    StorageInventory* scripted_ = make(StorageType::WashingMachine);
    scripted_->deleteAllItems(); // a script emptied it before it started
    scripted_->Start();
    EXPECT_TRUE(scripted_->storageItems.empty());
    EXPECT_EQ(scripted_->spawnItemsAttempts, 0);
}

TEST_F(StorageLootTest, TotallyRandomFillNeedsThreeRowsAndDrawsInside)
{
    auto tiny = std::make_shared<ItemDataBaseList>();
    tiny->itemList = {row(1, ItemType::Rope, 5), row(2, ItemType::Plank, 5)};
    ItemsDBAccessor::setList(tiny);
    engine::LogCapture capture;
    StorageInventory* storage = make(StorageType::Unknown);
    storage->itemAmount = 10;
    storage->setupTotallyRandomContents();
    EXPECT_TRUE(storage->storageItems.empty());
    EXPECT_TRUE(capture.contains("none to draw from"));
}

} // namespace
