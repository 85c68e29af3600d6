// Furniture hit for loot until it breaks, breakable parts, and the furniture block.
#include "common/Notifications.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Resources.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "items/HarvestRatios.h"
#include "items/ItemDataBaseList.h"
#include "items/ItemsDBAccessor.h"
#include "items/StorageInventory.h"
#include "player/PlayerHooks.h"
#include "world/AddRigidBodyPhysicsToTargetOnDestroy.h"
#include "world/DestroyableBase.h"
#include "world/FurnitureObject.h"
#include "world/PickUpItem.h"
#include "world/Trap.h"
#include "world/UniversalPrefabCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the break effects were asked for, by a stand-in overlay component.
struct CrackMark : engine::Component {
    // Written by the setCrackFrac hook and read back through crackFrac, so tests can see the value
    // the overlay was given.
    float frac = 1.0f;
};

// Static, because the hooks are lambdas without captures. SetUp empties all three, so no test sees
// what an earlier one recorded.
struct Effects {
    static inline std::vector<std::string> notices;
    // Scripted draws, taken from the front, one for each call of the random hook.
    static inline std::deque<int> rolls;
    static inline std::vector<std::pair<PhysicsMatter, int>> debris;
};

class FurnitureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the hooks are set: the reset puts the engine's own random draw back
        // and would undo the script.
        engine::Engine::reset();
        Effects::notices.clear();
        Effects::rolls.clear();
        Effects::debris.clear();
        Notifications::setSink([](const std::string& s, const engine::Color&, engine::FontStyle, bool bDoNotRepeat) {
            // The panel drops a repeat of its last line.
            if (!bDoNotRepeat || Effects::notices.empty() || Effects::notices.back() != s) {
                Effects::notices.push_back(s);
            }
        });
        FurnitureObject::randomRange = [](int min, int max) {
            (void)max;
            // An empty script draws the minimum. For a hit that is 0, which succeeds against any
            // ratio above 0 and then also picks the loot with r = 0.
            if (Effects::rolls.empty()) {
                return min;
            }
            const int r = Effects::rolls.front();
            Effects::rolls.pop_front();
            return r;
        };
        // The overlay is a child object of the damaged one, and its CrackMark is what ends up in
        // the crack reference of the furniture or destroyable.
        BreakEffects::setupCrack = [](engine::GameObject& go) -> engine::Component* {
            return engine::GameObject::create("Crack", &go.transform())->addComponent<CrackMark>();
        };
        BreakEffects::setCrackFrac = [](engine::Component& c, float frac) { static_cast<CrackMark&>(c).frac = frac; };
        BreakEffects::spawnDebris = [](engine::GameObject&, PhysicsMatter m, int level) {
            Effects::debris.emplace_back(m, level);
        };
        // Holds the three items lootFor can return, so that the harvest notice finds a name for
        // each of them.
        auto database = std::make_shared<ItemDataBaseList>();
        for (auto [id, name, type] :
             std::vector<std::tuple<int, const char*, ItemType>>{{1, "Plank", ItemType::Plank},
                                                                 {2, "Metal Scrap", ItemType::MetalScrap},
                                                                 {3, "Wire", ItemType::Wire}}) {
            auto item = std::make_shared<Item>();
            item->itemID = id;
            item->itemName = name;
            item->itemType = type;
            database->itemList.push_back(item);
        }
        ItemsDBAccessor::setList(database);
    }
    void TearDown() override
    {
        // The sink and break hooks outlive a single test, so they are emptied here by hand; the
        // random draw is restored by the reset below.
        Notifications::setSink(nullptr);
        BreakEffects::setupCrack = nullptr;
        BreakEffects::setCrackFrac = nullptr;
        BreakEffects::spawnDebris = nullptr;
        engine::Engine::reset();
        ItemsDBAccessor::forceRefresh();
    }

    static FurnitureObject* furniture(const char* name, CachedPrefabCode code)
    {
        auto* f = engine::GameObject::create(name)->addComponent<FurnitureObject>();
        // Set after the component was added. That is fine because Awake does not look at the code;
        // only loot and saving do.
        f->renderModel = code;
        return f;
    }
    static float crackFrac(const FurnitureObject& f)
    {
        const auto* mark = dynamic_cast<const CrackMark*>(f.crack.get());
        // -1 stands for no overlay. It lies outside the fractions the tests expect, so a missing
        // overlay cannot pass for a cracked one.
        return mark != nullptr ? mark->frac : -1.0f;
    }
};

TEST_F(FurnitureTest, LootByCodeAndTheSixthHitDestroys)
{
    struct Case {
        CachedPrefabCode code;
        int r;
        ItemType loot;
    };
    using C = CachedPrefabCode;
    // The draws sit on both sides of each limit: 9 and 10 for appliances, 4 and 5 for cars and the
    // garbage heap. Locker, desk and shelf ignore the draw, and NotSet falls through to the
    // default.
    for (const Case& c : std::vector<Case>{{C::Locker, 0, ItemType::MetalScrap},
                                           {C::OldDesk, 0, ItemType::Plank},
                                           {C::FridgeHigh, 9, ItemType::Wire},
                                           {C::FlatTV, 10, ItemType::MetalScrap},
                                           {C::RustyPickup, 4, ItemType::Wire},
                                           {C::RustyCar, 5, ItemType::MetalScrap},
                                           {C::GarbageHeap3, 4, ItemType::Plank},
                                           {C::GarbageHeap3, 5, ItemType::MetalScrap},
                                           {C::Bookshelf, 99, ItemType::Plank},
                                           {C::NotSet, 0, ItemType::Plank}}) {
        EXPECT_EQ(FurnitureObject::lootFor(c.code, c.r), c.loot)
            << CachedPrefabCodeNames::toString(c.code) << " r " << c.r;
    }

    FurnitureObject* fridge = furniture("Fridge", C::FridgeLow);
    // Taken from the table instead of written as a number, so the test keeps working when the
    // ratio is tuned.
    const int axe = HarvestRatios::getHarvestRatioForItem_Tree(ItemType::Axe);
    // A draw below the ratio yields loot; the ratio itself does not.
    Effects::rolls = {axe - 1, 3, axe};
    fridge->onAttack(nullptr, engine::RaycastHit{}, ItemType::Axe);
    fridge->onAttack(nullptr, engine::RaycastHit{}, ItemType::Axe);
    const std::string warning =
        "WARNING: Attacking furniture will destroy it. Do you really want to destroy your furniture?";
    // Two hits leave two lines: the warning comes with the first hit only, and the failed draw
    // adds nothing.
    EXPECT_EQ(Effects::notices, (std::vector<std::string>{warning, "You have harvested Wire from object."}));
    EXPECT_NEAR(crackFrac(*fridge), 0.6f, 1e-6) << "1 - 2 of 5 hits";

    // The script is used up by now, so these hits draw 0. Their loot notices are not checked, only
    // the hit count and the crack.
    for (int hit = 3; hit <= 5; ++hit) {
        fridge->onAttack(nullptr, engine::RaycastHit{}, ItemType::None);
    }
    EXPECT_FALSE(fridge->gameObject().isDestroyPending()) << "five hits leave it standing";
    // 1 - 5/5: the overlay is at its last stage one hit before the piece breaks.
    EXPECT_NEAR(crackFrac(*fridge), 0.0f, 1e-6);
    fridge->onAttack(nullptr, engine::RaycastHit{}, ItemType::None);
    EXPECT_TRUE(fridge->gameObject().isDestroyPending());
    EXPECT_EQ(Effects::notices.back(), "You have destroyed furniture object.");
    // Exactly one entry, so the five earlier hits threw no debris.
    EXPECT_EQ(Effects::debris, (std::vector<std::pair<PhysicsMatter, int>>{{PhysicsMatter::Wood, 2}}));
    EXPECT_EQ(std::count(Effects::notices.begin(), Effects::notices.end(), warning), 1);

    // The warning is per object: another piece warns again.
    furniture("Desk", C::OldDesk)->onAttack(nullptr, engine::RaycastHit{}, ItemType::None);
    EXPECT_EQ(std::count(Effects::notices.begin(), Effects::notices.end(), warning), 2);
}

TEST_F(FurnitureTest, TheAttackHookReachesDestroyablesAndFurnitureThroughAChild)
{
    // Checked first with ASSERT, because calling an empty hook below would end the test run
    // instead of failing one test.
    ASSERT_NE(PlayerHooks::onAttackWorldObject, nullptr);
    FurnitureObject* desk = furniture("Desk", CachedPrefabCode::OfficeDesk);
    // The leg has no furniture component of its own, so the hit has to be passed up to the desk.
    // The log line names the object that was struck, not the desk.
    engine::GameObject* leg = engine::GameObject::create("Leg", &desk->transform());
    engine::LogCapture capture;
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, *leg, ItemType::None));
    EXPECT_TRUE(capture.contains("doAttack: hit FurnitureObject Leg"));
    EXPECT_EQ(desk->takenHits, 1);

    auto* pane = engine::GameObject::create("Pane")->addComponent<DestroyableBase>();
    // Far more health than one blow takes, so the pane survives and the exact damage can be read
    // from what is left.
    pane->setStartHealth(100000);
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, pane->gameObject(), ItemType::Axe));
    EXPECT_TRUE(capture.contains("doAttack: hit DestroyableBase Pane"));
    EXPECT_EQ(pane->health, 100000 - HarvestRatios::getDamage(ItemType::Axe));
}

TEST_F(FurnitureTest, DestroyableCracksByFractionAndBreaksAtZero)
{
    auto* door = engine::GameObject::create("Door")->addComponent<DestroyableBase>();
    door->mat = PhysicsMatter::Wood;
    EXPECT_EQ(door->health, 50) << "full health when it wakes";
    door->applyDamage(nullptr, ItemType::None, 10);
    const auto* mark = dynamic_cast<const CrackMark*>(door->crack.get());
    ASSERT_NE(mark, nullptr);
    // 10 off 50 leaves 40, and 40/50 is 0.8.
    EXPECT_NEAR(mark->frac, 0.8f, 1e-6);
    door->setCurHealth(50);
    // destroy only marks the overlay as pending, which is why mark can still be read after the
    // healing.
    EXPECT_TRUE(mark->gameObject().isDestroyPending()) << "healed: no overlay";
    // The door is back at 50, so this lands on 0 exactly and tests the limit itself.
    door->applyDamage(nullptr, ItemType::None, 50);
    EXPECT_TRUE(door->gameObject().isDestroyPending()) << "exactly 0 breaks it";
    // Level 1 here, where furniture asks for level 2.
    EXPECT_EQ(Effects::debris, (std::vector<std::pair<PhysicsMatter, int>>{{PhysicsMatter::Wood, 1}}));

    // Other materials break without debris.
    auto* metal = engine::GameObject::create("Metal")->addComponent<DestroyableBase>();
    metal->mat = PhysicsMatter::Metal;
    // More damage than the starting health, so a result below 0 breaks it as well as exactly 0
    // does.
    metal->applyDamage(nullptr, ItemType::None, 60);
    EXPECT_TRUE(metal->gameObject().isDestroyPending());
    // Still the single entry from the door.
    EXPECT_EQ(Effects::debris.size(), 1u);
}

TEST_F(FurnitureTest, AHolderDestroyedLetsItsTargetFall)
{
    engine::GameObject* lamp = engine::GameObject::create("Lamp");
    auto* holder = engine::GameObject::create("Ceiling")->addComponent<AddRigidBodyPhysicsToTargetOnDestroy>();
    holder->target = lamp;
    // The immediate form runs OnDestroy before it returns, so the body can be looked for on the
    // next line.
    engine::Object::destroyImmediate(&holder->gameObject());
    EXPECT_NE(lamp->getComponent<engine::RigidBody>(), nullptr);

    engine::LogCapture capture;
    // Destroys just the component, not its object; the message still names that object.
    engine::Object::destroyImmediate(
        engine::GameObject::create("Bare")->addComponent<AddRigidBodyPhysicsToTargetOnDestroy>());
    EXPECT_TRUE(capture.contains("AddRigidBodyPhysicsToTargetOnDestroy::OnDestroy: [Bare] has no target!"));
}

class FurnitureBlockTest : public FurnitureTest {
protected:
    void SetUp() override
    {
        // The base goes first: it resets the engine, and the cache and templates must be built on
        // the fresh state.
        FurnitureTest::SetUp();
        cache = engine::GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
        // The suffix is deliberate: loading has to strip it, which the round trip checks through
        // the name "Lamp_furn0".
        engine::GameObject* lamp = engine::GameObject::create("Lamp(Clone)");
        // Switched off before the component is added, so the template does not wake and stays out
        // of furns. Otherwise deleteAllFurniture would destroy it and the lamp could not be loaded
        // again.
        lamp->setActive(false);
        lamp->addComponent<FurnitureObject>()->renderModel = CachedPrefabCode::CeilingLamp_ShortCable_body;
        engine::GameObject::create(FurnitureObject::BULB_NAME, &lamp->transform());
        cache->registerPrefab(CachedPrefabCode::CeilingLamp_ShortCable_body, lamp, CacheSource::AssetsPrefab);
        // Has no furniture component on purpose, so loading a desk takes the path that adds one.
        engine::GameObject* desk = engine::GameObject::create("Desk");
        desk->setActive(false);
        cache->registerPrefab(CachedPrefabCode::OldDesk, desk, CacheSource::AssetsPrefab);
    }

    static std::vector<std::uint8_t> write()
    {
        engine::BinaryWriter bw;
        FurnitureObject::WriteAllFurnitureTo(bw);
        return bw.data();
    }

    UniversalPrefabCache* cache = nullptr;
};

TEST_F(FurnitureBlockTest, RoundTripOfALampWithoutItsBulbAndAHitDesk)
{
    // The code is not set by hand here; it comes with the template's component and is what the
    // save will write.
    FurnitureObject* lamp =
        cache->instantiatePrefab(CachedPrefabCode::CeilingLamp_ShortCable_body)->getComponent<FurnitureObject>();
    ASSERT_NE(lamp, nullptr);
    engine::Transform* bulb = lamp->transform().find(FurnitureObject::BULB_NAME);
    ASSERT_NE(bulb, nullptr);
    EXPECT_NE(bulb->gameObject().getComponent<PickupableLightbulb>(), nullptr) << "the bulb is a pick-up";
    EXPECT_TRUE(PickUpItem::items.empty()) << "but not a saved one";
    // Needed before the next line, since hiding the bulb has no effect while addon0 is empty.
    lamp->linkToAddons();
    lamp->setAddon0Visible(false);
    lamp->transform().setPosition({1.0f, 3.0f, 2.0f});

    FurnitureObject* desk = furniture("Desk", CachedPrefabCode::OldDesk);
    // The value is hits taken, not health left: 3 of 5, which gives the 0.4 checked at the end.
    desk->setCurHealth(3);
    // Left out: a storage, an inactive piece, and one without a code (logged).
    engine::GameObject* drawer = engine::GameObject::create("Drawer");
    // Added before the furniture component, because Awake looks for the storage once and would
    // otherwise miss it.
    drawer->addComponent<StorageInventory>();
    drawer->addComponent<FurnitureObject>()->renderModel = CachedPrefabCode::OfficeDesk;
    furniture("Stored", CachedPrefabCode::Bookshelf)->gameObject().setActive(false);
    // Opened before the write, which is where the missing code gets logged.
    engine::LogCapture capture;
    furniture("Odd", CachedPrefabCode::NotSet);

    const std::vector<std::uint8_t> bytes = write();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "NotSet model of furnitureobject for Odd"));
    // A 4-byte count and two 35-byte records: the lamp and the desk, with the three other pieces
    // left out.
    ASSERT_EQ(bytes.size(), 4u + 2u * 35u);

    // Also removes the pieces that were not saved, so whatever is found below was made by the
    // load.
    FurnitureObject::deleteAllFurniture();
    EXPECT_TRUE(FurnitureObject::furns.empty());
    engine::BinaryReader br(bytes);
    EXPECT_FALSE(FurnitureObject::ReadAllFurnitureFrom(br));
    // Reading used exactly the bytes that were written, so the two sides agree on the layout of a
    // record.
    EXPECT_TRUE(br.atEnd());
    EXPECT_TRUE(capture.contains("Loading lamp"));
    ASSERT_EQ(FurnitureObject::furns.size(), 2u);

    // Records follow waking order, so the lamp, made first, has index 0 and the desk index 1.
    const FurnitureObject* lamp2 = engine::GameObject::find("Lamp_furn0")->getComponent<FurnitureObject>();
    EXPECT_EQ(lamp2->transform().position(), engine::Vector3(1.0f, 3.0f, 2.0f));
    // Nothing here called linkToAddons on this copy; ReadFrom did it.
    ASSERT_NE(lamp2->addon0, nullptr);
    EXPECT_FALSE(lamp2->addon0->gameObject().activeSelf()) << "the taken bulb stays hidden";

    const FurnitureObject* desk2 = engine::GameObject::find("Desk_furn1")->getComponent<FurnitureObject>();
    EXPECT_EQ(desk2->takenHits, 3);
    EXPECT_EQ(desk2->renderModel, CachedPrefabCode::OldDesk);
    EXPECT_NEAR(crackFrac(*desk2), 0.4f, 1e-6);
}

TEST_F(FurnitureBlockTest, WithoutCacheOrTemplateOrDataTheBlockFails)
{
    // The fixture registers templates for the lamp body and the old desk only, so this code can be
    // saved but not loaded.
    furniture("Sofa", CachedPrefabCode::SofaFixed);
    const std::vector<std::uint8_t> sofa = write();

    // A code without a template fails the block.
    {
        engine::BinaryReader br(sofa);
        engine::LogCapture capture;
        EXPECT_TRUE(FurnitureObject::ReadAllFurnitureFrom(br));
        EXPECT_TRUE(
            capture.contains(engine::LogLevel::Error, "ReadAllFurnitures: ERROR: Failed to find prefab for SofaFixed"));
    }
    // A count past the data: the reader fails before anything is made.
    FurnitureObject::deleteAllFurniture();
    std::vector<std::uint8_t> cut = sofa;
    // The count now claims more records than the single one that follows it.
    cut[0] = 3;
    {
        engine::BinaryReader br(cut);
        // The result is not checked, as a refused count returns false; the failure shows on the
        // reader instead.
        FurnitureObject::ReadAllFurnitureFrom(br);
        EXPECT_TRUE(br.failed());
        EXPECT_TRUE(FurnitureObject::furns.empty());
    }
    // No cache in the scene: records fail the block, an empty block still reads.
    engine::Object::destroyImmediate(&cache->gameObject());
    {
        // The same bytes as before, with one record. The missing cache is noticed before the
        // record is touched, so the reader itself has not failed.
        engine::BinaryReader br(sofa);
        EXPECT_TRUE(FurnitureObject::ReadAllFurnitureFrom(br));
        EXPECT_FALSE(br.failed());
    }
    engine::BinaryWriter empty;
    // With a count of zero the missing cache does not matter.
    empty.writeInt32(0);
    engine::BinaryReader br(empty.data());
    EXPECT_FALSE(FurnitureObject::ReadAllFurnitureFrom(br));
}

} // namespace

namespace {

TEST(WorldObjectsContent, FurnitureTemplatesPerCodeAndTheTrapLoadCleanly)
{
    // This test uses no fixture, so it resets the engine itself, here and at its end.
    engine::Engine::reset();
    engine::LogCapture capture;
    // The range is fixed: a code added outside it is not checked until the limits are changed.
    for (int code = 1001; code <= 1035; ++code) {
        const std::string name = CachedPrefabCodeNames::toString(static_cast<CachedPrefabCode>(code));
        const std::string storage = "templates/storages/" + name;
        // The storage template is preferred where one exists for the code. Either kind must carry
        // a furniture component.
        const engine::GameObject* furniture = engine::Resources::loadTemplate(
            engine::Resources::exists(storage) ? storage : "templates/furniture/codes/" + name);
        ASSERT_NE(furniture, nullptr) << name;
        EXPECT_NE(furniture->getComponent<FurnitureObject>(), nullptr) << name;
    }
    const engine::GameObject* trap = engine::Resources::loadTemplate("templates/items/Trap");
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(trap->getComponent<Trap>(), nullptr);
    EXPECT_EQ(trap->getComponent<Trap>()->sideA->name(), "SideA");
    // The capture has been open since before the first load, so a single warning from any template
    // or from the trap fails the test.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);

    // A lamp made from its template offers its bulb as a pick-up.
    engine::GameObject* lamp = engine::Object::instantiate(
        engine::Resources::loadTemplate("templates/furniture/codes/CeilingLamp_ShortCable_body"));
    // An object that is switched off does not wake, and it is Awake that puts the pick-up on the
    // bulb.
    lamp->setActive(true);
    const auto* furniture = lamp->getComponent<FurnitureObject>();
    EXPECT_EQ(furniture->renderModel, CachedPrefabCode::CeilingLamp_ShortCable_body);
    const engine::Transform* bulb = lamp->transform().find(FurnitureObject::BULB_NAME);
    ASSERT_NE(bulb, nullptr);
    EXPECT_NE(bulb->gameObject().getComponent<PickupableLightbulb>(), nullptr);
    engine::Engine::reset();
}

} // namespace
