/*
 * Reads and writes names through a variable list and checks both the values and the log. Each test
 * starts from the same three variables in a reset engine, so the expected texts follow from those
 * alone. The first tests stay inside the list: vector members, shared values and writes that land
 * nowhere. The later ones create scene objects and reach them by `$Name` or through a held handle,
 * where a member turns out to be a variable in the object's own list. Frames are stepped where
 * registration or destruction has to take effect.
 */
#include "script/ASTVariableList.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

namespace SVM {
namespace {

std::string textOf(const ScriptValuePtr& value)
{
    return value ? value->getStringValue() : std::string("<none>");
}

class ASTVariableListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Engine::reset();
        // A 3-4-0 vector keeps the derived members simple: magnitude 5, square 25, normalized 0.6
        // and 0.8.
        list.setVariableInternal("v", ScriptValue::make(engine::Vector3(3, 4, 0)));
        list.setVariableInternal("n", ScriptValue::make(2.0f));
        list.registerVariable("s"); // declared without a value
    }
    void TearDown() override { engine::Engine::reset(); }

    // Filled anew for each test, so indices follow SetUp: v is 0, n is 1, s is 2.
    ASTVariableList list;
};

TEST_F(ASTVariableListTest, ReadsPlainNamesAndVectorMembers)
{
    const struct {
        const char* name;
        const char* text;
        ValueType type;
        const char* error; ///< fragment of the one error expected, or "" for none
    } cases[] = {
        {"n", "2", ValueType::Float, ""},
        {"never", "", ValueType::Null, ""},
        {"v.x", "3", ValueType::Float, ""},
        {"v.y", "4", ValueType::Float, ""},
        {"v.z", "0", ValueType::Float, ""},
        {"v.magnitude", "5", ValueType::Float, ""},
        {"v.sqrMagnitude", "25", ValueType::Float, ""},
        {"v.normalized", "(0.6, 0.8, 0.0)", ValueType::Vector3, ""},
        {"v.normalized.x", "0.6", ValueType::Float, ""}, // paths resolve from the right
        {"v.w", "", ValueType::Null, "Unknown member of Vector3 w"},
        {"n.x", "", ValueType::Null, "Owner is not an object, it's Float, can't get x!"},
        {"u.x", "", ValueType::Null, "Owner is not an object, it's Null, can't get x!"},
        {"s.x", "", ValueType::Null, "getVariableInternal: s is null (of x)"},
    };
    // The last two rows fail differently. `u` is not held and reads as a new Null value, so the
    // complaint is about the owner's type; `s` is held without a value, so there is no owner to
    // ask.
    for (const auto& c : cases) {
        engine::LogCapture capture;
        const ScriptValuePtr value = list.getVariableInternal(c.name);
        // Fatal because the next lines dereference the value; a null here ends the whole test, not
        // just this row.
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(value->type, c.type) << c.name;
        EXPECT_EQ(value->getStringValue(), c.text) << c.name;
        const bool bError = *c.error != '\0';
        EXPECT_EQ(capture.count(engine::LogLevel::Error), bError ? 1 : 0) << c.name;
        if (bError) {
            EXPECT_TRUE(capture.contains(engine::LogLevel::Error, c.error)) << c.name;
        }
    }
    EXPECT_EQ(list.getVariableInternal(""), nullptr);
    EXPECT_EQ(list.getVariableInternal("s"), nullptr); // held, without a value
}

TEST_F(ASTVariableListTest, WritesShareValuesAndSetVectorComponentsInPlace)
{
    engine::LogCapture capture;
    // Puts the very value held by v under w as well. The component writes below change it in
    // place, so w shows them without being written again.
    list.setVariableInternal("w", list.getVariableInternal("v"));
    list.setVariableInternal("v.x", ScriptValue::make(7.0f));
    list.setVariableInternal("v.z", ScriptValue::make("1.5"));
    EXPECT_EQ(textOf(list.getVariableInternal("w")), "(7.0, 4.0, 1.5)");

    // Writes that reach nothing change nothing and never log.
    list.setVariableInternal("u.x", ScriptValue::make(1.0f));
    list.setVariableInternal("s.x", ScriptValue::make(1.0f));
    list.setVariableInternal("n.x", ScriptValue::make(1.0f));
    list.setVariableInternal("v.w", ScriptValue::make(1.0f));
    // A write splits at the first dot, so v is handed `x.y`, which is no component; a read would
    // have split at the last dot.
    list.setVariableInternal("v.x.y", ScriptValue::make(1.0f));
    list.setVariableInternal("v.y", nullptr);
    EXPECT_FALSE(list.hasVariableNamed("u"));
    EXPECT_EQ(textOf(list.getVariableInternal("n")), "2");
    EXPECT_EQ(textOf(list.getVariableInternal("v")), "(7.0, 4.0, 1.5)");
    EXPECT_EQ(capture.lines().size(), 0u);

    // A plain `$` name is written as a variable that no read reaches.
    list.setVariableInternal("$Door", ScriptValue::make(5.0f));
    EXPECT_TRUE(list.hasVariableNamed("$Door"));
    // The variable holds Float 5, yet the read goes to the scene because of the `$`. No Door
    // exists in this test, so the result is an object value with an empty handle.
    EXPECT_EQ(list.getVariableInternal("$Door")->type, ValueType::SVMObject);
}

TEST_F(ASTVariableListTest, SceneNamesFindRegisteredThenActiveThenInactiveObjects)
{
    // Two objects share the name on purpose: one without a script object, one whose script object
    // is still waiting for its first frame.
    engine::GameObject* plain = engine::GameObject::create("Door");
    engine::GameObject* scripted = engine::GameObject::create("Door");
    scripted->addComponent<SVMObject>();
    engine::GameObject* root = engine::GameObject::create("House");
    engine::GameObject* hall = engine::GameObject::create("Hall", &root->transform());
    engine::GameObject* chest = engine::GameObject::create("Chest", &hall->transform());
    // Chest is now inactive through its parent and two levels below a root, so only the walk that
    // includes inactive objects can reach it.
    hall->setActive(false);

    // Before its first frame a script object is not registered: the active object wins.
    SVMObject* first = ASTVariableList::getSVMObjectForGetterName("Door");
    EXPECT_EQ(first, plain->getComponent<SVMObject>());
    engine::Engine::step(0.02f);
    EXPECT_EQ(ASTVariableList::getSVMObjectForGetterName("Door"), scripted->getComponent<SVMObject>());

    SVMObject* found = ASTVariableList::getSVMObjectForGetterName("Chest");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), chest);
    EXPECT_EQ(ASTVariableList::getSVMObjectForGetterName("Nowhere"), nullptr);

    const ScriptValuePtr chestValue = list.getVariableInternal("$Chest");
    EXPECT_EQ(chestValue->getStringValue(), "[Object=Chest]");
    const ScriptValuePtr missing = list.getVariableInternal("$Missing");
    ASSERT_EQ(missing->type, ValueType::SVMObject);
    EXPECT_TRUE(missing->isTrue()); // an object value with an empty handle
    EXPECT_EQ(missing->getStringValue(), "[Object=GenericSVMObject]");
}

TEST_F(ASTVariableListTest, MembersOfObjectsAreTheirScriptVariables)
{
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::LogCapture capture;
    // Looking up `$Door` gives the door its missing script object, then `hp` is a plain write into
    // that object's own list.
    list.setVariableInternal("$Door.hp", ScriptValue::make(5.0f));
    EXPECT_EQ(textOf(list.getVariableInternal("$Door.hp")), "5");
    EXPECT_EQ(textOf(door->getComponent<SVMObject>()->vars.getVariableInternal("hp")), "5");
    EXPECT_EQ(list.getVariableInternal("$Door.unset")->type, ValueType::Null);

    // Through a variable that holds the object, and through objects held by objects.
    list.setVariableInternal("d", list.getVariableInternal("$Door"));
    list.setVariableInternal("d.hp", ScriptValue::make(9.0f));
    EXPECT_EQ(textOf(list.getVariableInternal("$Door.hp")), "9");
    list.setVariableInternal("d.self", list.getVariableInternal("$Door"));
    // The door is handed `self.hp` and reaches itself again through its own variable, so 11
    // replaces the same hp that held 9.
    list.setVariableInternal("d.self.hp", ScriptValue::make(11.0f));
    EXPECT_EQ(textOf(list.getVariableInternal("d.self.hp")), "11");

    // A `$` prefix keeps its own dots: `$Door.self.hp` names an object called "Door.self".
    EXPECT_EQ(list.getVariableInternal("$Door.self.hp")->type, ValueType::Null);
    EXPECT_EQ(list.getVariableInternal("$Missing.position")->type, ValueType::Null);
    list.setVariableInternal("$Missing.position", ScriptValue::make(1.0f));
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 0);

    // A handle without object answers with the dispatch's error and a Float 0.
    list.setVariableInternal("nobody", list.getVariableInternal("$Missing"));
    // Same missing object, other route: `$Missing.position` gave a silent Null, while a member
    // read through a variable is passed to the empty handle.
    EXPECT_EQ(textOf(list.getVariableInternal("nobody.hp")), "0");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "not supported case hp!"));
}

TEST_F(ASTVariableListTest, DestroyedObjectsCountAsNotHeld)
{
    engine::GameObject* door = engine::GameObject::create("Door");
    engine::Engine::step(0.02f);
    list.setVariableInternal("d", list.getVariableInternal("$Door"));
    list.setVariableInternal("d.hp", ScriptValue::make(3.0f));
    engine::Object::destroy(door);
    engine::Engine::step(0.02f);
    EXPECT_EQ(ASTVariableList::getSVMObjectForGetterName("Door"), nullptr);
    // The variable still holds its object value; only the handle inside went empty, so the text
    // equals that of a name never found.
    EXPECT_EQ(list.getVariableInternal("d")->getStringValue(), "[Object=GenericSVMObject]");
    engine::LogCapture capture;
    EXPECT_EQ(textOf(list.getVariableInternal("d.hp")), "0");
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "not supported case hp!"));
    EXPECT_TRUE(ScriptManager::Singleton().gameObjects.empty());
}

TEST_F(ASTVariableListTest, ClearedListsReuseTheirStorageWithoutOldValues)
{
    // A second reference to the value, so that the use count can show whether clear() released the
    // list's own.
    const ScriptValuePtr held = list.getVariableInternal("n");
    list.clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.findVariable("n"), nullptr);
    EXPECT_EQ(held.use_count(), 1); // the list let go of the value
    // Takes over the entry that held v, so a value left behind by clear() would show up here.
    ASTVariableValue& reused = list.registerVariable("fresh");
    EXPECT_EQ(reused.value, nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.getByIndex(0).name, "fresh");
    EXPECT_EQ(textOf(list.getVariableInternal("v")), ""); // a Null value: no longer held
    list.setVariableInternal("a", ScriptValue::make(1.0f));
    list.setVariableInternal("b", ScriptValue::make(2.0f));
    // Three entries were kept; fresh, a and b fill them and this one needs a new entry. The count
    // of 4 also shows that reading v above registered nothing.
    list.setVariableInternal("c", ScriptValue::make(3.0f)); // past the storage kept
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(textOf(list.getVariableInternal("b")), "2");
    EXPECT_EQ(textOf(list.getVariableInternal("c")), "3");
}

} // namespace
} // namespace SVM
