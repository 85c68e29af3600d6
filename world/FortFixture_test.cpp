// The fort fixture scene: a walled square with a wall walk on a flat mesh. A Bogmaw storming it
// walks to a wall and breaks it; a Bogmaw bowman guarding it patrols the wall walk's nodes.
// (Here rather than beside the behaviours: the fort is the building system's.)
#include "creatures/HybridNavAgent.h"
#include "creatures/NavGroup.h"
#include "creatures/NavPoint.h"
#include "creatures/SurBehaviour_AttackFort.h"
#include "creatures/SurBehaviour_DefendFort.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "creatures/SurThirdPersonControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTypes.h"
#include "items/Item.h"
#include "items/ItemsDBAccessor.h"
#include "player/Bow.h"
#include "world/BuildSystem.h"
#include "world/BuildSystemHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

constexpr float DT = 0.02f;

class FortFixtureTest : public ::testing::Test {
protected:
    engine::LogCapture quiet; // every hit on a wall is told
    decltype(BuildSystemHooks::hasGameStarter)::Function savedStarter;

    void SetUp() override
    {
        engine::Engine::reset();
        engine::Random::initState(3);
        // The fort builder waits for the game starter, which lives above the world.
        savedStarter = BuildSystemHooks::hasGameStarter.function();
        BuildSystemHooks::hasGameStarter = [] { return true; };
        engine::Resources::registerContentScenes();
        engine::SceneManager::loadScene("FortFixture");
        for (int i = 0; i < 5; ++i) {
            engine::Engine::step(DT);
        }
    }
    void TearDown() override
    {
        BuildSystemHooks::hasGameStarter = savedStarter;
        engine::Engine::reset();
    }

    static SurThirdPersonAI_New* bogmaw(const char* name, const Vector3& at, AIObjectType team, BehaviourCode bc)
    {
        const engine::GameObject* tpl = engine::Resources::loadTemplate("templates/Humanoid_Bogmaw");
        EXPECT_NE(tpl, nullptr);
        engine::GameObject* go = engine::Object::instantiate(tpl, at, engine::Quaternion::identity());
        go->setName(name);
        go->setActive(true);
        auto* brain = go->getComponent<SurThirdPersonAI_New>();
        brain->team = team;
        brain->setBehaviour(bc);
        return brain;
    }
};

TEST_F(FortFixtureTest, TheWallsCutTheMeshWhereCharactersWalkSoPathsGoRoundThem)
{
    for (int i = 0; i < 500 && engine::NavMesh::pendingTileCount() > 0; ++i) {
        engine::Engine::step(DT);
    }
    ASSERT_EQ(engine::NavMesh::pendingTileCount(), 0);
    // The square's walls stand on x = -0.5 and 7.5, z = 0 and 8; it has no gate.
    const auto inside = [](const Vector3& p) { return p.x > -0.5f && p.x < 7.5f && p.z > 0.0f && p.z < 8.0f; };
    engine::NavMeshPath path;
    engine::NavMesh::calculatePath(Vector3(3.5f, 0, -10), Vector3(3.5f, 0, 4), -1, path);
    EXPECT_NE(path.status, engine::NavMeshPathStatus::PathComplete);
    for (const Vector3& c : path.corners) {
        EXPECT_FALSE(inside(c)) << c.x << ", " << c.z;
    }
    // From before the front wall to behind the back wall: round the square, not through it.
    ASSERT_TRUE(engine::NavMesh::calculatePath(Vector3(3.5f, 0, -3), Vector3(3.5f, 0, 11), -1, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3U);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const Vector3 p = path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * t;
            EXPECT_FALSE(inside(p)) << "leg " << i << " at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(FortFixtureTest, AnAttackerWalksToAWallOfTheFortAndBreaksIt)
{
    BuildSystem* bs = BuildSystem::instance.get();
    ASSERT_NE(bs, nullptr);
    ASSERT_FALSE(bs->build.empty());
    // The defender stands on the wall walk, which has no way up from the ground.
    SurThirdPersonAI_New* defender =
        bogmaw("Defender", Vector3(3, 2.1f, 0.5f), AIObjectType::TeamPlayer, BehaviourCode::DefendFort);
    SurThirdPersonAI_New* attacker =
        bogmaw("Attacker", Vector3(3.5f, 0, -10), AIObjectType::TeamBandits, BehaviourCode::AttackFort);
    auto* beh = dynamic_cast<SurBehaviour_AttackFort*>(attacker->behaviour.get());
    ASSERT_NE(beh, nullptr);
    // The defender is out of the attacker's sight: it is told whom to storm.
    attacker->setMyEnemy_Forced(defender);

    engine::Ref<engine::Component> wall;
    Vector3 wallAt;
    std::vector<float> healths; // each value the wall went through
    for (int frame = 0; frame < 6000; ++frame) {
        engine::Engine::step(DT);
        if (!wall && beh->tgBuild) {
            wall = beh->tgBuild;
            wallAt = wall->transform().position();
            EXPECT_EQ(dynamic_cast<Buildable*>(wall.get())->type, BuildableType::Wall);
        }
        if (auto* b = dynamic_cast<Buildable*>(wall.get())) {
            if (healths.empty() || healths.back() != b->health) {
                healths.push_back(b->health);
            }
        } else if (!healths.empty()) {
            break;
        }
    }
    ASSERT_FALSE(healths.empty()) << "no wall was chosen";
    EXPECT_FALSE(wall) << "the wall still stands at " << healths.back();
    for (std::size_t i = 1; i < healths.size(); ++i) {
        EXPECT_FLOAT_EQ(healths[i - 1] - healths[i], static_cast<float>(SurBehaviour_AttackFort::WALL_DAMAGE));
    }
    EXPECT_LE(healths.back(), static_cast<float>(SurBehaviour_AttackFort::WALL_DAMAGE));
    EXPECT_LT(Vector3::distance(attacker->transform().position(), wallAt), 1.0f);
    // The broken wall left the shared list; the attacker starts over.
    engine::Engine::step(DT);
    for (const engine::Ref<engine::Component>& r : SurBehaviour_AttackFort::underAttack) {
        EXPECT_TRUE(r);
    }
}

TEST_F(FortFixtureTest, ADefenderWithABowPatrolsTheWallWalkAndTakesTheSpotNearestItsEnemy)
{
    SurThirdPersonAI_New* defender =
        bogmaw("Defender", Vector3(3, 2.1f, 7.5f), AIObjectType::TeamPlayer, BehaviourCode::DefendFort);
    // The bow item is a bare model: the held bow is added to it as the hands would hold it.
    engine::GameObject* bowItem =
        ItemsDBAccessor::instantiateForItemType(ItemType::Bow, RigidBodyState::NoRigidBody, 1);
    ASSERT_NE(bowItem, nullptr);
    bowItem->addComponent<Bow>();
    defender->_tps->setWeapon(*bowItem->getComponent<ItemPickup>());
    ASSERT_TRUE(defender->hasRangedWeapon());
    auto* beh = dynamic_cast<SurBehaviour_DefendFort*>(defender->behaviour.get());
    ASSERT_NE(beh, nullptr);
    engine::Engine::step(DT);
    ASSERT_TRUE(defender->isOnCustomNavPointsGraph());
    const std::shared_ptr<NavGroup> walk = defender->ag->getCurrentCustomNavPoint()->group;

    // Patrol: a node of the walk at least 5 from where it stood, walked to. Arrival is the mesh
    // agent's, and the agent is off on the walk's graph: the defender holds that spot.
    EXPECT_EQ(beh->state, FortDefenderBeh_State::WalkingTowards_RandomPatrolNode);
    ASSERT_TRUE(beh->currentChosenTarget);
    EXPECT_EQ(beh->currentChosenTarget->group, walk);
    const engine::Ref<NavPoint> first = beh->currentChosenTarget;
    EXPECT_GT(Vector3::distance(first->getWorldPos(), Vector3(3, 2.1f, 7.5f)),
              SurBehaviour_DefendFort::PATROL_FAR_FROM_TEAMMATES);
    bool bArrived = false;
    for (int frame = 0; frame < 1000 && beh->currentChosenTarget == first; ++frame) {
        engine::Engine::step(DT);
        bArrived = bArrived || Vector3::distance(defender->transform().position(), first->getWorldPos()) < 0.3f;
    }
    EXPECT_TRUE(bArrived);
    EXPECT_GT(beh->timeSinceNavTargetSet, SurBehaviour_DefendFort::PATROL_SPOT_TIME);
    EXPECT_FALSE(defender->ag->hasAgentReachedTarget());
    EXPECT_EQ(beh->currentChosenTarget.get(), first.get());
    EXPECT_EQ(beh->state, FortDefenderBeh_State::WalkingTowards_RandomPatrolNode);

    // An enemy in sight beyond the front wall: the defender heads for the node nearest to it and aims.
    auto* bandit = engine::GameObject::create("Bandit")->addComponent<AITargetBase>();
    bandit->team = AIObjectType::TeamBandits;
    bandit->transform().setPosition(Vector3(3.5f, 5, -12));
    for (int frame = 0; frame < 5; ++frame) {
        engine::Engine::step(DT);
    }
    ASSERT_EQ(defender->myEnemy.get(), bandit);
    EXPECT_EQ(beh->state, FortDefenderBeh_State::WalkingTowards_GoodShootingPosition);
    ASSERT_TRUE(beh->currentChosenTarget);
    EXPECT_LT(beh->currentChosenTarget->getWorldPos().z, 1.0f); // on the front side
    EXPECT_EQ(beh->lastApproachedEnemyPosition, bandit->transform().position());
    EXPECT_LT(Vector3::distance(defender->_tps->lateAimTarget, bandit->getAimPoint()), 1e-3f);

    // The enemy moves more than 15 along the front: a new spot, more than 4 from the last one.
    const engine::Ref<NavPoint> spot = beh->currentChosenTarget;
    bandit->transform().setPosition(Vector3(20, 5, -12));
    engine::Engine::step(DT);
    EXPECT_EQ(beh->state, FortDefenderBeh_State::WalkingTowards_GoodShootingPosition);
    EXPECT_EQ(beh->lastApproachedEnemyPosition, bandit->transform().position());
    ASSERT_TRUE(beh->currentChosenTarget);
    EXPECT_GT(Vector3::distance(beh->currentChosenTarget->getWorldPos(), spot->getWorldPos()),
              SurBehaviour_DefendFort::SHOOTING_SPOT_SPREAD);
}

} // namespace
