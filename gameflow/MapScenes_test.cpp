/*
 * Checks the map test against the game's real scene registrations and against a scene built in
 * code. Each test starts from a reset engine with the scenes registered afresh, so a declaration
 * made in one can't leak into the next.
 */
#include "gameflow/MapScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameScenes.h"

#include <gtest/gtest.h>

namespace {

class MapScenesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        ASSERT_TRUE(GameScenes::registerAll());
    }
    void TearDown() override { engine::Engine::reset(); }
};

} // namespace

TEST_F(MapScenesTest, OnlyScenesThatEnterAsAMapAreMaps)
{
    struct Case {
        const char* scene;
        const char* why; // "" for a map
    };
    const Case cases[] = {
        {"TestMap", ""},
        {"GameBase", "GameBase is not a map scene: it holds no DeveloperGameStarter"},
        {"MainMenu", "MainMenu is not a map scene: it holds no DeveloperGameStarter"},
        {"Module_MessageBox", "holds no DeveloperGameStarter"},
        {"Background_SnowyIsland", "Background_SnowyIsland is not a map scene: it is a menu background"},
        {"Atlantis", "no scene named Atlantis"},
        {"", "the scene name is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapScenes::isMapScene(c.scene), c.why[0] == '\0') << c.scene;
        // An empty why is found at position 0 of whatever text comes back, so for a map the check
        // above decides.
        EXPECT_NE(MapScenes::whyNotAMap(c.scene).find(c.why), std::string::npos) << c.scene;
    }
}

TEST_F(MapScenesTest, ScenesBuiltInCodeAreMapsOnlyWhenDeclared)
{
    engine::SceneManager::registerScene("CodeMap", [](engine::Scene) {});
    EXPECT_NE(MapScenes::whyNotAMap("CodeMap").find("it has no scene file"), std::string::npos);
    MapScenes::declareMap("CodeMap");
    EXPECT_TRUE(MapScenes::isMapScene("CodeMap"));
    engine::Engine::reset(); // the declaration goes with the registration
    // Registered again on purpose: otherwise the name would be refused as unknown, which would say
    // nothing about the lost declaration.
    engine::SceneManager::registerScene("CodeMap", [](engine::Scene) {});
    EXPECT_FALSE(MapScenes::isMapScene("CodeMap"));
}
