/*
 * Checks how a house finds its materials, how room kinds map to entries, which defaults the plain
 * records start with, and how furniture is tagged when added to a room. The fixture resets the
 * engine around each test and seeds the random generator anew, so the tests do not depend on their
 * order. Most tests build their own small scene with named materials; one loads a content scene
 * and checks that its material tables are complete.
 */
#include "houses/HouseMaterials.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseGridSettings.h"
#include "houses/HouseGrid_Plugin.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

MaterialRef named(const std::string& name)
{
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    return m;
}

std::vector<MaterialRef> namedList(std::initializer_list<const char*> names)
{
    std::vector<MaterialRef> out;
    for (const char* n : names) {
        out.push_back(named(n));
    }
    return out;
}

// Null becomes the text "none", so a missing material fails a check with a readable message
// instead of crashing it.
std::string nameOf(const MaterialRef& m)
{
    return m != nullptr ? m->name : "none";
}

class HouseMaterialsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        // The fixed seed makes the random picks the same on each run, so the distribution test
        // cannot fail by chance now and then.
        engine::Random::initState(11);
    }
    void TearDown() override { engine::Engine::reset(); }

    /// The scene's defaults: one material per single field, one per list unless given.
    static TestHouseMaterials* defaults()
    {
        // Lists of one entry turn the random picks into known results. The fields socket, white
        // and black stay null here.
        auto* t = engine::GameObject::create(TestHouseMaterials::OBJECT_NAME)->addComponent<TestHouseMaterials>();
        t->woodenFloor = named("woodenFloor");
        t->bricks1 = named("bricks1");
        t->ceiling = named("ceiling");
        t->tapestry = named("tapestry");
        t->concreteBareDirty = named("concreteBareDirty");
        t->entranceDoorMaterials = namedList({"door"});
        t->glassMaterials = namedList({"glass"});
        t->concreteMats = namedList({"concrete"});
        t->roofMaterials = namedList({"roof"});
        t->underRoofMaterials = namedList({"underRoof"});
        return t;
    }
};

} // namespace

TEST_F(HouseMaterialsTest, LookupsTakeTheOverrideThenTheScenesDefault)
{
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    EXPECT_EQ(hg->tryToFindWallMat(), nullptr) << "no defaults in the scene";
    defaults();

    using Lookup = MaterialRef (HouseGrid::*)() const;
    // Each row pairs a lookup with the override field it must read, as member pointers, so one
    // loop serves them all. The fields differ from row to row, so setting one leaves the overrides
    // of later rows unset.
    struct Case {
        const char* what;
        Lookup lookup;
        MaterialRef HouseMatsOverride::*field;
        const char* fallback;
    };
    const std::vector<Case> cases = {
        {"wall", &HouseGrid::tryToFindWallMat, &HouseMatsOverride::mat_wall, "bricks1"},
        {"foundation", &HouseGrid::tryToFindFoundationMat, &HouseMatsOverride::mat_foundation, "bricks1"},
        {"wooden floor", &HouseGrid::tryToFindWoodenFloorMat, &HouseMatsOverride::mat_woodenFloor, "woodenFloor"},
        {"ceiling", &HouseGrid::tryToFindCeilingMat, &HouseMatsOverride::mat_ceiling, "ceiling"},
        {"tapestry", &HouseGrid::tryToFindTapestryMat, &HouseMatsOverride::mat_tapestry, "tapestry"},
        {"concrete", &HouseGrid::tryToFindConcreteMat, &HouseMatsOverride::mat_concrete, "concrete"},
        {"bare concrete", &HouseGrid::tryToFindConcreteBareDirtyMat, &HouseMatsOverride::mat_bareDirtConcretee,
         "concreteBareDirty"},
        {"wood", &HouseGrid::tryToFindWoodMat, &HouseMatsOverride::mat_wood, "woodenFloor"},
        {"door", &HouseGrid::tryToFindDoorMat, &HouseMatsOverride::mat_door, "door"},
        {"glass", &HouseGrid::tryToFindGlassMat, &HouseMatsOverride::mat_glass, "glass"},
        {"roof", &HouseGrid::tryToFindRoofMat, &HouseMatsOverride::mat_roof, "roof"},
        {"under roof", &HouseGrid::tryToFindUnderRoofMat, &HouseMatsOverride::mat_underRoof, "underRoof"},
        {"clear concrete", &HouseGrid::tryToFindClearConcreteMat, &HouseMatsOverride::mat_clearConcretee, "concrete"},
    };
    auto* hmo = hg->gameObject().addComponent<HouseMatsOverride>();
    hg->hmo = hmo;
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf((hg->*c.lookup)()), c.fallback) << c.what << ": an unset override falls back";
        // Overrides set by earlier rows stay in place. When wood is reached, mat_woodenFloor
        // already holds a material, so the expected "woodenFloor" shows that wood falls back to
        // the scene default and not to the other override.
        hmo->*c.field = named(std::string("own ") + c.what);
        EXPECT_EQ(nameOf((hg->*c.lookup)()), std::string("own ") + c.what) << c.what;
    }
    // The lookups must also work with no override component at all. Pointers are compared here, so
    // both calls have to return the very same material object.
    hg->hmo = nullptr;
    EXPECT_EQ(hg->tryToFindWoodMat(), hg->tryToFindWoodenFloorMat()) << "wood is the wooden floor by default";
}

TEST_F(HouseMaterialsTest, RandomPicksAreUniformOverTheWholeList)
{
    const std::vector<MaterialRef> three = namedList({"a", "b", "c"});
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[nameOf(TestHouseMaterials::getRandomMat(three))];
    }
    ASSERT_EQ(seen.size(), 3u) << "every index in [0, count) comes, none past it";
    for (const auto& [name, n] : seen) {
        // 300 draws over three entries average 100 each with a standard deviation near 8, so 60
        // leaves wide room while still exposing a skewed pick.
        EXPECT_GT(n, 60) << name;
    }
    EXPECT_EQ(TestHouseMaterials::getRandomMat({}), nullptr);
    TestHouseMaterials empty;
    EXPECT_EQ(empty.getRandomRoofMat(), nullptr);
}

TEST_F(HouseMaterialsTest, RoomKindMaterialsBySeedIncludingNegativeSeeds)
{
    RoomTypeDef d;
    d.floorMats = namedList({"f0", "f1", "f2"});
    struct Case {
        int seed;
        const char* expected;
    };
    // With three materials, 5 leaves remainder 2 and 3 wraps to 0. For -1 the sum -1 + 3 gives 2,
    // and INT_MIN leaves -2, which becomes 1; that last seed also shows that the extreme value
    // does not upset the arithmetic.
    for (const Case& c : std::vector<Case>{{5, "f2"}, {0, "f0"}, {3, "f0"}, {-1, "f2"}, {-5, "f1"}, {INT_MIN, "f1"}}) {
        EXPECT_EQ(nameOf(d.getRandomFloorMaterial(c.seed)), c.expected) << c.seed;
    }
    EXPECT_EQ(d.getRandomWallMaterial(5), nullptr) << "an empty array";
    EXPECT_EQ(d.getRandomCeilingMaterial(-5), nullptr);
}

TEST_F(HouseMaterialsTest, RoomKindsFindTheirFirstMatchingEntry)
{
    auto* defs = engine::GameObject::create("Defs")->addComponent<RoomTypeDefs>();
    ASSERT_EQ(RoomTypeDefs::Singleton, defs);
    const auto entry = [](RoomType t, std::vector<RoomType> alts, const char* wall) {
        auto d = std::make_shared<RoomTypeDef>();
        d->type = t;
        d->alternativeTypes = std::move(alts);
        d->wallMats = namedList({wall});
        return d;
    };
    // The search for Kitchen has to pass over the null entry. It then stops at the third entry,
    // whose alternatives hold Kitchen, and does not reach the fourth, whose own type is Kitchen.
    defs->typedefs = {entry(RoomType::LivingRoom, {}, "living"), nullptr,
                      entry(RoomType::BathroomOrKitchen, {RoomType::Kitchen}, "wet"),
                      entry(RoomType::Kitchen, {}, "kitchen")};
    EXPECT_EQ(nameOf(defs->findDefForType(RoomType::Kitchen)->getRandomWallMaterial(0)), "wet")
        << "an alternative of an earlier entry wins";
    EXPECT_EQ(nameOf(HouseGrid::findRoomTypeDef(RoomType::LivingRoom)->getRandomWallMaterial(0)), "living");
    EXPECT_EQ(HouseGrid::findRoomTypeDef(RoomType::BedsRoom), nullptr);

    // OnDestroy has run by the time this call returns. The destroyed object was named "Defs", so
    // no object named RoomTypeDefs exists yet and the next lookup has nothing to fall back on.
    engine::Object::destroyImmediate(&defs->gameObject());
    EXPECT_EQ(RoomTypeDefs::Singleton, nullptr);
    EXPECT_EQ(HouseGrid::findRoomTypeDef(RoomType::LivingRoom), nullptr);
    // This local hides the helper function of the same name for the rest of the test; entry still
    // reaches the helper through namedList.
    auto* named = engine::GameObject::create(RoomTypeDefs::OBJECT_NAME);
    named->setActive(false);
    named->addComponent<RoomTypeDefs>()->typedefs = {entry(RoomType::Default, {}, "plain")};
    named->setActive(true);
    // Awake makes the component the Singleton, so the pointer is cleared by hand to force the
    // lookup by object name.
    RoomTypeDefs::Singleton = nullptr;
    EXPECT_EQ(nameOf(HouseGrid::findRoomTypeDef(RoomType::Default)->getRandomWallMaterial(0)), "plain")
        << "without a singleton the object named RoomTypeDefs serves";
}

TEST_F(HouseMaterialsTest, TheHouseFixturesSceneHasEveryMaterialAndEveryRoomKind)
{
    // The capture has to exist before the scene loads, or warnings logged while reading its file
    // would be missed.
    engine::LogCapture capture;
    engine::Resources::registerContentScenes();
    engine::SceneManager::loadScene("HouseFixtures");
    engine::Engine::step(0.02f);
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0)
        << "every field of the file is known";
    const TestHouseMaterials* t = HouseGrid::tryToFindTestHouseMats();
    ASSERT_NE(t, nullptr);
    for (const MaterialRef& m :
         {t->woodenFloor, t->bricks1, t->ceiling, t->tapestry, t->concreteBareDirty, t->socket, t->white, t->black}) {
        EXPECT_NE(m, nullptr);
    }
    for (const std::vector<MaterialRef>* l :
         {&t->entranceDoorMaterials, &t->glassMaterials, &t->concreteMats, &t->roofMaterials, &t->underRoofMaterials}) {
        EXPECT_FALSE(l->empty());
    }
    EXPECT_EQ(t->bricks1->name, "Bricks1");
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    EXPECT_EQ(hg->tryToFindWallMat(), t->bricks1);

    ASSERT_NE(RoomTypeDefs::Singleton, nullptr);
    std::set<RoomType> covered;
    // BedsRoom is 11, so this covers the values 0 to 11. The assertion inside ends the test at a
    // missing kind, since the lines after it dereference d.
    for (int k = 0; k <= static_cast<int>(RoomType::BedsRoom); ++k) {
        const RoomTypeDef* d = HouseGrid::findRoomTypeDef(static_cast<RoomType>(k));
        ASSERT_NE(d, nullptr) << "room kind " << k;
        EXPECT_NE(d->getRandomWallMaterial(k), nullptr);
        EXPECT_NE(d->getRandomFloorMaterial(k), nullptr);
        EXPECT_NE(d->getRandomCeilingMaterial(k), nullptr);
    }
    // Kitchen is served through the alternatives of another entry, hence the type found differs
    // from the one asked for.
    EXPECT_EQ(HouseGrid::findRoomTypeDef(RoomType::Kitchen)->type, RoomType::BathroomOrKitchen);
}

TEST_F(HouseMaterialsTest, RecordDefaults)
{
    HouseGridHoleSettings door;
    door.initDefaultDoorSettings();
    HouseGridHoleSettings expected;
    // The expected record differs from a fresh one in this field alone, so a change to another
    // compared field would fail the check too.
    expected.baseType = WindowType::FrameExceptDown;
    EXPECT_EQ(door, expected) << "only the base type changes";
    EXPECT_EQ(HouseGridHoleSettings().fillType, WindowFillType::None);

    auto* settings = engine::GameObject::create("House")->addComponent<HouseGridSettings>();
    ASSERT_NE(settings->defaultStyleDoors, nullptr);
    EXPECT_EQ(*settings->defaultStyleWindows, HouseGridHoleSettings());

    const HouseHoleInfo hole;
    EXPECT_EQ(hole.type, HoleType::Bad);
    EXPECT_EQ(hole.roomA, -1);
    EXPECT_EQ(hole.roomB, -1);
    EXPECT_EQ(hole.portalA, -1);
    EXPECT_EQ(hole.doorIndex, -1);
    EXPECT_EQ(hole.lastFrustum, nullptr);
    EXPECT_EQ(StairsDef().style, StairStyle::SimpleStairs);
    EXPECT_EQ(RoomDef().type, RoomType::Default);

    const auto* hg = engine::GameObject::create("Grid")->addComponent<HouseGrid>();
    EXPECT_EQ(hg->step, 0.2f);
    EXPECT_EQ(hg->windowGenMode, WindowGenMode::Brush);
    EXPECT_EQ(hg->lastFloorRoofType, RoofType::ShapeV);
    EXPECT_EQ(hg->debug_furnitureRepeats, 1);
    // MaxVisTypes is the modulus of the mode key in HouseVisManager::Update, so it has to equal
    // the number of modes.
    EXPECT_EQ(static_cast<int>(VisType::MaxVisTypes), 4);
    EXPECT_EQ(static_cast<int>(RoomType::BedsRoom), 11);
    EXPECT_EQ(static_cast<int>(StairStyle::OnlyHole), 7);
}

TEST_F(HouseMaterialsTest, PluginHearsOfFurnitureThroughTheRoom)
{
    // Records the objects it is told of, so the test sees both which ones came and in what order.
    struct Recorder : HouseGrid_Plugin {
        std::vector<engine::GameObject*> added;
        void onFurnitureAdded(HouseGrid& hg, engine::GameObject& inst) override
        {
            (void)hg;
            added.push_back(&inst);
        }
    };
    auto* hg = engine::GameObject::create("House")->addComponent<HouseGrid>();
    HouseGridRoom room;
    room.roomIndex = 3;
    engine::GameObject* chair = engine::GameObject::create("Chair");
    room.addToFurnitureList(*hg, chair);
    EXPECT_EQ(chair->getComponent<FurnitureRoomIndex>()->hRoomIndex, 3) << "tagged without a plugin too";

    auto* plugin = hg->gameObject().addComponent<Recorder>();
    hg->plugin = plugin;
    engine::GameObject* lamp = engine::GameObject::create("Lamp");
    room.addToFurnitureList(*hg, lamp);
    // The chair went in before the plugin was set, so just the lamp is reported.
    EXPECT_EQ(plugin->added, std::vector<engine::GameObject*>{lamp});
    ASSERT_EQ(room.furniture.size(), 2u);
    room.setFurnitureVisibility(false);
    EXPECT_FALSE(lamp->activeInHierarchy());
    room.setFurnitureVisibility(true);
    EXPECT_TRUE(chair->activeInHierarchy());

    engine::LogCapture capture;
    // A null object must be logged as an error and leave the list at its two entries.
    room.addToFurnitureList(*hg, nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "HouseGridRoom::addToFurnitureList: no object"));
    EXPECT_EQ(room.furniture.size(), 2u);
}
