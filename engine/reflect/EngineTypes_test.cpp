/*
 * Checks the engine's registered types from the outside, the way content reaches them: by name,
 * through the registry. The first tests look up each type, create it and write single fields
 * through FieldInfo; the last writes JSON files into a scratch folder, loads them as a scene and
 * inspects the resulting objects. All of them work on the engine's global state, so the fixtures
 * reset it after each test. Log output is captured as well, since a refused value shows up there.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/ScratchFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenEffects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/services/TimeOfDay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

using namespace engine;

namespace {

// Length in seconds of the single frame the scene test runs.
constexpr float DT = 0.02f;

// Objects made by a test live in the engine, not in the test, so without the reset they would
// still be there when the next test looks things up by name.
class EngineTypesTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::reset(); }
};

// Guards the table of names that content depends on. A type dropped from registration, bound to
// the wrong class or suddenly creatable by content fails here with its name in the message.
TEST_F(EngineTypesTest, EveryEngineTypeResolvesByShortAndQualifiedName)
{
    // Serves both tables below. For assets, bAddable tells whether the type has a createAsset
    // function.
    struct Case {
        const char* name;
        std::type_index type;
        bool bAddable; // false: an abstract base, or the transform every object has
    };
    // Names are what content writes, which need not match the class: "Rigidbody" stands for
    // RigidBody. Bases such as Collider, Joint and LayoutGroup are listed too, since they must be
    // found by name even though nothing can be added from them.
    const std::vector<Case> components = {
        {"Transform", typeid(Transform), false},
        {"Renderer", typeid(Renderer), false},
        {"MeshRenderer", typeid(MeshRenderer), true},
        {"MeshFilter", typeid(MeshFilter), true},
        {"Camera", typeid(Camera), true},
        {"Light", typeid(Light), true},
        {"LineRenderer", typeid(LineRenderer), true},
        {"SkinnedMeshRenderer", typeid(SkinnedMeshRenderer), true},
        {"ParticleSystem", typeid(ParticleSystem), true},
        {"TextMesh", typeid(TextMesh), true},
        {"LODGroup", typeid(LODGroup), true},
        {"Terrain", typeid(Terrain), true},
        {"BlurEffect", typeid(BlurEffect), true},
        {"FisheyeEffect", typeid(FisheyeEffect), true},
        {"EdgeDetectEffect", typeid(EdgeDetectEffect), true},
        {"VortexEffect", typeid(VortexEffect), true},
        {"SunShaftsEffect", typeid(SunShaftsEffect), true},
        {"AudioSource", typeid(AudioSource), true},
        {"Collider", typeid(Collider), false},
        {"BoxCollider", typeid(BoxCollider), true},
        {"SphereCollider", typeid(SphereCollider), true},
        {"CapsuleCollider", typeid(CapsuleCollider), true},
        {"CharacterController", typeid(CharacterController), true},
        {"MeshCollider", typeid(MeshCollider), true},
        {"TerrainCollider", typeid(TerrainCollider), true},
        {"Joint", typeid(Joint), false},
        {"HingeJoint", typeid(HingeJoint), true},
        {"FixedJoint", typeid(FixedJoint), true},
        {"CharacterJoint", typeid(CharacterJoint), true},
        {"Rigidbody", typeid(RigidBody), true},
        {"RectTransform", typeid(RectTransform), true},
        {"Canvas", typeid(Canvas), true},
        {"CanvasGroup", typeid(CanvasGroup), true},
        {"CanvasScaler", typeid(CanvasScaler), true},
        {"EventSystem", typeid(EventSystem), true},
        {"Graphic", typeid(Graphic), true},
        {"Image", typeid(Image), true},
        {"Text", typeid(Text), true},
        {"Selectable", typeid(Selectable), true},
        {"Button", typeid(Button), true},
        {"Toggle", typeid(Toggle), true},
        {"ToggleGroup", typeid(ToggleGroup), true},
        {"Slider", typeid(Slider), true},
        {"Scrollbar", typeid(Scrollbar), true},
        {"ScrollRect", typeid(ScrollRect), true},
        {"Dropdown", typeid(Dropdown), true},
        {"InputField", typeid(InputField), true},
        {"LayoutGroup", typeid(LayoutGroup), false},
        {"GridLayoutGroup", typeid(GridLayoutGroup), true},
        {"HorizontalOrVerticalLayoutGroup", typeid(HorizontalOrVerticalLayoutGroup), false},
        {"HorizontalLayoutGroup", typeid(HorizontalLayoutGroup), true},
        {"VerticalLayoutGroup", typeid(VerticalLayoutGroup), true},
        {"LayoutElement", typeid(LayoutElement), true},
        {"TimeOfDay", typeid(TimeOfDay), true},
    };
    LogCapture capture; // empty mesh and terrain colliders complain, as they should
    for (const Case& c : components) {
        const TypeInfo* info = TypeRegistry::find(c.name);
        // An assertion, not an expectation, because the lines after it read through the pointer.
        // It ends the whole test at the first unknown name.
        ASSERT_NE(info, nullptr) << c.name;
        // Compares pointers, so the short and the prefixed name must lead to the same entry, not
        // to two entries that look alike.
        EXPECT_EQ(TypeRegistry::find(std::string(TypeRegistry::ENGINE_PREFIX) + c.name), info) << c.name;
        EXPECT_EQ(info->type, c.type) << c.name;
        EXPECT_EQ(info->category, TypeCategory::Component) << c.name;
        // Checked in both directions: an addable type must have the function, and an abstract base
        // or Transform must not.
        EXPECT_EQ(info->add != nullptr, c.bAddable) << c.name;
        if (c.bAddable) {
            // What content adds by this name is an instance of this very type.
            GameObject* g = GameObject::create(c.name);
            Component* added = info->add(*g);
            ASSERT_NE(added, nullptr) << c.name;
            // Starts from the created object and goes back to its entry. It would fail if the add
            // function made a base class or a neighbour instead of the type it is registered
            // under.
            EXPECT_EQ(TypeRegistry::typeOf(*added), info) << c.name;
        }
    }

    // Assets are created on their own, without an object, so only the presence of createAsset is
    // checked here and nothing is made.
    const std::vector<Case> assets = {
        {"Texture", typeid(Texture), true},
        {"Texture2D", typeid(Texture2D), true},
        {"RenderTexture", typeid(RenderTexture), false}, // made at a size only
        {"Sprite", typeid(Sprite), true},
        {"Mesh", typeid(Mesh), true},
        {"Material", typeid(Material), true},
        {"TerrainData", typeid(TerrainData), true},
        {"PhysicsMaterial", typeid(PhysicsMaterial), true},
    };
    for (const Case& c : assets) {
        // The lookup goes the other way round from the components, prefixed name first, but the
        // demand is the same: both names give one entry.
        const TypeInfo* info = TypeRegistry::find(std::string(TypeRegistry::ENGINE_PREFIX) + c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(TypeRegistry::find(c.name), info) << c.name;
        EXPECT_EQ(info->type, c.type) << c.name;
        EXPECT_EQ(info->category, TypeCategory::Asset) << c.name;
        EXPECT_EQ(info->createAsset != nullptr, c.bAddable) << c.name;
    }
}

/// One instance per type name: a component on its own object, or a new asset.
class Instances {
public:
    // Returns the address the field accessors work on, making the instance at the first request
    // and giving back the same one later. The type must be creatable: for a component, add is
    // called unchecked, so an abstract base can't be asked for.
    void* of(const std::string& typeName)
    {
        if (const auto it = made.find(typeName); it != made.end()) {
            return it->second;
        }
        const TypeInfo* info = TypeRegistry::find(typeName);
        void* instance = nullptr;
        if (info != nullptr && info->category == TypeCategory::Component) {
            // A Component reference is turned into a pointer to the concrete type by the entry's
            // own cast. A void pointer carries no type, so it must already point at the object the
            // accessors expect.
            instance = info->cast(*info->add(*GameObject::create(typeName)));
        } else if (info != nullptr) {
            // The shared pointer is stored first, because the map holds just a raw address;
            // without this owner the asset would be gone as soon as the statement ended.
            assets.push_back(info->createAsset());
            instance = assets.back().get();
        }
        made[typeName] = instance;
        return instance;
    }

private:
    // Addresses by type name, owning nothing. Components belong to their objects, assets to the
    // list below.
    std::map<std::string, void*> made;
    std::vector<std::shared_ptr<void>> assets;
};

// Each case writes one field and reads it back, so clamping and snapping show as a difference
// between value and expected. With three steps a scrollbar can rest at 0, 0.5 or 1, so 0.4 reads
// back as 0.5; a character limit of 3 cuts "abcdef" to "abc".
TEST_F(EngineTypesTest, NewFieldsSetAndReadBackThroughTheirAccessors)
{
    // An empty expected value means the read is skipped, as for a read-only field whose current
    // value the test doesn't fix. A refused write can still name an expected value, which then
    // proves the old one survived.
    struct Case {
        const char* type;
        const char* field;
        FieldValue value;
        FieldValue expected; // what reads back
        bool bAccepted = true;
    };
    // Two options make 1 the last valid index, which is what the later value of 5 is clamped to.
    const FieldValue::List options = {FieldValue("Low"), FieldValue("High")};
    // In order on one instance per type: later cases see the earlier ones.
    const std::vector<Case> cases = {
        {"Dropdown", "options", FieldValue(options), FieldValue(options)},
        {"Dropdown", "value", FieldValue(5), FieldValue(1)}, // clamped into the options
        {"Dropdown", "options", FieldValue(FieldValue::List{FieldValue("Only")}),
         FieldValue(FieldValue::List{FieldValue("Only")})},
        {"Dropdown", "value", FieldValue(0), FieldValue(0)},
        {"InputField", "characterLimit", FieldValue(3), FieldValue(3)},
        {"InputField", "text", FieldValue("abcdef"), FieldValue("abc")},
        {"Scrollbar", "numberOfSteps", FieldValue(3), FieldValue(3)},
        {"ScrollRect", "scrollSensitivity", FieldValue(2.5f), FieldValue(2.5f)},
        {"Scrollbar", "value", FieldValue(0.4f), FieldValue(0.5f)}, // snapped to the steps
        {"Scrollbar", "size", FieldValue(2.0f), FieldValue(1.0f)},
        {"CharacterJoint", "highTwistLimit", FieldValue(45.0f), FieldValue(45.0f)},
        {"CharacterJoint", "lowTwistLimit", FieldValue(-10.0f), FieldValue(-10.0f)},
        {"CharacterJoint", "swing2Limit", FieldValue(15.0f), FieldValue(15.0f)},
        {"CharacterJoint", "swingAxis", FieldValue(Vector3(1.0f, 0.0f, 0.0f)), FieldValue(Vector3(1.0f, 0.0f, 0.0f))},
        {"GridLayoutGroup", "startCorner", FieldValue(2), FieldValue(2)},
        {"GridLayoutGroup", "paddingTop", FieldValue(6.0f), FieldValue(6.0f)},
        {"VerticalLayoutGroup", "paddingLeft", FieldValue(4.0f), FieldValue(4.0f)}, // two bases up
        {"VerticalLayoutGroup", "childAlignment", FieldValue(4), FieldValue(4)},
        {"CanvasScaler", "screenMatchMode", FieldValue(2), FieldValue(2)},
        {"CanvasScaler", "referenceResolution", FieldValue(Vector2(1280.0f, 720.0f)),
         FieldValue(Vector2(1280.0f, 720.0f))},
        {"TimeOfDay", "fogType", FieldValue(1), FieldValue(1)},
        {"TimeOfDay", "timeline", FieldValue(6.5f), FieldValue(6.5f)},
        {"TimeOfDay", "daylight", FieldValue(1.0f), FieldValue(), false}, // read-only
        {"TerrainData", "detailResolutionPerPatch", FieldValue(16), FieldValue(16)},
        {"TerrainData", "detailResolution", FieldValue(64), FieldValue(64)},
        {"TerrainData", "size", FieldValue(Vector3(10.0f, 20.0f, 30.0f)), FieldValue(Vector3(10.0f, 20.0f, 30.0f))},
        {"TerrainData", "size", FieldValue(Vector3(-1.0f, 1.0f, 1.0f)), FieldValue(Vector3(10.0f, 20.0f, 30.0f)),
         false},
        {"PhysicsMaterial", "bounciness", FieldValue(0.75f), FieldValue(0.75f)},
    };
    // Lives for the whole table, which is what lets a case build on an earlier one, such as the
    // character limit set before the text.
    Instances instances;
    // Must exist before the loop, as the refused terrain size logs its error in there.
    LogCapture capture;
    for (const Case& c : cases) {
        const std::string where = std::string(c.type) + "." + c.field;
        const FieldInfo* f = TypeRegistry::find(c.type)->findField(c.field);
        ASSERT_NE(f, nullptr) << where;
        void* instance = instances.of(c.type);
        // The return value is checked apart from the stored value: a clamped write counts as
        // accepted, while a negative terrain side or a read-only field does not.
        EXPECT_EQ(f->set(instance, c.value), c.bAccepted) << where;
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(f->get(instance), c.expected) << where;
        }
    }
    // Each half of a limit pair keeps the other half.
    const auto* joint = static_cast<CharacterJoint*>(instances.of("CharacterJoint"));
    // Still 45 after the low twist limit was written as -10.
    EXPECT_EQ(joint->highTwistLimit(), 45.0f);
    // No case writes swing1Limit, so 40 is the joint's own starting value. It shows that setting
    // swing2Limit to 15 left its partner alone.
    EXPECT_EQ(joint->swing1Limit(), 40.0f);
    // The patch size was set before the resolution, and the later write had to pass it along.
    EXPECT_EQ(static_cast<TerrainData*>(instances.of("TerrainData"))->detailResolutionPerPatch(), 16);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "TerrainData::setSize: every side must be positive and finite"));
}

// Follows a material through the "material" field: set it, change the source, read it back, then
// clear it.
TEST_F(EngineTypesTest, ColliderMaterialIsCopiedInAndNullMeansTheDefault)
{
    GameObject* g = GameObject::create("floor");
    auto* box = g->addComponent<BoxCollider>();
    const FieldInfo* field = TypeRegistry::find("BoxCollider")->findField("material");
    ASSERT_NE(field, nullptr);
    auto ice = std::make_shared<PhysicsMaterial>();
    ice->name = "Ice";
    ice->staticFriction = 0.05f;
    // The reference carries the asset together with its type, since the shared pointer inside
    // doesn't say what it points to.
    EXPECT_TRUE(field->set(box, FieldValue(AssetRef{ice, typeid(PhysicsMaterial)})));
    ice->staticFriction = 0.9f; // the collider holds its own copy
    EXPECT_EQ(box->material().name, "Ice");
    EXPECT_EQ(box->material().staticFriction, 0.05f);
    // Kept in a local because the lookups below return a pointer into it.
    const FieldValue read = field->get(box);
    ASSERT_NE(read.get<AssetRef>(), nullptr);
    EXPECT_EQ(std::static_pointer_cast<PhysicsMaterial>(read.get<AssetRef>()->asset)->name, "Ice");

    // An empty reference is a valid value and not a refused one: set returns true and the collider
    // is back on the default material.
    EXPECT_TRUE(field->set(box, FieldValue(AssetRef{})));
    EXPECT_EQ(box->material().name, "Default");
}

// Gives only some of the fields. The scene below refers to it by its path under the content
// folder, without the extension.
const char* ICE_MATERIAL = R"({"kind": "asset", "type": "PhysicsMaterial",
                               "fields": {"name": "Ice", "dynamicFriction": 0.05, "bounciness": 0.1}})";

// Written to be awkward on purpose in its order: the dropdown's value stands before its options,
// and its caption refers to a child that appears later. It also mixes short and prefixed type
// names, gives an enum by name and a colour as hex, and leaves out swing2Limit so that its default
// can be checked.
const char* PANEL_SCENE = R"({
  "kind": "scene",
  "objects": [
    {"name": "Panel", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"name": "Quality", "components": [
        {"type": "RectTransform"},
        {"type": "Dropdown", "fields": {"value": 2, "options": ["Low", "Medium", "High"], "itemHeight": 32,
                                        "captionText": {"ref": "Panel/Quality/Label"}, "interactable": false}}
      ], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
      ]}
    ]},
    {"name": "Ragdoll", "children": [
      {"name": "Chest", "components": [{"type": "Rigidbody"}]},
      {"name": "Arm", "components": [
        {"type": "Rigidbody"},
        {"type": "CapsuleCollider", "fields": {"material": "physics/Ice"}},
        {"type": "engine.CharacterJoint", "fields": {"connectedBody": {"ref": "Ragdoll/Chest"},
                                                     "lowTwistLimit": -30, "highTwistLimit": 50,
                                                     "swing1Limit": 20, "swingAxis": [0, 0, 1]}}
      ]}
    ]},
    {"name": "Sky", "components": [
      {"type": "TimeOfDay", "fields": {"timeline": 18, "dayInSeconds": 600, "playTime": false,
                                       "fogType": "Off", "nightFogColor": "#102030"}}
    ]}
  ]
})";

// Points the content path at a private folder for each test, so the files found are just those the
// test wrote.
class SceneFileTest : public EngineTypesTest {
protected:
    void SetUp() override { Paths::setContentPath(folder.path()); }
    void TearDown() override
    {
        // Drops what was loaded from the scratch folder before the path is reset; the loaded
        // resources would otherwise outlive the files they came from.
        Resources::clear();
        Paths::setContentPath({});
        // Overriding TearDown replaces the base version, so the engine reset has to be called by
        // hand.
        EngineTypesTest::TearDown();
    }

    // As a member it is created before SetUp asks for its path and removed only after TearDown has
    // finished with it.
    ScratchFolder folder;
};

// Loads the scene as a game would and demands a silent log, so an unknown field, a bad reference
// or a refused value fails even if no line below looks at that field.
TEST_F(SceneFileTest, SetsFieldsOfTheNewTypesWithoutWarnings)
{
    // Both folders must exist before the files are written into them.
    std::filesystem::create_directories(folder / "physics");
    std::filesystem::create_directories(folder / "scenes");
    ASSERT_TRUE(Files::writeTextAtomically(folder / "physics/Ice.json", ICE_MATERIAL));
    ASSERT_TRUE(Files::writeTextAtomically(folder / "scenes/Panel.json", PANEL_SCENE));

    // Starts ahead of the registration, so complaints from finding the scenes count as well as
    // those from loading them.
    LogCapture capture;
    // Makes the written file known to the scene manager, which is then asked for it by its file
    // name without the extension.
    Resources::registerContentScenes();
    SceneManager::loadScene("Panel");
    Engine::step(DT);
    EXPECT_EQ(capture.count(LogLevel::Warning), 0) << testing::PrintToString(capture.lines());
    EXPECT_EQ(capture.count(LogLevel::Error), 0) << testing::PrintToString(capture.lines());

    GameObject* quality = GameObject::find("Panel/Quality");
    ASSERT_NE(quality, nullptr);
    auto* dropdown = quality->getComponent<Dropdown>();
    ASSERT_NE(dropdown, nullptr);
    // Stops here on a wrong count, because the next check indexes the third option.
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->options[2].text, "High");
    EXPECT_EQ(dropdown->value(), 2); // set after the options though written before them
    EXPECT_EQ(dropdown->itemHeight, 32.0f);
    EXPECT_FALSE(dropdown->interactable());
    // The caption, a reference set after the value, shows the chosen option.
    EXPECT_EQ(GameObject::find("Panel/Quality/Label")->getComponent<Text>()->text, "High");

    GameObject* arm = GameObject::find("Ragdoll/Arm");
    ASSERT_NE(arm, nullptr);
    auto* joint = arm->getComponent<CharacterJoint>();
    ASSERT_NE(joint, nullptr);
    // Compares addresses: the reference must have resolved to the chest's own body, which is on
    // another object.
    EXPECT_EQ(joint->connectedBody(), GameObject::find("Ragdoll/Chest")->getComponent<RigidBody>());
    EXPECT_EQ(joint->lowTwistLimit(), -30.0f);
    EXPECT_EQ(joint->highTwistLimit(), 50.0f);
    EXPECT_EQ(joint->swing1Limit(), 20.0f);
    // Absent from the scene, so it keeps its default although swing1Limit was given.
    EXPECT_EQ(joint->swing2Limit(), 40.0f);
    EXPECT_EQ(joint->swingAxis(), Vector3(0.0f, 0.0f, 1.0f));
    // Shows that the path in the scene was resolved to the material file and its values reached
    // the collider.
    EXPECT_EQ(arm->getComponent<CapsuleCollider>()->material().name, "Ice");
    EXPECT_EQ(arm->getComponent<CapsuleCollider>()->material().dynamicFriction, 0.05f);

    auto* sky = GameObject::find("Sky")->getComponent<TimeOfDay>();
    ASSERT_NE(sky, nullptr);
    // Compared exactly, so even a small advance of the clock in that one frame would be noticed.
    EXPECT_EQ(sky->timeline, 18.0f); // a frame ran, but the clock is stopped
    EXPECT_EQ(sky->dayInSeconds, 600.0f);
    EXPECT_EQ(sky->fogType, SkyFogType::Off);
    // The green part of #102030 is hex 20, which is 32 of 255, about 0.125. The tolerance allows
    // for rounding in the conversion.
    EXPECT_NEAR(sky->nightFogColor.g, 32.0f / 255.0f, 1e-6f);
}

} // namespace
