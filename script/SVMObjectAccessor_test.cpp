/*
 * Checks the object handle through its public calls: access by name, names and placement, arrays,
 * hierarchy and components, plus SubArray and a camera accessor table on their own. The object
 * cases build small game objects, act through a handle and then look at the engine object itself.
 * Log captures count as results too, because some fallbacks differ from normal answers just by
 * what is logged. The fixture resets the engine around its tests; the SubArray test works on plain
 * vectors and stands outside it.
 */
#include "script/SVMObjectAccessor.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "script/IListExtensions.h"
#include "script/PropertyTables.h"
#include "script/SVMObject.h"
#include "script/ScriptManager.h"
#include "script/ScriptValue.h"

#include <gtest/gtest.h>

namespace SVM {
namespace {

class SVMObjectAccessorTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps game objects and their script variables from reaching the next
    // test, even when a failed ASSERT ends a test early.
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    // Builds a new handle per call on the script object that ScriptManager gives for `object`, so
    // two calls for one object share its variables.
    static SVMObjectAccessor objectHandle(engine::GameObject* object)
    {
        return SVMObjectAccessor(ScriptManager::getSVMObject(object));
    }
    static SVMObjectAccessor arrayOf(std::initializer_list<float> values)
    {
        std::vector<ScriptValuePtr> elements;
        for (float v : values)
            elements.push_back(ScriptValue::make(v));
        return SVMObjectAccessor(std::move(elements));
    }
    // The handle must hold an array; the optional is dereferenced without a check.
    static std::vector<float> numbers(const SVMObjectAccessor& handle)
    {
        std::vector<float> out;
        for (const ScriptValuePtr& v : *handle.array)
            out.push_back(v->getFloatValue());
        return out;
    }

    // Built with the fixture object, so it exists before SetUp runs and lives for the whole test.
    engine::LogCapture capture;
};

TEST_F(SVMObjectAccessorTest, ObjectHandlesKeepVariablesAndOtherKindsReportUnsupportedNames)
{
    engine::GameObject* crate = engine::GameObject::create("Crate");
    SVMObjectAccessor handle = objectHandle(crate);
    // The unset variable comes back as a value of type Null, not as a null pointer, so ->type can
    // be read.
    EXPECT_EQ(handle.getPropertyValue("hp")->type, ValueType::Null); // silently Null
    EXPECT_EQ(handle.setPropertyValue("hp", ScriptValue::make(5.0f))->type, ValueType::Null);
    EXPECT_EQ(objectHandle(crate).getPropertyValue("hp")->getFloatValue(), 5.0f); // another handle, same object
    EXPECT_TRUE(capture.lines().empty());

    engine::GameObject* ui = engine::GameObject::create("UI");
    SVMObjectAccessor canvas(ui->addComponent<engine::Canvas>());
    SVMObjectAccessor collider(crate->addComponent<engine::BoxCollider>());
    // Neither kind has a table, so both fall through to the final error of the two calls. A fresh
    // capture per turn keeps the canvas's lines from satisfying the collider's checks.
    for (SVMObjectAccessor* h : {&canvas, &collider}) {
        engine::LogCapture lines;
        const ScriptValuePtr read = h->getPropertyValue("hp");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type, ValueType::Float);
        EXPECT_EQ(read->getFloatValue(), 0.0f);
        EXPECT_TRUE(lines.contains(engine::LogLevel::Error, "getPropertyValue: not supported case hp!"));
        // A failed write gives a null pointer, while the failed read above gives Float 0.
        EXPECT_FALSE(h->setPropertyValue("hp", ScriptValue::make(1.0f)));
        EXPECT_TRUE(lines.contains(engine::LogLevel::Error, "setPropertyValue Not supported case for hp!"));
    }

    // A material has a table: a name it lacks is no value, silently.
    engine::LogCapture quiet;
    SVMObjectAccessor material(std::make_shared<engine::Material>());
    EXPECT_FALSE(material.getPropertyValue("hp"));
    EXPECT_FALSE(material.setPropertyValue("hp", ScriptValue::make(1.0f)));
    EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(SVMObjectAccessorTest, NamesAndPlacementFallBackWithoutAnObject)
{
    auto mat = std::make_shared<engine::Material>();
    mat->name = "Wood";
    SVMObjectAccessor material(mat);
    EXPECT_EQ(material.getName(), "Wood");
    material.setName("Oak");
    EXPECT_EQ(mat->name, "Oak");
    EXPECT_EQ(material.getPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));

    engine::GameObject* box = engine::GameObject::create("Box");
    box->transform().setPosition({1.0f, 2.0f, 3.0f});
    SVMObjectAccessor handle = objectHandle(box);
    handle.setPositionY(7.0f);
    EXPECT_EQ(box->transform().position(), engine::Vector3(1.0f, 7.0f, 3.0f));
    EXPECT_EQ(handle.getStringShortName(), "Box");

    engine::Object::destroyImmediate(box); // counts as not held from now on
    // Runs the same checks on a handle whose object is gone and on one that never held anything,
    // as the two must behave alike. The second is on the heap, hence the delete at the end of its
    // turn.
    for (SVMObjectAccessor* h : {&handle, new SVMObjectAccessor()}) {
        engine::LogCapture lines;
        EXPECT_EQ(h->getName(), "NoNameFound");
        EXPECT_TRUE(lines.contains(engine::LogLevel::Warning, "Has no name, can't get!"));
        h->setName("X");
        EXPECT_TRUE(lines.contains(engine::LogLevel::Warning, "Has no name, can't set X!"));
        EXPECT_EQ(h->getPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(h->getLayer(), 0);
        EXPECT_EQ(h->getTag(), "");
        EXPECT_EQ(h->getChildCount(), 0);
        EXPECT_EQ(h->getStringShortName(), "GenericSVMObject");
        EXPECT_EQ(h->getPropertyValue("hp")->getFloatValue(), 0.0f);
        EXPECT_TRUE(lines.contains(engine::LogLevel::Error, "getPropertyValue: not supported case hp!"));
        if (h != &handle)
            delete h;
    }
}

TEST_F(SVMObjectAccessorTest, CameraEntriesWriteThroughAndRaysAreReadOnly)
{
    auto* camera = engine::GameObject::create("Cam")->addComponent<engine::Camera>();
    SVMObjectAccessor handle(camera);
    // The write succeeds and yet returns null, so success is checked on the camera's field, not on
    // the result.
    EXPECT_FALSE(handle.setPropertyValue("fov", ScriptValue::make(45.0f)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(handle.getPropertyValue("far")->getFloatValue(), camera->farClipPlane);
    const ScriptValuePtr ray = handle.getPropertyValue("centerRayDirection");
    ASSERT_TRUE(ray);
    EXPECT_TRUE(ray->isVec3());

    engine::LogCapture quiet;
    EXPECT_FALSE(handle.setPropertyValue("centerRayDirection", ScriptValue::make(engine::Vector3(1, 0, 0))));
    EXPECT_FALSE(handle.getPropertyValue("Fov")); // case matters
    engine::Collision contact;
    contact.impulse = {0.0f, 3.0f, 0.0f};
    SVMObjectAccessor collision(contact);
    EXPECT_EQ(collision.getPropertyValue("impulse")->getVec3(), contact.impulse);
    EXPECT_FALSE(collision.setPropertyValue("impulse", ScriptValue::make(1.0f)));
    // The handle keeps its own contact record, so the refused write is checked there.
    EXPECT_EQ(collision.col->impulse, contact.impulse);
    EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(SVMObjectAccessorTest, OnlyRegisteredMembersReachATable)
{
    using Entry = ClassAccessor<engine::Camera>;
    // Camera does have a `rect` member, used below, but a reflected entry needs it registered too.
    // Building the table logs the error and leaves that entry out.
    const std::vector<Entry> list = {Entry::reflected("fov", "fieldOfView"), Entry::reflected("rect", "rect")};
    const ClassAccessorManager<engine::Camera> table(list);
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "rect is not a registered member"));

    auto* camera = engine::GameObject::create("Cam")->addComponent<engine::Camera>();
    const engine::Rect before = camera->rect;
    // Starts as true so that the false after the read must come from the table.
    bool bFound = true;
    EXPECT_FALSE(table.getPropertyValue(*camera, "rect", bFound));
    EXPECT_FALSE(bFound);
    table.setPropertyValue(*camera, "rect", ScriptValue::make(0.5f), bFound);
    EXPECT_FALSE(bFound);
    EXPECT_EQ(camera->rect.width, before.width);
    EXPECT_TRUE(table.has("fov"));
}

TEST_F(SVMObjectAccessorTest, ArrayRules)
{
    SVMObjectAccessor a = arrayOf({1, 2, 3});
    // 3 is the first index past the end, -1 the nearest one below the start.
    for (int bad : {3, -1}) {
        engine::LogCapture lines;
        EXPECT_FALSE(a.getArrayElement(bad));
        EXPECT_TRUE(lines.contains(engine::LogLevel::Error, "getArrayElement: SVM array index out of range (" +
                                                                std::to_string(bad) + ") while size is 3"));
    }
    a.setArrayElement(3, ScriptValue::make(9.0f));
    EXPECT_TRUE(capture.contains("setArrayElement: SVM array index out of range (3) while size is 3"));
    EXPECT_EQ(a.array->size(), 3u);
    // The three calls give {1, 2, 3, 4}, then {0, 1, 2, 3, 4}, then 5 in place of the 1 at index
    // 1.
    a.insertToArray(3, ScriptValue::make(4.0f)); // at the size: appends
    a.addToArrayFront(ScriptValue::make(0.0f));
    a.setArrayElement(1, ScriptValue::make(5.0f));
    EXPECT_EQ(numbers(a), (std::vector<float>{0, 5, 2, 3, 4}));

    SVMObjectAccessor notArray;
    notArray.addToArrayEnd(ScriptValue::make(1.0f));
    notArray.addToArrayFront(ScriptValue::make(1.0f));
    notArray.insertToArray(0, ScriptValue::make(1.0f));
    for (const char* line : {"addToArrayEnd: this is not an array", "addToArrayFront: this is not an array",
                             "insertToArray: this is not an array"})
        EXPECT_TRUE(capture.contains(engine::LogLevel::Error, line));
    // Reading from a handle without an array gives null; getArrayElement has no log line for this
    // case.
    EXPECT_FALSE(notArray.getArrayElement(0));
}

TEST_F(SVMObjectAccessorTest, ShuffleDrawsOneNumberLessThanTheSize)
{
    for (int n : {0, 1, 2, 5}) {
        SCOPED_TRACE(n);
        std::vector<ScriptValuePtr> elements;
        for (int i = 0; i < n; ++i)
            elements.push_back(ScriptValue::make(i));
        SVMObjectAccessor a(std::move(elements));
        // The same seed is set twice. After the shuffle and after n - 1 plain draws the next
        // number must match, which shows that both took the generator equally far. For n = 5 the
        // loop below draws with i from 0 to 3, four times; for 0 and 1 not at all.
        engine::Random::initState(42);
        a.shuffleArray();
        const int afterShuffle = engine::Random::range(0, 1000000);
        engine::Random::initState(42);
        for (int i = 0; i + 1 < n; ++i)
            engine::Random::range(i, n);
        EXPECT_EQ(engine::Random::range(0, 1000000), afterShuffle);
        // Sorted, the values must again be 0 to n - 1, so no element was lost or doubled.
        std::vector<float> sorted = numbers(a);
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(sorted[static_cast<size_t>(i)], static_cast<float>(i));
    }
}

TEST(IListExtensions, SubArrayCopiesARangeInsideTheDataAndRefusesOneOutside)
{
    // The values are 10 plus their index, so a wrong start shows at once. A start equal to the
    // size is allowed with length 0, as in {5, 0}; {6, 0} is refused though it asks for nothing,
    // and {3, 3} because 3 + 3 passes 5.
    const std::vector<int> data{10, 11, 12, 13, 14};
    const struct {
        int index, length;
        std::vector<int> want;
        bool bError;
    } cases[] = {
        {1, 3, {11, 12, 13}, false}, {0, 5, data, false}, {5, 0, {}, false}, {2, 0, {}, false}, {3, 3, {}, true},
        {-1, 2, {}, true},           {0, -1, {}, true},   {6, 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " + " + std::to_string(c.length));
        engine::LogCapture capture;
        std::vector<int> out = SVM::IListExtensions::SubArray(data, c.index, c.length);
        EXPECT_EQ(out, c.want);
        EXPECT_EQ(capture.contains(engine::LogLevel::Error, "IListExtensions::SubArray: range"), c.bError);
        // An empty result has no out[0] to write to.
        if (!out.empty()) {
            out[0] = 0;
            EXPECT_EQ(data[static_cast<size_t>(c.index)], 10 + c.index) << "a copy, not a view";
        }
    }
}

TEST_F(SVMObjectAccessorTest, HierarchyAndComponents)
{
    engine::GameObject* panel = engine::GameObject::create("Panel");
    // The rect transform marks the panel as a UI element, which makes setParent give one to the
    // icon.
    panel->addComponent<engine::RectTransform>();
    engine::GameObject* icon = engine::GameObject::create("Icon");
    icon->transform().setPosition({4.0f, 5.0f, 6.0f});
    SVMObjectAccessor handle = objectHandle(icon);
    handle.setParent(&panel->transform());
    EXPECT_NE(icon->getComponent<engine::RectTransform>(), nullptr);
    EXPECT_EQ(icon->transform().parent(), &panel->transform());
    EXPECT_EQ(icon->transform().position(), engine::Vector3(4.0f, 5.0f, 6.0f));

    SVMObject* parent = handle.getParentObject();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(&parent->gameObject(), panel);
    // Asking again must find the same script object, not add a second.
    EXPECT_EQ(handle.getParentObject(), parent);
    EXPECT_EQ(objectHandle(panel).getFirstChild(), &icon->transform());

    const std::shared_ptr<SVMObjectAccessor> r1 = handle.addMeshRenderer();
    const std::shared_ptr<SVMObjectAccessor> r2 = handle.addMeshRenderer();
    // Two handles, one component: the second call finds the renderer that the first one added.
    EXPECT_NE(r1, r2);
    EXPECT_EQ(r1->mr.get(), r2->mr.get());
    EXPECT_EQ(icon->getComponents<engine::MeshRenderer>().size(), 1u);

    engine::Button* button = handle.addButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic.get(), nullptr); // no image to tint
    EXPECT_EQ(handle.addButton(), button);
    SVMObjectAccessor none;
    EXPECT_EQ(none.addButton(), nullptr);
    EXPECT_EQ(none.addMeshRenderer(), nullptr);
}

} // namespace
} // namespace SVM
