// The wiring of the shipped game: after entering the test map, every hook is filled but those whose
// owners are not built yet, each named here with the class that will fill it. The list only shrinks.
#include "common/Hook.h"
#include "engine/core/SceneManager.h"
#include "gameflow/GameFlowTesting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

/// Empty hook -> the class that will fill it. Every owner is built now, so nothing may be empty;
/// a new hook whose owner comes later is listed here until it does.
const std::map<std::string, std::string> STILL_EMPTY = {};

class HookListTest : public gameflow_testing::GameFlowTest {};

TEST_F(HookListTest, AfterEnteringTheTestMapOnlyHooksOfUnbuiltOwnersAreEmpty)
{
    engine::SceneManager::loadScene(GameStarter::BASE_SCENE);
    steps(10);
    GameStarter::menu_startLevelWithLoadingScreen(GameScenes::TEST_MAP);
    ASSERT_TRUE(runLevelEntry());

    std::map<std::string, std::string> empty;
    for (const HookState& hook : HookList::all()) {
        if (!hook.bFilled) {
            const auto owner = STILL_EMPTY.find(hook.name);
            empty[hook.name] = owner != STILL_EMPTY.end() ? owner->second : "(no owner named: fill it or list it)";
        }
    }
    EXPECT_EQ(empty, STILL_EMPTY);
}

TEST_F(HookListTest, EveryHookHasItsOwnName)
{
    std::map<std::string, int> seen;
    for (const HookState& hook : HookList::all()) {
        EXPECT_NE(hook.name.find("::"), std::string::npos) << hook.name;
        EXPECT_EQ(++seen[hook.name], 1) << hook.name;
    }
    EXPECT_FALSE(seen.empty());
}

} // namespace
