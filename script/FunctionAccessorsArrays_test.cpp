/*
 * Exercises the array, interface-building and media built-ins by two routes. run() executes script
 * lines and the tests then read back the statics those lines assigned, while call() hands a
 * built-in ready-made values, which lets a test pass null pointers, empty handles and values it
 * keeps its own pointer to. Both routes write to one captured log, so a test that counts lines or
 * expects silence depends on when the capture was last cleared. Expected messages are compared as
 * whole lines, so rewording a message in a handler breaks a test here.
 */
#include "script/FunctionAccessors.h"

#include "creatures/AITargetBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputInjector.h"
#include "engine/io/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptDownload.h"
#include "script/ScriptFile.h"
#include "script/ScriptLinesTesting.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

namespace {

// A damage target whose life a test decides.
class MortalTarget : public AITargetBase {
public:
    bool isAlive() const override { return bAlive; }
    // Alive unless a test says otherwise: in the removal test the wolf keeps this default and the
    // deer clears it, which gives one living and one dead target of the same type.
    bool bAlive = true;
};

} // namespace

namespace SVM {
namespace {

// An absolute tolerance, so it is tighter for large values: near 500 neighbouring floats lie about
// 3e-5 apart, which leaves roughly three steps of rounding.
constexpr float NEAR = 1e-4f; // UI positions and sizes [Units: canvas units]

// ScriptLines is a protected base, so test bodies, which are classes derived from this fixture,
// use run(), call(), var(), given and capture unqualified.
class ArrayAndUIFunctionsTest : public ::testing::Test, protected ScriptLines {
protected:
    // Lines run in run() of a new file whose statics a, b, c, r, s and t the test reads; `given`
    // hands values in first.
    ArrayAndUIFunctionsTest()
        : ScriptLines("Arrays", "static_var a; static_var b; static_var c; static_var r; static_var s; static_var t; ")
    {}
    // The reset happens on both sides of a test, so a test neither inherits engine state from an
    // earlier one nor leaves its own behind. The fixture's constructor has already run by now, so
    // whatever ScriptLines prepares there has to survive this reset.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Gives the live array, not a snapshot, so the reference lasts only while something still
    // holds that array. Nothing is checked on the way: the static must already hold an array, or
    // this dereferences null.
    const std::vector<ScriptValuePtr>& elements(const std::string& name) const { return *var(name)->valueGo->array; }
    static ScriptValuePtr array(std::vector<ScriptValuePtr> values)
    {
        // Builds the array value without going through makeArray, so tests of the other built-ins
        // do not depend on that one. Null entries are kept as they are.
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(std::move(values)));
    }
    bool logged(engine::LogLevel level, const std::string& line) const
    {
        // Scans everything captured since the last clear and stops at the first line whose level
        // and full text both match. It cannot tell one occurrence from several; tests that care
        // also check the number of lines.
        for (const auto& l : capture.lines()) {
            if (l.level == level && l.text == line)
                return true;
        }
        return false;
    }

    // No warning or error since the last clear (compiling a script logs information lines).
    bool quiet() const
    {
        for (const auto& l : capture.lines()) {
            if (l.level == engine::LogLevel::Warning || l.level == engine::LogLevel::Error)
                return false;
        }
        return true;
    }
};

// ---- arrays

TEST_F(ArrayAndUIFunctionsTest, MakeArrayKeepsKindsAndOrder)
{
    // Mixing a number, a string and a vector shows that no element is converted to a common type.
    // The empty call covers the other end: no arguments give an array of size 0, not a missing
    // value.
    run(R"(a = makeArray(); b = makeArray(1, "a", makeVec3(0, 0, 1)); r = a.size; s = b.size; t = b.last;)");
    ASSERT_TRUE(var("a")->isArray());
    EXPECT_EQ(varText("r"), "0");
    EXPECT_EQ(varText("s"), "3");
    const auto& held = elements("b");
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0]->type, ValueType::Float);
    EXPECT_EQ(held[1]->type, ValueType::String);
    EXPECT_EQ(held[2]->type, ValueType::Vector3);
    EXPECT_EQ(var("t"), held[2]); // the value itself, not a copy

    // A missing argument keeps its place.
    const ScriptValuePtr made = call("makeArray", {num(1), nullptr, str("x")});
    // Three rather than two: a null argument is stored as a null element, so the positions of
    // later arguments do not shift.
    ASSERT_EQ(made->valueGo->array->size(), 3u);
    EXPECT_EQ((*made->valueGo->array)[1], nullptr);
}

TEST_F(ArrayAndUIFunctionsTest, ElementPositionsAreTruncatedAndRangeChecked)
{
    // Truncation goes toward zero, so 1.9 reads position 1 ("y") and -0.5 reads position 0 ("x")
    // instead of failing. Only 3 and -1 are really outside 0..2. Rounding down would turn -0.5
    // into -1 and break the second read.
    run(R"(a = makeArray("x", "y", "z"); r = getArrayElement(a, 1.9); s = getArrayElement(a, -0.5);
           t = getArrayElement(a, 3); b = getArrayElement(a, -1);)");
    EXPECT_EQ(varText("r"), "y");
    EXPECT_EQ(varText("s"), "x");
    EXPECT_TRUE(holdsNothing("t"));
    EXPECT_TRUE(holdsNothing("b"));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "getArrayElement: SVM array index out of range (3) while size is 3"));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "getArrayElement: SVM array index out of range (-1) while size is 3"));

    capture.clear();
    // The write at 3 comes first and must not grow the array, otherwise "end" would not be the
    // last element afterwards. Then 2.9 lands on position 2 and -0.5 on position 0.
    run(R"(a = makeArray(1, 2, 3); setArrayElement(a, 3, 9); setArrayElement(a, 2.9, "end"); setArrayElement(a, -0.5, "start");
           r = a.size; s = a.first; t = a.last;)");
    EXPECT_TRUE(logged(engine::LogLevel::Error, "setArrayElement: SVM array index out of range (3) while size is 3"));
    EXPECT_EQ(varText("r"), "3");
    EXPECT_EQ(varText("s"), "start");
    EXPECT_EQ(varText("t"), "end");

    // The element read is the value stored: one value in two places.
    const ScriptValuePtr shared = ScriptValue::make(engine::Vector3{1, 2, 3});
    const ScriptValuePtr a = array({num(0)});
    call("setArrayElement", {a, num(0), shared});
    EXPECT_EQ(call("getArrayElement", {a, num(0)}), shared);
}

TEST_F(ArrayAndUIFunctionsTest, InsertingAndAdding)
{
    // Step by step: inserting at 3, which equals the size and so is allowed, gives 1 2 3 x; 1.7 is
    // cut to 1 and gives 1 y 2 3 x; then f goes in front and e behind, which makes seven elements.
    run(R"(a = makeArray(1, 2, 3); insertToArray(a, 3, "x"); insertToArray(a, 1.7, "y"); addToArrayFront(a, "f");
           addToArrayEnd(a, "e"); r = a.first; s = a.size; t = a.last;)");
    EXPECT_EQ(varText("r"), "f");
    EXPECT_EQ(varText("s"), "7");
    EXPECT_EQ(varText("t"), "e");
    const auto& held = elements("a");
    std::string order;
    for (const ScriptValuePtr& v : held)
        order += v->getStringValue() + " ";
    // The loop puts a blank after every element, hence the one at the end of the expected text.
    EXPECT_EQ(order, "f 1 y 2 3 x e ");

    // Outside 0..size: the range message, and the array as it was.
    capture.clear();
    run(R"(a = makeArray(1, 2, 3); insertToArray(a, 4, "x"); insertToArray(a, -1, "x"); r = a.size;)");
    EXPECT_EQ(varText("r"), "3");
    EXPECT_TRUE(logged(engine::LogLevel::Error, "insertToArray: SVM array index out of range (4) while size is 3"));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "insertToArray: SVM array index out of range (-1) while size is 3"));
}

TEST_F(ArrayAndUIFunctionsTest, ArgumentChecksAndTheirMessages)
{
    // One value serves many rows, so the check after the loop can show that no rejected call
    // altered it.
    const ScriptValuePtr five = num(5);
    // Each row pairs the name a script uses with the exact text its handler logs. Some handlers
    // tell a null argument from a non-array and others use one message for both, so the rows must
    // follow each handler's own checks. An empty call counts as null for getArrayElement, while
    // the shuffling handler has a separate message for it. ScriptValue::make() is a value without
    // content, not a null pointer.
    const struct {
        const char* name;
        std::vector<ScriptValuePtr> args;
        const char* error;
    } cases[] = {
        {"getArrayElement", {}, "Function_getArrayElement: first argument is NULL"},
        {"getArrayElement", {nullptr, num(0)}, "Function_getArrayElement: first argument is NULL"},
        {"getArrayElement", {five, num(0)}, "Function_getArrayElement: first argument should be an array"},
        {"setArrayElement", {nullptr, num(0), five}, "Function_setArrayElement: first argument should be an array"},
        {"setArrayElement", {five, num(0), five}, "Function_setArrayElement: first argument should be an array"},
        {"addToArrayEnd", {}, "Function_addToArrayEnd: first argument should be an array"},
        {"addToArrayEnd", {str("a"), five}, "Function_addToArrayEnd: first argument should be an array"},
        {"addToArrayFront", {five, five}, "Function_addToArrayFront: first argument should be an array"},
        {"insertToArray",
         {ScriptValue::make(), num(0), five},
         "Function_insertToArray: first argument should be an array"},
        {"removeDeadOrNullGameObjectsFromArray",
         {nullptr},
         "Function_removeDeadOrNullGameObjectsFromArray: first argument is NULL"},
        {"removeDeadOrNullGameObjectsFromArray",
         {five},
         "Function_removeDeadOrNullGameObjectsFromArray: first argument should be an array"},
        {"randomizeArrayOrder", {}, "Function_radomizeArrayOrder - first argument is required"},
        {"shuffleArray", {nullptr}, "Function_radomizeArrayOrder - first argument is NULL"},
        {"randomizeArrayOrder", {five}, "Function_radomizeArrayOrder - first argument is not an array"},
        {"shuffleArray",
         {on(engine::GameObject::create("Box"))},
         "Function_radomizeArrayOrder - first argument is not an array"},
    };
    for (const auto& c : cases) {
        capture.clear();
        EXPECT_EQ(call(c.name, c.args), nullptr) << c.name;
        EXPECT_TRUE(logged(engine::LogLevel::Error, c.error)) << c.name << ": " << c.error;
        // Counts lines of every level, so a bad argument must be reported once and not again by a
        // deeper layer.
        EXPECT_EQ(capture.lines().size(), 1u) << c.name;
    }
    EXPECT_EQ(five->getFloatValue(), 5.0f);

    // The same messages from script lines.
    capture.clear();
    run(R"(r = randomizeArrayOrder(5); randomizeArrayOrder();)");
    EXPECT_TRUE(holdsNothing("r"));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Function_radomizeArrayOrder - first argument is not an array"));
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Function_radomizeArrayOrder - first argument is required"));
}

TEST_F(ArrayAndUIFunctionsTest, ShufflingReturnsTheSameArrayAndDrawsOneLessThanItsSize)
{
    // The single-element array covers the case in which there is nothing to swap but the array
    // must still be returned.
    run(R"(a = makeArray(1, 2, 3, 4, 5); r = randomizeArrayOrder(a); b = makeArray("only"); s = shuffleArray(b);
           t = s.first;)");
    // Compares pointers: the array is shuffled in place, so the result and the argument are one
    // value and a script may use either.
    EXPECT_EQ(var("r"), var("a"));
    EXPECT_EQ(var("s"), var("b"));
    EXPECT_EQ(varText("t"), "only");
    float sum = 0.0f;
    for (const ScriptValuePtr& v : elements("a"))
        sum += v->getFloatValue();
    // The order is left open, since it depends on the draws. The sum 1+2+3+4+5 = 15 catches an
    // element that was lost or stored twice in place of another.
    EXPECT_EQ(sum, 15.0f);

    // Draws are counted indirectly. After seeding with 7 and shuffling, the next number is noted;
    // after seeding again and discarding size - 1 numbers, the next one must be the same. Size 5
    // discards four, sizes 1 and 0 discard none. This matters because an extra draw would shift
    // every later random result for the same seed. The comparison relies on a draw advancing the
    // generator alike whatever its range.
    for (int size : {0, 1, 2, 5}) {
        std::vector<ScriptValuePtr> values;
        for (int i = 0; i < size; ++i)
            values.push_back(num(static_cast<float>(i)));
        const ScriptValuePtr a = array(values);
        engine::Random::initState(7);
        EXPECT_EQ(call("shuffleArray", {a}), a);
        // The wide range makes it very unlikely that two different places in the sequence give the
        // same number and hide a miscount.
        const int next = engine::Random::range(0, 1 << 30);
        engine::Random::initState(7);
        for (int i = 0; i + 1 < size; ++i)
            (void)engine::Random::range(0, 1 << 30);
        EXPECT_EQ(engine::Random::range(0, 1 << 30), next) << size;
    }
}

TEST_F(ArrayAndUIFunctionsTest, ChoosingRandomly)
{
    const ScriptValuePtr x = str("x");
    // With one argument the only possible index is 0, so the result is certain however often it is
    // asked.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(call("chooseRandomly", {x}), x);
    const ScriptValuePtr y = num(2);
    bool bSawX = false;
    bool bSawY = false;
    // No seed is needed: with even draws, the chance that one of the two values never turns up in
    // 200 tries is 2 in 2^200.
    for (int i = 0; i < 200; ++i) {
        const ScriptValuePtr chosen = call("chooseRandomly", {x, y});
        bSawX = bSawX || chosen == x;
        bSawY = bSawY || chosen == y;
        ASSERT_TRUE(chosen == x || chosen == y);
    }
    EXPECT_TRUE(bSawX && bSawY);

    // No values to choose from: nothing, a warning, and no draw.
    engine::Random::initState(3);
    // The first number after seed 3 is noted and the seed set again. The final comparison holds
    // only if the script line in between took no number from the generator.
    const int next = engine::Random::range(0, 1 << 30);
    engine::Random::initState(3);
    run("r = chooseRandomly();");
    EXPECT_TRUE(holdsNothing("r"));
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "Function_chooseRandomly: requires at least one argument"));
    EXPECT_EQ(engine::Random::range(0, 1 << 30), next);
}

TEST_F(ArrayAndUIFunctionsTest, RemovingDeadOrNullEmptiesTheArrayAsIsAliveFailsEveryValue)
{
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::GameObject* wolf = engine::GameObject::create("Wolf");
    wolf->addComponent<MortalTarget>();
    engine::GameObject* deer = engine::GameObject::create("Deer");
    deer->addComponent<MortalTarget>()->bAlive = false;
    engine::GameObject* gone = engine::GameObject::create("Gone");
    // The handle has to be made while the object still exists. Destroying the object afterwards
    // leaves a handle that has lost its target, a different case from a null element or an empty
    // value.
    const ScriptValuePtr goneValue = on(gone);
    engine::Object::destroyImmediate(gone);

    // Covers each kind of element once: number, object without a life, null, string, dead target,
    // empty value, lost target, living target and nested array. The door appears twice, so a
    // duplicate is covered too.
    const ScriptValuePtr a = array({num(1), on(door), nullptr, str("text"), on(deer), ScriptValue::make(), goneValue,
                                    on(wolf), array({}), on(door)});
    // A second array that also holds the wolf, to show that clearing one array does not reach into
    // another that shares an object with it.
    const ScriptValuePtr kept = array({on(wolf)});
    given = {{"a", a}, {"kept", kept}, {"w", on(wolf)}};
    run("s = isAlive(w); removeDeadOrNullGameObjectsFromArray(a); r = a.size;");
    EXPECT_EQ(varText("s"), "0") << "the living wolf fails the test too";
    EXPECT_EQ(varText("r"), "0") << "living objects and objects without a target go as well";
    // Looks through the test's own pointer, which proves that the array passed in was emptied and
    // not that the script's static received a new one.
    EXPECT_TRUE(a->valueGo->array->empty());
    EXPECT_EQ(kept->valueGo->array->size(), 1u) << "only the array passed is emptied";
    EXPECT_TRUE(quiet());
}

// ---- UI building

TEST_F(ArrayAndUIFunctionsTest, CreatingACanvasAndItsElements)
{
    engine::GameObject* parentless = engine::GameObject::create("Elsewhere");
    // The calls alternate between giving a name and leaving it out, so both the given names and
    // the defaults can be checked in one pass.
    run(R"(c = createCanvas("Menu"); r = createImageInCanvas(c, "Logo"); s = createTextInCanvas(c);
           t = createButtonInCanvas(c); a = createImageInCanvas(c); b = createButtonInCanvas(c, "Play");)");
    engine::GameObject* menu = varObject("c");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Menu");
    EXPECT_EQ(menu->transform().parent(), nullptr);
    const auto* canvas = menu->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    ASSERT_NE(menu->getComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(menu->getComponent<engine::CanvasScaler>()->uiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(var("c")->valueGo->canvas.get(), canvas);

    const struct {
        const char* var;
        const char* name;
    } made[] = {{"r", "Logo"}, {"s", "Image"}, {"t", "Button"}, {"a", "Image"}, {"b", "Play"}};
    for (const auto& m : made) {
        engine::GameObject* object = varObject(m.var);
        ASSERT_NE(object, nullptr) << m.var;
        EXPECT_EQ(object->name(), m.name) << m.var;
        EXPECT_EQ(object->transform().parent(), &menu->transform()) << m.var;
        EXPECT_NE(object->getComponent<engine::RectTransform>(), nullptr) << m.var;
        const engine::Vector3 p = object->transform().localPosition();
        // This is the squared distance, so a tolerance of 1e-4 accepts an element up to 0.01 units
        // from its parent's origin.
        EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 0.0f, NEAR) << m.var;
        EXPECT_NEAR(object->transform().localScale().x, 1.0f, NEAR) << m.var;
    }
    EXPECT_NE(var("r")->valueGo->img.get(), nullptr);
    ASSERT_NE(var("s")->valueGo->txt.get(), nullptr);
    EXPECT_EQ(var("s")->valueGo->txt->font, "DefaultFont.ttf");
    EXPECT_NE(var("t")->valueGo->bt.get(), nullptr);
    EXPECT_EQ(varObject("t")->getComponent<engine::Image>(), nullptr); // dressed later
    EXPECT_EQ(menu->transform().childCount(), 5);
    EXPECT_TRUE(quiet());

    // A canvas nested under a moved parent: the element sits at its canvas, not where it was made.
    engine::GameObject* holder = engine::GameObject::create("Holder");
    // The offset is what makes the test telling: an element that kept its world place when
    // parented would end up at x = 0, whereas a local position of zero puts it at x = 100.
    holder->transform().setPosition({100, 50, 0});
    engine::GameObject* inner = engine::GameObject::create("Inner", &holder->transform());
    inner->addComponent<engine::Canvas>();
    engine::GameObject* image = call("createImageInCanvas", {on(inner), str("Dot")})->getGameObject();
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->transform().position().x, 100.0f, NEAR);

    // Without a canvas: the "requires" warning and nothing created. A parent's canvas does not count.
    const std::size_t before = engine::GameObject::allGameObjects().size();
    for (const char* name : {"createImageInCanvas", "createTextInCanvas", "createButtonInCanvas"}) {
        capture.clear();
        EXPECT_EQ(call(name, {on(parentless), str("X")}), nullptr);
        EXPECT_EQ(call(name, {}), nullptr);
        EXPECT_EQ(call(name, {num(1)}), nullptr);
        EXPECT_EQ(call(name, {on(image)}), nullptr);
        EXPECT_TRUE(logged(engine::LogLevel::Warning, std::string("Function_") + name + " requires Canvas")) << name;
        // Four calls without a usable canvas, one line each.
        EXPECT_EQ(capture.lines().size(), 4u) << name;
    }
    EXPECT_EQ(engine::GameObject::allGameObjects().size(), before);
}

TEST_F(ArrayAndUIFunctionsTest, PlacingRectangles)
{
    // Both ways of giving a point are used: a takes x and y from the vector and drops its 30, b
    // takes two numbers and ignores the surplus 99. The position of b is not checked, because the
    // offsets set last on the same rectangle place it anew.
    run(R"(c = createCanvas("Hud"); a = createImageInCanvas(c, "A"); b = createImageInCanvas(c, "B");
           setRectTransformXY(a, makeVec3(10, 20, 30)); setRectTransformXY(b, 10, 20, 99);
           setRectTransformSize(a, 120, 40.5); setRectTransformPivot(a, 0, 1);
           setRectTransformAnchors(b, 0.1, 0.2, 0.9, 0.8); setRectTransformLeftTopRightBottom(b, 5, 6, 7, 8);)");
    const auto* a = varObject("a")->getComponent<engine::RectTransform>();
    const auto* b = varObject("b")->getComponent<engine::RectTransform>();
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->anchoredPosition().x, 10.0f, NEAR);
    EXPECT_NEAR(a->anchoredPosition().y, 20.0f, NEAR);
    EXPECT_NEAR(a->sizeDelta().x, 120.0f, NEAR);
    EXPECT_NEAR(a->sizeDelta().y, 40.5f, NEAR);
    EXPECT_NEAR(a->pivot().x, 0.0f, NEAR);
    EXPECT_NEAR(a->pivot().y, 1.0f, NEAR);
    EXPECT_NEAR(b->anchorMin().x, 0.1f, NEAR);
    EXPECT_NEAR(b->anchorMin().y, 0.2f, NEAR);
    EXPECT_NEAR(b->anchorMax().x, 0.9f, NEAR);
    EXPECT_NEAR(b->anchorMax().y, 0.8f, NEAR);
    // Both offsets as given: the upper-right one is not turned into an inset.
    EXPECT_NEAR(b->offsetMin().x, 5.0f, NEAR);
    EXPECT_NEAR(b->offsetMin().y, 6.0f, NEAR);
    EXPECT_NEAR(b->offsetMax().x, 7.0f, NEAR);
    EXPECT_NEAR(b->offsetMax().y, 8.0f, NEAR);
    EXPECT_TRUE(quiet());

    // What has no rect transform gets each function's own message and keeps its state.
    engine::GameObject* plain = engine::GameObject::create("Plain");
    const engine::Vector3 before = plain->transform().position();
    // The size message ends in a blank, and the comparison is exact, so that blank belongs to the
    // expected text.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"setRectTransformSize", "Function_setRectTransformSize requires RectTransform "},
        {"setRectTransformPivot", "Function_setRectTransformPivot requires RectTransform"},
        {"setRectTransformAnchors", "Function_setRectTransformAnchors requires RectTransform"},
        {"setRectTransformXY", "Function_setRectTransformXY requires RectTransform"},
        {"setRectTransformLeftTopRightBottom", "Function_setRectTransformLeftTopRightBottom requires RectTransform"},
        {"screenPointToLocalPointInRectangle", "screenPointToLocalPointInRectangle requires RectTransform"},
    };
    for (const auto& c : cases) {
        // The four values stand for a number, a real object without a rect transform, a string and
        // a null pointer. Every function gets the same four numbers, enough for the anchors and
        // offsets; those that need fewer ignore the rest.
        for (const ScriptValuePtr& first : {num(5), on(plain), str("A"), ScriptValuePtr()}) {
            capture.clear();
            EXPECT_EQ(call(c.name, {first, num(10), num(10), num(1), num(1)}), nullptr) << c.name;
            EXPECT_TRUE(logged(engine::LogLevel::Error, c.error)) << c.name;
        }
    }
    EXPECT_EQ(plain->transform().position().x, before.x);
    // Asking for a rect transform must not add one as a side effect.
    EXPECT_EQ(plain->getComponent<engine::RectTransform>(), nullptr);

    capture.clear();
    run("setRectTransformSize(5, 10, 10);");
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Function_setRectTransformSize requires RectTransform "));
}

TEST_F(ArrayAndUIFunctionsTest, ScreenPointsInARectangle)
{
    engine::InputInjector::setScreenSize(800, 600); // the scaler's reference size: one pixel per unit
    // The canvas centre is at (400, 300) and the panel lies (100, 50) from it. The point (510,
    // 345) is therefore 10 right of and 5 below the panel's pivot. The handler brings the canvases
    // up to date itself, so the point can be converted in the same script that created and moved
    // the panel, with no frame in between.
    run(R"(c = createCanvas("Hud"); a = createImageInCanvas(c, "Panel"); setRectTransformXY(a, 100, 50);
           r = screenPointToLocalPointInRectangle(a, makeVec3(510, 345, 7)); s = screenPointToLocalPointInRectangle(c, makeVec3(400, 300, 0));)");
    ASSERT_TRUE(var("r") && var("r")->isVec3());
    EXPECT_NEAR(var("r")->getVec3().x, 10.0f, NEAR); // the panel's pivot sits at (500, 350)
    EXPECT_NEAR(var("r")->getVec3().y, -5.0f, NEAR);
    // Compared exactly, since the handler writes a plain zero and never passes on the 7 of the
    // screen point.
    EXPECT_EQ(var("r")->getVec3().z, 0.0f);
    EXPECT_NEAR(var("s")->getVec3().x, 0.0f, NEAR);
    EXPECT_NEAR(var("s")->getVec3().y, 0.0f, NEAR);
}

TEST_F(ArrayAndUIFunctionsTest, DressingAButton)
{
    const auto sprite =
        engine::Sprite::create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    sprite->name = "Star";
    given = {{"t", ScriptValue::make(std::make_shared<SVMObjectAccessor>(sprite))}};
    // A fresh button has neither image nor child, so this one call takes both creating paths: it
    // adds the image and makes it the button's target graphic, then builds the caption child.
    run(R"(c = createCanvas("Menu"); b = createButtonInCanvas(c, "Ok"); setupButtonImageAndText(b, "red", "OK");)");
    engine::GameObject* object = varObject("b");
    ASSERT_NE(object, nullptr);
    auto* button = object->getComponent<engine::Button>();
    auto* image = object->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(button->targetGraphic.get(), image);
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(image->color.g, 0.0f);
    ASSERT_EQ(object->transform().childCount(), 1);
    engine::GameObject& child = object->transform().getChild(0)->gameObject();
    EXPECT_EQ(child.name(), "ButtonText");
    // This pointer and the image's are used again after the later calls, which shows that the same
    // components are changed and not replaced.
    const auto* caption = child.getComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "OK");
    EXPECT_EQ(caption->font, "DefaultFont.ttf");
    const auto* rect = child.getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_EQ(rect->anchorMin().y, 0.0f);
    EXPECT_EQ(rect->anchorMax().x, 1.0f);
    EXPECT_EQ(rect->anchorMax().y, 1.0f);
    EXPECT_NEAR(rect->offsetMin().x, 0.0f, NEAR);
    EXPECT_NEAR(rect->offsetMax().y, 0.0f, NEAR);

    // Again with a sprite: the same image and caption, only sprite and text change.
    given = {{"b", var("b")}, {"t", given[0].second}};
    // Each run() starts a new file, so the button and the sprite have to be handed in again. The
    // alignment name is matched whatever its case, and the size 22.8 is cut to 22.
    run(R"(setupButtonImageAndText(b, t, "Go"); setButtonTextAlign(b, "middlecenter"); setButtonTextSize(b, 22.8);)");
    EXPECT_EQ(object->getComponent<engine::Image>(), image);
    EXPECT_EQ(object->getComponents<engine::Image>().size(), 1u);
    EXPECT_EQ(image->sprite, sprite);
    EXPECT_EQ(image->color.g, 0.0f); // the colour stays
    ASSERT_EQ(object->transform().childCount(), 1);
    EXPECT_EQ(caption->text, "Go");
    EXPECT_EQ(caption->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(caption->fontSize, 22);

    // Anything but a handle is a colour: an unknown name is white.
    call("setupButtonImageAndText", {var("b"), num(3), str("Three")});
    EXPECT_EQ(image->color.g, 1.0f);
    EXPECT_EQ(caption->text, "Three");
    // A handle that holds no sprite clears it.
    call("setupButtonImageAndText", {var("b"), ScriptValue::make(std::make_shared<SVMObjectAccessor>()), str("")});
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(quiet());
}

TEST_F(ArrayAndUIFunctionsTest, ButtonCaptionIsTheFirstChildsTextOnly)
{
    // Built by hand to get a button whose first child is an icon and whose text comes second, an
    // order the script built-ins above do not produce.
    engine::GameObject* canvas = engine::GameObject::create("Menu");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* object = engine::GameObject::create("Quit", &canvas->transform());
    object->addComponent<engine::Button>();
    engine::GameObject* icon = engine::GameObject::create("Icon", &object->transform());
    icon->addComponent<engine::Image>();
    engine::GameObject* label = engine::GameObject::create("Label", &object->transform());
    auto* text = label->addComponent<engine::Text>();
    text->text = "before";

    // Since the button already has children, no caption is created, and since the first child has
    // no text, the caption step is skipped. The image is still added and coloured, so a missing
    // caption does not stop the rest.
    call("setupButtonImageAndText", {on(object), str("blue"), str("after")});
    call("setButtonTextAlign", {on(object), str("LowerRight")});
    call("setButtonTextSize", {on(object), num(30)});
    EXPECT_EQ(text->text, "before"); // the second child is not searched
    // Upper left and size 14 are what an untouched text starts with, so these two checks show that
    // neither setter reached the label.
    EXPECT_EQ(text->alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(text->fontSize, 14);
    EXPECT_EQ(object->transform().childCount(), 2); // and no caption is made
    EXPECT_EQ(object->getComponent<engine::Image>()->color.b, 1.0f);

    // Without a button: silently nothing.
    capture.clear();
    for (const char* name : {"setupButtonImageAndText", "setButtonTextAlign", "setButtonTextSize"}) {
        EXPECT_EQ(call(name, {on(icon), str("red"), str("x")}), nullptr);
        EXPECT_EQ(call(name, {num(2)}), nullptr);
        EXPECT_EQ(call(name, {}), nullptr);
    }
    // The icon has an image but no button. Green is still 1, where a red applied by mistake would
    // have made it 0.
    EXPECT_EQ(icon->getComponent<engine::Image>()->color.g, 1.0f);
    EXPECT_TRUE(quiet());
}

TEST_F(ArrayAndUIFunctionsTest, LayoutComponentsAndMaterialTiling)
{
    engine::GameObject* list = engine::GameObject::create("List");
    // The last two calls, one with a number and one with no argument, must pass without a message,
    // unlike the rectangle functions, which log an error.
    run(R"(c = createCanvas("Menu"); a = createImageInCanvas(c, "Row"); addVerticalLayout(c); addLayoutElement(a);
           addVerticalLayout(5); addLayoutElement();)");
    EXPECT_NE(varObject("c")->getComponent<engine::VerticalLayoutGroup>(), nullptr);
    EXPECT_NE(varObject("a")->getComponent<engine::LayoutElement>(), nullptr);
    call("addVerticalLayout", {on(list)});
    EXPECT_NE(list->getComponent<engine::VerticalLayoutGroup>(), nullptr);
    EXPECT_TRUE(quiet());

    auto material = std::make_shared<engine::Material>();
    const ScriptValuePtr m = ScriptValue::make(std::make_shared<SVMObjectAccessor>(material));
    // The vector supplies (2, 3); its third component and the extra 9 are not used. The next call
    // gives the same pair as two separate numbers.
    call("setMaterialTiling", {m, ScriptValue::make(engine::Vector3{2, 3, 4}), num(9)});
    EXPECT_EQ(material->mainTextureScale().x, 2.0f);
    EXPECT_EQ(material->mainTextureScale().y, 3.0f);
    call("setMaterialTiling", {m, num(0.5f), num(4)});
    EXPECT_EQ(material->mainTextureScale().x, 0.5f);
    EXPECT_EQ(material->mainTextureScale().y, 4.0f);
    for (const ScriptValuePtr& first : {num(1), on(list), ScriptValuePtr()}) {
        capture.clear();
        EXPECT_EQ(call("setMaterialTiling", {first, num(2), num(2)}), nullptr);
        EXPECT_TRUE(logged(engine::LogLevel::Error, "Function_setMaterialTiling requires Material"));
    }
}

// ---- media

TEST_F(ArrayAndUIFunctionsTest, FindingDownloadedAndLoadedMedia)
{
    // Finished and pending entries are put straight into the manager's table, so the lookups run
    // without any transfer and the addresses serve only as keys.
    ScriptManager& manager = ScriptManager::Singleton();
    auto note = std::make_shared<ScriptDownload>();
    note->type = ScriptDownloadType::String;
    note->state = ScriptDownloadState::Success;
    note->textString = "hello";
    manager.downloads["http://host/note"] = note;
    auto picture = std::make_shared<ScriptDownload>();
    picture->type = ScriptDownloadType::Sprite;
    picture->state = ScriptDownloadState::Success;
    // The entry is of the sprite kind but carries just a texture. findSprite has to return a
    // sprite built on it, while findTexture hands out this very texture from the same entry.
    picture->texture = std::make_shared<engine::Texture2D>(2, 2);
    manager.downloads["http://host/pic"] = picture;
    // Left with its default state, which the lookup reports as pending.
    auto pending = std::make_shared<ScriptDownload>();
    manager.downloads["http://host/later"] = pending;

    run(R"(r = findString("http://host/note"); s = findString("http://host/none"); t = findString("http://host/later");
           a = findSprite("http://host/pic"); b = findTexture("http://host/pic"); c = findSprite("http://host/none");)");
    EXPECT_EQ(varText("r"), "hello");
    ASSERT_NE(var("s"), nullptr);
    // A miss yields an empty string value and not nothing, so a script can use the result as text
    // without testing it first.
    EXPECT_EQ(var("s")->type, ValueType::String);
    EXPECT_EQ(varText("s"), "");
    EXPECT_EQ(varText("t"), "");
    ASSERT_NE(var("a")->getSprite(), nullptr);
    EXPECT_EQ(var("a")->getSprite()->texture(), picture->texture);
    EXPECT_EQ(var("b")->valueGo->tex, picture->texture);
    ASSERT_EQ(var("c")->type, ValueType::SVMObject); // a handle that holds nothing
    EXPECT_EQ(var("c")->getSprite(), nullptr);
    EXPECT_TRUE(logged(engine::LogLevel::Info, "findDownloaded: no such download http://host/none!"));
    EXPECT_TRUE(logged(engine::LogLevel::Info, "findDownloaded: this download is pending http://host/later!"));
    // A failed lookup is information only, because a script may ask repeatedly while a download is
    // still under way.
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;

    // Loaded textures by exact name, the first of equals.
    auto bark = std::make_shared<engine::Texture2D>(1, 1);
    bark->name = "Bark";
    auto barkToo = std::make_shared<engine::Texture2D>(1, 1);
    barkToo->name = "Bark";
    engine::Texture2D unshared(1, 1); // no shared owner to hand out
    unshared.name = "Loose";
    EXPECT_EQ(call("findTextureInAssets", {str("Bark")})->valueGo->tex, bark);
    // Differs from the loaded name only in the case of its first letter, and is not found. The
    // result is still a handle, one that holds no texture.
    const ScriptValuePtr none = call("findTextureInAssets", {str("bark")});
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->valueGo->tex, nullptr);
    EXPECT_EQ(call("findTextureInAssets", {str("Loose")})->valueGo->tex, nullptr);
}

} // namespace
} // namespace SVM
