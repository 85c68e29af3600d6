/*
 * Drives creatures through applyDamage and checks what follows: health, hits, death, bleeding,
 * burning, health bars and the harvest of the body. Each test starts from a reset engine with a
 * fixed random seed, places a player or animals with the creature test helpers, and deals damage
 * directly. Time moves only when a test calls Engine::step, which also carries out pending
 * destruction. Results are read from the creature's own fields, the fake player's call list, the
 * kill counter in Stats, and the items recorded in the hook scope.
 */
#include "creatures/AIObject.h"

#include "common/Notifications.h"
#include "common/Stats.h"
#include "creatures/CreatureTestSupport.h"
#include "creatures/HealthBar3DCanvas.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using creatures_test::animal;
using creatures_test::FakePlayer;
using creatures_test::HookScope;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Returns null when the template cannot be loaded, so instantiate is not reached with a null
// template.
HealthBar3DCanvas* barFromTemplate()
{
    const GameObject* tpl = engine::Resources::loadTemplate("templates/HealthBar3D");
    return tpl != nullptr ? engine::Object::instantiate(tpl)->getComponent<HealthBar3DCanvas>() : nullptr;
}

// Reads 0 while no Stats object exists, so a test can compare counts without creating one first.
int killedAnimals()
{
    return Stats::Singleton != nullptr ? Stats::Singleton->killedAnimals : 0;
}

class AIObjectDamageTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this scope exists before SetUp and
    // lasts until after TearDown; recorded spawns do not carry over between tests.
    HookScope hooks;

    // A function-local static, so the sink lambda can reach it without a capture. It outlives the
    // single test, which is why a test that uses it clears it first.
    static std::vector<std::string>& posted()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    void SetUp() override
    {
        // The once-only hint flag and the player handle are static members that outlive a test.
        // The reset starts them over, and the hint count in the fang test depends on that.
        Engine::reset();
        // A fixed seed makes the drawn shares the same on every run, so the tolerances below do
        // not fail at random.
        engine::Random::initState(7);
        CreatureHooks::instantiateCanvas3D = barFromTemplate;
    }
    void TearDown() override { Engine::reset(); }

    /// Cuts the dead body with the player's melee until it is gone; returns the successful cuts.
    static int cutUntilGone(AIObject* body, AIObject* me, int maxCuts = 1000)
    {
        // The raw body pointer does not tell when the object is gone. This handle turns null on
        // destruction, and the loop checks it before it touches the body again.
        const engine::Ref<GameObject> handle(&body->gameObject());
        int cuts = 0;
        for (int i = 0; i < maxCuts && handle != nullptr; ++i) {
            // A cut can fail and then changes nothing. Stage and drop counts are saved before the
            // blow, so that a change in either marks a success.
            const auto stage = body->harvestStage;
            const int drops = body->totalMeatsHarvested + body->totalBonesHarvested + body->totalEggsHarvested;
            body->applyDamage(DamageType::Melee, 5.0f, me);
            // Must be read before the step, because the step may destroy the body.
            const int after = body->totalMeatsHarvested + body->totalBonesHarvested + body->totalEggsHarvested;
            Engine::step(0.01f);
            // The null test comes first so that the stage of a destroyed body is not read. The cut
            // that removes the body counts as a success too.
            cuts += (handle == nullptr || stage != body->harvestStage || after != drops) ? 1 : 0;
        }
        return cuts;
    }
};

TEST_F(AIObjectDamageTest, PlayerDamageTellsTheControllerAndSpiderBitesPoisonFirst)
{
    FakePlayer* controller = nullptr;
    AIObject* me = creatures_test::player({0, 0, 0}, &controller);
    AIObject* spider = animal("PbSpider", AnimalType::Spider, {1, 0, 0});
    AIObject* wolf = animal("Wolf", AnimalType::Wolf, {1, 0, 0});

    me->applyDamage(DamageType::Hunger, 1.0f, me); // own survival damage: no bar
    EXPECT_EQ(me->healthBar, nullptr);
    wolf->applyDamage(DamageType::Melee, 0.0f, me);
    me->applyDamage(DamageType::Melee, 10.0f, wolf);
    EXPECT_NE(me->healthBar, nullptr);
    me->applyDamage(DamageType::Melee, 89.0f, spider); // exactly 0 left: dead, poisoned first
    me->applyDamage(DamageType::Melee, 5.0f, spider);  // dead: ignored
    // The last two numbers of a damage entry are the health left and the amount: 100 - 1 = 99, 99
    // - 10 = 89, 89 - 89 = 0. The poison entry stands before the spider's damage entry, and its 10
    // is SPIDER_POISON_TIME.
    const std::vector<std::string> expected{"damage 2 99 1", "damage 1 89 10", "poison 10", "damage 1 0 89", "death 1"};
    EXPECT_EQ(controller->calls, expected);
    EXPECT_FALSE(me->isAlive());
    // Hunger, the wolf's bite and the spider's bite count; the blow after death does not.
    EXPECT_EQ(me->hitsTaken, 3);
    EXPECT_EQ(AIObject::localPlayer.get(), me);
    // The player's own death is not an animal kill.
    EXPECT_EQ(killedAnimals(), 0);
}

TEST_F(AIObjectDamageTest, DeathCountsOnlyPlayerKillsAndHandlesTheBody)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    struct Case {
        const char* name;
        bool bByPlayer;
        bool bNotSolid;
        float removeTime;
        bool bGoneAfter2s;
    };
    const Case cases[] = {
        {"Deer", true, false, 1.0f, true},
        {"Rabbit", false, true, 1.0f, true},
        {"Wolf", false, false, -1.0f, false},
    };
    int expectedKills = 0;
    for (const Case& c : cases) {
        AIObject* ai = animal(c.name, AnimalType::Deer, {3, 0, 0});
        auto* controller = ai->gameObject().addComponent<engine::CharacterController>();
        ai->bSetAIBodyToNotSolidOnDeath = c.bNotSolid;
        if (c.bNotSolid) {
            ai->gameObject().addComponent<engine::CapsuleCollider>();
        }
        // A negative time keeps the body for good; 1 second is over well within the 2 seconds
        // stepped below.
        ai->bodyRemoveTime = c.removeTime;
        int deaths = 0;
        CreatureHooks::onDeath = [&deaths](GameObject*, GameObject*) { ++deaths; };
        ai->applyDamage(c.bByPlayer ? DamageType::Melee : DamageType::Blooding, 150.0f, c.bByPlayer ? me : nullptr);
        // The first blow of 150 already kills a target with 100 health. This one lands on a dead
        // body and must not raise the death or kill count again.
        ai->applyDamage(DamageType::Trap, 150.0f, nullptr);
        expectedKills += c.bByPlayer ? 1 : 0;
        EXPECT_EQ(deaths, 1) << c.name;
        // The total runs on across the cases: 1 after the deer, and still 1 after the two deaths
        // without the player.
        EXPECT_EQ(killedAnimals(), expectedKills) << c.name;
        EXPECT_FALSE(controller->isEnabled()) << c.name;
        auto* capsule = ai->gameObject().getComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr) << c.name;
        EXPECT_EQ(capsule->isEnabled(), !c.bNotSolid) << c.name;
        // A solid body needs a capsule in place of the disabled controller. The test adds none in
        // this case, and the one found must have the controller's radius and height.
        if (!c.bNotSolid) {
            EXPECT_FLOAT_EQ(capsule->radius(), controller->radius()) << c.name;
            EXPECT_FLOAT_EQ(capsule->height(), controller->height()) << c.name;
        }
        const engine::Ref<GameObject> handle(&ai->gameObject());
        for (int i = 0; i < 10; ++i) {
            Engine::step(0.2f);
        }
        EXPECT_EQ(handle == nullptr, c.bGoneAfter2s) << c.name;
    }
}

TEST_F(AIObjectDamageTest, HarvestYieldsPerAnimal)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    hooks.activeItem = ItemType::Knife;
    struct Case {
        AnimalType kind;
        int meat;
        int bones;
        int cuts;
    };
    // Successful cuts are meat plus bones plus two: a deer takes 4 + 4 + 2 = 10, a rooster 1 + 1 +
    // 2 = 4. A spider has neither meat nor bones, and its two cuts give the two fangs.
    const Case cases[] = {
        {AnimalType::Deer, 4, 4, 10},   {AnimalType::Wolf, 2, 2, 6},    {AnimalType::Rabbit, 2, 2, 6},
        {AnimalType::Rooster, 1, 1, 4}, {AnimalType::Unknown, 1, 1, 4}, {AnimalType::Spider, 0, 0, 2},
    };
    for (const Case& c : cases) {
        hooks.spawned.clear();
        AIObject* ai = animal("Body", c.kind, {0, 5, 3});
        // Timed removal is off, so the body can vanish only through the cuts being counted.
        ai->bodyRemoveTime = -1.0f;
        ai->applyDamage(DamageType::Melee, 500.0f, me);
        EXPECT_EQ(cutUntilGone(ai, me), c.cuts) << static_cast<int>(c.kind);
        EXPECT_EQ(hooks.count(ItemType::Meat), c.meat) << static_cast<int>(c.kind);
        EXPECT_EQ(hooks.count(ItemType::Bone), c.bones) << static_cast<int>(c.kind);
        EXPECT_EQ(hooks.count(ItemType::SpiderFang), c.kind == AnimalType::Spider ? 2 : 0);
        EXPECT_EQ(hooks.count(ItemType::ChickenEgg), 0);
    }
    // Drop point: in front of the player, at the body's height + 0.2.
    ASSERT_FALSE(hooks.spawned.empty());
    // The list is cleared for each animal, so this entry is a fang from the spider, the last case.
    // The body lies at z 3 and height 5, yet the drop lands at z 1 and height 5 + 0.2.
    EXPECT_NEAR(hooks.spawned[0].second.z, 1.0f, 1e-4f);
    EXPECT_NEAR(hooks.spawned[0].second.y, 5.2f, 1e-4f);
}

TEST_F(AIObjectDamageTest, ChickenEggChancesFallBy15PerEgg)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    hooks.activeItem = ItemType::Knife;
    AIObject* hen = animal("Chicken", AnimalType::Chicken, {0, 0, 1});
    hen->bodyRemoveTime = -1.0f;
    hen->applyDamage(DamageType::Melee, 500.0f, me);
    // The chance is 59 - 15 * eggs, floored at zero: two eggs give 59 - 30 = 29, and four would
    // give -1, hence 0.
    const int expectedPercent[] = {59, 44, 29, 14, 0};
    constexpr int TRIALS = 3000;
    for (int eggs = 0; eggs < 5; ++eggs) {
        int eggCuts = 0;
        int meatCuts = 0;
        for (int i = 0; i < TRIALS; ++i) {
            // Stage and counts are set back before each blow, so every trial is a meat-stage cut
            // with the same number of earlier eggs, and the hen never moves on toward removal.
            hen->harvestStage = AIObject::HarvestStage::Meat;
            hen->totalEggsHarvested = eggs;
            hen->totalMeatsHarvested = 0;
            hen->applyDamage(DamageType::Melee, 1.0f, me);
            eggCuts += hen->totalEggsHarvested - eggs;
            meatCuts += hen->totalMeatsHarvested;
        }
        // Only cuts that yielded something form the base; failed cuts would otherwise lower the
        // share.
        const float percent = 100.0f * static_cast<float>(eggCuts) / static_cast<float>(eggCuts + meatCuts);
        EXPECT_NEAR(percent, static_cast<float>(expectedPercent[eggs]), 3.0f) << eggs;
    }
}

TEST_F(AIObjectDamageTest, FangsNeedSharpItemsAndTheKnifeHintShowsOnce)
{
    Notifications::setSink([](const std::string& s, const engine::Color&, engine::FontStyle, bool) {
        AIObjectDamageTest::posted().push_back(s);
    });
    posted().clear();
    AIObject* me = creatures_test::player({0, 0, 0});
    hooks.activeItem = ItemType::Rock; // ratio 10: the hint
    for (int round = 0; round < 2; ++round) {
        AIObject* spider = animal("Spider", AnimalType::Spider, {0, 0, 1});
        spider->bodyRemoveTime = -1.0f;
        spider->applyDamage(DamageType::Melee, 500.0f, me);
        cutUntilGone(spider, me);
    }
    hooks.activeItem = ItemType::Saber;
    AIObject* spider = animal("Spider", AnimalType::Spider, {0, 0, 1});
    spider->applyDamage(DamageType::Melee, 500.0f, me);
    cutUntilGone(spider, me);
    Notifications::setSink(nullptr);

    int knifeHints = 0;
    int fangHints = 0;
    for (const std::string& s : posted()) {
        knifeHints += s == "Hint: You can harvest animal faster when you use knife." ? 1 : 0;
        fangHints += s == "Hint: You can only harvest spider fangs with precise sharp items (eg. knife)." ? 1 : 0;
    }
    EXPECT_EQ(knifeHints, 1);
    EXPECT_EQ(fangHints, 4); // every blunt successful cut, two per spider
    // The spawn list is not cleared between the spiders, so a total of 2 shows that both rock-cut
    // spiders gave no fangs.
    EXPECT_EQ(hooks.count(ItemType::SpiderFang), 2);
    EXPECT_TRUE(AIObject::bShownedHintAboutHarvestingTool);
}

TEST_F(AIObjectDamageTest, OnlyThePlayersMeleeHarvests)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    hooks.activeItem = ItemType::Knife;
    AIObject* wolf = animal("Wolf", AnimalType::Wolf, {0, 0, 1});
    AIObject* other = animal("Other", AnimalType::Wolf, {0, 0, 2});
    wolf->applyDamage(DamageType::Trap, 500.0f, nullptr);
    // A single blow without a result could just be a failed cut, so each kind is repeated 50
    // times. The knife is in hand throughout, so the item is not what prevents the harvest.
    for (int i = 0; i < 50; ++i) {
        wolf->applyDamage(DamageType::Arrow, 1.0f, me);
        wolf->applyDamage(DamageType::Melee, 1.0f, other);
        wolf->applyDamage(DamageType::Melee, 1.0f, nullptr);
    }
    EXPECT_EQ(wolf->harvestStage, AIObject::HarvestStage::Default);
    EXPECT_TRUE(hooks.spawned.empty());
    // Only the deadly trap hit counts; the 150 blows on the dead body add nothing.
    EXPECT_EQ(wolf->hitsTaken, 1);
}

TEST_F(AIObjectDamageTest, BleedingStartsOnlyBelowHalfHealthWithTheDrawnShares)
{
    int drain = 0;
    int visual = 0;
    constexpr int TRIALS = 2000;
    for (int i = 0; i < TRIALS; ++i) {
        AIObject* ai = animal("Deer", AnimalType::Deer, {0, 0, 0});
        ai->applyDamage(DamageType::Melee, 50.0f, nullptr); // 50 left: never bleeds
        EXPECT_EQ(ai->blooding, BloodingMode::None);
        // Leaves 49 of 100, the first value below half, so this hit makes the draw.
        ai->applyDamage(DamageType::Melee, 1.0f, nullptr);
        drain += ai->blooding == BloodingMode::DrainHP ? 1 : 0;
        visual += ai->blooding == BloodingMode::OnlyVisual ? 1 : 0;
        // Destroyed at once, because no Engine::step runs in this loop to carry out a deferred
        // destruction.
        engine::Object::destroyImmediate(&ai->gameObject());
    }
    // With 2000 trials the standard deviation of a 0.2 share is about 0.009, so 0.03 leaves more
    // than three deviations.
    EXPECT_NEAR(static_cast<float>(drain) / TRIALS, 0.2f, 0.03f);
    EXPECT_NEAR(static_cast<float>(visual) / TRIALS, 0.2f, 0.03f);
}

TEST_F(AIObjectDamageTest, AnimalBarShowsTheHealthFractionAndGoesAfterDeath)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    AIObject* deer = animal("Deer", AnimalType::Deer, {0, 0, 2});
    deer->bodyRemoveTime = -1.0f;
    deer->an->startHealth = 200.0f;
    deer->applyDamage(DamageType::Blooding, 10.0f, nullptr); // no inflictor: no bar
    EXPECT_EQ(deer->healthBar, nullptr);
    deer->applyDamage(DamageType::Melee, 40.0f, me);
    ASSERT_NE(deer->healthBar, nullptr);
    // Raising startHealth leaves the current health at 100, so the bar shows (100 - 10 - 40) / 200
    // = 0.25.
    EXPECT_NEAR(deer->healthBar->barImage->fillAmount(), 0.25f, 1e-4f);
    deer->setTotalHealth(100);
    EXPECT_NEAR(deer->healthBar->barImage->fillAmount(), 1.0f, 1e-4f);

    const engine::Ref<GameObject> bar(&deer->healthBar->gameObject());
    deer->applyDamage(DamageType::Melee, 100.0f, me);
    // 24 steps make 4.8 seconds, with the bar still there; two more reach 5.2 and it is gone. The
    // body itself stays, so the bar goes on its own timer.
    for (int i = 0; i < 24; ++i) {
        Engine::step(0.2f);
    }
    EXPECT_NE(bar, nullptr);
    Engine::step(0.2f);
    Engine::step(0.2f);
    EXPECT_EQ(bar, nullptr);
}

TEST_F(AIObjectDamageTest, DrainsCountAsHitsAndFlightBurningCostsNothing)
{
    AIObject* bleeding = animal("Deer", AnimalType::Deer, {0, 0, 0});
    bleeding->blooding = BloodingMode::DrainHP;
    AIObject* burning = animal("Wolf", AnimalType::Wolf, {5, 0, 0});
    burning->burning = BurningMode::DrainHP;
    AIObject* fleeing = animal("Rabbit", AnimalType::Rabbit, {9, 0, 0});
    fleeing->burning = BurningMode::DrainHPAndRunAway;
    for (int i = 0; i < 20; ++i) {
        Engine::step(0.05f);
    }
    // Twenty frames of 0.05 s: one health lost, twenty hits.
    for (AIObject* ai : {bleeding, burning}) {
        // Each frame takes 1 * 0.05 health, and twenty of them add up to 1. The tolerance absorbs
        // float rounding over the repeated subtractions.
        EXPECT_NEAR(ai->health, 99.0f, 1e-3f) << ai->gameObject().name();
        EXPECT_EQ(ai->hitsTaken, 20) << ai->gameObject().name();
        EXPECT_FLOAT_EQ(ai->timeSinceLastDamage, 0.0f) << ai->gameObject().name();
    }
    EXPECT_FLOAT_EQ(fleeing->health, 100.0f);
    EXPECT_EQ(fleeing->hitsTaken, 0);
}

TEST_F(AIObjectDamageTest, DeleteAllAnimalsKeepsOnlyThePlayer)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    const engine::Ref<GameObject> deer(&animal("Deer", AnimalType::Deer, {1, 0, 0})->gameObject());
    const engine::Ref<GameObject> humanoid(
        &creatures_test::target("Bandit", AIObjectType::TeamBandits, {2, 0, 0})->gameObject());
    AIObject::deleteAllAnimals();
    ASSERT_EQ(AITargetBase::allTargets.size(), 1u);
    EXPECT_EQ(AITargetBase::allTargets[0], me);
    // The list shrinks at once, but the object is only deactivated until the next step, so the
    // handle can still be used here.
    EXPECT_FALSE(deer->activeSelf());
    Engine::step(0.01f);
    EXPECT_EQ(deer, nullptr);
    EXPECT_EQ(humanoid, nullptr);
}

} // namespace
