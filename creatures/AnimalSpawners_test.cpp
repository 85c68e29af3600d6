/*
 * Steps a small engine by hand and checks what the spawners and set-up components leave in the
 * scene. The fixture resets the engine and seeds the random generator before each test, so results
 * repeat. Clones are found by name among AITargetBase::allTargets, and time passes only through
 * frames or a direct Engine::step. The later tests cover health variation, enemy setters that
 * retry, kill volumes and shooting-range targets.
 */
#include "creatures/AnimalSpawners.h"

#include "creatures/AIObject.h"
#include "creatures/AISetupComponents.h"
#include "creatures/AITargetBase.h"
#include "creatures/CreatureTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Fifty steps make one simulated second, so frames(20) is 0.4 s.
constexpr float DT = 0.02f;

// Inactive, so that the clones and not the template take part. The AITargetBase is needed twice:
// countNamed walks those components, and the respawner tracks its creature through one.
GameObject* targetTemplate(const char* name)
{
    GameObject* go = GameObject::create(name);
    go->setActive(false);
    go->addComponent<AITargetBase>();
    return go;
}

// Compares the whole name, so "Boar(Clone)" does not count the template "Boar".
int countNamed(const std::string& name)
{
    int n = 0;
    for (AITargetBase* t : AITargetBase::allTargets) {
        n += t->gameObject().name() == name ? 1 : 0;
    }
    return n;
}

// As a member, hooks is set up before SetUp and outlives TearDown, so it spans both engine resets.
class AnimalSpawnersTest : public ::testing::Test {
protected:
    creatures_test::HookScope hooks;
    void SetUp() override
    {
        Engine::reset();
        engine::Random::initState(9);
    }
    void TearDown() override { Engine::reset(); }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::step(DT);
        }
    }
};

TEST_F(AnimalSpawnersTest, ConstantDelayHonoursItsLimitUnlessToldToIgnoreIt)
{
    GameObject* tpl = targetTemplate("Boar");
    GameObject* go = GameObject::create("Spawner");
    auto* sp = go->addComponent<AnimalSpawner_ConstantDelay>();
    sp->prefab = engine::Ref<GameObject>(tpl);
    sp->delayBetweenSpawns = 0.1f;
    sp->maxSpawns = 0;
    // Covers 0.4 s, several delays of 0.1 s, so only the limit of 0 can explain that nothing
    // appears.
    frames(20);
    EXPECT_EQ(countNamed("Boar(Clone)"), 0);
    sp->fSpawnNowIgnoringLimits();
    EXPECT_EQ(countNamed("Boar(Clone)"), 1);
    sp->maxSpawns = 3;
    frames(50);
    // The forced clone counts towards the limit, so the timer adds just two, although 1 s leaves
    // time for more.
    EXPECT_EQ(sp->spawned, 3);
    EXPECT_EQ(countNamed("Boar(Clone)"), 3);
}

TEST_F(AnimalSpawnersTest, RespawnOnDeadReplacesKilledOrDestroyedCreaturesWithItsParametrics)
{
    GameObject* tpl = targetTemplate("Guard");
    GameObject* go = GameObject::create("Spawner");
    // Kept inactive while it is configured, because Awake draws the first delay and has to see the
    // base of 0.5 s instead of the default 2 s.
    go->setActive(false);
    auto* sp = go->addComponent<AnimalSpawner_RespawnOnDead>();
    sp->prefabs = {engine::Ref<GameObject>(tpl)};
    sp->extraDelay_Base = 0.5f;
    go->addComponent<SetAITeam>()->team = AIObjectType::TeamBandits;
    auto* health = go->addComponent<SetAIHealth>();
    health->newTotalHealth = 40;
    health->newTotalHealthVariation = 5; // not passed on
    go->setActive(true);

    // 30 frames are 0.6 s, just past the delay of 0.5 s.
    frames(30);
    AITargetBase* first = sp->instance.get();
    ASSERT_NE(first, nullptr);
    // Stored as a number because first must not be dereferenced once its object is destroyed.
    const int firstId = first->getInstanceID();
    EXPECT_EQ(first->team, AIObjectType::TeamBandits);
    EXPECT_EQ(first->gameObject().getComponent<SetAIHealth>()->newTotalHealthVariation, 0);
    frames(30);
    EXPECT_EQ(sp->instance.get(), first); // alive: nothing new
    // Destruction empties the tracked reference, which the spawner treats like a death. The 0.6 s
    // that follow cover the new delay.
    engine::Object::destroy(&first->gameObject());
    frames(30);
    ASSERT_NE(sp->instance.get(), nullptr);
    EXPECT_NE(sp->instance->getInstanceID(), firstId);
    EXPECT_EQ(countNamed("Guard(Clone)"), 1);
}

TEST_F(AnimalSpawnersTest, EmptyListsWarnByNameAndChangeNothing)
{
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so it has to be removed before this test returns.
    const int sink = engine::Log::addSink([&warnings](engine::LogLevel level, std::string_view msg) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(msg);
        }
    });
    GameObject* empty = GameObject::create("EmptySpawner");
    auto* none = empty->addComponent<AnimalSpawner_RespawnOnDead>();
    // Replaces the 2 s delay drawn in Awake, as the five frames below cover only 0.1 s.
    none->timeUntilSpawn = 0.0f;
    auto* ai = creatures_test::target<AIObject>("Archer", AIObjectType::TeamMonsters1, {0, 0, 0});
    // Its list of types stays empty, which makes it the second source of a warning.
    ai->gameObject().addComponent<SetAIWeapon_RandomFromList>();
    frames(5);
    engine::Log::removeSink(sink);
    EXPECT_EQ(none->instance.get(), nullptr);
    const auto names = [&warnings](const std::string& who) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&who](const std::string& w) { return w.find(who) != std::string::npos; });
    };
    EXPECT_TRUE(names("EmptySpawner"));
    EXPECT_TRUE(names("Archer"));
}

TEST_F(AnimalSpawnersTest, HealthVariationStaysInItsRange)
{
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        AIObject* ai = creatures_test::animal("Body", AnimalType::Wolf, {0, 0, 0});
        auto* h = ai->gameObject().addComponent<SetAIHealth>();
        h->newTotalHealth = 100;
        h->newTotalHealthVariation = 10;
        // The set-up component needs a step to apply its value before health is read.
        Engine::step(DT);
        seen.insert(static_cast<int>(ai->health));
        engine::Object::destroy(&ai->gameObject());
    }
    // The variation is drawn with an exclusive upper bound, so 100 with a variation of 10 spans 90
    // to 109. With 200 draws over 20 values, the fixed seed reaches both ends.
    EXPECT_EQ(*seen.begin(), 90);
    EXPECT_EQ(*seen.rbegin(), 109);
}

TEST_F(AnimalSpawnersTest, EnemySettersRetryTenTimesThenGiveUp)
{
    auto* ai = creatures_test::target<AIObject>("Hunter", AIObjectType::TeamMonsters1, {0, 0, 0});
    auto* toPlayer = ai->gameObject().addComponent<SetAIMyEnemyToPlayer>();
    auto* toTeam = ai->gameObject().addComponent<SetAIMyEnemyToFirstAliveFromTeam>();
    toTeam->team = AIObjectType::TeamBandits;
    // There is neither a player nor a bandit to find. Two seconds are more than ten tries need, so
    // a counter resting at 10 shows that the setters stopped.
    frames(100);
    EXPECT_EQ(toPlayer->retries, 10);
    EXPECT_EQ(toTeam->retries, 10);
    EXPECT_EQ(ai->myEnemy, nullptr);

    auto* late = creatures_test::target<AIObject>("Late", AIObjectType::TeamMonsters1, {0, 0, 0});
    auto* setter = late->gameObject().addComponent<SetAIMyEnemyToFirstAliveFromTeam>();
    setter->team = AIObjectType::TeamBandits;
    // Spends some of the tries but not all, so the bandit created next can still be found.
    frames(10);
    AITargetBase* bandit = creatures_test::target<AIObject>("Bandit", AIObjectType::TeamBandits, {5, 0, 0});
    frames(10);
    EXPECT_EQ(late->myEnemy.get(), bandit);
    EXPECT_LT(setter->retries, 10);
}

TEST_F(AnimalSpawnersTest, KillVolumeAndShootingTarget)
{
    auto* ai = creatures_test::target<AIObject>("Victim", AIObjectType::TeamMonsters1, {0, 0, 0});
    GameObject* child = GameObject::create("Hitbox");
    child->transform().setParent(&ai->transform());
    auto* childCollider = child->addComponent<engine::BoxCollider>();
    GameObject* volume = GameObject::create("Kill");
    auto* kill = volume->addComponent<TriggerKillAnimal>();
    // Called directly, so the outcome depends only on which collider is passed and not on the
    // physics step.
    kill->OnTriggerEnter(childCollider);
    EXPECT_TRUE(ai->isAlive()); // a child's collider does not count
    kill->OnTriggerEnter(ai->gameObject().addComponent<engine::BoxCollider>());
    EXPECT_FALSE(ai->isAlive());

    GameObject* t = GameObject::create("Target");
    auto* st = t->addComponent<SimpleShootingRangeTarget>();
    st->onArrowHit();
    frames(25); // 90 degrees at 270 per second: down within 1/3 s
    EXPECT_EQ(st->targetState, TargetState::Down);
    EXPECT_NEAR(t->transform().localEulerAngles().x, 90.0f, 1e-3f);
    st->onArrowHit(); // ignored while down
    // The frame counts fit the target's timing: these 5 s have to end during the rise, and the 0.6
    // s after them have to complete it.
    frames(250);
    EXPECT_EQ(st->targetState, TargetState::GettingUp);
    frames(30);
    EXPECT_EQ(st->targetState, TargetState::Ready);
    EXPECT_NEAR(t->transform().localEulerAngles().x, 0.0f, 1e-3f);
}

} // namespace
