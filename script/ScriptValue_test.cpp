#include "script/ScriptValue.h"

#include "engine/core/Log.h"
#include "script/NumberText.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptTestInput.h"

#include <gtest/gtest.h>

#include <limits>

namespace SVM {
namespace {

ScriptValuePtr num(float f) { return ScriptValue::make(f); }
ScriptValuePtr text(const char* s) { return ScriptValue::make(s); }
ScriptValuePtr vec(float x, float y, float z) { return ScriptValue::make(engine::Vector3{x, y, z}); }
ScriptValuePtr object() { return ScriptValue::make(std::make_shared<SVMObjectAccessor>()); }

TEST(ScriptValue, TextFormOfEveryType)
{
    const struct {
        ScriptValuePtr value;
        const char* expected;
    } cases[] = {
        {num(3), "3"},
        {num(0.5f), "0.5"},
        {num(1.0f / 3.0f), "0.3333333"},
        {num(0.25f), "0.25"},
        {num(-2.5f), "-2.5"},
        {num(9999999), "9999999"},
        {num(1e7f), "1E+07"},
        {num(123456789), "1.234568E+08"},
        {num(0.0001f), "0.0001"},
        {num(0.00009f), "9E-05"},
        {num(-0.0f), "0"},
        {num(std::numeric_limits<float>::infinity()), "Infinity"},
        {text("as is"), "as is"},
        {vec(1, 2.5f, -3), "(1.0, 2.5, -3.0)"},
        {vec(0.04f, -0.04f, 1.26f), "(0.0, 0.0, 1.3)"},
        {ScriptValue::make(), ""},
        {ScriptValue::make(ValueType::Variable, "x"), ""},
        {object(), "[Object=GenericSVMObject]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->getStringValue(), c.expected) << c.expected;
}

TEST(ScriptValue, NumberOfEveryType)
{
    const struct {
        ScriptValuePtr value;
        float expected;
    } cases[] = {
        {num(2.5f), 2.5f},     {text("2.5"), 2.5f},  {text(" 7 "), 7.0f},   {text("-.5"), -0.5f},
        {text("5."), 5.0f},    {text("1e3"), 1000.0f}, {text("abc"), 0.0f}, {text("3x"), 0.0f},
        {text("inf"), 0.0f},   {text(""), 0.0f},     {vec(1, 2, 3), 0.0f},  {ScriptValue::make(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->getFloatValue(), c.expected) << c.value->getStringValue();
    EXPECT_TRUE(text("abc")->isNonNumericalString());
    EXPECT_FALSE(text("1.0")->isNonNumericalString());
    EXPECT_FALSE(num(1)->isNonNumericalString());
    EXPECT_EQ(parseNumberText("1e999"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parseNumberText("1e-999"), 0.0f);
}

TEST(ScriptValue, TruthTest)
{
    const struct {
        ScriptValuePtr value;
        bool bFalse;
    } cases[] = {
        {num(0), true},       {num(0.00005f), true}, {num(-0.00005f), true}, {num(0.0001f), false},
        {num(-1), false},     {text("0"), false},    {text(""), true},       {vec(1, 1, 1), true},
        {ScriptValue::make(), true}, {ScriptValue::make(ValueType::Variable, "x"), true},
        {object(), false},    {ScriptValue::make(std::shared_ptr<SVMObjectAccessor>()), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->isFalse(), c.bFalse) << c.value->getStringValue();
}

TEST(ScriptValue, ArithmeticFollowsTheOperandTypes)
{
    const ScriptValuePtr v = vec(1, 2, 3);
    const ScriptValuePtr w = vec(1, 1, 1);
    const struct {
        ScriptValuePtr result;
        ValueType type;
        const char* text;
    } cases[] = {
        {ScriptValue::op_Addition(text("2"), num(3)), ValueType::String, "23"},
        {ScriptValue::op_Addition(num(3), text("2")), ValueType::String, "32"},
        {ScriptValue::op_Addition(num(2), num(3)), ValueType::Float, "5"},
        {ScriptValue::op_Addition(text("a"), v), ValueType::String, "a(1.0, 2.0, 3.0)"},
        {ScriptValue::op_Addition(v, num(1)), ValueType::Float, "1"},
        {ScriptValue::op_Addition(v, w), ValueType::Vector3, "(2.0, 3.0, 4.0)"},
        {ScriptValue::op_Subtraction(text("5"), num(2)), ValueType::Float, "-2"},
        {ScriptValue::op_Subtraction(num(5), text("2")), ValueType::Float, "3"},
        {ScriptValue::op_Subtraction(v, w), ValueType::Vector3, "(0.0, 1.0, 2.0)"},
        {ScriptValue::op_Multiply(v, num(2)), ValueType::Vector3, "(2.0, 4.0, 6.0)"},
        {ScriptValue::op_Multiply(num(2), v), ValueType::Vector3, "(2.0, 4.0, 6.0)"},
        {ScriptValue::op_Multiply(v, w), ValueType::Vector3, "(0.0, 0.0, 0.0)"},
        {ScriptValue::op_Multiply(text("3"), num(2)), ValueType::Float, "0"},
        {ScriptValue::op_Division(v, num(2)), ValueType::Vector3, "(0.5, 1.0, 1.5)"},
        {ScriptValue::op_Division(num(1), num(0)), ValueType::Float, "Infinity"},
        {ScriptValue::op_LessThan(text("1"), num(2)), ValueType::Float, "1"},
        {ScriptValue::op_GreaterThanOrEqual(num(2), num(2)), ValueType::Float, "1"},
        {ScriptValue::op_LogicalNot(num(0.00005f)), ValueType::Float, "1"},
        {ScriptValue::op_LogicalNot(text("0")), ValueType::Float, "1"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.result, nullptr) << c.text;
        EXPECT_EQ(c.result->type, c.type) << c.text;
        EXPECT_EQ(c.result->getStringValue(), c.text);
    }
}

TEST(ScriptValue, AdditionWithAMissingSide)
{
    const ScriptValuePtr one = num(1);
    EXPECT_EQ(ScriptValue::op_Addition(nullptr, nullptr), nullptr);
    EXPECT_EQ(ScriptValue::op_Addition(nullptr, one), one);
    EXPECT_EQ(ScriptValue::op_Addition(one, nullptr), one);
    EXPECT_EQ(ScriptValue::op_Addition(nullptr, text("x"))->getStringValue(), "NULLx");
    EXPECT_EQ(ScriptValue::op_Addition(text("x"), nullptr)->getStringValue(), "xNULL");
}

TEST(ScriptValue, Equality)
{
    const struct {
        ScriptValuePtr a, b;
        bool bEqual;
    } cases[] = {
        {num(1), text("1"), true},
        {num(1), text("1.0"), true},
        {text("1"), text("1.0"), false},
        {text("abc"), text("ABC"), false},
        {num(0.1f + 0.2f), num(0.3f), true},
        {num(1), num(1.002f), false},
        {vec(1, 2, 3), vec(1, 2, 3.0005f), true},
        {vec(1, 2, 3), vec(1, 2, 4), false},
        {vec(1, 2, 3), vec(3, 2, 1), false},
        {vec(1, 2, 3), num(0), true},
        {object(), num(1), true},
        {object(), num(0), false},
        {num(1), object(), true},
        {object(), object(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a->myEquals(c.b)->valueFloat, c.bEqual ? 1.0f : 0.0f)
            << c.a->getStringValue() << " == " << c.b->getStringValue();
    }
}

TEST(ScriptValue, NameIsReadThroughItsSource)
{
    ScriptValuePtr name = ScriptValue::make(ValueType::Variable, "a");
    {
        ScriptTestInput input;
        input.vars["a"] = ScriptValue::make(ValueType::Variable, "b");
        input.vars["a"]->src = input.sourceRef();
        input.vars["b"] = num(4);
        name->src = input.sourceRef();
        EXPECT_EQ(name->getFloatValue(), 4.0f);

        engine::LogCapture capture;
        input.vars["b"] = ScriptValue::make(ValueType::Variable, "a");
        input.vars["b"]->src = input.sourceRef();
        EXPECT_EQ(name->getFloatValue(), 0.0f);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "leads to names without end"));
    }
    EXPECT_EQ(name->getFloatValue(), 0.0f);  // its source is gone
}

TEST(ScriptValue, ColoursByExactName)
{
    const engine::Color yellow = text("yellow")->getColor();
    EXPECT_EQ(yellow.g, 0.92156863f);
    EXPECT_EQ(text("gray")->getColor().r, 0.5f);
    for (const ScriptValuePtr& white : {text("Red"), text("pink"), num(1), ScriptValue::make()}) {
        const engine::Color c = white->getColor();
        EXPECT_TRUE(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f) << white->getStringValue();
    }
}

TEST(ScriptValue, VectorComponentsChangeInPlaceForEverySharer)
{
    const ScriptValuePtr v = vec(1, 2, 3);
    const ScriptValuePtr alias = v;
    v->setX(7);
    EXPECT_EQ(alias->getVec3().x, 7.0f);
    const ScriptValuePtr n = num(2);
    n->setY(5);
    EXPECT_EQ(n->getVec3().y, 0.0f);
}

} // namespace
} // namespace SVM
