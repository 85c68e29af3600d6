// The fort fixture scene: a walled square with a wall walk on a flat mesh. A Bogmaw storming it
// walks to a wall and breaks it; a Bogmaw bowman guarding it patrols the wall walk's nodes.
// (Here rather than beside the behaviours: the fort is the building system's.)
#include "creatures/SurBehaviour_AttackFort.h"
#include "creatures/SurBehaviour_DefendFort.h"
#include "creatures/SurThirdPersonAI_New.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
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

TEST_F(FortFixtureTest, AnAttackerWalksToAWallOfTheFortAndBreaksIt)
{
    BuildSystem* bs = BuildSystem::instance.get();
    ASSERT_NE(bs, nullptr);
    ASSERT_FALSE(bs->build.empty());
    // The defender stands on the wall walk, which has no way up from the ground.
    SurThirdPersonAI_New* defender = bogmaw("Defender", Vector3(3, 2.1f, 0.5f), AIObjectType::TeamPlayer,
                                            BehaviourCode::DefendFort);
    SurThirdPersonAI_New* attacker = bogmaw("Attacker", Vector3(3.5f, 0, -10), AIObjectType::TeamBandits,
                                            BehaviourCode::AttackFort);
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

} // namespace
