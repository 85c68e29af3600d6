/*
 * Exercises the target registry, the sight test, the health bar and the camera-facing components
 * against a real engine instance. The fixture resets the engine around each test and gathers error
 * lines, so tests can count what was logged. Targets come from a shared helper that places them by
 * name, team and position, and the expected results follow from those positions and the order of
 * creation. Tests that need a bar install barFromTemplate as the hook first; the missing-template
 * test leaves it out on purpose.
 */
#include "creatures/AITargetBase.h"

#include "creatures/CreatureTestSupport.h"
#include "creatures/HealthBar3DCanvas.h"
#include "creatures/KeepCamYaw.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using creatures_test::HookScope;
using creatures_test::target;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float NEAR = 1e-4f;
constexpr AIObjectType MONSTERS = AIObjectType::TeamMonsters1;
constexpr AIObjectType PLAYER = AIObjectType::TeamPlayer;
constexpr AIObjectType BANDITS = AIObjectType::TeamBandits;
constexpr AIObjectType NOBODY = AIObjectType::TeamNonExistent;

/// A target whose life a test switches.
class Mortal : public AITargetBase {
public:
    // Switching this does not touch the registry, so a dead Mortal stays listed and the queries
    // have to skip it through isAlive.
    bool bAlive = true;
    bool isAlive() const override { return bAlive; }
};

// Installed as CreatureHooks::instantiateCanvas3D by the bar tests. If the template cannot be
// loaded it returns null.
HealthBar3DCanvas* barFromTemplate()
{
    const GameObject* tpl = engine::Resources::loadTemplate("templates/HealthBar3D");
    if (tpl == nullptr) {
        return nullptr;
    }
    return engine::Object::instantiate(tpl)->getComponent<HealthBar3DCanvas>();
}

// Resetting on both sides of a test empties the registry and clears the once-only error flag, so
// neither leaks from one test into the next.
class AITargetBaseTest : public ::testing::Test {
protected:
    HookScope hooks;
    std::vector<std::string> errors;
    // Identifies the log sink so that TearDown can remove it.
    int sink = 0;

    void SetUp() override
    {
        // The reset runs before the sink is added, so errors it might log are not collected.
        Engine::reset();
        sink = engine::Log::addSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                // The line is a view, so its text is copied into the vector to outlive the
                // callback.
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override
    {
        // The sink's lambda captures this fixture; left registered, it would write into a
        // destroyed vector on a later error.
        engine::Log::removeSink(sink);
        Engine::reset();
    }
};

TEST_F(AITargetBaseTest, BaseTargetIsAlwaysAliveAndIgnoresDamage)
{
    AITargetBase* t = target("Stone", MONSTERS, {0, 0, 0});
    t->applyDamage(DamageType::Trap, 100000.0f, nullptr);
    t->onDeath(DamageType::Trap, nullptr);
    EXPECT_TRUE(t->isAlive());
    EXPECT_EQ(t->getBloodType(), BloodType::Red);
    EXPECT_EQ(t->getUIName(), "enemy");
    EXPECT_FLOAT_EQ(t->getHealthBarUpOffset(), 1.0f);
    EXPECT_FALSE(t->hasRangedWeapon());
    EXPECT_FALSE(t->isNavNodeCurrentTarget(nullptr));
    t->setTeam(BANDITS);
    EXPECT_EQ(t->team, BANDITS);
    ASSERT_EQ(AITargetBase::allTargets.size(), 1u);
    // Immediate destruction has to run OnDestroy at once, which the empty registry on the next
    // line shows.
    engine::Object::destroyImmediate(&t->gameObject());
    EXPECT_TRUE(AITargetBase::allTargets.empty());
}

TEST_F(AITargetBaseTest, TeamQueriesFollowRegistryOrderAndSkipTheDead)
{
    // The dead monster wakes first and is nearest to the origin at distance 1, so it would win
    // several queries below if the dead were not skipped.
    Mortal* deadMonster = target<Mortal>("DeadMonster", MONSTERS, {1, 0, 0});
    deadMonster->bAlive = false;
    AITargetBase* me = target("Me", PLAYER, {0, 0, 0});
    me->bIsLocalPlayer = true;
    AITargetBase* ally = target("Ally", PLAYER, {9, 0, 0});
    AITargetBase* wolf = target("Wolf", MONSTERS, {3, 0, 0});
    AITargetBase* ghost = target("Ghost", NOBODY, {0, 0, 3}); // same distance as the wolf, woke later

    EXPECT_EQ(AITargetBase::findFirstAlive(PLAYER, true), me);
    EXPECT_EQ(AITargetBase::findFirstAlive(PLAYER, false), ally);
    EXPECT_EQ(AITargetBase::findFirstAlive(MONSTERS, false), wolf);
    EXPECT_EQ(AITargetBase::findFirstAlive(BANDITS, true), nullptr);
    // One, not two: the dead monster shares the team.
    EXPECT_EQ(AITargetBase::countAliveAIs(MONSTERS), 1);
    EXPECT_EQ(AITargetBase::countAliveAIs(PLAYER), 2);

    // First of equals wins; TeamNonExistent is an enemy of everyone.
    EXPECT_EQ(AITargetBase::findNearestToOutsideTeam(PLAYER, {0, 0, 0}), wolf);
    // From (0, 0, 2) the ghost is 1 away and Me is 2 away; the wolf is left out by its team.
    EXPECT_EQ(AITargetBase::findNearestToOutsideTeam(MONSTERS, {0, 0, 2}), ghost);
    EXPECT_EQ(AITargetBase::findNearestNonPlayerAndAlive({0, 0, 0}, nullptr), wolf);
    const std::vector<GameObject*> ignore{&wolf->gameObject()};
    EXPECT_EQ(AITargetBase::findNearestNonPlayerAndAlive({0, 0, 0}, &ignore), ghost);
    // The ally stands exactly at the query point, but its team rules it out. With the wolf
    // ignored, the ghost about 9.49 away is the sole candidate.
    EXPECT_EQ(AITargetBase::findNearestNonPlayerAndAlive({9, 0, 0}, &ignore), ghost); // ally passed over
    EXPECT_EQ(AITargetBase::findNearestVisibleToOutsideTeam(me, {0, 0, 0}), wolf);
}

TEST_F(AITargetBaseTest, RangeQueriesAreStrict)
{
    target("Wolf", MONSTERS, {3, 0, 0});
    target("Ghost", NOBODY, {0, 0, 4});
    struct Case {
        bool bFromTeam;
        AIObjectType team;
        float d;
        bool expected;
    };
    // The wolf is at distance 3 and the ghost at 4. Outside PLAYER, the wolf decides: 3.0 misses
    // and 3.01 hits. Outside MONSTERS the ghost is left, so the limit moves to 4. Outside NOBODY
    // it is the wolf again.
    const Case cases[] = {
        {true, MONSTERS, 3.0f, false},  {true, MONSTERS, 3.01f, true}, {true, BANDITS, 100.0f, false},
        {false, PLAYER, 3.0f, false},   {false, PLAYER, 3.01f, true},  {false, MONSTERS, 4.0f, false},
        {false, MONSTERS, 4.01f, true}, {false, NOBODY, 3.01f, true},
    };
    for (const Case& c : cases) {
        const bool got = c.bFromTeam ? AITargetBase::isAnyAIWithinRangeFromTeam(c.team, {0, 0, 0}, c.d)
                                     : AITargetBase::isAnyAIWithinRangeExceptTeam(c.team, {0, 0, 0}, c.d);
        // The streamed values tell which row of the table failed.
        EXPECT_EQ(got, c.expected) << c.bFromTeam << " " << static_cast<int>(c.team) << " " << c.d;
    }
}

TEST_F(AITargetBaseTest, SimpleSightIsBlockedOnlyByDefaultAndBuildingLayersNotTriggers)
{
    AITargetBase* looker = target("Looker", PLAYER, {0, 0, 0});
    AITargetBase* tg = target("Target", MONSTERS, {0, 0, 10});
    EXPECT_TRUE(AITargetBase::canSee(looker, tg));
    // Put halfway along the line from z 0 to z 10, so the layer and the trigger flag alone decide
    // whether it blocks.
    GameObject* w = creatures_test::wall({0, 0, 5}, {4, 4, 0.5f}, 5);
    EXPECT_TRUE(AITargetBase::canSeeSimple(looker, tg)); // layer 5 is not in the mask
    w->setLayer(18);
    // Synced after each change to the wall so that the next cast sees it.
    engine::Physics::syncTransforms();
    EXPECT_FALSE(AITargetBase::canSeeSimple(looker, tg));
    // The monster is the nearest enemy, yet being hidden it is not returned.
    EXPECT_EQ(AITargetBase::findNearestVisibleToOutsideTeam(looker, {0, 0, 0}), nullptr);
    w->getComponent<engine::BoxCollider>()->setIsTrigger(true);
    engine::Physics::syncTransforms();
    EXPECT_TRUE(AITargetBase::canSeeSimple(looker, tg));
}

TEST_F(AITargetBaseTest, HealthBarIsMadeOnceAboveTheTargetAndTurnsWithTheCamera)
{
    CreatureHooks::instantiateCanvas3D = barFromTemplate;
    AITargetBase* t = target("Wolf", MONSTERS, {2, 1, 0});
    t->allocHealthBar3DIfNeeded();
    HealthBar3DCanvas* bar = t->healthBar.get();
    ASSERT_NE(bar, nullptr);
    // A second call must return early and keep the same bar.
    t->allocHealthBar3DIfNeeded();
    EXPECT_EQ(t->healthBar.get(), bar);
    EXPECT_EQ(bar->transform().parent(), &t->transform());
    // Target height 1 plus offset 1. Had parenting reinterpreted the position as local, the height
    // would be 3.
    EXPECT_NEAR(bar->transform().position().y, 2.0f, NEAR);
    EXPECT_NE(bar->gameObject().getComponent<KeepCamYaw>(), nullptr);

    // Red to green, clamped.
    ASSERT_NE(bar->barImage.get(), nullptr);
    // At 0.25 red is 1 - 0.25 = 0.75 and green equals the fraction.
    bar->setFrac(0.25f);
    EXPECT_NEAR(bar->barImage->color.r, 0.75f, NEAR);
    EXPECT_NEAR(bar->barImage->color.g, 0.25f, NEAR);
    EXPECT_NEAR(bar->barImage->fillAmount(), 0.25f, NEAR);
    // Values below 0 act as 0: full red and an empty bar.
    bar->setFrac(-3.0f);
    EXPECT_NEAR(bar->barImage->color.r, 1.0f, NEAR);
    EXPECT_NEAR(bar->barImage->fillAmount(), 0.0f, NEAR);
    bar->setFrac(7.0f);
    EXPECT_NEAR(bar->barImage->color.g, 1.0f, NEAR);
    EXPECT_NEAR(bar->barImage->fillAmount(), 1.0f, NEAR);

    // The bar goes 5 s after it is asked to.
    GameObject* barObject = &bar->gameObject();
    // The reference reads null once the object is destroyed, whereas the plain pointer could not
    // be tested after that.
    const engine::Ref<GameObject> handle(barObject);
    t->removeHealthBarWithDelay();
    // 24 steps of 0.2 s make 4.8 s, just short of the 5 s delay. The two further steps reach 5.2
    // s, leaving room for rounding in the summed time.
    for (int i = 0; i < 24; ++i) {
        Engine::step(0.2f);
    }
    EXPECT_NE(handle, nullptr);
    Engine::step(0.2f);
    Engine::step(0.2f);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(AITargetBaseTest, DisabledBarIsNeverMadeAndAnExistingOneStopsUpdating)
{
    CreatureHooks::instantiateCanvas3D = barFromTemplate;
    AITargetBase* a = target("A", MONSTERS, {0, 0, 0});
    // Disabled before a bar exists, so the later request stops at the flag.
    a->setHealthBarDisabled();
    a->allocHealthBar3DIfNeeded();
    EXPECT_EQ(a->healthBar, nullptr);

    AITargetBase* b = target("B", MONSTERS, {0, 0, 0});
    b->allocHealthBar3DIfNeeded();
    // Taken on the game object rather than the component, because the two are expected to part
    // ways.
    const engine::Ref<GameObject> barObject(&b->healthBar->gameObject());
    b->setHealthBarDisabled();
    // The step lets the destruction take effect before the references are read.
    Engine::step(0.1f);
    EXPECT_EQ(b->healthBar, nullptr);
    EXPECT_NE(barObject, nullptr); // the object stays
}

// No hook is installed here. Three requests from two targets must give one error, as the flag is
// shared between targets.
TEST_F(AITargetBaseTest, MissingBarTemplateLogsOnceAndMakesNoBar)
{
    AITargetBase* a = target("A", MONSTERS, {0, 0, 0});
    AITargetBase* b = target("B", MONSTERS, {0, 0, 0});
    a->allocHealthBar3DIfNeeded();
    b->allocHealthBar3DIfNeeded();
    a->allocHealthBar3DIfNeeded();
    EXPECT_EQ(a->healthBar, nullptr);
    EXPECT_EQ(b->healthBar, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "AITargetBase::allocHealthBar3DIfNeeded: no health bar template");
}

TEST_F(AITargetBaseTest, BillboardsTakeOnlyTheCameraYaw)
{
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setPosition({1, 2, 3});
    GameObject* bar = GameObject::create("Bar", &parent->transform());
    bar->addComponent<KeepCamYaw>();
    GameObject* hint = GameObject::create("Hint", &parent->transform());
    hint->transform().setEulerAngles({10, 20, 30});
    hint->addComponent<KeepCamYawAndUpOfs>()->upOfs = 2.5f;

    // No camera: nothing turns, the hint still follows its parent.
    Engine::step(0.1f);
    EXPECT_NEAR(hint->transform().eulerAngles().z, 30.0f, 1e-2f);
    // Parent height 2 plus upOfs 2.5.
    EXPECT_NEAR(hint->transform().position().y, 4.5f, NEAR);

    GameObject* cam = GameObject::create("Camera");
    cam->setTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->addComponent<engine::Camera>();
    // Pitch 35 and roll 15 must not reach the billboards; the yaw of 70 must.
    cam->transform().setEulerAngles({35, 70, 15}); // pitched and rolled
    // Lowering the parent to height 0 shows that the hint keeps following it once a camera exists:
    // 0 + 2.5 = 2.5.
    parent->transform().setPosition({1, 0, 3});
    Engine::step(0.1f);
    // The hint began at (10, 20, 30), so its own pitch and roll have to be overwritten with zero,
    // not merely left alone.
    for (GameObject* g : {bar, hint}) {
        const Vector3 e = g->transform().eulerAngles();
        EXPECT_NEAR(e.x, 0.0f, 1e-2f) << g->name();
        EXPECT_NEAR(e.y, 70.0f, 1e-2f) << g->name();
        EXPECT_NEAR(e.z, 0.0f, 1e-2f) << g->name();
    }
    EXPECT_NEAR(hint->transform().position().y, 2.5f, NEAR);
}

} // namespace
