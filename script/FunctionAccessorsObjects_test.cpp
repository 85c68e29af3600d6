/*
 * Exercises the script functions that work on game objects, from creation and lookup to
 * components, reflected fields, messages and transforms. Each test builds a small scene, then
 * reaches the functions through script text given to run() or through call() with ready-made
 * values, and checks three things: the returned value, the state of the engine objects, and the
 * lines caught in capture. A registered probe component supplies fields and methods whose values
 * reveal what a script reached. The engine is reset around each test, because names, tags and
 * object counts are looked up across the whole scene.
 */
#include "script/FunctionAccessors.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/TextAsset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "script/GetTypeHelper.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptAST.h"
#include "script/ScriptFile.h"
#include "script/ScriptLinesTesting.h"
#include "script/ScriptManager.h"
#include "script/ScriptRotater.h"
#include "world/PickUpItem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A component of the game's kind whose fields and methods are partly registered: what is not
// registered must stay out of a script's reach.
class ScriptProbe : public engine::Component {
public:
    // Counts deliveries instead of setting a flag, so a message test can tell one call from two.
    void ping() { ++pings; }
    // Left out of the registration below on purpose: sendMessage must refuse it, and hiddenCalls
    // staying 0 proves that it did.
    void hidden() { ++hiddenCalls; }

    // The defaults are distinct and nonzero, so a read that returns a zero or the wrong field is
    // noticed, and a refused write shows as the default still standing.
    float speed = 1.5f;
    int count = 3;
    std::string label = "probe";
    // Reference fields start as null. This matters for writes too, since a field that holds null
    // at the time of the call takes no new reference from a script.
    engine::Transform* target = nullptr;
    engine::GameObject* other = nullptr;
    engine::Image* picture = nullptr;
    engine::RigidBody* body = nullptr;
    // Three different components, so a conversion that swaps or repeats an axis fails the
    // comparison.
    engine::Vector3 offset{1.0f, 2.0f, 3.0f};
    float secret = 7.0f; // not registered
    int pings = 0;
    int hiddenCalls = 0;
    // Read through getFieldValue with a number in place of the object, which works because a
    // static field needs no instance.
    static inline float shared = 4.0f;
};

// The variable exists for its initializer: registration happens during static initialization,
// before any test body runs. Only members listed here can be reached by name, so a new probe field
// has to be added here as well before a script can see it.
const auto probeType = engine::reflectComponent<ScriptProbe>("ScriptProbe")
                           .field("speed", &ScriptProbe::speed)
                           .field("count", &ScriptProbe::count)
                           .field("label", &ScriptProbe::label)
                           .field("target", &ScriptProbe::target)
                           .field("other", &ScriptProbe::other)
                           .field("picture", &ScriptProbe::picture)
                           .field("body", &ScriptProbe::body)
                           .field("offset", &ScriptProbe::offset)
                           .staticField("shared", &ScriptProbe::shared)
                           .method("ping", &ScriptProbe::ping);

} // namespace

namespace SVM {
namespace {

// An absolute bound for each component, so -0.00005 passes as 0. Angles are compared as plain
// numbers without wrapping: 360 would not match 0.
constexpr float NEAR = 1e-4f; // vector comparisons [Units: m or degrees]

// Compares one axis at a time, so a failure names the component that is off and the others are
// still reported.
void expectNear(const engine::Vector3& a, const engine::Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, NEAR);
    EXPECT_NEAR(a.y, b.y, NEAR);
    EXPECT_NEAR(a.z, b.z, NEAR);
}

// GoogleTest builds a new fixture for each test, so script variables do not carry over between
// tests. Protected inheritance from ScriptLines is enough, because TEST_F derives each test from
// this class and can therefore use run(), call(), var() and capture directly.
class ObjectFunctionsTest : public ::testing::Test, protected ScriptLines {
protected:
    // Lines run in run() of a new file whose statics r, s and t the test reads.
    ObjectFunctionsTest() : ScriptLines("Objects", "static_var r; static_var s; static_var t; ") {}
    // Runs after the constructor and before the test body. Tests that expect exact numbers of
    // objects, such as two holders of a component, depend on starting without objects of an
    // earlier test.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
};

// Guards the names as scripts spell them. Renaming an entry on the C++ side breaks existing
// scripts, so the spelling here is part of the interface, getSibilingIndex included.
TEST_F(ObjectFunctionsTest, EveryNameIsRegistered)
{
    const char* const names[] = {"createGameObject",
                                 "createCube",
                                 "createSphere",
                                 "createPlane",
                                 "createCapsule",
                                 "createCylinder",
                                 "instantiate",
                                 "findPrefabByName",
                                 "findPrefabByNameAndInstantiate",
                                 "destroyGameObject",
                                 "findGameObjectByName",
                                 "findGameObjects",
                                 "findGameObjectsWithTag",
                                 "findGameObjectsWithComponent",
                                 "findFirstWithComponent",
                                 "getChildCount",
                                 "getChild",
                                 "getChildrenOf",
                                 "findChild",
                                 "findDeepChild",
                                 "getSibilingIndex",
                                 "setAsFirstSibling",
                                 "setAsLastSibling",
                                 "setGameObjectActive",
                                 "isActiveInHierarchy",
                                 "isGameObject",
                                 "addComponent",
                                 "getComponent",
                                 "getObjectProperty",
                                 "setObjectProperty",
                                 "getFieldValue",
                                 "setFieldValue",
                                 "sendMessage",
                                 "sendMessageUpwards",
                                 "setColliderEnabled",
                                 "makeSureHasConvexMeshCollider",
                                 "setPosition",
                                 "setLocalPosition",
                                 "setEulerAngles",
                                 "addToEulerAngles",
                                 "setScale",
                                 "setTransformIdentity",
                                 "translate",
                                 "translateSelf",
                                 "translateWorld",
                                 "rotateWorld",
                                 "rotateSelf",
                                 "lookAt",
                                 "transformPoint",
                                 "inverseTransformPoint",
                                 "transformDirection",
                                 "inverseTransformDirection",
                                 "transformVector",
                                 "inverseTransformVector",
                                 "distanceBetween",
                                 "rotateTowardsLocalEulerAngles"};
    // The first loop only looks names up and uses EXPECT, so one run lists all absent names. The
    // second checks neither result nor log; it fails only if a call with an empty argument list
    // crashes or throws.
    for (const char* name : names)
        EXPECT_TRUE(FunctionAccessors::api().hasFunction(name)) << name;
    // Every one accepts a call written without arguments.
    for (const char* name : names)
        call(name, {});
}

// Follows objects from a script call to the engine and back: what creation attaches, what a copy
// keeps, and when destruction takes effect.
TEST_F(ObjectFunctionsTest, CreatingCopyingAndDestroying)
{
    // The box is moved before it is copied, so the position of the copy shows that instantiate
    // keeps the placement of its source.
    run(R"(r = createGameObject("Lamp"); s = createCube("Box"); setPosition(s, 1, 2, 3);
           t = instantiate(s);)");
    engine::GameObject* lamp = varObject("r");
    // ASSERT rather than EXPECT, because the following lines dereference the pointer and the test
    // has to stop here if it is null.
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name(), "Lamp");
    // Objects made by a script carry an SVMObject from the start, even one created without a
    // shape.
    EXPECT_NE(lamp->getComponent<SVMObject>(), nullptr);
    expectNear(lamp->transform().position(), {0, 0, 0});
    engine::GameObject* box = varObject("s");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "Box");
    EXPECT_NE(box->getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(box->getComponent<engine::Collider>(), nullptr);
    engine::GameObject* copy = varObject("t");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, box);
    EXPECT_EQ(copy->name(), "Box(Clone)"); // the engine names copies
    EXPECT_EQ(copy->transform().parent(), nullptr);
    expectNear(copy->transform().position(), {1, 2, 3});

    // An empty list is a call without arguments, while a list holding nullptr is a call whose
    // argument is present but null. The two give different messages, and a number in place of an
    // object gives a third.
    const struct {
        std::vector<ScriptValuePtr> args;
        const char* error;
    } refused[] = {
        {{}, "Function_instantiate: requires one argument, 0 given"},
        {{nullptr}, "Function_instantiate: given argument 0 is NULL"},
        {{num(3)}, "Function_instantiate: No gameobject."},
    };
    for (const auto& c : refused) {
        // Without this, a message logged for an earlier row could satisfy the check of a later
        // one.
        capture.clear();
        EXPECT_EQ(call("instantiate", c.args), nullptr);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.error)) << c.error;
    }

    // A script may destroy any object it can find, the player's included.
    engine::GameObject* player = engine::GameObject::create("Player");
    // The script below hands the result of the tag search straight to destroyGameObject, so with a
    // match that result has to work as an object handle.
    player->setTag("Player");
    run(R"(destroyGameObject(findGameObjectsWithTag("Player")); destroyGameObject(5);)");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Function_destroyGameObject: No gameobject."));
    // Destruction is deferred: right after the script the object still exists and is only marked,
    // which is why the pointer may still be used here. The engine step below completes it, and
    // from then on player must not be dereferenced.
    EXPECT_TRUE(player->isDestroyPending());
    engine::Engine::step(0.1f);
    EXPECT_EQ(engine::GameObject::find("Player"), nullptr);
}

// Pins down how each search reports that it found nothing. The forms differ: an empty array, a
// value of type Null, or no value at all, and a caller that tests for one of them misses the
// others.
TEST_F(ObjectFunctionsTest, FindingObjects)
{
    engine::GameObject* hidden = engine::GameObject::create("Template");
    hidden->setActive(false);
    // Two objects share a name but only the first has the tag, so the name search must give 2 and
    // the tag search must pick one.
    engine::GameObject::create("Crate")->setTag("Loot");
    engine::GameObject::create("Crate");
    run(R"(r = findGameObjects("Barrel"); s = findGameObjectsWithTag("Nothing"); t = findGameObjectByName("Barrel");)");
    ASSERT_NE(var("r"), nullptr);
    ASSERT_TRUE(var("r")->isArray());
    EXPECT_TRUE(var("r")->valueGo->array->empty()); // an empty list...
    EXPECT_TRUE(holdsNothing("s"));                 // ...while the tag search returned nothing
    // A value exists here and its type is Null, unlike the prefab searches below, which return a
    // null pointer. Dereferencing is right in this case and would crash in the other.
    EXPECT_EQ(var("t")->type, ValueType::Null);

    // Names match exactly, case included: Crate gives both objects, crate gives none.
    EXPECT_EQ(call("findGameObjects", {str("Crate")})->valueGo->array->size(), 2u);
    EXPECT_EQ(call("findGameObjects", {str("crate")})->valueGo->array->size(), 0u);
    EXPECT_EQ(call("findGameObjectsWithTag", {str("Loot")})->getGameObject()->name(), "Crate");
    EXPECT_EQ(call("findGameObjectByName", {str("Template")})->type, ValueType::Null); // inactive

    // Templates are found active or not; a copy of one is active only if it was.
    EXPECT_EQ(call("findPrefabByName", {str("Template")})->getGameObject(), hidden);
    engine::GameObject* copy = call("findPrefabByNameAndInstantiate", {str("Template")})->getGameObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, hidden);
    // Both prefab functions return no value for an unknown name, and each warning starts with the
    // name of the function the script called, so the two stay distinguishable in a log.
    EXPECT_EQ(call("findPrefabByName", {str("Ghost")}), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_findPrefabByName: Failed to find Ghost"));
    EXPECT_EQ(call("findPrefabByNameAndInstantiate", {str("Ghost")}), nullptr);
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Warning, "Function_findPrefabByNameAndInstantiate: Failed to find Ghost"));
}

// Covers the two searches by type name, which differ in what they hand out for engine components
// and in how they report an unknown type.
TEST_F(ObjectFunctionsTest, FindingByComponentType)
{
    engine::GameObject* a = engine::GameObject::create("A");
    a->addComponent<ScriptProbe>();
    engine::GameObject* b = engine::GameObject::create("B");
    b->addComponent<ScriptProbe>();
    // Holds the component but is inactive, so the search must leave it out: three objects carry
    // the probe and the expected size is 2.
    engine::GameObject* off = engine::GameObject::create("Off");
    off->addComponent<ScriptProbe>();
    off->setActive(false);
    engine::GameObject::create("Lit")->addComponent<engine::MeshRenderer>();

    const ScriptValuePtr all = call("findGameObjectsWithComponent", {str("ScriptProbe")});
    ASSERT_TRUE(all && all->isArray());
    ASSERT_EQ(all->valueGo->array->size(), 2u);
    // The results are expected in order of creation, which also decides which object
    // findFirstWithComponent returns further down.
    EXPECT_EQ((*all->valueGo->array)[0]->getGameObject(), a);
    EXPECT_EQ((*all->valueGo->array)[1]->getGameObject(), b);
    // The list form does give the holder of an engine component, found by its short name, where
    // the single form below returns nothing for the same type.
    EXPECT_EQ(call("findGameObjectsWithComponent", {str("MeshRenderer")})->valueGo->array->size(), 1u);

    EXPECT_EQ(call("findFirstWithComponent", {str("ScriptProbe")})->getGameObject(), a);
    // An engine component is found but not given: only behaviours are.
    EXPECT_EQ(call("findFirstWithComponent", {str("MeshRenderer")}), nullptr);

    // An unknown type gives no value from either function, but the level and the wording differ:
    // the list form warns, the single form logs an error.
    EXPECT_EQ(call("findGameObjectsWithComponent", {str("Nope")}), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "There is no type called Nope"));
    EXPECT_EQ(call("findFirstWithComponent", {str("Nope")}), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Type Nope is not known."));
}

// Spells out which written names resolve to a type. Other functions that take a type name, such as
// getFieldValue and addComponent, are used in this file with the short forms listed here.
TEST_F(ObjectFunctionsTest, TypeLookupOrder)
{
    // The second column is the full registered name, not the name asked for. Transform therefore
    // expects engine.Transform, while SVMObject resolves only when its namespace is written out,
    // so the short form works for the engine namespace and not for SVM.
    const struct {
        const char* name;
        const char* found; // empty: none
    } cases[] = {
        {"PickUpItem", "PickUpItem"}, // a game class by its plain name
        {"ScriptProbe", "ScriptProbe"},
        {"Transform", "engine.Transform"}, // an engine component by its short name
        {"engine.MeshRenderer", "engine.MeshRenderer"},
        {"SVM.SVMObject", "SVM.SVMObject"}, // one in a namespace with it
        {"SVMObject", ""},                  // and only so
        {"SVM::SVMObject", ""},             // written with a dot
        {"SVM.NoSuchThing", ""},
        {"transform", ""}, // names are exact
        {"", ""},
    };
    for (const auto& c : cases) {
        const engine::TypeInfo* type = GetTypeHelper::GetType(c.name);
        EXPECT_EQ(type != nullptr ? type->name : std::string(), c.found) << c.name;
    }
}

// Walks one tree, Root with c0, c1 and c2, and deep below c1, through the child functions, with
// the edge cases of the index and of the object argument.
TEST_F(ObjectFunctionsTest, Hierarchy)
{
    engine::GameObject* root = engine::GameObject::create("Root");
    for (const char* name : {"c0", "c1", "c2"})
        engine::GameObject::create(name, &root->transform());
    // Placed one level further down, so that a search among direct children and a search of the
    // whole subtree give different answers.
    engine::GameObject::create("deep", &root->transform().getChild(1)->transform());
    // The index 2.7 is cut to 2 and gives c2. The child count, 3, is one past the last valid index
    // and must warn instead of reading beyond the children.
    run(R"(o = findGameObjectByName("Root"); r = getChild(o, 2.7); s = getChild(o, getChildCount(o));
           t = getChildrenOf(o);)");
    ASSERT_NE(varObject("r"), nullptr);
    EXPECT_EQ(varObject("r")->name(), "c2");
    EXPECT_TRUE(holdsNothing("s"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_getChild: child index out of range"));
    ASSERT_TRUE(var("t")->isArray());
    ASSERT_EQ(var("t")->valueGo->array->size(), 3u);
    EXPECT_EQ((*var("t")->valueGo->array)[1]->getGameObject()->name(), "c1");

    const ScriptValuePtr o = on(root);
    // A null warning marks the one row that must succeed. The others separate a call that is too
    // short, a null argument, a value that is no object, and an index out of range.
    const struct {
        std::vector<ScriptValuePtr> args;
        const char* warning;
    } refused[] = {
        {{o}, "Function_getChild: requires NON-null object and indx"},
        {{nullptr, num(0)}, "Function_getChild: requires NON-null object"},
        {{o, nullptr}, "Function_getChild: requires valid index"},
        {{num(1), num(0)}, "Function_getChild: requires NON-null object"},
        {{o, num(-0.5f)}, nullptr}, // truncates to 0: the first child
        {{o, num(-1)}, "Function_getChild: child index out of range"},
        {{o, num(NAN)}, "Function_getChild: child index out of range"},
    };
    // The accepted row must log nothing, and each refused row must log exactly one line, so a
    // check that warns and then falls through to a second warning fails too.
    for (const auto& c : refused) {
        capture.clear();
        const ScriptValuePtr child = call("getChild", c.args);
        if (c.warning == nullptr) {
            EXPECT_EQ(child->getGameObject()->name(), "c0");
            EXPECT_TRUE(capture.lines().empty());
        } else {
            EXPECT_EQ(child, nullptr) << c.warning;
            ASSERT_EQ(capture.lines().size(), 1u) << c.warning;
            EXPECT_EQ(capture.lines()[0].text, c.warning);
        }
    }
    EXPECT_EQ(call("getChildCount", {num(1)}), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_getChildCount: requires NON-null object"));
    EXPECT_EQ(call("getChildrenOf", {}), nullptr);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_getChildrenOf: requires NON-null object"));

    // findChild takes a path from the given object, so c1/deep is found and deep alone is not.
    // findDeepChild looks through the levels below and needs only the name.
    EXPECT_EQ(call("findChild", {o, str("c1/deep")})->getGameObject()->name(), "deep");
    EXPECT_EQ(call("findChild", {o, str("deep")}), nullptr);
    EXPECT_EQ(call("findDeepChild", {o, str("deep")})->getGameObject()->name(), "deep");
    EXPECT_EQ(call("findDeepChild", {num(1), str("deep")}), nullptr);

    // The handle is fetched once and reused while the order changes, so it has to follow the
    // object and not its index: c2 goes from 2 to 0 and back to 2.
    const ScriptValuePtr c2 = call("getChild", {o, num(2)});
    EXPECT_EQ(call("getSibilingIndex", {c2})->getFloatValue(), 2.0f);
    call("setAsFirstSibling", {c2});
    EXPECT_EQ(call("getSibilingIndex", {c2})->getFloatValue(), 0.0f);
    call("setAsLastSibling", {c2});
    // Asks the engine directly, so the reorder is confirmed without relying on getSibilingIndex.
    EXPECT_EQ(root->transform().getChild(2)->gameObject().name(), "c2");
    EXPECT_EQ(call("getSibilingIndex", {str("x")}), nullptr);
}

// Separates an object's own active flag from its state in the hierarchy, and checks that the yes
// or no functions answer 0 or 1 even for bad input.
TEST_F(ObjectFunctionsTest, Activity)
{
    engine::GameObject* parent = engine::GameObject::create("P");
    engine::GameObject* child = engine::GameObject::create("C", &parent->transform());
    const ScriptValuePtr p = on(parent);
    const ScriptValuePtr c = on(child);
    call("setGameObjectActive", {p, num(0)});
    EXPECT_FALSE(parent->activeSelf());
    // The child itself was never switched off; it counts as inactive because its parent is.
    EXPECT_EQ(call("isActiveInHierarchy", {c})->getFloatValue(), 0.0f);
    call("setGameObjectActive", {p, str("yes")}); // active unless false
    EXPECT_EQ(call("isActiveInHierarchy", {c})->getFloatValue(), 1.0f);
    // Null gives the number 0 and not an empty result, so a script can use the answer in a
    // condition without checking it first.
    EXPECT_EQ(call("isActiveInHierarchy", {nullptr})->getFloatValue(), 0.0f);
    EXPECT_EQ(call("isGameObject", {c})->getFloatValue(), 1.0f);
    EXPECT_EQ(call("isGameObject", {num(1)})->getFloatValue(), 0.0f);
    EXPECT_EQ(call("isGameObject", {})->getFloatValue(), 0.0f);
    // Destroys at once, without waiting for a step. The handle c was made earlier and is still
    // held, and it must now report that it no longer refers to an object.
    engine::Object::destroyImmediate(child);
    EXPECT_EQ(call("isGameObject", {c})->getFloatValue(), 0.0f);

    const struct {
        std::vector<ScriptValuePtr> args;
        const char* error;
    } refused[] = {
        {{}, "Function_setGameObjectActive: requires GO"},
        {{p}, "Function_setGameObjectActive: requires two arguments"},
        {{nullptr, num(0)}, "Function_setGameObjectActive: requires GO"},
        {{num(2), num(0)}, "Function_setGameObjectActive: requires GO"},
    };
    for (const auto& r : refused) {
        capture.clear();
        call("setGameObjectActive", r.args);
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, r.error)) << r.error;
    }
    // The parent was switched on again above, and two of the refused calls carry a 0 that would
    // switch an object off, so this shows that no refused call got through to it.
    EXPECT_TRUE(parent->activeSelf());
}

// Covers adding and fetching components by name, including unknown names, repeated adds, and the
// difference between a missing value and a handle that refers to nothing.
TEST_F(ObjectFunctionsTest, Components)
{
    run(R"(o = createGameObject("O"); r = addComponent(o, "Light"); s = addComponent(o, "Rigidbody");
           t = addComponent(o, "Rigidbody");)");
    EXPECT_EQ(var("r")->type, ValueType::Null);
    // Adding a component of an unknown class is silent and gives a Null value. Fetching one of the
    // same class, further down, logs an error.
    EXPECT_EQ(capture.count(engine::LogLevel::Warning) + capture.count(engine::LogLevel::Error), 0);
    ASSERT_NE(var("s")->valueGo, nullptr);
    ASSERT_NE(var("t")->valueGo, nullptr);
    // A second add of Rigidbody does not attach a second body. The script receives a new handle
    // each time, but both lead to the same component, so the count on the object stays 1.
    EXPECT_NE(var("s")->valueGo, var("t")->valueGo); // two handles...
    EXPECT_NE(var("s")->valueGo->rb.get(), nullptr);
    EXPECT_EQ(var("s")->valueGo->rb.get(), var("t")->valueGo->rb.get()); // ...on one body
    engine::GameObject* o = var("s")->getGameObject();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponents<engine::RigidBody>().size(), 1u);

    run(R"(o = findGameObjectByName("O"); r = getComponent(o, "Light"); s = addComponent(o, "MeshRenderer");
           t = getComponent(o, "MeshRenderer");)");
    EXPECT_EQ(var("r")->type, ValueType::Null);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Unknown component class Light"));
    EXPECT_EQ(var("s")->getMeshRenderer(), o->getComponent<engine::MeshRenderer>());
    EXPECT_EQ(var("t")->getMeshRenderer(), o->getComponent<engine::MeshRenderer>());

    // The image has to be there before the button is added, since the add is expected to pick it
    // up as the button's target graphic.
    o->addComponent<engine::Image>();
    const ScriptValuePtr button = call("addComponent", {on(o), str("Button")});
    ASSERT_NE(button->getButton(), nullptr);
    EXPECT_EQ(button->getButton()->targetGraphic, o->getComponent<engine::Image>());
    EXPECT_EQ(call("getComponent", {on(o), str("Image")})->getImage(), o->getComponent<engine::Image>());
    // Text is a known class that this object lacks. The result is a real value whose getText() is
    // null, so testing only the returned pointer does not tell whether the component exists.
    EXPECT_EQ(call("getComponent", {on(o), str("Text")})->getText(), nullptr); // a handle on nothing

    // Starts the error count afresh: the three bad calls below must add one error each, which
    // gives the 3 checked after them.
    capture.clear();
    EXPECT_EQ(call("addComponent", {num(1), str("Rigidbody")})->type, ValueType::Null);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "addComponent - first argument should be an object"));
    // A null object gives no value at all, whereas a number in its place, on the next line, gives
    // a value of type Null.
    EXPECT_EQ(call("getComponent", {nullptr, str("Image")}), nullptr);
    EXPECT_EQ(call("getComponent", {num(1), str("Image")})->type, ValueType::Null);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 3);

    // A cube already comes with a collider, so it can be switched off and on without adding one
    // first.
    engine::GameObject* cube = call("createCube", {str("C")})->getGameObject();
    call("setColliderEnabled", {on(cube), num(0)});
    EXPECT_FALSE(cube->getComponent<engine::Collider>()->isEnabled());
    call("setColliderEnabled", {on(cube), num(1)});
    EXPECT_TRUE(cube->getComponent<engine::Collider>()->isEnabled());
    call("setColliderEnabled", {str("C"), num(1)});
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_setColliderEnabled: NULL object given"));
    call("makeSureHasConvexMeshCollider", {nullptr});
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Warning, "Function_makeSureHasConvexMeshCollider: NULL object given"));
}

// Properties are set and read by free names: name and hp go through the same pair of functions,
// and the number 5 reads back as the text 5. The later statements use 3 as the object; the write
// only warns, so the script goes on and the read gives nothing.
TEST_F(ObjectFunctionsTest, ObjectProperties)
{
    run(R"(o = createGameObject("O"); setObjectProperty(o, "name", "Renamed"); setObjectProperty(o, "hp", 5);
           r = getObjectProperty(o, "name"); s = getObjectProperty(o, "hp"); setObjectProperty(3, "name", "x");
           t = getObjectProperty(3, "name");)");
    EXPECT_EQ(varText("r"), "Renamed");
    EXPECT_EQ(varText("s"), "5");
    EXPECT_TRUE(holdsNothing("t"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_setObjectProperty: NULL object given!"));
}

// Describes the reach of getFieldValue and setFieldValue: which kinds of field can be read, which
// can be written, and how the current content of a field decides what a write does.
TEST_F(ObjectFunctionsTest, FieldsReachOnlyWhatIsRegistered)
{
    engine::GameObject* o = engine::GameObject::create("O");
    auto* probe = o->addComponent<ScriptProbe>();
    auto* pickup = o->addComponent<PickUpItem>();
    pickup->itemValue = 5;
    // A separate object for the reference fields, so a read that returned the owner of the probe
    // instead of the referenced object would be caught.
    engine::GameObject* aim = engine::GameObject::create("Aim");
    probe->target = &aim->transform();
    probe->other = aim;
    // The write of 9 to itemValue is expected to have no effect, and r was read before it; the
    // value in C++ is checked below. Speed is given as text to show that 2.5 is converted.
    run(R"(o = findGameObjectByName("O"); r = getFieldValue(o, "PickUpItem", "itemValue");
           setFieldValue(o, "PickUpItem", "itemValue", 9); setFieldValue(o, "ScriptProbe", "speed", "2.5");
           s = getFieldValue(o, "ScriptProbe", "speed"); t = getFieldValue(o, "ScriptProbe", "target");)");
    EXPECT_EQ(var("r")->type, ValueType::String);
    EXPECT_EQ(varText("r"), "5");                           // a whole number as decimal text
    EXPECT_EQ(pickup->itemValue, 5);                        // and never written from a script
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);                    // a float takes the value as a number
    EXPECT_EQ(var("s")->type, ValueType::Float);            //
    EXPECT_EQ(varObject("t"), aim);                         // a transform gives a handle on its object
    EXPECT_EQ(capture.count(engine::LogLevel::Warning), 0); // none of this is worth a line

    const ScriptValuePtr h = on(o);
    EXPECT_EQ(call("getFieldValue", {h, str("ScriptProbe"), str("label")})->getStringValue(), "probe");
    EXPECT_EQ(call("getFieldValue", {h, str("ScriptProbe"), str("other")})->getGameObject(), aim);
    expectNear(call("getFieldValue", {h, str("ScriptProbe"), str("offset")})->getVec3(), {1, 2, 3});
    // A registered reference that is null reads as no value, and so does a component the object
    // lacks, so a script cannot tell the two apart by the result.
    EXPECT_EQ(call("getFieldValue", {h, str("ScriptProbe"), str("body")}), nullptr); // null reference
    EXPECT_EQ(call("getFieldValue", {num(0), str("ScriptProbe"), str("shared")})->getFloatValue(), 4.0f);
    EXPECT_EQ(call("getFieldValue", {on(aim), str("ScriptProbe"), str("speed")}), nullptr); // no such component

    // Writes go by the class of what the field holds now.
    engine::GameObject* next = engine::GameObject::create("Next");
    call("setFieldValue", {h, str("ScriptProbe"), str("target"), on(next)});
    EXPECT_EQ(probe->target, &next->transform());
    // A string refers to no object, so the reference is cleared and not left as it was. This is a
    // one-way step, as the next write shows: with null in the field there is no class to go by,
    // and a script can no longer set it.
    call("setFieldValue", {h, str("ScriptProbe"), str("other"), str("not an object")});
    EXPECT_EQ(probe->other, nullptr);
    call("setFieldValue", {h, str("ScriptProbe"), str("other"), on(next)}); // null holds no reference now
    EXPECT_EQ(probe->other, nullptr);
    call("setFieldValue", {h, str("ScriptProbe"), str("offset"), vec(4, 5, 6)});
    expectNear(probe->offset, {4, 5, 6});
    // Text and whole-number fields can be read but keep their value when written: label stays
    // probe and count stays 3, without an error being asserted here.
    call("setFieldValue", {h, str("ScriptProbe"), str("label"), str("new")});
    EXPECT_EQ(probe->label, "probe");
    call("setFieldValue", {h, str("ScriptProbe"), str("count"), num(8)});
    EXPECT_EQ(probe->count, 3);

    // A component field takes the same component of the value's object, and nothing without one.
    probe->body = o->addComponent<engine::RigidBody>();
    // The object next has no rigid body yet, so the old reference stays. That differs from the
    // field other above, which a value without an object clears. After the body is added, the same
    // call succeeds.
    call("setFieldValue", {h, str("ScriptProbe"), str("body"), on(next)});
    EXPECT_EQ(probe->body, o->getComponent<engine::RigidBody>());
    auto* nextBody = next->addComponent<engine::RigidBody>();
    call("setFieldValue", {h, str("ScriptProbe"), str("body"), on(next)});
    EXPECT_EQ(probe->body, nextBody);

    // Outside the registry nothing is reached; one line names the type and the member.
    capture.clear();
    EXPECT_EQ(call("getFieldValue", {h, str("ScriptProbe"), str("secret")}), nullptr);
    call("setFieldValue", {h, str("ScriptProbe"), str("secret"), num(1)});
    EXPECT_EQ(probe->secret, 7.0f);
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Type ScriptProbe dont have field secret."));
    call("getFieldValue", {h, str("Nope"), str("speed")});
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Type Nope is not known."));
}

// Checks who receives a message: sendMessage reaches the given object only, sendMessageUpwards
// also its parent, and neither runs a method that is not registered.
TEST_F(ObjectFunctionsTest, MessagesReachOnlyRegisteredMethods)
{
    engine::GameObject* parent = engine::GameObject::create("Parent");
    auto* up = parent->addComponent<ScriptProbe>();
    engine::GameObject* child = engine::GameObject::create("Child", &parent->transform());
    auto* probe = child->addComponent<ScriptProbe>();
    engine::GameObject* bare = engine::GameObject::create("Bare");

    call("sendMessage", {on(child), str("ping")});
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(up->pings, 0);
    // The child hears the message as well as the parent, so its count goes from 1 to 2 while the
    // parent's goes from 0 to 1.
    call("sendMessageUpwards", {on(child), str("ping")});
    EXPECT_EQ(probe->pings, 2);
    EXPECT_EQ(up->pings, 1);
    EXPECT_TRUE(capture.lines().empty());

    // Two ways to have no receiver: the component is there but the method is not registered, or no
    // component on the object has the method. Each expected text stops at the opening bracket
    // because a list of the object's types follows, hence the starts_with check.
    const struct {
        const char* name;
        engine::GameObject* object;
        const char* method;
        const char* warning;
    } refused[] = {
        {"sendMessage", child, "hidden", "Function_sendMessage: no registered method hidden on Child ("},
        {"sendMessageUpwards", bare, "ping", "Function_sendMessageUpwards: no registered method ping on Bare ("},
    };
    for (const auto& c : refused) {
        capture.clear();
        call(c.name, {on(c.object), str(c.method)});
        ASSERT_EQ(capture.lines().size(), 1u) << c.warning;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(capture.lines()[0].text.starts_with(c.warning)) << capture.lines()[0].text;
    }
    // Reads the line left by the last row, for Bare, since the log is cleared only at the start of
    // each round. The size check after the next call relies on that same single line: a call on a
    // number must not add another.
    EXPECT_NE(capture.lines()[0].text.find("engine.Transform"), std::string::npos); // the types it has
    EXPECT_EQ(probe->hiddenCalls, 0);
    call("sendMessage", {num(1), str("ping")}); // not an object: nothing
    EXPECT_EQ(capture.lines().size(), 1u);
}

// Covers the three ways to give a position or an angle, namely a source object, a vector or three
// numbers, and the errors for arguments that do not fit.
TEST_F(ObjectFunctionsTest, Placement)
{
    engine::GameObject* b = engine::GameObject::create("B");
    b->transform().setPosition({4, 5, 6});
    // Each placement is read back into its own variable before the next one, so all three forms
    // can be checked after a single run.
    run(R"(a = createGameObject("A"); b = findGameObjectByName("B"); setPosition(a, b); r = a.position;
           setPosition(a, makeVec3(1, 2, 3)); s = a.position; setPosition(a, 7, 8, 9); t = a.position;)");
    expectNear(var("r")->getVec3(), {4, 5, 6});
    expectNear(var("s")->getVec3(), {1, 2, 3});
    expectNear(var("t")->getVec3(), {7, 8, 9});

    engine::GameObject* a = engine::GameObject::find("A");
    // From here on local and world values differ: with the parent at (4, 5, 6) and not rotated,
    // the local position (0, 1, 0) gives (4, 6, 6) in the world.
    a->transform().setParent(&b->transform());
    call("setLocalPosition", {on(a), vec(0, 1, 0)});
    expectNear(a->transform().position(), {4, 6, 6});
    call("setEulerAngles", {on(a), vec(0, 90, 0)});
    expectNear(a->transform().eulerAngles(), {0, 90, 0});
    // Adds to the present angles instead of replacing them, so 90 and 45 around y give 135.
    call("addToEulerAngles", {on(a), num(0), num(45), num(0)});
    expectNear(a->transform().eulerAngles(), {0, 135, 0});

    // The prefixes are not uniform: some messages begin with Function_ and others with the bare
    // script name. The texts are compared as they stand, from the first character, so a change of
    // wording has to be made here too.
    const struct {
        const char* name;
        std::vector<ScriptValuePtr> args;
        const char* error;
    } refused[] = {
        {"setEulerAngles",
         {on(a)},
         "Function_setEulerAngles - requires two arguments - object and position (vec3, 3 floats or source "
         "gameobject)"},
        {"setPosition", {}, "setPosition - requires two arguments - object and position"},
        {"setLocalPosition", {nullptr, vec(0, 0, 0)}, "Function_setLocalPosition - first argument is NULL"},
        {"setPosition", {on(a), nullptr}, "setPosition - second argument is NULL"},
        {"setPosition", {num(1), vec(0, 0, 0)}, "setPosition - first argument should be an object"},
        {"addToEulerAngles", {num(1), num(0), num(0), num(0)}, "Function_addToEulerAngles: No gameobject."},
        {"rotateWorld", {str("a"), num(0), num(0), num(0)}, "Function_rotateWorld: No gameobject."},
        {"rotateSelf", {}, "Function_rotateSelf: No gameobject."},
        {"setScale", {num(1), num(2)}, "setScale - first argument should be an object"},
    };
    // Some rows pass the real object a with unusable values, so its position is kept here and
    // compared after the loop to show that a refusal moves nothing.
    const engine::Vector3 before = a->transform().position();
    for (const auto& c : refused) {
        capture.clear();
        call(c.name, c.args);
        ASSERT_EQ(capture.lines().size(), 1u) << c.error;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
        EXPECT_TRUE(capture.lines()[0].text.starts_with(c.error)) << capture.lines()[0].text;
    }
    expectNear(a->transform().position(), before);
}

// One object is turned, moved and scaled step by step, and each expectation builds on the state
// left by the steps before it, so the order of the calls cannot be changed freely.
TEST_F(ObjectFunctionsTest, TurningScalingAndMovingInLocalAxes)
{
    engine::GameObject* o = engine::GameObject::create("O");
    const ScriptValuePtr h = on(o);
    call("setEulerAngles", {h, num(0), num(90), num(0)}); // forward is now world +x
    // translate and translateSelf move along the object's own axes, so one unit forward becomes +x
    // after the turn by 90 degrees. translateWorld ignores the rotation and adds to z.
    call("translate", {h, num(0), num(0), num(1)});
    expectNear(o->transform().position(), {1, 0, 0});
    call("translateSelf", {h, vec(0, 0, 1)});
    expectNear(o->transform().position(), {2, 0, 0});
    call("translateWorld", {h, num(0), num(0), num(1)});
    expectNear(o->transform().position(), {2, 0, 1});

    call("rotateSelf", {h, num(0), num(-90), num(0)});
    expectNear(o->transform().forward(), {0, 0, 1});
    // Turns around the world x axis, which tips the forward direction from +z to -y. The transform
    // checks below use this rotation and the position (2, 0, 1).
    call("rotateWorld", {h, num(90), num(0), num(0)});
    expectNear(o->transform().forward(), {0, -1, 0});

    // A single number scales all three axes. It is set before the conversions so that they differ:
    // vectors take the scale, directions do not.
    call("setScale", {h, num(2)});
    expectNear(o->transform().localScale(), {2, 2, 2});
    expectNear(call("transformVector", {h, vec(1, 0, 0)})->getVec3(), {2, 0, 0});
    expectNear(call("transformDirection", {h, vec(0, 0, 1)})->getVec3(), {0, -1, 0});
    // A point takes scale, rotation and position: (0, 0, 1) is doubled to (0, 0, 2), turned to (0,
    // -2, 0) and moved by (2, 0, 1) to (2, -2, 1). The inverse calls below undo the same steps.
    expectNear(call("transformPoint", {h, vec(0, 0, 1)})->getVec3(), {2, -2, 1});
    expectNear(call("inverseTransformPoint", {h, vec(2, -2, 1)})->getVec3(), {0, 0, 1});
    expectNear(call("inverseTransformDirection", {h, vec(0, -1, 0)})->getVec3(), {0, 0, 1});
    expectNear(call("inverseTransformVector", {h, vec(2, 0, 0)})->getVec3(), {1, 0, 0});

    // Clears position, rotation and scale together, which also gives the lookAt checks a start at
    // the origin facing +z.
    call("setTransformIdentity", {h});
    expectNear(o->transform().localPosition(), {0, 0, 0});
    expectNear(o->transform().localScale(), {1, 1, 1});
    expectNear(o->transform().forward(), {0, 0, 1});

    // lookAt: two or three arguments only; the target is a point or an object.
    engine::GameObject* target = engine::GameObject::create("T");
    target->transform().setPosition({5, 0, 0});
    // The first two lookAt calls have one and four arguments and must be ignored. The
    // four-argument one points to -z, so r still being +z proves it had no effect. In the last
    // call up is +x, because the view goes along +y and an up of +y would be parallel to it.
    run(R"(o = findGameObjectByName("O"); lookAt(o); lookAt(o, makeVec3(0, 0, -5), makeVec3(0, 1, 0), 1);
           r = o.forward; lookAt(o, findGameObjectByName("T")); s = o.forward;
           lookAt(o, makeVec3(0, 5, 0), makeVec3(1, 0, 0)); t = o.forward;)");
    expectNear(var("r")->getVec3(), {0, 0, 1});
    expectNear(var("s")->getVec3(), {1, 0, 0});
    expectNear(var("t")->getVec3(), {0, 1, 0});
}

// The call only starts the turn; a ScriptRotater on the object carries it out as the engine steps,
// so the angles are checked both before and after stepping.
TEST_F(ObjectFunctionsTest, RotatingTowardsLocalEulerAnglesTurnsOverTheNextFrames)
{
    engine::GameObject* o = engine::GameObject::create("O");
    run(R"(o = findGameObjectByName("O"); rotateTowardsLocalEulerAngles(o, makeVec3(0, 90, 0), 90);
           rotateTowardsLocalEulerAngles(o, makeVec3(0, 90, 0));)");
    // One rotater, started once (the call without a speed is refused), and nothing turned yet.
    ASSERT_EQ(o->getComponents<ScriptRotater>().size(), 1u);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_rotateTowardsLocalEulerAngles"));
    expectNear(o->transform().localEulerAngles(), {0, 0, 0});
    // Thirty steps of 0.1 add up to 3. The angle must then rest at exactly the target, so a
    // rotater that overshoots or keeps turning fails as well.
    for (int i = 0; i < 30; ++i) {
        engine::Engine::step(0.1f);
    }
    expectNear(o->transform().localEulerAngles(), {0, 90, 0});
}

// From A at (3, 4, 0) the origin is 5 away and (3, 4, 2) is 2 away. The function takes exactly two
// arguments: a third gives a warning and no value, and so does leaving one null, as far as the
// warning goes.
TEST_F(ObjectFunctionsTest, DistanceBetween)
{
    engine::GameObject::create("A")->transform().setPosition({3, 4, 0});
    run(R"(a = findGameObjectByName("A"); r = distanceBetween(a, 7); s = distanceBetween(a, makeVec3(3, 4, 2));
           t = distanceBetween(a, 7, 8);)");
    EXPECT_FLOAT_EQ(var("r")->getFloatValue(), 5.0f); // a number measures to the origin
    EXPECT_FLOAT_EQ(var("s")->getFloatValue(), 2.0f);
    EXPECT_TRUE(holdsNothing("t"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_distanceBetween: requires two arguments"));
    call("distanceBetween", {nullptr, num(1)});
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Function_distanceBetween: argument is NULL"));
}

// Values read by position are counted first: a missing one is a warning and nothing changes.
TEST_F(ObjectFunctionsTest, MissingValuesWarnAndChangeNothing)
{
    engine::GameObject* o = engine::GameObject::create("O");
    auto* probe = o->addComponent<ScriptProbe>();
    const ScriptValuePtr h = on(o);
    // Taken before the calls so that the count after them shows whether createGameObject with a
    // null name still left an object behind.
    const std::size_t objects = engine::GameObject::allGameObjects().size();
    // The rows leave a value out in two ways, by a list that is too short or by a null in its
    // place, as with the middle number of rotateSelf. All but one use the same object, so a change
    // made by any of them shows in the checks after the loop.
    const struct {
        const char* name;
        std::vector<ScriptValuePtr> args;
    } cases[] = {
        {"addToEulerAngles", {h, num(10)}},
        {"rotateWorld", {h, num(10), num(10)}},
        {"rotateSelf", {h, num(10), nullptr, num(10)}},
        {"setPosition", {h, num(1), num(2)}},
        {"setLocalPosition", {h, num(1)}},
        {"translate", {h, num(1), num(2)}},
        {"translateWorld", {h}},
        {"setScale", {h}},
        {"lookAt", {h, vec(1, 0, 0), nullptr}},
        {"setFieldValue", {h, str("ScriptProbe"), str("speed")}},
        {"setGameObjectActive", {h, nullptr}},
        {"createGameObject", {nullptr}},
        {"findChild", {h}},
    };
    for (const auto& c : cases) {
        capture.clear();
        // Each row must give no value and exactly one warning, never an error. Only the middle
        // part of the text is compared, since what stands before and after it varies with the
        // call.
        EXPECT_EQ(call(c.name, c.args), nullptr) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(capture.lines()[0].text.find(": missing argument "), std::string::npos) << c.name;
    }
    // These are the values a new object starts with. Had rotateWorld applied the two numbers it
    // was given before noticing the third was absent, the angles would no longer be zero.
    expectNear(o->transform().position(), {0, 0, 0});
    expectNear(o->transform().eulerAngles(), {0, 0, 0});
    expectNear(o->transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(engine::GameObject::allGameObjects().size(), objects);
}

} // namespace
} // namespace SVM
