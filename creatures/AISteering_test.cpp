/*
 * Tests how a creature's brain notices, chases, attacks, flees and steers, using real components
 * in an engine stepped by hand. The fixture resets the engine and the global hooks around each
 * test and builds either a full wolf or a bare brain. Most tests run a frame first so the
 * components start, then overwrite the brain's inputs such as enemyDist or timeSinceLastDamage and
 * call one method directly. The others step whole frames and watch state, health or position.
 */
#include "common/PauseState.h"
#include "creatures/AIBehaviours.h"
#include "creatures/AIDirection.h"
#include "creatures/AIObject.h"
#include "creatures/AI_TeamFightMelee.h"
#include "creatures/AI_Wanders.h"
#include "creatures/CreatureTestSupport.h"
#include "creatures/GameZone.h"
#include "creatures/SurThirdPersonAI_Base.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using creatures_test::FakePlayer;
using creatures_test::HookScope;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Frame time in seconds, so 20 steps make one second of game time.
constexpr float DT = 0.05f;
constexpr int MONSTER_LAYER = 13;

/// A steady pull along +z.
class PullNorth : public AIDirection {
public:
    // The constant weight and direction make the expected steering computable by hand.
    void DoAIBehaviour() override
    {
        direction = Vector3(0, 0, 1);
        weight = 1.0f;
    }
};

class AISteeringTest : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // test.
    HookScope hooks;

    void SetUp() override
    {
        Engine::reset();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::initState(11);
    }
    void TearDown() override
    {
        PauseState::bPaused = false;
        // The hook is global and one test stores a lambda holding a raw pointer to its wall piece.
        // It is cleared before the reset so that it cannot outlive that piece.
        CreatureHooks::findNearestBuildableWithinRange = {};
        Engine::reset();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::step(DT);
        }
    }

    /// A wolf as its body makes it: brain, character controller, the three behaviours.
    static AIObject* wolf(const Vector3& p)
    {
        GameObject* go = GameObject::create("Wolf");
        // Kept inactive while it is put together, so the body starts with its animal type, attack
        // clip and controller already in place.
        go->setActive(false);
        go->setLayer(MONSTER_LAYER);
        go->transform().setPosition(p);
        go->transform().setForward({0, 0, -1}); // with multForward 1 the body faces +z, and so does its calm sight
        auto* body = go->addComponent<AnimalBase>();
        body->animalType = AnimalType::Wolf;
        body->anims_attack = {"bite"};
        go->addComponent<engine::CharacterController>();
        go->setActive(true);
        // Read after activation, because the body creates the brain when it comes alive.
        return body->ai.get();
    }

    /// A bare brain that never moves, looking along +z.
    static AIObject* watcher(const Vector3& p)
    {
        auto* ai = creatures_test::target<AIObject>("Watcher", AIObjectType::TeamMonsters1, p);
        ai->gameObject().setLayer(MONSTER_LAYER);
        return ai;
    }

    // The arguments are centre and size, so the top surface lies at y = 0.
    static void ground() { creatures_test::wall({0, -0.5f, 0}, {200, 1, 200}); }
};

TEST_F(AISteeringTest, EnemySearchRangeStealthAndCalmSight)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    AIObject* ai = watcher({0, 0, 0});
    frames(1);
    struct Case {
        const char* what;
        Vector3 playerAt;
        float stealth;
        float sinceDamage;
        bool bFound;
    };
    // The range is a hard limit of 20 that stealth 6 does not stretch. Within it, a calm creature
    // misses what is behind it unless the player's stealth value is raised or it was hurt
    // recently. The last case sits at exactly 90 degrees to its view and still counts as ahead.
    const Case cases[] = {
        {"ahead within 20", {0, 0, 19.5f}, 1.0f, 100.0f, true},
        {"beyond 20 at stealth 6", {0, 0, 20.5f}, 6.0f, 100.0f, false},
        {"behind while calm", {0, 0, -5}, 1.0f, 100.0f, false},
        {"behind, player just attacked", {0, 0, -5}, 2.5f, 100.0f, true},
        {"behind, hurt lately", {0, 0, -5}, 1.0f, 10.0f, true},
        {"side is ahead", {5, 0, 0}, 1.0f, 100.0f, true},
    };
    for (const Case& c : cases) {
        me->transform().setPosition(c.playerAt);
        hooks.stealth = c.stealth;
        // Needed for each case, since a failed search keeps the old enemy and a leftover from the
        // previous case would pass as found.
        ai->myEnemy = {};
        ai->timeSinceLastDamage = c.sinceDamage;
        ai->findMyEnemy();
        EXPECT_EQ(ai->myEnemy.get() == me, c.bFound) << c.what;
        if (c.bFound) {
            EXPECT_NEAR(ai->enemyDist, c.playerAt.magnitude(), 1e-3f) << c.what;
            EXPECT_GE(ai->timeUntilInterestLost, 10.0f) << c.what;
            EXPECT_LE(ai->timeUntilInterestLost, 30.0f) << c.what;
        } else {
            // A search that finds nothing leaves the distance at the full range of 20, not at 0,
            // which would read as an enemy within reach.
            EXPECT_FLOAT_EQ(ai->enemyDist, 20.0f) << c.what;
        }
    }

    // A failed search keeps the enemy; a wall hides the player; other targets count as noticeable 2.
    me->transform().setPosition({0, 0, 5});
    ai->findMyEnemy();
    ASSERT_EQ(ai->myEnemy.get(), me);
    // Stands halfway between the watcher at z = 0 and the player at z = 5. The enemy is kept, but
    // its distance falls back to 20.
    creatures_test::wall({0, 0.5f, 2.5f}, {4, 4, 0.2f});
    ai->findMyEnemy();
    EXPECT_EQ(ai->myEnemy.get(), me);
    EXPECT_FLOAT_EQ(ai->enemyDist, 20.0f);
    // Behind the watcher, so it goes unnoticed while the watcher is calm, and the hidden player
    // stays the enemy.
    AITargetBase* bandit = creatures_test::target("Bandit", AIObjectType::TeamBandits, {0, 0, -3});
    ai->timeSinceLastDamage = 100.0f;
    ai->findMyEnemy();
    EXPECT_EQ(ai->myEnemy.get(), me);
    // Being hurt just now lets the watcher notice what is behind it, and the visible bandit
    // replaces the player it cannot see.
    ai->timeSinceLastDamage = 0.0f;
    ai->hitsTaken = 5;
    ai->findMyEnemy();
    EXPECT_EQ(ai->myEnemy.get(), bandit);
    EXPECT_GE(ai->timeUntilInterestLost, 30.0f); // interest x3
}

TEST_F(AISteeringTest, ACalmBodyNoticesWhatItFacesWhicheverWayMultForwardTurnsIt)
{
    // 50 away is outside the search range of 20, so the first frame cannot pick the player up
    // before the cases place it.
    AIObject* me = creatures_test::player({0, 0, 50});
    AIObject* w = wolf({0, 0.6f, 0});
    frames(1);
    for (float mult : {1.0f, -1.0f}) {
        w->an->multForward = mult;
        for (float side : {1.0f, -1.0f}) {
            // Placed from facing() and not from the transform's forward, so the check holds for
            // either sign of multForward: 5 in front must be noticed, 5 behind must not.
            me->transform().setPosition(w->transform().position() + w->an->facing() * (5.0f * side));
            w->myEnemy = {};
            // Keeps the wolf calm, as a recently hurt one would also notice the player behind it.
            w->timeSinceLastDamage = 100.0f;
            w->findMyEnemy();
            EXPECT_EQ(w->myEnemy.get() == me, side > 0.0f) << "multForward " << mult << ", side " << side;
        }
    }
}

TEST_F(AISteeringTest, SeededWolfNoticesChasesAndBitesEveryHalfSecond)
{
    ground();
    FakePlayer* controller = nullptr;
    AIObject* me = creatures_test::player({0, 0, 8}, &controller);
    AIObject* w = wolf({0, 0.6f, 0});
    ASSERT_EQ(w->an->multForward, 1.0f) << "as the wolf template ships it";
    std::vector<float> biteTimes;
    std::vector<float> bites;
    float lastHealth = me->health;
    bool bChased = false;
    // Stops at the sixth bite, or after 400 steps, which is 20 s of game time, so a wolf that
    // never bites fails the test instead of hanging it.
    for (int i = 0; i < 400 && biteTimes.size() < 6; ++i) {
        Engine::step(DT);
        // Latched, because the chase is over by the time the loop ends and the final state is
        // Attacking.
        bChased = bChased || w->state == AIState::WalkingTowardsEnemy;
        // Bites are detected as a drop in health between two steps, so each recorded time is that
        // of the frame in which the bite landed.
        if (me->health < lastHealth) {
            biteTimes.push_back(engine::Time::time());
            bites.push_back(lastHealth - me->health);
            lastHealth = me->health;
        }
    }
    EXPECT_EQ(w->myEnemy.get(), me);
    EXPECT_TRUE(bChased);
    EXPECT_EQ(w->state, AIState::Attacking);
    EXPECT_LT(Vector3::distance(w->transform().position(), me->transform().position()), 2.5f);
    ASSERT_EQ(biteTimes.size(), 6u);
    for (std::size_t i = 0; i < bites.size(); ++i) {
        EXPECT_GE(bites[i], 4.0f) << i;
        EXPECT_LE(bites[i], 6.0f) << i;
        if (i > 0) {
            // A bite can land only on a frame, so the 0.5 s interval may be off by one frame of
            // 0.05 s, plus a little for rounding.
            EXPECT_NEAR(biteTimes[i] - biteTimes[i - 1], 0.5f, DT + 1e-3f) << i;
        }
    }
    // One call per bite: the controller hears of each damage once. The rfind at position 0 is a
    // starts-with test.
    EXPECT_EQ(controller->calls.size(), 6u);
    EXPECT_EQ(controller->calls[0].rfind("damage 1 ", 0), 0u);
}

TEST_F(AISteeringTest, AnEnemySetFromOutsideIsOutOfReachUntilASearchMeasuresIt)
{
    // As a spawner's set-up gives a new wolf the player 12 away before it has looked around.
    ground();
    AIObject* me = creatures_test::player({0, 0, 12});
    AIObject* w = wolf({0, 0.6f, 0});
    // Set before any frame has run, so no search has measured the distance yet. If an unmeasured
    // distance counted as 0, the wolf would bite from 12 away.
    w->setMyEnemy_Forced(me);
    const float health = me->health;
    bool bChased = false;
    // 40 steps are 2 s: enough to see the chase start, while the player must not lose any health.
    for (int i = 0; i < 40; ++i) {
        Engine::step(DT);
        bChased = bChased || w->state == AIState::WalkingTowardsEnemy;
    }
    EXPECT_TRUE(bChased);
    EXPECT_EQ(me->health, health);
}

TEST_F(AISteeringTest, WallAheadWithinReachIsAttacked)
{
    AIObject* me = creatures_test::player({0, 0, 10});
    AIObject* ai = watcher({0, 0, 0});
    auto* body = ai->gameObject().addComponent<AnimalBase>();
    body->anims_attack = {"bite"};
    // The watcher's brain existed before this body, so the link from brain to body is made by
    // hand.
    ai->an = engine::Ref<AnimalBase>(body);
    // The body faces -forward (multForward 1, as shipped): turned round, its face looks along +z.
    ai->transform().setRotation(engine::Quaternion::euler(0.0f, 180.0f, 0.0f));
    auto* melee = ai->gameObject().addComponent<AI_TeamFightMelee>();
    GameObject* piece = GameObject::create("Wall_Wood");
    // Stands in for the building search with a single piece. It keeps the contract the brain
    // relies on: null at or beyond minRange, otherwise the piece, with its squared distance
    // written to bdSq.
    CreatureHooks::findNearestBuildableWithinRange = [piece](const Vector3& p, float minRange, float& bdSq,
                                                             const std::vector<engine::Component*>*) {
        const float d = Vector3::distance(piece->transform().position(), p);
        if (d >= minRange) {
            return static_cast<engine::Component*>(nullptr);
        }
        bdSq = d * d;
        return static_cast<engine::Component*>(&piece->transform());
    };
    frames(1);
    struct Case {
        const char* what;
        Vector3 at;
        AIState state;
        float weight;
        bool bFocus;
    };
    // The player stays 10 away, so only the piece decides. Within 1.5 and straight ahead it is
    // attacked at weight 0. At 1.6, or at (1, 1), which is 1.41 away but 45 degrees off, the
    // creature walks on at weight 2. A piece almost at its side or beyond 1.75 has no effect and
    // the weight is 1.
    const Case cases[] = {
        {"ahead and near", {0, 0, 1.2f}, AIState::Attacking, 0.0f, true},
        {"ahead, farther than 1.5", {0, 0, 1.6f}, AIState::WalkingTowardsEnemy, 2.0f, false},
        {"ahead but to the side", {1.0f, 0, 1.0f}, AIState::WalkingTowardsEnemy, 2.0f, false},
        {"not ahead", {1.2f, 0, 0.2f}, AIState::WalkingTowardsEnemy, 1.0f, false},
        {"beyond 1.75", {0, 0, 1.8f}, AIState::WalkingTowardsEnemy, 1.0f, false},
    };
    for (const Case& c : cases) {
        piece->transform().setPosition(c.at);
        ai->myEnemy = engine::Ref<AITargetBase>(me);
        ai->enemyDist = 10.0f;
        // Clears the focus so that each case decides afresh. attackingBuildable is not cleared, so
        // the second case also shows that the piece from the first one is let go.
        melee->focusOnBuildableFor = 0.0f;
        melee->DoAIBehaviour();
        EXPECT_EQ(ai->state, c.state) << c.what;
        EXPECT_FLOAT_EQ(melee->weight, c.weight) << c.what;
        EXPECT_EQ(body->attackingBuildable != nullptr, c.bFocus) << c.what;
        EXPECT_FLOAT_EQ(melee->focusOnBuildableFor, c.bFocus ? 2.0f : 0.0f) << c.what;
    }
    // While focused it keeps at the piece, and drops it once the piece is gone.
    piece->transform().setPosition({0, 0, 1.2f});
    // The first call takes up the focus as in the first case, at weight 0; the second runs with
    // the focus already held and gives weight 2.
    melee->DoAIBehaviour();
    melee->DoAIBehaviour();
    EXPECT_EQ(ai->state, AIState::Attacking);
    EXPECT_FLOAT_EQ(melee->weight, 2.0f);
    engine::Object::destroyImmediate(piece);
    // The lambda still points to the destroyed piece, so it has to go before the brain searches
    // again.
    CreatureHooks::findNearestBuildableWithinRange = {};
    melee->DoAIBehaviour();
    EXPECT_EQ(ai->state, AIState::WalkingTowardsEnemy);
    EXPECT_FLOAT_EQ(melee->focusOnBuildableFor, -1.0f);
}

TEST_F(AISteeringTest, AHumanoidEnemyIsReachedHalfAMetreFarther)
{
    AIObject* ai = watcher({0, 0, 0});
    auto* body = ai->gameObject().addComponent<AnimalBase>();
    body->anims_attack = {"bite"};
    ai->an = engine::Ref<AnimalBase>(body);
    auto* melee = ai->gameObject().addComponent<AI_TeamFightMelee>();
    frames(1);
    // Both enemies stand at the same spot; what differs is their type and the enemyDist written by
    // hand below.
    AITargetBase* humanoid =
        creatures_test::target<SurThirdPersonAI_Base>("Bandit", AIObjectType::TeamBandits, {0, 0, 2});
    AITargetBase* animal = creatures_test::target<AIObject>("Deer", AIObjectType::TeamBandits, {0, 0, 2});
    const struct {
        AITargetBase* enemy;
        float dist;
        bool bInReach;
    } cases[] = {
        {humanoid, melee->meleeAttackRange + 0.4f, true},
        {humanoid, melee->meleeAttackRange + 0.6f, false},
        {animal, melee->meleeAttackRange + 0.4f, false},
        {animal, melee->meleeAttackRange - 0.1f, true},
    };
    for (const auto& c : cases) {
        ai->myEnemy = engine::Ref<AITargetBase>(c.enemy);
        ai->enemyDist = c.dist;
        melee->moveTowardsAndAttack();
        EXPECT_EQ(melee->isEnemyWithinRange, c.bInReach) << c.enemy->gameObject().name() << " at " << c.dist;
    }
}

TEST_F(AISteeringTest, FleeingFadesAndEndsAtTheFarEdge)
{
    AIObject* me = creatures_test::player({0, 0, 0});
    AIObject* ai = watcher({0, 0, 0});
    ai->gameObject().addComponent<AnimalBase>(); // no attack clips: always flees
    auto* melee = ai->gameObject().addComponent<AI_TeamFightMelee>();
    frames(1);
    ai->myEnemy = engine::Ref<AITargetBase>(me);
    struct Case {
        float dist;
        float forced;
        AIState state;
        float weight;
    };
    // The weight falls linearly as 1 - dist / 10: 0.6 at 4 and 0.02 at 9.8. At 9.91 it would be
    // 0.009, and the flight ends in Wandering with weight 0. A forced run keeps the RunningAway
    // state even at 12, where the weight is held at 0 instead of going negative.
    const Case cases[] = {
        {4.0f, 0.0f, AIState::RunningAway, 0.6f},
        {9.8f, 0.0f, AIState::RunningAway, 0.02f},
        {9.91f, 0.0f, AIState::Wandering, 0.0f},
        {12.0f, 1.0f, AIState::RunningAway, 0.0f},
    };
    for (const Case& c : cases) {
        ai->transform().setPosition({c.dist, 0, 0});
        ai->forcedRunAwayTime = c.forced;
        melee->DoAIBehaviour();
        EXPECT_EQ(ai->state, c.state) << c.dist;
        EXPECT_NEAR(melee->weight, c.weight, 1e-4f) << c.dist;
        if (c.state == AIState::RunningAway) {
            // The player is at the origin and the creature on the +x axis, so away from the player
            // is +x.
            EXPECT_NEAR(melee->direction.x, 1.0f, 1e-4f) << c.dist;
        }
    }
}

TEST_F(AISteeringTest, PauseAndDisabledBrainFreezeEverythingAttackingStillFalls)
{
    AIObject* me = creatures_test::player({0, 10, 1}); // in reach, in the air
    me->gameObject().addComponent<engine::CharacterController>();
    AIObject* w = wolf({0, 10, 0});
    w->gameObject().getComponent<AI_TeamFightMelee>()->meleeAttackRange = 50.0f; // stays in reach while falling
    const float y0 = w->transform().position().y;
    // The first pass tests the pause, the second the disabled brain. Either alone must stop
    // falling as well as the search for an enemy.
    for (int mode = 0; mode < 2; ++mode) {
        PauseState::bPaused = mode == 0;
        w->bDisabledAI = mode == 1;
        frames(5);
        EXPECT_FLOAT_EQ(w->transform().position().y, y0) << mode;
        EXPECT_EQ(w->myEnemy, nullptr) << mode;
    }
    PauseState::bPaused = false;
    w->bDisabledAI = false;
    frames(10);
    ASSERT_EQ(w->myEnemy.get(), me);
    EXPECT_EQ(w->state, AIState::Attacking);
    // The fall is not part of velocity: the attacking wolf has a velocity of exactly 0 and still
    // drops by more than 1 in these ten frames.
    EXPECT_FLOAT_EQ(w->velocity.magnitude(), 0.0f);
    EXPECT_LT(w->transform().position().y, y0 - 1.0f);
    // The player's own target is never moved by its brain.
    EXPECT_FLOAT_EQ(me->transform().position().y, 10.0f);
}

TEST_F(AISteeringTest, EnemyInWaterSendsACreatureWithAZoneHome)
{
    ground();
    AIObject* me = creatures_test::player({0, 0.2f, 3}); // 0.2 - 0.5 is below the water level 0
    AIObject* w = wolf({0, 0.6f, 0});
    auto* zone = GameObject::create("Zone")->addComponent<GameZone>();
    // Home lies far along -x while the player is along +z, so a negative x velocity can only mean
    // heading home and not chasing.
    zone->zoneCenter = Vector3(-50, 0, 0);
    w->parentZone = engine::Ref<GameZone>(zone);
    frames(10);
    ASSERT_EQ(w->myEnemy.get(), me);
    // Forces the chase state, so that this one update has to turn a chasing wolf round.
    w->state = AIState::WalkingTowardsEnemy;
    w->updateLogic();
    EXPECT_LT(w->velocity.x, 0.0f);
    EXPECT_GE(w->forcedRunAwayTime, 1.0f - 1e-3f);
    EXPECT_LE(w->forcedRunAwayTime, 15.0f);
    // Both timers are equal, so interest in the enemy runs out together with the forced run.
    EXPECT_FLOAT_EQ(w->timeUntilInterestLost, w->forcedRunAwayTime);
}

TEST_F(AISteeringTest, ObstacleRaysSeeOnlyDefaultAndMonsterBlocks)
{
    ground();
    AIObject* w = wolf({0, 1, 0}); // faces +z
    frames(1);
    // Before the first ray update every distance is 0: the creature turns toward dr.
    EXPECT_FLOAT_EQ(w->distFor, 0.0f);
    const int block = engine::LayerMask::nameToLayer("InvisibleMonsterBlock");
    // Centred at z = 3 and 0.2 thick, so its near face is 2.9 from the wolf. At 6 wide it also
    // catches the left and right rays.
    GameObject* wallAhead = creatures_test::wall({0, 1, 3}, {6, 6, 0.2f}, block);
    frames(3);
    EXPECT_NEAR(w->distFor, 2.9f, 0.05f);
    EXPECT_EQ(w->layerFor, block);
    EXPECT_LT(w->distLeft, w->rayDist);
    EXPECT_LT(w->distRight, w->rayDist);

    wallAhead->setLayer(18); // building pieces do not block the rays
    // The layer was changed outside a frame, so physics is synchronised before the next rays are
    // cast.
    engine::Physics::syncTransforms();
    frames(3);
    EXPECT_FLOAT_EQ(w->distFor, AIObject::NO_HIT_DISTANCE);
    // A miss reports layer 0, which is also the layer of default walls, so distFor is what tells a
    // miss from a hit.
    EXPECT_EQ(w->layerFor, 0);

    // The sight test sees through monster blocks, not through default walls.
    GameObject* other = GameObject::create("Other");
    // 6 ahead puts it beyond the wall at z = 3, so the wall crosses the line of sight.
    other->transform().setPosition(w->transform().position() + Vector3(0, 0, 6));
    wallAhead->setLayer(block);
    engine::Physics::syncTransforms();
    EXPECT_TRUE(w->canSee(other));
    wallAhead->setLayer(0);
    engine::Physics::syncTransforms();
    EXPECT_FALSE(w->canSee(other));
    EXPECT_FALSE(w->canSee(nullptr));
}

TEST_F(AISteeringTest, SteeringEasesTowardTheSumOrTurnsAtMost240DegreesPerSecondInPlayerView)
{
    for (const bool bPlayerView : {false, true}) {
        AIObject* ai = watcher({0, 0, 0});
        auto* body = ai->gameObject().addComponent<AnimalBase>();
        body->bPlayer = bPlayerView;
        ai->an = engine::Ref<AnimalBase>(body);
        ai->gameObject().addComponent<PullNorth>();
        ai->speed = 2.0f;
        frames(1);
        // Ray distances start at 0, which reads as obstacles on all sides and would bend the
        // steering, so open space is set by hand.
        ai->distFor = ai->distLeft = ai->distRight = AIObject::NO_HIT_DISTANCE;
        ai->velocity = Vector3(2, 0, 0);
        Engine::step(0.1f);
        // The step is there to make the frame time 0.1 s, but it also steers the creature, so the
        // starting velocity is restored before the update under test.
        ai->velocity = Vector3(2, 0, 0);
        ai->updateLogic();
        if (bPlayerView) {
            // 240 degrees/s over 0.1 s is 24 degrees, turned from +x toward +z with the speed kept
            // at 2.
            EXPECT_NEAR(AIObject::Dir2Deg(ai->velocity), 24.0f, 0.01f);
            EXPECT_NEAR(ai->velocity.magnitude(), 2.0f, 1e-4f);
        } else {
            // The pull at speed 2 asks for (0, 0, 2). Moving a tenth of the way there from (2, 0,
            // 0) gives x = 1.8 and z = 0.2, so the speed dips during the turn.
            EXPECT_NEAR(ai->velocity.x, 1.8f, 1e-4f);
            EXPECT_NEAR(ai->velocity.z, 0.2f, 1e-4f);
        }
        // Removed at once, so the second pass does not share the scene with the first creature.
        engine::Object::destroyImmediate(&ai->gameObject());
    }
}

TEST_F(AISteeringTest, SmallBehavioursAndWanderingHeadings)
{
    AIObject* ai = watcher({1, 2, 3});
    GameObject* go = &ai->gameObject();
    auto* none = go->addComponent<AI_DontCollideWithOthers>();
    auto* fixed = go->addComponent<AI_GoFixedDirection>();
    fixed->dir = engine::Vector2(0.5f, 2.0f);
    auto* attack = go->addComponent<AI_AttackTarget>();
    auto* patrol = go->addComponent<AI_Patrol_FromTo>();
    GameObject* b = GameObject::create("B");
    b->transform().setPosition({1, 2, 3.3f});
    patrol->b = engine::Ref<GameObject>(b);
    auto* wander = go->addComponent<AI_Wanders>();
    frames(1);
    // The brain has gathered the five behaviours in the order they were added, and keeps the
    // wandering one in a pointer of its own.
    ASSERT_EQ(ai->desiredDirections.size(), 5u);
    EXPECT_EQ(ai->desiredDirections[0], none);
    EXPECT_EQ(ai->wander, wander);

    // Nearest in the x-y plane, dead or alive; z does not count.
    creatures_test::target("Far", AIObjectType::TeamBandits, {1, 8, 3});
    // Only 3 away in x-y against 6 for the other target, although z differs by 87. Steering toward
    // +x shows that this one was chosen.
    auto* deadNear = creatures_test::target<AIObject>("Near", AIObjectType::TeamPlayer, {4, 2, 90});
    deadNear->health = 0.0f;
    ai->updateLogic();
    EXPECT_FLOAT_EQ(none->weight, 0.0f);
    EXPECT_FLOAT_EQ(fixed->weight, 0.1f);
    EXPECT_FLOAT_EQ(fixed->direction.z, 0.0f);
    EXPECT_FLOAT_EQ(attack->weight, 1.0f);
    EXPECT_NEAR(attack->direction.x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(attack->direction.z, 0.0f);
    // Within the margin of b: the goal flips, but this frame still steers to b.
    EXPECT_TRUE(patrol->nowA);
    EXPECT_NEAR(patrol->direction.z, 1.0f, 1e-4f);

    wander->curPreferredYawRad = 0.0f;
    wander->doWander_Random();
    EXPECT_NEAR(wander->direction.z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(wander->weight, 0.1f);
    ai->transform().setForward({1, 0, 0});
    wander->wander_resetYaw();
    // Yaw is measured from +z toward +x, so facing +x is a quarter turn. Dir2Deg and Deg2Dir below
    // measure from +x toward +z instead, which makes +z 90 degrees; the two must not be mixed.
    EXPECT_NEAR(wander->curPreferredYawRad, 1.5707963f, 1e-4f);
    EXPECT_NEAR(AIObject::Dir2Deg({0, 0, 1}), 90.0f, 1e-3f);
    EXPECT_NEAR(AIObject::Deg2Dir(180.0f).x, -1.0f, 1e-4f);
}

} // namespace
