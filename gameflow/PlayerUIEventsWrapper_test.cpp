/*
 * Tests the event bus from binding to call, with a recording runner in place of the script engine.
 * Each test binds function names, raises events and inspects the recorded calls: which function
 * ran, on which object and with which arguments. The runner is static state shared by all callback
 * groups, so the fixture installs it before each test and removes it afterwards.
 */
#include "gameflow/PlayerUIEventsWrapper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/FirstPersonController.h"
#include "player/PlayerHooks.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptValue.h"

#include <gtest/gtest.h>

namespace {

// One recorded run of a script function. An argument that was not passed is a null pointer, which
// the tests tell apart from a value.
struct Call {
    engine::GameObject* self = nullptr;
    std::string function;
    SVM::ScriptValuePtr first;
    SVM::ScriptValuePtr second;
};

class PlayerUIEventsWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from an empty engine, so no object or bus from an earlier test can receive
        // events.
        engine::Engine::reset();
        // The runner captures this fixture by pointer and fills calls, so it must not outlive the
        // test.
        SVM::SVMCallbacksGroup::setRunner(
            [this](engine::GameObject* self, const std::string& name, SVM::ScriptValuePtr a, SVM::ScriptValuePtr b) {
                calls.push_back({self, name, std::move(a), std::move(b)});
            });
        bus = engine::GameObject::create("PlayerUIEventsWrapper")->addComponent<PlayerUIEventsWrapper>();
    }
    void TearDown() override
    {
        // Removed before the engine is reset, so nothing that runs during the teardown can be
        // recorded or reach a destroyed fixture.
        SVM::SVMCallbacksGroup::setRunner({});
        engine::Engine::reset();
    }

    std::vector<Call> calls;
    PlayerUIEventsWrapper* bus = nullptr;
};

} // namespace

// Covers the object form of an event: the second binding replaces the first, so one raise gives
// one call, with the icon as the first argument and no second one.
TEST_F(PlayerUIEventsWrapperTest, ABoundFunctionRunsOnTheRaiserWithTheArgument)
{
    engine::GameObject* window = engine::GameObject::create("CraftWindow");
    engine::GameObject* icon = engine::GameObject::create("RecipeIcon");
    bus->setCallback("OnCraftedItem", "crafting.first");
    bus->setCallback("OnCraftedItem", "crafting.second"); // replaces the first
    PlayerUIEventsWrapper::raise("OnCraftedItem", window, icon);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "crafting.second");
    EXPECT_EQ(calls[0].self, window);
    ASSERT_TRUE(calls[0].first);
    EXPECT_EQ(calls[0].first->type, SVM::ValueType::SVMObject);
    EXPECT_EQ(calls[0].first->getStringValue(), "[Object=RecipeIcon]");
    EXPECT_FALSE(calls[0].second);

    PlayerUIEventsWrapper::raise("OnCraftedItem", window, nullptr); // no argument: none, not an object
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].first);
}

// Covers both ends of the string form: two texts arrive in order, while empty optionals arrive as
// null arguments and not as empty strings. A null raiser does not stop the function from running.
TEST_F(PlayerUIEventsWrapperTest, StringEventsPassUpToTwoStrings)
{
    bus->setCallback("PlayerScrollBuildableVisual", "build.onVisual");
    bus->setCallback("OnMugFilledWithWater", "water.onMug");
    PlayerUIEventsWrapper::raiseStr("PlayerScrollBuildableVisual", nullptr, "WoodenWall", "Sturdy");
    PlayerUIEventsWrapper::raiseStr("OnMugFilledWithWater", nullptr, std::nullopt, std::nullopt);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first->getStringValue(), "WoodenWall");
    EXPECT_EQ(calls[0].second->getStringValue(), "Sturdy");
    EXPECT_FALSE(calls[1].first);
    EXPECT_FALSE(calls[1].second);
}

// Goes through the player's hook instead of the bus, so it also checks that the hook is installed
// and fills in the player's object as the raiser.
TEST_F(PlayerUIEventsWrapperTest, ThePlayersMugEventRunsOnThePlayerWithNoTexts)
{
    engine::GameObject* player = engine::GameObject::create("Player");
    player->addComponent<FirstPersonController>();
    bus->setCallback("OnMugFilledWithWater", "water.onMug");
    PlayerHooks::raiseEvent("OnMugFilledWithWater");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].function, "water.onMug");
    EXPECT_EQ(calls[0].self, player);
    EXPECT_FALSE(calls[0].first);
    EXPECT_FALSE(calls[0].second);
}

// Walks through the quiet cases in turn: no group yet, a group without a matching name, and no bus
// at all. The log capture proves that none of them prints anything.
TEST_F(PlayerUIEventsWrapperTest, UnboundEventsDoNothing)
{
    engine::LogCapture capture;
    PlayerUIEventsWrapper::raise("OnPlayerHitTree", nullptr, nullptr);
    EXPECT_FALSE(bus->cbs); // no group is made by raising
    bus->setCallback("OnCraftedItem", "crafting.done");
    PlayerUIEventsWrapper::raise("oncrafteditem", nullptr, nullptr); // names match exactly
    PlayerUIEventsWrapper::raise("OnPlayerHitTree", nullptr, nullptr);
    // Destroying the object clears the singleton through OnDestroy, so the raise after it finds no
    // bus although the name was bound. The fixture's bus pointer must not be used from here on.
    engine::Object::destroyImmediate(&bus->gameObject());
    PlayerUIEventsWrapper::raise("OnCraftedItem", nullptr, nullptr); // no bus
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PlayerUIEventsWrapperTest, ANameTheScriptsCannotRunIsWarnedAbout)
{
    // Takes the recording runner away, so the bound function cannot be run and the failure has to
    // show up as a warning that names it.
    SVM::SVMCallbacksGroup::setRunner({});
    engine::LogCapture capture;
    bus->setCallback("OnTreeTotallyCutDown", "trees.gone");
    PlayerUIEventsWrapper::raise("OnTreeTotallyCutDown", nullptr, nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "runScriptFileOn: failed to run trees.gone"));
}
