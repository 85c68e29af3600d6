#include "script/ScriptAST.h"

#include "engine/core/Log.h"
#include "script/ParseAST.h"
#include "script/ScriptTestInput.h"
#include "script/ScriptValue.h"

#include <gtest/gtest.h>

#include <sstream>

namespace SVM {
namespace {

ScriptValuePtr eval(ScriptTestInput& input, const std::string& expression)
{
    std::ostringstream trace;
    return ParseAST(trace).parseAST(expression, nullptr).evaluateAST(input);
}

std::string textOf(const ScriptValuePtr& value)
{
    return value ? value->getStringValue() : std::string("<none>");
}

TEST(ScriptAST, AssignmentsStoreTheValueItself)
{
    const struct {
        const char* statements[2];
        const char* name;
        const char* stored; ///< text of the stored value; "<none>" when nothing is stored
    } cases[] = {
        {{"x = 1", ""}, "x", "1"},
        {{"x = y = 2", ""}, "y", "2"},
        {{"x = y = 2", ""}, "x", "2"},
        {{"x += 1", ""}, "x", "1"}, // never assigned: the read gives Null, whose number is 0
        {{"x -= 4", ""}, "x", "-4"},
        {{"x = 6", "x /= 4"}, "x", "1.5"},
        {{"x = 6", "x *= 2 + 1"}, "x", "18"},
        {{"\"x\" = 5", ""}, "x", "5"}, // a quoted name on the left names the variable
        {{"x = \"a\"", "x += 1"}, "x", "a1"},
        {{"n = missing() + 1", ""}, "n", "1"}, // a call without value counts as 0
        {{"y = f()", ""}, "y", "0"},           // stores the shared NullVariable
        {{"5 = x", ""}, "5", "<none>"},
        {{"x = 3", "5 = x"}, "x", "3"},
    };
    for (const auto& c : cases) {
        ScriptTestInput input;
        for (const char* statement : c.statements) {
            if (*statement != '\0')
                eval(input, statement);
        }
        const auto found = input.vars.find(c.name);
        EXPECT_EQ(found == input.vars.end() ? "<none>" : textOf(found->second), c.stored)
            << c.statements[0] << "; " << c.statements[1];
    }
}

TEST(ScriptAST, AssignmentYieldsTheStoredValueAndLeftNumbersYieldTheRight)
{
    ScriptTestInput input;
    const ScriptValuePtr stored = eval(input, "x = 1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored, input.vars["x"]); // the very value, not a copy
    EXPECT_EQ(stored->type, ValueType::Float);
    EXPECT_EQ(textOf(eval(input, "5 = 7")), "7");
    EXPECT_EQ(eval(input, "5 = missing()"), ScriptAST::NullVariable);
    EXPECT_EQ(input.vars.size(), 1u);

    // b = a shares a's value; the compound forms make a new one.
    eval(input, "a = 4");
    eval(input, "b = a");
    EXPECT_EQ(input.vars["a"], input.vars["b"]);
    eval(input, "b += 1");
    EXPECT_NE(input.vars["a"], input.vars["b"]);
    EXPECT_EQ(textOf(input.vars["a"]), "4");

    // A variable that holds no value: += follows the addition's rule for a missing left side.
    input.vars["n"] = nullptr;
    EXPECT_EQ(textOf(eval(input, "n += \"x\"")), "NULLx");
    input.vars["n"] = nullptr;
    EXPECT_EQ(textOf(eval(input, "n += 1")), "1");
    input.vars["n"] = nullptr;
    EXPECT_EQ(textOf(eval(input, "n -= 1")), "-1");
}

TEST(ScriptAST, BothOperandsAreAlwaysEvaluated)
{
    for (const char* expression : {"0 && f()", "1 && f()", "0 || f()", "1 || f()"}) {
        ScriptTestInput input;
        eval(input, expression);
        ASSERT_EQ(input.calls.size(), 1u) << expression;
        EXPECT_EQ(input.calls[0], "f");
    }
    ScriptTestInput input;
    input.vars["x"] = ScriptValue::make(1.0f);
    EXPECT_EQ(textOf(eval(input, "x + (x = 5)")), "10"); // the left name is read after the right side ran
    EXPECT_EQ(textOf(eval(input, "g(1) < h(2)")), "0");
    EXPECT_EQ(input.calls, (std::vector<std::string>{"g", "h"})); // left first
}

TEST(ScriptAST, OperatorsOnValuesAndMissingOperands)
{
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"f() == g()", "1"},   {"f() != g()", "0"},       {"f() == 0", "1"}, {"f() != 1", "1"},   {"f() + \"x\"", "0x"},
        {"\"x\" + f()", "x0"}, {"f() - 2", "-2"},         {"f() * 3", "0"},  {"1 && 2", "1"},     {"1 && 0", "0"},
        {"0 || 0", "0"},       {"0 || \"a\"", "1"},       {"f() || 1", "1"}, {"\"2\" + 3", "23"}, {"3 >= 3", "1"},
        {"2 <= 1", "0"},       {"\"ab\" == \"ab\"", "1"}, {"v + 1", "1"}, // a name that holds a vector adds as 0
    };
    for (const auto& c : cases) {
        ScriptTestInput input;
        input.vars["v"] = ScriptValue::make(engine::Vector3(1, 2, 3));
        EXPECT_EQ(textOf(eval(input, c.expression)), c.result) << c.expression;
    }
}

TEST(ScriptAST, NamesAreLookedUpOnlyAsOperands)
{
    ScriptTestInput input;
    input.vars["x"] = ScriptValue::make(3.0f);
    const ScriptValuePtr alone = eval(input, "x");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->type, ValueType::Variable);
    EXPECT_EQ(alone->valueString, "x");
    EXPECT_EQ(alone->getFloatValue(), 3.0f); // through its source

    eval(input, "f(x, \"x\", 2)");
    ASSERT_EQ(input.callArgs.size(), 1u);
    ASSERT_EQ(input.callArgs[0].size(), 3u);
    EXPECT_EQ(input.callArgs[0][0], input.vars["x"]);
    EXPECT_EQ(input.callArgs[0][1]->type, ValueType::String);
    eval(input, "g()");
    EXPECT_TRUE(input.callArgs[1].empty());
}

TEST(ScriptAST, UnevaluatedKindsLogAndCountAsMissing)
{
    engine::LogCapture capture;
    ScriptTestInput input;
    EXPECT_EQ(eval(input, "a, b"), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "TODO - Comma"));
    EXPECT_EQ(eval(input, ""), nullptr); // an empty expression yields no value, silently
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(ScriptAST::NullVariable->getFloatValue(), 0.0f);
}

TEST(ScriptAST, DivisionByZeroFollowsTheFloats)
{
    ScriptTestInput input;
    EXPECT_TRUE(std::isinf(eval(input, "1 / 0")->valueFloat));
    EXPECT_TRUE(std::isnan(eval(input, "0 / 0")->valueFloat));
}

} // namespace
} // namespace SVM
