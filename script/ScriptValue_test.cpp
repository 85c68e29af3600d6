/*
 * Checks script values through what they yield: text, number and truth forms, operators, equality,
 * name lookup and engine getters. Cases that differ only in data sit in tables, and the text
 * streamed after an expectation tells which row failed. The plain tests build values with small
 * helpers and need no scene, while those on engine objects use a fixture that resets the engine
 * around each test. The shuffle tests seed the random generator first, so their results repeat
 * from run to run.
 */
#include "script/ScriptValue.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/NumberText.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"
#include "script/ScriptParser.h"
#include "script/ScriptTestInput.h"
#include "script/ScriptThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <ostream>

namespace SVM {
namespace {

ScriptValuePtr num(float f)
{
    return ScriptValue::make(f);
}
ScriptValuePtr text(const char* s)
{
    return ScriptValue::make(s);
}
ScriptValuePtr vec(float x, float y, float z)
{
    return ScriptValue::make(engine::Vector3{x, y, z});
}
// The handle exists but refers to nothing. That is enough for the value to be true, since truth
// looks only at the handle pointer.
ScriptValuePtr object()
{
    return ScriptValue::make(std::make_shared<SVMObjectAccessor>());
}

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

// The text has to be a number as a whole: " 7 " is accepted with its spaces, but "3x" gives 0, not
// 3, and "inf" is not taken as a number.
TEST(ScriptValue, NumberOfEveryType)
{
    const struct {
        ScriptValuePtr value;
        float expected;
    } cases[] = {
        {num(2.5f), 2.5f},   {text("2.5"), 2.5f},    {text(" 7 "), 7.0f},  {text("-.5"), -0.5f},
        {text("5."), 5.0f},  {text("1e3"), 1000.0f}, {text("abc"), 0.0f},  {text("3x"), 0.0f},
        {text("inf"), 0.0f}, {text(""), 0.0f},       {vec(1, 2, 3), 0.0f}, {ScriptValue::make(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->getFloatValue(), c.expected) << c.value->getStringValue();
    // getFloatValue() gives 0 both for "abc" and for a real zero; this predicate is what tells
    // text and number apart.
    EXPECT_TRUE(text("abc")->isNonNumericalString());
    EXPECT_FALSE(text("1.0")->isNonNumericalString());
    EXPECT_FALSE(num(1)->isNonNumericalString());
    // Exponents out of range still count as parsed. An empty optional would not compare equal to
    // infinity or to 0, so these lines also prove that a value came back.
    EXPECT_EQ(parseNumberText("1e999"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(parseNumberText("1e-999"), 0.0f);
}

// 0.0001f equals the limit exactly and is true, which fixes the comparison as strict. The last two
// rows differ only in the handle: an empty handle is true, a null one false.
TEST(ScriptValue, TruthTest)
{
    const struct {
        ScriptValuePtr value;
        bool bFalse;
    } cases[] = {
        {num(0), true},
        {num(0.00005f), true},
        {num(-0.00005f), true},
        {num(0.0001f), false},
        {num(-1), false},
        {text("0"), false},
        {text(""), true},
        {vec(1, 1, 1), true},
        {ScriptValue::make(), true},
        {ScriptValue::make(ValueType::Variable, "x"), true},
        {object(), false},
        {ScriptValue::make(std::shared_ptr<SVMObjectAccessor>()), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value->isFalse(), c.bFalse) << c.value->getStringValue();
}

TEST(ScriptValue, ArithmeticFollowsTheOperandTypes)
{
    // Both vectors are shared by several rows, and the results are computed in order while the
    // table is built. An operator that changed its operand in place would spoil the rows after it.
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
        // Stops the test at a missing result, because the next lines dereference it.
        ASSERT_NE(c.result, nullptr) << c.text;
        // The text alone cannot tell Float 5 from String "5", so the type is checked too.
        EXPECT_EQ(c.result->type, c.type) << c.text;
        EXPECT_EQ(c.result->getStringValue(), c.text);
    }
}

TEST(ScriptValue, AdditionWithAMissingSide)
{
    const ScriptValuePtr one = num(1);
    // Two missing sides stay missing and do not turn into a Float 0.
    EXPECT_EQ(ScriptValue::op_Addition(nullptr, nullptr), nullptr);
    // Comparing shared pointers compares addresses, so this demands the operand itself and not an
    // equal copy.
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
        // The result is a Float 1 or 0, so its stored number can be read directly.
        EXPECT_EQ(c.a->myEquals(c.b)->valueFloat, c.bEqual ? 1.0f : 0.0f)
            << c.a->getStringValue() << " == " << c.b->getStringValue();
    }
}

TEST(ScriptValue, NameIsReadThroughItsSource)
{
    // Declared outside the block so that it outlives the input it is read through.
    ScriptValuePtr name = ScriptValue::make(ValueType::Variable, "a");
    {
        ScriptTestInput input;
        input.vars["a"] = ScriptValue::make(ValueType::Variable, "b");
        // The stored name needs a source of its own, since each step of the lookup uses the src of
        // the value it has reached. The read then goes from "a" to the name "b" and on to 4;
        // without this line it would stop at 0.
        input.vars["a"]->src = input.sourceRef();
        input.vars["b"] = num(4);
        name->src = input.sourceRef();
        EXPECT_EQ(name->getFloatValue(), 4.0f);

        // Must exist before the read that follows the loop, or the error message would not be
        // caught.
        engine::LogCapture capture;
        // Replaces the 4 and closes a circle: "a" holds the name "b" and "b" holds the name "a".
        // The read has to end at its bound with 0 and a logged error.
        input.vars["b"] = ScriptValue::make(ValueType::Variable, "a");
        input.vars["b"]->src = input.sourceRef();
        EXPECT_EQ(name->getFloatValue(), 0.0f);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "leads to names without end"));
    }
    EXPECT_EQ(name->getFloatValue(), 0.0f); // its source is gone
}

TEST(ScriptValue, ColoursByExactName)
{
    const engine::Color yellow = text("yellow")->getColor();
    // Exact float comparison works here because the colour comes straight from a table with the
    // same literal, with no arithmetic between.
    EXPECT_EQ(yellow.g, 0.92156863f);
    EXPECT_EQ(text("gray")->getColor().r, 0.5f);
    // Covers a wrong case, an unknown name, a number and a Null value, all of which fall back to
    // white.
    for (const ScriptValuePtr& white : {text("Red"), text("pink"), num(1), ScriptValue::make()}) {
        const engine::Color c = white->getColor();
        EXPECT_TRUE(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f) << white->getStringValue();
    }
}

TEST(ScriptValue, VectorComponentsChangeInPlaceForEverySharer)
{
    const ScriptValuePtr v = vec(1, 2, 3);
    const ScriptValuePtr alias = v; // NOLINT(performance-unnecessary-copy-initialization): a second owner
    v->setX(7);
    EXPECT_EQ(alias->getVec3().x, 7.0f);
    const ScriptValuePtr n = num(2);
    n->setY(5);
    // The write to a Float is ignored, so its unused vector keeps the initial 0.
    EXPECT_EQ(n->getVec3().y, 0.0f);
}

// Values that hold engine objects need a live scene.
class ScriptValueObjectTest : public ::testing::Test {
protected:
    // The reset before the test removes what earlier tests left in the engine, and the one after
    // it keeps this scene from reaching later tests.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static ScriptValuePtr valueOf(engine::GameObject* go)
    {
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(go)));
    }
    static ScriptValuePtr arrayOf(std::initializer_list<float> numbers)
    {
        std::vector<ScriptValuePtr> elements;
        for (float f : numbers)
            elements.push_back(num(f));
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(std::move(elements)));
    }
    // Joins the elements without a separator, so the result is clear only for single-digit
    // numbers. It dereferences the handle and its array and must be given an array value.
    static std::string order(const ScriptValuePtr& array)
    {
        std::string text;
        for (const ScriptValuePtr& element : *array->valueGo->array)
            text += element->getStringValue();
        return text;
    }
};

TEST_F(ScriptValueObjectTest, PositionOfVectorsAndObjects)
{
    engine::GameObject* parent = engine::GameObject::create("Parent");
    parent->transform().setPosition(engine::Vector3(10, 0, 0));
    engine::GameObject* door = engine::GameObject::create("Door", &parent->transform());
    door->transform().setLocalPosition(engine::Vector3(1, 2, 3));
    const ScriptValuePtr held = valueOf(door);
    EXPECT_EQ(held->getGameObject(), door);
    EXPECT_EQ(held->getTransform(), &door->transform());
    // The parent's (10, 0, 0) plus the local (1, 2, 3) gives (11, 2, 3); a local position would
    // show x as 1.
    EXPECT_EQ(held->getVec3OrPosition(), engine::Vector3(11, 2, 3)); // world, not local
    EXPECT_EQ(vec(4, 5, 6)->getVec3OrPosition(), engine::Vector3(4, 5, 6));

    engine::Object::destroy(door);
    // A frame is run between destroy() and the checks; the last test uses destroyImmediate() and
    // needs no step.
    engine::Engine::step(0.02f);
    // `held` is the same value as above, so this also shows that a handle to a destroyed object
    // reads as null and does not hand out a stale pointer.
    for (const ScriptValuePtr& none : {held, object(), arrayOf({1}), num(7), text("Door"), ScriptValue::make()}) {
        EXPECT_EQ(none->getTransform(), nullptr) << none->getStringValue();
        EXPECT_EQ(none->getVec3OrPosition(), engine::Vector3(0, 0, 0)) << none->getStringValue();
    }
}

TEST_F(ScriptValueObjectTest, ShuffleKeepsTheElementsAndDrawsOncePerElementButTheLast)
{
    const ScriptValuePtr array = arrayOf({1, 2, 3, 4, 5});
    // A second value over the same handle. The shuffle goes through one and the result is read
    // through the other.
    const ScriptValuePtr sharer = ScriptValue::make(array->valueGo);
    engine::Random::initState(7);
    array->shuffleArray();
    // The next draw reveals how far the shuffle moved the generator on.
    const int next = engine::Random::range(0, 1000000);
    engine::Random::initState(7);
    // Replays 4 draws for 5 elements from the same seed. If the shuffle drew more or fewer, the
    // draw after the loop would come from another place in the sequence.
    for (int i = 0; i < 4; ++i)
        engine::Random::range(0, 5);
    EXPECT_EQ(engine::Random::range(0, 1000000), next); // exactly n - 1 draws
    std::string sorted = order(sharer);                 // the handle's one list changed in place
    // The order after a shuffle is not the point here, only that no element is lost or doubled, so
    // the text is sorted before comparing.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "12345");

    // Fewer than two elements, and values without an array: nothing drawn, nothing changed.
    engine::Random::initState(7);
    // Records the first draw for this seed; the final check expects it again, which holds only if
    // none of the calls in between drew a number.
    const int first = engine::Random::range(0, 1000000);
    engine::Random::initState(7);
    const ScriptValuePtr one = arrayOf({9});
    for (const ScriptValuePtr& v : {arrayOf({}), one, object(), num(3), ScriptValue::make()})
        v->shuffleArray();
    EXPECT_EQ(order(one), "9");
    EXPECT_EQ(engine::Random::range(0, 1000000), first);
}

TEST_F(ScriptValueObjectTest, ShuffleMakesEveryOrderAboutEquallyOften)
{
    constexpr int ROUNDS = 6000;
    engine::Random::initState(11);
    std::map<std::string, int> seen;
    for (int i = 0; i < ROUNDS; ++i) {
        // A fresh array each round makes every shuffle start from 1, 2, 3. Shuffling one array
        // again and again would let a bias blur over the rounds.
        const ScriptValuePtr array = arrayOf({1, 2, 3});
        array->shuffleArray();
        ++seen[order(array)];
    }
    // Three elements have 3! = 6 orders. The loop below visits only orders that occurred, so a
    // missing one has to be caught here.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [orderText, count] : seen) {
        // Evaluated from left to right in integers: 6000 / 6 is 1000, so each count must lie
        // strictly between 800 and 1200. An even shuffle has a standard deviation of about 29, far
        // inside that band.
        EXPECT_GT(count, ROUNDS / 6 * 8 / 10) << orderText;
        EXPECT_LT(count, ROUNDS / 6 * 12 / 10) << orderText;
    }
}

TEST_F(ScriptValueObjectTest, FullFunctionNamesTakeTheCallersFile)
{
    // A stream with a null buffer drops whatever the parser writes to it.
    std::ostream discard(nullptr);
    const auto file = ScriptParser(discard).parseText("void f() { }", "door");
    ScriptThread caller;
    // Puts a frame of "door" on top of the thread, which is where the prefix is taken from. `idle`
    // below gets no frame and so stands for a thread with no file name to give.
    caller.addFunctionCall(file->findFunction("f"), {});
    const ScriptThread idle;
    const struct {
        ScriptValuePtr value;
        const ScriptThread* thread;
        const char* expected;
    } cases[] = {
        {text("onHit"), &caller, "door::onHit"},
        {text("lock::open"), &caller, "lock::open"},
        {text(""), &caller, ""},
        {ScriptValue::make(), &caller, ""},
        {num(3), &caller, "door::3"},
        {text("onHit"), &idle, "::onHit"},
        {text("onHit"), nullptr, "::onHit"},
    };
    // The rows separate the three outcomes: a text with "::" and an empty one stay as they are, a
    // number is prefixed through its text form, and a caller without a frame acts like no caller.
    for (const auto& c : cases)
        EXPECT_EQ(c.value->getFullFunctionName(c.thread), c.expected) << c.value->getStringValue();
}

TEST_F(ScriptValueObjectTest, TypedGettersReadTheHandleOrItsObject)
{
    engine::GameObject* go = engine::GameObject::create("Panel");
    auto* image = go->addComponent<engine::Image>();
    auto* text = go->addComponent<engine::Text>();
    auto* button = go->addComponent<engine::Button>();
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    const ScriptValuePtr object = valueOf(go);
    // Components are searched on the handle's object as well as held.
    EXPECT_EQ(object->getImage(), image);
    EXPECT_EQ(object->getText(), text);
    EXPECT_EQ(object->getButton(), button);
    EXPECT_EQ(object->getMeshRenderer(), renderer);
    // The handle holds the image, yet the text is found, because the search goes on to the game
    // object that the image sits on.
    EXPECT_EQ(ScriptValue::make(std::make_shared<SVMObjectAccessor>(image))->getText(), text);
    // The object has a renderer, but a material is not searched for there, so the getter gives
    // null.
    EXPECT_EQ(object->getMaterial(), nullptr);
    EXPECT_FALSE(object->isMaterial());

    // Assets are only ever the held one.
    auto material = std::make_shared<engine::Material>();
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    auto sprite = std::make_shared<engine::Sprite>();
    const ScriptValuePtr m = ScriptValue::make(std::make_shared<SVMObjectAccessor>(material));
    EXPECT_EQ(m->getMaterial(), material);
    EXPECT_TRUE(m->isMaterial());
    EXPECT_EQ(m->getImage(), nullptr);
    EXPECT_EQ(ScriptValue::make(std::make_shared<SVMObjectAccessor>(texture))->getTexture(), texture);
    EXPECT_EQ(ScriptValue::make(std::make_shared<SVMObjectAccessor>(sprite))->getSprite(), sprite);
    EXPECT_EQ(object->getTexture(), nullptr);

    // Values of other types, or a handle whose object is gone, hold nothing.
    ScriptValue notAnObject(ValueType::String, "x");
    // Set by hand because the constructors do not pair a String tag with a handle. The getter has
    // to go by the tag and ignore the material.
    notAnObject.valueGo = std::make_shared<SVMObjectAccessor>(material);
    EXPECT_EQ(notAnObject.getMaterial(), nullptr);
    EXPECT_FALSE(notAnObject.isMaterial());
    EXPECT_EQ(ScriptValue::make()->getImage(), nullptr);
    // From here on the raw component pointers above must not be used; only the value, which reads
    // as null, may still be asked.
    engine::Object::destroyImmediate(go);
    EXPECT_EQ(object->getImage(), nullptr);
    EXPECT_EQ(object->getMeshRenderer(), nullptr);
}

} // namespace
} // namespace SVM
