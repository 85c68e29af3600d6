/*
 * Checks the underground switch through its two inputs, save blocks and trigger contacts, and
 * compares the flag, the terrains and the water afterwards. The fixture builds small scenes by
 * hand and calls the trigger handlers directly instead of running physics. Because the state under
 * test is static, the engine is reset around each test and the player hook is swapped for one that
 * recognises a marker component.
 */
#include "terrain/UndergroundEntrance.h"

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Terrain.h"
#include "terrain/WaterManager.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

/// Marks the test's player body; the player folder tells the triggers about the real player.
class TestPlayer : public engine::Component {};

// Tests build only the scene parts they need; terrainsDrawn relies on makeOutsideWorld having
// filled the terrain list.
class UndergroundEntranceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetAll();
        // The hook is static and outlives the fixture, so the function found here is kept and put
        // back in TearDown.
        realIsPlayer = UndergroundTrigger::isPlayer.function();
        UndergroundTrigger::isPlayer = [](const GameObject& object) {
            return object.getComponent<TestPlayer>() != nullptr;
        };
    }
    void TearDown() override
    {
        UndergroundTrigger::isPlayer = realIsPlayer;
        resetAll();
    }
    static void resetAll()
    {
        Engine::reset();
        engine::Preferences::deleteAll();
    }
    /// "MainTerrain" with a terrain on itself and one on a child.
    void makeOutsideWorld()
    {
        GameObject* world = GameObject::create(UndergroundEntrance::OUTSIDE_WORLD_NAME);
        terrains.push_back(world->addComponent<engine::Terrain>());
        // The child terrain makes sure the lookup covers descendants as well as the world object
        // itself.
        terrains.push_back(GameObject::create("Tile", &world->transform())->addComponent<engine::Terrain>());
    }
    WaterManager* makeWater() { return GameObject::create("Water")->addComponent<WaterManager>(); }
    /// An entrance at the origin whose inner side is +z.
    UndergroundEntrance* makeEntrance()
    {
        GameObject* root = GameObject::create("Entrance");
        // The root stays inactive while it is built, so that the entrance's Awake runs on
        // activation, when both named children are in place.
        root->setActive(false);
        GameObject::create(UndergroundEntrance::TRIGGER_CHILD_NAME, &root->transform());
        GameObject* inner = GameObject::create(UndergroundEntrance::POINT_CHILD_NAME, &root->transform());
        // The inner point is lower than the trigger on purpose: only its z offset may count, which
        // makes the inward direction (0, 0, 1).
        inner->transform().setPosition(Vector3(0.0f, -3.0f, 10.0f));
        auto* entrance = root->addComponent<UndergroundEntrance>();
        root->setActive(true);
        return entrance;
    }
    engine::Collider* makeBody(const Vector3& at, bool bPlayer)
    {
        GameObject* body = GameObject::create(bPlayer ? "Player" : "Crate");
        body->transform().setPosition(at);
        // The marker component alone decides who is the player; the object's name plays no part.
        if (bPlayer) {
            body->addComponent<TestPlayer>();
        }
        return body->addComponent<engine::BoxCollider>();
    }
    bool terrainsDrawn() const
    {
        for (const engine::Terrain* t : terrains) {
            // Each terrain is compared with the flag, so the first one can then stand for all of
            // them in the return value.
            if (t->isEnabled() != UndergroundEntrance::bPlayerIsOnTerrain) {
                ADD_FAILURE() << "terrain out of step with the flag";
            }
        }
        return terrains.front()->isEnabled();
    }
    static std::vector<std::uint8_t> blockBytes()
    {
        engine::BinaryWriter bw;
        UndergroundEntrance::WriteUndergroundStateTo(bw);
        return bw.data();
    }
    // Plain pointers to components owned by their game objects; they must be cleared when the
    // world is destroyed.
    std::vector<engine::Terrain*> terrains;
    decltype(UndergroundTrigger::isPlayer)::Function realIsPlayer;
};

TEST_F(UndergroundEntranceTest, BlockBytesAndReadSwitchTheOutsideWorld)
{
    makeOutsideWorld();
    makeWater();
    // Before any switch the player is on the terrain, which is stored as 0 after the version byte
    // 1.
    EXPECT_EQ(blockBytes(), (std::vector<std::uint8_t>{1, 0}));

    // The cases run on one scene and alternate between the two states, so each read has to cause a
    // real change.
    const struct {
        std::vector<std::uint8_t> block;
        bool onTerrain;
    } cases[] = {
        {{1, 1}, false},
        {{1, 0}, true},
        {{7, 1}, false}, // the version byte is ignored
        {{0, 0}, true},
    };
    for (const auto& c : cases) {
        engine::BinaryReader br(c.block);
        UndergroundEntrance::ReadUndergroundStateFrom(br);
        EXPECT_EQ(UndergroundEntrance::bPlayerIsOnTerrain, c.onTerrain);
        EXPECT_EQ(terrainsDrawn(), c.onTerrain);
        EXPECT_EQ(WaterManager::bWaterDisabled, !c.onTerrain);
        // Exactly the two bytes of the block are consumed, even when the version is unknown.
        EXPECT_EQ(br.position(), 2);
        // Writing again always gives version 1, so a block read as {7, 1} comes back as {1, 1}.
        EXPECT_EQ(blockBytes(), (std::vector<std::uint8_t>{1, static_cast<std::uint8_t>(c.onTerrain ? 0 : 1)}));
    }
}

TEST_F(UndergroundEntranceTest, CutShortBlockChangesNothing)
{
    // The version byte can be read but the state byte cannot, so the reader fails before
    // setTerrainState is reached.
    engine::BinaryReader br(std::vector<std::uint8_t>{1});
    UndergroundEntrance::ReadUndergroundStateFrom(br);
    EXPECT_TRUE(br.failed());
    EXPECT_TRUE(UndergroundEntrance::bPlayerIsOnTerrain);
}

TEST_F(UndergroundEntranceTest, MissingMainTerrainIsLoggedAndWaterStillSwitches)
{
    WaterManager* water = makeWater();
    // The capture has to exist before the call whose warning it should hold.
    engine::LogCapture capture;
    UndergroundEntrance::setTerrainState(false);
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Warning, "UndergroundEntrance::refreshWorldRefs: MainTerrain not found!"));
    // A failed world lookup leaves the terrain list empty but does not stop setTerrainState from
    // going on to the water.
    EXPECT_FALSE(water->gameObject().activeSelf());
    EXPECT_EQ(WaterManager::getWaterLevel(), WaterManager::DISABLED_WATER_LEVEL);
}

TEST_F(UndergroundEntranceTest, ContactsSwitchOnlyOnTheOuterSide)
{
    makeOutsideWorld();
    makeWater();
    UndergroundEntrance* entrance = makeEntrance();
    UndergroundTrigger* trigger = entrance->trigger.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->gameObject().layer(), engine::LayerMask::nameToLayer(UndergroundTrigger::TRIGGER_LAYER));

    enum class Event { Enter, Exit };
    // The steps build on each other: the second exit can only show a switch back because the third
    // step went underground. For the first step d is 0.5 / sqrt(25.25), about 0.1, and for the
    // third about -0.99. The last one has y = 5, which is flattened away, leaving -1.
    const struct {
        Event event;
        Vector3 at;
        bool onTerrainAfter;
    } steps[] = {
        {Event::Enter, {5.0f, 0.0f, 0.5f}, true},   // sideways: d near 0
        {Event::Enter, {0.0f, 0.0f, 2.0f}, true},   // from the inner side
        {Event::Enter, {0.3f, 0.0f, -2.0f}, false}, // from the outside: underground
        {Event::Exit, {0.0f, 0.0f, 2.0f}, false},   // left towards the inside
        {Event::Exit, {0.0f, 5.0f, -1.0f}, true},   // left towards the outside
    };
    for (const auto& s : steps) {
        engine::Collider* player = makeBody(s.at, true);
        if (s.event == Event::Enter) {
            trigger->OnTriggerEnter(player);
        } else {
            trigger->OnTriggerExit(player);
        }
        EXPECT_EQ(UndergroundEntrance::bPlayerIsOnTerrain, s.onTerrainAfter) << s.at.x << "," << s.at.z;
        EXPECT_EQ(terrainsDrawn(), s.onTerrainAfter);
        engine::Object::destroyImmediate(&player->gameObject());
    }

    // This position gives d = -1 and would switch for the player, so only the hook can keep the
    // flag true here.
    trigger->OnTriggerEnter(makeBody({0.0f, 0.0f, -2.0f}, false)); // not the player
    EXPECT_TRUE(UndergroundEntrance::bPlayerIsOnTerrain);
}

TEST_F(UndergroundEntranceTest, NewMainTerrainReplacesTheDestroyedOne)
{
    makeOutsideWorld();
    UndergroundEntrance::setTerrainState(false);
    engine::Object::destroyImmediate(UndergroundEntrance::outsideWorld.get());
    // These pointers died with the old world; terrainsDrawn would otherwise read destroyed
    // terrains.
    terrains.clear();

    makeOutsideWorld();
    // The flag is already false, yet the new terrains must still be switched off, so the state has
    // to be applied again.
    UndergroundEntrance::setTerrainState(false);
    EXPECT_FALSE(terrainsDrawn());
    // Two rather than four shows that the old world's references were dropped before the new ones
    // were added.
    EXPECT_EQ(UndergroundEntrance::terrains.size(), 2u);
}

} // namespace
