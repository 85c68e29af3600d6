/*
 * Checks that zones spawn for a near player only, out of the camera's view and within their
 * limits, and that animals standing in a zone are adopted once. Tests make inactive templates,
 * wrap them with def and wake a square zone with zoneAt. run then steps the engine and calls
 * updateGameZones itself after each step. The fixture lays the ground that the spawn rays hit.
 */
#include "creatures/GameZone.h"

#include "creatures/AIObject.h"
#include "creatures/AnimalBase.h"
#include "creatures/CreatureHooks.h"
#include "creatures/CreatureTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "geometry/scene/Polyline.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 0.02f;
constexpr float HALF = 10.0f; // the test zone is the square +-10 around the origin

GameObject* animalTemplate(CachedPrefabCode code)
{
    GameObject* go = GameObject::create("Animal");
    // Inactive, so the template does not act as an animal in the world; only its copies are
    // switched on.
    go->setActive(false);
    go->addComponent<AnimalBase>()->renderModel = code;
    return go;
}

std::shared_ptr<GameZoneSpawnDef> def(const std::vector<GameObject*>& templates, int maxAlive)
{
    auto d = std::make_shared<GameZoneSpawnDef>();
    for (GameObject* t : templates) {
        d->pfbAnimals.emplace_back(t->getComponent<AnimalBase>());
    }
    d->maxAlive = maxAlive;
    return d;
}

GameZone* zoneAt(const Vector3& c, std::vector<std::shared_ptr<GameZoneSpawnDef>> spawns)
{
    GameObject* go = GameObject::create("Zone");
    // The object sleeps until its position, outline and spawns are set, because GameZone::Awake
    // measures the Polyline as it wakes.
    go->setActive(false);
    go->transform().setPosition(c);
    auto* outline = go->addComponent<Polyline>();
    outline->bCloseLoop = true;
    outline->nodes = {{-HALF, 0, -HALF}, {HALF, 0, -HALF}, {HALF, 0, HALF}, {-HALF, 0, HALF}};
    auto* z = go->addComponent<GameZone>();
    z->spawns = std::move(spawns);
    go->setActive(true);
    return z;
}

class GameZoneTest : public ::testing::Test {
protected:
    creatures_test::HookScope hooks;
    Vector3 player;

    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(5);
        // The slab is 1 thick around y -0.5, so its top is at 0, and it reaches well past the
        // zones.
        creatures_test::wall({0, -0.5f, 0}, {200, 1, 200});
        CreatureHooks::getPlayerPosition = [this] { return std::optional(player); };
    }
    void TearDown() override
    {
        CreatureHooks::getPlayerPosition = {};
        Engine::reset();
    }

    /// Runs the shared zone tick for that many seconds.
    static void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += DT) {
            Engine::step(DT);
            GameZone::updateGameZones();
        }
    }
};

TEST_F(GameZoneTest, PlayerMustBeStrictlyNearerThanOneAndAHalfRadii)
{
    GameObject* wolf = animalTemplate(CachedPrefabCode::Wolf);
    GameZone* z = zoneAt({0, 0, 0}, {def({wolf}, 5)});
    ASSERT_NEAR(z->zoneEstRadius, HALF * std::sqrt(2.0f), 1e-4f);
    // Exactly on the limit, about 21.2, where the strict comparison must still say no.
    player = Vector3(1.5f * z->zoneEstRadius, 0, 0);
    // Checks fall at about 0, 1 and 2 s, so an empty list is not a matter of timing.
    run(2.5f);
    EXPECT_TRUE(z->spawns[0]->instances.empty());
    player.x -= 0.01f;
    run(2.5f);
    ASSERT_FALSE(z->spawns[0]->instances.empty());
    const Vector3 p = z->spawns[0]->instances[0]->transform().position();
    EXPECT_TRUE(z->containsPointWorldXZ(p));
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(GameZoneTest, FullDefinitionsPassToTheNextAndSeenPointsAreRejected)
{
    GameObject* wolf = animalTemplate(CachedPrefabCode::Wolf);
    GameObject* deer = animalTemplate(CachedPrefabCode::Deer);
    // A limit of 0 is full from the start, so the turn passes to the deer.
    GameZone* z = zoneAt({0, 0, 0}, {def({wolf}, 0), def({deer}, 2)});

    GameObject* camGo = GameObject::create("Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 50, 0});
    camGo->transform().setRotation(engine::Quaternion::euler(90.0f, 0.0f, 0.0f)); // straight down
    // From 50 up, 120 degrees show about 86 to each side, far more than the zone's 10.
    camGo->addComponent<engine::Camera>()->fieldOfView = 120.0f;
    run(3.5f);
    EXPECT_TRUE(z->spawns[1]->instances.empty()); // every spot is on screen

    camGo->transform().setRotation(engine::Quaternion::euler(-90.0f, 0.0f, 0.0f)); // the zone is behind it
    // Two checks are enough for two deer; the later ones show that the limit holds.
    run(5.5f);
    EXPECT_TRUE(z->spawns[0]->instances.empty());
    ASSERT_EQ(z->spawns[1]->instances.size(), 2u); // instances never shrink: full stays full
    EXPECT_EQ(z->spawns[1]->instances[0]->renderModel, CachedPrefabCode::Deer);
}

TEST_F(GameZoneTest, AnimalsAreAdoptedOnceIntoTheFirstZoneThatSpawnsTheirKind)
{
    GameObject* wolf = animalTemplate(CachedPrefabCode::Wolf);
    GameObject* deer = animalTemplate(CachedPrefabCode::Deer);
    // With limits of 0 nothing spawns, so the counts below come from adoption alone, which ignores
    // the limit.
    GameZone* deerZone = zoneAt({0, 0, 0}, {def({deer}, 0)});
    GameZone* wolfZone = zoneAt({5, 0, 0}, {def({deer}, 0), def({wolf}, 0)});
    player = Vector3(1000, 0, 0); // no spawns

    // x 3 lies in both squares, -10 to 10 and -5 to 15. The deer zone woke first but has no
    // wolves, so it must be passed over. The other wolf, at -9, lies in the deer zone only.
    GameObject* w = engine::Object::instantiate(wolf, Vector3(3, 0, 0), engine::Quaternion::identity());
    w->setActive(true);
    GameObject* outside = engine::Object::instantiate(wolf, Vector3(-9, 0, 0), engine::Quaternion::identity());
    outside->setActive(true);
    Engine::step(DT);
    auto* ai = w->getComponent<AIObject>();
    ai->autoMatchAnimalToZone(); // again, as after a load
    EXPECT_EQ(ai->parentZone.get(), wolfZone);
    EXPECT_EQ(wolfZone->spawns[1]->instances.size(), 1u);
    EXPECT_TRUE(wolfZone->spawns[0]->instances.empty());
    // Only the deer zone holds it, and it spawns no wolves: a parent zone counted nowhere.
    EXPECT_EQ(outside->getComponent<AIObject>()->parentZone.get(), deerZone);
    EXPECT_TRUE(deerZone->spawns[0]->instances.empty());
    // Compared by address: the lookup returns the template, not one of the copies.
    EXPECT_EQ(GameZone::findPrefabInAllZones(CachedPrefabCode::Wolf), wolf);
}

} // namespace
