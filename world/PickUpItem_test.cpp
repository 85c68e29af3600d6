// Picking up loose items, traps snapping shut, and the pickups block.
#include "creatures/AIObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "player/ArmsWorldHooks.h"
#include "player/FirstPersonController.h"
#include "player/PlacingHooks.h"
#include "world/CampFire.h"
#include "world/InventoryTestScene.h"
#include "world/PickUpItem.h"
#include "world/Trap.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace inventorytest;

// Records the name of each refused pick-up on top of the inventory scene. The notice hook is a
// static of PickUpItem, so it is filled in SetUp and emptied in TearDown; left filled, it would go
// on recording in later tests of the same process.
class PickUpTest : public InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        PickUpItem::onPickupFailedNotice = [](const PickUpItem& item, const Inventory*) {
            refused.push_back(item.getName());
        };
        // The list is static, because the captureless hook lambda must reach it, and so it
        // outlives a single test and has to be emptied before each one.
        refused.clear();
    }
    void TearDown() override
    {
        PickUpItem::onPickupFailedNotice = nullptr;
        InventoryScene::TearDown();
    }

    /// The player with a 2 x 2 main panel and a hotbar of 2, standing at the origin.
    void makeTaggedPlayer()
    {
        makePlayer(4, 2);
        main->width = 2;
        main->height = 2;
        // Pick-ups look for the object tagged "Player", so the name alone would not be enough.
        engine::GameObject::find("Player")->setTag("Player");
    }

    // Makes the pick-up by hand, without the item's model. The record and count are set after the
    // component has woken, so the pick-up is in the registry before it has an item.
    static PickUpItem* loose(int id, int count, const engine::Vector3& at)
    {
        engine::GameObject* go = engine::GameObject::create("Loose");
        go->transform().setPosition(at);
        auto* pickup = go->addComponent<PickUpItem>();
        pickup->setPickedItem(ItemsDBAccessor::getItemByID(id), count);
        return pickup;
    }

    static inline std::vector<std::string> refused;
};

TEST_F(PickUpTest, TakenWithinThreeMetresOnly)
{
    makeTaggedPlayer();
    // The player stands at the origin, so this one lies at exactly PICKUP_RANGE, which still
    // counts as near enough, while 3.01 m is just outside.
    PickUpItem* atRange = loose(STONE, 2, {3.0f, 0.0f, 0.0f});
    PickUpItem* beyond = loose(ROPE, 1, {0.0f, 0.0f, 3.01f});
    beyond->checkForPickup();
    EXPECT_FALSE(beyond->gameObject().isDestroyPending());
    atRange->checkForPickup();
    EXPECT_TRUE(atRange->gameObject().isDestroyPending());
    // The list is brought up to date before the counts are read. The whole count of 2 moves with
    // one pick-up, and the rope left lying adds nothing.
    main->updateItemList();
    EXPECT_EQ(main->getItemCount(STONE), 2);
    EXPECT_EQ(main->getItemCount(ROPE), 0);

    // Fruit still growing stays on its tree, however near.
    PickUpItem* growing = loose(LEAVES, 1, {});
    // The pick-up lies on the player's own spot and the panel has free slots, so only the growing
    // state can be what refuses it.
    growing->itemState = ItemState::Growing;
    growing->checkForPickup();
    EXPECT_FALSE(growing->gameObject().isDestroyPending());
}

TEST_F(PickUpTest, AFullPanelTakesOnlyWhatFitsAStackAndIgnoresTheHotbar)
{
    makeTaggedPlayer();
    // All four slots of the panel are taken, so another stone can only go onto the stack of 5 in
    // slot 0.
    put(*main, 0, STONE, 5);
    put(*main, 1, ROPE, 1);
    put(*main, 2, AXE, 1);
    put(*main, 3, ARROW, 1);
    main->updateItemList();

    // 5 + 5 makes 10, which the stack still holds, so the pick-up succeeds without a free slot.
    PickUpItem* fits = loose(STONE, 5, {});
    fits->checkForPickup();
    EXPECT_TRUE(fits->gameObject().isDestroyPending());
    EXPECT_EQ(counts(*main)[0], 10);

    // Too many for the stack: refused although both hotbar slots are empty.
    PickUpItem* tooMany = loose(STONE, 1, {});
    tooMany->checkForPickup();
    EXPECT_FALSE(tooMany->gameObject().isDestroyPending());
    // Exactly one entry: the pick-up that fitted sent no failure notice, and the one refused sent
    // a single notice with its item's name.
    EXPECT_EQ(refused, std::vector<std::string>{"Stone"});
    EXPECT_EQ(counts(*hotbarPanel), (std::vector<int>{EMPTY, EMPTY}));
}

TEST_F(PickUpTest, RegistryNearestAndTheLodGroup)
{
    // Both lie 2 m from the origin on opposite sides, so only their order in the registry can
    // decide which is nearest.
    PickUpItem* a = loose(STONE, 1, {2.0f, 0.0f, 0.0f});
    PickUpItem* b = loose(ROPE, 1, {-2.0f, 0.0f, 0.0f});
    auto* bulbObject = engine::GameObject::create("Bulb");
    bulbObject->addComponent<PickupableLightbulb>();
    // No engine step has run yet, so this also shows that pick-ups join the registry on waking and
    // not at Start.
    EXPECT_EQ(PickUpItem::items, (std::vector<PickUpItem*>{a, b})) << "bulbs stay out";

    EXPECT_EQ(PickUpItem::findNearestPickup({}), a) << "the earliest on a tie";
    // The ignore list holds game objects, not pick-ups. With a skipped, b wins at the same
    // distance.
    const std::vector<engine::GameObject*> ignore{&a->gameObject()};
    EXPECT_EQ(PickUpItem::findNearestPickup({}, &ignore), b);

    // The mesh sits on a child and is added after the pick-up woke, yet before the step. The group
    // must therefore be built at Start and take in the renderers of children; a step of zero
    // seconds is enough for that.
    engine::GameObject::create("Mesh", &a->transform())->addComponent<engine::MeshRenderer>();
    engine::Engine::step(0.0f);
    const auto* lod = a->gameObject().getComponent<engine::LODGroup>();
    ASSERT_NE(lod, nullptr);
    ASSERT_EQ(lod->lodCount(), 1);
    EXPECT_FLOAT_EQ(lod->getLODs()[0].screenRelativeTransitionHeight, 0.01f);
    EXPECT_EQ(lod->getLODs()[0].renderers.size(), 1u);

    // Immediate destruction runs OnDestroy at once, so the registry can be checked without another
    // step. Only b's entry goes.
    engine::Object::destroyImmediate(&b->gameObject());
    EXPECT_EQ(PickUpItem::items, std::vector<PickUpItem*>{a});
}

// A trap with its movable jaw, armed.
Trap* armedTrap()
{
    engine::GameObject* go = engine::GameObject::create("Trap");
    // The collider and the jaw are in place before setupTrap runs, because arming works on the
    // finished object: the collider is a trigger afterwards.
    go->addComponent<engine::BoxCollider>();
    auto* trap = go->addComponent<Trap>();
    trap->sideA = engine::GameObject::create("SideA", &go->transform());
    trap->setupTrap();
    return trap;
}

// Both entries are called by hand with no step between them, so the trap must change state within
// the first call. The second entrant then finds it no longer open and is neither hurt nor logged.
TEST(TrapTest, TheFirstEntrantIsHurtAndTheSecondFindsItClosing)
{
    // These tests have no fixture, so each resets the engine itself at the start and again at the
    // end, leaving no objects behind for the next.
    engine::Engine::reset();
    Trap* trap = armedTrap();
    EXPECT_TRUE(trap->isTrapOpen());
    EXPECT_TRUE(trap->gameObject().getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(trap->gameObject().layer(), engine::LayerMask::nameToLayer("TriggerTrap"));
    // armedTrap adds no pick-up, so this one was added by arming. The hint it gives for saving
    // follows the state of the trap beside it.
    ASSERT_NE(trap->gameObject().getComponent<PickUpItem>(), nullptr);
    EXPECT_EQ(trap->gameObject().getComponent<PickUpItem>()->getSaveObjectTypeHint(), SaveObjectTypeHint::Trap_Open);

    auto entrant = [](const char* name) {
        engine::GameObject* go = engine::GameObject::create(name);
        auto* box = go->addComponent<engine::BoxCollider>();
        // Health is set above the 100000 a creature loses, so that the exact damage can be read
        // off: 200000 - 100000 leaves 100000 for the wolf, and the deer keeps all of it.
        go->addComponent<AIObject>()->health = 200000.0f;
        return box;
    };
    engine::BoxCollider* wolf = entrant("Wolf");
    engine::BoxCollider* deer = entrant("Deer");
    engine::LogCapture capture;
    trap->OnTriggerEnter(wolf);
    trap->OnTriggerEnter(deer);
    EXPECT_FLOAT_EQ(wolf->gameObject().getComponent<AIObject>()->health, 100000.0f);
    EXPECT_FLOAT_EQ(deer->gameObject().getComponent<AIObject>()->health, 200000.0f);
    EXPECT_TRUE(capture.contains("TriggerTrap entered by Wolf"));
    EXPECT_FALSE(capture.contains("TriggerTrap entered by Deer"));
    EXPECT_TRUE(trap->isTrapClosing());
    EXPECT_FALSE(trap->isTrapClosed()) << "a snapped trap stays closing";

    // 720 degrees a second: half-way after 1/32 s, shut at 45 and no further.
    trap->updateClosing(1.0f / 32.0f);
    EXPECT_NEAR(trap->sideA->transform().localEulerAngles().x, 22.5f, 1e-3);
    // A full second would turn the jaw by 720 degrees more, to 742.5, which reads as 22.5 again.
    // The jaw must stop at 45 instead of running on.
    trap->updateClosing(1.0f);
    EXPECT_NEAR(trap->sideA->transform().localEulerAngles().x, 45.0f, 1e-3);
    engine::Engine::reset();
}

// The player's collider and its health are on different objects: the trap gets from the collider's
// object to the target through the controller's myAIObject. 100 - 10 leaves 90.
TEST(TrapTest, ThePlayerTakesTenThroughItsOwnTarget)
{
    engine::Engine::reset();
    Trap* trap = armedTrap();
    engine::GameObject* player = engine::GameObject::create("Player");
    auto* box = player->addComponent<engine::BoxCollider>();
    auto* fpc = player->addComponent<FirstPersonController>();
    engine::GameObject* body = engine::GameObject::create("PlayerTarget");
    auto* ai = body->addComponent<AIObject>();
    ai->health = 100.0f;
    fpc->myAIObject = ai;
    trap->OnTriggerEnter(box);
    EXPECT_FLOAT_EQ(ai->health, 90.0f);
    EXPECT_TRUE(trap->isTrapClosing());

    // The player's own target entering by itself takes 10 too, not the creatures' 100000.
    AIObject::localPlayer = ai;
    // This collider is on the target itself, where there is no controller, so localPlayer is what
    // tells the player from a creature. The damage adds up on the same target, 90 to 80.
    auto* targetBox = body->addComponent<engine::BoxCollider>();
    // A fresh trap is needed, since the first one is already closing and would ignore the entry.
    armedTrap()->OnTriggerEnter(targetBox);
    EXPECT_FLOAT_EQ(ai->health, 80.0f);
    engine::Engine::reset();
}

TEST(PickupHandsHooksTest, PlacedTrapsArmAndPaintingsLoseTheirPhysics)
{
    engine::Engine::reset();
    // The trap starts without a pick-up. The hooks are called in the order of holding and then
    // placing: switched off in the hands, switched on and armed when set down.
    engine::GameObject* held = engine::GameObject::create("HeldTrap");
    auto* trap = held->addComponent<Trap>();
    ArmsWorldHooks::disableTrapSafe(*held);
    EXPECT_FALSE(trap->isEnabled());
    ArmsWorldHooks::setupTrapSafe(*held);
    EXPECT_TRUE(trap->isEnabled());
    EXPECT_TRUE(trap->isTrapOpen());
    // The hook itself is called here and not a Safe wrapper, so it must be known to be filled
    // first.
    ASSERT_NE(PlacingHooks::isLooseItem, nullptr);
    EXPECT_TRUE(PlacingHooks::isLooseItem(*held)) << "an armed trap can be taken again";
    ArmsWorldHooks::removePickUpItemSafe(*held);
    // Destruction is deferred, so the component can still be found and only its pending mark shows
    // that it was removed. The trap object itself stays.
    EXPECT_TRUE(held->getComponent<PickUpItem>()->isDestroyPending());

    engine::GameObject* placed = engine::GameObject::create("Painting");
    auto* body = placed->addComponent<engine::RigidBody>();
    placed->addComponent<Painting>()->itemType = ItemType::Painting4x3_4_Crab;
    // The painting has no pick-up until it is placed, so it does not count as a loose item yet.
    EXPECT_FALSE(PlacingHooks::isLooseItem(*placed));
    ArmsWorldHooks::placePaintingSafe(*placed);
    ASSERT_NE(placed->getComponent<PickUpItem>(), nullptr);
    // The body lives on until the deferred destruction takes effect. Being kinematic already, it
    // cannot fall or be pushed in the meantime.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->isDestroyPending());
    engine::Engine::reset();
}

// Sets up a database of three items whose models are inactive objects in the scene. Pick-ups are
// then made from these models both by spawn and by the reading of the block.
class PickupsBlockTest : public ::testing::Test {
protected:
    static constexpr int STONE_ID = 4;
    static constexpr int FRUIT_ID = 6;
    static constexpr int TRAP_ID = 7;

    void SetUp() override
    {
        engine::Engine::reset();
        auto database = std::make_shared<ItemDataBaseList>();
        database->itemList = {row(STONE_ID, "Stone", ItemType::Rock, 10), row(FRUIT_ID, "Banana", ItemType::Banana, 5),
                              row(TRAP_ID, "Trap", ItemType::Trap, 1)};
        database->itemList[0]->itemModel = inactive("Stone");
        // The model's name already carries a "(Clone)", so the round trip can check that more than
        // one such suffix is removed: the fruit must come back as Banana_pickup0.
        database->itemList[1]->itemModel = inactive("Banana(Clone)");
        engine::GameObject* trapModel = inactive("Trap");
        auto* trap = trapModel->addComponent<Trap>();
        // The jaw is a child of the model, so each copy of the trap gets a jaw of its own that can
        // be turned without touching the model.
        trap->sideA = engine::GameObject::create("SideA", &trapModel->transform());
        database->itemList[2]->itemModel = trapModel;
        ItemsDBAccessor::setList(database);
    }
    void TearDown() override
    {
        engine::Engine::reset();
        // Drops the three-item list, so that later tests do not go on using it.
        ItemsDBAccessor::forceRefresh();
    }

    static engine::GameObject* inactive(const char* name)
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setActive(false);
        return go;
    }
    static PickUpItem* spawn(int id, int value, const engine::Vector3& at, RigidBodyState rbs)
    {
        // Goes through the item's own model, so the object has what a reloaded one has: a trap
        // gets its Trap component, and the body follows the state asked for.
        engine::GameObject* go = ItemsDBAccessor::getItemByID(id)->instantiatePickup(value, rbs);
        go->transform().setPosition(at);
        return go->getComponent<PickUpItem>();
    }
    static std::vector<std::uint8_t> write()
    {
        engine::BinaryWriter bw;
        PickUpItem::WriteAllItemsTo(bw);
        return bw.data();
    }
    // Null both when no object has the name and when the object has no pick-up.
    static PickUpItem* named(const std::string& name)
    {
        engine::GameObject* go = engine::GameObject::find(name);
        return go != nullptr ? go->getComponent<PickUpItem>() : nullptr;
    }
};

TEST_F(PickupsBlockTest, RoundTripOfFruitAStoneAndASnappedTrap)
{
    engine::GameObject* treeObject = engine::GameObject::create("Tree");
    auto* tree = treeObject->addComponent<Tree>();
    tree->treeIndex = 4;
    PickUpItem* fruit = spawn(FRUIT_ID, 2, {1.0f, 2.0f, 3.0f}, RigidBodyState::NoRigidBody);
    fruit->ownerTree = tree;
    PickUpItem* stone = spawn(STONE_ID, 7, {-1.0f, 0.0f, 0.0f}, RigidBodyState::Kinematic);
    stone->sourceDistributor = DistributorType::StonesDistributor;
    stone->transform().setRotation(engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
    PickUpItem* trapPickup = spawn(TRAP_ID, 1, {5.0f, 0.0f, 5.0f}, RigidBodyState::NoRigidBody);
    Trap* trap = trapPickup->gameObject().getComponent<Trap>();
    trap->setupTrap();
    // The trap snaps but no time passes before the save, so its jaw has not turned yet. Loading
    // must still show it fully shut.
    trap->closeTrap();
    // Cooking on a campfire: left out.
    PickUpItem* cooking = spawn(STONE_ID, 1, {}, RigidBodyState::NoRigidBody);
    cooking->ownerCampfire = engine::GameObject::create("Fire")->addComponent<CampFire>();
    // Disabled, as an arrow on a bow's string: left out too.
    spawn(STONE_ID, 1, {2.0f, 0.0f, 0.0f}, RigidBodyState::NoRigidBody)->setEnabled(false);

    const std::vector<std::uint8_t> bytes = write();
    // Five pick-ups are live, but the cooking one and the disabled one are skipped: 4 + 3 * 43 =
    // 133 bytes.
    ASSERT_EQ(bytes.size(), 4u + 3u * 43u);
    // Writing itself fills ownerTreeIndex, here with the tree's 4. The stone has no tree and goes
    // from the field's initial 0 to -1.
    EXPECT_EQ(fruit->ownerTreeIndex, 4);
    EXPECT_EQ(stone->ownerTreeIndex, -1);

    engine::BinaryReader br(bytes);
    engine::LogCapture capture;
    // False means success here. The five old pick-ups are still live when reading starts and must
    // be gone afterwards, which leaves the 3 loaded ones.
    EXPECT_FALSE(PickUpItem::ReadAllItemsFrom(br));
    EXPECT_TRUE(br.atEnd());
    EXPECT_TRUE(capture.contains("ReadAllItemsFrom: total items 3, water items 0"));
    ASSERT_EQ(PickUpItem::items.size(), 3u);

    // The number in the name is the place of the record in the block, which follows the waking
    // order: fruit 0, stone 1, trap 2.
    PickUpItem* fruit2 = named("Banana_pickup0");
    ASSERT_NE(fruit2, nullptr) << "every (Clone) is stripped";
    EXPECT_EQ(fruit2->ownerTreeIndex, 4);
    EXPECT_EQ(fruit2->itemValue, 2);
    EXPECT_EQ(fruit2->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));

    PickUpItem* stone2 = named("Stone_pickup1");
    ASSERT_NE(stone2, nullptr);
    EXPECT_EQ(stone2->itemValue, 7);
    EXPECT_EQ(stone2->ownerTreeIndex, -1);
    EXPECT_EQ(stone2->sourceDistributor, DistributorType::StonesDistributor);
    EXPECT_EQ(stone2->getRigidBodyState(), RigidBodyState::Kinematic);
    EXPECT_NEAR(stone2->transform().rotation().eulerAngles().y, 90.0f, 1e-3);

    PickUpItem* trap2 = named("Trap_pickup2");
    ASSERT_NE(trap2, nullptr);
    const Trap* loadedTrap = trap2->gameObject().getComponent<Trap>();
    // A shut trap is still in the closing state after loading, just as after snapping in play; the
    // jaw's 45 degrees show that it has finished.
    EXPECT_TRUE(loadedTrap->isTrapClosing());
    EXPECT_NEAR(loadedTrap->sideA->transform().localEulerAngles().x, 45.0f, 1e-3) << "shut at once";
    EXPECT_EQ(trap2->getSaveObjectTypeHint(), SaveObjectTypeHint::Trap_Closed);
}

TEST_F(PickupsBlockTest, EmptyUnknownIdAndTruncatedBlocks)
{
    spawn(STONE_ID, 1, {}, RigidBodyState::NoRigidBody);
    {
        engine::BinaryWriter bw;
        // A block of just the count is valid, and reading it still removes the stone spawned
        // above.
        bw.writeInt32(0);
        engine::BinaryReader br(bw.data());
        EXPECT_FALSE(PickUpItem::ReadAllItemsFrom(br));
        EXPECT_FALSE(br.failed());
        EXPECT_TRUE(PickUpItem::items.empty()) << "reading clears the old pick-ups";
    }

    spawn(STONE_ID, 1, {}, RigidBodyState::NoRigidBody);
    std::vector<std::uint8_t> one = write();
    // Item id 99 is not in the database: the block fails.
    std::vector<std::uint8_t> unknown = one;
    // Skips the 4 bytes of the count and the 28 of the record's transform to reach the lowest byte
    // of the item id, turning 4 into 99.
    unknown[4 + 28] = 99;
    {
        engine::BinaryReader br(unknown);
        engine::LogCapture capture;
        EXPECT_TRUE(PickUpItem::ReadAllItemsFrom(br));
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error,
                                     "ReadAllItemsFrom: item with ID 99 not found in ItemsDBAccessor!"));
    }

    // A count of 2 with one record: the reader fails and nothing is made.
    std::vector<std::uint8_t> cut = one;
    // Raises the lowest byte of the count from 1 to 2. Two records need 86 bytes but only 43
    // follow, so the count is refused before the first record is used.
    cut[0] = 2;
    engine::BinaryReader br(cut);
    // The return value is not looked at, since this failure shows in the reader.
    PickUpItem::ReadAllItemsFrom(br);
    EXPECT_TRUE(br.failed());
    EXPECT_TRUE(PickUpItem::items.empty());
}

} // namespace
