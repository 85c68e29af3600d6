/*
 * Checks how HouseGrid furnishes a room: pieces along walls, lamps, sockets with their wires, and
 * the polygon maths underneath. The fixture builds one small room from brushes, and a test puts
 * templates into its catalogue before calling a spawn method. Results are read back from the
 * room's furniture list, world bounds, objects found by name and the captured log. Expected
 * numbers follow from the fixture's dimensions, so moving a wall or corner there changes them. The
 * last test does without the fixture and loads the catalogue template from resources.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "houses/FurnitureList.h"
#include "houses/HouseGrid.h"
#include "houses/HouseGridRoom.h"
#include "houses/HouseMarkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

/// A 4 x 3 room on storey 0 (x 0..4, z 0..3) with walls 0.2 thick round it and a ceiling slab.
class FurnitureTest : public ::testing::Test {
protected:
    // Non-owning, like fl: both point at components on game objects that SetUp creates anew for
    // each test.
    HouseGrid* hg = nullptr;
    FurnitureList* fl = nullptr;
    std::shared_ptr<HouseGridRoom> room;
    std::shared_ptr<engine::Mesh> cube;

    void SetUp() override
    {
        // Must come before any object is created: countNamed and GameObject::find look objects up
        // by name across the scene, so leftovers from another test would be counted or found.
        engine::Engine::reset();
        hg = GameObject::create("House")->addComponent<HouseGrid>();
        GameObject* lod0 = GameObject::create("House_LOD0", &hg->transform());
        hg->lod0Transform = &lod0->transform();
        // Order is west, east, south, north, then the ceiling slab, whose underside at 2.8 is the
        // height the lamp test expects. The slab sits in the same list as the walls, so clearing
        // the list removes the ceiling too.
        hg->walls = {box({-0.2, 0, -0.2}, {0, 3.2, 3.2}), box({4, 0, -0.2}, {4.2, 3.2, 3.2}),
                     box({0, 0, -0.2}, {4, 3.2, 0}), box({0, 0, 3}, {4, 3.2, 3.2}), box({0, 2.8, 0}, {4, 3.2, 3})};
        cube = std::make_shared<engine::Mesh>("cube");
        // Three vertices are enough because the tests look at bounds: the two opposite corners
        // make them run from -0.5 to 0.5 on each axis, so a body's local scale equals its size in
        // metres.
        cube->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
        cube->setTriangles({0, 1, 2});
        cube->recalculateBounds();
        fl = GameObject::create("Catalogue")->addComponent<FurnitureList>();
        // Edge i starts at corner i, so edge 0 is the south wall, 1 east, 2 north and 3 west. As
        // the first room made, it gets index 0, which the socket log line relies on.
        room = makeRoom(RoomType::BedsRoom, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}});
    }
    void TearDown() override { engine::Engine::reset(); }

    static BrushPtr box(const dVec3& lo, const dVec3& hi)
    {
        BrushPtr b = Brush::brushFromBounds(dBounds(lo, hi));
        b->recalcMyBounds();
        return b;
    }
    std::shared_ptr<HouseGridRoom> makeRoom(RoomType type, std::vector<dVec3> corners)
    {
        auto r = std::make_shared<HouseGridRoom>();
        // Taken before the push below, so the index equals the room's position in hRooms.
        r->roomIndex = static_cast<int>(hg->hRooms.size());
        r->corners = std::move(corners);
        auto* def = GameObject::create("RoomDef")->addComponent<RoomDef>();
        def->type = type;
        r->roomDefs.emplace_back(def);
        hg->hRooms.push_back(r);
        return r;
    }
    /// A template: a box of the given size standing on its pivot, deep along its forward axis.
    GameObject* piece(const std::string& name, const Vector3& size)
    {
        GameObject* t = GameObject::create(name);
        GameObject* body = GameObject::create("Body", &t->transform());
        // The cube is centred on its origin, so lifting it by half its height puts the underside
        // on the pivot: a bed 0.5 high is centred at 0.25 and spans 0 to 0.5.
        body->transform().setLocalPosition({0, size.y * 0.5f, 0});
        body->transform().setLocalScale(size);
        body->addComponent<engine::MeshFilter>()->setSharedMesh(cube);
        body->addComponent<engine::MeshRenderer>();
        return t;
    }
    std::vector<Bounds> placedBounds(const HouseGridRoom& r) const
    {
        std::vector<Bounds> out;
        for (const auto& f : r.furniture) {
            out.push_back(HouseGrid::calcWorldBoundsForAllChildren(*f));
        }
        return out;
    }
    // Converts the fixture room's double corners to the float polygon the spawn methods take. It
    // reads the member room, so a test passing another room gets matching edges only if that room
    // shares its corners.
    HouseGrid::FloatPoly outline() const
    {
        HouseGrid::FloatPoly p;
        for (const dVec3& c : room->corners) {
            p.push_back(c);
        }
        return p;
    }
    static int countNamed(const std::string& name)
    {
        int n = 0;
        for (GameObject* g : GameObject::allGameObjects()) {
            n += g->name() == name ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(FurnitureTest, OneSeedGivesOneFurnishingAndTemplatesKeepTheirPose)
{
    GameObject* bed = piece("Bed", {0.9f, 0.5f, 2.0f});
    // An offset and turned pose, so that a spawn which moved the template instead of its copy
    // would show up in the last two checks.
    bed->transform().setPosition({7, 8, 9});
    bed->transform().setRotation(engine::Quaternion::euler(0, 30, 0));
    fl->bed = bed;
    fl->simplestBookshelf = piece("Shelf", {0.9f, 1.8f, 0.35f});
    fl->def_ceilingLamps = {piece("Lamp", {0.3f, 0.2f, 0.3f})};

    std::vector<std::vector<Bounds>> runs;
    for (int run = 0; run < 2; ++run) {
        room->furniture.clear();
        // Reseeding inside the loop is what makes the runs comparable; with one generator running
        // on, the second run would start from a different state.
        hg->buildRandom = engine::SeededRandom(42);
        hg->spawnRoomLamps(*room);
        runs.push_back(placedBounds(*room));
    }
    ASSERT_GE(runs[0].size(), 3u) << "a lamp and at least two pieces";
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i], runs[1][i]) << i;
    }
    for (std::size_t i = 0; i < runs[0].size(); ++i) {
        // Starting at i + 1 tests each pair once and never a piece against itself.
        for (std::size_t j = i + 1; j < runs[0].size(); ++j) {
            EXPECT_FALSE(runs[0][i].intersects(runs[0][j])) << i << " overlaps " << j;
        }
    }
    EXPECT_EQ(bed->transform().position(), Vector3(7, 8, 9));
    EXPECT_LT(engine::Quaternion::angle(bed->transform().rotation(), engine::Quaternion::euler(0, 30, 0)), 1e-3f);
}

TEST_F(FurnitureTest, WallPlacementSlidesClearOfADoor)
{
    // A door in the east wall right by the corner (4, 0) where edge 0 ends: its band reaches x 3.
    hg->doors = {box({4, 0, 0.2}, {4.2, 2, 1.2})};
    GameObject* t = piece("Counter", {1.0f, 0.9f, 0.6f});
    ASSERT_TRUE(hg->spawnSingleFurniture(*room, outline(), t, 0));
    // The counter is 1 wide and would fill x 3 to 4 at the end of edge 0, where its depth of 0.6
    // meets the door's z range from 0.2. Pushed out of the band that begins at 3 and on by 0.25,
    // it ends at 2.75 and spans 1.75 to 2.75.
    const Bounds b = HouseGrid::calcWorldBoundsForAllChildren(*room->furniture.back());
    EXPECT_NEAR(b.max().x, 3.0f - HouseGrid::FURNITURE_SLIDE_GAP, 1e-4) << "the overlap plus 0.25";
    EXPECT_NEAR(b.min().z, 0.0f, 1e-4) << "its back against edge 0";
    EXPECT_NEAR(b.min().y, 0.0f, 1e-4);

    // Too long to fit between the door band and the room's start corner: slides past P0 and fails.
    GameObject* longOne = piece("Long", {3.5f, 0.9f, 0.6f});
    // With its far end at 2.75, a piece 3.5 long would begin at -0.75, before the edge's start at
    // x 0.
    EXPECT_FALSE(hg->spawnSingleFurniture(*room, outline(), longOne, 0));
}

TEST_F(FurnitureTest, KeepClearBands)
{
    hg->doors = {box({4, 0, 1}, {4.2, 2, 2})};        // across x: band of 1 on both sides
    hg->windows = {box({1, 0.7, -0.2}, {2, 2.4, 0})}; // across z: band of 0.25
    hg->stairsUps = {box({2, 0, 2}, {3, 3.2, 2.4})};  // thin along z: band 0.25, top raised 0.25
    struct Case {
        Vector3 lo, hi;
        bool hit;
    };
    // Pairs sit just either side of a limit. The door band starts at x 3, so 3.05 hits and 2.95
    // misses. The window band ends at z 0.25, so a box from 0.2 hits and one from 0.3 misses; a
    // top at 0.6 stays under the sill at 0.7. The stairs reach z 1.75 and height 3.45, so y 3.3
    // hits and 3.5 misses.
    const std::vector<Case> cases = {
        {{2.9f, 0, 1.2f}, {3.05f, 1, 1.7f}, true},      {{2.8f, 0, 1.2f}, {2.95f, 1, 1.7f}, false},
        {{1.2f, 0, 0.2f}, {1.8f, 2, 0.8f}, true},       {{1.2f, 0, 0.3f}, {1.8f, 2, 0.8f}, false},
        {{1.2f, 0, 0.1f}, {1.8f, 0.6f, 0.8f}, false}, // below the window
        {{2.2f, 3.3f, 1.7f}, {2.8f, 3.4f, 1.8f}, true}, {{2.2f, 3.5f, 1.7f}, {2.8f, 3.6f, 1.8f}, false},
    };
    for (const Case& c : cases) {
        Bounds bb;
        bb.setMinMax(c.lo, c.hi);
        // Fresh for each case, so a collider left from an earlier hit cannot satisfy the check
        // below.
        std::optional<Bounds> col;
        EXPECT_EQ(hg->collidesAnyFurniture(*room, bb, col), c.hit) << c.lo.x << " " << c.lo.y << " " << c.lo.z;
        EXPECT_EQ(col.has_value(), c.hit);
    }
}

TEST_F(FurnitureTest, LampsNeedAWidePieceUnderAFlatCeiling)
{
    fl->def_ceilingLamps = {piece("Lamp", {0.3f, 0.2f, 0.3f})};
    // Zero repeats keep other furniture out, so the list size counts lamps alone.
    hg->debug_furnitureRepeats = 0;
    auto narrow = makeRoom(RoomType::Default, {{0, 0, 0}, {0.9, 0, 0}, {0.9, 0, 3}, {0, 0, 3}});
    hg->spawnRoomLamps(*narrow);
    EXPECT_TRUE(narrow->furniture.empty());

    // Counted as a difference because the narrow room's call may already have added sockets to the
    // scene.
    const int socketsBefore = countNamed(HouseGrid::SOCKET_NAME);
    hg->spawnRoomLamps(*room);
    ASSERT_EQ(room->furniture.size(), 1u) << "furniture repeats 0: the lamp only";
    EXPECT_EQ(room->furniture[0]->transform().parent(), hg->lod0Transform.get());
    EXPECT_NEAR(room->furniture[0]->transform().localPosition().y, 2.8f, 1e-5);
    EXPECT_EQ(countNamed(HouseGrid::SOCKET_NAME) - socketsBefore, 2);

    room->furniture.clear();
    // The pyramid covers the whole floor plan and starts at 2.0, below the ceiling at 2.8. The
    // list is cleared first so that the earlier lamp does not count.
    hg->roofCutters = {Brush::brushPyramidFromBounds(dVec3(0, 2.0, 0), dVec3(4, 4, 3))};
    hg->spawnRoomLamps(*room);
    EXPECT_TRUE(room->furniture.empty()) << "under a sloped roof cutter";
}

TEST_F(FurnitureTest, KitchenOrBathroomSplitsSixToFour)
{
    auto mixed = makeRoom(RoomType::BathroomOrKitchen, room->corners);
    hg->buildRandom = engine::SeededRandom(5);
    constexpr int ROOMS = 2000;
    for (int i = 0; i < ROOMS; ++i) {
        // Each call must choose afresh and raise exactly one of the two counters, even though the
        // same room is passed in every time.
        hg->spawnRoomFurniture(*mixed, outline(), *fl);
    }
    EXPECT_EQ(hg->stat_rooms_kitchen + hg->stat_rooms_bathroom, ROOMS);
    // The tolerance allows 1120 to 1280 kitchens. One standard deviation at 2000 draws is about
    // 0.011, so 0.04 is wide for chance yet still rules out an even split.
    EXPECT_NEAR(hg->stat_rooms_kitchen / static_cast<double>(ROOMS), 0.6, 0.04);
}

TEST_F(FurnitureTest, SocketsAndWires)
{
    engine::LogCapture log;
    const Vector3 wall(2, 0.45f, 0); // on the south wall, facing into the room (+z)
    const Vector3 in(0, 0, 1);
    const auto wireBounds = [] {
        GameObject* w = GameObject::find(HouseGrid::WIRE_NAME);
        return w ? std::optional(w->getComponent<engine::MeshFilter>()->sharedMesh()->bounds()) : std::nullopt;
    };
    // Takes the facing from the winding of the first triangle in submesh 0. A wire running down
    // could come out wound the other way from one running up, which bounds alone would not reveal.
    const auto frontNormal = [] {
        const auto mesh = GameObject::find(HouseGrid::WIRE_NAME)->getComponent<engine::MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh->subMeshCount(), 2);
        const std::vector<int>& t = mesh->getTriangles(0);
        const std::vector<Vector3>& v = mesh->vertices();
        return Vector3::cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).normalized();
    };

    ASSERT_TRUE(hg->spawnSocket(*room, wall, in));
    ASSERT_TRUE(wireBounds());
    EXPECT_NEAR(wireBounds()->max().y, 3.2f, 1e-4) << "up to the ceiling line";
    EXPECT_NEAR(wireBounds()->min().y, 0.45f, 1e-4);
    const Vector3 upFront = frontNormal();
    // Removed at once, because the lookups go by name and could otherwise return this wire instead
    // of the next one.
    engine::Object::destroyImmediate(GameObject::find(HouseGrid::WIRE_NAME));

    hg->windows = {box({1.5, 1.0, -0.2}, {2.5, 2.4, 0})};
    ASSERT_TRUE(hg->spawnSocket(*room, wall, in));
    EXPECT_NEAR(wireBounds()->max().y, 0.45f, 1e-4) << "a window above: down to the floor";
    EXPECT_NEAR(wireBounds()->min().y, 0.0f, 1e-4);
    EXPECT_NEAR(Vector3::dot(frontNormal(), upFront), 1.0f, 1e-4) << "both wires show the same side";
    engine::Object::destroyImmediate(GameObject::find(HouseGrid::WIRE_NAME));

    // The window still blocks the way up, and this low box, with its top at 0.3 under the socket
    // at 0.45, blocks the way down.
    hg->doors = {box({1.9, 0, -0.2}, {2.1, 0.3, 0})};
    EXPECT_TRUE(hg->spawnSocket(*room, wall, in)) << "a socket without a wire still counts";
    EXPECT_FALSE(wireBounds());

    EXPECT_FALSE(hg->spawnSocket(*room, {2, 0.45f, 1.5f}, in)) << "not on a wall";
    // Now the door reaches up to 2, so the socket's own position lies within it, unlike the box
    // before.
    hg->doors = {box({1.5, 0, -0.2}, {2.5, 2, 0})};
    EXPECT_FALSE(hg->spawnSocket(*room, wall, in)) << "in a doorway";

    // No walls at all: no socket anywhere; the room keeps fewer than two.
    hg->walls.clear();
    EXPECT_EQ(hg->spawnRoomSockets(*room, outline(), 0, 2), 0);
    hg->debug_furnitureRepeats = 0;
    hg->spawnRoomLamps(*room);
    EXPECT_TRUE(log.contains("Room 0 spawned 0 sockets."));

    auto bare = makeRoom(RoomType::Kitchen, {});
    // A desk and one repeat are provided so that the empty result comes from the missing corners
    // and not from having nothing to place.
    fl->desk = piece("Desk", {1, 1, 1});
    hg->debug_furnitureRepeats = 1;
    hg->spawnRoomLamps(*bare);
    EXPECT_TRUE(bare->furniture.empty()) << "a room without corners gets nothing";
}

TEST_F(FurnitureTest, PolygonHelpers)
{
    const HouseGrid::FloatPoly p = outline();
    EXPECT_LE(HouseGrid::calculateOrderSum(p), 0.0f);
    const HouseGrid::FloatPoly n = HouseGrid::calcNormalsForPolyXZ(p);
    // Edge 0 runs along +x at z 0 with the room on its +z side, so outwards is -z. The sign
    // depends on the corner order checked above.
    EXPECT_EQ(n[0], Vector3(0, 0, -1)) << "normals point out of the room";
    EXPECT_EQ(n[1], Vector3(1, 0, 0));
    // Four lengths for four corners: the last is the closing edge from corner 3 back to corner 0.
    EXPECT_EQ(HouseGrid::calcEdgeLensPolyXZ(p), (std::vector<float>{4, 3, 4, 3}));
    EXPECT_TRUE(HouseGrid::isPointInsidePolyXZ(p, {1, 0, 1}));
    EXPECT_FALSE(HouseGrid::isPointInsidePolyXZ(p, {5, 0, 1}));
    Bounds b;
    b.setMinMax({-0.2f, 0, -0.2f}, {1, 1, 1}); // corners moved 0.25 inwards fall inside
    // -0.2 + 0.25 = 0.05 lies inside, while the next box gives -0.3 + 0.25 = -0.05, just outside
    // the west edge.
    EXPECT_TRUE(HouseGrid::isBoxInsidePollyInaccurateXZ(p, b));
    b.setMinMax({-0.3f, 0, 0.5f}, {1, 1, 1});
    EXPECT_FALSE(HouseGrid::isBoxInsidePollyInaccurateXZ(p, b));
    // Both start at values other than the expected ones, so the checks prove that the call wrote
    // them.
    int axis = -1;
    bool bNeg = false;
    HouseGrid::determineAxisAndDirection({0, 0, -1}, axis, bNeg);
    EXPECT_EQ(axis, 2);
    EXPECT_TRUE(bNeg);
    // Storeys are 3.2 high, so 3.3 belongs to the second one, which spans 3.2 to 6.4.
    EXPECT_EQ(HouseGrid::moveToCeiling({0, 3.3f, 0}).y, 6.4f);
    EXPECT_EQ(HouseGrid::moveToFloor({0, 3.3f, 0}).y, 3.2f);
}

TEST(FurnitureContent, CatalogueLoadsCleanly)
{
    engine::Engine::reset();
    // Has to exist before the load so that it catches what loading logs; any captured line,
    // whatever its level, fails the test.
    engine::LogCapture capture;
    const GameObject* t = engine::Resources::loadTemplate("templates/furniture/FurnitureList");
    ASSERT_NE(t, nullptr);
    for (const auto& line : capture.lines()) {
        ADD_FAILURE() << line.text;
    }
    const auto* list = t->getComponent<FurnitureList>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->bed, nullptr);
    EXPECT_EQ(list->def_ceilingLamps.size(), 1u);
    EXPECT_EQ(list->bed->name(), "pfb_lod_Bed");
    EXPECT_EQ(list->cabinets.size(), 2u);
    engine::Engine::reset();
}
