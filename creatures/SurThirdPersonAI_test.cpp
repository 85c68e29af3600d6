/*
 * Checks the humanoid brain through whole characters: damage and death, falls by chance,
 * harvesting, the behaviour's pauses, the timing of melee hits and the set-up components. The
 * fixture empties the engine, records notifications and seeds the random generator, so each test
 * starts from the same state. Tests of chance repeat one hit thousands of times and compare the
 * share of falls, while tests of timing step the engine at a fixed rate. Between repeated hits the
 * ragdoll state is forced back to standing, so these loops need no engine steps.
 */
#include "creatures/SurThirdPersonAI_New.h"

#include "common/Notifications.h"
#include "creatures/AIObject.h"
#include "creatures/AISetupComponents.h"
#include "creatures/CreatureHooks.h"
#include "creatures/SurCharacterTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "items/HarvestRatios.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float DT = 0.02f;

void run(float seconds)
{
    // Rounded, because the float quotient may fall just below a whole number and truncating would
    // lose a step; 0.2 s gives 10 steps.
    for (long i = 0; i < std::lround(seconds / DT); ++i) {
        Engine::step(DT);
    }
}

struct Posted {
    std::string text;
    engine::Color color;
    engine::FontStyle style;
};
// Lives outside the fixture because the sink is a free function with no access to the test object.
// SetUp empties it, so counts do not leak from one test to the next.
std::vector<Posted> posted;
void recordNotification(const std::string& s, const engine::Color& c, engine::FontStyle style, bool)
{
    posted.push_back({s, c, style});
}

int countPosted(const std::string& s)
{
    int n = 0;
    for (const Posted& p : posted) {
        n += p.text == s ? 1 : 0;
    }
    return n;
}

/// Counts its frames; answers the melee question as told.
class CountingBehaviour : public SurBehaviourBase {
public:
    int updates = 0;
    // True makes the behaviour claim the hit, so the brain's own damage must not follow.
    bool bTakeMelee = false;
    int meleeQuestions = 0;
    std::string className() const override { return "CountingBehaviour"; }
    void updateBehaviour() override { ++updates; }
    bool checkAndHandleCustomMeleeIfRequired() override
    {
        ++meleeQuestions;
        return bTakeMelee;
    }
};

using Character = sur_test::Humanoid<SurThirdPersonAI_New>;

class SurThirdPersonAITest : public ::testing::Test {
protected:
    engine::LogCapture quiet; // every hit logs
    void SetUp() override
    {
        Engine::reset();
        posted.clear();
        Notifications::setSink(&recordNotification);
        // A fixed seed repeats the same draws in every run, so the percentage checks cannot pass
        // once and fail the next time.
        engine::Random::initState(7);
    }
    void TearDown() override
    {
        Notifications::setSink(nullptr);
        // The hooks outlive a test, while the lambdas put in them capture its local variables by
        // reference. Left in place, they would write to variables that no longer exist.
        CreatureHooks::onDeath = {};
        CreatureHooks::getActiveItem = {};
        CreatureHooks::spawnItem = {};
        Engine::reset();
    }

    /// The player's own target, of the player's team.
    static AITargetBase* player(const Vector3& at = Vector3(0, 0, -1))
    {
        GameObject* go = GameObject::create("Player");
        // The flag and the team are filled in while the object is inactive, so the target goes
        // live as the player with its team already set.
        go->setActive(false);
        go->transform().setPosition(at);
        auto* t = go->addComponent<AIObject>();
        t->bIsLocalPlayer = true;
        t->team = AIObjectType::TeamPlayer;
        go->setActive(true);
        return t;
    }

    static AITargetBase* other(AIObjectType team)
    {
        auto* t = GameObject::create("Other")->addComponent<AITargetBase>();
        t->team = team;
        return t;
    }

    static engine::RaycastHit hitOn(GameObject* box)
    {
        engine::RaycastHit h;
        h.collider = box->getComponent<engine::SphereCollider>();
        // A box keeps one collider however often it is hit; without the lookup, thousands of
        // trials would each add another. The collider also ties the hit to the box, whose name
        // decides a head shot.
        if (h.collider == nullptr) {
            h.collider = box->addComponent<engine::SphereCollider>();
        }
        h.point = box->transform().position();
        return h;
    }

    /// Whether the hit knocked the character down; it stands straight back up for the next one.
    static bool knockedDown(Character& c)
    {
        const bool bDown = c.ragdoll->isRagdolledLying();
        // Writing the state directly skips the lying time and the get-up. It is read first, since
        // afterwards every hit would look like a miss.
        c.ragdoll->_state = RagdollState::Animated;
        return bDown;
    }
};

TEST_F(SurThirdPersonAITest, DamageRoundsUpAndReachingZeroKillsWithoutTheScriptDeathHook)
{
    std::vector<GameObject*> deaths;
    CreatureHooks::onDeath = [&deaths](GameObject* self, GameObject*) { deaths.push_back(self); };
    engine::LogCapture log;
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    // Rounded up to 1, so 100 becomes 99.
    c.brain->applyDamage(DamageType::Arrow, 0.1f, nullptr);
    EXPECT_EQ(c.brain->health, 99);
    EXPECT_TRUE(log.contains("SurThirdPersonAI[Bandit] takes damage!"));
    c.brain->applyDamage(DamageType::Arrow, 98.5f, nullptr); // 99 - 99 = exactly 0
    // The -1 shows that the dead value is set on purpose, as the subtraction alone would leave 0.
    EXPECT_EQ(c.brain->health, -1);
    EXPECT_FALSE(c.brain->isAlive());
    EXPECT_TRUE(c.ragdoll->isRagdolledLying());
    EXPECT_TRUE(deaths.empty()) << "only creatures call the script death hook";
    // A dead humanoid ignores further damage.
    c.brain->applyDamage(DamageType::Arrow, 50.0f, nullptr);
    EXPECT_EQ(c.brain->health, -1);

    Character d("Big", CachedPrefabCode::Bogmaw, Vector3(5, 0, 0));
    d.brain->setTotalHealth(300);
    // 300 - 299 = 1 is the lowest health that still counts as alive, the other side of the
    // boundary tested above.
    d.brain->applyDamage(DamageType::Melee, 299.0f, nullptr);
    EXPECT_EQ(d.brain->health, 1);
    EXPECT_TRUE(d.brain->isAlive());
}

TEST_F(SurThirdPersonAITest, ArrowsKnockDownLessOftenWithEachHitAndPlayersHeadShotsMore)
{
    AITargetBase* me = player();
    AITargetBase* bandit = other(AIObjectType::TeamMonsters1);
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    c.brain->team = AIObjectType::TeamBandits;
    struct Case {
        int arrowsBefore;
        bool bHead;
        AITargetBase* owner;
        int percent;
    };
    // The chance follows the arrows already taken: 75, 50, then 30 from the third on, which the 7
    // confirms. A head shot adds 50 only for the player, so the third arrow gives 80 from me but
    // stays at 30 from the bandit.
    const Case cases[] = {
        {0, false, me, 75}, {1, false, me, 50},    {2, false, me, 30},    {7, false, me, 30},
        {2, true, me, 80},  {2, true, bandit, 30}, {0, true, bandit, 75}, {1, false, bandit, 50},
    };
    // At 50 % the standard error over 3000 trials is about 0.9 points, so the tolerance of 3 is
    // wide enough for chance but still tells 30, 50, 75 and 80 apart.
    constexpr int TRIALS = 3000;
    for (const Case& k : cases) {
        int downs = 0;
        posted.clear();
        for (int i = 0; i < TRIALS; ++i) {
            // Refilled each round and far above the 125 a head shot can do. A death would start
            // the ragdoll by itself and be counted as a knock-down.
            c.brain->setTotalHealth(1000000);
            c.brain->timesKnockedByArrow = k.arrowsBefore;
            c.brain->onArrowHitHitbox(k.owner, engine::Ray(), hitOn(k.bHead ? c.headBox : c.bodyBox));
            EXPECT_EQ(c.brain->timesKnockedByArrow, k.arrowsBefore + 1);
            const int taken = 1000000 - c.brain->health;
            if (k.bHead) {
                // Rounding up cannot leave this range, because both ends are whole numbers.
                EXPECT_GE(taken, 75);
                EXPECT_LE(taken, 125);
            } else {
                EXPECT_EQ(taken, 25);
            }
            downs += knockedDown(c) ? 1 : 0;
        }
        EXPECT_NEAR(100.0 * downs / TRIALS, k.percent, 3.0) << "arrows before " << k.arrowsBefore;
        const bool bPlayersHeadShot = k.bHead && k.owner == me;
        // The message belongs to each of the player's head shots, whether or not the roll felled
        // the target, hence exactly TRIALS.
        EXPECT_EQ(countPosted("Headshot!"), bPlayersHeadShot ? TRIALS : 0);
        if (bPlayersHeadShot) {
            EXPECT_EQ(posted[0].style, engine::FontStyle::Bold);
            EXPECT_EQ(posted[0].color, Notifications::COLOR_GREEN);
        }
    }
}

TEST_F(SurThirdPersonAITest, ThrownObjectsKnockDownByTeamAndHurtOnlyFromAnotherTeam)
{
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    c.brain->team = AIObjectType::TeamBandits;
    AITargetBase* mate = other(AIObjectType::TeamBandits);
    AITargetBase* foe = other(AIObjectType::TeamPlayer);
    struct Case {
        float speed;
        AITargetBase* thrower;
        int percent;
        int damage;
    };
    // Speed 1.0 is still too slow, since the limit itself is excluded. Above it a teammate's throw
    // fells in 10 % of cases and does no harm, while a foe's fells in 50 % and takes 5, from
    // 1000000 to 999995.
    const Case cases[] = {{0.9f, foe, 0, 0}, {1.0f, foe, 0, 0}, {4.0f, mate, 10, 0}, {4.0f, foe, 50, 5}};
    constexpr int TRIALS = 3000;
    for (const Case& k : cases) {
        int downs = 0;
        int bleeds = 0;
        for (int i = 0; i < TRIALS; ++i) {
            c.brain->setTotalHealth(1000000);
            c.brain->onThrownObjectHit(k.speed, k.thrower, engine::Ray(), hitOn(c.bodyBox), [&](BloodType bt) {
                EXPECT_EQ(bt, c.brain->getBloodType());
                ++bleeds;
            });
            EXPECT_EQ(1000000 - c.brain->health, k.damage);
            downs += knockedDown(c) ? 1 : 0;
        }
        EXPECT_NEAR(100.0 * downs / TRIALS, k.percent, 3.0) << "speed " << k.speed;
        // A teammate's throw bleeds as well, so the count depends on speed alone.
        EXPECT_EQ(bleeds, k.speed > 1.0f ? TRIALS : 0) << "the thrown object's own blood effect, asked at every hit";
    }
}

TEST_F(SurThirdPersonAITest, PlayersMeleeAlwaysFellsAHumanoidButNeverATigerOrElephant)
{
    player();
    for (CachedPrefabCode code :
         {CachedPrefabCode::Bogmaw, CachedPrefabCode::NewHumanoidal_Tiger, CachedPrefabCode::NewHumanoidal_Elephant}) {
        Character c("Target", code, Vector3());
        // Enough health to outlast all 20 blows; a death would make even the tiger go limp and
        // stop the later hits from costing health.
        c.brain->setTotalHealth(10000);
        for (int i = 0; i < 20; ++i) {
            c.brain->onAttackHitbox(hitOn(c.bodyBox), c.bodyBox, ItemType::Axe, nullptr);
            EXPECT_EQ(knockedDown(c), code == CachedPrefabCode::Bogmaw);
        }
        EXPECT_EQ(c.brain->health, 10000 - 20 * HarvestRatios::getDamage(ItemType::Axe));
        // The reset removes the player along with the target, so a new one is needed as the
        // inflictor of the next round's hits.
        Engine::reset();
        player();
    }
}

TEST_F(SurThirdPersonAITest, DeadTigerAndElephantVanishAfterTheirHarvestHitsOthersStay)
{
    AITargetBase* me = player();
    int spawned = 0;
    CreatureHooks::spawnItem = [&spawned](ItemType t, const Vector3&) {
        EXPECT_TRUE(t == ItemType::Meat || t == ItemType::Bone);
        ++spawned;
    };
    CreatureHooks::getActiveItem = [] { return ItemType::Knife; };
    struct Case {
        CachedPrefabCode code;
        int vanishesOnHit; // 0: never
    };
    // The limits are 6 and 11 and a body goes when its count exceeds them, hence hits 7 and 12.
    // Bogmaw is not harvestable, so its blows are not even counted.
    for (const Case& k : {Case{CachedPrefabCode::NewHumanoidal_Tiger, 7},
                          Case{CachedPrefabCode::NewHumanoidal_Elephant, 12}, Case{CachedPrefabCode::Bogmaw, 0}}) {
        spawned = 0;
        Character c("Body", k.code, Vector3());
        // Exactly lethal at 100 health. The killing blow itself is not a harvest hit, so the count
        // still starts at 0.
        c.brain->applyDamage(DamageType::Melee, 100.0f, me);
        ASSERT_FALSE(c.brain->isAlive());
        // The reference turns empty when the object is destroyed, which the loop can test; the raw
        // pointers in c would be left dangling.
        engine::Ref<GameObject> body(c.root);
        // Only melee hits count on a dead body.
        c.brain->applyDamage(DamageType::Arrow, 10.0f, me);
        EXPECT_EQ(c.brain->harvestHitsTaken, 0);
        for (int hit = 1; hit <= 15 && body; ++hit) {
            c.brain->applyDamage(DamageType::Melee, 10.0f, me);
            // Gives the engine a step to carry out the destruction before the reference is looked
            // at.
            Engine::step(DT);
            // Compares both ways: the body must be gone on the expected hit and still there on
            // each earlier one. The 15 blows go past the elephant's 12, so an ordinary body is
            // shown to stay.
            EXPECT_EQ(!body, hit == k.vanishesOnHit) << "hit " << hit;
        }
        if (k.vanishesOnHit == 0) {
            EXPECT_TRUE(body);
            EXPECT_EQ(spawned, 0);
        } else {
            // Only an upper bound, since each hit drops at most one item and whether it does is
            // left to chance.
            EXPECT_LE(spawned, k.vanishesOnHit);
        }
    }
    // The knife's ratio is above the hint's threshold; bare hands show the hint once per body.
    EXPECT_EQ(countPosted("Hint: You can harvest animal faster when you use knife."),
              HarvestRatios::getHarvestRatioForItem_Animal(ItemType::Knife) <=
                      HarvestRatios::SMALL_DEFAULT_HARVEST_RATIO_ANIMAL
                  ? 2
                  : 0);
    // Drops what the earlier bodies may have posted, so the last count is for this tiger alone.
    // Its flag is set by the first of the three hits and silences the other two.
    posted.clear();
    CreatureHooks::getActiveItem = [] { return ItemType::None; };
    Character t("Tiger", CachedPrefabCode::NewHumanoidal_Tiger, Vector3());
    t.brain->applyDamage(DamageType::Melee, 100.0f, me);
    for (int i = 0; i < 3; ++i) {
        t.brain->applyDamage(DamageType::Melee, 10.0f, me);
    }
    EXPECT_EQ(countPosted("Hint: You can harvest animal faster when you use knife."), 1);
}

TEST_F(SurThirdPersonAITest, BehaviourRunsOnlyWhileStandingAndNotSetKeepsIt)
{
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    auto owned = std::make_unique<CountingBehaviour>();
    // Kept because the pointer below is moved into the brain, which then owns the behaviour. It
    // stays valid only while that behaviour is not replaced, as the next calls check.
    CountingBehaviour* beh = owned.get();
    c.brain->setBehaviour(std::move(owned));
    EXPECT_EQ(beh->ai.get(), c.brain);
    c.brain->setBehaviour(BehaviourCode::NotSet);
    // 42 stands for a code without a behaviour class; like NotSet it must leave the current one
    // running.
    c.brain->setBehaviour(static_cast<BehaviourCode>(42));
    ASSERT_EQ(c.brain->behaviour.get(), beh);
    run(0.2f);
    const int standing = beh->updates;
    // 0.2 s is 10 steps; asking for more than 5 leaves room for start-up frames.
    EXPECT_GT(standing, 5);
    EXPECT_GT(c.brain->timeSinceSetMyEnemy, 999.0f);

    c.brain->startRagdoll();
    // 2.9 s stays just short of the 3 s lying time, and the 0.2 s further down carries it to 3.1
    // s.
    run(2.9f);
    EXPECT_EQ(beh->updates, standing);
    EXPECT_TRUE(c.ragdoll->isRagdolledLying());
    run(0.2f); // past 3 s of lying the ragdoll is released to stand up
    EXPECT_FALSE(c.ragdoll->isRagdolledLying());
    // Released but still getting up, so the count has not moved since the fall.
    EXPECT_EQ(beh->updates, standing);

    engine::LogCapture log;
    c.brain->fPrintBehInfo();
    EXPECT_TRUE(log.contains("[Bandit] has behaviour CountingBehaviour!"));
    c.brain->printMyEnemy();
    EXPECT_TRUE(log.contains("[Bandit, team TeamMonsters1] has no myEnemy"));
}

TEST_F(SurThirdPersonAITest, MeleeHitLandsHalfASecondAfterTheSwingWithinReach)
{
    struct Case {
        CachedPrefabCode code;
        float distance;
        bool bHits;
    };
    // The pairs lie on both sides of the limit: 1.9 and 2.1 around 2 m, 3.4 and 3.6 around the
    // elephant's 3.5 m. The tiger's 2.9 would miss with the ordinary reach.
    const Case cases[] = {{CachedPrefabCode::Bogmaw, 1.9f, true},
                          {CachedPrefabCode::Bogmaw, 2.1f, false},
                          {CachedPrefabCode::NewHumanoidal_Tiger, 2.9f, true},
                          {CachedPrefabCode::NewHumanoidal_Elephant, 3.4f, true},
                          {CachedPrefabCode::NewHumanoidal_Elephant, 3.6f, false}};
    for (const Case& k : cases) {
        Character a("Attacker", k.code, Vector3());
        Character e("Enemy", CachedPrefabCode::Bogmaw, Vector3(0, 0, k.distance));
        a.brain->setMyEnemy_Forced(e.brain);
        // The small margin is needed because the comparison is strict and would fail at exactly
        // k.distance.
        EXPECT_TRUE(a.brain->isWithinDistToMyEnemy(k.distance + 0.01f));
        a.brain->doMeleeAttack_Torso("Swing");
        // At 0.4 s the hit is still pending; the next 0.2 s passes the 0.5 s delay. A landed hit
        // leaves 100 - 15 = 85.
        run(0.4f);
        EXPECT_EQ(e.brain->health, 100);
        run(0.2f);
        EXPECT_EQ(e.brain->health, k.bHits ? 85 : 100) << "distance " << k.distance;
        Engine::reset();
    }
    // A swing whose attacker is knocked down in the meantime, or that the behaviour takes over, does nothing.
    Character a("Attacker", CachedPrefabCode::Bogmaw, Vector3());
    Character e("Enemy", CachedPrefabCode::Bogmaw, Vector3(0, 0, 1));
    a.brain->setMyEnemy_Forced(e.brain);
    Engine::step(DT);
    a.brain->doMeleeAttack_FullBody("Kick");
    // 0.6 s is far less than the lying time, so the attacker is still limp when its hit falls due.
    a.brain->startRagdoll();
    run(0.6f);
    EXPECT_EQ(e.brain->health, 100);
    a.ragdoll->_state = RagdollState::Animated;
    auto beh = std::make_unique<CountingBehaviour>();
    // At a distance of 1 m the hit would land, so the unchanged health below can only come from
    // the behaviour taking it over. The single question shows that the delayed hit did fire.
    beh->bTakeMelee = true;
    CountingBehaviour* b = beh.get();
    a.brain->setBehaviour(std::move(beh));
    a.brain->doMeleeAttack_Torso("Swing");
    run(0.6f);
    EXPECT_EQ(b->meleeQuestions, 1);
    EXPECT_EQ(e.brain->health, 100);
}

TEST_F(SurThirdPersonAITest, SetUpComponentsActOnTheHumanoid)
{
    AITargetBase* me = player();
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    // Switched off so that the set-up components can be added and given their values before they
    // act; activation then starts them all together.
    c.root->setActive(false);
    GameObject* container = GameObject::create("WeaponContainer", &c.body->transform());
    c.body->tagWeapon = &container->transform();
    c.root->addComponent<SetAIHealth>()->newTotalHealth = 250;
    c.root->addComponent<SetAITeam>()->team = AIObjectType::TeamBandits;
    c.root->addComponent<SetAIMyEnemyToPlayer>();
    c.root->addComponent<SetAIWeapon>()->chosenType = ItemType::Club;
    // NotSet asks for no behaviour, and as none was installed before, the brain must still have
    // none at the end.
    c.root->addComponent<SetAIBehaviour>()->beh = BehaviourCode::NotSet;
    c.root->setActive(true);
    run(0.1f);
    EXPECT_EQ(c.brain->health, 250);
    EXPECT_EQ(c.brain->startHealth, 250);
    EXPECT_EQ(c.brain->team, AIObjectType::TeamBandits);
    EXPECT_EQ(c.brain->myEnemy.get(), me);
    EXPECT_EQ(c.brain->behaviour, nullptr);
    ASSERT_TRUE(c.body->tagWeapon);
    EXPECT_EQ(c.body->tagWeapon->childCount(), 2); // the club beside the second container
    EXPECT_FALSE(c.brain->hasRangedWeapon());
}

} // namespace
