/*
 * Checks room detection and furnishing, both as whole runs over a two-room mesh and as single
 * placement steps on hand-made outlines. Whole runs go from building() through TestRoomsDetector()
 * to placed(), which reads the results back from the detector's children; the single steps read
 * the room's own furniture list. The fixture resets the engine around each test, which also zeroes
 * the static mosaic counter. Templates must be put into the FurnitureList before furnishing, and
 * colliders made by hand are synced before a direct physics query.
 */
#include "houses/RoomsDetector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "geometry/kernel/BayazitDecomposer.h"
#include "houses/AutoFurnitureBlocker.h"
#include "houses/FurnitureList.h"
#include "world/FurnitureSetInstance.h"
#include "world/UniversalPrefabCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;
using Outline = RoomsDetector::Outline;

constexpr const char* BUILDING_MESH = "meshes/TwoRoomHouse";
// The name has to hold the lower-case MOSAIC_WORD, because the room type is read from the floor
// material's name.
constexpr const char* MOSAIC_FLOOR = "Materials/houses/HouseFloorTiles_mosaic";

/// A rectangle in x-z, counter-clockwise seen from above (outward normals), at height y.
Outline rect(float x0, float z0, float x1, float z1, float y = 0)
{
    // For a 4 x 3 room at the origin calculateOrderSum gives (0 - 4) * (3 + 3) = -24, and negative
    // means counter-clockwise. Edge 0 is the wall at z0, running towards +x, which the wall slot
    // test relies on.
    return {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
}

class RoomsDetectorTest : public ::testing::Test {
protected:
    // Belongs to the scene, so a test that resets the engine midway has to create a new list and
    // fill it again.
    FurnitureList* fl = nullptr;

    void SetUp() override
    {
        engine::Engine::reset();
        fl = GameObject::create("FurnitureList")->addComponent<FurnitureList>();
    }
    // Resetting here as well keeps the mosaic counter and leftover objects from reaching tests
    // outside this fixture.
    void TearDown() override { engine::Engine::reset(); }

    /// A box-shaped template without a collider, pivot at its centre.
    static GameObject* piece(const std::string& name, const Vector3& size)
    {
        // The templates stand in the scene at the origin. Without a collider they cannot count as
        // world in collidesWorld, while the mesh renderer gives calcWorldBoundsForAllChildren a
        // box to measure.
        GameObject* go = GameObject::create(name);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(engine::Resources::load<engine::Mesh>("meshes/UnitCube"));
        go->addComponent<engine::MeshRenderer>();
        go->transform().setLocalScale(size);
        return go;
    }

    // Builds an invisible obstacle from its two corners: x from 5.6 to 10 becomes a centre at 7.8
    // and a size of 4.4. Layer 0 is the one that WORLD_LAYER_MASK covers.
    static GameObject* worldBox(const Vector3& lo, const Vector3& hi, int layer = 0)
    {
        GameObject* go = GameObject::create("WorldBox");
        go->setLayer(layer);
        go->transform().setPosition((lo + hi) * 0.5f);
        go->addComponent<engine::BoxCollider>()->setSize(hi - lo);
        return go;
    }

    // The sink marks a kitchen. The bathtub stays unset, so tests that must recognise a bathroom
    // add it themselves; a null template simply places nothing.
    void furnishLivingAndKitchen()
    {
        fl->def_ceilingLamps = {piece("Lamp", {0.3f, 0.3f, 0.3f})};
        fl->desk = piece("Desk", {1.2f, 0.8f, 0.6f});
        fl->bed = piece("Bed", {1.0f, 0.5f, 2.0f});
        fl->sofa = piece("Sofa", {1.6f, 0.8f, 0.8f});
        fl->industrialSink = piece("Sink", {0.8f, 0.9f, 0.6f});
        fl->fridges = {piece("Fridge", {0.7f, 1.8f, 0.7f})};
    }

    /// The modelled building: its mesh stands on local +Z, turned so that local +Z is world up
    /// (local y runs to world -z). mirror flips world z, which flips the outlines' winding.
    RoomsDetector* building(bool bMirror = false, const char* mosaicName = nullptr)
    {
        GameObject* go = GameObject::create("TwoRoomHouse");
        go->transform().setRotation(engine::Quaternion::euler(-90, 0, 0));
        if (bMirror) {
            // A local y of 1.5 now lands at world z +1.5 instead of -1.5.
            go->transform().setLocalScale({1, -1, 1});
        }
        const std::shared_ptr<engine::Mesh> mesh = engine::Resources::load<engine::Mesh>(BUILDING_MESH);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        std::shared_ptr<engine::Material> mosaic = engine::Resources::load<engine::Material>(MOSAIC_FLOOR);
        if (mosaicName != nullptr) {
            // The rename goes to a copy, so the loaded material keeps its own name.
            mosaic = std::make_shared<engine::Material>(*mosaic);
            mosaic->name = mosaicName;
        }
        // The order counts: room 1 is expected to report the mosaic, which is the second entry.
        go->addComponent<engine::MeshRenderer>()->setSharedMaterials(
            {engine::Resources::load<engine::Material>("Materials/houses/HouseFloorPlanks"), mosaic,
             engine::Resources::load<engine::Material>("Materials/houses/HousePlaster")});
        // The building's own collider is the ceiling that the lamp ray hits and the walls that
        // collidesWorld finds.
        go->addComponent<engine::MeshCollider>()->setSharedMesh(mesh);
        return go->addComponent<RoomsDetector>();
    }

    /// Name and world position of every placed piece, in child order.
    static std::vector<std::pair<std::string, Vector3>> placed(const RoomsDetector& det)
    {
        std::vector<std::pair<std::string, Vector3>> out;
        const engine::Transform& t = det.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            const GameObject& c = t.getChild(i)->gameObject();
            // ClearGenerated recognises earlier pieces by this component, so a piece without it
            // would survive into the next run.
            EXPECT_NE(c.getComponent<FurnitureSetInstance>(), nullptr) << c.name();
            out.emplace_back(c.name(), c.transform().position());
        }
        return out;
    }

    // Matches any part of the name, so a placed copy may carry more than its template's name.
    static bool has(const std::vector<std::pair<std::string, Vector3>>& pieces, const std::string& word)
    {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](const auto& p) { return p.first.find(word) != std::string::npos; });
    }
};

} // namespace

TEST_F(RoomsDetectorTest, FindsBothRoomsOfTheBuildingAndFurnishesThemInsideEitherWinding)
{
    furnishLivingAndKitchen();
    for (const bool bMirror : {false, true}) {
        SCOPED_TRACE(bMirror ? "mirrored" : "plain");
        engine::LogCapture log;
        RoomsDetector* det = building(bMirror);
        det->TestRoomsDetector();
        EXPECT_TRUE(log.contains("found 2 rooms."));
        EXPECT_TRUE(log.contains("Room 1 mat HouseFloorTiles_mosaic"));
        EXPECT_TRUE(log.contains("c_passedAllRemoveChecks=2"));
        EXPECT_EQ(det->passedAllRemoveChecks(), 2);

        // Whatever winding the map walks, pieces stand inside the rooms: a reversed outline would
        // put their backs to the wrong side of every wall.
        const auto pieces = placed(*det);
        // The plain building lies at negative z and the mirrored one at positive z; the sign
        // brings both to 0..3 for one shared check.
        const float zSign = bMirror ? 1.0f : -1.0f;
        for (const auto& [name, p] : pieces) {
            const float z = p.z * zSign;
            EXPECT_TRUE(p.x > 0 && p.x < 7.3f && z > 0 && z < 3) << name << " at " << p.x << ", " << p.z;
        }
        EXPECT_TRUE(has(pieces, "Bed")) << "the planks room is a living room";
        // The mosaic alternation runs on from the first building's run to the second's.
        EXPECT_EQ(has(pieces, "Sink"), !bMirror) << "the first mosaic room is a kitchen, the next a bathroom";

        // The lamp is looked for above the whole room's centre first, and hangs from the ceiling.
        const auto lamp = std::find_if(pieces.begin(), pieces.end(),
                                       [](const auto& p) { return p.first.find("Lamp") != std::string::npos; });
        // Stops the test here when no lamp was placed, since the next lines dereference the
        // iterator.
        ASSERT_NE(lamp, pieces.end());
        EXPECT_NEAR(lamp->second.x, 2.0f, 1e-3);
        EXPECT_NEAR(lamp->second.y, 2.8f, 1e-3);
        EXPECT_NEAR(lamp->second.z, 1.5f * zSign, 1e-3);

        // The sill (0.3 across the doorway, 1.1 along it) keeps the floor on both sides clear.
        ASSERT_FALSE(det->doorColliders.empty());
        const Vector3 s = det->doorColliders.front().size();
        // Across the doorway the 0.3 sill grows by DOOR_WIDEN on both sides, 0.3 + 2 * 1.0 = 2.3.
        // The height is DOOR_RAISE, and the 1.1 along the doorway stays as it is.
        EXPECT_NEAR(s.x, 2.3f, 1e-3);
        EXPECT_NEAR(s.y, 2.0f, 1e-3);
        EXPECT_NEAR(s.z, 1.1f, 1e-3);
        // Gone at once, so the mirrored run meets neither this collider nor these door boxes,
        // which other detectors' furniture would also avoid.
        engine::Object::destroyImmediate(&det->gameObject());
    }
}

TEST_F(RoomsDetectorTest, TheMosaicAlternationRunsOnAcrossRunsUntilTheEngineResets)
{
    furnishLivingAndKitchen();
    fl->bathtub = piece("Bathtub", {1.6f, 0.6f, 0.7f});
    RoomsDetector* det = building();
    det->TestRoomsDetector();
    const auto first = placed(*det);
    EXPECT_TRUE(has(first, "Sink")) << "the first mosaic room is a kitchen";
    EXPECT_FALSE(has(first, "Bathtub"));
    // The run clears the earlier pieces itself, but the static counter goes on from 1 to 2.
    det->TestRoomsDetector();
    const auto second = placed(*det);
    EXPECT_TRUE(has(second, "Bathtub")) << "the second run's mosaic room is the next in turn: a bathroom";
    EXPECT_FALSE(has(second, "Sink")) << "the first run's pieces are cleared";
    EXPECT_EQ(RoomsDetector::nextKitchenOrBathroom, 2);

    // From here on only the copied names and positions in first and second may be used, not det or
    // the old fl.
    engine::Engine::reset();
    EXPECT_EQ(RoomsDetector::nextKitchenOrBathroom, 0);
    fl = GameObject::create("FurnitureList")->addComponent<FurnitureList>();
    furnishLivingAndKitchen();
    fl->bathtub = piece("Bathtub", {1.6f, 0.6f, 0.7f});
    // A new detector starts its generator at RUN_SEED, and the counter is back at 0, so walls and
    // room types are chosen as in the first run.
    RoomsDetector* again = building();
    again->TestRoomsDetector();
    const auto fresh = placed(*again);
    ASSERT_EQ(fresh.size(), first.size()) << "a fresh start repeats the first run";
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(fresh[i].first, first[i].first);
        // Compared without a tolerance, because the same steps in the same order must give the
        // same floats.
        EXPECT_EQ(fresh[i].second, first[i].second) << first[i].first;
    }
}

TEST_F(RoomsDetectorTest, OnlyLowerCaseMosaicMakesAKitchenOrBathroom)
{
    furnishLivingAndKitchen();
    // Differs from the usual name only in the capital M, which the case-sensitive search must not
    // match.
    RoomsDetector* det = building(false, "HouseFloorTiles_Mosaic");
    det->TestRoomsDetector();
    const auto pieces = placed(*det);
    EXPECT_FALSE(has(pieces, "Sink"));
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                            [](const auto& p) { return p.first.find("Bed") != std::string::npos; }),
              2)
        << "both rooms are living rooms";
    // Only furnished mosaic rooms move the counter, so two living rooms leave it at zero.
    EXPECT_EQ(RoomsDetector::nextKitchenOrBathroom, 0);
}

TEST_F(RoomsDetectorTest, MosaicRoomsAlternateKitchenAndBathroomWithinARun)
{
    furnishLivingAndKitchen();
    fl->bathtub = piece("Bathtub", {1.6f, 0.6f, 0.7f});
    RoomsDetector* det = building();
    DetHouseGridRoom first;
    // Bathroom stands for any mosaic room here; spawnRoomFurniture turns it into a kitchen or a
    // bathroom by the counter.
    first.DetRoomType = DetRoomType::Bathroom;
    // Copied before the first room is furnished, so its furniture list starts empty.
    DetHouseGridRoom second = first;
    // Both outlines lie beyond the building, which ends near x 7.3, and apart from each other, so
    // nothing but the room's own pieces competes for the walls.
    det->spawnRoomFurniture(first, rect(10, 0, 14, 3));
    det->spawnRoomFurniture(second, rect(20, 0, 24, 3));
    const auto named = [](const DetHouseGridRoom& r, const std::string& w) {
        return std::any_of(r.furniture.begin(), r.furniture.end(),
                           [&](const engine::Ref<GameObject>& f) { return f->name().find(w) != std::string::npos; });
    };
    EXPECT_TRUE(named(first, "Sink"));
    EXPECT_TRUE(named(second, "Bathtub"));
    EXPECT_EQ(RoomsDetector::nextKitchenOrBathroom, 2);
}

TEST_F(RoomsDetectorTest, SizeChecksCountTheRejectedRooms)
{
    // Both limits are inclusive: a width of exactly 1 and an edge of exactly 20 pass, while 0.99
    // and 20.01 are rejected. Each rejected room raises just one counter.
    const struct {
        Outline poly;
        int longEdge, small, passed;
    } cases[] = {
        {rect(0, 0, 1, 5), 0, 0, 1},  {rect(0, 0, 0.99f, 5), 0, 1, 0},  {rect(0, 0, 5, 0.99f), 0, 1, 0},
        {rect(0, 0, 20, 2), 0, 0, 1}, {rect(0, 0, 20.01f, 2), 1, 0, 0},
    };
    RoomsDetector* det = GameObject::create("Detector")->addComponent<RoomsDetector>();
    // The detector's counters add up over its calls, so the expected values are running totals
    // too.
    int longEdge = 0;
    int small = 0;
    int passed = 0;
    for (const auto& c : cases) {
        DetHouseGridRoom r;
        det->spawnRoomFurniture(r, c.poly);
        longEdge += c.longEdge;
        small += c.small;
        passed += c.passed;
        EXPECT_EQ(det->removedByLongestEdgeLen(), longEdge);
        EXPECT_EQ(det->removedByBBSize(), small);
        EXPECT_EQ(det->passedAllRemoveChecks(), passed);
    }
    // In x and z the edges measure 3, 4 and, for the closing one, 5. Counting height would make
    // the second about 9.85, and leaving the loop open would give 4.
    EXPECT_FLOAT_EQ(RoomsDetector::findLongestEdgeLen({{0, 0, 0}, {3, 9, 0}, {3, 0, 4}}), 5.0f) << "x and z only";
}

TEST_F(RoomsDetectorTest, NoMeshFilterDetectsNothing)
{
    engine::LogCapture log;
    RoomsDetector* det = GameObject::create("Empty")->addComponent<RoomsDetector>();
    det->TestRoomsDetector();
    // Any message holding this word would fail the check, while the summary of the counters is
    // still expected, with zeroes.
    EXPECT_FALSE(log.contains("found"));
    EXPECT_TRUE(log.contains("c_removedByLongestEdgeLen=0"));
    EXPECT_TRUE(log.contains("c_passedAllRemoveChecks=0"));
}

TEST_F(RoomsDetectorTest, LampGoesAboveTheRoomCentreElseAboveAConvexPiece)
{
    // An L-shaped room; its pieces follow the whole outline among the candidates.
    const Outline room = {{0, 0, 0}, {6, 0, 0}, {6, 0, 2}, {2, 0, 2}, {2, 0, 6}, {0, 0, 6}};
    const std::vector<Outline> pieces = BayazitDecomposer::ConvexPartition2(room, 1);
    // The inner corner at (2, 2) makes the room non-convex, so it needs at least two pieces;
    // pieces[1] is read below.
    ASSERT_GE(pieces.size(), 2u);
    const Vector3 whole = BayazitDecomposer::calcCenter(room);
    const Vector3 second = BayazitDecomposer::calcCenter(pieces[1]);
    fl->def_ceilingLamps = {piece("Lamp", {0.2f, 0.2f, 0.2f})};

    // The ray covers 2 to 4 above the floor, so an underside at 3.0 is found and one at 4.05 is
    // just missed.
    const struct {
        const char* what;
        Vector3 ceilingAt;
        float ceilingY;
        bool bLamp;
        Vector3 lampAt;
    } cases[] = {
        {"ceiling over the centre", whole, 3.0f, true, whole},
        {"ceiling over the second piece only", second, 3.0f, true, second},
        {"ceiling out of reach", whole, 4.05f, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only 0.2 wide, so the ceiling is met by the ray of one candidate point and not by the
        // others.
        GameObject* ceiling = worldBox(c.ceilingAt + Vector3(-0.1f, c.ceilingY, -0.1f),
                                       c.ceilingAt + Vector3(0.1f, c.ceilingY + 0.2f, 0.1f));
        // Physics has to take over the new box's position before the lamp ray is cast.
        engine::Physics::syncTransforms();
        RoomsDetector* det = GameObject::create("Detector")->addComponent<RoomsDetector>();
        DetHouseGridRoom r;
        det->spawnRoomFurniture(r, room);
        // The lamp is the only template set, so the list holds the lamp or nothing.
        ASSERT_EQ(r.furniture.size(), c.bLamp ? 1u : 0u);
        if (c.bLamp) {
            const Vector3 p = r.furniture.front()->transform().position();
            EXPECT_NEAR(p.x, c.lampAt.x, 1e-3);
            EXPECT_NEAR(p.y, c.ceilingY, 1e-3);
            EXPECT_NEAR(p.z, c.lampAt.z, 1e-3);
        }
        // A ceiling left over from the first case would catch the second case's ray at the room
        // centre, before the convex piece gets its turn.
        engine::Object::destroyImmediate(ceiling);
        engine::Object::destroyImmediate(&det->gameObject());
        for (const engine::Ref<GameObject>& f : r.furniture) {
            engine::Object::destroyImmediate(f.get());
        }
    }
}

TEST_F(RoomsDetectorTest, WallSlotSlidesPastTheWorldForAtMost45Attempts)
{
    // A 10 x 2 room; a unit cube backed on edge 0 starts in the corner at x 9..10 and moves 0.1
    // towards -x while the world is in the way: attempt 44 (the 45th) stands at x 4.6..5.6.
    const Outline room = rect(0, 0, 10, 2);
    GameObject* cube = piece("Crate", {1, 1, 1});
    // After k slides the cube's shrunk box ends at x 9.95 - 0.1k. At k = 44 that is 5.55, which
    // clears a world starting at 5.6 but not one at 5.5; that would take a 46th attempt.
    const struct {
        float worldMinX;
        bool bPlaced;
    } cases[] = {{5.6f, true}, {5.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldMinX);
        GameObject* wall = worldBox({c.worldMinX, 0, 0}, {10, 2, 2});
        engine::Physics::syncTransforms();
        RoomsDetector* det = GameObject::create("Detector")->addComponent<RoomsDetector>();
        DetHouseGridRoom r;
        // Wall 0 is given outright, which keeps the random choice of wall out of the result.
        EXPECT_EQ(det->spawnSingleFurniture(r, room, cube, 0), c.bPlaced);
        ASSERT_EQ(r.furniture.size(), c.bPlaced ? 1u : 0u);
        if (c.bPlaced) {
            // The slot at x 4.6..5.6 has its centre at 5.1, and a cube of depth 1 backed on the
            // wall at z 0 has its centre at 0.5.
            EXPECT_NEAR(r.furniture.front()->transform().position().x, 5.1f, 1e-3);
            EXPECT_NEAR(r.furniture.front()->transform().position().z, 0.5f, 1e-3);
        }
        EXPECT_EQ(cube->transform().position(), Vector3::zero()) << "the template is put back";
        engine::Object::destroyImmediate(wall);
        engine::Object::destroyImmediate(&det->gameObject());
    }
}

TEST_F(RoomsDetectorTest, WorldOverlapUsesLayerOneAndAShrunkBox)
{
    const Bounds probe(Vector3(0, 0.5f, 0), Vector3(1, 1, 1));
    // The probe reaches x 0.5 but is tested only up to 0.45, so a box from 0.4 hits and one from
    // 0.46 does not. Mask 1 is the bit of layer 0, so the same box on layer 1 goes unseen.
    const struct {
        float minX;
        int layer;
        bool bHit;
    } cases[] = {{0.4f, 0, true}, {0.46f, 0, false}, {0.4f, 1, false}};
    for (const auto& c : cases) {
        GameObject* box = worldBox({c.minX, 0, -1}, {2, 1, 1}, c.layer);
        engine::Physics::syncTransforms();
        EXPECT_EQ(RoomsDetector::collidesWorld(probe), c.bHit) << c.minX << " layer " << c.layer;
        engine::Object::destroyImmediate(box);
    }
}

TEST_F(RoomsDetectorTest, FurnitureKeepsClearOfBlockersAndOtherDetectorsDoors)
{
    GameObject* blockerGo = GameObject::create("Blocker");
    blockerGo->transform().setPosition({5, 1, 105});
    blockerGo->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
    blockerGo->addComponent<AutoFurnitureBlocker>();
    // The Ref reads null once the object is destroyed, which the raw pointer could not show.
    const engine::Ref<GameObject> blockerRef(blockerGo);

    RoomsDetector* other = building();
    // This run has to come first, since it fills the door boxes that the second detector is tested
    // against.
    other->TestRoomsDetector();
    ASSERT_FALSE(other->doorColliders.empty());
    RoomsDetector* det = building();
    // Moved before its run, so its own door boxes lie about 100 away and cannot explain a hit at
    // the other building's door.
    det->transform().setPosition({0, 0, 100});
    det->TestRoomsDetector();

    const DetHouseGridRoom r;
    std::optional<Bounds> col;
    EXPECT_TRUE(det->collidesAnyFurniture(r, other->doorColliders.front(), col)) << "another building's door";
    EXPECT_TRUE(det->collidesAnyFurniture(r, Bounds(Vector3(5.5f, 1, 105.5f), Vector3(1, 1, 1)), col));
    // The blocker's centre (5, 1, 105) less half its size of 2 gives this corner, which tells its
    // box from the other obstacles.
    EXPECT_EQ(col->min(), Vector3(4, 0, 104)) << "the blocker's box, measured by the run";
    EXPECT_FALSE(det->collidesAnyFurniture(r, Bounds(Vector3(50, 1, 50), Vector3(1, 1, 1)), col));
    // A miss also empties col, which still held the blocker's box from the call before.
    EXPECT_FALSE(col.has_value());

    // In the game, a blocker removes itself; the detector's list then reads it as gone.
    engine::Engine::step(0.02f);
    EXPECT_EQ(blockerRef, nullptr);
    // The list is not gathered again; its entry now reads null and is passed over.
    EXPECT_FALSE(det->collidesAnyFurniture(r, Bounds(Vector3(5.5f, 1, 105.5f), Vector3(1, 1, 1)), col));
}

TEST_F(RoomsDetectorTest, GarbageAtticTakesCodesFromThePrefabCacheTimesTheMultiplier)
{
    auto* cache = GameObject::create("Cache")->addComponent<UniversalPrefabCache>();
    // Every code gets a template, so whichever ones the attic asks for can be placed.
    for (const CachedPrefabCode code : RoomsDetector::garbageAtticCodes) {
        cache->registerPrefab(code, piece("Garbage" + CachedPrefabCodeNames::toString(code), {0.5f, 0.5f, 0.5f}),
                              CacheSource::SceneObject);
    }
    const struct {
        int mult;
        std::size_t pieces;
    } cases[] = {{0, 0}, {1, 3}, {2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mult);
        RoomsDetector* det = GameObject::create("Attic")->addComponent<RoomsDetector>();
        det->preferredStyle = BuildingStyle::GarbageAttic;
        det->objectsCountMult = c.mult;
        // Each case starts with an empty room, and pieces of earlier cases take no space in it,
        // because collidesAnyFurniture looks only at the pieces of the room it is given.
        DetHouseGridRoom r;
        // In another style this type would move the mosaic counter on, which gives the last check
        // its meaning.
        r.DetRoomType = DetRoomType::Bathroom;
        det->spawnRoomFurniture(r, rect(0, 0, 8, 8));
        EXPECT_EQ(r.furniture.size(), c.pieces) << "small pieces in a large room all fit";
        for (const engine::Ref<GameObject>& f : r.furniture) {
            // Searching from position 0 only makes this a prefix test, so a piece from any other
            // recipe would fail it.
            EXPECT_EQ(f->name().rfind("Garbage", 0), 0u) << f->name();
        }
        EXPECT_EQ(RoomsDetector::nextKitchenOrBathroom, 0) << "garbage attics leave the mosaic count alone";
    }
}
