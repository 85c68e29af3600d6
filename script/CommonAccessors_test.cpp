/*
 * Checks the common property names on real engine objects: each test wraps an object in a handle,
 * reads or writes by name, and compares the engine's state or the captured log with the expected
 * result. Some writes go straight through the handle, others through a small script run by runOn,
 * which also gives hook names a running file. The fixture resets the engine around each test, and
 * its log capture shows the warnings that writes leave behind.
 */
#include "script/PropertyTables.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/TextAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

namespace SVM {
namespace {

class CommonAccessorsTest : public ::testing::Test {
protected:
    // Reset here as well as in TearDown, so a test starts from a reset engine whatever ran before
    // it.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Each call makes a new handle, so the tests compare the game objects behind handles and not
    // the handle pointers.
    static std::shared_ptr<SVMObjectAccessor> handleOn(engine::GameObject* object)
    {
        return std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object));
    }
    static ScriptValuePtr value(std::shared_ptr<SVMObjectAccessor> handle)
    {
        return ScriptValue::make(std::move(handle));
    }

    // Runs `body` as function run of a file named "Map", on `self`.
    void runOn(engine::GameObject* self, const std::string& body)
    {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->name = "Map";
        // The empty f() stands beside run() so that a body has a function of its own file to name
        // as a hook.
        asset->text = "void run() { " + body + " }\nvoid f() { }";
        ScriptManager& manager = ScriptManager::Singleton();
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test goes on.
        ASSERT_TRUE(manager.runScriptFileOn(self, asset, "run"));
        // The tests look at the results right after this step, so the body must be done within it;
        // the bodies used here contain no waits.
        manager.updateThreads(0.1f);
    }

    // Collects over the whole test, so a test that counts lines has to call clear() first.
    engine::LogCapture capture;
};

// The 38 are 3 directions, 8 under position and origin, 16 under the four other vectors, 7 single
// names and 4 hooks. Asking has() for each name shows that the table, which leaves out entries
// without a getter, took them in.
TEST_F(CommonAccessorsTest, TableHoldsTheThirtyEightNames)
{
    EXPECT_EQ(CommonAccessors::list().size(), 38u);
    for (const auto& entry : CommonAccessors::list())
        EXPECT_TRUE(CommonAccessors::api().has(entry.name)) << entry.name;
    // Index 7 comes after three directions and the four position entries, and 37 is the last; an
    // entry inserted before either one shifts it.
    EXPECT_EQ(CommonAccessors::list()[7].name, "origin");
    EXPECT_EQ(CommonAccessors::list()[37].name, "onTriggerExit");
}

TEST_F(CommonAccessorsTest, DottedWritesChangeOneComponentAndOriginIsPosition)
{
    engine::GameObject* crate = engine::GameObject::create("Crate");
    crate->transform().setPosition({1.0f, 2.0f, 3.0f});
    // The write to y must leave x at 1 and z at 3, and the layer 3.7 loses its fraction and
    // becomes 3.
    runOn(crate, "self.position.y = 5; self.localScale.z = 4; self.layer = 3.7;");
    EXPECT_EQ(crate->transform().position(), engine::Vector3(1.0f, 5.0f, 3.0f));
    EXPECT_EQ(crate->transform().localScale(), engine::Vector3(1.0f, 1.0f, 4.0f));
    EXPECT_EQ(crate->layer(), 3);

    SVMObjectAccessor handle(ScriptManager::getSVMObject(crate));
    // Writes under one name and reads under the other, whole and by component: after origin.x = -1
    // the 8 and 9 of the earlier write must still be there.
    handle.setPropertyValue("origin", ScriptValue::make(engine::Vector3(7.0f, 8.0f, 9.0f)));
    EXPECT_EQ(handle.getPropertyValue("position")->getVec3(), engine::Vector3(7.0f, 8.0f, 9.0f));
    handle.setPropertyValue("origin.x", ScriptValue::make(-1.0f));
    EXPECT_EQ(handle.getPropertyValue("position.x")->getFloatValue(), -1.0f);
    EXPECT_EQ(handle.getPropertyValue("origin")->getVec3(), engine::Vector3(-1.0f, 8.0f, 9.0f));
    // Tells cutting toward zero from rounding down, which would give -1.
    handle.setPropertyValue("layer", ScriptValue::make(-0.5f));
    EXPECT_EQ(handle.getPropertyValue("layer")->getFloatValue(), 0.0f);
}

TEST_F(CommonAccessorsTest, HandlesWithoutTransformFallBack)
{
    SVMObjectAccessor material(std::make_shared<engine::Material>());
    EXPECT_EQ(material.getPropertyValue("position.x"), nullptr); // asks the transform
    EXPECT_EQ(material.getPropertyValue("localScale.y"), nullptr);
    // ASSERT stops the test here, since the next line would otherwise go through a null pointer.
    ASSERT_TRUE(material.getPropertyValue("eulerAngles.x")); // takes the vector's component
    EXPECT_EQ(material.getPropertyValue("eulerAngles.x")->getFloatValue(), 0.0f);
    EXPECT_EQ(material.getPropertyValue("position")->getVec3(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(material.getPropertyValue("childCount")->getFloatValue(), 0.0f);
    EXPECT_EQ(material.getPropertyValue("tag")->getStringValue(), "");

    // The write must reach the material itself, not just the handle. An array has no name to set,
    // so the same write there only warns.
    material.setPropertyValue("name", ScriptValue::make("Rust"));
    EXPECT_EQ(material.mat->name, "Rust");
    SVMObjectAccessor array(std::vector<ScriptValuePtr>{});
    array.setPropertyValue("name", ScriptValue::make("List"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Has no name, can't set List!"));
}

TEST_F(CommonAccessorsTest, ClassnameOfEveryKind)
{
    engine::GameObject* object = engine::GameObject::create("Thing");
    // Three rows have a name in kindName; the other five pass all its checks and end at
    // ErrorClass, the last with a handle that holds nothing.
    const struct {
        SVMObjectAccessor handle;
        const char* expected;
    } cases[] = {
        {SVMObjectAccessor(ScriptManager::getSVMObject(object)), "GameObject"},
        {SVMObjectAccessor(std::make_shared<engine::Material>()), "Material"},
        {SVMObjectAccessor(std::vector<ScriptValuePtr>{}), "Array"},
        {SVMObjectAccessor(object->addComponent<engine::Image>()), "ErrorClass"},
        {SVMObjectAccessor(object->addComponent<engine::Button>()), "ErrorClass"},
        {SVMObjectAccessor(object->addComponent<engine::BoxCollider>()), "ErrorClass"},
        {SVMObjectAccessor(engine::Collision{}), "ErrorClass"},
        {SVMObjectAccessor(), "ErrorClass"},
    };
    for (const auto& c : cases) {
        // The rows are const, but the entries take a non-const handle, so a copy is asked.
        SVMObjectAccessor handle = c.handle;
        EXPECT_EQ(handle.getPropertyValue("classname")->getStringValue(), c.expected);
    }
    SVMObjectAccessor handle(ScriptManager::getSVMObject(object));
    handle.setPropertyValue("classname", ScriptValue::make("Material"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "You can't set classname"));
    EXPECT_EQ(handle.getPropertyValue("classname")->getStringValue(), "GameObject");

    // Cleared so that the count sees only the two writes below: childCount drops its 4 in silence,
    // and the missing name logs one line yet still empties the name.
    capture.clear();
    handle.setPropertyValue("childCount", ScriptValue::make(4.0f));
    handle.setPropertyValue("name", nullptr);
    EXPECT_EQ(object->name(), "");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "Set_name: given NULL argument");
}

TEST_F(CommonAccessorsTest, ParentAndFirstChild)
{
    engine::GameObject* box = engine::GameObject::create("Box");
    engine::GameObject* lid = engine::GameObject::create("Lid");
    engine::GameObject* nail = engine::GameObject::create("Nail");
    SVMObjectAccessor lidHandle(ScriptManager::getSVMObject(lid));

    // At the top level the parent is a handle that holds nothing, not the null value.
    const ScriptValuePtr top = lidHandle.getPropertyValue("parent");
    // The type is asserted first because the lines below go through valueGo, which only an object
    // value has to hold.
    ASSERT_EQ(top->type, ValueType::SVMObject);
    EXPECT_EQ(top->valueGo->getPropertyValue("name")->getStringValue(), "NoNameFound");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "Has no name, can't get!"));
    EXPECT_EQ(top->valueGo->getPropertyValue("position")->getVec3(), engine::Vector3(0.0f, 0.0f, 0.0f));

    lidHandle.setPropertyValue("parent", value(handleOn(box)));
    EXPECT_EQ(lid->transform().parent(), &box->transform());
    EXPECT_EQ(lidHandle.getPropertyValue("parent")->getGameObject(), box);

    // A number is refused with a warning that names its type, and Lid stays in Box.
    lidHandle.setPropertyValue("parent", ScriptValue::make(2.0f));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning,
                                 "parent can't be set to Float because it is not an object (or is null)"));
    EXPECT_EQ(lid->transform().parent(), &box->transform());
    // A material handle is an object value and so passes the check that stopped the number, but
    // its transform is null, which takes Lid out of Box.
    lidHandle.setPropertyValue("parent",
                               value(std::make_shared<SVMObjectAccessor>(std::make_shared<engine::Material>())));
    EXPECT_EQ(lid->transform().parent(), nullptr);

    SVMObjectAccessor boxHandle(ScriptManager::getSVMObject(box));
    // Lid goes back first so that Nail has to move ahead of a child already there. A count of 2
    // shows that Nail was added and Lid kept; reading Nail back shows the reordering.
    lidHandle.setPropertyValue("parent", value(handleOn(box)));
    boxHandle.setPropertyValue("firstChild", value(handleOn(nail)));
    EXPECT_EQ(boxHandle.getPropertyValue("childCount")->getFloatValue(), 2.0f);
    EXPECT_EQ(boxHandle.getPropertyValue("firstChild")->getGameObject(), nail);
    boxHandle.setPropertyValue("firstChild", ScriptValue::make(1.0f)); // no object: nothing
    EXPECT_EQ(boxHandle.getPropertyValue("firstChild")->getGameObject(), nail);
}

TEST_F(CommonAccessorsTest, HooksAreWriteOnlyAndTakeTheRunningFile)
{
    engine::GameObject* gate = engine::GameObject::create("Gate");
    // The bare "f" has to be completed with the running file's name, while "Other::g" already
    // names a file and is kept, though no such file is run here.
    runOn(gate, "self.onTriggerEnter = \"f\"; self.onCollisionExit = \"Other::g\";");
    const SVMObject* script = ScriptManager::getSVMObject(gate);
    ASSERT_TRUE(script->onTriggerEnterCallbackObject);
    EXPECT_EQ(script->onTriggerEnterCallbackObject->onTriggerEnter.toCall, std::vector<std::string>{"Map::f"});
    ASSERT_TRUE(script->onCollisionExitCallbackObject);
    EXPECT_EQ(script->onCollisionExitCallbackObject->onCollisionExit.toCall, std::vector<std::string>{"Other::g"});

    SVMObjectAccessor handle(ScriptManager::getSVMObject(gate));
    // A second write replaces the first, so toCall holds one name and not two. The file is spelled
    // out because this write does not come from a script.
    handle.setPropertyValue("onTriggerEnter", ScriptValue::make("Other::h"));
    EXPECT_EQ(script->onTriggerEnterCallbackObject->onTriggerEnter.toCall, std::vector<std::string>{"Other::h"});
    // Reads give no value even for the two hooks that were set above.
    for (const char* hook : {"onCollisionEnter", "onCollisionExit", "onTriggerEnter", "onTriggerExit"})
        EXPECT_EQ(handle.getPropertyValue(hook), nullptr) << hook;
}

} // namespace
} // namespace SVM
