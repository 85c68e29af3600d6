// The scatterers: the sea floor around the player, storages drifting on the sea, buoyancy, resting
// bodies, stones and nests.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "geometry/scene/Polyline.h"
#include "items/ItemsDBAccessor.h"
#include "items/StorageInventory.h"
#include "terrain/WaterManager.h"
#include "world/BirdNestsManager.h"
#include "world/FloatingItemsSpawner.h"
#include "world/MushroomsZone.h"
#include "world/ObjectInWater.h"
#include "world/ObjectsInWaterManager.h"
#include "world/PickUpItem.h"
#include "world/RandomItemDistributor.h"
#include "world/RemoveRigidbodyAfterItSleeps.h"
#include "world/SmartFloatingItem.h"
#include "world/StoneDistributor.h"
#include "world/UniversalPrefabCache.h"
#include "world/WaterItemsSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

using engine::Vector3;

// Id of the one item in the test database; the hand-scatter test looks the item up by it and
// expects it back from getItemID.
constexpr int ROCK_ID = 3;
// Step length in seconds. At the drift speed of 2 it moves a storage 0.04 m, which the quay case
// below relies on.
constexpr float DT = 0.02f;

// Leaves height out, so the crowding check compares places on the map and not depths.
float distXZ(const Vector3& a, const Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// A static box on layer 0 with its top face at `top`.
engine::GameObject* slab(const char* name, const Vector3& center, const Vector3& size)
{
    engine::GameObject* go = engine::GameObject::create(name);
    go->setStatic(true);
    go->transform().setPosition(center);
    // The box is centred on the object, so its top lies half its height above the centre: the
    // seabed at y = -5 with height 1 ends at -4.5, the height at which the tests put their listed
    // items.
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

// Gives each test a freshly reset engine and an item database that holds a single rock. The
// helpers add the water, the camera and ready-listed sea-floor items, so a test builds just the
// part of the world it needs.
class ScatterersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first: the model and the database below have to be made in the world the
        // test then runs in.
        engine::Engine::reset();
        engine::GameObject* model = engine::GameObject::create("RockModel");
        // Inactive, because it is a template to copy from; its collider should not stand in the
        // test's world.
        model->setActive(false);
        model->addComponent<engine::BoxCollider>()->setSize({0.25f, 0.25f, 0.25f});
        auto rock = std::make_shared<Item>();
        rock->itemID = ROCK_ID;
        rock->itemName = "Stone";
        rock->itemType = ItemType::Rock;
        rock->itemModel = model;
        auto database = std::make_shared<ItemDataBaseList>();
        // With only the rock in the list no other type has an item here, so the sea-floor tests
        // that spawn set spawnItemTypes to the rock alone.
        database->itemList = {rock};
        ItemsDBAccessor::setList(database);
    }
    void TearDown() override
    {
        engine::Engine::reset();
        ItemsDBAccessor::forceRefresh();
    }

    // The sea-floor spawner places nothing without a WaterManager, as a test below shows, so tests
    // that expect items call this first.
    static void addWater() { engine::GameObject::create("Water")->addComponent<WaterManager>(); }

    /// The main camera at `at`, looking along +z.
    static engine::Camera* addCamera(const Vector3& at)
    {
        engine::GameObject* cam = engine::GameObject::create("Main Camera");
        cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
        cam->transform().setPosition(at);
        return cam->addComponent<engine::Camera>();
    }

    /// A listed sea-floor pick-up at p.
    static PickUpItem* listedItem(const Vector3& p)
    {
        // Goes round the spawner's own choice of place and writes to its list directly, so the
        // upkeep tests know exactly where each item lies and how many there are.
        engine::GameObject* go =
            ItemsDBAccessor::instantiateForItemType(ItemType::Rock, RigidBodyState::NoRigidBody, 1);
        go->transform().setPosition(p);
        auto* pickup = go->getComponent<PickUpItem>();
        WaterItemsSpawner::spawned.emplace_back(pickup);
        return pickup;
    }
};

// Pins the size, the order and the shares of the spawn table. A type's share is the number of its
// entries: 18 rocks of 103 are about 17 %.
TEST_F(ScatterersTest, TheSeaFloorTableHolds103EntriesInItsRuns)
{
    const std::vector<ItemType> table = WaterItemsSpawner::loadSpawnTable();
    ASSERT_EQ(table.size(), 103u);
    std::map<ItemType, int> counts;
    for (ItemType t : table) {
        ++counts[t];
    }
    EXPECT_EQ(counts[ItemType::Rock], 18);
    EXPECT_EQ(counts[ItemType::MetalScrap], 21);
    EXPECT_EQ(counts[ItemType::Bone], 12);
    EXPECT_EQ(counts[ItemType::TreeSeed], 1);
    EXPECT_EQ(counts.size(), 28u);
    EXPECT_EQ(table.front(), ItemType::Rock);
    // The 18 rocks fill the indexes 0 to 17, so index 18 is the first entry of the next run.
    EXPECT_EQ(table[18], ItemType::MetalScrap);
    EXPECT_EQ(table.back(), ItemType::TreeSeed);
}

TEST_F(ScatterersTest, ANewGameFillsTwoRingsWithinTheirCountsAndCrowdingLimits)
{
    addWater();
    // Reaches 200 m to each side of the origin and so lies under both rings, whose outer radius is
    // 100 m.
    slab("Seabed", {0, -5, 0}, {400, 1, 400});
    WaterItemsSpawner::spawnItemTypes = {ItemType::Rock};
    const Vector3 player(0, 1, 0);
    // Has to exist before the call, since it is asked afterwards for the line logged meanwhile.
    engine::LogCapture capture;
    WaterItemsSpawner::onNewGameStarted(player);

    // Places are drawn at random and may be refused, so the counts are held between bounds: at
    // least one item, and at most 7 within 50 m and 23 from there to 100 m.
    const int inner = WaterItemsSpawner::countItemsWithingRing(player, 0, 50);
    const int outer = WaterItemsSpawner::countItemsWithingRing(player, 50, 100);
    EXPECT_GT(inner, 0);
    EXPECT_LE(inner, 7);
    EXPECT_GT(outer, 0);
    EXPECT_LE(outer, 23);
    // Each item was placed where at most 2 earlier ones lay within 5 m and at most 4 within 25 m.
    const auto& items = WaterItemsSpawner::spawned;
    for (std::size_t k = 0; k < items.size(); ++k) {
        int near = 0;
        int far = 0;
        const Vector3 pk = items[k]->transform().position();
        EXPECT_LT(pk.y, 0.0f);
        EXPECT_EQ(items[k]->sourceDistributor, DistributorType::WaterItemsSpawner);
        EXPECT_EQ(items[k]->transform().parent()->gameObject().name(), "waterItemsParent");
        EXPECT_NE(items[k]->gameObject().getComponent<RemoveRigidbodyAfterItSleeps>(), nullptr);
        // The list is in order of placement, so comparing item k with the earlier ones alone
        // rebuilds what the spawner saw when it placed k. Later items may crowd it further and
        // must not count. An item 3 m away adds to both near and far.
        for (std::size_t j = 0; j < k; ++j) {
            const float d = distXZ(items[j]->transform().position(), pk);
            near += d <= 5.0f ? 1 : 0;
            far += d <= 25.0f ? 1 : 0;
        }
        EXPECT_LE(near, 2);
        EXPECT_LE(far, 4);
    }
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "WaterItemsSpawner::onNewGameStarted: spawned " +
                                                             std::to_string(items.size()) + " items!"));
}

TEST_F(ScatterersTest, WithoutWaterOrWithTheMarkerTheSeaFloorStaysEmpty)
{
    slab("Seabed", {0, -5, 0}, {400, 1, 400});
    WaterItemsSpawner::spawnItemTypes = {ItemType::Rock};
    WaterItemsSpawner::onNewGameStarted({0, 1, 0}); // no water manager
    EXPECT_TRUE(WaterItemsSpawner::spawned.empty());

    addWater();
    // The water is there now, so from here on the marker component is the one thing that keeps the
    // floor empty.
    engine::GameObject::create("NoWaterItems")->addComponent<DisableWaterItems>();
    WaterItemsSpawner::onNewGameStarted({0, 1, 0});
    // Zero makes a pass due at once. A pass that ran would set a new interval, so finding 0
    // afterwards shows that the update returned before its countdown.
    WaterItemsSpawner::interval = 0.0f;
    WaterItemsSpawner::updateWaterItemsSpawner({0, 1, 0});
    EXPECT_TRUE(WaterItemsSpawner::spawned.empty());
    EXPECT_EQ(WaterItemsSpawner::interval, 0.0f); // no upkeep at all
}

// Lists 1 item ahead, 3 behind and 6 close by, which fills the limit of 10, then runs three
// passes. The counts go from 10 to 8 to 7, and after that they may rise by two at the most.
TEST_F(ScatterersTest, TheUpkeepKeepsTenNearOrSeenItemsAndRemovesTwoFarUnseenOnesPerPass)
{
    addWater();
    slab("Seabed", {0, -5, 0}, {400, 1, 400});
    WaterItemsSpawner::spawnItemTypes = {ItemType::Rock};
    addCamera({0, 1, 0});
    // As far away as the three behind. That this one stays while they go shows that being in view
    // protects an item.
    const engine::Ref<PickUpItem> seen = listedItem({0, -4.5f, 30}); // 30 m ahead, in view
    std::vector<engine::Ref<PickUpItem>> behind;
    for (int i = 0; i < 3; ++i) {
        behind.push_back(listedItem({static_cast<float>(i), -4.5f, -30})); // 30 m behind
    }
    for (int i = 0; i < 6; ++i) {
        listedItem({static_cast<float>(i), -4.5f, -5}); // close by
    }
    ASSERT_EQ(WaterItemsSpawner::spawned.size(), 10u);

    WaterItemsSpawner::interval = 0.0f;
    WaterItemsSpawner::updateWaterItemsSpawner({0, 1, 0});
    EXPECT_EQ(WaterItemsSpawner::interval, WaterItemsSpawner::INTERVAL_SHORT);
    EXPECT_EQ(WaterItemsSpawner::spawned.size(), 8u); // two of the three behind, no spawn this pass
    // Destruction takes effect in the step; after it the references to the two removed items read
    // as null and can be counted.
    engine::Engine::step(DT);
    EXPECT_EQ(std::count(behind.begin(), behind.end(), nullptr), 2);
    EXPECT_NE(seen, nullptr);

    WaterItemsSpawner::interval = 0.0f;
    WaterItemsSpawner::updateWaterItemsSpawner({0, 1, 0});
    // A pass may remove two, but one candidate is left: 8 - 1 = 7. The item in view and the six
    // close by stay.
    EXPECT_EQ(WaterItemsSpawner::spawned.size(), 7u); // the third one behind
    // With nothing left to remove the free slots are filled out of view, two probes a pass.
    WaterItemsSpawner::interval = 0.0f;
    WaterItemsSpawner::updateWaterItemsSpawner({0, 1, 0});
    // An upper bound, because a probe may fail to find a place: 7 items and two probes make 9 at
    // the most.
    EXPECT_LE(WaterItemsSpawner::spawned.size(), 9u);
    for (const auto& item : WaterItemsSpawner::spawned) {
        const Vector3 p = item->transform().position();
        if (item != seen && p.z >= 0.0f) {
            EXPECT_LT(p.y, 0.0f);
        }
    }
}

TEST_F(ScatterersTest, AFullSeaFloorSpawnsNothingAndChecksAgainSoon)
{
    addWater();
    slab("Seabed", {0, -5, 0}, {400, 1, 400});
    addCamera({0, 1, 0});
    for (int i = 0; i < WaterItemsSpawner::MAX_WATER_ITEMS; ++i) {
        // The furthest of them lies at x = 9, z = 2, about 9.2 m from the player, so none is far
        // enough to be removed and the list stays full.
        listedItem({static_cast<float>(i), -4.5f, 2});
    }
    WaterItemsSpawner::interval = 0.0f;
    WaterItemsSpawner::updateWaterItemsSpawner({0, 1, 0});
    EXPECT_EQ(WaterItemsSpawner::spawned.size(), 10u);
    EXPECT_EQ(WaterItemsSpawner::interval, WaterItemsSpawner::INTERVAL_SHORT);
}

// Adds what floating storages need: a cache with a shape for each prefab code, water, and a floor
// up-stream. drifter makes a storage whose place and heading the test chooses.
class FloatingTest : public ScatterersTest {
protected:
    void SetUp() override
    {
        ScatterersTest::SetUp();
        cache = engine::GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
        // The spawner may draw any of its codes, so each one gets a shape; the test then does not
        // depend on the draw.
        for (CachedPrefabCode code : FloatingItemsSpawner::codes) {
            engine::GameObject* shape = engine::GameObject::create("Floating");
            shape->setActive(false);
            shape->addComponent<engine::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
            // The storages drive this body: kinematic while they drift, handed to physics when
            // they stop.
            shape->addComponent<engine::RigidBody>();
            cache->registerPrefab(code, shape, CacheSource::AssetsPrefab);
        }
        addWater();
        slab("OpenSea", {0, -20, -500}, {1000, 1, 1000}); // up-stream of the origin
    }

    /// A drifting storage at p heading along dir, started.
    SmartFloatingItem* drifter(const Vector3& p, const Vector3& dir)
    {
        // Set by hand because the storage is spawned directly here, without an update of the
        // spawner before it.
        FloatingItemsSpawner::waterY = 0.0f;
        FloatingItemsSpawner::spawnNextFloatingItemAt(p);
        SmartFloatingItem* sfi = FloatingItemsSpawner::spawned.back().get();
        // The first frame draws a random direction, so the heading and the place are set after
        // this step; set before it, the heading would be overwritten.
        engine::Engine::step(DT);
        sfi->curDir = dir;
        sfi->transform().setPosition(p);
        return sfi;
    }

    // Not owned; the component belongs to its object in the engine.
    UniversalPrefabCache* cache = nullptr;
};

// The limit is checked before a spawn and still lets one through at ten: 10 listed become 11, and
// at 11 the update stops.
TEST_F(FloatingTest, TenListedStoragesMayGetAnEleventhButNeverATwelfth)
{
    for (int i = 0; i < 10; ++i) {
        drifter({static_cast<float>(i) * 5.0f, 0, -200}, {0, 0, 1});
    }
    ASSERT_EQ(FloatingItemsSpawner::spawned.size(), 10u);
    FloatingItemsSpawner::interval = 0.0f;
    FloatingItemsSpawner::updateFloatingItemsSpawner({0, 1, 0}, DT);
    ASSERT_EQ(FloatingItemsSpawner::spawned.size(), 11u);
    const SmartFloatingItem* eleventh = FloatingItemsSpawner::spawned.back().get();
    const Vector3 at = eleventh->transform().position();
    // The stream runs toward +z, so up-stream of a player at z = 0 is z = -500. Sideways the place
    // is random, hence a range for x.
    EXPECT_NEAR(at.z, -500.0f, 1e-3f); // 500 m up-stream
    EXPECT_LE(std::abs(at.x), 300.0f);
    EXPECT_EQ(at.y, 0.0f); // on the surface
    EXPECT_EQ(eleventh->transform().parent()->gameObject().name(), "floatingItemsParent");
    EXPECT_GE(FloatingItemsSpawner::interval, FloatingItemsSpawner::MIN_INTERVAL);
    EXPECT_LE(FloatingItemsSpawner::interval, FloatingItemsSpawner::MAX_INTERVAL);

    FloatingItemsSpawner::interval = 0.0f;
    FloatingItemsSpawner::updateFloatingItemsSpawner({0, 1, 0}, DT);
    EXPECT_EQ(FloatingItemsSpawner::spawned.size(), 11u);
    EXPECT_EQ(FloatingItemsSpawner::interval, 0.0f); // the count stops before the countdown
}

TEST_F(FloatingTest, OpenWaterKeepsTheWayAWallTurnsTowardTheFreeSideAndACloseOneStops)
{
    // Stands at x = -300, well clear of the wall and the quay added below, which lie around x = 0.
    SmartFloatingItem* free = drifter({-300, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(free->bPreferRight);
    // The answer tells whether the storage was removed for being too far away, not whether it
    // moved; it is false for the drifting, turning and stopping cases here.
    EXPECT_FALSE(free->updatePhysics({0, 1, 0}, 0.5f));
    EXPECT_EQ(free->curDir, (Vector3{0, 0, 1}));
    EXPECT_NEAR(free->transform().position().z, 1.0f, 1e-4f); // speed 2 for 0.5 s

    // A wall 50 m ahead reaching far to +x: only the plus side (toward -x) is open.
    slab("Wall", {95, 0, 50.5f}, {210, 10, 1});
    // Brings the new wall's place into physics, so that the casts of the storage can meet it.
    engine::Physics::syncTransforms();
    SmartFloatingItem* turning = drifter({0, 0, 0}, {0, 0, 1});
    // A line this way has reached x = -30 when it comes to z = 50, past the wall's end at x = -10.
    // Mirrored to +x it would be at x = 30 and meet the wall, which reaches to x = 200.
    const Vector3 plusSide = Vector3(-0.6f, 0, 1).normalized();
    EXPECT_FALSE(turning->updatePhysics({0, 1, 0}, 0.5f));
    EXPECT_NEAR(turning->transform().position().z, 1.0f, 1e-4f); // the turn shows next time
    // In this half second the heading may change by 0.25. The free side is about 0.53 away from
    // straight ahead, so the turn is not finished: the result is near (-0.24, 0, 0.93), and it is
    // not normalised.
    const Vector3 expected = Vector3::moveTowards({0, 0, 1}, plusSide, 0.25f);
    EXPECT_NEAR(turning->curDir.x, expected.x, 1e-5f);
    EXPECT_NEAR(turning->curDir.z, expected.z, 1e-5f);

    // Closer than one step: it stops, stays listed and is left to physics.
    slab("Quay", {0, 0, 20.5f}, {10, 10, 1});
    engine::Physics::syncTransforms();
    // The quay's face is at z = 20. One step covers 2 * 0.02 = 0.04 m, more than the 0.02 m left.
    SmartFloatingItem* stopping = drifter({0, 0, 19.98f}, {0, 0, 1}); // 0.02 m from the quay
    const Vector3 before = stopping->transform().position();
    EXPECT_FALSE(stopping->updatePhysics({0, 1, 0}, DT));
    EXPECT_FALSE(stopping->isEnabled());
    EXPECT_EQ(stopping->speed, 0.0f);
    EXPECT_EQ(stopping->transform().position(), before);
    ASSERT_NE(stopping->rb.get(), nullptr);
    // A drifting storage is kinematic; clearing that is what lets physics move it from now on.
    EXPECT_FALSE(stopping->rb->isKinematic());
    // The free, the turning and the stopped one: stopping does not take a storage off the list.
    EXPECT_EQ(FloatingItemsSpawner::spawned.size(), 3u);
}

TEST_F(FloatingTest, AFarStorageGoesOnlyAfterItsFirstTenSeconds)
{
    SmartFloatingItem* far = drifter({0, 0, -700}, {0, 0, 1});
    // 700 m away is too far, yet the answer is false, because its age is just 5 s. The next call
    // brings it to 5 + 6 = 11 s, past the ten seconds of grace.
    EXPECT_FALSE(far->updatePhysics({0, 1, 0}, 5.0f));
    EXPECT_TRUE(far->updatePhysics({0, 1, 0}, 6.0f));
    // The list is looked at after a step, when the destruction has taken effect.
    engine::Engine::step(DT);
    EXPECT_TRUE(FloatingItemsSpawner::spawned.empty());
}

TEST_F(FloatingTest, ALoadedStorageAndANewOneBothDrawAFreshDirectionAtTheirFirstFrame)
{
    engine::GameObject* loaded = cache->instantiatePrefab(CachedPrefabCode::CrateSmall);
    auto* si = loaded->addComponent<StorageInventory>();
    si->renderModel = CachedPrefabCode::CrateSmall;
    si->bWasModifiedFromScript = true;
    // Points up-stream on purpose: the fresh directions checked below have z > 0, so a saved one
    // that survived would be noticed.
    loaded->addComponent<SmartFloatingItem>()->setLoadedDirection({0.5f, 0, -1});
    FloatingItemsSpawner::registerLoadedFloatingStorage(*si);
    FloatingItemsSpawner::waterY = 0.0f;
    // Set by hand like waterY, since no update of the spawner runs in this test before the spawn.
    FloatingItemsSpawner::perp = {-1, 0, 0};
    FloatingItemsSpawner::spawnNextFloatingItemAt({0, -20, -500});
    engine::Engine::step(DT);

    ASSERT_EQ(FloatingItemsSpawner::spawned.size(), 2u);
    for (const auto& item : FloatingItemsSpawner::spawned) {
        const Vector3 fresh = item->curDir;
        EXPECT_NEAR(fresh.magnitude(), 1.0f, 1e-5f) << "the saved (0.5, 0, -1) is replaced";
        EXPECT_GT(fresh.z, 0.0f) << "down-stream";
        // The direction is down-stream with a small sideways part, scaled to length 1, so x stays
        // within 0.25.
        EXPECT_LE(std::abs(fresh.x), 0.25f);
        EXPECT_TRUE(item->rb->isKinematic());
    }
}

TEST_F(FloatingTest, TheMarkerStopsSpawningAndDrift)
{
    SmartFloatingItem* sfi = drifter({0, 0, 0}, {0, 0, 1});
    engine::GameObject::create("NoFloating")->addComponent<DisableFloatingItems>();
    FloatingItemsSpawner::interval = 0.0f;
    // A full second at speed 2 would carry the storage 2 m, so a position still at the origin
    // shows that it did not drift at all.
    FloatingItemsSpawner::updateFloatingItemsSpawner({0, 1, 0}, 1.0f);
    FloatingItemsSpawner::onNewGameStarted({0, 1, 0});
    // The marker stops new storages but leaves the one already listed in place.
    EXPECT_EQ(FloatingItemsSpawner::spawned.size(), 1u);
    EXPECT_EQ(sfi->transform().position(), (Vector3{0, 0, 0}));
}

TEST_F(ScatterersTest, BuoyancyDragsAndLiftsBodiesBelowTheLevel)
{
    // The lift starts 0.1 m below the level, grows by 50 per metre and ends at 150: at y = -2.1 it
    // is (2.1 - 0.1) * 50 = 100, and from -3.1 down it stays the same.
    struct Case {
        float y;
        float lift;
    };
    for (const Case c :
         {Case{0.5f, 0}, Case{-0.1f, 0}, Case{-1.1f, 50}, Case{-2.1f, 100}, Case{-3.1f, 150}, Case{-10, 150}}) {
        EXPECT_NEAR(ObjectsInWaterManager::liftAt(c.y, 0.0f), c.lift, 1e-3f) << c.y;
    }

    addWater();
    engine::GameObject* deep = engine::GameObject::create("Deep");
    deep->transform().setPosition({0, -2, 0});
    deep->addComponent<engine::BoxCollider>();
    deep->addComponent<engine::RigidBody>();
    deep->addComponent<ObjectInWater>()->initObjectInWater();
    engine::GameObject* high = engine::GameObject::create("High");
    // 3 m above the level and 5 m to the side, so it neither touches the water nor the deep body.
    high->transform().setPosition({5, 3, 0});
    high->addComponent<engine::BoxCollider>();
    high->addComponent<engine::RigidBody>();
    high->addComponent<ObjectInWater>()->initObjectInWater();
    engine::GameObject* bare = engine::GameObject::create("Bare");
    // Has no rigid body to lift, so the component takes itself off again and is missing from the
    // manager's list.
    bare->addComponent<ObjectInWater>()->initObjectInWater();
    // The test makes no manager itself; initialising the first body has to have created it.
    ASSERT_NE(ObjectsInWaterManager::Singleton.get(), nullptr);
    EXPECT_EQ(ObjectsInWaterManager::SingletonGO->name(), "ObjectsInWaterManager");
    engine::Engine::step(DT);

    EXPECT_EQ(bare->getComponent<ObjectInWater>(), nullptr);
    EXPECT_EQ(ObjectsInWaterManager::Singleton->objects.size(), 2u);
    const auto* deepBody = deep->getComponent<engine::RigidBody>();
    EXPECT_EQ(deepBody->drag(), ObjectsInWaterManager::WATER_DRAG);
    EXPECT_EQ(deepBody->angularDrag(), ObjectsInWaterManager::WATER_ANGULAR_DRAG);
    const auto* highBody = high->getComponent<engine::RigidBody>();
    EXPECT_EQ(highBody->drag(), ObjectsInWaterManager::AIR_DRAG);
    EXPECT_EQ(highBody->angularDrag(), ObjectsInWaterManager::AIR_ANGULAR_DRAG);
    // The lift (1.9 m below the level: 95 N on 1 kg) beats gravity: the deep body rises.
    for (int i = 0; i < 25; ++i) {
        // 25 steps are half a second. In that time the high body falls about 1.2 m from y = 3 and
        // is still in the air, so its speed still points down.
        engine::Engine::step(DT);
    }
    EXPECT_GT(deepBody->velocity().y, 0.0f);
    EXPECT_LT(highBody->velocity().y, 0.0f);
}

TEST_F(ScatterersTest, ABodyAsleepForFiveSecondsLosesItsRigidBody)
{
    engine::GameObject* go = engine::GameObject::create("Resting");
    go->addComponent<engine::BoxCollider>();
    auto* rb = go->addComponent<engine::RigidBody>();
    // Without gravity and without a floor nothing disturbs the body, so the calls to sleep and
    // wakeUp decide its state.
    rb->setUseGravity(false);
    RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(*go);
    // The second call is the point: it has to find the first component and add no other.
    RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(*go);
    ASSERT_EQ(go->getComponents<RemoveRigidbodyAfterItSleeps>().size(), 1u);
    engine::Engine::step(0.5f);
    rb->sleep();
    // 0.25 has an exact binary form, so twenty of them add up to exactly 5.0 and the strict
    // comparison with the limit still keeps the body.
    for (int i = 0; i < 20; ++i) { // 5 s asleep: not yet past the limit
        engine::Engine::step(0.25f);
    }
    ASSERT_NE(go->getComponent<engine::RigidBody>(), nullptr);
    rb->wakeUp();
    // One waking frame clears the count, so the 21 frames after it have to reach 5.25 s on their
    // own.
    engine::Engine::step(0.25f);
    EXPECT_EQ(go->getComponent<RemoveRigidbodyAfterItSleeps>()->sleepTime, 0.0f);
    rb->sleep();
    for (int i = 0; i < 21; ++i) {
        engine::Engine::step(0.25f);
    }
    EXPECT_EQ(go->getComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(go->getComponent<RemoveRigidbodyAfterItSleeps>(), nullptr);

    engine::GameObject* plain = engine::GameObject::create("Plain");
    RemoveRigidbodyAfterItSleeps::ensureHasThisComponent(*plain);
    EXPECT_EQ(plain->getComponent<RemoveRigidbodyAfterItSleeps>(), nullptr);
}

/// Swaps in an answer to "is a saved game being read" for one test.
class ReadingGame {
public:
    explicit ReadingGame(bool b)
    {
        saved = StoneDistributor::isReadingGame.function();
        // The unary plus turns each lambda into a plain function pointer, which gives both
        // branches one type.
        StoneDistributor::isReadingGame = b ? +[] { return true; } : +[] { return false; };
    }
    // Puts the earlier answer back at the end of the scope, also when a failed ASSERT leaves the
    // test early.
    ~ReadingGame() { StoneDistributor::isReadingGame = saved; }
    // A copy would put the answer back a second time, possibly over one set since.
    ReadingGame(const ReadingGame&) = delete;
    ReadingGame& operator=(const ReadingGame&) = delete;

private:
    std::function<bool()> saved;
};

// Adds flat ground and a stone template to the item database of the base fixture. The ground
// covers -16 to 16 in x and z and lies at y = 1, the height the tests expect things to rest at.
class TerrainScatterTest : public ScatterersTest {
protected:
    void SetUp() override
    {
        ScatterersTest::SetUp();
        auto data = std::make_shared<engine::TerrainData>();
        data->setHeightmapResolution(33);
        data->setSize(Vector3(32, 10, 32));
        engine::GameObject* ground = engine::GameObject::create("Ground");
        ground->transform().setPosition(Vector3(-16, 1, -16));
        ground->addComponent<engine::Terrain>()->terrainData = data;
        ground->addComponent<engine::TerrainCollider>();
        stoneTemplate = engine::GameObject::create("Stone");
        stoneTemplate->setActive(false);
        stoneTemplate->addComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        stoneTemplate->addComponent<engine::RigidBody>();
        // Needs the rock in the database, so the base SetUp has to run before this.
        stoneTemplate->addComponent<PickUpItem>()->setItemByType(ItemType::Rock);
    }

    engine::GameObject* stoneTemplate = nullptr;
};

TEST_F(TerrainScatterTest, StonesLieStillOnTheTerrainInsideTheHeightWindowAndOnlyInANewGame)
{
    auto makeDistributor = [this](int count, float minH) {
        engine::GameObject* go = engine::GameObject::create("Stones");
        // Inactive while the fields are filled in, so the component does not start with default
        // values; setActive below lets it begin.
        go->setActive(false);
        auto* d = go->addComponent<StoneDistributor>();
        d->pfbsToDistribute = {stoneTemplate};
        d->countToAddOnGameStart = count;
        d->minH = minH;
        d->distributorType = DistributorType::ShellsDistributor;
        go->setActive(true);
        return d;
    };
    StoneDistributor* d = makeDistributor(20, -1000);
    engine::Engine::step(DT);
    ASSERT_EQ(d->transform().childCount(), 20);
    for (int i = 0; i < 20; ++i) {
        const engine::GameObject& stone = d->transform().getChild(i)->gameObject();
        EXPECT_NEAR(stone.transform().position().y, 1.0f, 1e-3f);
        // The template has a rigid body, so its absence here shows that the distributor took it
        // off.
        EXPECT_EQ(stone.getComponent<engine::RigidBody>(), nullptr);
        EXPECT_EQ(stone.getComponent<PickUpItem>()->sourceDistributor, DistributorType::ShellsDistributor);
        // The stone's forward axis points straight up, as the ground is level.
        EXPECT_NEAR(Vector3::dot(stone.transform().forward(), Vector3::up()), 1.0f, 1e-4f);
    }
    StoneDistributor* tooLow = makeDistributor(5, 2.0f); // the ground lies below minH
    {
        // Lives to the end of the block, so the distributor made inside starts its first frame
        // while a saved game counts as being read.
        const ReadingGame reading(true);
        StoneDistributor* loading = makeDistributor(5, -1000);
        engine::Engine::step(DT);
        EXPECT_EQ(loading->transform().childCount(), 0);
    }
    EXPECT_EQ(tooLow->transform().childCount(), 0);

    // A loaded shell goes to the shells scatterers; a type nobody has leaves it where it is.
    PickUpItem* shell = engine::GameObject::create("Shell")->addComponent<PickUpItem>();
    StoneDistributor::addLoadedItem(*shell, DistributorType::StonesDistributor);
    EXPECT_EQ(shell->transform().parent(), nullptr);
    StoneDistributor::addLoadedItem(*shell, DistributorType::ShellsDistributor);
    // The distributors made here are all of the shells type; the last in the list is the one
    // expected to take the item.
    EXPECT_EQ(shell->transform().parent(), &StoneDistributor::distributors.back()->transform());
}

TEST_F(TerrainScatterTest, NestsScatterInANewGameOnlyAndNeedEvenGround)
{
    engine::GameObject* nest = engine::GameObject::create("Nest");
    nest->setActive(false);
    nest->addComponent<engine::BoxCollider>()->setSize({0.3f, 0.1f, 0.3f});
    nest->addComponent<StorageInventory>()->bWasModifiedFromScript = true;
    auto makeManager = [nest]() {
        engine::GameObject* go = engine::GameObject::create("Nests");
        go->setActive(false);
        auto* m = go->addComponent<BirdNestsManager>();
        m->pfb_nest = {nest};
        m->countToAddOnGameStart = 6;
        go->setActive(true);
        return m;
    };
    BirdNestsManager* fresh = makeManager();
    engine::Engine::step(DT);
    ASSERT_EQ(fresh->transform().childCount(), 6);
    // The storage keeps its source as an integer, hence the cast.
    EXPECT_EQ(fresh->transform().getChild(0)->gameObject().getComponent<StorageInventory>()->source,
              static_cast<int>(DistributorType::BirdNestDistributor));
    {
        const ReadingGame reading(true);
        BirdNestsManager* loaded = makeManager();
        engine::Engine::step(DT);
        EXPECT_EQ(loaded->transform().childCount(), 0);
    }

    // A pole too thin for the ten probes around its top makes the ground uneven there.
    slab("Pole", {0, 3, 0}, {0.1f, 4, 0.1f});
    // The pole stands on the ground and its top is at y = 5. It is 0.1 m wide, so probes around
    // the middle pass it by and meet the ground at y = 1, 4 m lower.
    engine::Physics::syncTransforms();
    BirdNestsManager* m = BirdNestsManager::Singleton.get();
    // At 1 the random refusal of surfaces other than terrain cannot happen, so the uneven ground
    // is what turns the nest away.
    m->chanceToSpawnOnAnyNonTerrainStaticSurface = 1.0f;
    EXPECT_FALSE(m->tryAddingItem(engine::Ray({0, 100, 0}, Vector3::down())));
    EXPECT_EQ(m->stat_didntSpawnBecauseOfUnevenGround, 1);
    EXPECT_TRUE(m->tryAddingItem(engine::Ray({5, 100, 5}, Vector3::down())));
}

TEST_F(TerrainScatterTest, MushroomKindsKeepTheirCountInsideTheOutlineAndTakeBackLoadedOnes)
{
    engine::GameObject* go = engine::GameObject::create("Zone");
    go->setActive(false);
    // The outline's nodes are relative to this object, so in the world the zone covers 2 to 6 in
    // both x and z.
    go->transform().setPosition({4, 0, 4});
    auto* outline = go->addComponent<Polyline>();
    outline->bCloseLoop = true;
    outline->nodes = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    auto* zone = go->addComponent<MushroomsZone>();
    auto kept = std::make_shared<MushroomKind>();
    kept->prefabs = {stoneTemplate};
    kept->count = 3;
    auto none = std::make_shared<MushroomKind>();
    none->prefabs = {stoneTemplate};
    zone->kinds = {kept, none};
    go->setActive(true);
    engine::Engine::step(DT);

    ASSERT_EQ(kept->instances.size(), 3u); // count 0 never spawns
    EXPECT_TRUE(none->instances.empty());
    for (const auto& m : kept->instances) {
        const Vector3 p = m->transform().position();
        EXPECT_TRUE(zone->containsPointWorldXZ(p));
        EXPECT_NEAR(p.y, 1.0f, 0.1f);
        EXPECT_EQ(m->getComponent<PickUpItem>()->sourceDistributor, DistributorType::MushroomsZone);
    }
    // A picked one grows back on a later pass, one per pass.
    engine::Object::destroy(kept->instances[0].get());
    engine::Engine::step(DT);
    zone->doUpdate(0.0f);
    EXPECT_EQ(kept->instances.size(), 3u);

    engine::GameObject* inside = engine::Object::instantiate(stoneTemplate);
    inside->setActive(true);
    // x = 5 and z = 3 lie within 2 to 6; the other item at 9, 9 does not.
    inside->transform().setPosition({5, 1, 3});
    engine::GameObject* outside = engine::Object::instantiate(stoneTemplate);
    outside->setActive(true);
    outside->transform().setPosition({9, 1, 9});
    MushroomsZone::addLoadedMushroomItem(*inside->getComponent<PickUpItem>());
    MushroomsZone::addLoadedMushroomItem(*outside->getComponent<PickUpItem>());
    EXPECT_EQ(inside->transform().parent(), &zone->transform());
    // A loaded mushroom is taken on top of the count: the kind asks for 3 and now holds 4.
    EXPECT_EQ(kept->instances.size(), 4u);
    EXPECT_EQ(none->instances.size(), 1u); // every kind with that item takes it
    EXPECT_EQ(outside->transform().parent(), nullptr);
}

TEST_F(TerrainScatterTest, HandScatteredItemsAndTheirEditorActions)
{
    auto* d = engine::GameObject::create("ByHand")->addComponent<RandomItemDistributor>();
    d->items = {ItemsDBAccessor::getItemByID(ROCK_ID)};
    d->spawnCount = 4;
    d->baseYaw = 90.0f;
    // Called directly as an editor action, and the children are counted right away: no engine step
    // runs in this test, so each action has to take effect at once.
    d->distributeRandomItem();
    ASSERT_EQ(d->transform().childCount(), 4);
    engine::Transform* first = d->transform().getChild(0);
    EXPECT_NEAR(first->position().y, 2.0f, 1e-3f); // 1 above the ground
    EXPECT_NE(first->gameObject().getComponent<engine::RigidBody>(), nullptr);
    EXPECT_NEAR(first->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(d->getItemID(0), ROCK_ID);
    // The distributor has one item, so index 1 is past the end and answers 0.
    EXPECT_EQ(d->getItemID(1), 0);

    d->removeAllRigidBodies();
    EXPECT_EQ(first->gameObject().getComponent<engine::RigidBody>(), nullptr);
    d->addAllRigidBodies();
    EXPECT_NE(first->gameObject().getComponent<engine::RigidBody>(), nullptr);
    const Vector3 before = first->position();
    // An offset added to where the items are, not a new place for them.
    d->moveAll({0, 5, 0});
    EXPECT_NEAR(first->position().y, before.y + 5.0f, 1e-4f);
    d->removeAllItemsOfType();
    EXPECT_EQ(d->transform().childCount(), 0);
}

} // namespace
