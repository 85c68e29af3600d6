// Decals: polygons clipped to the box, surfaces chosen by angle, box UVs, the cap, and shot decals.
#include "creatures/CreatureHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "world/Decal.h"
#include "world/DecalManager.h"
#include "world/PickUpItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using engine::Vector3;
using engine::Vector4;

// Tolerance for positions, UVs and vector components; summed areas are compared with a looser
// 1e-3.
constexpr float EPS = 1e-4f;

// Resets the engine on both sides of each test, so objects made by one test are not there to be
// found by the next one's overlap search.
class DecalTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    /// A two-triangle surface facing along n, collidable through its mesh.
    static engine::GameObject* surface(const char* name, const std::array<Vector3, 4>& c, const Vector3& n,
                                       int layer = 0)
    {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->setVertices({c[0], c[1], c[2], c[3]});
        mesh->setNormals({n, n, n, n});
        // The winding must agree with n. For the floor's corners, cross(c2 - c0, c1 - c0) points
        // up, and for the wall's it points along -x, so corners passed in the opposite order would
        // give a surface whose triangles contradict its normals.
        mesh->setTriangles({0, 2, 1, 0, 3, 2});
        mesh->recalculateBounds();
        engine::GameObject* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->addComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        // The collider is what the overlap search finds. It shares the render mesh, so either
        // decal mode would read the same triangles.
        go->addComponent<engine::MeshCollider>()->setSharedMesh(mesh);
        return go;
    }
    static engine::GameObject* floor()
    {
        return surface("Floor", {Vector3(-5, 0, -5), Vector3(5, 0, -5), Vector3(5, 0, 5), Vector3(-5, 0, 5)},
                       Vector3::up());
    }
    /// A wall across the floor at x = 0.3, facing -x.
    static engine::GameObject* wall()
    {
        return surface("Wall", {Vector3(0.3f, 0, -5), Vector3(0.3f, 2, -5), Vector3(0.3f, 2, 5), Vector3(0.3f, 0, 5)},
                       Vector3(-1, 0, 0));
    }
    // Builds a unit-box decal in one go. maxAngle is set before the update because CalculateDecal
    // derives angleCosine from it; a test that changes another input afterwards has to
    // recalculate.
    static Decal* decalAt(const Vector3& p, const Vector3& forward, float maxAngle = 90.0f)
    {
        engine::GameObject* go = engine::GameObject::create("Decal");
        go->transform().setPosition(p);
        go->transform().setForward(forward);
        auto* d = go->addComponent<Decal>();
        d->maxAngle = maxAngle;
        // Surfaces and decal were placed without a physics step, so their transforms are pushed to
        // the physics world before the overlap search.
        engine::Physics::syncTransforms();
        d->FullDecalUpdate();
        return d;
    }
    // Null means that no piece survived, since a decal without pieces has no mesh holder.
    static const engine::Mesh* meshOf(const Decal& d)
    {
        const auto* mf = d.gameObject().getComponent<engine::MeshFilter>();
        return mf != nullptr ? mf->sharedMesh().get() : nullptr;
    }
    /// Area of the decal mesh's triangles whose world normal is along n.
    static float areaFacing(const Decal& d, const Vector3& n)
    {
        // Dereferenced unchecked, so callers assert that meshOf is not null first.
        const engine::Mesh& m = *meshOf(d);
        const auto& v = m.vertices();
        const auto tris = m.triangles();
        float area = 0.0f;
        for (std::size_t k = 0; k + 2 < tris.size(); k += 3) {
            const Vector3 wn = d.transform().transformDirection(m.normals()[tris[k]]);
            // The first corner's normal decides for the whole triangle. A cosine above 0.99 admits
            // about 8 degrees of deviation, enough to keep floor and wall areas apart.
            if (Vector3::dot(wn, n) > 0.99f) {
                const Vector3 a = d.transform().transformPoint(v[tris[k]]);
                const Vector3 b = d.transform().transformPoint(v[tris[k + 1]]);
                const Vector3 c = d.transform().transformPoint(v[tris[k + 2]]);
                // Corners are taken to world space first, so the sum is in square metres whatever
                // the decal's rotation or scale.
                area += 0.5f * Vector3::cross(b - a, c - a).magnitude();
            }
        }
        return area;
    }
};

// Normals default to up and tangents are left zero, for tests that look only at positions or pass
// their own normals.
DecalPolygon tri(const std::array<Vector3, 3>& p,
                 const std::array<Vector3, 3>& n = {Vector3::up(), Vector3::up(), Vector3::up()})
{
    return DecalPolygon::triangle(p, n, {});
}

TEST(DecalPolygonTest, ClipKeepsDropsOrCutsAgainstOnePlane)
{
    // Kept where x <= 1.
    const Vector4 plane(-1, 0, 0, 1);
    // The corner at x = 1 lies exactly on the plane: -1 + 1 = 0 counts as inside, so the triangle
    // must come back uncut.
    const DecalPolygon inside = tri({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)});
    const auto same = DecalPolygon::ClipPolygonAgainstPlane(inside, plane);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->verticeCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(same->vertice[i], inside.vertice[i]);
    }
    // The plane gives -1, -2 and -1 for these corners; with none inside, there is no polygon at
    // all.
    EXPECT_FALSE(
        DecalPolygon::ClipPolygonAgainstPlane(tri({Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(2, 0, 1)}), plane)
            .has_value());
    // The corners score 1, -1 and 1. Two are kept, and the two edges meeting at (2, 0, 0) cross
    // the plane at (1, 0, 0) and (1, 0, 1), which makes four.
    const auto cut =
        DecalPolygon::ClipPolygonAgainstPlane(tri({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 2)}), plane);
    ASSERT_TRUE(cut.has_value());
    ASSERT_EQ(cut->verticeCount, 4);
    for (int i = 0; i < cut->verticeCount; ++i) {
        EXPECT_LE(cut->vertice[i].x, 1.0f + EPS);
    }
}

TEST(DecalPolygonTest, CrossingNormalAndTangentFollowTheSameFractionAsThePosition)
{
    // The plane x <= 1 cuts the edge from (2, 0, 0) to (0, 0, 0) half way, 1 m from each end.
    const Vector4 plane(-1, 0, 0, 1);
    // The third corner sits at z = 0.1 so that the other crossing falls at (1, 0, 0.05), too far
    // from (1, 0, 0) to be mistaken for the one under test.
    DecalPolygon poly = DecalPolygon::triangle({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 0.1f)},
                                               {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)},
                                               {Vector4(0, 1, 0, 0), Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0)});
    const auto cut = DecalPolygon::ClipPolygonAgainstPlane(poly, plane);
    ASSERT_TRUE(cut.has_value());
    // Half way between (0, 1, 0) and (1, 0, 0) is (0.5, 0.5, 0), which normalises to about 0.7071
    // in both components.
    const float h = std::sqrt(0.5f);
    bool bSawHalfway = false;
    for (int i = 0; i < cut->verticeCount; ++i) {
        if (Vector3::distance(cut->vertice[i], Vector3(1, 0, 0)) < EPS) {
            bSawHalfway = true;
            EXPECT_TRUE(Vector3::approximatelyEqual(cut->normal[i], Vector3(h, h, 0), EPS)) << cut->normal[i].x;
            EXPECT_TRUE(Vector4::approximatelyEqual(cut->tangent[i], Vector4(h, h, 0, 0), EPS));
        }
    }
    // Without this flag the loop would pass silently if no corner landed at the halfway point.
    EXPECT_TRUE(bSawHalfway);

    // Opposite normals and absent tangents meet in zero vectors, never NaN.
    poly = DecalPolygon::triangle({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 0.1f)},
                                  {Vector3(-1, 0, 0), Vector3(1, 0, 0), Vector3(-1, 0, 0)}, {});
    // Half way between (-1, 0, 0) and (1, 0, 0) the normal is zero, and dividing by its length
    // would give NaN. The tangents are zero at every corner and must stay so.
    const auto flat = DecalPolygon::ClipPolygonAgainstPlane(poly, plane);
    ASSERT_TRUE(flat.has_value());
    for (int i = 0; i < flat->verticeCount; ++i) {
        EXPECT_TRUE(flat->normal[i].isFinite() && flat->tangent[i].isFinite());
        EXPECT_EQ(flat->tangent[i], Vector4::zero());
        if (Vector3::distance(flat->vertice[i], Vector3(1, 0, 0)) < EPS) {
            EXPECT_EQ(flat->normal[i], Vector3::zero());
        }
    }
}

TEST_F(DecalTest, SixPlanesCutABigTriangleToTheBoxWithAtMostNineCorners)
{
    Decal* d = engine::GameObject::create("Decal")->addComponent<Decal>();
    d->transform().setRotation(engine::Quaternion::euler(30, 40, 50));
    d->maxAngle = 180.0f;
    // Nothing has been searched for, so no mesh results; the call is made for angleCosine, here
    // cos 180 = -1, which ClipMesh needs.
    d->CalculateDecal(); // sets angleCosine
    d->startPolygons = {tri({Vector3(-3, -0.1f, -3), Vector3(3, 0.2f, -2), Vector3(0, 0.1f, 3)},
                            {Vector3(0.1f, 0.9f, 0.2f), Vector3(0.1f, 0.9f, 0.2f), Vector3(0.1f, 0.9f, 0.2f)})};
    // ClipMesh is driven directly, so the box fields normally filled for each object are set by
    // hand. The triangle is given in world space, so the decal's world axes serve as they are.
    d->decalNormal = d->transform().forward();
    d->decalTangent = d->transform().right();
    d->decalBinormal = d->transform().up();
    d->decalCenter = Vector3::zero();
    d->decalSize = Vector3::one();
    // Plane normals point into the box and the centre is the origin, so every offset is the half
    // size 0.5. This one keeps points up to 0.5 along the box's up axis: 0.2 gives 0.3 and stays,
    // 0.7 gives -0.2 and is cut.
    d->bottomPlane = Vector4(-d->decalBinormal, 0.5f);
    d->topPlane = Vector4(d->decalBinormal, 0.5f);
    d->rightPlane = Vector4(-d->decalTangent, 0.5f);
    d->leftPlane = Vector4(d->decalTangent, 0.5f);
    d->frontPlane = Vector4(d->decalNormal, 0.5f);
    d->backPlane = Vector4(-d->decalNormal, 0.5f);
    const int total = d->ClipMesh();
    ASSERT_EQ(d->clippedPolygons.size(), 1u);
    const DecalPolygon& p = d->clippedPolygons[0];
    EXPECT_EQ(total, p.verticeCount);
    // More than three corners shows that the planes really cut the triangle, which reaches well
    // outside the box. Each plane can add at most one corner, hence 3 + 6 = 9 as the ceiling.
    EXPECT_GT(p.verticeCount, 3);
    EXPECT_LE(p.verticeCount, DecalPolygon::MAX_VERTICES);
    for (int i = 0; i < p.verticeCount; ++i) {
        // In the decal's own space the rotated box is axis-aligned, so being inside is just a
        // limit of 0.5 on each coordinate.
        const Vector3 local = d->transform().inverseTransformPoint(p.vertice[i]);
        EXPECT_LE(std::fabs(local.x), 0.5f + EPS);
        EXPECT_LE(std::fabs(local.y), 0.5f + EPS);
        EXPECT_LE(std::fabs(local.z), 0.5f + EPS);
    }
}

TEST_F(DecalTest, FloorAndWallBoxesTakeOnlyTheFacesTheyFaceClippedToTheBox)
{
    floor();
    wall();
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 forward;
        float maxAngle;
        float floorArea; // of the surface under the box footprint [m²]
        float wallArea;
    };
    // The floor box spans y -0.25 to 0.75 and covers 1 x 1 m of floor. The wall box spans y -0.2
    // to 0.8, but the wall starts at y = 0, which leaves 0.8 x 1 m. At 90 degrees the limit is
    // cosine 0, and a perpendicular surface does not pass it.
    const Case cases[] = {
        {"floor decal", Vector3(0, 0.25f, 0), Vector3::down(), 90.0f, 1.0f, 0.0f},
        {"wall decal", Vector3(0.05f, 0.3f, 0), Vector3::right(), 90.0f, 0.0f, 0.8f},
        // 180 accepts the wall whose normal is perpendicular to the box; it lies in y 0 .. 0.75.
        {"floor decal, any angle", Vector3(0, 0.25f, 0), Vector3::down(), 180.0f, 1.0f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture capture;
        Decal* d = decalAt(c.position, c.forward, c.maxAngle);
        // The mesh streams and triangles were all accepted.
        EXPECT_FALSE(std::any_of(capture.lines().begin(), capture.lines().end(),
                                 [](const auto& l) { return l.level != engine::LogLevel::Info; }));
        // Both surfaces are found in every case because the search goes by bounds alone; the angle
        // is applied later, to the triangles.
        ASSERT_EQ(d->affectedObjects.size(), 2u);
        ASSERT_NE(meshOf(*d), nullptr);
        EXPECT_EQ(meshOf(*d)->name, Decal::MESH_NAME);
        EXPECT_NEAR(areaFacing(*d, Vector3::up()), c.floorArea, 1e-3f);
        EXPECT_NEAR(areaFacing(*d, Vector3(-1, 0, 0)), c.wallArea, 1e-3f);
        for (const Vector3& v : meshOf(*d)->vertices()) {
            EXPECT_LE(std::fabs(v.x), 0.5f + EPS);
            EXPECT_LE(std::fabs(v.y), 0.5f + EPS);
            // Only depth gets extra room: the floor and wall decals are lifted along their surface
            // normal, which is the box's forward axis reversed.
            EXPECT_LE(std::fabs(v.z), 0.5f + Decal::DEFAULT_PUSH_DISTANCE + EPS);
        }
        engine::Object::destroyImmediate(&d->gameObject());
    }
}

TEST_F(DecalTest, MaxAngleZeroAcceptsNothingAndLeavesNoMesh)
{
    floor();
    // The limit is cos 0 = 1. Even a floor squarely facing the box only reaches 1 and does not
    // exceed it, so it is refused.
    Decal* d = decalAt(Vector3(0, 0.25f, 0), Vector3::down(), 0.0f);
    // The floor is still listed, which shows that the mesh is missing because of the angle and not
    // because the search failed.
    EXPECT_EQ(d->affectedObjects.size(), 1u);
    EXPECT_EQ(meshOf(*d), nullptr);
    EXPECT_EQ(d->gameObject().getComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(DecalTest, BoxUvsProjectThroughTheBoxAndTurnWithUvAngle)
{
    floor();
    for (const float angle : {0.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        engine::GameObject* go = engine::GameObject::create("Decal");
        go->transform().setPosition(Vector3(0, 0.25f, 0));
        go->transform().setForward(Vector3::down());
        auto* d = go->addComponent<Decal>();
        // Must precede the update, which turns the angle into uCos and vSin; decalAt would already
        // have built the mesh.
        d->uvAngle = angle;
        engine::Physics::syncTransforms();
        d->FullDecalUpdate();
        const engine::Mesh* m = meshOf(*d);
        ASSERT_NE(m, nullptr);
        for (int i = 0; i < m->vertexCount(); ++i) {
            // The decal's local x and y are the box's right and up, one box unit each.
            const float du = m->vertices()[i].x;
            const float dv = m->vertices()[i].y;
            // For a corner at du = 0.5, dv = -0.5, no turn gives (1, 0) and a quarter turn gives
            // (1, 1). Tiling and offset are left at their defaults, so they add nothing.
            const engine::Vector2 want =
                angle == 0.0f ? engine::Vector2(du + 0.5f, dv + 0.5f) : engine::Vector2(0.5f - dv, du + 0.5f);
            EXPECT_NEAR(m->uv()[i].x, want.x, EPS);
            EXPECT_NEAR(m->uv()[i].y, want.y, EPS);
            // One flat piece takes the whole second set.
            EXPECT_NEAR(m->uv2()[i].x, m->uv()[i].x, EPS);
            EXPECT_NEAR(m->uv2()[i].y, m->uv()[i].y, EPS);
        }
        engine::Object::destroyImmediate(go);
    }
}

TEST_F(DecalTest, ThePushMovesCoincidentCornersTogetherSoARidgeStaysClosed)
{
    // Two panels rising to a ridge along x = 0 at y = 0.2.
    const Vector3 nLeft = Vector3(-0.2f, 1, 0).normalized();
    const Vector3 nRight = Vector3(0.2f, 1, 0).normalized();
    surface("Left", {Vector3(-1, 0, -1), Vector3(0, 0.2f, -1), Vector3(0, 0.2f, 1), Vector3(-1, 0, 1)}, nLeft);
    surface("Right", {Vector3(0, 0.2f, -1), Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3(0, 0.2f, 1)}, nRight);
    // The box spans y -0.05 to 0.95, which takes in both slopes out to x = -0.5 and 0.5.
    Decal* d = decalAt(Vector3(0, 0.45f, 0), Vector3::down());
    for (const float push : {Decal::DEFAULT_PUSH_DISTANCE, 0.0f}) {
        SCOPED_TRACE(push);
        d->pushDistance = push;
        // Only the mesh is rebuilt: the box has not moved, so the list from the first search still
        // holds.
        d->CalculateDecal();
        ASSERT_NE(meshOf(*d), nullptr);
        int ridgeCorners = 0;
        for (const Vector3& v : meshOf(*d)->vertices()) {
            const Vector3 w = d->transform().transformPoint(v);
            // The window is wide enough to catch a ridge that opened. Moved along its own normal,
            // each panel's corner would drift about 0.0018 sideways: inside 0.005, yet far beyond
            // the EPS allowed below.
            if (std::fabs(w.x) < 0.005f) {
                ++ridgeCorners;
                // Both panels' corners moved straight up, along their averaged normal.
                EXPECT_NEAR(w.x, 0.0f, EPS);
                EXPECT_NEAR(w.y, 0.2f + push, EPS);
            }
        }
        // Each panel brings its own corners at both ends of the clipped ridge, so at least four
        // must have been checked.
        EXPECT_GE(ridgeCorners, 4);
    }
}

TEST_F(DecalTest, ATerrainUnderTheBoxGivesItsGridClippedToTheFootprint)
{
    auto data = std::make_shared<engine::TerrainData>();
    // 33 samples along 32 m make cells of 1 m.
    data->setHeightmapResolution(33);
    data->setSize(Vector3(32, 10, 32));
    engine::GameObject* ground = engine::GameObject::create("Ground");
    // The terrain extends from its object's position towards +x and +z, so this shift puts the
    // world origin at its middle.
    ground->transform().setPosition(Vector3(-16, 0, -16));
    ground->addComponent<engine::Terrain>()->terrainData = data;
    ground->addComponent<engine::TerrainCollider>();
    // The box centre is 0.2 and 0.3 m from two grid lines, less than the half width of 0.5, so the
    // footprint straddles several cells. Their clipped pieces must still add up to 1 square metre,
    // with no gap or overlap.
    Decal* d = decalAt(Vector3(0.2f, 0.25f, 0.3f), Vector3::down());
    ASSERT_EQ(d->affectedObjects.size(), 1u);
    ASSERT_NE(meshOf(*d), nullptr);
    EXPECT_NEAR(areaFacing(*d, Vector3::up()), 1.0f, 1e-3f);
}

TEST_F(DecalTest, TheSearchSkipsWaterPickUpsOtherLayersAndFollowsTheLists)
{
    // Every surface uses this same square, so position cannot explain why one is found and another
    // is not.
    const std::array<Vector3, 4> sq{Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3(-1, 0, 1)};
    engine::GameObject* a = surface("A", sq, Vector3::up());
    engine::GameObject* b = surface("B", sq, Vector3::up());
    // Layer 4 lies within the searched layers 0 to 7, so water is turned away by its own rule,
    // whereas layer 9 is outside the mask.
    surface("Water", sq, Vector3::up(), Decal::WATER_LAYER);
    surface("Far layer", sq, Vector3::up(), 9);
    surface("Loot", sq, Vector3::up())->addComponent<PickUpItem>();
    Decal* d = decalAt(Vector3(0, 0.25f, 0), Vector3::down());
    ASSERT_EQ(d->affectedObjects.size(), 2u);
    // The order in which the overlap search reports objects is not part of what is checked.
    EXPECT_TRUE((d->affectedObjects[0] == a && d->affectedObjects[1] == b) ||
                (d->affectedObjects[0] == b && d->affectedObjects[1] == a));
    d->whiteList = {b};
    d->RecalcInteractions();
    ASSERT_EQ(d->affectedObjects.size(), 1u);
    EXPECT_EQ(d->affectedObjects[0], b);
    // Left in place, the white list would still admit only b, and ignoring b would then leave
    // nothing.
    d->whiteList.clear();
    d->ignoreList = {b};
    d->RecalcInteractions();
    ASSERT_EQ(d->affectedObjects.size(), 1u);
    EXPECT_EQ(d->affectedObjects[0], a);
}

TEST_F(DecalTest, TheHundredAndFirstDecalToStartRemovesOnlyTheOldest)
{
    std::vector<engine::Ref<engine::GameObject>> objects;
    // Two more than the cap: with maxDecals at 100, 102 decals start and the first two must go.
    for (int i = 0; i < Decal::maxDecals + 2; ++i) {
        engine::GameObject* go = engine::GameObject::create("Decal");
        go->addComponent<Decal>();
        // Held as Ref, because a Ref to a destroyed object compares equal to null while a raw
        // pointer would dangle.
        objects.emplace_back(go);
    }
    // Decals join the list when they start, which happens in this step and not when the component
    // is added.
    engine::Engine::step(0.02f);
    EXPECT_EQ(Decal::decals.size(), static_cast<std::size_t>(Decal::maxDecals));
    EXPECT_EQ(objects[0], nullptr);
    EXPECT_EQ(objects[1], nullptr);
    EXPECT_NE(objects[2], nullptr);
    EXPECT_NE(objects.back(), nullptr);
}

// Adds a started manager with one material per colour, so the random choice has a single possible
// result, and a floor for the shots to land on.
class DecalManagerTest : public DecalTest {
protected:
    void SetUp() override
    {
        DecalTest::SetUp();
        manager = engine::GameObject::create("DecalManager")->addComponent<DecalManager>();
        red = std::make_shared<engine::Material>();
        green = std::make_shared<engine::Material>();
        manager->bloodDecals = {red};
        manager->bloodDecals_green = {green};
        floor();
        // Runs the manager's Start, which sets Singleton and layer_decals; before that the hooks
        // find no manager and shot decals get no layer.
        engine::Engine::step(0.02f);
        engine::Physics::syncTransforms();
    }
    // Relies on the search listing decals in order of creation, and on at least one existing,
    // since back() of an empty list is undefined.
    static Decal* newestDecal() { return engine::GameObject::findObjectsOfType<Decal>().back(); }

    DecalManager* manager = nullptr;
    std::shared_ptr<engine::Material> red;
    std::shared_ptr<engine::Material> green;
};

TEST_F(DecalManagerTest, AShotDecalFacesIntoTheSurfaceTurnedByWholeDegreesAndLivesThirtySeconds)
{
    ASSERT_EQ(DecalManager::Singleton, manager);
    // Aimed away from the floor, the ray hits nothing, so the call returns before any object is
    // created.
    EXPECT_EQ(manager->shootDecal(engine::Ray(Vector3(0, 5, 0), Vector3::up()), 1.0f, red), nullptr);

    // Gives the right axis of an object facing down with no turn applied, the zero from which each
    // decal's random turn is measured.
    engine::GameObject* probe = engine::GameObject::create("Probe");
    probe->transform().setForward(Vector3::down());
    const Vector3 unturnedRight = probe->transform().right();
    // A fixed seed repeats the same turns on every run.
    engine::Random::initState(7);
    std::vector<engine::Ref<engine::GameObject>> shots;
    for (int i = 0; i < 5; ++i) {
        Decal* d = manager->shootDecal(engine::Ray(Vector3(i * 0.5f, 5, 0), Vector3::down()), 1.5f, red);
        ASSERT_NE(d, nullptr);
        const engine::Transform& t = d->transform();
        EXPECT_GT(Vector3::dot(t.forward(), Vector3::down()), 0.9999f);
        EXPECT_NEAR(t.position().y, DecalManager::SURFACE_OFFSET, EPS);
        EXPECT_EQ(d->gameObject().layer(), engine::LayerMask::nameToLayer("Decals"));
        // World scale is read because building the decal re-parents it under the surface it was
        // built on.
        EXPECT_NEAR(t.lossyScale().x, 1.5f, EPS);
        const float turn = Vector3::signedAngle(unturnedRight, t.right(), t.forward());
        // A whole number of degrees differs from its rounded value only by floating-point error.
        EXPECT_NEAR(turn, std::round(turn), 0.01f);
        ASSERT_NE(meshOf(*d), nullptr);
        EXPECT_EQ(d->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial(), red);
        shots.emplace_back(&d->gameObject());
    }
    // 119 steps of 0.25 s make 29.75 s, just short of the lifetime. The two steps after the check
    // reach 30.25 s, so the result does not hang on landing exactly on 30.
    for (int i = 0; i < 119; ++i) {
        engine::Engine::step(0.25f);
    }
    EXPECT_NE(shots[0], nullptr); // 29.75 s
    engine::Engine::step(0.25f);
    engine::Engine::step(0.25f);
    for (const auto& s : shots) {
        EXPECT_EQ(s, nullptr);
    }
}

TEST_F(DecalManagerTest, BloodPicksItsColourAndTheCreatureHooksReachTheManager)
{
    const struct {
        BloodType type;
        std::shared_ptr<engine::Material> want;
    } cases[] = {{BloodType::Green, green}, {BloodType::Red, red}, {BloodType::NotSet, red}, {BloodType::NoBlood, red}};
    // Only Green selects the green list; the other three types, NoBlood included, fall to the red
    // one.
    for (const auto& c : cases) {
        // A zero direction cancels the random lean, so the shot goes straight down onto the floor.
        manager->doBloodEffect(Vector3(0, 1, 0), Vector3::zero(), c.type);
        EXPECT_EQ(newestDecal()->decalMaterial, c.want);
    }
    ASSERT_NE(CreatureHooks::doBloodEffect, nullptr);
    ASSERT_NE(CreatureHooks::shootBloodDecal, nullptr);
    const std::size_t before = engine::GameObject::findObjectsOfType<Decal>().size();
    CreatureHooks::shootBloodDecal(engine::Ray(Vector3(0, 2, 0), Vector3::down()), 1.0f, BloodType::Green);
    engine::RaycastHit hit;
    hit.point = Vector3(0, 1, 0);
    // The manager takes the start from the hit point and only the direction from the ray, so the
    // ray's origin at zero plays no part.
    CreatureHooks::doBloodEffect(engine::Ray(Vector3::zero(), Vector3::down()), hit, BloodType::Red);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<Decal>().size(), before + 2);

    manager->bloodDecals_green.clear();
    engine::LogCapture capture;
    EXPECT_EQ(manager->getRandomBloodDecalMat(BloodType::Green), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no green blood decals"));

    // Destroying the manager clears Singleton at once. The hook must then do nothing, so the count
    // stays at before + 2.
    engine::Object::destroyImmediate(&manager->gameObject());
    CreatureHooks::shootBloodDecal(engine::Ray(Vector3(0, 2, 0), Vector3::down()), 1.0f, BloodType::Red);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<Decal>().size(), before + 2);
}

} // namespace
