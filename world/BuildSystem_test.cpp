// The building grid: snapping, placement rules, placing with its cost, the selection controls, the
// door and the buildables block.
#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/ScratchFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/HarvestRatios.h"
#include "player/PlacingHooks.h"
#include "player/PlayerHooks.h"
#include "world/BuildSystem.h"
#include "world/BuildSystemHooks.h"
#include "world/BuildableWithMover.h"
#include "world/BuildingButtons.h"
#include "world/InventoryTestScene.h"
#include "world/StandingTorch.h"
#include "world/TestBuild.h"
#include "world/UniversalCrack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using V = BuildableVisuals;
using T = BuildableType;

// One notification as the sink received it. The sink's last argument, a bool, is not kept, so no
// test can check it.
struct Posted {
    std::string text;
    engine::Color color;
    engine::FontStyle style = engine::FontStyle::Normal;
};
// Lives outside the fixture because the sink lambda captures nothing. SetUp empties it, so back()
// and size() speak of the current test alone.
std::vector<Posted> posted;

// One game event with its two optional strings. They stay optional here so that a test can tell a
// missing string from an empty one: a category step leaves b unset, a skin step fills both.
struct Raised {
    std::string name;
    std::optional<std::string> a;
    std::optional<std::string> b;
};
std::vector<Raised> raised;

// Adds a building scene to the inventory scene and diverts notifications and game events into the
// two lists above. Tests call makeSystem themselves, because some of them need to act before a
// building system exists.
class BuildSystemTest : public inventorytest::InventoryScene {
protected:
    void SetUp() override
    {
        InventoryScene::SetUp();
        posted.clear();
        raised.clear();
        Notifications::setSink([](const std::string& s, const engine::Color& c, engine::FontStyle st, bool) {
            posted.push_back({s, c, st});
        });
        BuildSystemHooks::raiseGameEventStr = [](const std::string& name, engine::GameObject*,
                                                 const std::optional<std::string>& a,
                                                 const std::optional<std::string>& b) {
            raised.push_back({name, a, b});
        };
    }
    void TearDown() override
    {
        // Both receivers are process-wide, so they are taken out again before the base scene is
        // torn down. Otherwise later tests would go on writing into these lists.
        Notifications::setSink(nullptr);
        BuildSystemHooks::raiseGameEventStr = nullptr;
        InventoryScene::TearDown();
    }

    // Makes a template, not a placed piece: the object is switched off before its components go on
    // and stays off. The cost defaults to nothing, so a test that cares about resources has to
    // pass one.
    static engine::GameObject* piece(const char* name, T t, V v, std::vector<BuildableIngredient> cost = {})
    {
        engine::GameObject* go = engine::GameObject::create(name);
        go->setActive(false);
        auto* b = go->addComponent<Buildable>();
        b->type = t;
        b->subType = v;
        b->ingredients = std::move(cost);
        // The collider's centre is one unit above the piece's origin. The nearest-piece test asks
        // from y = 1 for that reason, level with the colliders of pieces standing at y = 0.
        go->addComponent<engine::BoxCollider>()->setCenter(engine::Vector3{0.0f, 1.0f, 0.0f});
        return go;
    }

    /// A building system with floors, two walls, a debug wall, a fence, a ladder, stairs, a door and a pillar.
    BuildSystem* makeSystem()
    {
        auto* bs = engine::GameObject::create("BuildSystem")->addComponent<BuildSystem>();
        // The floor is the one template here with a price, 2 rocks and 4 logs. The tests for
        // refusal and for the red cost line both rest on that, and on the other pieces being free.
        bs->pfb_floor = {ref(piece("Floor", T::Floor, V::Floor_Wooden, {{ItemType::Rock, 2}, {ItemType::BigLog, 4}}))};
        // The order counts. The test wall stands between the trunk and brick walls, so the
        // catalogue test can see that dropping it moves the brick wall up from index 2 to 1.
        bs->pfb_walls = {ref(piece("Wall", T::Wall, V::Wall_WoodTrunks)), ref(piece("WallTest", T::Wall, V::Wall_Test)),
                         ref(piece("Brick", T::Wall, V::Wall_Brick))};
        // The ladder shares a list with the fence but has its own type; the catalogue is expected
        // to group by type and not by list.
        bs->pfb_fence = {ref(piece("Fence", T::Fence, V::Fence_Wooden)),
                         ref(piece("Ladder", T::Ladder, V::Ladder_WoodenTrunks))};
        bs->pfb_stairs2x1 = {ref(piece("Stairs", T::Stairs2x1, V::Stairs2x1_WoodenTrunks))};
        // This door has the type Wall, so it joins the wall category as its third skin. The
        // stepping tests use that when they wrap from skin 0 to skin 2.
        bs->pfb_doors = {ref(piece("Door", T::Wall, V::Door_Wide_WoodTrunks_MoverUpDown))};
        bs->pfb_pillar = {ref(piece("Pillar", T::Pillar, V::Pillar_Wooden))};
        // One frame of zero length passes before the system is handed out. Tests read its types
        // and spawn from its templates straight afterwards.
        engine::Engine::step(0.0f);
        return bs;
    }
    static engine::Ref<engine::GameObject> ref(engine::GameObject* go) { return engine::Ref<engine::GameObject>(go); }

    static engine::Camera* makeCamera(const engine::Vector3& at)
    {
        engine::GameObject* go = engine::GameObject::create("Camera");
        // The tag marks this as the main camera, and it is set before the camera component is
        // added. The placing test keeps the returned pointer to move the viewpoint away from the
        // ghost.
        go->setTag(engine::Camera::MAIN_CAMERA_TAG);
        go->transform().setPosition(at);
        return go->addComponent<engine::Camera>();
    }
};

TEST(BuildGridTest, SnappingRoundsHalvesToEvenAndYToStoreys)
{
    struct Case {
        engine::Vector3 p;
        bool bGround;
        engine::Vector3 want;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Heights land on multiples
    // of 2, with 1.5 still going down to 0 and 1.7 up to 2. With the ground flag set, 1.7 stays at
    // 0 and 2.4 at 2. Below zero, -0.3 still counts as 0 but -0.5 is already -2.
    const std::vector<Case> cases{
        {{2.5f, 0.0f, 3.5f}, false, {2.0f, 0.0f, 4.0f}},   {{-2.5f, 0.0f, 0.5f}, false, {-2.0f, 0.0f, 0.0f}},
        {{1.4f, 1.5f, -1.6f}, false, {1.0f, 0.0f, -2.0f}}, {{0.0f, 1.7f, 0.0f}, false, {0.0f, 2.0f, 0.0f}},
        {{0.0f, 1.7f, 0.0f}, true, {0.0f, 0.0f, 0.0f}},    {{0.0f, 2.4f, 0.0f}, true, {0.0f, 2.0f, 0.0f}},
        {{0.0f, -0.3f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},  {{0.0f, -0.5f, 0.0f}, false, {0.0f, -2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 got = BuildSystem::fixHitPoint(c.p, T::Pillar, 0, c.bGround);
        // EXPECT_EQ compares floats exactly, which suits results that are whole numbers. It also
        // treats -0 and 0 as equal, so the sign of a zero does not matter.
        EXPECT_EQ(got.x, c.want.x) << c.p.x << " " << c.p.y << " " << c.p.z << " ground " << c.bGround;
        EXPECT_EQ(got.y, c.want.y) << c.p.x << " " << c.p.y << " " << c.p.z << " ground " << c.bGround;
        EXPECT_EQ(got.z, c.want.z) << c.p.x << " " << c.p.y << " " << c.p.z << " ground " << c.bGround;
    }
    // Floors aim at their cell's centre, edge pieces at the cell corner.
    EXPECT_EQ(BuildSystem::fixHitPoint({0.0f, 0.0f, 1.0f}, T::Floor, 0, false).z, 0.0f);
    // Plain rounding would take 0.7 to 1, as it would take the floor's 1.0 above to 1. Both come
    // out as 0 because the piece's type enters into the result.
    EXPECT_EQ(BuildSystem::fixHitPoint({0.7f, 0.0f, 0.7f}, T::Wall, 0, false).x, 0.0f);
}

TEST(BuildGridTest, RotationsNormaliseToTheFourDirections)
{
    // The result lies in 0 to 359: -90 + 360 gives 270, 450 - 360 gives 90, and a full turn of 360
    // falls back to 0.
    EXPECT_EQ(normalizeBuildRot(-90), 270);
    EXPECT_EQ(normalizeBuildRot(-180), 180);
    EXPECT_EQ(normalizeBuildRot(450), 90);
    EXPECT_EQ(normalizeBuildRot(360), 0);
    // The world position keeps the rotation as written: -90 shifts like 90.
    EXPECT_EQ(Buildable::worldPositionOf(T::Wall, 1, 0, 1, -90).x, 1.5f);
    // A half turn leaves the wall's x at 1, while the quarter turn above moves it half a unit to
    // 1.5.
    EXPECT_EQ(Buildable::worldPositionOf(T::Wall, 1, 0, 1, 180).x, 1.0f);
}

TEST(BuildGridTest, SkinsNameTheirCategoryTheirSelvesAndTheirDebris)
{
    struct Case {
        V v;
        const char* shown;
        PhysicsMatter matter;
        bool bDebug;
    };
    // Some skins have a display name of their own and others show their plain identifier, as the
    // wide door does. The debris matter does not follow from every material word: brick and bones
    // stay Default, while both trunk skins give Wood.
    const std::vector<Case> cases{
        {V::Floor_Stone, "Stone Floor", PhysicsMatter::Stone, false},
        {V::Wall_Test, "Wall_Test", PhysicsMatter::Default, true},
        {V::Ladder_Test, "Ladder_Test", PhysicsMatter::Default, true},
        {V::Wall_Brick, "Brick Wall", PhysicsMatter::Default, false},
        {V::Foundation_WoodTrunks, "Trunk Foundation", PhysicsMatter::Wood, false}, // by its name
        {V::Door_Wide_WoodTrunks, "Door_Wide_WoodTrunks", PhysicsMatter::Wood, false},
        {V::Floor_Bones, "Bones Floor", PhysicsMatter::Default, false},
    };
    for (const Case& c : cases) {
        // The engine is reset for each row, so a piece made for one skin is gone before the next
        // is looked at.
        engine::Engine::reset();
        auto* b = engine::GameObject::create("Piece")->addComponent<Buildable>();
        b->subType = c.v;
        EXPECT_EQ(b->getUIName(), c.shown);
        EXPECT_EQ(b->determineBuildableMatter(), c.matter) << c.shown;
        EXPECT_EQ(BuildableNames::isDebugBuildingType(c.v), c.bDebug) << c.shown;
    }
    EXPECT_EQ(BuildableNames::getDisplayGroup(T::Stairs2x1), "Stairs");
    EXPECT_EQ(BuildableNames::getDisplayGroup(T::AnyType), "AnyType");
    // The name shown for an item can differ from its identifier. The cost line test expects the
    // same word, "4(0) Wood", for BigLog.
    EXPECT_EQ(BuildSystem::getStringForItemType(ItemType::BigLog), "Wood");
    // A plain TEST has no fixture to clear up after it, so the last row's piece is removed here.
    engine::Engine::reset();
}

TEST_F(BuildSystemTest, PlacementRulesFollowSupportAndOccupiedEdges)
{
    BuildSystem* bs = makeSystem();
    // The groups of pieces stand about ten units or more apart, so each row below is decided by
    // the neighbours meant for it. A new group needs a free area of its own.
    bs->spawnBuildableAt(0, 0, 0, 0, V::Pillar_Wooden);
    bs->spawnBuildableAt(20, 0, 20, 0, V::Floor_Wooden);
    bs->spawnBuildableAt(40, 0, 42, 0, V::Stairs2x1_WoodenTrunks);
    // The top of a flight is two units away and one storey up. Stairs at (40, 0, 42) with rotation
    // 0 end at (40, 2, 40); these, turned -90, end at (52, 2, 48).
    bs->spawnBuildableAt(50, 0, 48, -90, V::Stairs2x1_WoodenTrunks);
    // This floor has nothing under it, yet it is spawned: spawnBuildableAt does not apply the
    // placement rules. That lets the test build starting positions which canPlaceFor would refuse
    // to a player.
    bs->spawnBuildableAt(60, 2, 60, 0, V::Floor_Wooden);
    bs->spawnBuildableAt(70, 0, 70, 180, V::Wall_WoodTrunks);
    bs->spawnBuildableAt(90, 0, 90, -90, V::Wall_WoodTrunks);
    // Stands one unit in front of the wall row at z = 110. A wall with rotation 0 there touches
    // the floor at z = 109 across its edge, and that is its whole support.
    bs->spawnBuildableAt(110, 2, 109, 0, V::Floor_Wooden);
    bs->spawnBuildableAt(120, 0, 120, 0, V::Ladder_WoodenTrunks);

    // Coordinates are grid units, and y = 2 is one storey up. The rotation is passed as it stands,
    // so rows can use 360 or 270 to test that equal directions are treated as equal.
    struct Case {
        const char* what;
        T t;
        int r;
        int x, y, z;
        bool bTerrain;
        bool want;
    };
    // Rows come in pairs that differ in one thing. Walls at 0 and 180 share an edge, as do 90 and
    // -90, and a fence competes for the same edge. Ladders and stairs instead compare the
    // direction itself, so a ladder turned by 180 fits beside the first. Terrain holds up pillars
    // and stairs but not a floor at y = 2.
    const std::vector<Case> cases{
        {"floor at storey 0 anywhere", T::Floor, 0, 10, 0, 10, false, true},
        {"floor on a floor", T::Floor, 0, 20, 0, 20, false, false},
        {"floor in the air", T::Floor, 0, 30, 2, 30, false, false},
        {"floor in the air on terrain", T::Floor, 0, 30, 2, 30, true, false},
        {"floor on a pillar", T::Floor, 0, 0, 2, 0, false, true},
        {"floor at the stairs' top", T::Floor, 0, 40, 2, 40, false, true},
        {"floor beside the stairs' top", T::Floor, 0, 41, 2, 40, false, false},
        {"floor at the top of stairs turned -90", T::Floor, 0, 52, 2, 48, false, true},
        {"floor by a floor", T::Floor, 0, 61, 2, 60, false, true},
        {"floor over a wall at 180", T::Floor, 0, 70, 2, 70, false, true},
        {"second wall on a 0/180 edge", T::Wall, 0, 70, 0, 70, false, false},
        {"fence on a wall's edge", T::Fence, 180, 70, 0, 70, false, false},
        {"wall on the cell's other edge", T::Wall, 90, 70, 0, 70, false, true},
        {"wall at 270 on a -90 edge", T::Wall, 270, 90, 0, 90, false, false},
        {"wall at 90 on a -90 edge", T::Wall, 90, 90, 0, 90, false, false},
        {"wall on a wall", T::Wall, 0, 70, 2, 70, false, true},
        {"wall in the air", T::Wall, 0, 100, 2, 100, false, false},
        {"wall by the floor across its edge", T::Wall, 0, 110, 2, 110, false, true},
        {"ladder on a ladder's cell and rotation", T::Ladder, 0, 120, 0, 120, false, false},
        {"ladder turned the other way", T::Ladder, 180, 120, 0, 120, false, true},
        {"ladder above a ladder", T::Ladder, 0, 120, 2, 120, false, true},
        {"pillar on a pillar's cell", T::Pillar, 0, 0, 0, 0, false, false},
        {"pillar on terrain above storey 0", T::Pillar, 0, 80, 4, 80, true, true},
        {"pillar in the air", T::Pillar, 0, 80, 4, 80, false, false},
        {"stairs on stairs with the same rotation", T::Stairs2x1, 360, 40, 0, 42, false, false},
        {"stairs turned on stairs", T::Stairs2x1, 90, 40, 0, 42, false, true},
        {"stairs on a floor", T::Stairs2x1, 0, 61, 2, 60, false, false},
        {"stairs in the air on terrain", T::Stairs2x1, 0, 130, 2, 130, true, true},
    };
    for (const Case& c : cases) {
        // The label names the row when it fails, and EXPECT lets the remaining rows run, so one
        // broken rule does not hide another.
        EXPECT_EQ(bs->canPlaceFor(c.t, c.r, c.x, c.y, c.z, c.bTerrain), c.want) << c.what;
    }
}

TEST_F(BuildSystemTest, PlacingTakesTheCostAndRefusesDuplicatesFarGhostsAndThePoor)
{
    makePlayer(6, 2);
    // Five rocks are enough for the floor's 2, and there are no logs at all. The refusal at the
    // end of the test can therefore come from the logs alone.
    put(*main, 0, inventorytest::STONE, 5);
    BuildSystem* bs = makeSystem();
    engine::Camera* cam = makeCamera({0.0f, 1.0f, 0.0f});
    BuildSystem::onCurrentItemChange(ItemType::Hammer);
    bs->onBuildableGroupButton(T::Wall); // walls cost nothing
    ASSERT_NE(bs->creatingB.get(), nullptr);
    // The ghost's cell is set by hand, and updateRealPosition brings the object along. No frame is
    // stepped afterwards in this test, so placing works from the cell written here.
    bs->creatingB->x = 1;
    bs->creatingB->updateRealPosition();

    // Static so that the lambda without captures can reach it. It keeps its content between runs
    // in one process, hence the clear.
    static std::vector<std::pair<std::string, engine::GameObject*>> scripted;
    scripted.clear();
    BuildSystemHooks::runPlayerBuildScript = [](const std::string& fqfn, engine::GameObject* self,
                                                engine::GameObject* built) {
        EXPECT_EQ(self, &BuildSystem::instance->gameObject());
        scripted.emplace_back(fqfn, built);
    };
    // The name given here should arrive unchanged at the script hook, together with the piece that
    // was built.
    bs->setOnPlayerBuild("Map::onBuild");
    bs->user_placeCurrent();
    engine::GameObject* torch = engine::GameObject::create("Torch");
    PlacingHooks::callOnPlayerBuildSafe(*torch); // a hand item set down counts too
    // The hook is removed before the first ASSERT that follows. An ASSERT leaves the test at once
    // and would otherwise leave the hook set for later tests.
    BuildSystemHooks::runPlayerBuildScript = nullptr;
    ASSERT_EQ(bs->build.size(), 1u);
    EXPECT_EQ(posted.back().text, "You have built a Wall_WoodTrunks!");
    ASSERT_EQ(scripted.size(), 2u);
    EXPECT_EQ(scripted[0].first, "Map::onBuild");
    EXPECT_EQ(scripted[0].second, &bs->build[0]->gameObject());
    EXPECT_EQ(scripted[1].second, torch);

    // The ghost has not moved, so its edge is now taken by the wall just built. The refusal adds
    // no piece and is told in yellow, unlike the red, bold message for missing resources.
    bs->user_placeCurrent();
    EXPECT_EQ(bs->build.size(), 1u);
    EXPECT_EQ(posted.back().text, "You can't build here.");
    EXPECT_EQ(posted.back().color, Notifications::COLOR_YELLOW);
    EXPECT_EQ(posted.back().style, engine::FontStyle::Normal);

    bs->creatingB->x = 2;
    bs->creatingB->updateRealPosition();
    // The cell at x = 2 is free, but the camera now stands 10.5 units off along z. Distance is the
    // remaining reason for the refusal.
    cam->transform().setPosition({2.0f, 1.0f, 10.5f});
    bs->user_placeCurrent();
    EXPECT_EQ(bs->build.size(), 1u);
    EXPECT_EQ(posted.back().text, "You can't build here.");

    // The floor costs 2 rocks and 4 logs: the logs are missing.
    bs->onBuildableGroupButton(T::Floor);
    bs->user_placeCurrent();
    EXPECT_EQ(posted.back().text, "You don't have enough resources.");
    EXPECT_EQ(posted.back().color, Notifications::COLOR_RED);
    EXPECT_EQ(posted.back().style, engine::FontStyle::Bold);
    // A refused piece takes nothing, not even the ingredient that was there: 5 rocks remain, not
    // 3.
    EXPECT_EQ(main->getItemCount(ItemType::Rock), 5);
}

TEST_F(BuildSystemTest, TheCatalogueDropsTestSkinsAndLeadsWithPillars)
{
    BuildSystem* bs = makeSystem();
    std::vector<T> order;
    // The group order is what the category buttons step through, so the indexes in the tests below
    // (0 for pillars, 1 for walls, 5 for floors) all rest on this list.
    for (const BuildTypeGroup& g : bs->types) {
        order.push_back(g.type);
    }
    // Floors, walls, fences, ladders, stairs, pillars as met; then pillars and floors swap places.
    EXPECT_EQ(order, (std::vector<T>{T::Pillar, T::Wall, T::Fence, T::Ladder, T::Stairs2x1, T::Floor}));
    // Four templates have the type Wall, and leaving out the test skin makes three. The door comes
    // last because its list is met after the plain walls.
    ASSERT_EQ(bs->types[1].skins.size(), 3u);
    EXPECT_EQ(bs->types[1].skins[1]->subType, V::Wall_Brick);
    EXPECT_EQ(bs->types[1].skins[2]->subType, V::Door_Wide_WoodTrunks_MoverUpDown);
}

TEST_F(BuildSystemTest, SteppingWrapsAtBothEndsAndRaisesItsEvents)
{
    BuildSystem* bs = makeSystem();
    BuildSystem::onCurrentItemChange(ItemType::Hammer);
    const int last = static_cast<int>(bs->types.size()) - 1;

    // The selection starts at group 0, so one step back wraps to the last, which holds the floors
    // after the swap with the pillars.
    bs->user_category_prev();
    EXPECT_EQ(bs->selectedGroupID, last);
    EXPECT_EQ(bs->creatingB->subType, V::Floor_Wooden);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].name, "PlayerScrollBuildableType");
    EXPECT_EQ(raised[0].a, "Floor");
    // A category event carries the group's name alone; the second string is absent, not empty.
    EXPECT_EQ(raised[0].b, std::nullopt);

    bs->user_category_next();
    EXPECT_EQ(bs->selectedGroupID, 0);
    EXPECT_EQ(raised.back().a, "Pillar");

    // A one-skin group keeps its skin but still raises the event and rebuilds the ghost.
    engine::GameObject* ghost = bs->creating.get();
    // With a single skin the next index wraps straight back to 0. The old ghost's address was kept
    // for comparison and is not dereferenced, since that ghost has been replaced.
    bs->user_skin_next();
    EXPECT_EQ(bs->selectedSkinID, 0);
    EXPECT_NE(bs->creating.get(), ghost);
    EXPECT_EQ(raised.back().name, "PlayerScrollBuildableVisual");
    EXPECT_EQ(raised.back().a, "Pillar_Wooden");
    EXPECT_EQ(raised.back().b, "Wooden Pillar");

    // From pillars this moves to the walls, whose three skins give room to wrap: back from 0 to 2,
    // the door, and forward from 2 to 0.
    bs->user_category_next();
    bs->user_skin_prev();
    EXPECT_EQ(bs->selectedSkinID, 2);
    EXPECT_EQ(raised.back().a, "Door_Wide_WoodTrunks_MoverUpDown");
    bs->user_skin_next();
    EXPECT_EQ(bs->selectedSkinID, 0);
    EXPECT_EQ(raised.back().b, "Trunks Wall");

    // The selected category's button steps its skin silently.
    const std::size_t before = raised.size();
    // Walls are already selected, so their button acts as a skin step, 0 to 1. For another
    // category the same call changes the selection, as the placing test does.
    bs->onBuildableGroupButton(T::Wall);
    EXPECT_EQ(bs->selectedSkinID, 1);
    EXPECT_EQ(raised.size(), before);
}

TEST_F(BuildSystemTest, TheCostLineShowsCountsHeldAndItsColour)
{
    makePlayer(6, 2);
    put(*main, 0, inventorytest::STONE, 5);
    EXPECT_EQ(BuildSystem::costText({}), "Requires: Nothing");
    // Each entry reads needed(held) and the item's shown name: 2 rocks needed with 5 held, 4 logs
    // needed with none. Entries are joined by a comma without a space, and the order is that of
    // the ingredients.
    EXPECT_EQ(BuildSystem::costText({{ItemType::Rock, 2}, {ItemType::BigLog, 4}}), "Requires: 2(5) Rock,4(0) Wood");

    engine::GameObject* hud = engine::GameObject::create("Controls");
    auto* cost = engine::GameObject::create("Cost", &hud->transform())->addComponent<engine::Text>();
    // The controls are off while the component is added and its label linked, so txtCost is
    // already filled when they become active.
    hud->setActive(false);
    hud->addComponent<BuildingButtons>()->txtCost = engine::Ref<engine::Text>(cost);
    hud->setActive(true);
    BuildSystem* bs = makeSystem();
    BuildSystem::onCurrentItemChange(ItemType::Hammer); // pillars first, which cost nothing
    EXPECT_EQ(cost->text, "Requires: Nothing");
    EXPECT_EQ(cost->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(cost->fontStyle, engine::FontStyle::Bold);
    bs->onBuildableGroupButton(T::Floor);
    EXPECT_EQ(cost->text, "Requires: 2(5) Rock,4(0) Wood");
    // One missing ingredient turns the whole line red: the rocks suffice, the logs do not. The
    // flag checked next must agree with the colour.
    EXPECT_EQ(cost->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(bs->bCanAffordCurrent);

    // Putting the hammer away hides the controls and drops the ghost.
    BuildSystem::onCurrentItemChange(ItemType::Axe);
    EXPECT_FALSE(bs->bActive);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(bs->creating.get(), nullptr);
}

TEST_F(BuildSystemTest, TheSkinPaneIsACopyOfTheCategoryPaneWithItsOwnButtonsAndLabel)
{
    engine::GameObject* hud = engine::GameObject::create("Controls");
    hud->setActive(false);
    engine::GameObject* pane = engine::GameObject::create("Pane", &hud->transform());
    auto* first = pane->addComponent<BuildingPane>();
    // Builds a button with two text children in a fixed order, the arrow first and the key hint
    // second. The check on getChild(1) further down relies on that order.
    auto button = [pane](const char* name) {
        engine::GameObject* go = engine::GameObject::create(name, &pane->transform());
        engine::GameObject::create("Arrow", &go->transform())->addComponent<engine::Text>()->text = ">";
        engine::GameObject::create("KeyHint", &go->transform())->addComponent<engine::Text>()->text = "U";
        return engine::Ref<engine::Button>(go->addComponent<engine::Button>());
    };
    first->btNext = button("ButtonNextGroup");
    first->ptPrev = button("ButtonPrevGroup");
    first->txt = engine::Ref<engine::Text>(
        engine::GameObject::create("Label", &pane->transform())->addComponent<engine::Text>());
    // Only the first pane is linked. The second, paneVisual, is left unset, because the code under
    // test has to make it.
    auto* controls = hud->addComponent<BuildingButtons>();
    controls->firstPane = engine::Ref<BuildingPane>(first);
    hud->setActive(true);
    BuildSystem* bs = makeSystem();
    BuildSystem::onCurrentItemChange(ItemType::Hammer);

    BuildingPane* skins = controls->paneVisual.get();
    // An ASSERT, because the lines below dereference the pane. The next one rules out that
    // paneVisual is merely the first pane again.
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(skins, first);
    EXPECT_EQ(first->btNext->gameObject().name(), "ButtonNextGroup") << "the copy renames its own buttons only";
    EXPECT_EQ(skins->btNext->gameObject().name(), "ButtonNextVisual");
    EXPECT_EQ(skins->ptPrev->gameObject().name(), "ButtonPrevVisual");
    // The references inside the copy must lead to the copy's own children. If they still led to
    // the original, renaming and pressing would act on the category pane.
    EXPECT_TRUE(skins->btNext->transform().isChildOf(skins->transform()));
    EXPECT_NE(skins->txt.get(), first->txt.get());
    // Child 1 is the key hint, which was "U" on the original. It is blank on the copy, so the skin
    // pane does not show the category's key.
    EXPECT_EQ(skins->btNext->transform().getChild(1)->gameObject().getComponent<engine::Text>()->text, "");

    // Each pane's buttons step what the pane shows, and each label tells its own.
    first->btNext->press();
    EXPECT_EQ(bs->selectedGroupID, 1);
    skins->btNext->press();
    EXPECT_EQ(bs->selectedSkinID, 1);
    EXPECT_EQ(bs->selectedGroupID, 1);
    // Labels count from 1: group index 1 shows as "(2/" and skin index 1 of three as "(2/3)". The
    // whole text is printed on failure because only a part of it is compared.
    EXPECT_NE(first->txt->text.find("(2/"), std::string::npos) << first->txt->text;
    EXPECT_NE(skins->txt->text.find("(2/3)"), std::string::npos) << skins->txt->text;
    // The skin goes back first, while walls are still selected; in the pillar group there is just
    // one skin to step through.
    skins->ptPrev->press();
    first->ptPrev->press();
    EXPECT_EQ(bs->selectedGroupID, 0);
    EXPECT_EQ(bs->selectedSkinID, 0);
}

TEST_F(BuildSystemTest, TheDoorOpensTwoMetresInOneSecondAndIgnoresUseWhileMoving)
{
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::GameObject::create("Leaf", &door->transform());
    auto* mover = door->addComponent<BuildableWithMover>();
    EXPECT_EQ(mover->label, "Door");
    mover->onPlayerUse(nullptr);
    // Five steps of 0.1 make half a second, the middle of a movement that takes one second. The
    // second use falls there and must change nothing.
    for (int i = 0; i < 5; ++i) {
        engine::Engine::step(0.1f);
    }
    EXPECT_EQ(mover->state, BuildableWithMover::OPENING);
    mover->onPlayerUse(nullptr);
    EXPECT_EQ(mover->state, BuildableWithMover::OPENING);
    // Six more steps make 1.1 seconds in all, past the end, so rounding in the sum of the steps
    // cannot leave the door just short of open.
    for (int i = 0; i < 6; ++i) {
        engine::Engine::step(0.1f);
    }
    EXPECT_EQ(mover->state, BuildableWithMover::OPEN);
    // At two units a second, 1.1 seconds would carry the leaf to 2.2. A height of 2 shows that the
    // movement stops at its end.
    EXPECT_FLOAT_EQ(door->transform().getChild(0)->localPosition().y, 2.0f);
    mover->onPlayerUse(nullptr);
    EXPECT_EQ(mover->state, BuildableWithMover::CLOSING);
}

TEST_F(BuildSystemTest, TheUseKeySlidesADoorByItsLeafAndTogglesAStandingTorchAndRotateTurnsTheGhost)
{
    ASSERT_NE(PlayerHooks::onUseWorldObject, nullptr);
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::GameObject* leaf = engine::GameObject::create("Leaf", &door->transform());
    auto* mover = door->addComponent<BuildableWithMover>();
    // The leaf itself has no mover; the use key has to find it on the parent, since it is the leaf
    // that the player points at.
    EXPECT_TRUE(PlayerHooks::onUseWorldObject(*leaf));
    EXPECT_EQ(mover->state, BuildableWithMover::OPENING);

    engine::GameObject* torchGo = engine::GameObject::create("StandingTorch");
    // The fire child is created before the StandingTorch component is added, and a frame passes
    // before the torch is asked whether it burns.
    engine::GameObject::create(Torch::TAG_FIRE, &torchGo->transform());
    auto* torch = torchGo->addComponent<StandingTorch>();
    engine::Engine::step(0.0f);
    // The state is remembered instead of assumed, so the test holds whether a torch starts lit or
    // not.
    const bool bBurning = torch->isBurning();
    EXPECT_TRUE(PlayerHooks::onUseWorldObject(*torchGo));
    EXPECT_NE(torch->isBurning(), bBurning);

    // An object with nothing to use gives false.
    EXPECT_FALSE(PlayerHooks::onUseWorldObject(*engine::GameObject::create("Crate")));

    BuildSystem* bs = makeSystem();
    const int rot = bs->creatingRot;
    ASSERT_NE(PlayerHooks::onRotateBuildable, nullptr);
    PlayerHooks::onRotateBuildable();
    // The modulo makes the test independent of the starting rotation: from 270 the next quarter
    // turn is 0.
    EXPECT_EQ(bs->creatingRot, (rot + 90) % 360);
}

TEST_F(BuildSystemTest, TheBuildablesBlockRoundTripsAndRefusesACountPastTheEnd)
{
    BuildSystem* bs = makeSystem();
    bs->spawnBuildableAt(3, 2, -4, -90, V::Wall_WoodTrunks)->health = 50.0f;
    bs->spawnBuildableAt(1, 0, 1, 180, V::Floor_Wooden);
    engine::BinaryWriter bw;
    BuildSystem::WriteAllBuildables(bw);
    // The count takes 4 bytes and each record 22, so two pieces make 48. A field added to the
    // writer without raising BLOCK_RECORD_BYTES fails here.
    ASSERT_EQ(bw.size(), 4u + 2u * BuildSystem::BLOCK_RECORD_BYTES);

    // A count of 3 with two records' bytes fails the reader and keeps the pieces standing.
    std::vector<std::uint8_t> cut = bw.data();
    // The count is stored low byte first, so changing byte 0 turns 2 into 3. The 44 bytes behind
    // it still hold two records.
    cut[0] = 3;
    engine::BinaryReader shortReader(cut);
    engine::LogCapture capture;
    BuildSystem::ReadAllBuildables(shortReader);
    EXPECT_TRUE(shortReader.failed());
    // The count is checked before the old pieces are destroyed, so both still stand and the second
    // read below starts from a full registry.
    EXPECT_EQ(bs->build.size(), 2u);

    engine::BinaryReader br(bw.data());
    BuildSystem::ReadAllBuildables(br);
    EXPECT_FALSE(br.failed());
    EXPECT_TRUE(br.atEnd());
    // Reading destroys two pieces and spawns two. The frame passes before the registry is counted,
    // so that the destroyed ones are no longer in it.
    engine::Engine::step(0.0f);
    ASSERT_EQ(bs->build.size(), 2u);
    const Buildable& wall = *bs->build[0];
    EXPECT_EQ(wall.subType, V::Wall_WoodTrunks);
    EXPECT_EQ(wall.x, 3);
    EXPECT_EQ(wall.y, 2);
    EXPECT_EQ(wall.z, -4);
    EXPECT_EQ(wall.rot, -90); // kept as written
    EXPECT_EQ(wall.health, 50.0f);
    // The type comes from the template that the skin selects; the type byte in the record is read
    // and dropped.
    EXPECT_EQ(bs->build[1]->type, T::Floor);
    EXPECT_EQ(bs->build[1]->rot, 180);
}

TEST_F(BuildSystemTest, WithoutABuildingSystemTheBlockIsACountOfZeroAndRecordsAreConsumed)
{
    engine::BinaryWriter bw;
    BuildSystem::WriteAllBuildables(bw);
    EXPECT_EQ(bw.data(), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    BuildSystem* bs = makeSystem();
    bs->spawnBuildableAt(0, 0, 0, 0, V::Pillar_Wooden);
    engine::BinaryWriter one;
    BuildSystem::WriteAllBuildables(one);
    // Destroyed at once, not at the end of a frame, so the instance is already gone when the block
    // is read. The pointer bs must not be used after this.
    engine::Object::destroyImmediate(&bs->gameObject());
    engine::BinaryReader br(one.data());
    BuildSystem::ReadAllBuildables(br);
    EXPECT_FALSE(br.failed());
    // The pillar's record was consumed although nothing could be spawned, so a block behind this
    // one would still start at the right place.
    EXPECT_TRUE(br.atEnd());
}

TEST_F(BuildSystemTest, TheStandaloneFileSkipsLongerRecordsAndUnknownSkins)
{
    BuildSystem* bs = makeSystem();
    bs->spawnBuildableAt(1, 2, 3, 90, V::Pillar_Wooden);
    const engine::ScratchFolder scratch;
    const std::string path = (scratch.path() / "pieces.bin").string();
    EXPECT_FALSE(bs->saveBuildables(path));
    std::vector<std::uint8_t> bytes = engine::Files::readAll(path, engine::FileLimits::SAVE_BYTES).value();
    // One record: 4 bytes of count, 2 of length and 19 of fields, 25 in all.
    ASSERT_EQ(bytes.size(), 4u + 2u + BuildSystem::FILE_RECORD_BYTES);

    // A second record two bytes longer, of a skin without a template, then the first again.
    engine::BinaryWriter bw;
    bw.writeInt32(3);
    // Announces 21 bytes, of which the reader knows 19. The filler value written after the four
    // numbers must be jumped over; read as the next length, it would break the rest of the file.
    bw.writeInt16(BuildSystem::FILE_RECORD_BYTES + 2);
    bw.writeByte(0);
    bw.writeInt16(static_cast<std::int16_t>(V::Wall_WoodTrunks));
    // The four numbers are x, y, z and rotation, in the order in which readBuildables takes them.
    for (const int v : {5, 0, 5, 0}) {
        bw.writeInt32(v);
    }
    bw.writeInt16(0x7777);
    bw.writeInt16(BuildSystem::FILE_RECORD_BYTES);
    bw.writeByte(0);
    // This skin has a name but no template in makeSystem, so the name check passes and it is the
    // spawn that returns null.
    bw.writeInt16(static_cast<std::int16_t>(V::Floor_Bones));
    for (const int v : {6, 0, 6, 0}) {
        bw.writeInt32(v);
    }
    // Drops the saved file's own count and keeps its record with the length in front. The reader
    // thus gets one record made by the real writer after two made by hand.
    bw.writeBytes(std::span<const std::uint8_t>(bytes).subspan(4));
    ASSERT_TRUE(engine::Files::writeAtomically(path, bw.data()));
    engine::LogCapture capture;
    // False means success, although one skin was unknown: three records go in, two pieces come
    // out.
    EXPECT_FALSE(bs->readBuildables(path));
    EXPECT_TRUE(capture.contains("readbuildable: unknown type 29"));
    engine::Engine::step(0.0f);
    ASSERT_EQ(bs->build.size(), 2u);
    EXPECT_EQ(bs->build[0]->x, 5);
    EXPECT_EQ(bs->build[1]->subType, V::Pillar_Wooden);
    EXPECT_EQ(bs->build[1]->rot, 90);
    // A missing file is a failure and returns true.
    EXPECT_TRUE(bs->readBuildables((scratch.path() / "missing.bin").string()));
}

TEST_F(BuildSystemTest, TheNearestPieceQueryKeepsToItsTypeAndRange)
{
    BuildSystem* bs = makeSystem();
    bs->spawnBuildableAt(0, 0, 0, 0, V::Floor_Wooden);
    Buildable* wall = bs->spawnBuildableAt(3, 0, 0, 0, V::Wall_WoodTrunks);
    // No frame is stepped after spawning, so the new positions are handed to the physics query
    // explicitly.
    engine::Physics::syncTransforms();
    float d = 0.0f;
    EXPECT_EQ(bs->findNearestWithinRange({0.0f, 1.0f, 0.0f}, 5.0f, d, T::Wall, nullptr), wall);
    // With any type allowed, the floor at the origin is closer than the wall at x = 3.
    EXPECT_NE(bs->findNearestWithinRange({0.0f, 1.0f, 0.0f}, 5.0f, d, T::AnyType, nullptr), wall);
    const std::vector<Buildable*> skips{wall};
    EXPECT_EQ(bs->findNearestWithinRange({0.0f, 1.0f, 0.0f}, 5.0f, d, T::Wall, &skips), nullptr);
    // With nothing found, the out value holds the squared range, 5 * 5 = 25. Callers must
    // therefore test the returned pointer and not the distance.
    EXPECT_EQ(d, 25.0f);
    // The wall is three units away along x, outside a range of 2.
    EXPECT_EQ(bs->findNearestWithinRange({0.0f, 1.0f, 0.0f}, 2.0f, d, T::Wall, nullptr), nullptr);
}

TEST_F(BuildSystemTest, DamageWarnsUntilThePieceFallsAndTheHooksReachIt)
{
    EXPECT_FALSE(PlayerHooks::ask(PlayerHooks::hammerBuild)); // no building system yet
    BuildSystem* bs = makeSystem();
    Buildable* wall = bs->spawnBuildableAt(0, 0, 0, 0, V::Wall_WoodTrunks);
    // The wall gets a mesh and the scene a crack maker before any damage is done, because the test
    // goes on to expect a crack on the wall.
    wall->gameObject().addComponent<engine::MeshFilter>()->setSharedMesh(std::make_shared<engine::Mesh>());
    engine::GameObject::create("Cracks")->addComponent<UniversalCracksMaker>();
    engine::GameObject* player = engine::GameObject::create("Player");
    // Marks this object as the local player, so the fatal blow at the end can be told as the
    // player's own deed.
    player->addComponent<AIObject>()->bIsLocalPlayer = true;

    ASSERT_TRUE(CreatureHooks::damageBuildable);
    // No attacker is given, hence "Unknown forces" in the message. The 150 points leave a quarter
    // of the health, so the wall started with 200 and has 50 left.
    CreatureHooks::damageBuildable(wall, DamageType::Melee, 150, nullptr);
    EXPECT_EQ(posted.back().text, "Construction is under attack by Unknown forces!");
    EXPECT_EQ(posted.back().color, Notifications::COLOR_YELLOW);
    EXPECT_EQ(wall->getHealthFrac(), 0.25f);
    EXPECT_NE(wall->crack.get(), nullptr);
    wall->fullHealBuildabale();
    EXPECT_EQ(wall->crack.get(), nullptr);
    // Setting the health directly must bring the crack back too, not just damage. It also puts the
    // wall at a known 50 for the sum below.
    wall->setCurHealth(50.0f);
    ASSERT_NE(wall->crack.get(), nullptr);

    // The player's melee swing reaches pieces on their layer.
    wall->gameObject().setLayer(18);
    ASSERT_NE(PlayerHooks::onAttackWorldObject, nullptr);
    engine::LogCapture capture;
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, wall->gameObject(), ItemType::None));
    EXPECT_TRUE(capture.contains("doAttack: hit buildable Wall(Clone)"));
    // The expected loss is taken from the same table that the swing uses, so the test survives a
    // change of that number as long as it stays below 50.
    EXPECT_EQ(wall->health, 50.0f - static_cast<float>(HarvestRatios::getDamage(ItemType::None)));
    // At most 50 points of health are left, so 100 are enough to bring the wall down whatever the
    // swing above took.
    wall->applyDamage(DamageType::Melee, 100, player, ItemType::Axe);
    EXPECT_EQ(posted.back().text, "You have destroyed buildable object.");
    EXPECT_EQ(posted.back().color, Notifications::COLOR_RED);
    // The registry is looked at after a frame, once the fallen wall has been removed.
    engine::Engine::step(0.0f);
    EXPECT_TRUE(bs->build.empty());

    engine::GameObject* rubble = engine::GameObject::create("Rubble");
    rubble->setLayer(18);
    // This object is on the pieces' layer but is no Buildable. The hook still returns true for it.
    EXPECT_TRUE(PlayerHooks::onAttackWorldObject(engine::RaycastHit{}, *rubble, ItemType::None));
}

TEST(BuildContentTest, TheSceneCatalogueLoadsAndTheFortBuilderRaisesItsSquare)
{
    engine::Engine::reset();
    engine::Resources::registerContentScenes();
    engine::LogCapture capture(false);
    engine::SceneManager::loadScene("BuildSystem");
    engine::Engine::step(0.0f);
    engine::Engine::step(0.0f);
    BuildSystem* bs = BuildSystem::instance.get();
    ASSERT_NE(bs, nullptr);
    EXPECT_FALSE(capture.contains(engine::LogLevel::Warning, ""));
    // A template or test skin added to the scene changes this number, and with it the group count
    // below if it brings a new type.
    EXPECT_EQ(bs->prefabs.size(), 22u); // 32 templates, 10 of them test skins
    ASSERT_EQ(bs->types.size(), 6u);
    EXPECT_EQ(bs->types[0].type, T::Pillar);
    const Buildable* floor = bs->findPrefabForType(V::Floor_Stone);
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->ingredients.size(), 1u);
    EXPECT_EQ(floor->ingredients[0].itemType, ItemType::Rock);
    EXPECT_EQ(floor->ingredients[0].itemCount, 6);

    // The builder waits for the game starter, which lives above the world: a stand-in answers here.
    static bool bStarterUp = false;
    bStarterUp = false;
    // Puts the previous hook back when the test ends, also when an ASSERT leaves it early. It must
    // be created before the hook is replaced, since it takes its copy at that moment.
    const struct RestoreHook {
        decltype(BuildSystemHooks::hasGameStarter)::Function saved = BuildSystemHooks::hasGameStarter.function();
        ~RestoreHook() { BuildSystemHooks::hasGameStarter = saved; }
    } restoreHook;
    BuildSystemHooks::hasGameStarter = [] { return bStarterUp; };
    auto* fort = engine::GameObject::create("Fort")->addComponent<TestBuild_WoodenFortWallSquare>();
    fort->posX = 100;
    engine::Engine::step(0.0f);
    // A frame has passed with the starter absent, and nothing was built. After the flag changes, a
    // single frame raises the whole fort.
    EXPECT_TRUE(bs->build.empty());
    bStarterUp = true;
    engine::Engine::step(0.0f);
    // Each long side: 12 walls or gate doors, 12 fences, 2 stairs, 10 floors; each short side
    // 18 walls, 18 fences, 4 stairs and 18 floors.
    EXPECT_EQ(bs->build.size(), 188u);
    EXPECT_TRUE(bs->isStairsAt(109, 0, 3, 270)); // placed at -90
    EXPECT_TRUE(bs->isWallAt(100, 0, 18, 0));
    // The fort was built at x = 100, yet the shared spawn offset is back at 0. Left set, it would
    // shift the house spawned below.
    EXPECT_EQ(bs->spawnAt_ofs_x, 0);
    Buildable* upper = bs->getFloorAt(101, 2, 0);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(upper->navPoint.get(), nullptr);

    // A one-storey house with a roof: the front keeps a doorway, the roof has no stairwell.
    engine::LogCapture houseLog;
    bs->spawnHouse1(-50, 0, 0, 1, 4, 4, BuildSystem::StairsMode::CornerA, BuildSystem::RoofExitMode::None);
    // The four sides of four walls less the doorway give 7 + 8 = 15. The floor and the closed roof
    // add 4 * 4 = 16 each, so the house brings 47 pieces.
    EXPECT_EQ(bs->build.size(), 188u + 7u + 8u + 16u + 16u);
    EXPECT_TRUE(houseLog.contains("Failed to find prefab for None"));

    // The fixer re-creates pieces of the skins it has templates for, in place.
    auto* fixer = engine::GameObject::create("Fixer")->addComponent<WorldBuildablesFixer>();
    fixer->pfbs = {engine::Ref<Buildable>(bs->findPrefabForType(V::Stairs2x1_WoodenTrunks))};
    fixer->FixThemNow();
    const auto fixed = fixer->gameObject().getComponentsInChildren<Buildable>();
    // These are the fort's stairs: two on each long side and four on each short one, 4 + 8 = 12.
    // The house adds none.
    ASSERT_EQ(fixed.size(), 12u);
    // The flight found earlier at x = 109 must be among them with its rotation still written as
    // -90, not turned into 270.
    EXPECT_TRUE(
        std::any_of(fixed.begin(), fixed.end(), [](const Buildable* b) { return b->x == 109 && b->rot == -90; }));
    engine::Engine::reset();
}

} // namespace
