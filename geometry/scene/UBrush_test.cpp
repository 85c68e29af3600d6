/*
 * Exercises UBrush on scene objects: a brush comes from a Create action, from records or from a
 * scene file, CreateMesh turns it into a child object, and the checks read that child's mesh back.
 * The helpers at the top carry that route for the tests. Expected bounds are in the brush object's
 * local space, whatever its position and rotation. UBrushTest is an alias of the shared scene
 * fixture, which gives the suite its own name. Log texts are matched literally, misspellings
 * included, so rewording a message in UBrush means changing it here too.
 */
#include "geometry/scene/UBrush.h"

#include "engine/io/ContentReader.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "geometry/scene/BrushMaterials.h"
#include "geometry/scene/CutMeFromParent.h"
#include "geometry/scene/Polyline.h"
#include "geometry/scene/SceneTesting.h"

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using scene_testing::GeometrySceneTest;

UBrush* makeBrushObject(const std::string& name, engine::Transform* parent = nullptr)
{
    return engine::GameObject::create(name, parent)->addComponent<UBrush>();
}

// Collects every matching direct child rather than the first, so that a test can notice an old
// mesh object left beside the new one.
std::vector<engine::GameObject*> meshChildren(const UBrush& b)
{
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < b.transform().childCount(); ++i) {
        engine::GameObject& g = b.transform().getChild(i)->gameObject();
        if (g.name() == UBrush::MESH_OBJECT_NAME) {
            out.push_back(&g);
        }
    }
    return out;
}

// Throws from at(0) when there is no mesh child. The mesh is the one on the filter, not the
// collider's. Use the reference at once: the next CreateMesh replaces the object it came from.
const engine::Mesh& meshOf(const UBrush& b)
{
    return *meshChildren(b).at(0)->getComponent<engine::MeshFilter>()->sharedMesh();
}

} // namespace

using UBrushTest = GeometrySceneTest;

TEST_F(UBrushTest, CreateMeshWithoutBrushChangesNothing)
{
    UBrush* b = makeBrushObject("Shell");
    engine::GameObject::create("Loose", &b->transform());
    engine::LogCapture capture;
    b->CreateMesh();
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "UBrush::CreateMesh: Brush dont exist"));
    ASSERT_EQ(b->transform().childCount(), 1);
    EXPECT_EQ(b->transform().getChild(0)->gameObject().name(), "Loose");
}

TEST_F(UBrushTest, BoxMeshLiesWhereTheBrushIs)
{
    UBrush* b = makeBrushObject("Shell");
    // Away from the origin, local and world coordinates differ, so the zero centre expected below
    // holds only for a mesh built in local space.
    b->transform().setPosition({5, 1, 0});
    b->CreateBox141();
    engine::LogCapture capture;
    b->CreateMesh();
    b->CreateMesh(); // replaces the first mesh
    ASSERT_EQ(meshChildren(*b).size(), 1u);
    const engine::GameObject& obj = *meshChildren(*b)[0];
    EXPECT_EQ(obj.transform().localPosition(), Vector3::zero());
    // Six rectangular faces of two triangles each make 12; the second CreateMesh must not add to
    // them.
    EXPECT_EQ(meshOf(*b).triangleCount(), 12);
    EXPECT_EQ(meshOf(*b).bounds().center, Vector3::zero());
    EXPECT_EQ(meshOf(*b).bounds().size(), Vector3(1, 4, 1));
    EXPECT_TRUE(
        capture.contains(engine::LogLevel::Info, "CreateMeshes: base brush has 6 correct windings and 6 sides."));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "CreateMeshes: Ther are  0 holes."));
    EXPECT_TRUE(capture.contains(engine::LogLevel::Info, "CreateMeshes: 1 brushes."));

    // A lone convex box has no hidden faces, so leaving out the face BSP must give the same 12
    // triangles.
    b->bBuildBSP = false;
    b->CreateMesh();
    EXPECT_EQ(meshOf(*b).triangleCount(), 12);
}

TEST_F(UBrushTest, MarkedChildrenCutTheirVolumeOut)
{
    // One row of the table. addCutter is a plain function pointer, so the lambdas cannot capture
    // anything and get the shell as their argument. The bounds are those of the mesh that remains,
    // and cutters is the expected size of debugDrawingCutters.
    struct Case {
        const char* name;
        void (*addCutter)(UBrush& parent);
        Vector3 boundsMin;
        Vector3 boundsMax;
        std::size_t cutters;
    };
    const Case cases[] = {
        {"box over the top half",
         [](UBrush& parent) {
             UBrush* c = makeBrushObject("Cutter", &parent.transform());
             c->gameObject().addComponent<CutMeFromParent>();
             // The 4-unit cube centred at y = 2 spans y from 0 to 4, so of the shell's -2 to 2
             // only -2 to 0 remains.
             c->transform().setLocalPosition({0, 2, 0});
             c->CreateBox444();
         },
         {-0.5f, -2, -0.5f},
         {0.5f, 0, 0.5f},
         1},
        {"marked brush object without a brush",
         [](UBrush& parent) {
             UBrush* c = makeBrushObject("Empty", &parent.transform());
             c->gameObject().addComponent<CutMeFromParent>();
             c->gameObject().addComponent<Polyline>(); // the UBrush decides, even without a brush
         },
         {-0.5f, -2, -0.5f},
         {0.5f, 2, 0.5f},
         0},
        {"unmarked brush",
         [](UBrush& parent) { makeBrushObject("Plain", &parent.transform())->CreateBox444(); },
         {-0.5f, -2, -0.5f},
         {0.5f, 2, 0.5f},
         0},
        {"marker on the brush's own object",
         [](UBrush& parent) { parent.gameObject().addComponent<CutMeFromParent>(); },
         {-0.5f, -2, -0.5f},
         {0.5f, 2, 0.5f},
         0},
        {"polyline over the +x half, two levels down",
         [](UBrush& parent) {
             engine::GameObject* mid = engine::GameObject::create("Group", &parent.transform());
             engine::GameObject* g = engine::GameObject::create("Outline", &mid->transform());
             g->addComponent<CutMeFromParent>();
             // The outline covers x from 0 to 2 at y = 0. It reaches 25 units up and down, well
             // past the shell's 2, so the whole +x half goes and x from -0.5 to 0 remains.
             g->addComponent<Polyline>()->nodes = {{0, 0, -2}, {2, 0, -2}, {2, 0, 2}, {0, 0, 2}};
         },
         {-0.5f, -2, -0.5f},
         {0, 2, 0.5f},
         1},
    };
    for (const Case& c : cases) {
        engine::Engine::reset();
        UBrush* b = makeBrushObject("Shell");
        b->transform().setPosition({5, 1, 0});
        // The offset makes a cutter left in world space miss the shell. The turn shows in the
        // polyline row, since the box cutter and the shell look the same after a quarter turn
        // about y.
        b->transform().setEulerAngles({0, 90, 0}); // cutters are taken into this local space
        c.addCutter(*b);
        b->CreateBox141();
        b->CreateMesh();
        // Stops the test at a failing row, because meshOf below needs the child to exist.
        ASSERT_EQ(meshChildren(*b).size(), 1u) << c.name;
        const engine::Bounds bb = meshOf(*b).bounds();
        for (int k = 0; k < 3; ++k) {
            // The cutters pass through a rotated transform, whose single precision rounding rules
            // out an exact comparison.
            EXPECT_NEAR(bb.min()[k], c.boundsMin[k], 1e-4f) << c.name << " axis " << k;
            EXPECT_NEAR(bb.max()[k], c.boundsMax[k], 1e-4f) << c.name << " axis " << k;
        }
        EXPECT_EQ(b->debugDrawingCutters.size(), c.cutters) << c.name;
    }
}

TEST_F(UBrushTest, CreateMeshHandsEachMeshObjectToTheFinisherBeforeParenting)
{
    // Static because MeshFinisher is a plain function pointer, so the lambda cannot capture a
    // local vector. It outlives the test body and is therefore cleared first.
    static std::vector<std::string> seen;
    seen.clear();
    const UBrush::MeshFinisher previous = UBrush::meshFinisher;
    UBrush::meshFinisher = [](engine::GameObject& obj) {
        seen.push_back(obj.name() + (obj.transform().parent() == nullptr ? " unparented" : " parented"));
    };
    UBrush* b = makeBrushObject("Shell");
    b->CreateBox444();
    b->CreateMesh();
    // meshFinisher is shared by all brushes in the process, so the earlier value goes back before
    // later tests run.
    UBrush::meshFinisher = previous;
    // Comparing the whole vector also checks that one CreateMesh calls the finisher exactly once.
    EXPECT_EQ(seen, std::vector<std::string>{std::string(UBrush::MESH_OBJECT_NAME) + " unparented"});
    EXPECT_EQ(meshChildren(*b).size(), 1u);
}

TEST_F(UBrushTest, ClearMeshesKeepsBrushesCuttersAndOutlines)
{
    UBrush* b = makeBrushObject("Shell");
    // Has no brush of its own: the UBrush component alone is enough to keep an object.
    makeBrushObject("ChildBrush", &b->transform());
    engine::GameObject::create("Marked", &b->transform())->addComponent<CutMeFromParent>();
    engine::GameObject::create("Outline", &b->transform())->addComponent<Polyline>();
    engine::GameObject* group = engine::GameObject::create("Group", &b->transform());
    engine::GameObject::create("Deep", &group->transform())->addComponent<CutMeFromParent>();
    engine::GameObject* loose = engine::GameObject::create("Loose", &b->transform());
    engine::GameObject::create("LooseChild", &loose->transform());
    b->CreateBox111();
    b->CreateMesh();
    // Five children before and after: CreateMesh removes "Loose" together with its child and
    // appends the mesh object, so 5 - 1 + 1 = 5.
    ASSERT_EQ(b->transform().childCount(), 5);
    EXPECT_EQ(b->transform().getChild(4)->gameObject().name(), UBrush::MESH_OBJECT_NAME);
    // The mesh object carries none of the three component types that protect a child, so clearing
    // takes it and leaves the other four in order.
    b->DeleteMesh();
    ASSERT_EQ(b->transform().childCount(), 4);
    EXPECT_EQ(b->transform().getChild(0)->gameObject().name(), "ChildBrush");
    EXPECT_EQ(b->transform().getChild(1)->gameObject().name(), "Marked");
    EXPECT_EQ(b->transform().getChild(2)->gameObject().name(), "Outline");
    EXPECT_EQ(b->transform().getChild(3)->gameObject().name(), "Group"); // holds a cutter further down
}

TEST_F(UBrushTest, MaterialsComeFromTheObject)
{
    UBrush* b = makeBrushObject("Shell");
    b->updateBrushRemap(); // without a brush: nothing
    b->CreateSphereRes4();
    auto mat = std::make_shared<engine::Material>();
    // Added after the sphere was made, so its sides can get this material only from the second
    // updateBrushRemap.
    b->gameObject().addComponent<BrushMaterials>()->defaultMaterial = mat;
    b->updateBrushRemap();
    for (const BrushSidePtr& s : b->br->sides) {
        EXPECT_EQ(s->material, mat);
    }
}

TEST_F(UBrushTest, BrushIsStoredAsExactPlaneRecords)
{
    UBrush* b = makeBrushObject("Shell");
    EXPECT_TRUE(b->getBrushRecords().empty());
    // A sphere has slanted sides, which test the decimals harder than a box, whose normals are
    // made of 0 and 1.
    b->CreateSphereRes5();
    const std::vector<std::string> records = b->getBrushRecords();
    ASSERT_EQ(records.size(), b->br->sides.size());

    UBrush* copy = makeBrushObject("Copy");
    ASSERT_TRUE(copy->setBrushRecords(records));
    ASSERT_EQ(copy->br->sides.size(), b->br->sides.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(copy->br->sides[i]->plane.normal, b->br->sides[i]->plane.normal);
        EXPECT_EQ(copy->br->sides[i]->plane.dist, b->br->sides[i]->plane.dist);
        // Records hold no windings, so this checks that reading rebuilds one for the same sides as
        // in the source.
        EXPECT_EQ(copy->br->sides[i]->winding.has_value(), b->br->sides[i]->winding.has_value());
    }

    engine::LogCapture capture;
    // Too few numbers, too many, a word that is no number, and an empty record. The valid record
    // ahead of each one checks that a list refused part way leaves nothing of itself in br.
    for (const char* bad : {"0 1 0", "0 1 0 1 2", "0 x 0 1", ""}) {
        EXPECT_FALSE(copy->setBrushRecords({"1 0 0 0.5", bad})) << bad;
        EXPECT_EQ(copy->br->sides.size(), b->br->sides.size()) << bad; // unchanged
    }
    // One error for each of the four refused lists.
    EXPECT_EQ(capture.count(engine::LogLevel::Error), 4);
    // An empty list is valid and clears the brush, unlike a list holding an empty record.
    ASSERT_TRUE(copy->setBrushRecords({}));
    EXPECT_EQ(copy->br, nullptr);

    // A copied object owns its own brush.
    const UBrush* twin = engine::Object::instantiate(b);
    ASSERT_NE(twin->br, nullptr);
    // Different pointers with equal records mean that the brush was copied and not shared.
    EXPECT_NE(twin->br, b->br);
    EXPECT_EQ(twin->getBrushRecords(), records);
}

TEST_F(UBrushTest, BrushLoadsFromASceneFileWithItsWindings)
{
    // A unit box: side normals point into the solid.
    const char* scene = R"({"kind": "scene", "objects": [{"name": "Shell", "components": [{"type": "UBrush",
        "fields": {"bBuildBSP": false, "br": ["1 0 0 -0.5", "-1 0 0 -0.5", "0 1 0 -0.5", "0 -1 0 -0.5",
                                              "0 0 1 -0.5", "0 0 -1 -0.5"]}}]}]})";
    // The record "1 0 0 -0.5" is the face x = -0.5 with the solid towards larger x, and "-1 0 0
    // -0.5" is the face x = 0.5, so opposite faces lie 1 apart.
    ASSERT_TRUE(engine::ContentReader::buildScene(scene, "scenes/Shell.json"));
    UBrush* b = engine::GameObject::find("Shell")->getComponent<UBrush>();
    ASSERT_NE(b, nullptr);
    // The default is true, so false shows that the field was read from the scene text.
    EXPECT_FALSE(b->bBuildBSP);
    ASSERT_NE(b->br, nullptr);
    // Checked before CreateMesh, which rebuilds the windings itself and would hide a load that had
    // not built them.
    EXPECT_TRUE(b->br->isValidBrush());
    EXPECT_EQ(b->br->getBounds().getSizes(), dVec3(1, 1, 1));
    b->CreateMesh();
    EXPECT_EQ(meshOf(*b).triangleCount(), 12);
}
