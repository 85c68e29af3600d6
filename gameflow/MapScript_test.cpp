// A map's own script, started when the map scene wakes, answers a game event raised by the game.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameFlowTesting.h"
#include "gameflow/PlayerUIEventsWrapper.h"
#include "items/ItemWorldHooks.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

using gameflow_testing::GameFlowTest;

TEST_F(GameFlowTest, AMapScriptAnswersTheCraftWindowOpening)
{
    engine::SceneManager::loadScene("GameBase");
    steps(10);
    ASSERT_NE(PlayerUIEventsWrapper::Singleton.get(), nullptr);
    engine::SceneManager::loadScene("ScriptedMap", engine::LoadSceneMode::Additive);
    steps(2);

    SVM::ScriptFile* file = SVM::ScriptManager::Singleton().registerFile(std::string("ScriptedMapEvents.svm"));
    ASSERT_NE(file, nullptr);
    const auto number = [file](const char* name) {
        return file->staticVars.getVariableInternal(name)->getFloatValue();
    };
    EXPECT_EQ(number("started"), 1.0f);
    EXPECT_EQ(number("craftMenuOpenings"), 0.0f);

    // The craft window raises this as it opens.
    engine::GameObject* window = engine::GameObject::create("CraftWindow");
    ItemWorldHooks::gameEvent("OnCraftMenuOpen", window, nullptr);
    ItemWorldHooks::gameEvent("OnCraftMenuOpen", window, nullptr);
    steps(1);
    EXPECT_EQ(number("craftMenuOpenings"), 2.0f);
}
