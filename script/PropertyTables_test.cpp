/*
 * Checks the built-in properties that scripts read and write on handles. A test wraps an engine
 * object, an asset or an array in an SVMObjectAccessor, goes through getPropertyValue and
 * setPropertyValue by name, and compares the result with the state of the wrapped object itself.
 * Refused writes are checked both by the unchanged state and by the captured log. The last test
 * goes further and runs a real script through ScriptManager, so that binding a click depends on
 * which file wrote it.
 */
#include "script/PropertyTables.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/TextAsset.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/SVMObject.h"
#include "script/SVMObjectAccessor.h"
#include "script/ScriptFile.h"
#include "script/ScriptManager.h"

#include <gtest/gtest.h>

namespace SVM {
namespace {

// The engine is reset on both sides of a test, so objects, the tagged camera and registered
// shaders do not carry over, and the order in which tests run does not matter.
class PropertyTablesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }

    static ScriptValuePtr num(float f) { return ScriptValue::make(f); }
    static ScriptValuePtr str(const char* s) { return ScriptValue::make(s); }
    static SVMObjectAccessor arrayOf(std::vector<ScriptValuePtr> elements)
    {
        return SVMObjectAccessor(std::move(elements));
    }
    // Places a new object in the world and wraps its script object in a handle, the form in which
    // an array element has a position to measure.
    static ScriptValuePtr objectAt(const char* name, const engine::Vector3& p)
    {
        engine::GameObject* object = engine::GameObject::create(name);
        object->transform().setPosition(p);
        return ScriptValue::make(std::make_shared<SVMObjectAccessor>(ScriptManager::getSVMObject(object)));
    }

    // Collects log lines from the moment the fixture is constructed. Tests that count lines after
    // provoking a message must call clear() first.
    engine::LogCapture capture;
};

TEST_F(PropertyTablesTest, ArraySizeFirstLastRandom)
{
    SVMObjectAccessor a = arrayOf({num(1), num(2), num(3)});
    // The three names are aliases for the element count.
    for (const char* name : {"size", "Count", "Length"})
        EXPECT_EQ(a.getPropertyValue(name)->getFloatValue(), 3.0f) << name;
    a.setPropertyValue("size", num(5));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Size is read only."));
    EXPECT_EQ(a.array->size(), 3u);
    EXPECT_EQ(a.getPropertyValue("first"), (*a.array)[0]); // the stored element itself
    // A write to last replaces the element in the final slot, here 3 by 9, and the next read sees
    // it.
    a.setPropertyValue("last", num(9));
    EXPECT_EQ(a.getPropertyValue("last")->getFloatValue(), 9.0f);
    a.setPropertyValue("random", num(0));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Random is read only."));

    // With one element there is a single valid pick, so the check holds whatever the random seed,
    // while the repeats would expose an index past the end.
    SVMObjectAccessor one = arrayOf({str("only")});
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(one.getPropertyValue("random")->getStringValue(), "only");

    SVMObjectAccessor empty = arrayOf({});
    // Drops the two read-only errors logged above, which would otherwise fail the check for an
    // empty log at the end.
    capture.clear();
    for (const char* name : {"first", "last", "random", "randomOutsideCameraViewDistance"})
        EXPECT_EQ(empty.getPropertyValue(name), nullptr) << name;
    // Writing first to an empty array must neither append an element nor log anything.
    empty.setPropertyValue("first", num(1));
    EXPECT_TRUE(empty.array->empty());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PropertyTablesTest, RandomOutsideCameraViewDistanceIsStrictlyBeyondTheFarClip)
{
    SVMObjectAccessor numbers = arrayOf({num(1)});
    EXPECT_EQ(numbers.getPropertyValue("randomOutsideCameraViewDistance"), nullptr); // no camera

    // The camera is found through its tag, so the tag has to be set before the property can give a
    // result.
    engine::GameObject* eye = engine::GameObject::create("Eye");
    eye->setTag(engine::Camera::MAIN_CAMERA_TAG);
    eye->addComponent<engine::Camera>()->farClipPlane = 100.0f;
    EXPECT_EQ(numbers.getPropertyValue("randomOutsideCameraViewDistance"), nullptr); // no transform

    // Measured from the unmoved camera, the objects lie at 100, 100.5 and 300 against a far clip
    // of 100. The leading number has no position and is passed over, AtFar fails because equal is
    // not beyond, and Beyond is the first that qualifies.
    SVMObjectAccessor a =
        arrayOf({num(1), objectAt("AtFar", {100.0f, 0.0f, 0.0f}), objectAt("Beyond", {0.0f, 0.0f, 100.5f}),
                 objectAt("Farther", {0.0f, 300.0f, 0.0f})});
    // Repeated because the property's name suggests a random pick; the same object must come back
    // each time.
    for (int i = 0; i < 5; ++i) {
        const ScriptValuePtr found = a.getPropertyValue("randomOutsideCameraViewDistance");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->getGameObject()->name(), "Beyond"); // the first in array order
    }
    // The scratch buffer is static and does not shrink, so an earlier, longer scan may have left
    // it larger than these four elements.
    EXPECT_GE(ArrayAccessors::dists.size(), 4u);
    // Same boundary on another axis: a distance of exactly 100 gives no value.
    SVMObjectAccessor near = arrayOf({objectAt("AtFar2", {0.0f, 100.0f, 0.0f})});
    EXPECT_EQ(near.getPropertyValue("randomOutsideCameraViewDistance"), nullptr);
}

TEST_F(PropertyTablesTest, TextEntries)
{
    auto* text = engine::GameObject::create("Label")->addComponent<engine::Text>();
    SVMObjectAccessor handle(text);
    // A number written to text is stored in its string form, without decimals for a whole number.
    handle.setPropertyValue("text", num(12));
    EXPECT_EQ(text->text, "12");
    EXPECT_EQ(handle.getPropertyValue("text")->getStringValue(), "12");
    handle.setPropertyValue("color", str("red"));
    EXPECT_EQ(text->color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The colour can be written but not read back: a read gives no value instead of an error.
    EXPECT_EQ(handle.getPropertyValue("color"), nullptr);

    // Font sizes become whole numbers by dropping the fraction, and negative ones end at zero:
    // 12.9 gives 12 rather than 13, and -7 gives 0.
    const struct {
        float written;
        int expected;
    } sizes[] = {{12.9f, 12}, {-0.5f, 0}, {-7.0f, 0}, {3.0f, 3}};
    for (const auto& c : sizes) {
        handle.setPropertyValue("fontSize", num(c.written));
        EXPECT_EQ(text->fontSize, c.expected) << c.written;
        // Written as fontSize and read as size, which shows that both names reach the same field.
        // The write after the loop checks the other direction.
        EXPECT_EQ(handle.getPropertyValue("size")->getFloatValue(), static_cast<float>(c.expected));
    }
    handle.setPropertyValue("size", num(20));
    EXPECT_EQ(handle.getPropertyValue("fontSize")->getFloatValue(), 20.0f);
}

TEST_F(PropertyTablesTest, NamedSettingsMatchCaseBlindAndKeepTheSettingOnAnUnknownName)
{
    auto* text = engine::GameObject::create("Label")->addComponent<engine::Text>();
    auto* body = engine::GameObject::create("Crate")->addComponent<engine::RigidBody>();
    SVMObjectAccessor label(text);
    SVMObjectAccessor crate(body);
    // Accepted spellings: a name in any case with blanks around it, an index as a number, or an
    // index as text. Reading gives the name in its standard spelling, so 4 comes back as
    // MiddleCenter and "2" as UpperRight, their positions in TEXT_ANCHOR_NAMES counted from zero.
    const struct {
        SVMObjectAccessor* handle;
        const char* property;
        ScriptValuePtr written;
        const char* readBack;
    } cases[] = {
        {&label, "alignment", str("middlecenter"), "MiddleCenter"},
        {&label, "alignment", str("  LOWERRIGHT "), "LowerRight"},
        {&label, "alignment", num(4), "MiddleCenter"},
        {&label, "alignment", str("2"), "UpperRight"},
        {&label, "fontStyle", str("bolDandItalic"), "BoldAndItalic"},
        {&label, "fontStyle", num(1), "Bold"},
        {&crate, "collisionDetectionMode", str("continuous"), "Continuous"},
        {&crate, "collisionDetectionMode", num(0), "Discrete"},
    };
    for (const auto& c : cases) {
        c.handle->setPropertyValue(c.property, c.written);
        EXPECT_EQ(c.handle->getPropertyValue(c.property)->getStringValue(), c.readBack) << c.written->getStringValue();
    }
    // An accepted setting logs nothing, so a warning from any case above fails here.
    EXPECT_TRUE(capture.lines().empty());

    // Values that must be refused: unknown names, 9 as the first index past the nine anchors (0 to
    // 8), a negative index, and 1.5, which is not a whole number.
    const struct {
        SVMObjectAccessor* handle;
        const char* property;
        ScriptValuePtr written;
        const char* warning;
    } refused[] = {
        {&label, "alignment", str("Centre"), "Set_alignment: no setting named Centre"},
        {&label, "alignment", num(9), "Set_alignment: no setting named 9"},
        {&label, "fontStyle", num(-1), "Set_fontStyle: no setting named -1"},
        {&label, "fontStyle", num(1.5f), "Set_fontStyle: no setting named 1.5"},
        {&crate, "collisionDetectionMode", str("Swept"), "Set_collisionDetectionMode: no setting named Swept"},
    };
    for (const auto& c : refused) {
        // Taken anew for each case, since the setting to be kept is whatever the accepted writes
        // above left behind.
        const std::string before = c.handle->getPropertyValue(c.property)->getStringValue();
        capture.clear();
        c.handle->setPropertyValue(c.property, c.written);
        EXPECT_EQ(c.handle->getPropertyValue(c.property)->getStringValue(), before) << c.warning;
        // This must be an ASSERT: the next line reads the first entry, which does not exist when
        // nothing was logged.
        ASSERT_EQ(capture.lines().size(), 1u) << c.warning;
        EXPECT_EQ(capture.lines()[0].text, c.warning);
    }
}

TEST_F(PropertyTablesTest, RigidBodyEntries)
{
    auto* body = engine::GameObject::create("Crate")->addComponent<engine::RigidBody>();
    SVMObjectAccessor handle(body);
    // The write itself returns the resulting flag as 1 or 0, so the returned value and the body
    // are both checked.
    EXPECT_EQ(handle.setPropertyValue("useGravity", num(0))->getFloatValue(), 0.0f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(handle.setPropertyValue("useGravity", str("no"))->getFloatValue(), 1.0f); // a text is true
    EXPECT_TRUE(body->useGravity());
    handle.setPropertyValue("mass", num(3));
    handle.setPropertyValue("drag", num(0.5f));
    handle.setPropertyValue("angularDrag", num(0.25f));
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(handle.getPropertyValue("drag")->getFloatValue(), 0.5f);
    EXPECT_EQ(handle.getPropertyValue("angularDrag")->getFloatValue(), 0.25f);
    EXPECT_EQ(handle.getPropertyValue("useGravity")->getFloatValue(), 1.0f);
}

TEST_F(PropertyTablesTest, MaterialRendererImageAndAssets)
{
    // Shaders are looked up by name, so this one has to be registered before the material can be
    // given it.
    engine::Shader::add("Custom/Glow");
    auto material = std::make_shared<engine::Material>();
    SVMObjectAccessor m(material);
    EXPECT_EQ(m.getPropertyValue("shader")->getFloatValue(), 1.0f); // never the shader itself
    m.setPropertyValue("shader", str("Custom/Glow"));
    EXPECT_EQ(material->shader()->name(), "Custom/Glow");
    // An unknown shader name logs a warning and leaves the current shader in place.
    m.setPropertyValue("shader", str("No/Such"));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Warning, "no shader named No/Such"));
    EXPECT_EQ(material->shader()->name(), "Custom/Glow");

    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    // Reading texture tells whether one is set, as 0 or 1; it does not hand out the texture.
    EXPECT_EQ(m.getPropertyValue("texture")->getFloatValue(), 0.0f);
    m.setPropertyValue("texture", ScriptValue::make(std::make_shared<SVMObjectAccessor>(texture)));
    EXPECT_EQ(m.getPropertyValue("texture")->getFloatValue(), 1.0f);
    // Writing something that is not a texture clears the texture. The renderer's material below
    // behaves differently and keeps its old value.
    m.setPropertyValue("texture", num(1));
    EXPECT_EQ(material->mainTexture(), nullptr);
    m.setPropertyValue("color", str("green"));
    EXPECT_EQ(material->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));

    engine::GameObject* rock = engine::GameObject::create("Rock");
    auto* renderer = rock->addComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(std::make_shared<engine::Material>());
    SVMObjectAccessor r(renderer);
    const ScriptValuePtr own = r.getPropertyValue("material");
    // Stops the test before the lines below dereference a missing value or handle.
    ASSERT_TRUE(own && own->valueGo->mat);
    EXPECT_EQ(own->valueGo->mat, renderer->material());
    r.setPropertyValue("material", num(1)); // not a material: unchanged
    EXPECT_EQ(renderer->material(), own->valueGo->mat);
    // A handle on a material replaces the renderer's material with that same object, not a copy,
    // as the pointer comparison shows.
    r.setPropertyValue("material", ScriptValue::make(std::make_shared<SVMObjectAccessor>(material)));
    EXPECT_EQ(renderer->material(), material);

    auto* image = rock->addComponent<engine::Image>();
    SVMObjectAccessor i(image);
    i.setPropertyValue("raycastTarget", num(0));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(i.getPropertyValue("raycastTarget")->getFloatValue(), 0.0f);
    auto sprite = std::make_shared<engine::Sprite>();
    i.setPropertyValue("sprite", ScriptValue::make(std::make_shared<SVMObjectAccessor>(sprite)));
    EXPECT_EQ(image->sprite, sprite);
    EXPECT_EQ(i.getPropertyValue("sprite")->valueGo->getSprite(), sprite);
    // As with the material's texture, a value that is not a sprite clears the image's sprite.
    i.setPropertyValue("sprite", str("x"));
    EXPECT_EQ(image->sprite, nullptr);

    // Texture and sprite handles do not answer to color: both the read and the write give no
    // value.
    SVMObjectAccessor t(texture);
    SVMObjectAccessor s(sprite);
    EXPECT_EQ(t.getPropertyValue("color"), nullptr);
    EXPECT_EQ(s.setPropertyValue("color", str("red")), nullptr);
}

TEST_F(PropertyTablesTest, ButtonClickBindsOnceToTheWritingFile)
{
    engine::GameObject* object = engine::GameObject::create("Ok");
    auto* button = object->addComponent<engine::Button>();
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = "Menu";
    // The script binds the same function twice in one run, and f counts its calls, so a doubled
    // listener would show up as two clicks.
    asset->text = "static_var b; static_var clicks = 0;\n"
                  "void run() { b.onClick = \"f\"; b.onClick = \"f\"; }\nvoid f() { clicks = clicks + 1; }";
    ScriptManager& manager = ScriptManager::Singleton();
    // Stores the button's handle straight into the file's static variable b, so that run() finds
    // it under that name.
    manager.registerFile(asset)->staticVars.setVariableInternal(
        "b", ScriptValue::make(std::make_shared<SVMObjectAccessor>(button)));
    ASSERT_TRUE(manager.runScriptFileOn(nullptr, asset, "run"));
    // Scripts run as threads that advance in updateThreads, so neither the binding nor the effect
    // of a click is expected before this call.
    manager.updateThreads(0.1f);
    EXPECT_EQ(button->onClick.listenerCount(), 1);
    const SVMObject* script = ScriptManager::getSVMObject(object);
    ASSERT_TRUE(script->onClickCalls);
    // The script wrote plain "f"; the stored name carries the writing file, which lets a later
    // click find the function without knowing who bound it.
    EXPECT_EQ(script->onClickCalls->toCall, std::vector<std::string>{"Menu::f"});
    button->press();
    manager.updateThreads(0.1f);
    // Registering the same asset again gives the file already loaded, with its static variables
    // intact. One press must count exactly once.
    EXPECT_EQ(manager.registerFile(asset)->staticVars.getVariableInternal("clicks")->getFloatValue(), 1.0f);

    SVMObjectAccessor handle(button);
    // Both entries give no value when read, even though a click function is bound by now.
    EXPECT_EQ(handle.getPropertyValue("text"), nullptr);
    EXPECT_EQ(handle.getPropertyValue("onClick"), nullptr);
}

} // namespace
} // namespace SVM
