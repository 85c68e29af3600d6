// The humanoid behaviours on a flat navigation mesh: the swing table, the bow's aim and timing,
// the follower, and fort attackers at a fake fort (four box walls around its defender) whose
// walls the building hooks answer here.
#include "creatures/SurBehaviour_AttackFort.h"
#include "creatures/SurBehaviours.h"

#include "creatures/AIObject.h"
#include "creatures/AISetupComponents.h"
#include "creatures/CreatureHooks.h"
#include "creatures/SurCharacterTestSupport.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// Fixed step of the tests: 50 frames make one second.
constexpr float DT = 0.02f;

using Character = sur_test::Humanoid<SurThirdPersonAI_New>;

/// A bow that tells shots from reloads.
class CountingBow : public sur_test::FakeBow {
public:
    int shots = 0;
    int reloads = 0;
    // The stage is read before the base class runs, so the call is counted by the state the bow
    // was in when asked: empty means a reload, anything else a shot.
    void startAttack() override
    {
        (stage == 0 ? reloads : shots) += 1;
        FakeBow::startAttack();
    }
};

/// A target that records the damage it takes; its aim point is at chest height.
class RecordingTarget : public AITargetBase {
public:
    // One entry per hit, in order, so a test can check the number and the size of the hits in one
    // comparison.
    std::vector<float> hits;
    bool bRanged = false;
    void applyDamage(DamageType dmgType, float damage, AITargetBase* inflictor) override
    {
        (void)dmgType;
        (void)inflictor;
        hits.push_back(damage);
    }
    // Lets a case turn the same target into a bowman without giving it a weapon.
    bool hasRangedWeapon() override { return bRanged; }
    Vector3 getAimPoint() override { return transform().position() + Vector3(0, 1.2f, 0); }
};

/// A wall of the fake fort: a box on the default layer, cut into the mesh, with its own health.
class FakeWall : public engine::Component {
public:
    // Set by buildFort and lowered by the damage hook, which destroys the wall's object at zero or
    // below.
    int health = 0;
};

// Fixture that stands in for the building system: it replaces three CreatureHooks with answers
// drawn from its own walls and records each hit on them. A test that needs both calls buildFort
// before buildGround, because the mesh is cut around the colliders that exist when it is built.
class SurBehavioursTest : public ::testing::Test {
protected:
    engine::LogCapture quiet; // swings and hits log

    void SetUp() override
    {
        Engine::reset();
        // A fixed seed makes the random swings and check delays repeat from run to run.
        engine::Random::initState(11);
        // The current hooks must be saved before the assignments below overwrite them.
        savedFind = CreatureHooks::findNearestBuildableWithinRange.function();
        savedCenter = CreatureHooks::getBuildableCenter.function();
        savedDamage = CreatureHooks::damageBuildable.function();
        // This lambda and the damage one capture the fixture, so they must not stay installed
        // after it is gone; TearDown puts the old functions back.
        CreatureHooks::findNearestBuildableWithinRange = [this](const Vector3& p, float minRange, float& bdSq,
                                                                const std::vector<engine::Component*>* skips) {
            return nearestWall(p, minRange, bdSq, skips);
        };
        CreatureHooks::getBuildableCenter = [](engine::Component* c) {
            // The centre comes from the collider, not the object's origin: the south wall stands
            // at (0, 0, -3) but its centre is (0, 1.5, -3).
            return c->gameObject().getComponent<engine::BoxCollider>()->bounds().center;
        };
        CreatureHooks::damageBuildable = [this](engine::Component* c, DamageType, int dmg, GameObject*) {
            auto* w = dynamic_cast<FakeWall*>(c);
            // The cast result is used untested, so the hook must be given FakeWall components;
            // nearestWall returns no other kind.
            wallHits.emplace_back(w->gameObject().name(), dmg);
            w->health -= dmg;
            if (w->health <= 0) {
                // Destroying the object is what empties the references in walls, tgBuild and
                // underAttack, and so what the attacker notices as a broken wall.
                engine::Object::destroy(&w->gameObject());
            }
        };
    }
    void TearDown() override
    {
        // Undoes the fixture's hooks so that a later test in the same process does not call into a
        // destroyed object.
        CreatureHooks::findNearestBuildableWithinRange = savedFind;
        CreatureHooks::getBuildableCenter = savedCenter;
        CreatureHooks::damageBuildable = savedDamage;
        Engine::reset();
    }

    static void run(float seconds)
    {
        // Rounding keeps a quotient that lands just under a whole number from losing a step:
        // run(0.1f) makes 5 steps and run(6.0f) makes 300.
        for (long i = 0; i < std::lround(seconds / DT); ++i) {
            Engine::step(DT);
        }
    }

    /// A 40 m square of ground, with whatever walls exist cut into its mesh.
    static void buildGround()
    {
        GameObject* ground = GameObject::create("Ground");
        // The box is 1 m thick and centred half a metre down, so its top lies at y = 0, where the
        // characters and targets are placed.
        ground->transform().setPosition(Vector3(0, -0.5f, 0));
        ground->addComponent<engine::BoxCollider>()->setSize(Vector3(40, 1, 40));
        engine::NavMeshBuildSettings settings;
        // Bit 0 alone: the layer on which the ground and the walls are created.
        settings.layerMask = 1;
        // A failed ASSERT returns from this helper but not from the test, which is why callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(engine::NavMesh::build(settings));
    }

    /// Four walls 6 m long around the origin (south, east, west, north), each with health.
    void buildFort(int health)
    {
        struct Side {
            const char* name;
            Vector3 at;
            Vector3 size;
        };
        // Each wall is 6.4 m long, not 6, so that the corners close: the south one spans x from
        // -3.2 to 3.2 and so covers the full thickness of the east one, from 2.8 to 3.2. The order
        // matters too, since a test takes walls[0] as the south wall.
        const Side sides[] = {{"South", Vector3(0, 0, -3), Vector3(6.4f, 3, 0.4f)},
                              {"East", Vector3(3, 0, 0), Vector3(0.4f, 3, 6.4f)},
                              {"West", Vector3(-3, 0, 0), Vector3(0.4f, 3, 6.4f)},
                              {"North", Vector3(0, 0, 3), Vector3(6.4f, 3, 0.4f)}};
        for (const Side& s : sides) {
            GameObject* go = GameObject::create(s.name);
            go->transform().setPosition(s.at);
            auto* box = go->addComponent<engine::BoxCollider>();
            // Raises the 3 m high box so that it stands on the ground, from y = 0 to y = 3, while
            // the object's origin stays at ground level.
            box->setCenter(Vector3(0, 1.5f, 0));
            box->setSize(s.size);
            auto* w = go->addComponent<FakeWall>();
            w->health = health;
            walls.emplace_back(w);
        }
    }

    // Answers the building search hook with the nearest living wall not in skips, or null when
    // none is in range.
    engine::Component* nearestWall(const Vector3& p, float minRange, float& bdSq,
                                   const std::vector<engine::Component*>* skips) const
    {
        // bdSq starts as the squared range and then holds the best squared distance so far, so one
        // comparison serves both as range limit and as minimum.
        bdSq = minRange * minRange;
        engine::Component* best = nullptr;
        for (const engine::Ref<FakeWall>& r : walls) {
            FakeWall* w = r.get();
            // A null reference is a wall already destroyed; a null skips means that no wall is
            // excluded.
            if (w == nullptr || (skips != nullptr && std::find(skips->begin(), skips->end(), w) != skips->end())) {
                continue;
            }
            const float d = (CreatureHooks::buildableCenterSafe(w) - p).sqrMagnitude();
            // The strict comparison leaves a tie with the wall listed first and excludes one
            // exactly at the range.
            if (d < bdSq) {
                bdSq = d;
                best = w;
            }
        }
        return best;
    }

    // The caller gets a plain pointer that does not keep the target alive; it is valid until the
    // object is destroyed or the engine reset.
    static RecordingTarget* target(const char* name, AIObjectType team, const Vector3& at)
    {
        auto* t = GameObject::create(name)->addComponent<RecordingTarget>();
        t->team = team;
        t->transform().setPosition(at);
        return t;
    }

    static CountingBow* giveBow(Character& c)
    {
        GameObject* bowObject = sur_test::child(c.root, "Bow", Vector3(0, 1.3f, 0.3f));
        auto* bow = bowObject->addComponent<CountingBow>();
        // The body learns of the bow through this reference; hanging the object under the
        // character alone would not set it.
        c.body->currentBow = engine::Ref<engine::Component>(bow);
        return bow;
    }

    static SurBehaviour_AttackFort* attacker(Character& c)
    {
        c.brain->team = AIObjectType::TeamBandits;
        c.brain->setBehaviour(BehaviourCode::AttackFort);
        // The behaviour stays owned by the brain, so the pointer is good only while the brain
        // keeps this behaviour. It is null if another class was created for the code.
        return dynamic_cast<SurBehaviour_AttackFort*>(c.brain->behaviour.get());
    }

    // These references do not keep a wall alive: they turn empty when its object is destroyed, and
    // nearestWall then passes over them.
    std::vector<engine::Ref<FakeWall>> walls;
    /// Every hit a wall took: its name and the damage.
    std::vector<std::pair<std::string, int>> wallHits;
    // The building system's answers, put back after the test.
    decltype(CreatureHooks::findNearestBuildableWithinRange)::Function savedFind;
    decltype(CreatureHooks::getBuildableCenter)::Function savedCenter;
    decltype(CreatureHooks::damageBuildable)::Function savedDamage;
};

// Draws many swings through doRandomMelee and compares their shares with the expected table, then
// checks the cooldown and the animal bodies.
TEST_F(SurBehavioursTest, RandomSwingsFollowTheDrawAndAnimalBodiesAlwaysPounce)
{
    Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
    c.brain->setBehaviour(BehaviourCode::SimpleAttack);
    SurBehaviourBase* beh = c.brain->behaviour.get();
    ASSERT_NE(beh, nullptr);
    EXPECT_EQ(beh->className(), "SurBehaviour_SimpleAttack");
    // One draw in nine for each punch and the kick, five in nine for the standing kick.
    struct Swing {
        int count = 0;
        bool bFullBody = false;
    };
    std::map<std::string, Swing> seen;
    constexpr int DRAWS = 1800;
    for (int i = 0; i < DRAWS; ++i) {
        // Each draw must begin with no one-shot playing and the cooldown below zero, or the
        // previous swing could hold back the next and spoil the count.
        c.body->bPlayingOnceTorso = false;
        c.body->bPlayingOnceFullBody = false;
        c.body->actionAnimCooldown = -1.0f;
        beh->doRandomMelee();
        const bool bFull = c.body->bPlayingOnceFullBody;
        // Exactly one of the two flags must be set: a swing plays either on the torso or on the
        // full body, not on both.
        ASSERT_NE(bFull, c.body->bPlayingOnceTorso);
        Swing& s = seen[bFull ? c.body->sPlayingOnceFullBody : c.body->sPlayingOnceTorso];
        ++s.count;
        s.bFullBody = bFull;
    }
    struct Expected {
        const char* name;
        int ninths;
        bool bFullBody;
    };
    const Expected table[] = {{"PunchLeftMirr", 1, false},
                              {"PunchLeft", 1, false},
                              {"PunchRight3", 1, false},
                              {"KickAttack", 1, true},
                              {"StandingKick2", 5, true}};
    // Checked before the loop below, because indexing the map with a missing name would add an
    // entry and change its size.
    EXPECT_EQ(seen.size(), 5u);
    for (const Expected& e : table) {
        // Of 1800 draws about 200 are expected for a one-ninth swing and 1000 for the standing
        // kick. The spread of such counts is roughly 13 and 21, so a margin of 60 leaves room for
        // chance but not for a wrong share.
        EXPECT_NEAR(seen[e.name].count, DRAWS * e.ninths / 9.0, 60.0) << e.name;
        EXPECT_EQ(seen[e.name].bFullBody, e.bFullBody) << e.name;
    }
    // Not before the cooldown has run out.
    c.body->bPlayingOnceTorso = false;
    c.body->bPlayingOnceFullBody = false;
    // Zero is the edge: the cooldown has to fall below it before a swing may start.
    c.body->actionAnimCooldown = 0.0f;
    beh->doRandomMelee();
    EXPECT_FALSE(c.body->bPlayingOnceTorso || c.body->bPlayingOnceFullBody);

    for (CachedPrefabCode code : {CachedPrefabCode::NewHumanoidal_Tiger, CachedPrefabCode::NewHumanoidal_Elephant}) {
        Character animal("Animal", code, Vector3(10, 0, 0));
        animal.brain->setBehaviour(BehaviourCode::BeTiger);
        for (int i = 0; i < 20; ++i) {
            // The torso flag is deliberately not cleared here, so a single torso swing in any of
            // the 20 rounds would still show.
            animal.body->bPlayingOnceFullBody = false;
            animal.body->actionAnimCooldown = -1.0f;
            animal.brain->behaviour->doRandomMelee();
            EXPECT_TRUE(animal.body->bPlayingOnceFullBody);
            EXPECT_EQ(animal.body->sPlayingOnceFullBody, "TigerAttack");
            EXPECT_FALSE(animal.body->bPlayingOnceTorso);
        }
    }
}

// Calls the bow routine directly, without stepping the engine, so the time since the sighting is
// exactly what each case sets.
TEST_F(SurBehavioursTest, BowAimsNoNearerThanThreeAndAHalfAndShootsOnlyRightAfterASighting)
{
    Character c("Archer", CachedPrefabCode::Bogmaw, Vector3());
    c.brain->team = AIObjectType::TeamBandits;
    CountingBow* bow = giveBow(c);
    c.brain->setBehaviour(BehaviourCode::SimpleAttack);
    RecordingTarget* foe = target("Foe", AIObjectType::TeamPlayer, Vector3());
    // The enemy is forced, so the cases do not depend on the search or on sight.
    c.brain->setMyEnemy_Forced(foe);
    struct Case {
        Vector3 enemyAt;
        float seenAgo;
        Vector3 aim; // where the bow aims; unchanged (x 99) when it does not
        bool bShoots;
    };
    const Vector3 none(99, 99, 99);
    // An enemy at (0, 0, 2) is 2 m off, so the aim moves out to z = 3.5 at the same height. For
    // (-1.2, -1.6), also 2 m away, the factor 3.5 / 2 = 1.75 gives (-2.1, -2.8). At 10 m nothing
    // is pushed. A sighting 1.5 s old still allows aiming but not shooting, and one 2.5 s old
    // allows neither.
    const Case cases[] = {
        {Vector3(0, 0, 2), 0.5f, Vector3(0, 1.2f, 3.5f), true},
        {Vector3(-1.2f, 0, -1.6f), 0.5f, Vector3(-2.1f, 1.2f, -2.8f), true}, // 2 away, pushed along the line
        {Vector3(0, 0, 10), 0.5f, Vector3(0, 1.2f, 10), true},
        {Vector3(), 0.5f, Vector3(0, 1.2f, 3.5f), true}, // straight above: along the facing
        {Vector3(0, 0, 2), 1.5f, Vector3(0, 1.2f, 3.5f), false},
        {Vector3(0, 0, 2), 2.5f, none, false},
    };
    for (const Case& k : cases) {
        foe->transform().setPosition(k.enemyAt);
        // Reset for each case to a point that no case aims at, so that an untouched aim can be
        // told from one left by the case before.
        c.body->lateAimTarget = none;
        // Ready to fire: a shot only within 1 s of the sighting.
        bow->stage = 3;
        bow->shots = 0;
        c.brain->timeSinceSetMyEnemy = k.seenAgo;
        c.brain->behaviour->updateAI_onlyTorso_bow();
        // Expected in all cases: the bow pose is held even when the enemy was seen too long ago to
        // aim at.
        EXPECT_EQ(c.body->defaultTorsoAnim, DefaultTorsoAnim::TorsoPistolIdle);
        EXPECT_LT(Vector3::distance(c.body->lateAimTarget, k.aim), 1e-4f) << "seen " << k.seenAgo;
        EXPECT_EQ(bow->shots, k.bShoots ? 1 : 0) << "seen " << k.seenAgo;
        // Empty: it reloads whenever it aims.
        bow->stage = 0;
        bow->reloads = 0;
        c.brain->behaviour->updateAI_onlyTorso_bow();
        // Reloading goes with aiming, not with shooting, so the 1.5 s case reloads although it
        // does not fire.
        EXPECT_EQ(bow->reloads, k.aim == none ? 0 : 1) << "seen " << k.seenAgo;
    }
}

// Runs a full scene with a moving leader and an enemy in view, checking the gap the follower keeps
// and that the bow works meanwhile.
TEST_F(SurBehavioursTest, FollowerWithABowKeepsThreeFromTheWalkingLeaderWhileShooting)
{
    ASSERT_NO_FATAL_FAILURE(buildGround());
    GameObject* playerObject = GameObject::create("Player");
    // The object is inactive while the component is added, so the local-player flag and the team
    // are already set when it becomes active.
    playerObject->setActive(false);
    auto* player = playerObject->addComponent<AIObject>();
    player->bIsLocalPlayer = true;
    player->team = AIObjectType::TeamPlayer;
    playerObject->setActive(true);
    Character c("Follower", CachedPrefabCode::Bogmaw, Vector3(-10, 0, 0), true);
    c.brain->team = AIObjectType::TeamPlayer;
    CountingBow* bow = giveBow(c);
    c.brain->setBehaviour(BehaviourCode::FollowPlayerAsLeader);
    // Nothing in the test assigns the leader, so this shows that the brain took the local player
    // by itself.
    ASSERT_EQ(c.brain->leader.get(), player);
    target("Bandit", AIObjectType::TeamBandits, Vector3(0, 0, 12));

    float nearest = 1e9f;
    for (int frame = 0; frame < 400; ++frame) {
        // The leader moves 1 m/s. The follower starts 10 m behind at 3 m/s, gains 2 m each second
        // and closes the 7 m down to its stopping distance in about 3.5 s, well before the leader
        // halts.
        if (frame < 250) { // the leader walks along x for 5 s, then stands
            playerObject->transform().setPosition(Vector3(frame * DT * 1.0f, 0, 0));
        }
        Engine::step(DT);
        const float d = Vector3::distance(c.root->transform().position(), playerObject->transform().position());
        if (frame > 150) {
            nearest = std::min(nearest, d);
        }
    }
    const float d = Vector3::distance(c.root->transform().position(), playerObject->transform().position());
    // The limits lie around the 3 m stopping distance: a little closer is tolerated during the
    // walk, and the final gap must settle between 2.8 and 3.6 m.
    EXPECT_GT(nearest, 2.5f);
    EXPECT_GT(d, 2.8f);
    EXPECT_LT(d, 3.6f);
    EXPECT_FLOAT_EQ(c.agent->nma->speed, SurBehaviour_FollowLeader::FOLLOW_SPEED);
    EXPECT_GT(bow->shots, 3);
    // The bandit is farther away than the minimum aim distance, so the aim is its true aim point,
    // 1.2 m above the ground.
    EXPECT_LT(Vector3::distance(c.body->lateAimTarget, Vector3(0, 1.2f, 12)), 1e-3f);
}

// Tells charging from following by the destination and stopping distance given to the agent, not
// by waiting for a walk.
TEST_F(SurBehavioursTest, MeleeFollowerLeavesTheLeaderOnlyForAThreatNearBothOrForABowman)
{
    ASSERT_NO_FATAL_FAILURE(buildGround());
    auto* leader = target("Leader", AIObjectType::TeamPlayer, Vector3(-2, 0, 0));
    Character c("Follower", CachedPrefabCode::Bogmaw, Vector3(), true);
    c.brain->team = AIObjectType::TeamPlayer;
    c.brain->setBehaviour(BehaviourCode::FollowPlayerAsLeader);
    c.brain->leader = leader;
    RecordingTarget* foe = target("Foe", AIObjectType::TeamBandits, Vector3());
    Engine::step(DT);
    struct Case {
        Vector3 foeAt;
        Vector3 leaderAt;
        bool bRanged;
        bool bCharges;
    };
    // Against the 5 m limit: in the first case the leader is 2 m and the foe 4 m away, so it
    // charges. The second fails on the foe's 6 m and the third on the leader's 6 m. The last foe
    // is 15 m away but has a ranged weapon, so distance does not matter.
    const Case cases[] = {{Vector3(0, 0, 4), Vector3(-2, 0, 0), false, true},
                          {Vector3(0, 0, 6), Vector3(-2, 0, 0), false, false},
                          {Vector3(0, 0, 4), Vector3(-6, 0, 0), false, false}, // the leader 6 away
                          {Vector3(0, 0, 15), Vector3(-2, 0, 0), true, true}};
    for (const Case& k : cases) {
        foe->transform().setPosition(k.foeAt);
        foe->bRanged = k.bRanged;
        leader->transform().setPosition(k.leaderAt);
        // Updating the behaviour alone, without an engine step, keeps the follower in place, so
        // the distances in the table hold for each case.
        c.brain->behaviour->updateBehaviour();
        // Without an enemy the follower would walk after its leader as well, and the cases that
        // expect this would pass for the wrong reason.
        ASSERT_EQ(c.brain->myEnemy.get(), foe);
        const Vector3 to = k.bCharges ? k.foeAt : leader->transform().position();
        EXPECT_LT(Vector3::distance(c.agent->tgPos, to), 0.3f) << k.foeAt.x << " " << k.foeAt.z;
        EXPECT_FLOAT_EQ(c.agent->tgStoppingDistance, k.bCharges ? SurThirdPersonAI_New::STOPPING_DISTANCE
                                                                : SurBehaviour_FollowLeader::FOLLOW_STOPPING_DISTANCE);
    }
}

// Checks the shared claim list: two attackers with the same enemy must end up at different walls.
TEST_F(SurBehavioursTest, TwoAttackersChooseDifferentWallsAndGiveThemUpWhenTheyGetUp)
{
    buildFort(200);
    ASSERT_NO_FATAL_FAILURE(buildGround());
    RecordingTarget* defender = target("Defender", AIObjectType::TeamPlayer, Vector3(0, 0, -2.2f));
    Character a("A", CachedPrefabCode::Bogmaw, Vector3(0, 0, -12), true);
    Character b("B", CachedPrefabCode::Bogmaw, Vector3(1, 0, -12), true);
    SurBehaviour_AttackFort* ba = attacker(a);
    SurBehaviour_AttackFort* bb = attacker(b);
    ASSERT_TRUE(ba != nullptr && bb != nullptr);
    a.brain->setMyEnemy_Forced(defender);
    b.brain->setMyEnemy_Forced(defender);
    // Stops as soon as both have chosen, or after 4 s. Breaking off early leaves little time for
    // the reachability check or a swing to change the picture.
    for (int frame = 0; frame < 200 && !(ba->tgBuild && bb->tgBuild); ++frame) {
        Engine::step(DT);
    }
    ASSERT_TRUE(ba->tgBuild && bb->tgBuild);
    EXPECT_EQ(ba->state, FortAttackerState::GoingToAttackWall);
    EXPECT_EQ(bb->state, FortAttackerState::GoingToAttackWall);
    // From (0, 0, -12) the squared distance to the south centre is 81 + 2.25 = 83.25, the smallest
    // of the four. With that wall taken, the second attacker at x = 1 is 2 m to the side of the
    // east wall and 4 m to the side of the west one, so it gets the east.
    EXPECT_EQ(ba->tgBuild->gameObject().name(), "South");
    EXPECT_EQ(bb->tgBuild->gameObject().name(), "East");
    EXPECT_EQ(SurBehaviour_AttackFort::underAttack.size(), 2u);

    // Knocked down and up again, an attacker frees its wall and starts over.
    ba->onRagdollGetUpEntirelyFinished(Vector3(), 0.0f);
    EXPECT_EQ(ba->state, FortAttackerState::SearchingEnemy);
    EXPECT_FALSE(ba->tgBuild);
    ASSERT_EQ(SurBehaviour_AttackFort::underAttack.size(), 1u);
    // The entry left must be the other attacker's: abandoning removes the character's own claim,
    // not the whole list.
    EXPECT_EQ(SurBehaviour_AttackFort::underAttack[0].get(), bb->tgBuild.get());
}

// Follows one wall from the first swing until it breaks, then the attacker's change to another
// wall.
TEST_F(SurBehavioursTest, AnAttackerBreaksItsWallTenAHitAndHitsTheEnemyBehindItToo)
{
    // At 10 a hit, a health of 50 reaches zero on the fifth hit, which is the count expected
    // below.
    buildFort(50);
    ASSERT_NO_FATAL_FAILURE(buildGround());
    // Just inside the south wall, whose inner face is at z = -2.8, so the defender is cut off on
    // the mesh but within reach of a swing from outside.
    RecordingTarget* defender = target("Defender", AIObjectType::TeamPlayer, Vector3(0, 0, -2.3f));
    Character a("A", CachedPrefabCode::Bogmaw, Vector3(0, 0, -12), true);
    SurBehaviour_AttackFort* beh = attacker(a);
    a.brain->setMyEnemy_Forced(defender);
    // A copy of the reference that turns empty when the wall is destroyed and so ends the loop;
    // the limit of 3000 frames is 60 s.
    const engine::Ref<FakeWall> south = walls[0];
    for (int frame = 0; frame < 3000 && south; ++frame) {
        Engine::step(DT);
    }
    ASSERT_FALSE(south) << "hits taken: " << wallHits.size();
    const std::pair<std::string, int> hit{"South", SurBehaviour_AttackFort::WALL_DAMAGE};
    EXPECT_EQ(wallHits, std::vector(5, hit));
    // Each landed swing also reached the defender behind the wall.
    EXPECT_EQ(defender->hits, std::vector<float>(5, SurThirdPersonAI_Base::MELEE_DAMAGE));
    EXPECT_LT(Vector3::distance(a.root->transform().position(), Vector3(0, 0, -3.5f)), 1.0f);
    // Broken, it leaves the shared list; the attacker starts over and picks the next wall.
    Engine::step(DT);
    // One step is enough: the update finds its target gone after a swing, clears the list and
    // returns to searching.
    EXPECT_EQ(beh->state, FortAttackerState::SearchingEnemy);
    EXPECT_TRUE(SurBehaviour_AttackFort::underAttack.empty());
    // The attacker has to pass through the searching and running states again before it claims
    // another wall, so it gets up to 2 s.
    for (int frame = 0; frame < 100 && !beh->tgBuild; ++frame) {
        Engine::step(DT);
    }
    ASSERT_TRUE(beh->tgBuild);
    EXPECT_NE(beh->tgBuild->gameObject().name(), "South");
    ASSERT_EQ(SurBehaviour_AttackFort::underAttack.size(), 1u);
}

// Takes one attacker through three situations in turn: an enemy behind unbreakable walls, in the
// open, and gone.
TEST_F(SurBehavioursTest, WithNoWallToBreakAnAttackerGoesAsFarAsItCanAndChargesOnceTheEnemyIsReachable)
{
    buildFort(200);
    ASSERT_NO_FATAL_FAILURE(buildGround());
    // Empties the fixture's list, so the search hook finds nothing, while the wall objects and the
    // mesh cut around them remain.
    walls.clear(); // the walls stand, but none may be broken
    RecordingTarget* defender = target("Defender", AIObjectType::TeamPlayer, Vector3(0, 0, -2.3f));
    Character a("A", CachedPrefabCode::Bogmaw, Vector3(0, 0, -12), true);
    SurBehaviour_AttackFort* beh = attacker(a);
    a.brain->setMyEnemy_Forced(defender);
    run(6.0f);
    EXPECT_EQ(beh->state, FortAttackerState::GoingToAttackWall);
    EXPECT_FALSE(beh->tgBuild);
    EXPECT_TRUE(SurBehaviour_AttackFort::underAttack.empty());
    // Having started at z = -12, it has come most of the way, which shows that it moves although
    // it has no wall to attack.
    EXPECT_GT(a.root->transform().position().z, -5.0f); // up against the south wall

    // Out in the open the defender is reachable again: the next check sends the attacker at it.
    defender->hits.clear();
    defender->transform().setPosition(Vector3(6, 0, -8));
    // The check recurs after at most about 4 s, so 6 s include at least one. The attacker chases
    // meanwhile, since without a wall it already runs at its enemy.
    run(6.0f);
    EXPECT_EQ(beh->state, FortAttackerState::GoingToEnemy);
    EXPECT_LT(Vector3::distance(a.root->transform().position(), Vector3(6, 0, -8)), 2.0f);
    EXPECT_FALSE(defender->hits.empty());

    // Back behind the walls, then gone: with neither wall nor enemy the attacker looks for an enemy.
    defender->transform().setPosition(Vector3(0, 0, -2.3f));
    run(1.0f);
    ASSERT_EQ(beh->state, FortAttackerState::GoingToAttackWall);
    engine::Object::destroy(&defender->gameObject());
    // Five frames suffice: one may be spent on the reachability check, and the next finds neither
    // wall nor enemy. With no enemy to be found, the state then stays at searching.
    run(0.1f);
    EXPECT_EQ(beh->state, FortAttackerState::SearchingEnemy);
}

// Goes through the set-up component rather than calling the factory, so it covers the registered
// makers and the binding to the brain together.
TEST_F(SurBehavioursTest, EveryCodeGivesItsBehaviourBoundToTheBrain)
{
    struct Case {
        BehaviourCode code;
        const char* name;
    };
    const Case cases[] = {{BehaviourCode::FollowPlayerAsLeader, "SurBehaviour_FollowLeader"},
                          {BehaviourCode::SimpleAttack, "SurBehaviour_SimpleAttack"},
                          {BehaviourCode::DefendFort, "SurBehaviour_DefendFort"},
                          {BehaviourCode::AttackFort, "SurBehaviour_AttackFort"},
                          {BehaviourCode::BeTiger, "SurBehaviour_BeTiger"}};
    for (const Case& k : cases) {
        // As a set-up component chooses it.
        Character c("Bandit", CachedPrefabCode::Bogmaw, Vector3());
        c.root->setActive(false);
        // The code is set while the character is inactive, so the component already holds it on
        // activation.
        c.root->addComponent<SetAIBehaviour>()->beh = k.code;
        c.root->setActive(true);
        Engine::step(DT);
        ASSERT_NE(c.brain->behaviour, nullptr) << k.name;
        EXPECT_EQ(c.brain->behaviour->className(), k.name);
        EXPECT_EQ(c.brain->behaviour->ai.get(), c.brain);
        // Clears the world so that each case starts without the character of the one before.
        Engine::reset();
    }
}

} // namespace
