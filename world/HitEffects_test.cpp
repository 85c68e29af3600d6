// Surface lookups under a hit, the effects and decals a melee hit leaves, crack overlays, debris and
// the sound references.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "player/PlayerHooks.h"
#include "world/AudioRef.h"
#include "world/EffectLifetime.h"
#include "world/HitEffectsHooks.h"
#include "world/HitEffectsManager.h"
#include "world/MeshFXHelper.h"
#include "world/RayMeshFast.h"
#include "world/UniversalCrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Surface kinds and atlases are recognised by material name, so a bare material with a name is all
// these tests need.
std::shared_ptr<engine::Material> namedMaterial(const std::string& name)
{
    auto mat = std::make_shared<engine::Material>();
    mat->name = name;
    return mat;
}

// A 1 x 1 square in the object's XY plane, facing -z.
std::shared_ptr<engine::Mesh> squareMesh(const std::string& name = "Square")
{
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->setVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
    // normals point along -z, towards the rays of these tests.
    mesh->setTriangles({0, 2, 1, 0, 3, 2});
    mesh->recalculateBounds();
    return mesh;
}

// The z offset sets the depth among siblings: test rays travel towards +z, so a smaller z is hit
// earlier. The default mesh is built anew for each call, so objects share a mesh only when a test
// passes the same one.
engine::GameObject* squareObject(const std::string& name, engine::Transform* parent,
                                 std::shared_ptr<engine::Material> mat, float z = 0.0f,
                                 std::shared_ptr<engine::Mesh> mesh = squareMesh())
{
    engine::GameObject* go = engine::GameObject::create(name, parent);
    go->transform().setLocalPosition({0.0f, 0.0f, z});
    go->addComponent<engine::MeshFilter>()->setSharedMesh(std::move(mesh));
    go->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(mat));
    return go;
}

// A hit on the square's face at its centre, as the physics query reports it.
engine::RaycastHit hitOn(engine::GameObject& go, const Vector3& point = {0.0f, 0.0f, 0.0f})
{
    engine::RaycastHit hit;
    hit.point = point;
    // Matches the way the square faces; applyDecal and the material lookup take their direction
    // from this normal.
    hit.normal = {0.0f, 0.0f, -1.0f};
    hit.collider = go.getComponent<engine::Collider>();
    // A collider already on the object is used as it is. A test that wants a certain surface
    // therefore adds its collider before calling this, and repeated hits do not pile up colliders.
    if (hit.collider == nullptr) {
        hit.collider = go.addComponent<engine::BoxCollider>();
    }
    return hit;
}

class HitEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override
    {
        // Restored before the reset and whether or not the test replaced it, so a test may set the
        // hook to anything, null included.
        HitEffectsHooks::buildDecal = savedDecalHook;
        engine::Engine::reset();
    }

    // Decals the manager asked for, in order.
    struct DecalCall {
        engine::GameObject* go;
        std::shared_ptr<engine::Material> mat;
        bool bAtlas;
        engine::Vector2 offset;
    };
    // Static because the recording lambda captures nothing and still has to reach it; recordDecals
    // empties it, so entries from an earlier test do not count.
    static inline std::vector<DecalCall> decals;

    void recordDecals()
    {
        decals.clear();
        HitEffectsHooks::buildDecal = [](engine::GameObject& go, const std::shared_ptr<engine::Material>& mat,
                                         bool bAtlas, engine::Vector2, engine::Vector2 offset) {
            // The material is held by shared pointer, but the object only by address, so go can be
            // read only while the decal still exists.
            decals.push_back({&go, mat, bAtlas, offset});
            // Answering true makes applyDecal keep the object, so tests can inspect its placement.
            return true;
        };
    }

    // Builds a manager with one template for each effect kind. Only wood and stone get decal
    // materials; a hit on another kind would fall back to the red one. The blood lists stay empty
    // for the test that needs them.
    HitEffectsManager* makeManager()
    {
        engine::GameObject* go = engine::GameObject::create("HitEffectsManager");
        auto* m = go->addComponent<HitEffectsManager>();
        for (const char* fx : {"WoodFx", "MetalFx", "StoneFx", "SandFx", "GlassFx"}) {
            engine::GameObject::create(fx, &go->transform());
        }
        // Looks the templates up as children of the manager's object, so they must have been
        // created by the loop above.
        const auto fx = [go](const char* name) { return &go->transform().find(name)->gameObject(); };
        m->woodHitEffect = fx("WoodFx");
        m->metalHitEffect = fx("MetalFx");
        m->stoneHitEffect = fx("StoneFx");
        m->sandHitEffect = fx("SandFx");
        m->glassHitEffects = {fx("GlassFx")};
        m->decal_bhit_wood = {namedMaterial("BulletHoleWood")};
        // The name ends in the atlas marker, which is what makes a stone decal pick one of four
        // cells; the wood material lacks it.
        m->decal_bhit_stone = {namedMaterial("BulletHoleStone_atlas4")};
        engine::Engine::step(0.02f); // Start sets the singleton and the decals layer
        return m;
    }

    // Counts spawned copies by the "(Clone)" suffix that instantiating adds to the name, so the
    // template itself is left out.
    static int copiesOf(const char* name)
    {
        int n = 0;
        for (const engine::GameObject* g : engine::GameObject::allGameObjects()) {
            n += g->name() == std::string(name) + "(Clone)" ? 1 : 0;
        }
        return n;
    }

private:
    // Initialised when the fixture is constructed, which is before the test body can replace the
    // hook; GoogleTest constructs a new fixture for each test.
    decltype(HitEffectsHooks::buildDecal)::Function savedDecalHook = HitEffectsHooks::buildDecal.function();
};

TEST(HitEffectsRulesTest, MaterialNamesMapToSurfaceKindsInRuleOrder)
{
    struct Case {
        const char* name;
        PhysicsMatter want;
    };
    // The mixed names pin the order of the rules: "glass_metal_frame" is Glass although it also
    // names metal, and "metal_door" is Metal although "Door_Oak" is Wood. "GLASS" shows that case
    // does not matter here, and "Stone" that mesh names have no stone rule.
    const Case meshCases[] = {
        {"metal_door", PhysicsMatter::Metal},        {"Door_Oak", PhysicsMatter::Wood},
        {"WindowGlass", PhysicsMatter::Glass},       {"GLASS", PhysicsMatter::Glass},
        {"glass_metal_frame", PhysicsMatter::Glass}, {"Door_Diffuse", PhysicsMatter::Metal},
        {"aircos0002_x", PhysicsMatter::Metal},      {"141_Travertine", PhysicsMatter::Wood},
        {"PineWood", PhysicsMatter::Wood},           {"Stone", PhysicsMatter::Default},
    };
    for (const Case& c : meshCases) {
        const auto mat = namedMaterial(c.name);
        EXPECT_EQ(RayMeshFast::getPhysicsMatterForMaterial(mat.get()), c.want) << c.name;
    }
    EXPECT_EQ(RayMeshFast::getPhysicsMatterForMaterial(nullptr), PhysicsMatter::Default);

    // Physic materials: case-sensitive, Wood first.
    const Case physicCases[] = {
        {"Wood", PhysicsMatter::Wood},        {"wood", PhysicsMatter::Default}, {"StoneWood", PhysicsMatter::Wood},
        {"GlassMetal", PhysicsMatter::Glass}, {"Stone", PhysicsMatter::Stone},  {"Metal", PhysicsMatter::Metal},
        {"Sand", PhysicsMatter::Sand},        {"Ice", PhysicsMatter::Default},
    };
    // Here "wood" gives Default where "Wood" matches, unlike the mesh names above, so the two
    // lookups must not be merged.
    for (const Case& c : physicCases) {
        engine::PhysicsMaterial pm;
        pm.name = c.name;
        EXPECT_EQ(HitEffectsManager::selectMatterForMaterial(&pm), c.want) << c.name;
    }
    EXPECT_EQ(HitEffectsManager::selectMatterForMaterial(nullptr), PhysicsMatter::Default);
}

// The triangle fills the half of the unit square where x + y is at most 1. The point (0.25, 0.25)
// lies inside with a sum of 0.5, and (0.8, 0.8) lies outside with 1.6. The directions have length
// 1, so the expected value is the plain distance along z.
TEST(HitEffectsRulesTest, RayTriangleHitsBothFacesAndRefusesParallelAndTooNearHits)
{
    const Vector3 v0{0.0f, 0.0f, 0.0f};
    const Vector3 v1{1.0f, 0.0f, 0.0f};
    const Vector3 v2{0.0f, 1.0f, 0.0f};
    struct Case {
        const char* what;
        engine::Ray ray;
        float want; // NaN: no hit
    };
    const float miss = std::nanf("");
    const Case cases[] = {
        {"front", engine::Ray({0.25f, 0.25f, 2.0f}, {0.0f, 0.0f, -1.0f}), 2.0f},
        {"back", engine::Ray({0.25f, 0.25f, -3.0f}, {0.0f, 0.0f, 1.0f}), 3.0f},
        {"outside", engine::Ray({0.8f, 0.8f, 2.0f}, {0.0f, 0.0f, -1.0f}), miss},
        {"parallel", engine::Ray({0.25f, 0.25f, 0.0f}, {1.0f, 0.0f, 0.0f}), miss},
        {"behind the origin", engine::Ray({0.25f, 0.25f, 2.0f}, {0.0f, 0.0f, 1.0f}), miss},
        {"nearer than 1e-6", engine::Ray({0.25f, 0.25f, 5e-7f}, {0.0f, 0.0f, -1.0f}), miss},
    };
    for (const Case& c : cases) {
        const float t = RayTriFast::IntersectRayTriangle(c.ray, v0, v1, v2);
        // A NaN compares unequal even to itself, so a miss has to be tested with isnan and not
        // with an equality check.
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(t)) << c.what << " t=" << t;
        } else {
            EXPECT_NEAR(t, c.want, 1e-5f) << c.what;
        }
        // The yes-or-no form takes the triangle first and the ray last, the reverse of the call
        // above, and must agree with it in each case.
        EXPECT_EQ(RayTriFast::Intersect(v0, v1, v2, c.ray), !std::isnan(c.want)) << c.what;
    }
}

TEST_F(HitEffectsTest, MaterialUnderARaySkipsLowerDetailDecalsAndCombinedMeshes)
{
    engine::GameObject* root = engine::GameObject::create("Rock");
    const auto own = namedMaterial("RockOwn");
    squareObject("Body", &root->transform(), own);
    // The collider goes on the root, which has no mesh itself, so the lookup has to reach the
    // renderers below the hit object.
    const engine::RaycastHit hit = hitOn(*root);
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(hit), own);

    // Each of these lies in front of the body, so it would win were it tested.
    engine::GameObject* lod2 = engine::GameObject::create("Rock_LOD2", &root->transform());
    // The detail level stands in the parent's name, while the renderer sits on a child called
    // "Mesh"; looking at the renderer's own name would not be enough.
    squareObject("Mesh", &lod2->transform(), namedMaterial("FarLod"), -0.2f);
    engine::GameObject* decal = squareObject("Decal", &root->transform(), namedMaterial("Hole"), -0.1f);
    // Set after creation because squareObject leaves the layer alone.
    decal->setLayer(engine::LayerMask::nameToLayer("Decals"));
    // Only the mesh's name tells that this part is combined; the object has an ordinary name.
    squareObject("Batch", &root->transform(), namedMaterial("Batched"), -0.3f, squareMesh("Combined Mesh (root)"));
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(hit), own);

    // A level-0 part is an ordinary part.
    engine::GameObject* lod0 = engine::GameObject::create("Rock_LOD0", &root->transform());
    const auto near = namedMaterial("NearLod");
    // At -0.15 this part is in front of the body at 0 but behind the skipped ones at -0.2 and
    // -0.3, so it wins only if those are still ignored.
    squareObject("Mesh", &lod0->transform(), near, -0.15f);
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(hit), near);
    // An empty hit has no collider, and must give Default instead of reaching for one.
    EXPECT_EQ(RayMeshFast::getPhysicsMatterForRaycastHit(engine::RaycastHit{}), PhysicsMatter::Default);
}

TEST_F(HitEffectsTest, NearestTriangleWinsAcrossDifferentlyScaledRenderers)
{
    engine::GameObject* root = engine::GameObject::create("Shed");
    engine::GameObject* wall = squareObject("Wall", &root->transform(), namedMaterial("Planks"));
    // Distances have to be compared in world units. From one unit in front of the wall, the sign
    // is 0.8 away and the wall 1.0, yet at scale 4 the wall's own units make that 0.25, which
    // would wrongly beat the sign.
    wall->transform().setLocalScale({4.0f, 4.0f, 4.0f}); // behind, but nearer in its own units
    const auto sign = namedMaterial("Sign");
    squareObject("Sign", &root->transform(), sign, -0.2f);
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(hitOn(*root)), sign);
}

TEST_F(HitEffectsTest, ARayMissingEveryTriangleFallsBackOnlyToOneSharedMaterial)
{
    engine::GameObject* root = engine::GameObject::create("Crate");
    const auto plank = namedMaterial("Plank");
    squareObject("A", &root->transform(), plank);
    squareObject("B", &root->transform(), plank);
    // The squares end at x = 0.5, so a ray at x = 0.9 passes both and only the fallback can
    // answer.
    const engine::RaycastHit off = hitOn(*root, {0.9f, 0.0f, 0.0f}); // beside the squares, inside the box
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(off), plank);

    // Alike in name, yet two materials: no answer.
    squareObject("C", &root->transform(), namedMaterial("Plank"));
    // The fallback compares the materials themselves and not their names, so one differing
    // renderer is enough to leave the answer open.
    EXPECT_EQ(RayMeshFast::getMaterialForRaycastHit(off), nullptr);
}

// Runs the whole path through the player's hook: the surface lookup, the spawned copy, the placed
// decal and the kind returned for the sound. The steps build on each other, since the later checks
// compare with counts and kinds left by the earlier hits.
TEST_F(HitEffectsTest, MeleeHitPicksEffectAndDecalAndKeepsTheMeshKindForTheSound)
{
    recordDecals();
    makeManager();
    ASSERT_NE(PlayerHooks::handleHit, nullptr);
    const engine::Ray ray({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f});

    engine::GameObject* wall = engine::GameObject::create("Wall");
    squareObject("Face", &wall->transform(), namedMaterial("OakWood"));
    EXPECT_EQ(PlayerHooks::handleHit(ItemType::Axe, ray, hitOn(*wall)), PhysicsMatter::Wood);
    EXPECT_EQ(copiesOf("WoodFx"), 1);
    ASSERT_EQ(decals.size(), 1U);
    EXPECT_EQ(decals[0].mat->name, "BulletHoleWood");
    EXPECT_FALSE(decals[0].bAtlas);
    const engine::Transform& d = decals[0].go->transform();
    // The wall's face is at z = 0 with its normal along -z, so the lift of 0.1 * 0.1 moves the
    // decal to -0.01.
    EXPECT_NEAR(d.position().z, -0.01f, 1e-5f); // a tenth of its size in front
    // A dot product of 1 means that the decal looks straight into the wall; the random roll about
    // that axis does not affect it.
    EXPECT_NEAR(Vector3::dot(d.forward(), {0.0f, 0.0f, 1.0f}), 1.0f, 1e-5f);
    EXPECT_NEAR(d.localScale().x, HitEffectsManager::MELEE_DECAL_SCALE, 1e-6f);
    EXPECT_EQ(decals[0].go->layer(), engine::LayerMask::nameToLayer("Decals"));

    // A plain mesh material over a stone collider: stone effect and atlas decal, ground sound.
    engine::GameObject* rock = engine::GameObject::create("Rock");
    squareObject("Face", &rock->transform(), namedMaterial("Concrete"));
    engine::PhysicsMaterial stone;
    stone.name = "Stone";
    // The surface has to be set before hitOn runs, which then finds this collider instead of
    // adding one without a surface.
    rock->addComponent<engine::BoxCollider>()->setMaterial(stone);
    // "Concrete" matches no mesh rule, so the returned kind is Default even though the collider's
    // surface supplies the stone effect checked next.
    EXPECT_EQ(PlayerHooks::handleHit(ItemType::Axe, ray, hitOn(*rock)), PhysicsMatter::Default);
    EXPECT_EQ(copiesOf("StoneFx"), 1);
    ASSERT_EQ(decals.size(), 2U);
    EXPECT_TRUE(decals[1].bAtlas);
    const engine::Vector2 o = decals[1].offset;
    // The cell is picked at random, so the test accepts each of the four offsets instead of one
    // fixed value.
    EXPECT_TRUE((o.x == 0.0f || o.x == 0.5f) && (o.y == 0.0f || o.y == 0.5f));

    // Meat shows nothing and keeps the last kind; water shows nothing and is water.
    EXPECT_FALSE(HitEffectsManager::Singleton->HandleHit(ItemType::Meat, ray, hitOn(*wall)));
    // Default is left from the rock. Had the meat hit been looked up, the wall's "OakWood" would
    // have turned it into Wood.
    EXPECT_EQ(HitEffectsManager::lastHitMatter, PhysicsMatter::Default);
    // The same wall gave Wood before, so the layer alone makes the difference and must win over
    // the material.
    wall->setLayer(HitEffectsManager::WATER_LAYER);
    EXPECT_EQ(PlayerHooks::handleHit(ItemType::Axe, ray, hitOn(*wall)), PhysicsMatter::Water);
    EXPECT_FALSE(HitEffectsManager::Singleton->HandleHit(ItemType::Axe, ray, engine::RaycastHit{}));
    // Both totals are those from before the meat, water and empty hits, so none of the three
    // spawned an effect or asked for a decal.
    EXPECT_EQ(copiesOf("WoodFx"), 1);
    EXPECT_EQ(decals.size(), 2U);
}

TEST_F(HitEffectsTest, BloodColourPicksTheGreenListOnlyForGreen)
{
    HitEffectsManager* m = makeManager();
    engine::GameObject* fx = &m->gameObject();
    // The lists are filled after the manager has started, which works because they are read at the
    // moment of each hit.
    m->fleshHitEffects = {engine::GameObject::create("RedFx", &fx->transform())};
    m->fleshHitEffects_green = {engine::GameObject::create("GreenFx", &fx->transform())};
    ASSERT_NE(PlayerHooks::bloodSplat, nullptr);
    engine::GameObject* spider = engine::GameObject::create("Spider");
    for (const BloodType bt : {BloodType::Red, BloodType::NotSet, BloodType::Green}) {
        PlayerHooks::bloodSplat(hitOn(*spider), bt);
    }
    // Two of the three hits land in the red list, Red and NotSet.
    EXPECT_EQ(copiesOf("RedFx"), 2);
    EXPECT_EQ(copiesOf("GreenFx"), 1);
}

// Makes no manager, which shows that applyDecal can be used on its own. The first half records a
// decal without a material; the second takes the builder away.
TEST_F(HitEffectsTest, MissingDecalMaterialIsRedAndAnUnbuiltDecalLeavesNoObject)
{
    recordDecals();
    engine::GameObject* wall = engine::GameObject::create("Wall");
    const engine::RaycastHit hit = hitOn(*wall);
    ASSERT_NE(HitEffectsManager::applyDecal(engine::Ray{}, hit, 0.1f, nullptr), nullptr);
    ASSERT_EQ(decals.size(), 1U);
    // Compares pointers, so the decal has to use the shared fallback itself and not merely a red
    // material.
    EXPECT_EQ(decals[0].mat, HitEffectsManager::debugRedMat);
    EXPECT_EQ(decals[0].mat->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

    HitEffectsHooks::buildDecal = nullptr;
    EXPECT_EQ(HitEffectsManager::applyDecal(engine::Ray{}, hit, 0.1f, nullptr), nullptr);
    int named = 0;
    for (const engine::GameObject* g : engine::GameObject::allGameObjects()) {
        named += g->name() == "Decal" ? 1 : 0;
    }
    // The one left belongs to the first call. No engine step runs in between, so the second call
    // must have removed its own object at once.
    EXPECT_EQ(named, 1);
}

TEST_F(HitEffectsTest, CrackOverlayIsMadeOnceAndFadesWithHealth)
{
    // No maker exists in the scene yet, so the safe form has to answer null instead of failing.
    EXPECT_EQ(UniversalCracksMaker::setupObjectSafe(engine::GameObject::create("Early")), nullptr);

    auto* maker = engine::GameObject::create("Cracks")->addComponent<UniversalCracksMaker>();
    maker->mat = namedMaterial("Cracks");
    engine::GameObject* table = squareObject("Table", nullptr, namedMaterial("Oak"));
    UniversalCrack* crack = UniversalCracksMaker::setupObjectSafe(table);
    ASSERT_NE(crack, nullptr);
    ASSERT_NE(crack->mat, nullptr);
    EXPECT_NE(crack->mat, maker->mat); // each object fades alone
    // Asking again must return the crack already made; the child count below confirms that no
    // second overlay was added.
    EXPECT_EQ(UniversalCracksMaker::setupObjectSafe(table), crack);
    ASSERT_EQ(table->transform().childCount(), 1);
    const engine::GameObject& overlay = table->transform().getChild(0)->gameObject();
    EXPECT_EQ(overlay.name(), "Table_crack");
    // The overlay uses the very mesh of the table, so the cracks fit its shape exactly.
    EXPECT_EQ(overlay.getComponent<engine::MeshFilter>()->sharedMesh(),
              table->getComponent<engine::MeshFilter>()->sharedMesh());

    struct Case {
        float f;
        float want;
    };
    for (const Case c : {Case{0.0f, 0.2f}, Case{0.5f, -0.3f}, Case{1.0f, -0.8f}}) {
        crack->updateAlphaVal_Frac(c.f);
        EXPECT_NEAR(crack->mat->getFloat(UniversalCrack::ALPHA_SHIFT_PROPERTY), c.want, 1e-6f) << c.f;
    }

    engine::GameObject* lamp = engine::GameObject::create("Lamp");
    // One detail level without a renderer: the lookup goes through the group, finds nothing to
    // cover and has to warn, not crash.
    lamp->addComponent<engine::LODGroup>()->setLODs({engine::LOD{}});
    // The capture has to be open before setupObject is called, or the warning would be missed.
    engine::LogCapture capture;
    EXPECT_EQ(maker->setupObject(*lamp), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Failed to get renderer of Lamp LOD0 "));
}

TEST_F(HitEffectsTest, DebrisEmitsFromTheObjectsMeshWhereItStands)
{
    engine::GameObject* emitter = engine::GameObject::create("Debris");
    engine::GameObject::create("Sparks", &emitter->transform())->addComponent<engine::ParticleSystem>();
    engine::GameObject::create("Refs")->addComponent<AssetRef_WoodDebrisEmitter>()->refObj = emitter;

    engine::GameObject* chair = engine::GameObject::create("Chair");
    engine::GameObject* seat = squareObject("Seat", &chair->transform(), namedMaterial("Oak"));
    // Moved and enlarged so that the copies' placement can be told from the defaults: they must
    // take over the position, but not the scale of 2.
    chair->transform().setPosition({3.0f, 0.0f, 1.0f});
    chair->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    // The chair has no mesh filter of its own, so the mesh comes from the seat. Level 2 makes two
    // copies.
    AssetRef_WoodDebrisEmitter::spawnFXDebrisFor(chair, 2); // from the first child's filter
    EXPECT_EQ(copiesOf("Debris"), 2);
    for (const engine::GameObject* g : engine::GameObject::allGameObjects()) {
        if (g->name() == "Debris(Clone)") {
            EXPECT_EQ(g->transform().position(), seat->transform().position());
            EXPECT_EQ(g->transform().localScale(), Vector3::one());
            // The particles are emitted from the seat's own mesh, so this compares the mesh by
            // identity.
            EXPECT_EQ(g->getComponentInChildren<engine::ParticleSystem>()->shapeMesh,
                      seat->getComponent<engine::MeshFilter>()->sharedMesh());
        }
    }
    // The wood emitter must not stand in for the absent glass one, so the count stays at 2.
    AssetRef_GlassDebrisEmitter::spawnFXDebrisFor(chair, 2); // no glass emitter in the scene
    EXPECT_EQ(copiesOf("Debris"), 2);
}

TEST_F(HitEffectsTest, SoundReferenceClipsByClassName)
{
    ASSERT_NE(PlayerHooks::audioRefClip, nullptr);
    engine::GameObject::create("Sounds")->addComponent<AudioRef_RockHit>()->clip = "RockHit_01";
    // The lookup by class name and the typed one below have to find the same clip on the same
    // object.
    EXPECT_EQ(PlayerHooks::audioRefClip("AudioRef_RockHit"), "RockHit_01");
    EXPECT_EQ(AudioRef_RockHit::getClipSafe(), "RockHit_01");
    EXPECT_EQ(PlayerHooks::audioRefClip("AudioRef_WoodHit"), "");
    EXPECT_EQ(PlayerHooks::audioRefClip("AudioRef_Nothing"), "");
}

TEST_F(HitEffectsTest, ShippedEffectsEndThemselvesAndDecalsAreAtlases)
{
    // Opened before the first load, because the check at the end is about warnings and errors
    // raised while the assets load.
    engine::LogCapture capture;
    for (const char* name : {"WoodHitFx", "MetalHitFx", "StoneHitFx", "SandHitFx", "GlassHitFx1", "GlassHitFx2",
                             "BloodRedFx1", "BloodRedFx2", "BloodGreenFx1", "WoodDebrisFx", "GlassDebrisFx"}) {
        const engine::GameObject* fx = engine::Resources::loadTemplate(std::string("templates/effects/") + name);
        ASSERT_NE(fx, nullptr) << name;
        // The lifetime is looked for on the template's root, while the particle system may also
        // sit on a child.
        EXPECT_NE(fx->getComponent<EffectLifetime>(), nullptr) << name;
        EXPECT_NE(fx->getComponentInChildren<engine::ParticleSystem>(true), nullptr) << name;
    }
    for (const char* surface : {"Wood", "Glass", "Metal", "Sand", "Stone"}) {
        const auto mat = engine::Resources::load<engine::Material>(std::string("Materials/effects/BulletHole") +
                                                                   surface + "_atlas4");
        ASSERT_NE(mat, nullptr) << surface;
        // Without the marker in its name, the material would be drawn whole, showing all four
        // images in one decal.
        EXPECT_NE(mat->name.find(HitEffectsManager::ATLAS_MARKER), std::string::npos) << surface;
    }
    // The surface materials each name the kind they stand for.
    struct Case {
        const char* file;
        PhysicsMatter want;
    };
    for (const Case c : {Case{"WindowGlass", PhysicsMatter::Glass}, Case{"metal_door", PhysicsMatter::Metal},
                         Case{"WoodPlanks", PhysicsMatter::Wood}, Case{"DoorPainted", PhysicsMatter::Wood}}) {
        const auto mat = engine::Resources::load<engine::Material>(std::string("Materials/surfaces/") + c.file);
        EXPECT_EQ(RayMeshFast::getPhysicsMatterForMaterial(mat.get()), c.want) << c.file;
    }
    // The two counts are added, so a single warning or error from the loads above fails the test.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
}

} // namespace
