#include "script/FunctionAccessors.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

namespace SVM {
namespace {

using Accessor = FunctionAccessors::FunctionAccessor;

ScriptValuePtr countArgs(ScriptThread*, std::span<const ScriptValuePtr> args)
{
    return ScriptValue::make(static_cast<float>(args.size()));
}

ScriptValuePtr nothing(ScriptThread*, std::span<const ScriptValuePtr>)
{
    return nullptr;
}

TEST(FunctionAccessors, LookupIsExactAndCaseSensitive)
{
    const std::vector<Accessor> list = {{"centerPrint", countArgs}, {"quiet", nothing, "returns nothing"}};
    const FunctionAccessors::FunctionAccessorManager table(list);
    const std::vector<ScriptValuePtr> args = {ScriptValue::make(1.0f), nullptr};
    bool bFound = false;

    const ScriptValuePtr counted = table.callFunction(nullptr, "centerPrint", args, bFound);
    EXPECT_TRUE(bFound);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->getFloatValue(), 2.0f); // a missing argument still holds its position
    EXPECT_EQ(table.callFunction(nullptr, "centerPrint", {}, bFound)->getFloatValue(), 0.0f);

    EXPECT_EQ(table.callFunction(nullptr, "quiet", args, bFound), nullptr);
    EXPECT_TRUE(bFound); // found, with no value

    engine::LogCapture capture;
    for (const char* name : {"centerprint", "CenterPrint", "centerPrint ", ""}) {
        bFound = true;
        EXPECT_EQ(table.callFunction(nullptr, name, args, bFound), nullptr);
        EXPECT_FALSE(bFound) << name;
    }
    EXPECT_TRUE(capture.lines().empty()); // the caller logs a name not found, not the table
}

TEST(FunctionAccessors, DefinitionErrorsKeepTheFirstRecord)
{
    engine::LogCapture capture;
    const std::vector<Accessor> list = {{"f", countArgs}, {"f", nothing}, {"g", nullptr}};
    const FunctionAccessors::FunctionAccessorManager table(list);
    EXPECT_EQ(table.size(), 1);
    bool bFound = false;
    EXPECT_NE(table.callFunction(nullptr, "f", {}, bFound), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "duplicate name f"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "no handler for g"));
}

TEST(FunctionAccessors, ProcessTableHoldsEveryRecordOnce)
{
    EXPECT_EQ(FunctionAccessors::api().size(), static_cast<int>(FunctionAccessors::list().size()));
    EXPECT_EQ(&FunctionAccessors::api(), &FunctionAccessors::api());
}

TEST(FunctionAccessors, CheckArguments)
{
    engine::Engine::reset();
    engine::GameObject* live = engine::GameObject::create("Live");
    engine::GameObject* doomed = engine::GameObject::create("Doomed");
    const ScriptValuePtr liveObject =
        ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(live)));
    const ScriptValuePtr deadObject =
        ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(doomed)));
    engine::Object::destroyImmediate(doomed);
    const ScriptValuePtr number = ScriptValue::make(1.0f);
    const ScriptValuePtr null = ScriptValue::make();
    const ScriptValuePtr array = ScriptValue::make(std::make_shared<SVMObjectAccessor>(std::vector<ScriptValuePtr>{}));

    const struct {
        const char* format;
        std::vector<ScriptValuePtr> args;
        bool bExpected;
    } cases[] = {
        {"", {}, true},
        {"", {number}, true},
        {"s", {}, false},
        {"sg", {number}, false},
        {"sg", {number, number}, false},
        {"sg", {number, liveObject}, true},
        {"sg", {null, liveObject}, true},     // a Null value is present
        {"sg", {nullptr, liveObject}, false}, // a missing one is not
        {"g", {deadObject}, false},
        {"g", {array}, false},
        {"g", {ScriptValue::make(std::shared_ptr<SVMObjectAccessor>())}, false},
        {"xx", {nullptr, nullptr}, true}, // other letters need only the position
        {"xs", {nullptr}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FunctionAccessors::checkArguments(c.format, c.args), c.bExpected) << c.format << "/" << c.args.size();
    engine::Engine::reset();
}

} // namespace
} // namespace SVM
