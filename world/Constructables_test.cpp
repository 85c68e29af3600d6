// Placed campfires, torches and pots: hits, fire and water, plants, and the constructables block.
#include "common/Notifications.h"
#include "common/SaveBlocks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Light.h"
#include "items/ItemsDBAccessor.h"
#include "player/FirstPersonArms.h"
#include "player/PlayerHooks.h"
#include "world/CampFire.h"
#include "world/CommonPrefabs.h"
#include "world/ConstructableStandingTorch.h"
#include "world/Pot.h"
#include "world/SavedObjectNames.h"
#include "world/StandingTorch.h"
#include "world/Tree.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One step of this length lets a frame pass: it starts freshly placed objects and carries out
// pending destroys.
constexpr float DT = 0.02f;
constexpr float LONG_STEP = 0.25f; // a frame short enough for the engine to take whole [Units: s]

// Runs n long frames, so steps(4) is 4 * 0.25 = 1 s of game time.
void steps(int n)
{
    for (int i = 0; i < n; ++i) {
        engine::Engine::step(LONG_STEP);
    }
}

// The list is static because the sink lambda captures nothing and has to reach it from outside the
// fixture. It outlives each test, so SetUp empties it.
std::vector<std::string>& notices()
{
    static std::vector<std::string> lines;
    return lines;
}

class ConstructablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        notices().clear();
        Notifications::setSink(
            [](const std::string& s, const engine::Color&, engine::FontStyle, bool) { notices().push_back(s); });
    }
    // Several tests expect exact counts in the registry, so they depend on this reset leaving
    // nothing over from the test before.
    void TearDown() override
    {
        Notifications::setSink(nullptr);
        engine::Engine::reset();
    }

    /// A placed object of the item's template at p, started.
    static engine::GameObject* place(ItemType type, const engine::Vector3& p)
    {
        engine::GameObject* object = ItemsDBAccessor::instantiateForItemType(type, RigidBodyState::NoRigidBody, 1);
        // ASSERT can't be used in a function that returns a value, so a failure is recorded here
        // and null goes back to the caller.
        EXPECT_NE(object, nullptr) << ItemTypeNames::nameOf(type);
        if (object == nullptr) {
            return nullptr;
        }
        // This has to go before the object counts as placed: the constructables block leaves out
        // whatever still carries a pick-up.
        SavedObjectNames::removePickUp(*object);
        object->transform().setPosition(p);
        // Kinds without a StandingTorch, such as the campfire and the pot, skip this. A torch is
        // marked as placed before its first frame runs.
        if (auto* torch = object->getComponent<StandingTorch>()) {
            torch->makePlaced();
        }
        engine::Engine::step(DT);
        return object;
    }

    // Runs the block's own write and returns a reader at the start of the bytes, where the int32
    // record count stands.
    static engine::BinaryReader written()
    {
        engine::BinaryWriter bw;
        SaveBlocks::find(SaveBlockSlot::Constructables)->write(bw);
        return engine::BinaryReader(bw.data());
    }

    /// Deletes every constructable, reads the block and starts what it made; true when it failed.
    static bool reload(engine::BinaryReader br)
    {
        // The reader is used from its current position, so a caller that has already looked into
        // the bytes must rewind it first.
        const SaveBlock* block = SaveBlocks::find(SaveBlockSlot::Constructables);
        block->beforeRead();
        const bool bFailed = block->read(br);
        engine::Engine::step(DT);
        return bFailed;
    }
};

// Each kind goes through the same sequence: one hammer hit, two hits with a working tool, then the
// third that destroys it.
TEST_F(ConstructablesTest, ThreeAxeOrPickHitsDestroyEachKindAndAHammerCountsNothing)
{
    ASSERT_NE(PlayerHooks::onAttackWorldObject, nullptr);
    const struct {
        ItemType kind;
        ItemType tool;
        const char* name;
    } cases[] = {
        {ItemType::CampFire, ItemType::Axe, "Campfire"},
        {ItemType::StandingTorch, ItemType::Pick, "Standing Torch"},
        {ItemType::TirePot, ItemType::Axe, "Tire Planter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        notices().clear();
        engine::GameObject* object = place(c.kind, {});
        ASSERT_NE(object, nullptr);
        // Held as a Ref, which tests false once the object is destroyed; a plain pointer could not
        // be checked after the last hit.
        engine::Ref<Constructable> constructable = object->getComponent<Constructable>();
        engine::LogCapture capture;
        // The hammer must neither raise the count nor show a notice, otherwise the third tool hit
        // below would be the fourth counted one.
        PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, *object, ItemType::Hammer);
        EXPECT_EQ(constructable->hitsTaken, 0);
        EXPECT_TRUE(notices().empty());
        for (int hit = 0; hit < 2; ++hit) {
            PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, *object, c.tool);
        }
        // A destroy takes effect in a step, so without this frame a constructable lost too early
        // would still look alive on the next line.
        engine::Engine::step(DT);
        ASSERT_TRUE(constructable);
        EXPECT_EQ(notices().back(), std::string("You've hit ") + c.name + "! Hit it few more times to destroy it.");
        PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, *object, c.tool);
        engine::Engine::step(DT);
        EXPECT_FALSE(constructable);
        EXPECT_EQ(notices().back(), std::string("You've hit ") + c.name + " and destroyed it.");
        // The capture has been open since before the hammer hit, so this covers all four hits of
        // the current kind.
        EXPECT_FALSE(capture.contains(engine::LogLevel::Error, "Unhandledd constructable hit?"));
    }
    EXPECT_TRUE(Constructable::allConstructables.empty());
}

// The range grows by 8 for each second of burning: four frames of 0.25 s give 8, and two frames
// after relighting give 4.
TEST_F(ConstructablesTest, ALitTorchLightGrowsToFullRangeAgainAfterRelighting)
{
    engine::GameObject* object = place(ItemType::StandingTorch, {0.0f, 1.0f, 0.0f});
    auto* torch = object->getComponent<StandingTorch>();
    torch->startFire();
    ASSERT_TRUE(torch->isBurning());
    engine::Light* light = torch->light.get();
    ASSERT_NE(light, nullptr);
    // No frame has passed since startFire, so the light exists but has not begun to grow.
    EXPECT_FLOAT_EQ(light->range, 0.0f);
    steps(4);
    EXPECT_FLOAT_EQ(light->range, 8.0f);
    // Ten frames make 2.5 s, enough to reach the maximum. The single frame after that shows that
    // the range stops there.
    steps(6);
    EXPECT_FLOAT_EQ(light->range, torch->lightMaxRange);
    steps(1);
    EXPECT_FLOAT_EQ(light->range, torch->lightMaxRange);

    // Toggling goes through the fire object the torch already has.
    torch->toggleTorch();
    EXPECT_FALSE(torch->isBurning());
    torch->toggleTorch();
    EXPECT_TRUE(torch->isBurning());
    EXPECT_EQ(torch->light.get(), light);
    // Relighting starts the range from 0 again, although the light itself is the same one and had
    // reached its maximum.
    EXPECT_FLOAT_EQ(light->range, 0.0f);
    steps(2);
    EXPECT_FLOAT_EQ(light->range, 4.0f);
}

TEST_F(ConstructablesTest, WaterPutsATorchOutWithAPuffOfSmokeInTheSameFrame)
{
    // The prefabs are set up before the torch is lit, since the fire and the smoke checked below
    // are clones of them.
    auto* common = engine::GameObject::create("CommonPrefabs")->addComponent<CommonPrefabs>();
    for (auto [field, name] :
         {std::pair{&common->pfbArrowFlame, "ArrowFlame"}, std::pair{&common->pfbSmoke, "Smoke"}}) {
        engine::GameObject* pfb = engine::GameObject::create(name);
        // The templates stay inactive, so only their clones take part in the scene.
        pfb->setActive(false);
        *field = pfb;
    }
    // Without a water manager the water level is 0.
    engine::GameObject* object = place(ItemType::StandingTorch, {0.0f, 1.0f, 0.0f});
    auto* torch = object->getComponent<StandingTorch>();
    torch->startFire();
    engine::Engine::step(DT);
    ASSERT_TRUE(torch->isBurning());
    // The suffix shows that the torch burns with a copy and not with the template object itself.
    EXPECT_EQ(torch->fire->name(), "ArrowFlame(Clone)");
    EXPECT_EQ(engine::GameObject::find("Smoke(Clone)"), nullptr);

    // One unit below the water level of 0. A single frame has to both put the fire out and make
    // the smoke.
    object->transform().setPosition({0.0f, -1.0f, 0.0f});
    engine::Engine::step(DT);
    EXPECT_FALSE(torch->isBurning());
    const engine::GameObject* smoke = engine::GameObject::find("Smoke(Clone)");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->transform().parent(), &object->transform());
    // The fire object outlives the flame, so its height can still be compared with that of the
    // smoke.
    EXPECT_NEAR(smoke->transform().position().y, torch->fire->transform().position().y, 1e-5f);
}

TEST_F(ConstructablesTest, TheTorchInTheHandsTogglesThroughThePlayerHook)
{
    ASSERT_NE(PlayerHooks::toggleTorchInHands, nullptr);
    engine::GameObject* visual =
        ItemsDBAccessor::instantiateForItemType(ItemType::Torch, RigidBodyState::NoRigidBody, 1);
    ASSERT_NE(visual, nullptr);
    auto* torch = visual->getComponent<Torch>();
    EXPECT_EQ(torch->determineItemType(), ItemType::Torch);
    // The result says whether the object had a torch to toggle, not whether it burns now: it is
    // true for lighting and for putting out, and false for the stick.
    EXPECT_TRUE(PlayerHooks::toggleTorchInHands(*visual));
    EXPECT_TRUE(torch->isBurning());
    EXPECT_TRUE(PlayerHooks::toggleTorchInHands(*visual));
    EXPECT_FALSE(torch->isBurning());
    EXPECT_FALSE(PlayerHooks::toggleTorchInHands(*engine::GameObject::create("Stick")));

    // A flashlight's light is a spot.
    engine::GameObject* flashlight =
        ItemsDBAccessor::instantiateForItemType(ItemType::Flashlight, RigidBodyState::NoRigidBody, 1);
    ASSERT_NE(flashlight, nullptr);
    ASSERT_TRUE(PlayerHooks::toggleTorchInHands(*flashlight));
    // The light is read after the toggle, when the flashlight has been switched on.
    const engine::Light* spot = flashlight->getComponent<Torch>()->light.get();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->type, engine::LightType::Spot);
    EXPECT_FLOAT_EQ(spot->spotAngle, Torch::FLASHLIGHT_SPOT_ANGLE);
}

TEST_F(ConstructablesTest, APotTakesOnePlantAboveItsCentre)
{
    engine::GameObject* object = place(ItemType::TirePot, {1.0f, 2.0f, 3.0f});
    // Turned by 90 degrees about x, the pot's own up axis points along world z. The plant point is
    // 0.3 along that axis, so z goes from 3 to 3.3 while y stays 2.
    object->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f));
    auto* pot = object->getComponent<Pot>();
    const engine::Vector3 at = pot->getPlantPos();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 3.3f, 1e-5f);
    EXPECT_TRUE(pot->canPlayerPlantHere(ItemType::Corn));
    EXPECT_FALSE(pot->canPlayerPlantHere(ItemType::TreeSeed));

    engine::GameObject* plant = engine::GameObject::create("Plant");
    // The plant stands at its point before it is attached, and attaching must keep that world
    // position even though the parent is rotated.
    plant->transform().setPosition(at);
    plant->addComponent<Tree>();
    pot->attachPlant(*plant);
    EXPECT_EQ(plant->transform().parent(), &object->transform());
    EXPECT_NEAR(plant->transform().position().z, 3.3f, 1e-5f);
    EXPECT_EQ(pot->getGrowingTree(), plant->getComponent<Tree>());
    EXPECT_FALSE(pot->canPlayerPlantHere(ItemType::Corn));

    // The pot is not told about the loss; it has to find itself empty once the plant is gone.
    engine::Object::destroy(plant);
    engine::Engine::step(DT);
    EXPECT_TRUE(pot->isEmpty());
    EXPECT_EQ(pot->getGrowingTree(), nullptr);
}

// Six objects are placed and four saved: the pot in the hands and the torch with a pick-up are
// left out. The x positions 1 to 4 later tell which record became which object.
TEST_F(ConstructablesTest, TheBlockKeepsPlacedObjectsAndLeavesOutHeldOnesAndPickUps)
{
    auto* arms = engine::GameObject::create("Arms")->addComponent<FirstPersonArms>();
    engine::GameObject* campfire = place(ItemType::CampFire, {1.0f, 0.0f, 0.0f});
    engine::GameObject* lit = place(ItemType::StandingTorch, {2.0f, 0.0f, 0.0f});
    lit->getComponent<StandingTorch>()->startFire();
    engine::GameObject* wall = place(ItemType::WallTorch, {3.0f, 1.0f, 0.0f});
    wall->transform().setRotation(engine::Quaternion::euler(0.0f, 90.0f, 0.0f));
    place(ItemType::TirePot, {4.0f, 0.0f, 0.0f});
    engine::GameObject* held = place(ItemType::TirePot, {5.0f, 0.0f, 0.0f});
    arms->inHands = held;
    // A placed torch that is still a pick-up.
    engine::GameObject* loose = place(ItemType::StandingTorch, {6.0f, 0.0f, 0.0f});
    loose->addComponent<PickUpItem>();
    (void)campfire;

    engine::BinaryReader br = written();
    EXPECT_EQ(br.readInt32(), 4);
    // The count was consumed by the check above, and reload needs to read it again.
    br.setPosition(0);
    arms->inHands = {};
    ASSERT_FALSE(reload(std::move(br)));

    const auto& all = Constructable::allConstructables;
    ASSERT_EQ(all.size(), 4U);
    // Records come back in the order the objects were placed, so index i stands at x = i + 1.
    const ItemType kinds[] = {ItemType::CampFire, ItemType::StandingTorch, ItemType::WallTorch, ItemType::TirePot};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->determineItemType(), kinds[i]);
        EXPECT_NEAR(all[i]->transform().position().x, static_cast<float>(i + 1), 1e-5f);
        EXPECT_TRUE(all[i]->gameObject().name().ends_with("_cnstr" + std::to_string(i))) << all[i]->gameObject().name();
        EXPECT_EQ(all[i]->gameObject().getComponent<PickUpItem>(), nullptr);
    }
    // One lit and one unlit torch show that the burning state is saved for each torch and not
    // shared.
    EXPECT_TRUE(all[1]->gameObject().getComponent<StandingTorch>()->isBurning());
    EXPECT_FALSE(all[2]->gameObject().getComponent<StandingTorch>()->isBurning());
    EXPECT_NEAR(all[2]->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(StandingTorch::countPlacedTorches(), 2);

    // Lookups by kind, wherever the kind stands in the registry.
    EXPECT_FALSE(Constructable::isThereConstructableOfType(ItemType::CampfireDistiller));
    place(ItemType::CampfireDistiller, {});
    EXPECT_TRUE(Constructable::isThereConstructableOfType(ItemType::CampfireDistiller));
    // The text search respects case. It finds the standing torch at index 1 before the wall torch
    // at index 2, and the lower-case spelling matches nothing.
    EXPECT_EQ(Constructable::findFirstConstructableOfType("Torch"), all[1]);
    EXPECT_EQ(Constructable::findFirstConstructableOfType("torch"), nullptr);
}

TEST_F(ConstructablesTest, APotSavesItsTreeByIndexAndAnEmptyPotSavesMinusOne)
{
    // A tree before it in the registry, so its index is not 0.
    engine::GameObject::create("OtherTree")->addComponent<Tree>();
    engine::GameObject* treeObject = engine::GameObject::create("Tree");
    auto* tree = treeObject->addComponent<Tree>();
    Pot* planted = place(ItemType::TirePot, {})->getComponent<Pot>();
    place(ItemType::TirePot, {1.0f, 0.0f, 0.0f});
    // As a loaded pot holds it: the tree is its plant without being its child.
    planted->growing = treeObject;
    // A pot writes its tree's index, so the indexes must be assigned before the block is written.
    Tree::assignTreeIndexes();
    ASSERT_EQ(tree->treeIndex, 1);

    engine::BinaryReader br = written();
    ASSERT_EQ(br.readInt32(), 2);
    // A pot's record is the common head followed by one int32 for the tree, so skipping the head
    // lands on the index.
    br.readBytes(Constructable::RECORD_HEAD_BYTES);
    EXPECT_EQ(br.readInt32(), tree->treeIndex);
    br.readBytes(Constructable::RECORD_HEAD_BYTES);
    EXPECT_EQ(br.readInt32(), Pot::NO_TREE);
    br.setPosition(0);

    // The tree isn't a child of the pot, so it survives the deletion of the constructables and can
    // be found again by index 1.
    ASSERT_FALSE(reload(std::move(br)));
    ASSERT_EQ(Constructable::allConstructables.size(), 2U);
    const auto* first = dynamic_cast<Pot*>(Constructable::allConstructables[0]);
    const auto* second = dynamic_cast<Pot*>(Constructable::allConstructables[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->growing.get(), treeObject);
    EXPECT_TRUE(second->isEmpty());
}

TEST_F(ConstructablesTest, AnUnknownItemTypeStopsTheBlockAndKeepsTheRecordsBeforeIt)
{
    place(ItemType::CampFire, {1.0f, 0.0f, 0.0f});
    place(ItemType::TirePot, {2.0f, 0.0f, 0.0f});
    engine::BinaryReader saved = written();
    // The whole block as bytes: the 4-byte count, then the campfire's record, then the pot's.
    const std::vector<std::uint8_t> good = saved.readBytes(saved.length());

    // Count 3: the campfire, a record of a type no item has, then the pot.
    engine::BinaryWriter bw;
    bw.writeInt32(3);
    const std::size_t campfireBytes = Constructable::RECORD_HEAD_BYTES + CampFire::RECORD_BYTES;
    // The offset 4 skips the old count, since a new count of 3 has just been written.
    bw.writeBytes(std::span(good).subspan(4, campfireBytes));
    bw.writeInt32(9999);
    bw.writeBytes(std::vector<std::uint8_t>(28 + 4));
    // A valid record after the bad one shows that reading stops there: if it went on, a pot would
    // appear beside the campfire.
    bw.writeBytes(std::span(good).subspan(4 + campfireBytes));

    engine::LogCapture capture;
    // True means failure here, yet the campfire read before the bad record stays in the registry.
    EXPECT_TRUE(reload(engine::BinaryReader(bw.data())));
    EXPECT_EQ(SaveBlocks::find(SaveBlockSlot::Constructables)->error, LoadingGameError::ConstructablesLoadError);
    // Pins the number behind the error, so that reordering the enum is noticed.
    EXPECT_EQ(static_cast<int>(LoadingGameError::ConstructablesLoadError), 13);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "9999"));
    ASSERT_EQ(Constructable::allConstructables.size(), 1U);
    EXPECT_EQ(Constructable::allConstructables[0]->determineItemType(), ItemType::CampFire);
}

} // namespace
