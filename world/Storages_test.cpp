// Storages in the world: the storages block through the template cache, and opening a storage
// into the player's panel.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Resources.h"
#include "items/ItemWorldHooks.h"
#include "items/NewCraftSystem.h"
#include "items/StorageInventory.h"
#include "player/ArmsWorldHooks.h"
#include "world/BirdNestsManager.h"
#include "world/FloatingItemsSpawner.h"
#include "world/FurnitureObject.h"
#include "world/InventoryTestScene.h"
#include "world/SmartFloatingItem.h"
#include "world/UniversalPrefabCache.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace inventorytest;

// Gives each test a template cache with four small templates, one of them furniture, and a nests
// manager for loaded bird nests to be parented to. The tests then place storages from the cache
// and save, load, carry or open them.
class StoragesTest : public InventoryScene {
protected:
    void SetUp() override
    {
        // The base scene is set up first, then the cache, because addTemplate registers through
        // the cache pointer.
        InventoryScene::SetUp();
        cache = engine::GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
        engine::GameObject::create("Nests")->addComponent<BirdNestsManager>();
        addTemplate(CachedPrefabCode::RustyBarrel, StorageType::Barrel, false);
        addTemplate(CachedPrefabCode::BirdNest, StorageType::Nest, false);
        addTemplate(CachedPrefabCode::CrateSmall, StorageType::WoodenBox, false);
        addTemplate(CachedPrefabCode::OfficeDesk, StorageType::OfficeDesk, true);
    }

    void addTemplate(CachedPrefabCode code, StorageType type, bool bFurniture)
    {
        engine::GameObject* shape = engine::GameObject::create(std::string(CachedPrefabCodeNames::nameOf(code)));
        // Templates stay inactive so that they do not count as storages of the scene; the tests
        // expect StorageInventory::storages to hold just the placed ones.
        shape->setActive(false);
        auto* storage = shape->addComponent<StorageInventory>();
        // The code is set on the component as well as used as the cache key, so a copy knows which
        // template it came from.
        storage->renderModel = code;
        storage->storageType = type;
        if (bFurniture) {
            shape->addComponent<FurnitureObject>();
        }
        cache->registerPrefab(code, shape, CacheSource::AssetsPrefab);
    }

    /// A started storage of that code, emptied of its loot, holding `stacks`.
    StorageInventory* place(CachedPrefabCode code, const std::vector<std::pair<int, int>>& stacks)
    {
        StorageInventory* storage = cache->instantiatePrefabForStorage(code);
        // The flag and the stacks go in before the step below, since that step starts the storage
        // and the start is where loot would be added.
        storage->bWasModifiedFromScript = true; // no loot
        for (const auto& [id, count] : stacks) {
            storage->addItemToStorage(id, count);
        }
        engine::Engine::step(0.02f);
        return storage;
    }

    static std::vector<std::uint8_t> writeBlock()
    {
        engine::BinaryWriter bw;
        StorageInventory::WriteAllStoragesTo(bw);
        return bw.data();
    }

    UniversalPrefabCache* cache = nullptr;
};

TEST_F(StoragesTest, BlockRoundTripKeepsAFloatingCrateANestAndFurnitureHits)
{
    StorageInventory* crate = place(CachedPrefabCode::CrateSmall, {{ROPE, 4}, {AXE, 1}});
    ItemWorldHooks::setFloatingDirection(crate->gameObject(), {0.5f, 0.0f, -1.0f});
    engine::Engine::step(0.02f); // its start draws a direction; the crate then turns as it drifts
    // Set after the step, because the start would overwrite an earlier value. The saved direction
    // is now known and is deliberately not of unit length, which tells it apart from a freshly
    // drawn one.
    crate->gameObject().getComponent<SmartFloatingItem>()->curDir = {0.5f, 0.0f, -1.0f};
    crate->transform().setPosition({3.0f, 0.5f, 7.0f});
    crate->timesOpened = 2;
    StorageInventory* nest = place(CachedPrefabCode::BirdNest, {{LEAVES, 3}});
    nest->source = StorageInventory::SOURCE_BIRD_NEST;
    StorageInventory* desk = place(CachedPrefabCode::OfficeDesk, {});
    // A health set by hand lets the check after loading show that the value came from the block.
    desk->gameObject().getComponent<FurnitureObject>()->setCurHealth(2);
    ASSERT_EQ(StorageInventory::storages.size(), 3u);

    const std::vector<std::uint8_t> bytes = writeBlock();
    // count, then the crate: code 13, 28 bytes of transform, five int32, floating 1 and 3 floats.
    engine::BinaryReader peek(bytes);
    EXPECT_EQ(peek.readInt32(), 3);
    EXPECT_EQ(peek.readInt32(), static_cast<int>(CachedPrefabCode::CrateSmall));
    // Skips 28 + 16 = 44 bytes: seven floats for position and rotation, then source, size, type
    // and one more int32. The item count comes next.
    peek.readBytes(28 + 4 * 4);
    EXPECT_EQ(peek.readInt32(), 2); // items
    EXPECT_EQ(peek.readByte(), 1);  // floating

    engine::BinaryReader br(bytes);
    // The return value is true when a record's template was not found, as the unknown code 777
    // shows further down. Faults in the stream itself are reported by the reader, so both are
    // checked.
    EXPECT_FALSE(StorageInventory::ReadAllStoragesFrom(br));
    EXPECT_FALSE(br.failed());
    // Reaching the end shows that the reader consumed as many bytes as the writer produced,
    // including the optional parts for drift and furniture.
    EXPECT_TRUE(br.atEnd());
    engine::Engine::step(0.02f);
    // Still three, not six: reading replaces the storages that were in the scene. They keep the
    // order of the block, so index 0 is the crate, 1 the nest and 2 the desk.
    ASSERT_EQ(StorageInventory::storages.size(), 3u);
    StorageInventory* loadedCrate = StorageInventory::storages[0];
    EXPECT_TRUE(loadedCrate->bLoadedFromSaveGame);
    EXPECT_EQ(loadedCrate->timesOpened, 2);
    ASSERT_EQ(loadedCrate->storageItems.size(), 2u);
    EXPECT_EQ(loadedCrate->storageItems[0]->itemValue, 4);
    EXPECT_EQ(loadedCrate->transform().position(), (engine::Vector3{3.0f, 0.5f, 7.0f}));
    auto* drift = loadedCrate->gameObject().getComponent<SmartFloatingItem>();
    ASSERT_NE(drift, nullptr);
    // Its first frame drew a fresh drift direction in place of the saved one.
    EXPECT_NE(drift->curDir, (engine::Vector3{0.5f, 0.0f, -1.0f}));
    // A drawn direction has length 1, whereas the saved (0.5, 0, -1) has a length of about 1.118.
    EXPECT_NEAR(drift->curDir.magnitude(), 1.0f, 1e-5f);
    drift->curDir = {0.5f, 0.0f, -1.0f};
    EXPECT_EQ(loadedCrate->transform().parent()->gameObject().name(), "floatingItemsParent");
    EXPECT_EQ(StorageInventory::storages[1]->transform().parent(), &BirdNestsManager::Singleton->transform());
    EXPECT_EQ(StorageInventory::storages[2]->gameObject().getComponent<FurnitureObject>()->getCurHealth(), 2);
    // Written again (with the saved direction put back), the block is the same bytes.
    EXPECT_EQ(writeBlock(), bytes);
}

TEST_F(StoragesTest, ACrateTakenIntoTheArmsStopsDriftingAndLeavesTheSpawnersCrates)
{
    StorageInventory* taken = place(CachedPrefabCode::CrateSmall, {{ROPE, 4}});
    StorageInventory* left = place(CachedPrefabCode::CrateSmall, {});
    StorageInventory* barrel = place(CachedPrefabCode::RustyBarrel, {});
    // Only the two crates are registered with the spawner. The barrel stays out, so it can show
    // that picking up a storage without a drifting part changes nothing.
    FloatingItemsSpawner::registerLoadedFloatingStorage(*taken);
    FloatingItemsSpawner::registerLoadedFloatingStorage(*left);
    ASSERT_EQ(FloatingItemsSpawner::spawned.size(), 2u);

    // Through the arms' hook, as carrying the crate calls it; a storage that never drifted is untouched.
    ArmsWorldHooks::onStoragePickedUpSafe(*barrel);
    ArmsWorldHooks::onStoragePickedUpSafe(*taken);
    // The step lets a destruction that is put off to the end of the frame take place before the
    // component is looked up.
    engine::Engine::step(0.02f);
    EXPECT_EQ(taken->gameObject().getComponent<SmartFloatingItem>(), nullptr);
    ASSERT_EQ(FloatingItemsSpawner::spawned.size(), 1u);
    // Checks which entry is left, not just how many, so removing the wrong crate from the list
    // would be noticed.
    EXPECT_EQ(FloatingItemsSpawner::spawned[0].get(), left->gameObject().getComponent<SmartFloatingItem>());
    // Only the drifting part goes: the taken crate is still a listed storage and still holds its
    // four ropes.
    ASSERT_EQ(StorageInventory::storages.size(), 3u);
    ASSERT_EQ(taken->storageItems.size(), 1u);
    EXPECT_EQ(taken->storageItems[0]->itemValue, 4);
}

TEST_F(StoragesTest, TruncatedCountsAndUnknownCodesFailTheRead)
{
    place(CachedPrefabCode::RustyBarrel, {{ROPE, 4}});
    const std::vector<std::uint8_t> bytes = writeBlock();
    // Tries each proper prefix of a valid block, from one byte up to one byte short, so the cut
    // falls inside every field in turn. The reader must report failure for each of them.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        engine::BinaryReader br(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        engine::LogCapture capture;
        StorageInventory::ReadAllStoragesFrom(br);
        EXPECT_TRUE(br.failed()) << "cut at " << cut;
    }
    // A huge item count fails before anything is allocated for it.
    engine::BinaryWriter huge;
    huge.writeInt32(1);
    huge.writeInt32(static_cast<int>(CachedPrefabCode::RustyBarrel));
    // Fills the 44 bytes between the code and the item count: seven transform floats, whose zero
    // has the same bytes as an int32 zero, and four int32 fields.
    for (int i = 0; i < 7 + 4; ++i) {
        huge.writeInt32(0);
    }
    huge.writeInt32(0x7FFFFFFF);
    // The fields after the count are present but no stacks are, so the block is far shorter than
    // its count claims.
    huge.writeByte(0);
    huge.writeInt16(1);
    engine::BinaryReader hugeReader(huge.data());
    StorageInventory::ReadAllStoragesFrom(hugeReader);
    EXPECT_TRUE(hugeReader.failed());

    engine::BinaryWriter unknown;
    unknown.writeInt32(1);
    unknown.writeInt32(777);
    // A record without items or drift takes 28 + 20 + 1 + 2 = 51 bytes after its code, so 60 zero
    // bytes are enough and the data does not run out.
    unknown.writeBytes(std::vector<std::uint8_t>(60, 0));
    engine::BinaryReader unknownReader(unknown.data());
    engine::LogCapture capture;
    // An unknown code is reported through the return value and the log, with the number in the
    // message.
    EXPECT_TRUE(StorageInventory::ReadAllStoragesFrom(unknownReader));
    EXPECT_TRUE(capture.contains("Failed to find prefab for 777"));
}

TEST_F(StoragesTest, HugeStacksSaturateAndValuesNoEnumeratorHasFailTheRecord)
{
    // One barrel: source, size and type as given, then two stacks of `each` ropes.
    const auto record = [](std::int32_t source, std::int32_t size, std::int32_t type, std::int32_t each) {
        engine::BinaryWriter bw;
        bw.writeInt32(1);
        bw.writeInt32(static_cast<int>(CachedPrefabCode::RustyBarrel));
        // Three zeros for the position, then a quaternion whose last component is 1, the identity
        // rotation.
        for (const float f : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}) {
            bw.writeFloat(f);
        }
        // The last two values are the field skipped here as 0 and the item count, which must match
        // the two stacks written by the loop below.
        for (const std::int32_t v : {source, size, type, 0, 2}) {
            bw.writeInt32(v);
        }
        // Not floating, so no direction floats may follow this byte; the stacks start right after
        // it.
        bw.writeByte(0);
        for (int i = 0; i < 2; ++i) {
            bw.writeInt32(ROPE);
            bw.writeInt32(each);
        }
        bw.writeInt16(1);
        return bw.data();
    };
    {
        // Both stacks have the same item, so loading merges them. Their sum of 4000000000 exceeds
        // the int maximum of 2147483647 and is held there instead of wrapping to a negative
        // number.
        engine::BinaryReader br(record(StorageInventory::SOURCE_DEFAULT, 0, 1, 2000000000));
        EXPECT_FALSE(StorageInventory::ReadAllStoragesFrom(br));
        engine::Engine::step(0.02f);
        ASSERT_EQ(StorageInventory::storages.size(), 1u);
        ASSERT_EQ(StorageInventory::storages[0]->storageItems.size(), 1u);
        EXPECT_EQ(StorageInventory::storages[0]->storageItems[0]->itemValue, std::numeric_limits<int>::max());
        // What it writes reads back.
        engine::BinaryReader again(writeBlock());
        // The saturated count must itself be a value the reader accepts, or a game saved in this
        // state could not be loaded.
        EXPECT_FALSE(StorageInventory::ReadAllStoragesFrom(again));
        EXPECT_FALSE(again.failed());
    }
    struct Case {
        std::int32_t source, size, type;
        const char* what;
    };
    // Each case spoils one field and keeps the others at accepted values (source 103, size 0, type
    // 1), so the reason can name only that field. The type is tried on both sides of its range,
    // with -1 and 21.
    for (const Case& c : {Case{99, 0, 1, "storages block: source: the saved value 99 names nothing"},
                          Case{103, 3, 1, "storages block: storageSize: the saved value 3 names nothing"},
                          Case{103, 0, -1, "storages block: storageType: the saved value -1 names nothing"},
                          Case{103, 0, 21, "storages block: storageType: the saved value 21 names nothing"}}) {
        engine::BinaryReader br(record(c.source, c.size, c.type, 1));
        StorageInventory::ReadAllStoragesFrom(br);
        EXPECT_TRUE(br.failed()) << c.what;
        // The whole text is compared, so a change to the reader's wording or to the field names in
        // it has to be made here too.
        EXPECT_EQ(br.failureReason(), c.what);
    }
}

TEST_F(StoragesTest, HandSetTemplatesComeBeforeTheCachedOnesAndLeaveWithTheirObject)
{
    engine::GameObject* barrel = engine::GameObject::create("HandSetBarrel");
    barrel->setActive(false);
    // Locker differs from the Barrel type of the cached template with the same code, so the type
    // of a copy tells which of the two it was made from.
    barrel->addComponent<StorageInventory>()->storageType = StorageType::Locker;
    engine::GameObject* entry = engine::GameObject::create("Entry");
    auto* manual = entry->addComponent<ManualPrefabCache>();
    manual->code = CachedPrefabCode::RustyBarrel;
    manual->pfb_ref = barrel;
    // No engine step has run since the entry was filled in, so the lookup must see a hand-set
    // template at once.
    EXPECT_EQ(cache->findGOForModel(CachedPrefabCode::RustyBarrel), barrel);
    EXPECT_EQ(cache->instantiatePrefabForStorage(CachedPrefabCode::RustyBarrel)->storageType, StorageType::Locker);
    EXPECT_NE(cache->findGOForModel(CachedPrefabCode::BirdNest), nullptr); // other codes: the list
    // Only the entry is destroyed; the barrel object still exists. The lookup can therefore stop
    // returning it only because the entry itself has gone.
    engine::Object::destroyImmediate(entry);
    EXPECT_NE(cache->findGOForModel(CachedPrefabCode::RustyBarrel), barrel);
}

TEST_F(StoragesTest, OpeningShowsTheStacksAndCountsBeforeTheEvent)
{
    makePlayer(4, 0);
    Inventory* panel = makePanel("Storage 4x1", 4);
    // The panel is chosen by the storage's size, so this field and the storageSize set below have
    // to agree.
    PlayerInventory::singleton->storageInventory4x1 = panel;
    StorageInventory* storage = place(CachedPrefabCode::RustyBarrel, {{ROPE, 4}, {AXE, 1}});
    storage->storageSize = StorageSize::Storage4x1;
    int openedSeen = -1;
    // The hook is shared by the whole program, so its function is kept here and put back after the
    // opening.
    const auto previous = ItemWorldHooks::raiseGameEvent.function();
    // The replacement lambda captures nothing and reaches the test's data through these static
    // pointers. They are assigned separately because a static initialiser would run only once,
    // even if the test were repeated.
    static int* seen = nullptr;
    static StorageInventory* watched = nullptr;
    seen = &openedSeen;
    watched = storage;
    ItemWorldHooks::raiseGameEvent = [](const std::string& name, engine::GameObject*, engine::GameObject*) {
        if (name == "OnPlayerOpenedStorageInventory") {
            *seen = watched->timesOpened;
        }
    };
    storage->openStorageNow();
    // Put back before the checks, since a failing ASSERT leaves the test early and seen points to
    // a local variable.
    ItemWorldHooks::raiseGameEvent = previous;
    // The value tells the order: 1 means the count was raised before the event, 0 that it was
    // raised after, and -1 that the event never came.
    EXPECT_EQ(openedSeen, 1);
    // The stacks fill the panel from its first slot in storage order, and the two slots left over
    // read as EMPTY.
    EXPECT_EQ(ids(*panel), (std::vector<int>{ROPE, AXE, EMPTY, EMPTY}));
    EXPECT_EQ(StorageInventory::lastGuiStorageInventory.get(), panel);
    // Taking the rope out in the panel shows in the storage at once.
    engine::Object::destroyImmediate(&stackAt(*panel, 0)->gameObject());
    // Refreshing the panel's list is what makes the removal known; the storage is then left with
    // the axe alone.
    panel->updateItemList();
    ASSERT_EQ(storage->storageItems.size(), 1u);
    EXPECT_EQ(storage->storageItems[0]->itemID, AXE);
}

} // namespace

namespace {

// Works on the shipped templates rather than the small ones built by the fixture, so a broken
// reference or a missing type in the content shows up here.
TEST(ItemsContent, ContainerWindowAndCampfireTemplatesLoadCleanly)
{
    // The capture has to exist before the first load, or messages from that load would be missed.
    engine::LogCapture capture;
    const char* names[] = {"templates/ui/CraftWindow",
                           "templates/ui/Tooltip",
                           "templates/ui/EquipmentPanel",
                           "templates/ui/DragListener",
                           "templates/ui/StorageInventory5x4",
                           "templates/ui/StorageInventory4x1",
                           "templates/ui/StorageInventory4x2",
                           "templates/storages/RustyBarrel",
                           "templates/storages/BirdNest",
                           "templates/storages/CrateSmall",
                           "templates/storages/FridgeHigh",
                           "templates/items/CampFire",
                           "templates/items/CampfireDistiller",
                           "templates/items/Mug_SaltWater",
                           "Prefabs/Item"};
    for (const char* name : names) {
        // EXPECT rather than ASSERT, so one run names every template that does not load.
        EXPECT_NE(engine::Resources::loadTemplate(name), nullptr) << name;
    }
    // Any captured line fails the test and is printed with its text, which the two counts below
    // could not show.
    for (const auto& line : capture.lines()) {
        ADD_FAILURE() << line.text;
    }
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);
    const engine::GameObject* barrel = engine::Resources::loadTemplate("templates/storages/RustyBarrel");
    const auto* storage = barrel->getComponent<StorageInventory>();
    ASSERT_NE(storage, nullptr);
    // The code stored in the template has to match the one it is cached under, because that code
    // is what a saved storage is found by.
    EXPECT_EQ(storage->renderModel, CachedPrefabCode::RustyBarrel);
    EXPECT_EQ(storage->storageType, StorageType::Barrel);
    NewCraftSystem::loadDBIfNotPResent();
    ASSERT_NE(NewCraftSystem::cdb, nullptr);
    EXPECT_GT(NewCraftSystem::cdb->recipes.size(), 20u);
    // This test has no fixture to tidy up after it, so it resets the engine itself.
    engine::Engine::reset();
}

} // namespace
