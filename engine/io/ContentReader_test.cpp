/*
 * Runs the content reader on small JSON files and checks the objects, assets and log lines that
 * come out. Most tests write files into the fixture's scratch folder, which is set as the content
 * path, and then load them through Resources or SceneManager; the test of broken files hands text
 * straight to ContentReader instead. Latch, a test component, records what it saw at Awake, so the
 * tests can tell whether its fields were filled in time. Files have to be written before the first
 * lookup that should find them, or Resources cleared in between. Resources and the engine are
 * global state, so the fixture resets both after each test.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/ContentReader.h"
#include "engine/io/ContentTestTypes.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/io/ScratchFolder.h"
#include "engine/io/TextAsset.h"
#include "engine/reflect/Instantiator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;
using content_test::Latch;
using content_test::LatchMode;

namespace {

// The single step that loadScene runs. [Units: s]
constexpr float DT = 0.02f;

// References start at the template's own root name, so "Crate/Lid" is the child and "Crate" the
// root itself. The material is named by its stem, so a test that uses this template also writes
// materials/Wood.json; without it the load would log a warning.
const char* CRATE_TEMPLATE = R"({
  "kind": "template",
  "object": {
    "name": "Crate", "tag": "Loot",
    "components": [
      {"type": "Latch", "fields": {"speed": 2, "lid": {"ref": "Crate/Lid"}, "links": [{"ref": "Crate/Lid"}, {"ref": "Crate"}],
                                   "material": "Wood"}}
    ],
    "children": [ {"name": "Lid", "transform": {"position": [0, 0.5, 0]}} ]
  }
})";

// The colour's last two hex digits are alpha: 80 is 128 of 255, about 0.502.
const char* WOOD_MATERIAL =
    R"({"kind": "asset", "type": "Material", "fields": {"color": "#FF000080", "renderQueue": 3000}})";

// Gate refers to Yard/Post, which comes after it in the file, so the load works only if references
// are resolved once the objects exist. Post sets its scale through a "Transform" entry under
// components, while Gate uses the "transform" key; both forms have to reach the object's one
// transform. The tint has three numbers, which leaves alpha at 1.
const char* YARD_SCENE = R"({
  "kind": "scene",
  "objects": [
    {"name": "Yard", "children": [
      {"name": "Gate", "layer": 5, "static": true,
       "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [
         {"type": "Latch", "fields": {"target": {"ref": "Yard/Post"}, "prefab": {"template": "Crate"}, "mode": "Stuck",
                                      "label": "gate", "count": 7, "bLocked": true, "offset": [1, 0, 0],
                                      "turn": {"euler": [0, 0, 90]}, "tint": [0, 1, 0]}},
         {"type": "MeshRenderer", "enabled": false, "fields": {"sharedMaterials": ["materials/Wood"]}}
       ]},
      {"name": "Post", "active": false, "tag": "Wood",
       "components": [{"type": "Transform", "fields": {"localScale": [3, 3, 3]}}]}
    ]},
    {"name": "Sky"}
  ]
})";

// googletest makes a new fixture for each test, so no test sees the files of another. The folder
// is a member and therefore outlives TearDown.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::setContentPath(folder.path()); }
    void TearDown() override
    {
        // Loaded resources are dropped and the world reset while the content path still names this
        // test's folder; the path is emptied last, so the next test starts without it.
        Resources::clear();
        Engine::reset();
        Paths::setContentPath({});
    }

    // Creates missing parent folders, so nested paths such as texts/deep/Intro.txt work. The
    // assertion needs a void function and leaves only this helper: after a failed write the
    // calling test still runs on, with the failure recorded.
    void write(const std::string& relative, const std::string& text)
    {
        const std::filesystem::path path = folder / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Files::writeTextAtomically(path, text));
    }

    // Loads a scene by its file stem and returns the object of the same name, so a scene file used
    // here needs a root object named like the file (Yard, Camp, Odd). Null when there is no such
    // object.
    GameObject* loadScene(const std::string& name)
    {
        // Drops what earlier lookups found, so files written since then are seen; the scenes have
        // to be registered before one can be loaded by name.
        Resources::clear();
        Resources::registerContentScenes();
        SceneManager::loadScene(name);
        // One frame runs before the lookup, so callers check the state after Awake.
        Engine::step(DT);
        return GameObject::find(name);
    }

    ScratchFolder folder;
};

TEST_F(ContentTest, SceneWithNestedObjectsAndReferencesLoadsAndLinks)
{
    write("templates/Crate.json", CRATE_TEMPLATE);
    write("materials/Wood.json", WOOD_MATERIAL);
    write("scenes/Yard.json", YARD_SCENE);
    // Captures from before the load on, so the two zero counts cover the whole of it.
    LogCapture capture;
    ASSERT_NE(loadScene("Yard"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Warning), 0);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);

    GameObject* gate = GameObject::find("Yard/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(GameObject::find("Sky"), nullptr);
    EXPECT_EQ(gate->layer(), 5);
    EXPECT_TRUE(gate->isStatic());
    EXPECT_EQ(gate->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // Angles are compared with a tolerance because they pass through a rotation and come back
    // rounded.
    EXPECT_NEAR(gate->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(gate->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));

    Latch* latch = gate->getComponent<Latch>();
    ASSERT_NE(latch, nullptr);
    // Post is inactive, so it is reached through Gate's parent and not by a global find.
    Transform* post = gate->transform().parent()->find("Post");
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->gameObject().activeSelf());
    EXPECT_EQ(post->gameObject().tag(), "Wood");
    EXPECT_EQ(post->localScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(latch->target.get(), &post->gameObject());
    EXPECT_TRUE(latch->bAwakeSawReferences); // fields were in place before Awake
    EXPECT_EQ(latch->awakeCount, 1);
    EXPECT_EQ(latch->mode, LatchMode::Stuck);
    EXPECT_EQ(latch->label, "gate");
    EXPECT_EQ(latch->count, 7);
    EXPECT_TRUE(latch->bLocked);
    EXPECT_EQ(latch->offset, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(latch->turn.eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(latch->tint, Color(0.0f, 1.0f, 0.0f, 1.0f));

    // The template is loaded once, shared, and asleep; its own references point inside it.
    ASSERT_NE(latch->prefab, nullptr);
    // Pointer equality: the scene's reference and a later lookup give the same template object,
    // not two equal ones.
    EXPECT_EQ(latch->prefab, Resources::loadTemplate("Crate"));
    EXPECT_EQ(latch->prefab->name(), "Crate");
    EXPECT_FALSE(latch->prefab->activeInHierarchy());
    Latch* templateLatch = latch->prefab->getComponent<Latch>();
    EXPECT_EQ(templateLatch->awakeCount, 0);
    EXPECT_EQ(templateLatch->lid, latch->prefab->transform().find("Lid"));

    auto* renderer = gate->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->isEnabled());
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), Resources::load<Material>("Wood")); // cached: one material
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue, 3000);
    // Alpha 0x80 is 128, read back as 128/255.
    EXPECT_NEAR(renderer->sharedMaterial()->color().a, 128.0f / 255.0f, 1e-6f);
    // The template says "Wood" and the renderer "materials/Wood"; stem and path have to end at the
    // same material object.
    EXPECT_EQ(templateLatch->material, renderer->sharedMaterial());
}

TEST_F(ContentTest, TemplateInstantiatedTwiceGivesIndependentRelinkedCopies)
{
    write("templates/Crate.json", CRATE_TEMPLATE);
    write("materials/Wood.json", WOOD_MATERIAL);
    // Loaded by path here and by stem further down; both have to return this same pointer.
    GameObject* crate = Resources::loadTemplate("templates/Crate");
    ASSERT_NE(crate, nullptr);
    GameObject* a = Instantiator::instantiate(crate, Vector3(5.0f, 0.0f, 0.0f), Quaternion::identity());
    GameObject* b = Instantiator::instantiate(crate);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(b->name(), "Crate(Clone)");
    EXPECT_EQ(a->tag(), "Loot");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), Vector3(5.0f, 0.0f, 0.0f));

    Latch* la = a->getComponent<Latch>();
    Latch* lb = b->getComponent<Latch>();
    ASSERT_NE(la, nullptr);
    ASSERT_NE(lb, nullptr);
    // Each copy's lid has to be its own child. A plain copy of the field would leave both pointing
    // at the template's Lid.
    EXPECT_EQ(la->lid, a->transform().find("Lid"));
    EXPECT_EQ(lb->lid, b->transform().find("Lid"));
    EXPECT_TRUE(la->bAwakeSawReferences);
    ASSERT_EQ(la->links.size(), 2u);
    EXPECT_EQ(la->links[0].get(), &a->transform().find("Lid")->gameObject());
    // A link to the template's root becomes a link to the copy's root.
    EXPECT_EQ(la->links[1].get(), a);
    // Changes one copy only. The other copy and the template have to keep speed 2, and the other
    // copy both of its links, which shows that the list is not shared.
    la->speed = 9.0f;
    la->links.clear();
    EXPECT_EQ(lb->speed, 2.0f);
    EXPECT_EQ(lb->links.size(), 2u);
    EXPECT_EQ(crate->getComponent<Latch>()->speed, 2.0f);
    EXPECT_EQ(crate->getComponent<Latch>()->awakeCount, 0);
    EXPECT_EQ(Resources::loadTemplate("Crate"), crate);

    // A world reset takes the templates with it; the next use loads them again, listed once.
    Engine::reset();
    // `crate` is not used from here on, since the reset took the template it pointed to.
    EXPECT_NE(Resources::loadTemplate("Crate"), nullptr);
    EXPECT_EQ(Resources::loadedTemplates().size(), 1u);
}

TEST_F(ContentTest, SceneObjectPlacesTemplateCopiesAndSetsTheirFields)
{
    write("templates/Crate.json", CRATE_TEMPLATE);
    write("materials/Wood.json", WOOD_MATERIAL);
    // Four cases of placing a template: Left overrides fields and children, Right is placed
    // inactive, one copy has no name, and Ghost names a template that does not exist. Left's
    // target is Camp/Right/Lid, a child that comes only from Right's template and stands later in
    // the file, so it can be found only after Right's copy is built.
    write("scenes/Camp.json", R"({"kind": "scene", "objects": [
      {"name": "Camp", "children": [
        {"template": "Crate", "name": "Left", "transform": {"position": [2, 0, 0]},
         "components": [{"type": "Latch", "fields": {"count": 3, "target": {"ref": "Camp/Right/Lid"}}}],
         "children": [{"name": "Lid", "tag": "Top"}, {"name": "Extra"}]},
        {"template": "Crate", "name": "Right", "active": false}
      ]},
      {"template": "Crate"},
      {"template": "Nothing", "name": "Ghost"}
    ]})");
    LogCapture capture;
    ASSERT_NE(loadScene("Camp"), nullptr);
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "scenes/Camp.json: objects: no template 'Nothing'"));
    EXPECT_NE(GameObject::find("Ghost"), nullptr); // still made, as an empty object

    GameObject* left = GameObject::find("Camp/Left");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->transform().parent()->find("Right"), nullptr);
    GameObject* right = &left->transform().parent()->find("Right")->gameObject();
    EXPECT_EQ(left->tag(), "Loot");
    EXPECT_EQ(left->transform().localPosition(), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(right->activeSelf());
    // The placed copy's own component takes the fields: no second one, the rest as the template has it.
    ASSERT_EQ(left->getComponents<Latch>().size(), 1u);
    Latch* latch = left->getComponent<Latch>();
    EXPECT_EQ(latch->count, 3);
    EXPECT_EQ(latch->speed, 2.0f);
    EXPECT_EQ(latch->lid, left->transform().find("Lid")); // its own references point inside the copy
    EXPECT_EQ(latch->target.get(), &right->transform().find("Lid")->gameObject());
    EXPECT_EQ(latch->awakeCount, 1);
    EXPECT_TRUE(latch->bAwakeSawReferences);
    // A child of the copy is set, not doubled; a new name adds a child.
    EXPECT_EQ(left->transform().find("Lid")->gameObject().tag(), "Top");
    // Lid from the template plus the added Extra makes 2; a doubled Lid would make 3.
    EXPECT_EQ(left->transform().childCount(), 2);
    EXPECT_NE(GameObject::find("Crate"), nullptr); // unnamed, it takes the template's name
    // Left's count of 3 must not reach the shared template, whose count stays 0.
    EXPECT_EQ(Resources::loadTemplate("Crate")->getComponent<Latch>()->count, 0);
}

TEST_F(ContentTest, UnknownTypesAndFieldsWarnWithFileAndPathAndLoadingGoesOn)
{
    // Each bad entry breaks one rule. 1e300 is a valid JSON number but far above the largest
    // float, about 3.4e38, so the whole offset is refused. The number 7 is no enum name, and 1 is
    // not accepted as a bool.
    write("scenes/Odd.json", R"({
      "kind": "scene", "extra": 1,
      "objects": [ {"name": "Odd", "colour": "red", "children": [ {"name": "Inner", "components": [
        {"type": "Nonexistent"},
        {"type": "Latch", "fields": {"speed": "fast", "count": 3, "offset": [0, 1e300, 0], "wings": 2, "mode": "Flying",
                                     "target": {"ref": "Odd/Nobody"}, "prefab": {"template": "Missing"},
                                     "material": "NoSuchMaterial", "links": [{"ref": "Odd"}, 5], "bLocked": 1}},
        {"type": "Material"},
        {"type": "MeshRenderer"},
        {"type": "Latch", "fields": {"mode": 7}}
      ]} ]} ]
    })");
    LogCapture capture;
    ASSERT_NE(loadScene("Odd"), nullptr);
    // One fragment per expected warning. Component indices are positions in the file and count
    // refused entries too, so the last Latch is components[4] although two entries before it were
    // not built.
    const char* expected[] = {
        "scenes/Odd.json: (file): unknown key \"extra\"",
        "scenes/Odd.json: Odd: unknown key \"colour\"",
        "scenes/Odd.json: Odd/Inner.components[0]: unknown type 'Nonexistent'",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).speed: expected a finite number",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).offset: expected three numbers",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).wings: 'Latch' has no field of that name",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).mode: expected one of the names",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).target: no object at path 'Odd/Nobody'",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).prefab: no template 'Missing'",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).material: no asset 'NoSuchMaterial'",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).links[1]: expected null",
        "scenes/Odd.json: Odd/Inner.components[1](Latch).bLocked: expected true or false",
        "scenes/Odd.json: Odd/Inner.components[2]: 'Material' is an asset type, not a component",
        "scenes/Odd.json: Odd/Inner.components[4](Latch).mode: expected one of the names",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(capture.contains(LogLevel::Warning, line)) << line;
    }
    // The exact count catches surplus warnings, such as one for the valid MeshRenderer entry.
    EXPECT_EQ(capture.count(LogLevel::Warning), static_cast<int>(std::size(expected)));
    // A missing template or material named inside a scene is only a warning; asking Resources
    // directly for a missing template logs an error.
    EXPECT_EQ(capture.count(LogLevel::Error), 0);

    GameObject* inner = GameObject::find("Odd/Inner");
    ASSERT_NE(inner, nullptr);
    Latch* latch = inner->getComponent<Latch>();
    ASSERT_NE(latch, nullptr);
    EXPECT_EQ(latch->count, 3);
    EXPECT_EQ(latch->speed, 0.0f);
    // The bad element is left out of the list, not kept as an empty slot: two entries in the file,
    // one link here.
    ASSERT_EQ(latch->links.size(), 1u);
    EXPECT_EQ(latch->links[0].get(), GameObject::find("Odd"));
    EXPECT_NE(inner->getComponent<MeshRenderer>(), nullptr); // the components after the bad ones
}

TEST_F(ContentTest, BrokenFilesAreRefusedWholeAndNamedInTheError)
{
    // buildResource needs an inactive holder, so that nothing built under it wakes.
    Transform& holder = GameObject::create("holder")->transform();
    holder.gameObject().setActive(false);
    struct Case {
        const char* text;
        const char* error;
    };
    // Covers cut-off JSON, valid JSON that is not an object, a scene given where a template or
    // asset is expected, a template without its object, and a component type named as an asset.
    const Case cases[] = {
        {"{\"kind\": \"scene\", ", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: \"kind\" must be \"template\" or \"asset\""},
        {R"({"kind": "scene", "objects": []})", "bad.json: \"kind\" must be \"template\" or \"asset\""},
        {R"({"kind": "template"})", "bad.json: a template needs an \"object\""},
        {R"({"kind": "asset", "type": "Latch"})", "bad.json: 'Latch' is not an asset type"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // one.
        LogCapture capture;
        EXPECT_FALSE(ContentReader::buildResource(c.text, "bad.json", holder).has_value()) << c.text;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.error)) << c.text;
    }
    // Checked after all the cases: a refused file leaves no half-built object under the holder.
    EXPECT_EQ(holder.childCount(), 0);
    LogCapture capture;
    EXPECT_FALSE(ContentReader::buildScene(R"({"kind": "template", "object": {}})", "bad.json"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "bad.json: \"kind\" must be \"scene\""));
}

TEST_F(ContentTest, AMeshReadFromContentHasTheBoundsOfItsVertices)
{
    write("meshes/Wedge.json", R"({"kind": "asset", "type": "Mesh", "fields": {"name": "Wedge",
        "vertices": [[-1, 0, 0], [2, 0, 0], [0, 3, 0.5]], "triangles": [0, 1, 2]}})");
    const std::shared_ptr<Mesh> wedge = Resources::load<Mesh>("meshes/Wedge");
    ASSERT_NE(wedge, nullptr);
    // Taken per axis over the three vertices: x runs from -1 to 2, y from 0 to 3, z from 0 to 0.5.
    // The file gives no bounds, so they have to be computed from the vertices after the fields are
    // set.
    EXPECT_EQ(wedge->bounds().min(), Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(wedge->bounds().max(), Vector3(2.0f, 3.0f, 0.5f));

    // The first submesh begins at index 0 without being listed, so the single start 3 splits six
    // indices into two: 0, 1, 2 and 1, 3, 2.
    write("meshes/Split.json", R"({"kind": "asset", "type": "Mesh", "fields": {"name": "Split",
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0]], "triangles": [0, 1, 2, 1, 3, 2], "subMeshStarts": [3]}})");
    // A start of 4 is not a multiple of 3 and also lies past the three indices.
    write("meshes/BadSplit.json", R"({"kind": "asset", "type": "Mesh", "fields": {"name": "BadSplit",
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "subMeshStarts": [4]}})");
    Resources::clear(); // the files above came after the first lookup
    const std::shared_ptr<Mesh> split = Resources::load<Mesh>("meshes/Split");
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(split->subMeshCount(), 2);
    EXPECT_EQ(split->getTriangles(1), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(split->bounds().max(), Vector3(1.0f, 1.0f, 0.0f));

    LogCapture capture;
    const std::shared_ptr<Mesh> bad = Resources::load<Mesh>("meshes/BadSplit");
    // Only the bad field is refused; the mesh itself still loads, as one submesh.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->subMeshCount(), 1) << "a start inside a triangle is refused";
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "subMeshStarts"));
}

TEST_F(ContentTest, ResourcesResolveByPathOrStemAndLoadOnce)
{
    // Two files share the stem Intro. The bare stem finds the one in the shallower folder, and the
    // deeper one is reached by its full path.
    write("texts/Intro.txt", "hello");
    write("texts/deep/Intro.txt", "shadowed");
    write("templates/Loop.json", R"({"kind": "template", "object": {"name": "Loop", "components": [
        {"type": "Latch", "fields": {"prefab": {"template": "Loop"}}}]}})");
    const std::shared_ptr<TextAsset> intro = Resources::loadText("Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->text, "hello");
    EXPECT_EQ(Resources::loadText("texts/Intro"), intro);
    EXPECT_EQ(Resources::loadText("texts/deep/Intro")->text, "shadowed");

    LogCapture capture;
    EXPECT_EQ(Resources::loadTemplate("Absent"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Resources::loadTemplate: no resource 'Absent'"));
    EXPECT_EQ(Resources::loadTemplate("Intro"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "'Intro' is not a template"));
    // A lookup with the wrong type gives null and an error naming both types, not a converted
    // asset.
    EXPECT_EQ(Resources::load<Material>("Intro"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "'Intro' is a engine.TextAsset, not a engine.Material"));

    // A template that names itself loads, with the self-reference left out instead of recursing.
    GameObject* loop = Resources::loadTemplate("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->getComponent<Latch>()->prefab, nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "templates/Loop.json: refers to itself"));

    // Assets nobody holds go on unload; held ones stay the same object.
    EXPECT_GE(Resources::unloadUnusedAssets(), 1);
    // `intro` still holds its asset, so the lookup returns the same object. The deeper Intro was
    // held only by a temporary, which makes it one that the unload can count.
    EXPECT_EQ(Resources::loadText("Intro"), intro);
}

} // namespace
